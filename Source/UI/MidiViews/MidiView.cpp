/*
 * Carries the behaviour the MIDI views share: the time type, the note grid, the menu states and
 * the dialogs that edit the model. Each edit follows one path: a modal dialog, a step on the
 * model's operator, then an update of the MIDI document's views. The file and measure settings
 * open their step only after OK, whereas the event dialog works inside a step its caller may
 * already have begun. The view itself holds just the time type; the grid lives in the model and
 * the synchronise switch in the application's settings.
 */
#include "UI/MidiViews/MidiView.h"

#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "UI/MidiDialogs/MidiEventDialog.h"
#include "UI/MidiDialogs/MidiFileDialog.h"
#include "UI/MidiDialogs/MidiSelectionDialog.h"
#include "UI/MidiDialogs/MidiSystemDialog.h"
#include "UI/MidiViews/MidiViewOf.h"
#include "UI/VelzaQuorn4Doc.h"

#include <cstdlib>

namespace vq {

namespace {

// The standard Windows dialog results for OK and Cancel.
constexpr int kEditOK = 1;
constexpr int kEditCancel = 2;
constexpr uint32_t kStepDeleteMidiEvent = 44182;
constexpr uint32_t kStepChangeKeySignature = 44069;
constexpr uint32_t kStepChangeFileSettings = 44201;

// The values the file settings and the measure properties have in common, so that both are applied
// by the same code.
struct SystemSettings
{
    bool bSignature;
    int nNumerator;
    int nDenominator;
    int nKey;
    int nMode;
    // Only a tempo the user changed is written: a model without tempo opens at 0.
    bool bTempo;
    long nTempo;
};

// Works for both dialogs because their accessors have the same names. Mode and tempo are passed in
// because each dialog keeps them in members of its own. The braces fill the struct by position, so
// its field order must match this list.
template <class TDialog>
SystemSettings SettingsOf(const TDialog& dialog, int nMode, long nTempo)
{
    return {dialog.HasTimeSignature(),
            dialog.GetTimeSignatureNum(),
            dialog.GetTimeSignatureDen(),
            dialog.GetKeySignature(),
            nMode,
            dialog.IsTempoChanged(),
            nTempo};
}

// The key goes on the measure when there is one, else on every measure of the system.
void ApplySystemSettings(CScoreOperator* pOperator, CMidiSystem* pSystem, CMidiMeasure* pMeasure,
                         const SystemSettings& settings)
{
    if (settings.bSignature)
        pSystem->OpChangeTimeSignature(pOperator, settings.nNumerator, settings.nDenominator);
    // Only 1 means minor; any other mode counts as major.
    const int nMode = settings.nMode == 1 ? CMidiMetaKeySignature::kMinor : CMidiMetaKeySignature::kMajor;
    if (pMeasure != nullptr)
        pMeasure->OpChangeKeySignature(pOperator, settings.nKey, nMode);
    else
        pSystem->OpChangeKeySignature(pOperator, settings.nKey, nMode);
    // The dialog's tempo is in beats a minute and has to be converted to the model's unit first.
    if (settings.bTempo)
        pSystem->OpChangeTempoOnMeasureStart(pOperator, CMidiTempo::BPMToMidiTempo(settings.nTempo));
}

// A score document keeps its MIDI side apart from itself: that side tells the MIDI views.
void UpdateMidiDocumentViews(CMidi* pMidi)
{
    // A MIDI document that is itself a CDocument updates all its views, with no sender to leave
    // out. Otherwise the MIDI side passes the update on. Hint 0 is the rebuild hint in both cases;
    // without a model or document nothing happens.
    IMidiDocument* pMidiDocument = pMidi != nullptr ? pMidi->GetDocument() : nullptr;
    if (auto* pDocument = dynamic_cast<CDocument*>(pMidiDocument))
        pDocument->UpdateAllViews(nullptr, 0, nullptr);
    else if (pMidiDocument != nullptr)
        pMidiDocument->UpdateMidiViews(0, nullptr);
}

// Can be null, so callers check it before use.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

CMidiView::~CMidiView() = default;

bool CMidiView::ShowEvent(const CMidiTrackEvent* pEvent) const
{
    // A missing event counts as hidden.
    return pEvent != nullptr && pEvent->IsEventVisible(m_nTimeType);
}

int64_t CMidiView::GetSnapGrid() const
{
    const CMidi* pMidi = GetMidi();
    return pMidi != nullptr ? pMidi->GetSnapDuration() : 1;
}

void CMidiView::SetNoteSnap(uint32_t nCommand)
{
    if (CMidi* pMidi = GetMidi())
        pMidi->SetNoteSnap(nCommand);
}

int64_t CMidiView::SnapNote(int64_t t, int64_t r) const
{
    if (GetMidi() == nullptr)
        return t;
    const int64_t g = GetSnapGrid();
    // With a grid of 120, t = 130 leaves m = 10 and s = 120; r = 128 is 2 away against 10, so it
    // wins. t = 180 leaves exactly 60, which is not above half, and stays at 120, while 181 goes
    // up to 240. The grid must not be 0, since it is the divisor.
    const int64_t m = t % g;
    int64_t s = t - m;
    if (m > g / 2)
        s += g;
    return std::llabs(t - r) < std::llabs(t - s) ? r : s;
}

void CMidiView::NoteSnapCommand(uint32_t nCommand)
{
    if (CMidi* pMidi = GetMidi())
        pMidi->SetNoteSnap(nCommand);
}

void CMidiView::UpdateNoteSnap(CCmdUI* pCmdUI) const
{
    if (pCmdUI == nullptr)
        return;
    const CMidi* pMidi = GetMidi();
    // The radio mark goes to the one command whose id equals the current snap command.
    const uint32_t nCurrent = pMidi != nullptr ? pMidi->GetSnapCommand() : CMidi::kDefaultSnapCommand;
    pCmdUI->SetRadio(pCmdUI->m_nID == nCurrent ? 1 : 0);
}

void CMidiView::ToggleSynchronize()
{
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetHiddenPropertyValue_bool(kPropSynchronize,
                                               !pSettings->GetHiddenPropertyValue_bool(kPropSynchronize));
}

void CMidiView::UpdateSynchronize(CCmdUI* pCmdUI)
{
    const IPropertiesOwner* pSettings = Settings();
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(pSettings != nullptr && pSettings->GetHiddenPropertyValue_bool(kPropSynchronize) ? 1 : 0);
}

void CMidiView::FlipTimeType()
{
    // Goes through the virtual setter, so a view that overrides it also learns of the flip.
    SetTimeType(m_nTimeType == kMidiPlayTime ? kMidiDisplayTime : kMidiPlayTime);
}

void CMidiView::UpdatePlaybackDetails(CCmdUI* pCmdUI, bool bEnable) const
{
    if (pCmdUI == nullptr)
        return;
    // Enabling and checking are independent: a disabled command still shows its mark while play
    // times are on.
    pCmdUI->Enable(bEnable ? 1 : 0);
    pCmdUI->SetCheck(m_nTimeType == kMidiPlayTime ? 1 : 0);
}

void CMidiView::DisableCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

CMidi* GetDocumentMidi(const CDocument* pDocument)
{
    // Null also for a document of another class, so callers need only test the result.
    const auto* pProgramDocument = dynamic_cast<const CVelzaQuorn4Doc*>(pDocument);
    return pProgramDocument != nullptr ? pProgramDocument->GetMidi() : nullptr;
}

void UndoOrRedoDocument(CDocument* pDocument, bool bUndo)
{
    auto* pProgramDocument = dynamic_cast<CVelzaQuorn4Doc*>(pDocument);
    if (pProgramDocument == nullptr || pProgramDocument->GetUndoManager() == nullptr)
        return;
    if (bUndo)
        pProgramDocument->GetUndoManager()->Undo();
    else
        pProgramDocument->GetUndoManager()->Redo();
    // The score's pages are rearranged before the views rebuild, so that the views show the new
    // layout.
    if (CScore* pScore = pProgramDocument->GetScore())
        pScore->RearrangePages(nullptr);
    pProgramDocument->UpdateAllViews(nullptr, CMidiView::kHintRebuild, nullptr);
}

bool CanUndoOrRedoDocument(const CDocument* pDocument, bool bUndo)
{
    const auto* pProgramDocument = dynamic_cast<const CVelzaQuorn4Doc*>(pDocument);
    const CUndoManager* pHistory = pProgramDocument != nullptr ? pProgramDocument->GetUndoManager() : nullptr;
    // A document without an undo history can do neither.
    return pHistory != nullptr && (bUndo ? pHistory->CanUndo() : pHistory->CanRedo());
}

// The dialog is modal, so the caller's step stays open until it closes. OK updates the views even
// without an operator; Cancel leaves them alone. The result is handed back so the caller can tell
// whether the event was deleted.
int CMidiView::EditEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CWnd* pParent, CScoreOperator* pOperator,
                         bool bProgramChange)
{
    const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent);
    CMidiEventDialog dialog(pEvent, pParent, bProgramChange && pProgram != nullptr && !pProgram->IsDefault());
    const int nResult = dialog.DoModal();
    if (nResult == kEditOK) {
        if (pOperator != nullptr)
            pOperator->FinishOperation();
        UpdateMidiDocumentViews(pMidi);
    } else if (nResult == kEditCancel) {
        if (pOperator != nullptr)
            pOperator->CancelOperation();
    } else if (nResult == CMidiEventDialog::kDeleteResult) {
        // The caller's step is not finished here, because DeleteEvent cancels it before opening
        // its own.
        DeleteEvent(pMidi, pEvent, pOperator);
    }
    return nResult;
}

