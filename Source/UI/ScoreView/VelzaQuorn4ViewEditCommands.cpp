// The score view's structure, stem, beam and erase commands, which the editing controller carries
// out before the view re-lays out and refreshes, and the dialogs the controller's edits run.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/NewPartChoice.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "UI/Dialogs/Score/NewEmfDlg.h"
#include "UI/Dialogs/Symbols/ExpressionDlg.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Setup/GuchMainDlg.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtWidgets/QWidget>

namespace vq {

namespace {

// The modal result that counts as acceptance. The dialog runners below copy a dialog's fields back
// to the caller only when DoModal or DoPartModal returns this value, and they hand every result on
// unchanged.
constexpr int kDialogOK = 1;

// Turns a condition into the integer that Enable takes. The update handlers pass "context exists
// && context allows it" in that order, so with no controller the query is never called and the
// command is simply disabled.
void EnableIf(CCmdUI* pCmdUI, bool bEnable)
{
    pCmdUI->Enable(bEnable ? 1 : 0);
}

} // namespace

// Structure.

void CVelzaQuorn4View::OnSystemInsertBelow()
{
    // Without a controller the command ends here, before any layout or repaint. The other handlers
    // that act on the score begin with the same guard, because m_pContext can be null while the
    // view exists.
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertSystemBelow();
    // The layout is redone after the controller has changed the score and before anything is told
    // to repaint, so that drawing works from the new arrangement.
    RearrangeAllParts();
    // The qualified name calls CWnd's own Invalidate directly and bypasses any override further
    // down the class hierarchy.
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnSystemInsertAbove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertSystemAbove();
    RearrangeAllParts();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnSystemRemove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->RemoveSystem();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnStaffRemove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->RemoveStaff();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateStaffRemove(CCmdUI* pCmdUI)
{
    EnableIf(pCmdUI, m_pContext != nullptr && m_pContext->CanRemoveStaff());
}

void CVelzaQuorn4View::OnStaffInsertAbove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertStaffAbove();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnStaffInsertBelow()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertStaffBelow();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateStaffInsertAbove(CCmdUI* pCmdUI)
{
    EnableIf(pCmdUI, m_pContext != nullptr && m_pContext->CanStaffInsertAbove());
}

void CVelzaQuorn4View::OnUpdateStaffInsertBelow(CCmdUI* pCmdUI)
{
    EnableIf(pCmdUI, m_pContext != nullptr && m_pContext->CanStaffInsertBelow());
}

// The ossia commands act where the user last clicked, the context menu's place.
void CVelzaQuorn4View::OnOssiaRemove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->RemoveOssia(ContentPoint(m_ptLastClick));
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdateOssiaRemove(CCmdUI* pCmdUI)
{
    EnableIf(pCmdUI, m_pContext != nullptr && m_pContext->CanRemoveOssia());
}

void CVelzaQuorn4View::OnOssiaInsertBelow()
{
    if (m_pContext == nullptr)
        return;
    // The flag picks the side: false puts the ossia below, true, as in OnOssiaInsertAbove, puts it
    // above. The stored click passes through ContentPoint first, as it does for removal.
    m_pContext->InsertOssia(ContentPoint(m_ptLastClick), false);
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnOssiaInsertAbove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertOssia(ContentPoint(m_ptLastClick), true);
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnPartInsertAbove()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertPartAbove();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnPartInsertBelow()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->InsertPartBelow();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnPartDelete()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->DeletePart();
    CWnd::Invalidate(true);
    UpdateAllViews();
}

void CVelzaQuorn4View::OnUpdatePartDelete(CCmdUI* pCmdUI)
{
    EnableIf(pCmdUI, m_pContext != nullptr && m_pContext->CanDeletePart());
}

// Stems, beams and measures.

void CVelzaQuorn4View::OnBeamNotes()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->BeamNotes();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnFlipStems()
{
    if (m_pContext == nullptr)
        return;
    // FlipStems reports whether it turned anything. Only then has the score changed and needs a
    // new layout; the other branch changes palette flags alone and redraws just the cursor.
    if (m_pContext->FlipStems()) {
        RearrangeAllParts();
    } else {
        // Nothing selected turned: the command switches the direction of the stems entered next.
        constexpr uint64_t kBits = CScoreContext::kModeStemsInverted | CScoreContext::kModeCursorDown;
        CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
        // The first argument names the two bits concerned, the second carries their inverted
        // values, and the final mask keeps unrelated flags out of it. If both bits are set, the
        // second argument is 0; if both are clear, it is kBits. If only one is set, the XOR
        // exchanges them rather than making them equal, so the two stay in step only if they start
        // that way. Both constants have to fit in an int, since the casts would otherwise drop
        // their upper bits.
        pPalettes->Flags(static_cast<int>(kBits), static_cast<int>((pPalettes->m_nFlags ^ kBits) & kBits));
        RedrawCursor(false);
    }
    UpdateAllViews();
}

void CVelzaQuorn4View::OnSplitVoices()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->SplitVoices();
    RearrangeAllParts();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnVerticalAlignment()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->VerticalAlignment();
    RearrangeAllParts();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnSwapStems()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->SwapStems();
    RearrangeAllParts();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnHalfBeamDirection()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->HalfBeamDirection();
    RearrangeAllParts();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnDeleteSelectedArticulations()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->DeleteSelectedArticulations();
    RearrangeAllParts();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnApplyAutoBeamsToSelectedMeasures()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->ApplyAutoBeamsToSelectedMeasures();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnApplyAutoSpaceToSelectedMeasures()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->ApplyAutoSpaceToSelectedMeasures();
    UpdateAllViews();
}

// Erasing: a key the controller takes (while it edits a text of its own) is not a deletion.
void CVelzaQuorn4View::OnEditClear()
{
    if (m_pContext == nullptr)
        return;
    // When the controller takes the key, the return keeps the same keystroke from also deleting
    // the selection. Only this view is repainted then, with no new layout and no update of the
    // others.
    if (m_pContext->ProcessKey(kKeyDelete, 0)) {
        CWnd::Invalidate(true);
        return;
    }
    m_pContext->DeleteSelected();
    RearrangeAllParts();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnSelectEntirePart()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->SelectAllMeasuresInCurrentStaff(-1, -1);
    UpdateAllViews();
}

// Deletes in two steps: it selects all measures of the current staff, then runs the ordinary erase
// command on that selection. The question comes first, so any answer but Yes leaves the user's
// existing selection as it was.
void CVelzaQuorn4View::OnDeleteEntirePart()
{
    const CString strText = CString::LoadString_(kIdsDeleteEntirePartQuestion);
    const CString strCaption = CString::LoadString_(kIdsDeleteEntirePartCaption);
    if (MessageBoxA(strText.GetString(), strCaption.GetString(),
                    CMessageBoxResponder::kYesNo | CMessageBoxResponder::kIconQuestion)
        != CMessageBoxResponder::kIdYes)
        return;
    // A null controller needs no return here, because OnEditClear makes the same check and does
    // nothing.
    if (m_pContext != nullptr)
        m_pContext->SelectAllMeasuresInCurrentStaff(-1, -1);
    OnEditClear();
}

// Opens the chord dialog on its own, with no chord handed in. The modal result is ignored and
// nothing is copied back, unlike in RunGuitarChordDialog.
void CVelzaQuorn4View::OnEditGuchLibrary()
{
    CGuchMainDlg dialog(-1, nullptr);
    dialog.m_guch.SetPropertiesOwner(GetDoc());
    dialog.DoModal();
}

// The controller's dialogs.

int CVelzaQuorn4View::RunNewPartDialog(CScore* pScore, NewPartChoice& choice)
{
    CNewEmfDlg dialog;
    const int nResult = dialog.DoPartModal(pScore);
    // The choice is filled as a whole or not at all: after a cancel it still holds what the caller
    // put in, so the caller must look at the returned result before using it.
    if (nResult == kDialogOK) {
        choice.pageInfo = dialog.m_pageInfo;
        choice.scoreSetup = dialog.m_scoreSetup;
        choice.systemSetup = dialog.m_systemSetup;
        choice.templates = dialog.m_pageTemplates;
    }
    return nResult;
}

// strText works in both directions: it supplies the dialog's initial text and receives the edited
// text on OK. A cancel leaves it untouched.
int CVelzaQuorn4View::RunExpressionDialog(std::string& strText)
{
    CExpressionDlg dialog;
    dialog.m_strText = CString(strText.c_str());
    const int nResult = dialog.DoModal();
    if (nResult == kDialogOK)
        strText = dialog.m_strText.GetString();
    return nResult;
}

// A null pChord means there is no chord to change yet, and the dialog then starts from the static
// m_lastguch. The chord passed in is const and is not altered here; the result leaves through data
// and nSetting, for the caller to apply.
int CVelzaQuorn4View::RunGuitarChordDialog(const CGuitarChordChunk* pChord, CGuitarChunkData& data, int& nSetting)
{
    // The dialog works on a copy: of the chord changed, or of the last chord it showed.
    CGuchMainDlg dialog(-1, nullptr);
    dialog.CopyChunkFrom(pChord != nullptr ? pChord : &CGuchMainDlg::m_lastguch);
    dialog.m_guch.SetPropertiesOwner(GetDoc());
    const int nResult = dialog.DoModal();
    // Both outputs are written together and only on OK, so after a cancel they keep the caller's
    // values.
    if (nResult == kDialogOK) {
        data = dialog.m_guch.GetData();
        nSetting = dialog.m_guch.GetDisplayMode();
    }
    return nResult;
}

// Shows a string resource under an empty caption, owned by the main window if there is one and
// through the global message box otherwise. The button pressed is not returned, so this suits
// notices, not questions whose answer matters.
void CVelzaQuorn4View::ShowMessage(unsigned int nIDText, uint32_t nStyle)
{
    const CString strText = CString::LoadString_(nIDText);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->MessageBoxA(strText.GetString(), "", nStyle);
    else
        AfxShowMessageBox(strText.GetString(), "", nStyle);
}

// Hands out the application's clipboard rather than one kept by the view. The result is null when
// there is no application object, so callers have to check it.
CClipboard* CVelzaQuorn4View::GetClipboard()
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    return pApp != nullptr ? pApp->GetClipboard() : nullptr;
}

} // namespace vq
