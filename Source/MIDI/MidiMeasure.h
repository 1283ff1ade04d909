#pragma once
// The content of one track in one system. Events and note groups come with their own classes;
// until then a measure is the cell of the grid that links to its score measure and takes part in
// the recalculation pass.

#include "MIDI/LinkedItem.h"
#include "MIDI/MidiRangeSelectionObject.h"

#include <cstdint>

namespace vq {

class CMeasure;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class CScoreOperator;

class CMidiMeasure : public CMidiRangeSelectionObject, private ILinkedItem
{
public:
    explicit CMidiMeasure(uint32_t id);
    ~CMidiMeasure() override;

    static CMidiMeasure* FromItem(ILinkedItem* pItem) { return static_cast<CMidiMeasure*>(pItem); }
    ILinkedItem* AsItem() { return this; }

    CMidiTrack* GetTrack() const { return static_cast<CMidiTrack*>(GetOwner()); }
    CMidiSystem* GetSystem() const { return m_pSystem; }
    void SetSystem(CMidiSystem* pSystem) { m_pSystem = pSystem; }
    CMidiMeasure* GetNextMeasure() const;
    CMidiMeasure* GetPrevMeasure() const;

    CMeasure* GetCorrespondingScoreMeasure() const;
    void SetCorrespondingScoreMeasure(CMeasure* pMeasure);

    int GetNumEvents() const { return 0; }
    CMidiTrackEvent* GetEventByID(uint32_t) const { return nullptr; }

    int64_t GetMeasureDuration() const;
    int64_t GetBeatDuration() const;

    void MarkForRecalculation(bool bWithGroups);
    // Re-deriving event times from the score and note groups come with events and groups.
    void SetupTimePosFromScore(bool) {}
    void RecalculateGroups() {}
    void StopPlaybackOnMidiChange();

    void HighlightAll(bool bSelf) override;
    void UnhighlightAll(bool bSelf) override;
    void SelectRange(long nStart, long nEnd, unsigned int nMask) override;
    void SelectAll(bool bSelf) override;
    void UnselectAll(bool bSelf) override;
    void ToCopyAll(bool bValue, bool bSelf) override;
    void SelectedToCopyAll(bool bSelf) override;

    static CMidiMeasure* OpInsert(CScoreOperator* pOperator, CMidiTrack* pTrack, CMidiSystem* pSystem);
    void OpRemove(CScoreOperator* pOperator);

private:
    CMidiSystem* m_pSystem = nullptr;
};

} // namespace vq
