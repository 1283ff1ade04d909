/*
 * Carries out copy, paste, cut, delete and velocity or duration changes on the displayed part.
 * Every change runs between BeginOperation and either FinishOperation or CancelOperation on the
 * model's score operator. Before the operation is finished, the part's notation is brought into
 * line: a part with a corresponding score part has music reconverted and its pages rearranged,
 * while one without has its instruments corrected. The clipboard belongs to the application, and
 * the edits give up early when it or an editable model is absent.
 */
#include "UI/MidiViews/MidiPerPartView.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MidiDialogs/MidiPasteDialog.h"
#include "UI/MidiDialogs/MidiVelocityDurationDialog.h"
#include "UI/VelzaQuorn4App.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace vq {

CMidiClipboard* GetMidiClipboard()
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    return pApp != nullptr ? pApp->GetMidiClipboard() : nullptr;
}

bool HasMidiClipboardContent()
{
    const CMidiClipboard* pClipboard = GetMidiClipboard();
    return pClipboard != nullptr && !pClipboard->IsEmpty();
}

// Any other dialog mode merges, including the one for new tracks, which reaches the clipboard as
// the separate bNewTracks flag.
MidiPasteMode GetClipboardPasteMode(int nDialogMode)
{
    switch (nDialogMode) {
    case CMidiPasteDialog::kModeReplace:
        return kMidiPasteReplace;
    case CMidiPasteDialog::kModeMove:
        return kMidiPasteInsert;
    default:
        return kMidiPasteMerge;
    }
}

// The operation is closed before the views are told to update, so they do not redraw in the middle
// of an edit.
void FinishMidiEdit(CMidi* pMidi, CScoreOperator* pOperator)
{
    pOperator->FinishOperation();
    if (IMidiDocument* pDocument = pMidi->GetDocument())
        pDocument->UpdateAllViews(0, nullptr);
}

// Here pMidi may be null, but a model that is passed must have an operator, which EditableMidi
// ensures. If edit answers false, the operation is cancelled, and neither keepInStep nor the view
// update runs.
bool RunClipboardEdit(CMidi* pMidi, uint32_t nNameID, const std::function<bool(CMidiClipboard&)>& edit,
                      const std::function<void(CMidiClipboard&, CScoreOperator*)>& keepInStep)
{
    CMidiClipboard* pClipboard = GetMidiClipboard();
    if (pMidi == nullptr || pClipboard == nullptr)
        return false;
    CScoreOperator* pOperator = pMidi->GetOperator();
    pOperator->BeginOperation(nNameID);
    if (!edit(*pClipboard)) {
        pOperator->CancelOperation();
        return false;
    }
    // Runs while the operation is still open, so the changes to the notation belong to the same
    // operation as the edit.
    keepInStep(*pClipboard, pOperator);
    FinishMidiEdit(pMidi, pOperator);
    return true;
}

// Turns percentages into factors: 80 becomes 0.8. Leaving both at 100 counts as a cancel, and on
// false the two outputs are untouched.
bool AskVelocityDurationFactors(CWnd* pParent, double& fVelocity, double& fDuration)
{
    CMidiVelocityDurationDialog dialog(pParent);
    if (dialog.DoModal() != CDialog::kIdOk || (dialog.m_nVelocity == 100 && dialog.m_nDuration == 100))
        return false;
    fVelocity = dialog.m_nVelocity / 100.0;
    fDuration = dialog.m_nDuration / 100.0;
    return true;
}

