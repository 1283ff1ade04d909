#pragma once
// Performance styles: ways of playing a whole score's MIDI mirror without touching its notation
// (swing, random variation). One style object is shared by the styles groups of the document,
// its parts and the tracks that take styles, and lives until the last group drops it. A track's
// group applies its styles to each of its measures when the measure is recalculated, before the
// measure's note groups run (MidiPerformanceStyles.h has the styles themselves).

#include <cstdint>
#include <vector>

namespace vq {

class CMidiMeasure;

// What a note group realises; groups recalculate in ascending order, so that velocities and
// tempos come before lengths, lengths before arpeggios and arpeggios before ornaments.
enum MidiGroupType : int32_t
{
    kMidiVelocityAsModGroup = 0,
    kMidiAccelerandoGroup = 1,
    kMidiFermataGroup = 2,
    kMidiCrescendoGroup = 3,
    kMidiFirstAccentGroup = 4,
    kMidiLastAccentGroup = 7,
    kMidiStaccatoGroup = 8,
    kMidiTenutoGroup = 9,
    kMidiSlurGroup = 10,
    kMidiArpeggioGroup = 11,
    kMidiGlissandoGroup = 12,
    kMidiTrillGroup = 13,
    kMidiUpperMordentGroup = 14,
    kMidiLowerMordentGroup = 15,
    kMidiTremoloGroup = 16,
    kMidiAltTremoloGroup = 17,
    kMidiTurnGroup = 18,
    kMidiStylesGroup = 19,
    kMidiSwingStyle = 20,
    kMidiRandomStyle = 21,
};

class CMidiStyle
{
public:
    explicit CMidiStyle(MidiGroupType nType) : m_nType(nType) {}
    virtual ~CMidiStyle() = default;
    CMidiStyle(const CMidiStyle&) = delete;
    CMidiStyle& operator=(const CMidiStyle&) = delete;

    MidiGroupType GetGroupType() const { return m_nType; }
    int64_t GetTimeOffset() const { return m_nTimeOffset; }
    void SetTimeOffset(int64_t nOffset) { m_nTimeOffset = nOffset; }
    // The number of styles groups that hold the style.
    int32_t GetReferenceCount() const { return m_nReferences; }

    // Before and after the measure's note groups.
    virtual void RecalculateFirst(CMidiMeasure*) {}
    virtual void RecalculateLast(CMidiMeasure*) {}
    // Marks the measure without its groups; a style that reaches into neighbours marks them.
    virtual void MarkMeasureForRecalculation(CMidiMeasure* pMeasure);

private:
    friend class CMidiStylesGroup;

    MidiGroupType m_nType;
    int64_t m_nTimeOffset = 0;
    int32_t m_nReferences = 0;
};

class CMidiStylesGroup
{
public:
    CMidiStylesGroup() = default;
    // Drops every style.
    ~CMidiStylesGroup();
    CMidiStylesGroup(const CMidiStylesGroup&) = delete;
    // Drops this group's styles and holds the other group's, in their order.
    CMidiStylesGroup& operator=(const CMidiStylesGroup& other);

    // A random style goes last, any other first, so swing always comes before random; the style
    // takes the time offset of the group's first style.
    void AddStyle(CMidiStyle* pStyle);
    // Drops the first style of the type.
    void RemoveStyle(MidiGroupType nType);
    CMidiStyle* GetStyle(MidiGroupType nType) const;
    void RemoveAllStyles();
    const std::vector<CMidiStyle*>& GetStyles() const { return m_styles; }

    // Every style in list order.
    void RecalculateFirst(CMidiMeasure* pMeasure) const;
    void RecalculateLast(CMidiMeasure* pMeasure) const;
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) const;

    // That of the first style; 0 without styles.
    int64_t GetTimeOffset() const;
    void SetTimeOffset(int64_t nOffset);

private:
    // Deletes the style when no other group holds it.
    static void Drop(CMidiStyle* pStyle);

    std::vector<CMidiStyle*> m_styles;
};

} // namespace vq
