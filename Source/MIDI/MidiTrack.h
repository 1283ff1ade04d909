#pragma once
// One track of a MIDI part: the tempo track (track 0) or the mirror of a staff, or a track of a
// MIDI file. It owns a chain of measures, one per system of its part.

#include "MIDI/LinkedItem.h"
#include "MIDI/MidiRangeSelectionObject.h"
#include "MIDI/MidiStyles.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CMidi;
class CMidiMeasure;
class CMidiPart;
class CMidiSystem;
class CStaff;

class CMidiTrack : public CMidiRangeSelectionObject
{
public:
    CMidiTrack(uint32_t id, CMidiPart* pPart, bool bTempoTrack);
    // Deletes every measure of the chain.
    ~CMidiTrack() override;

    CMidiPart* GetPart() const { return m_pPart; }
    CMidi* GetMidi() const;
    bool IsTempoTrack() const { return m_bTempoTrack; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    // The index plus the part's first track number.
    int GetAbsTrackNo() const;
    bool IsAutoDrums() const;

    CMidiMeasure* GetFirstMeasure() const;
    CMidiMeasure* GetLastMeasure() const;
    int GetNumMeasures() const { return m_measures.GetCount(); }
    CMidiMeasure* GetNextMeasure(const CMidiMeasure* pMeasure) const;
    CMidiMeasure* GetPrevMeasure(const CMidiMeasure* pMeasure) const;
    int FindMeasure(const CMidiMeasure* pMeasure) const;
    // The first for i <= 0, none past the end.
    CMidiMeasure* GetMeasureAtPos(int i) const;
    CMidiMeasure* GetMeasureByID(uint32_t id) const;
    int FindMeasureByID(uint32_t id) const;
    CMidiMeasure* GetMeasureForTime(int64_t nTime, bool bAtEnd) const;
    CMidiMeasure* GetOrCreateMeasureForTime(int64_t nTime, bool bAtEnd);

    // Without a system: the part's system at the measure's place, appended when missing.
    bool AppendMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem);
    bool InsertMeasure(int nIndex, CMidiMeasure* pMeasure, CMidiSystem* pSystem);
    bool RemoveMeasure(CMidiMeasure* pMeasure, bool bShiftFollowing, bool bDeleteIt);

    CStaff* GetCorrespondingStaff() const;
    void SetCorrespondingStaff(CStaff* pStaff);

    // The linked staff's name, else the own one.
    CString GetName() const;
    const CString& GetOrgName() const { return m_strName; }
    void SetName(const CString& strName);
    CString GetDisplayName(bool bShort) const;

    // Neither the tempo track nor the automatic drum track plays styles.
    bool TakesStyles() const;
    // Each of these changes the styles of a track that takes styles and recalculates all its
    // measures; a track that takes none ignores them.
    void AddStyle(CMidiStyle* pStyle);
    void RemoveStyle(MidiGroupType nType);
    void OnStyleChanged();
    const CMidiStylesGroup& GetStyles() const { return m_styles; }
    // Holds the given group's styles instead of its own.
    void SetStyles(const CMidiStylesGroup& styles) { m_styles = styles; }

    void StopPlaybackOnMidiChange();
    // Events keep their tick positions in the new grid; they come with the event classes.
    void ChangeDivision(int64_t, int64_t) {}

    void HighlightAll(bool bSelf) override;
    void UnhighlightAll(bool bSelf) override;
    void SelectRange(long nStart, long nEnd, unsigned int nMask) override;
    void SelectAll(bool bSelf) override;
    void UnselectAll(bool bSelf) override;
    void ToCopyAll(bool bValue, bool bSelf) override;
    void SelectedToCopyAll(bool bSelf) override;

private:
    // Every measure is marked without its groups and the part's pass runs.
    void RecalculateForStyles();
    void PlaceMeasure(CMidiMeasure* pMeasure, CMidiSystem* pSystem);

    CLinkedList m_measures{this};
    CMidiPart* m_pPart;
    CString m_strName;
    bool m_bTempoTrack;
    int32_t m_nIndex = -1;
    CMidiStylesGroup m_styles;
};

} // namespace vq