// Durations go first, then the track is reconverted, and velocities are set last on the notes
// found afterwards. Notes are recognised by start time and pitch, so nothing depends on note
// pointers or the selection lasting through the reconversion.
void ChangeStaffTrackVD(CScoreOperator* pOperator, CMidiTrack* pTrack, double fVelocity, double fDuration)
{
    // A multiset, because two selected notes can share time and pitch: two at time 480 with pitch
    // 60 make two entries, and each match uses one up.
    std::multiset<std::pair<int64_t, int>> selected;
    const auto chainStarts = [pTrack](const auto& visit) {
        for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = pMeasure->GetNextMeasure()) {
            const std::vector<CMidiTrackEvent*> events = pMeasure->GetEvents();
            for (CMidiTrackEvent* pEvent : events) {
                auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
                // Only the first note of a tied chain is visited, so a chain split over several
                // measures counts once.
                if (pNote != nullptr && pNote->GetPrevTiedNote() == nullptr)
                    visit(pNote);
            }
        }
    };
    chainStarts([&](CMidiNote* pNote) {
        if (pNote->IsSelected())
            selected.emplace(pNote->GetAbsTime(), pNote->GetPitch());
    });
    CMidiVelocityDurationDialog::ChangeVDTrack(pOperator, pTrack, 1.0, fDuration);
    CMidi2Score::ReconvertTrack(pTrack, pOperator);
    // The exact comparison works because an unchanged percentage gives 100 / 100.0, which is
    // exactly 1.0.
    if (fVelocity == 1.0 || selected.empty())
        return;
    chainStarts([&](CMidiNote* pNote) {
        const auto found = selected.find({pNote->GetAbsTime(), pNote->GetPitch()});
        if (found == selected.end())
            return;
        selected.erase(found);
        CMidiVelocityDurationDialog::ChangeVDEvent(pOperator, pNote, fVelocity, 1.0);
    });
}

namespace {

// The model of the part, when it has a document with an operator.
CMidi* EditableMidi(const CMidiPart* pPart)
{
    CMidi* pMidi = pPart != nullptr ? pPart->GetMidi() : nullptr;
    return pMidi != nullptr && pMidi->GetDocument() != nullptr && pMidi->GetOperator() != nullptr ? pMidi : nullptr;
}

} // namespace

bool CMidiPerPartView::CopyPartToClipboard()
{
    CMidiPart* pPart = GetDisplayedPart();
    CMidiClipboard* pClipboard = GetMidiClipboard();
    if (pPart == nullptr || pClipboard == nullptr)
        return false;
    pPart->SelectedToCopyAll(true);
    return pClipboard->CopyPart(pPart);
}

void CMidiPerPartView::KeepInStep(CMidiPart* pPart, const CMidiClipboard& clipboard, CScoreOperator* pOperator)
{
    // Without a score part there is no notation to rewrite. Otherwise only the measures the
    // clipboard reports as changed are converted again.
    if (pPart->GetCorrespondingPart() == nullptr) {
        pPart->CorrectInstruments(pOperator);
        return;
    }
    if (clipboard.GetChangedMeasures().empty())
        return;
    CMidi2Score::ReconvertMeasures(clipboard.GetChangedMeasures(), pOperator);
    pPart->RearrangeScorePages();
    pPart->RearrangeScorePages();
}

bool CMidiPerPartView::PasteIntoPart(CMidiPart* pPart, int nRepetitions, int64_t nTime, int nTrackIndex,
                                     MidiPasteMode nMode, bool bOneTrack, bool bNewTracks)
{
    // A null part yields a null model, and RunClipboardEdit then returns before either lambda can
    // use pPart.
    return RunClipboardEdit(
        EditableMidi(pPart), CMidiClipboard::kPasteOperationID,
        [&](CMidiClipboard& clipboard) {
            return clipboard.Paste(pPart, nRepetitions, nTime, nTrackIndex, nMode, bOneTrack, bNewTracks);
        },
        [pPart](CMidiClipboard& clipboard, CScoreOperator* pOperator) { KeepInStep(pPart, clipboard, pOperator); });
}

bool CMidiPerPartView::PasteClipboardToPart(int64_t nTime, int nRepetitions, int nTrackIndex, MidiPasteMode nMode,
                                            bool bOneTrack, bool bNewTracks)
{
    return PasteIntoPart(GetDisplayedPart(), nRepetitions, nTime, nTrackIndex, nMode, bOneTrack, bNewTracks);
}

// Merges one copy at the given time, starting at the track index the clipboard reports as its
// first.
bool CMidiPerPartView::OnPaste(int64_t nTime)
{
    CMidiClipboard* pClipboard = GetMidiClipboard();
    const int nFirst = pClipboard != nullptr ? static_cast<int>(pClipboard->GetFirstTrackIndex()) : 0;
    return PasteIntoPart(GetDisplayedPart(), 1, nTime, nFirst, kMidiPasteMerge, false, false);
}