void CMidiView::FileSettings(CMidiPart* pPart, CMidiTrack* pTrack)
{
    CMidi* pMidi = GetMidi();
    if (pPart == nullptr || pMidi == nullptr)
        return;
    CMidiFileDialog dialog(pPart, nullptr);
    if (dialog.DoModal() != kEditOK)
        return;
    CScoreOperator* pOperator = pMidi->GetOperator();
    if (pOperator == nullptr)
        return;
    pOperator->BeginOperation(kStepChangeFileSettings);
    if (CMidiSystem* pSystem = pPart->GetFirstSystem()) {
        // Without a track the measure stays null, and the key then goes to the whole system.
        CMidiMeasure* pMeasure = pTrack != nullptr ? pSystem->GetMeasureByTrack(pTrack) : nullptr;
        ApplySystemSettings(pOperator, pSystem, pMeasure,
                            SettingsOf(dialog, dialog.m_nTonality, static_cast<long>(dialog.m_nTempo)));
    }
    pMidi->OpChangeDivision(pOperator, dialog.GetDivision());
    // Runs before the step is finished, so the instrument corrections belong to the same step as
    // the settings.
    pPart->CorrectInstruments(pOperator);
    pOperator->FinishOperation();
    pPart->RearrangeScorePages();
    pPart->RearrangeScorePages();
    // The instrument naming is set without the operator, after the step has been finished.
    if (CScore* pScore = pMidi->GetCorrespondingScore())
        pScore->GetVoices().SetInstrumentSet(dialog.m_nIdSystem);
    UpdateMidiDocumentViews(pMidi);
}

