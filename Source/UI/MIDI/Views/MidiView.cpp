/*
 * Runs the event dialog and settles the undo step according to its result, then tells the
 * document's MIDI views. EditEvent hands a deletion to DeleteEvent, which drops the open step and
 * records one of its own.
 */
#include "UI/MIDI/Views/MidiView.h"

#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MIDI/Dialogs/MidiEventDialog.h"

namespace vq {

namespace {

constexpr int kEditOK = 1;
constexpr int kEditCancel = 2;
constexpr uint32_t kStepDeleteMidiEvent = 44182;

// A score document keeps its MIDI side apart from itself: that side tells the MIDI views.
void UpdateMidiDocumentViews(CMidi* pMidi)
{
    IMidiDocument* pMidiDocument = pMidi != nullptr ? pMidi->GetDocument() : nullptr;
    // A MIDI document that is also a framework document updates all its views, with no sender left
    // out; one that is not passes the news on itself. A null model has no views to tell.
    if (auto* pDocument = dynamic_cast<CDocument*>(pMidiDocument))
        pDocument->UpdateAllViews(nullptr, 0, nullptr);
    else if (pMidiDocument != nullptr)
        pMidiDocument->UpdateMidiViews(0, nullptr);
}

} // namespace

CMidiView::~CMidiView() = default;

void CMidiView::Update(CView*, int64_t, CObject*) {}

int CMidiView::EditEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CWnd* pParent, CScoreOperator* pOperator,
                         bool bProgramChange)
{
    const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent);
    // The cast gives null for a null event or another event type, and Delete is then not offered.
    CMidiEventDialog dialog(pEvent, pParent, bProgramChange && pProgram != nullptr && !pProgram->IsDefault());
    const int nResult = dialog.DoModal();
    if (nResult == kEditOK) {
        if (pOperator != nullptr)
            pOperator->FinishOperation();
        UpdateMidiDocumentViews(pMidi);
    } else if (nResult == kEditCancel) {
        // No view update here, unlike after OK or Delete.
        if (pOperator != nullptr)
            pOperator->CancelOperation();
    } else if (nResult == CMidiEventDialog::kDeleteResult) {
        DeleteEvent(pMidi, pEvent, pOperator);
    }
    return nResult;
}

void CMidiView::DeleteEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator)
{
    // The caller's open step must go first, so that the dialog's edits do not end up in the
    // deletion step. The same operator then carries the new step.
    if (pOperator != nullptr)
        pOperator->CancelOperation();
    else if (pMidi != nullptr)
        pOperator = pMidi->GetOperator();
    // Without an operator nothing is deleted and no view is told.
    if (pOperator == nullptr)
        return;
    pOperator->BeginOperation(kStepDeleteMidiEvent);
    if (pEvent != nullptr)
        pEvent->OpRemove(pOperator);
    pOperator->FinishOperation();
    UpdateMidiDocumentViews(pMidi);
}

} // namespace vq
