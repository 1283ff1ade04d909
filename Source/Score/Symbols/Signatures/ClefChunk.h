#pragma once
// A clef standing in a measure: from its position on, it fixes how staff positions map to
// letters and octaves. At position 0 it is the measure's beginning clef. It also carries the
// string tuning of a tablature staff. The measures and vertical events that use it are listed
// on it, so that they lose it when it goes.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureChunk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class CMeasure;
class CEditShapePoint;
class CStaffRect;

enum ClefType : int32_t
{
    CLEF_TREBLE = 1,
    CLEF_BASS = 2,
    CLEF_MEZZO_SOPRANO = 3,
    CLEF_ALTO = 4,
    CLEF_TENOR = 5,
    CLEF_TREBLE_8VA = 6,
    CLEF_TREBLE_8VB = 7,
    CLEF_BASS_8VA = 8,
    CLEF_BASS_8VB = 9,
    CLEF_PERCUSSION = 10,
    CLEF_TABULATURE = 11,
    CLEF_SOPRANO = 12,
};

class CClefChunk : public CMeasureChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("clef");
    static constexpr int kTypeCount = 12;
    // Files from this version on carry the tablature string pitches.
    static constexpr int kStringPitchVersion = 585;
    // The count of stored string pitches is one byte.
    static constexpr int kMaxStrings = 255;
    static constexpr int kStandardStrings = 6;
    // Staff-position code of the bottom line; a step is one line or space.
    static constexpr int32_t kBottomLine = 32768;
    // Letter pitch of middle C: 7 x octave 5 + letter 0.
    static constexpr int kMiddleCLetterPitch = 35;

    // Staff position of middle C per type (index 0 = type 1); 0 for percussion and tablature.
    static const std::array<int32_t, kTypeCount> C5Pitches;
    // Per type two rows of seven positions: sharps (F C G D A E B), then flats (B E A D G C F).
    static const std::array<std::array<std::array<int32_t, 7>, 2>, kTypeCount> pitches;

    explicit CClefChunk(uint32_t id);
    // Leaves every measure and vertical event that uses it without a clef.
    ~CClefChunk() override;

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    // A copied measure always takes its clefs along.
    bool SelectedToCopy() override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    bool HasSelected(unsigned int nWhat) const override;

    // The stored value, as read or set, also when it is outside the table.
    int32_t GetClefType() const { return m_nType; }
    // The type the tables and drawing use: treble for a value outside 1 to 12.
    int32_t GetEffectiveType() const;
    static int32_t EffectiveType(int32_t nType);
    // Without an undo manager (or operator) the type is stored and the staff recomputes its
    // clefs in force.
    void SetClefType(CScoreOperator* pOperator, int32_t nType);
    void SetClefTypeDirect(int32_t nType) { m_nType = nType; }

    // Positions are staff-position codes without the staff-selector bits; letters C = 0 .. B = 6.
    int32_t GetStaffPitchForLetterPitch(int nLetter, int nOctave) const;
    int GetLetterPitchForStaffPitch(int32_t nPosition) const;
    static const std::array<int32_t, 7>& GetKeyPitches(int32_t nType, bool bFlats);
    static int32_t GetWidth(int32_t nUnit, bool bSmall);

    // Tablature tuning.
    void SetMidiPitchForTabulatureString(CScoreOperator* pOperator, int nString, int32_t nPitch);
    void SetMidiPitchForTabulatureStringDirect(int nString, int32_t nPitch);
    int32_t GetMidiPitchForTabulatureString(int nString) const;
    static int32_t GetStandardMidiPitchForTabulatureString(int nLineCount, int nString);
    const std::vector<int32_t>& GetStringPitches() const { return m_stringPitches; }

    // Users. Measures are kept in ascending order of their system's index.
    void AddReferencedMeasure(CMeasure* pMeasure, bool bEnding);
    void RemoveMeasureReference(CMeasure* pMeasure, bool bEnding);
    // Drops in one pass every user that pred picks, where one removal at a time would rescan
    // the list for each measure.
    template <class Pred>
    void RemoveMeasureReferencesIf(bool bEnding, Pred pred)
    {
        std::vector<CMeasure*>& users = bEnding ? m_endingUsers : m_beginingUsers;
        users.erase(std::remove_if(users.begin(), users.end(), pred), users.end());
    }
    void SortMeasures();
    const std::vector<CMeasure*>& GetReferencedMeasures(bool bEnding) const
    {
        return bEnding ? m_endingUsers : m_beginingUsers;
    }
    void AddVerticalEvent(CMeasureChunk* pEvent);
    void RemoveVerticalEvent(CMeasureChunk* pEvent);
    const std::vector<CMeasureChunk*>& GetVerticalEvents() const { return m_eventUsers; }

    // Empties the user lists before the chunk joins a measure; the staff recomputes them.
    void InsertSelfToMeasure(CMeasure* pMeasure);
    // Position 0 belongs to the beginning clef: any other clef stays at 1 or more.
    void MoveTo(CScoreOperator* pOperator, int nPosition) override;

    // Creates a clef with the id at the position in the measure (the direct form of the
    // insertion) and lets the staff recompute its clefs in force.
    static CClefChunk* InsertClef(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition, uint32_t id);
    // Takes the clef out of its measure, deletes it, and lets the staff recompute.
    static void DeleteClef(CScoreOperator* pOperator, CClefChunk* pClef);

    CMeasure* GetMeasure() const;

    // Glyph and reference line (a staff-position code) the clef is drawn with.
    int GetGlyph() const;
    int32_t GetReferenceLine() const;
    // kRectLineStart in the flags: a line-start clef at x; otherwise x is the measure's left
    // edge. A beginning clef drawn in the begin zone (kRectZeroClefInBeginZone) gets none.
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit, std::vector<int>& list,
                                  int32_t nFlags);
    // The neighbouring events and clefs keep a notehead and a quarter away.
    bool CanBeMovedTo(int nPosition, int* pAlternative) override;
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;

private:
    // Every measure and vertical event that uses the clef is left without it.
    void ReleaseUsers();

    std::vector<CMeasure*> m_beginingUsers;
    std::vector<CMeasure*> m_endingUsers;
    std::vector<CMeasureChunk*> m_eventUsers;
    int32_t m_nType = CLEF_TREBLE;
    std::vector<int32_t> m_stringPitches;
};

} // namespace vq
