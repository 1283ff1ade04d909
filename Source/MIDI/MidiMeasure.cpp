/*
 * Ties a measure to its neighbours, its system, its score measure and its track, and passes
 * requests on to them. Neighbours come from the track's chain, durations from the system, and
 * recalculation goes through the track's part. Inserting and removing run as operations whose
 * atoms do the actual work.
 */
#include "MIDI/MidiMeasure.h"

#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTrack.h"
#include "Score/Model/Measure.h"
#include "Score/Operations/OpMidiStructureAtoms.h"
#include "Score/Operations/ScoreOperator.h"

namespace vq {

namespace {

constexpr uint32_t kAddMeasureID = 44176;
constexpr uint32_t kRemoveMeasureID = 44177;

} // namespace

CMidiMeasure::CMidiMeasure(uint32_t id) : CMidiRangeSelectionObject(id) {}

CMidiMeasure::~CMidiMeasure() = default;

CMidiMeasure* CMidiMeasure::GetNextMeasure() const
{
    ILinkedItem* pItem = GetNextItem();
    return pItem ? FromItem(pItem) : nullptr;
}

CMidiMeasure* CMidiMeasure::GetPrevMeasure() const
{
    ILinkedItem* pItem = GetPrevItem();
    return pItem ? FromItem(pItem) : nullptr;
}

CMeasure* CMidiMeasure::GetCorrespondingScoreMeasure() const
{
    return dynamic_cast<CMeasure*>(GetCorrespondingScoreObject());
}

void CMidiMeasure::SetCorrespondingScoreMeasure(CMeasure* pMeasure)
{
    SetCorrespondingScoreObject(pMeasure);
}

int64_t CMidiMeasure::GetMeasureDuration() const
{
    // A measure outside any system has duration 0, so SelectRange treats every start from 0 on as
    // past the end.
    return m_pSystem ? m_pSystem->GetMeasureDuration() : 0;
}

int64_t CMidiMeasure::GetBeatDuration() const
{
    return m_pSystem ? m_pSystem->GetBeatDuration() : 0;
}

void CMidiMeasure::MarkForRecalculation(bool)
{
    // The styles and note groups that also mark themselves come with the groups.
    CMidiTrack* pTrack = GetTrack();
    // Without a track or part the measure is not queued. Marking twice adds nothing, since
    // AddDirtyMeasure ignores members; the recalculator relies on that when it marks queued
    // measures again.
    if (pTrack && pTrack->GetPart())
        pTrack->GetPart()->GetRecalculator().AddDirtyMeasure(this);
}

void CMidiMeasure::StopPlaybackOnMidiChange()
{
    if (CMidiTrack* pTrack = GetTrack())
        pTrack->StopPlaybackOnMidiChange();
}

void CMidiMeasure::HighlightAll(bool bSelf)
{
    if (bSelf)
        Highlight();
}

void CMidiMeasure::UnhighlightAll(bool bSelf)
{
    if (bSelf)
        Unhighlight();
}

void CMidiMeasure::SelectRange(long nStart, long nEnd, unsigned int)
{
    // Positions are relative to this measure. With a duration of 480, the range 20 to 420 is kept,
    // while a start of 480 gives -1, -1, the range SelectAll also sets.
    if (nStart < GetMeasureDuration())
        SetRange(nStart, nEnd);
    else
        SetRange(-1, -1);
    Select();
}

void CMidiMeasure::SelectAll(bool bSelf)
{
    // The range is reset even when bSelf is false.
    SetRange(-1, -1);
    if (bSelf)
        Select();
}

void CMidiMeasure::UnselectAll(bool bSelf)
{
    SetRange(-1, -1);
    if (bSelf)
        Unselect();
}

void CMidiMeasure::ToCopyAll(bool bValue, bool bSelf)
{
    if (bSelf)
        ToCopy(bValue);
}

void CMidiMeasure::SelectedToCopyAll(bool bSelf)
{
    if (bSelf)
        SelectedToCopy();
}

CMidiMeasure* CMidiMeasure::OpInsert(CScoreOperator* pOperator, CMidiTrack* pTrack, CMidiSystem* pSystem)
{
    if (!pOperator || !pTrack || !pSystem)
        return nullptr;
    pOperator->BeginOperation(kAddMeasureID);
    pOperator->ExecuteAtom(std::make_unique<COpMidiMeasureIns>(pTrack, pSystem, pOperator->GetNewID()));
    pOperator->FinishOperation();
    // The atom now belongs to the operator, so the new measure is looked up in the system by its
    // track.
    return pSystem->GetMeasureByTrack(pTrack);
}

void CMidiMeasure::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    pOperator->BeginOperation(kRemoveMeasureID);
    // The atom deletes this measure.
    pOperator->ExecuteAtom(std::make_unique<COpMidiMeasureDel>(this));
    // No member may be touched from here on; this call uses only the parameter.
    pOperator->FinishOperation();
}

} // namespace vq
