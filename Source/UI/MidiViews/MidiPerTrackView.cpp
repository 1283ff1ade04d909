/*
 * Runs the clipboard, velocity and duration commands for the track that GetDisplayedTrack returns.
 * Paste, cut and delete share one path: EditableMidi finds the model, RunClipboardEdit takes it
 * with an edit callback, and KeepInStep follows up on the measures the clipboard reports as
 * changed. ChangeVD needs no clipboard, so it opens its step on the operator itself and closes it
 * through FinishMidiEdit. Whether the track has a corresponding staff decides between rewriting
 * notation and correcting instruments.
 */
#include "UI/MidiViews/MidiPerTrackView.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MidiDialogs/MidiPasteDialog.h"
#include "UI/MidiDialogs/MidiVelocityDurationDialog.h"
#include "UI/MidiViews/MidiPerPartView.h"

#include <algorithm>
#include <limits>

namespace vq {

namespace {

// Gives null unless the track sits in a part and its model has both a document and an operator, so
// a single null test also covers a missing track. The edit callbacks below use pTrack unchecked
// and depend on that null keeping them from running.
CMidi* EditableMidi(const CMidiTrack* pTrack)
{
    CMidi* pMidi = pTrack != nullptr && pTrack->GetPart() != nullptr ? pTrack->GetMidi() : nullptr;
    return pMidi != nullptr && pMidi->GetDocument() != nullptr && pMidi->GetOperator() != nullptr ? pMidi : nullptr;
}

// A track's part is rearranged after its notation changed.
void RearrangeTwice(CMidiPart* pPart)
{
    pPart->RearrangeScorePages();
    pPart->RearrangeScorePages();
}

} // namespace

bool CMidiPerTrackView::CopyTrackToClipboard()
{
    CMidiTrack* pTrack = GetDisplayedTrack();
    CMidiClipboard* pClipboard = GetMidiClipboard();
    if (pTrack == nullptr || pClipboard == nullptr)
        return false;
    pTrack->SelectedToCopyAll(true);
    return pClipboard->CopyTrack(pTrack);
}

// Called between the clipboard edit and the end of its step, so the follow-up belongs to the same
// undo step. An edit that changed no measure of a staff's track leaves without rearranging the
// pages.
void CMidiPerTrackView::KeepInStep(CMidiTrack* pTrack, const CMidiClipboard& clipboard, CScoreOperator* pOperator)
{
    if (pTrack->GetCorrespondingStaff() == nullptr) {
        pTrack->CorrectInstruments(pOperator);
        return;
    }
    if (clipboard.GetChangedMeasures().empty())
        return;
    CMidi2Score::ReconvertMeasures(clipboard.GetChangedMeasures(), pOperator);
    RearrangeTwice(pTrack->GetPart());
}

bool CMidiPerTrackView::PasteIntoTrack(CMidiTrack* pTrack, int nRepetitions, int64_t nTime, MidiPasteMode nMode,
                                       bool bNewTracks)
{
    return RunClipboardEdit(
        EditableMidi(pTrack), CMidiClipboard::kPasteOperationID,
        [&](CMidiClipboard& clipboard) {
            // The target is given as the part and the track's index in it, not as the track
            // pointer.
            return clipboard.Paste(pTrack->GetPart(), nRepetitions, nTime, pTrack->GetIndex(), nMode, true, bNewTracks);
        },
        [pTrack](CMidiClipboard& clipboard, CScoreOperator* pOperator) { KeepInStep(pTrack, clipboard, pOperator); });
}

bool CMidiPerTrackView::PasteClipboardToTrack(int64_t nTime, int nRepetitions, MidiPasteMode nMode, bool bNewTracks)
{
    return PasteIntoTrack(GetDisplayedTrack(), nRepetitions, nTime, nMode, bNewTracks);
}

bool CMidiPerTrackView::OnPaste(int64_t nTime)
{
    return PasteIntoTrack(GetDisplayedTrack(), 1, nTime, kMidiPasteMerge, false);
}

bool CMidiPerTrackView::OnPasteSpecial(int64_t nTime, CWnd* pParent)
{
    CMidiTrack* pTrack = GetDisplayedTrack();
    // Checked before the dialog opens, because its constructor call already reads the track's
    // part.
    if (EditableMidi(pTrack) == nullptr)
        return false;
    CMidiPasteDialog dialog(pTrack->GetPart(), pParent);
    dialog.m_nReferenceTime = nTime;
    // The track is preset and its choice switched off, so the paste below can use pTrack without
    // reading a track back from the dialog.
    dialog.m_pChosenTrack = pTrack;
    dialog.m_nTrackTarget = 1;
    dialog.m_bTrackChoiceEnabled = false;
    if (dialog.DoModal() != CDialog::kIdOk)
        return true;
    // The count is unsigned: 3000000000 is held at 2147483647 here, where a bare cast to int would
    // turn it negative.
    const auto nRepetitions =
        static_cast<int>(std::min<uint32_t>(dialog.m_nRepetitions, std::numeric_limits<int>::max()));
    return PasteIntoTrack(pTrack, nRepetitions, dialog.m_nStartTime, GetClipboardPasteMode(dialog.m_nPasteMode),
                          dialog.m_nPasteMode == CMidiPasteDialog::kModeNewTracks);
}

bool CMidiPerTrackView::CutOrDelete(bool bCut)
{
    CMidiTrack* pTrack = GetDisplayedTrack();
    return RunClipboardEdit(
        EditableMidi(pTrack), CMidiClipboard::kCutOperationID,
        [&](CMidiClipboard& clipboard) {
            // CopyTrackToClipboard makes the same call before copying, so both paths start from
            // the same marking.
            pTrack->SelectedToCopyAll(true);
            return bCut ? clipboard.CutTrack(pTrack) : clipboard.DeleteFromTrack(pTrack);
        },
        [pTrack](CMidiClipboard& clipboard, CScoreOperator* pOperator) { KeepInStep(pTrack, clipboard, pOperator); });
}

bool CMidiPerTrackView::OnCut()
{
    return CutOrDelete(true);
}

bool CMidiPerTrackView::OnDelete()
{
    return CutOrDelete(false);
}

bool CMidiPerTrackView::OnVelocityDuration(CWnd* pParent)
{
    if (GetDisplayedTrack() == nullptr)
        return false;
    double fVelocity = 1.0;
    double fDuration = 1.0;
    // Cancel counts as handled: when no factors come back, the left side is true and ChangeVD is
    // skipped.
    return !AskVelocityDurationFactors(pParent, fVelocity, fDuration) || ChangeVD(fVelocity, fDuration);
}

bool CMidiPerTrackView::ChangeVD(double fVelocity, double fDuration)
{
    CMidiTrack* pTrack = GetDisplayedTrack();
    CMidi* pMidi = EditableMidi(pTrack);
    if (pMidi == nullptr)
        return false;
    CScoreOperator* pOperator = pMidi->GetOperator();
    pOperator->BeginOperation(CMidiPerPartView::kChangeVDOperationID);
    if (pTrack->GetCorrespondingStaff() != nullptr) {
        ChangeStaffTrackVD(pOperator, pTrack, fVelocity, fDuration);
        RearrangeTwice(pTrack->GetPart());
    } else {
        CMidiVelocityDurationDialog::ChangeVDTrack(pOperator, pTrack, fVelocity, fDuration);
        pTrack->CorrectInstruments(pOperator);
    }
    // Comes after the notation or instrument follow-up, so that work still falls inside the step
    // begun above.
    FinishMidiEdit(pMidi, pOperator);
    return true;
}

} // namespace vq
