// The score view's system dialogs: relinking the line's staves, their spacing, the System
// Manager and the staves' groups. The first three work on the controller's current line, which
// is drawn highlighted (with its spacing for the spacing dialog) while they are up.

#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/SystemDialogs/BracketDlg.h"
#include "UI/SystemDialogs/EMFSystemDlg.h"
#include "UI/SystemDialogs/RelinkDlg.h"
#include "UI/SystemDialogs/ZAZSpacingDlg.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

namespace vq {

namespace {

// Runs one modal dialog on the current line. Dialog must be default-constructible and have an
// m_pScoreContext member, which is set before DoModal so the dialog has its controller from the
// start. The highlight goes on before the repaint request and off before UpdateAllViews, or the
// last repaint would still show it. The views are updated however the dialog was closed.
template <class Dialog>
void RunLineDialog(CVelzaQuorn4View& view, CScoreContext& context, bool bSpacing)
{
    Dialog dialog;
    context.SetSystemDlgMode(true, bSpacing);
    view.CWnd::Invalidate(true);
    dialog.m_pScoreContext = &context;
    dialog.DoModal();
    context.SetSystemDlgMode(false, false);
    view.UpdateAllViews();
}

} // namespace

void CVelzaQuorn4View::OnRelink()
{
    // An image pane passes the command to the other pane. The test against this stops the call
    // from repeating itself for ever when no different pane exists.
    if (IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnRelink();
        return;
    }
    if (m_pContext != nullptr && !IsBusy())
        RunLineDialog<CRelinkDlg>(*this, *m_pContext, false);
}

void CVelzaQuorn4View::OnSpacing()
{
    if (IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnSpacing();
        return;
    }
    if (m_pContext != nullptr && !IsBusy())
        RunLineDialog<CZAZSpacingDlg>(*this, *m_pContext, true);
}

void CVelzaQuorn4View::OnSystemManager()
{
    ShowSystemManagerDlg(false);
}

// The pane is settled first, and from there on everything goes through pView: on an image pane,
// this is not the view whose controller is edited.
void CVelzaQuorn4View::ShowSystemManagerDlg(bool bVisMaster)
{
    CVelzaQuorn4View* pView = IsImagePane() ? GetOtherPane() : this;
    if (pView == nullptr || pView->m_pContext == nullptr || pView->IsBusy())
        return;
    CScoreContext& context = *pView->m_pContext;
    // The flag is a static member, so it is set before the dialog is constructed and holds for the
    // constructor too.
    CEMFSystemDlg::stc_ForceVisMaster = bVisMaster;
    CEMFSystemDlg dialog;
    context.SetSystemDlgMode(true, false);
    pView->CWnd::Invalidate(true);
    dialog.m_pScoreContext = &context;
    // This result puts the dialog's settings into a cloned document instead of ending with the
    // current one. If the clone fails or has no parts, the branch does nothing more.
    if (dialog.DoModal() == CEMFSystemDlg::kResultNew) {
        context.ValidateIfStale();
        CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
        CVelzaQuornMultiDocTemplate* pTemplate = pApp != nullptr ? pApp->m_pScoreTemplate : nullptr;
        CVelzaQuorn4Doc* pNew =
            pTemplate != nullptr ? pTemplate->Clone(pView->GetDoc(), context.GetCurrentPart()) : nullptr;
        CScore* pNewScore = pNew != nullptr ? pNew->GetScore() : nullptr;
        if (pNewScore != nullptr && !pNewScore->GetParts().empty()) {
            pNewScore->SetVoices(context.GetScore()->GetVoices());
            // The new document's history starts after the copy: the operator records nothing.
            CScoreOperator op(pNew, nullptr, pNew->GetIDGen());
            dialog.ApplyToPart(&op, pNewScore->GetParts()[0]);
        }
    }
    // Reached for every dialog result: the highlight is dropped first, then the pages are laid out
    // again, then the views repaint from the new layout.
    context.SetSystemDlgMode(false, false);
    context.GetScore()->RearrangePages(nullptr);
    pView->UpdateAllViews();
}

void CVelzaQuorn4View::OnBracket()
{
    if (m_pContext == nullptr || IsBusy())
        return;
    m_pContext->EditBracketing();
    UpdateAllViews();
}

// The dialog works through a pointer to the caller's own structure, not a copy. The caller has to
// judge the outcome by the returned DoModal result.
int CVelzaQuorn4View::RunBracketDialog(CBracketingInfo& info)
{
    CBracketDlg dialog(&info);
    return dialog.DoModal();
}

} // namespace vq