void CMidiView::MeasureSettings(CMidiSystem* pSystem, CMidiMeasure* pMeasure, CWnd* pParent)
{
    // Being static, this takes the model from the system; without either, no dialog opens.
    CMidi* pMidi = pSystem != nullptr ? pSystem->GetMidi() : nullptr;
    if (pMidi == nullptr)
        return;
    CMidiSystemDialog dialog(pSystem, pParent);
    if (dialog.DoModal() != kEditOK)
        return;
    CScoreOperator* pOperator = pMidi->GetOperator();
    if (pOperator == nullptr)
        return;
    pOperator->BeginOperation(kStepChangeKeySignature);
    ApplySystemSettings(pOperator, pSystem, pMeasure, SettingsOf(dialog, dialog.m_nMode, dialog.m_nTempo));
    if (CMidiPart* pPart = pSystem->GetPart())
        pPart->CorrectInstruments(pOperator);
    pOperator->FinishOperation();
    // The pages are rearranged once the step is finished, and the views are told last.
    if (CMidiPart* pPart = pSystem->GetPart())
        pPart->RearrangeScorePages();
    UpdateMidiDocumentViews(pMidi);
}

void CMidiView::SelectByDialog(CWnd* pParent)
{
    // The dialog's result is not used, and no update is sent from here.
    CMidiSelectionDialog dialog(GetMidi(), pParent);
    dialog.DoModal();
}

void CMidiView::DeleteEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator)
{
    // A step must not be open when the delete step begins. The operator passed in is cancelled and
    // then reused; the model's own is taken only when none was given. With neither, nothing is
    // deleted.
    if (pOperator != nullptr)
        pOperator->CancelOperation();
    else if (pMidi != nullptr)
        pOperator = pMidi->GetOperator();
    if (pOperator == nullptr)
        return;
    pOperator->BeginOperation(kStepDeleteMidiEvent);
    if (pEvent != nullptr)
        pEvent->OpRemove(pOperator);
    pOperator->FinishOperation();
    UpdateMidiDocumentViews(pMidi);
}

} // namespace vq
