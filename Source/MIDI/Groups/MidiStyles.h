#pragma once
// Performance styles: ways of playing a whole score's MIDI mirror without touching its notation
// (swing, random variation). One style object is shared by the styles groups of the document,
// its parts and the tracks that take styles, and lives until the last group drops it. A track's
// group applies its styles to each of its measures when the measure is recalculated, before the
// measure's note groups run (MidiPerformanceStyles.h has the styles themselves).

#include "MIDI/Groups/MidiEventAddingGroup.h"
#include "MIDI/Groups/MidiGroupType.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidiMeasure;

// A style is a note group of its own kind: the measures it touches are those of the track whose
// styles group holds it, and it adds what it changes to the notes the measure already has.
class CMidiStyle : public CMidiNormalEventAddingGroup
{
public:
    explicit CMidiStyle(MidiGroupType nType) : CMidiNormalEventAddingGroup(nType) {}

    int64_t GetTimeOffset() const { return m_nTimeOffset; }
    void SetTimeOffset(int64_t nOffset) { m_nTimeOffset = nOffset; }
    // The number of styles groups that hold the style.
    int32_t GetReferenceCount() const { return m_nReferences; }

    // A style works before and after the measure's note groups, not among them.
    void RecalculateGroup(CMidiMeasure*) override {}
    virtual void RecalculateFirst(CMidiMeasure*) {}
    virtual void RecalculateLast(CMidiMeasure*) {}

private:
    friend class CMidiStylesGroup;

    int64_t m_nTimeOffset = 0;
    int32_t m_nReferences = 0;
};

class CMidiStylesGroup : public CMidiNormalEventAddingGroup
{
public:
    CMidiStylesGroup() : CMidiNormalEventAddingGroup(kMidiStylesGroup) {}
    // Drops every style.
    ~CMidiStylesGroup() override;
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
    void RecalculateGroup(CMidiMeasure* pMeasure) override;
    void RecalculateFirst(CMidiMeasure* pMeasure) const;
    void RecalculateLast(CMidiMeasure* pMeasure) const;
    // Every style marks the measure and the neighbours it reaches into: a swing pair across the
    // barline, a random start that may cross it.
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;

    // That of the first style; 0 without styles.
    int64_t GetTimeOffset() const;
    void SetTimeOffset(int64_t nOffset);

private:
    // Deletes the style when no other group holds it.
    static void Drop(CMidiStyle* pStyle);

    std::vector<CMidiStyle*> m_styles;
};

} // namespace vq