// False means the part cannot be edited or the paste failed; closing the dialog without OK still
// counts as handled and gives true.
bool CMidiPerPartView::OnPasteSpecial(int64_t nTime, int nTrackIndex, CWnd* pParent)
{
    CMidiPart* pPart = GetDisplayedPart();
    if (EditableMidi(pPart) == nullptr)
        return false;
    CMidiPasteDialog dialog(pPart, pParent);
    dialog.m_nReferenceTime = nTime;
    const int nTracks = pPart->GetNumTracks(false);
    // With 4 tracks, index 7 becomes 3 and -1 becomes 0. The test for zero tracks is needed
    // because std::clamp is undefined when the upper bound lies below the lower one.
    dialog.m_pChosenTrack =
        nTracks > 0 ? pPart->GetTrack(static_cast<unsigned int>(std::clamp(nTrackIndex, 0, nTracks - 1))) : nullptr;
    dialog.m_nTrackTarget = 0;
    if (dialog.DoModal() != CDialog::kIdOk)
        return true;
    // With no track chosen the paste starts at the part's first track.
    const int nIndex = dialog.m_pChosenTrack != nullptr ? dialog.m_pChosenTrack->GetIndex() : 0;
    // The cap keeps a large unsigned count from turning negative: 4000000000 becomes 2147483647.
    const auto nRepetitions =
        static_cast<int>(std::min<uint32_t>(dialog.m_nRepetitions, std::numeric_limits<int>::max()));
    return PasteIntoPart(pPart, nRepetitions, dialog.m_nStartTime, nIndex, GetClipboardPasteMode(dialog.m_nPasteMode),
                         dialog.m_nTrackTarget == 1, dialog.m_nPasteMode == CMidiPasteDialog::kModeNewTracks);
}

// Both commands run under the same operation ID and differ only in the clipboard call.
bool CMidiPerPartView::CutOrDelete(bool bCut)
{
    CMidiPart* pPart = GetDisplayedPart();
    return RunClipboardEdit(
        EditableMidi(pPart), CMidiClipboard::kCutOperationID,
        [&](CMidiClipboard& clipboard) {
            pPart->SelectedToCopyAll(true);
            return bCut ? clipboard.CutPart(pPart) : clipboard.DeleteFromPart(pPart);
        },
        [pPart](CMidiClipboard& clipboard, CScoreOperator* pOperator) { KeepInStep(pPart, clipboard, pOperator); });
}

bool CMidiPerPartView::OnCut()
{
    return CutOrDelete(true);
}

bool CMidiPerPartView::OnDelete()
{
    return CutOrDelete(false);
}

bool CMidiPerPartView::OnVelocityDuration(CWnd* pParent)
{
    if (GetDisplayedPart() == nullptr)
        return false;
    double fVelocity = 1.0;
    double fDuration = 1.0;
    // A cancelled dialog or unchanged percentages return true without opening an operation.
    return !AskVelocityDurationFactors(pParent, fVelocity, fDuration) || ChangeVD(fVelocity, fDuration);
}

bool CMidiPerPartView::ChangeVD(double fVelocity, double fDuration)
{
    CMidiPart* pPart = GetDisplayedPart();
    CMidi* pMidi = EditableMidi(pPart);
    if (pMidi == nullptr)
        return false;
    CScoreOperator* pOperator = pMidi->GetOperator();
    pOperator->BeginOperation(kChangeVDOperationID);
    bool bChanged = true;
    if (pPart->GetCorrespondingPart() != nullptr) {
        // The part's notation is written anew track by track, each track's velocities set after.
        for (int i = 0; i < pPart->GetNumTracks(false); ++i) {
            CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(i));
            // Tracks with a staff need the reconversion in ChangeStaffTrackVD; the others are
            // changed directly. This branch leaves bChanged true, so its operation is always
            // finished.
            if (pTrack->GetCorrespondingStaff() != nullptr)
                ChangeStaffTrackVD(pOperator, pTrack, fVelocity, fDuration);
            else
                CMidiVelocityDurationDialog::ChangeVDTrack(pOperator, pTrack, fVelocity, fDuration);
        }
        pPart->RearrangeScorePages();
        pPart->RearrangeScorePages();
    } else {
        // When the part reports no change, the operation is cancelled below, yet the views are
        // still updated and the command counts as handled.
        bChanged = CMidiVelocityDurationDialog::ChangeVDPart(pOperator, pPart, fVelocity, fDuration);
        if (bChanged)
            pPart->CorrectInstruments(pOperator);
    }
    if (bChanged) {
        pOperator->FinishOperation();
    } else {
        pOperator->CancelOperation();
    }
    if (IMidiDocument* pDocument = pMidi->GetDocument())
        pDocument->UpdateAllViews(0, nullptr);
    return true;
}

} // namespace vq
