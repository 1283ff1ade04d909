// The score view's page tools and output: the rulers' reports, the long edits' busy mark and
// dialogs, formatting and pages, transposition, Go To and the PDF file path.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/PageDialogData.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/TransposeScore.h"
#include "Score/Setup/GuchLibrary.h"
#include "UI/Dialogs/General/UnifyScoreDlg.h"
#include "UI/Dialogs/Score/AddEmptyPagesDlg.h"
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"
#include "UI/Dialogs/Score/FirstPageDlg.h"
#include "UI/Dialogs/Score/FormatScoreDlg.h"
#include "UI/Dialogs/Score/TransposeDlg.h"
#include "UI/Dialogs/Score/TypePageStore.h"
#include "UI/Dialogs/Symbols/TextStyleDlg.h"
#include "UI/Dialogs/Symbols/TextStyleFont.h"
#include "UI/EMFSplitter.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vq {

// Connects the view's page commands with the controller that carries them out. Commands call the
// controller and then refresh the views, and the Run...Dialog methods work the other way, copying
// a data structure into a dialog and back after the user accepts. Edits that may move the layout
// away from the page images are enclosed in BeginScoreModify and FinishScoreModify. Transposition
// gathers its range and settings here and runs as one operator step, which is finished or
// cancelled as a whole.
void CVelzaQuorn4View::OnRulerChange(int nCode, int nPosition)
{
    if (m_pContext == nullptr)
        return;
    m_pContext->OnRulerChange(nCode, nPosition);
    UpdateAllViews();
}

bool CVelzaQuorn4View::IsDocumentBusy() const
{
    return IsBusy();
}

// Sets two marks together: the document's own, and the action manager's, which stops command
// updates while busy. The second is switched even without a document. Each call with true needs a
// later one with false, or command updates stay off.
void CVelzaQuorn4View::SetDocumentBusy(bool bBusy)
{
    if (CVelzaQuorn4Doc* pDoc = GetDoc())
        pDoc->SetDuringOperation(bBusy);
    VQQtActionManager::Get()->m_bUpdateEnabled = !bBusy;
}

// The dialogs of the page edits.

int CVelzaQuorn4View::RunPageSetupDialog(PageSetupDialogData& data, bool bAutomatic)
{
    CDialogDocumentPageSetup dialog(this);
    dialog.m_pageTemplates = data.templates;
    dialog.m_nParts = data.nParts;
    dialog.m_nAllParts = data.bAllParts ? 1 : 0;
    const int nResult = bAutomatic ? dialog.AutoCenterOnPage() : dialog.DoModal();
    // Apply hands the values back just as result 1 does. The result itself is returned, so the
    // caller can still tell the two apart; any other result leaves data untouched.
    if (nResult == 1 || nResult == CDialogDocumentPageSetup::kIdApply) {
        data.templates = dialog.m_pageTemplates;
        data.bAllParts = dialog.m_nAllParts != 0;
    }
    return nResult;
}

int CVelzaQuorn4View::RunFormatScoreDialog(FormatScoreDialogData& data, bool bAutomatic)
{
    CFormatScoreDlg dialog;
    dialog.m_nMeasuresPerSystem = data.nMeasuresPerSystem;
    dialog.m_dIndent = data.dIndent;
    dialog.m_dOverStaff = data.dOverStaff;
    dialog.m_dBelowStaff = data.dBelowStaff;
    dialog.m_dBetweenSystems = data.dBetweenSystems;
    dialog.m_strUnit = CString(data.strUnit.c_str());
    dialog.m_nOptimalScale = data.nOptimalScaleLimit;
    // Automatic: the widgets are made but not shown, and the optimal scale is chosen on them.
    const int nResult = RunGivenFormatScoreDialog(dialog, bAutomatic);
    // Nothing is copied unless the dialog was accepted, so a cancelled or uncreated dialog leaves
    // the caller's data whole. The unit and the optimal scale limit are inputs only and are not
    // read back.
    if (nResult != CDialog::kIdOk)
        return nResult;
    data.bMeasuresPerSystem = dialog.m_nSetMeasures != 0;
    data.nMeasuresPerSystem = dialog.m_nMeasuresPerSystem;
    data.bIndents = dialog.m_nSetupIndents != 0;
    data.bSpacing = dialog.m_nSetupSpacing != 0;
    data.bScale = dialog.m_nScaleScore != 0;
    data.bPunctuation = dialog.m_nApplyPunctuation != 0;
    data.dIndent = dialog.m_dIndent;
    data.dOverStaff = dialog.m_dOverStaff;
    data.dBelowStaff = dialog.m_dBelowStaff;
    data.dBetweenSystems = dialog.m_dBetweenSystems;
    data.nScale = dialog.m_nScale;
    return nResult;
}

// The automatic path runs without DoModal, so it creates the dialog and calls OnInitDialog itself
// before the scale is chosen. It then reports kIdOk, which lets the caller read the fields as if
// the user had accepted.
int CVelzaQuorn4View::RunGivenFormatScoreDialog(CFormatScoreDlg& dialog, bool bAutomatic)
{
    if (!bAutomatic)
        return dialog.DoModal();
    if (!dialog.Create(CFormatScoreDlg::kDialogID, nullptr))
        return kDlgNotCreated;
    dialog.OnInitDialog();
    dialog.AutoOptimalScale();
    return CDialog::kIdOk;
}

int CVelzaQuorn4View::RunUnifyScoreDialog(UnifyScoreDialogData& data)
{
    // The dialog receives the data structure itself, so no fields are copied here.
    return CUnifyScoreDlg(data).DoModal();
}

int CVelzaQuorn4View::RunAddEmptyPagesDialog(AddEmptyPagesDialogData& data)
{
    CAddEmptyPagesDlg dialog;
    dialog.m_nSystems = data.nLines;
    dialog.m_nMeasuresPerSystem = data.nMeasuresPerLine;
    const int nResult = dialog.DoModal();
    if (nResult == CDialog::kIdOk) {
        data.nLines = dialog.m_nSystems;
        data.nMeasuresPerLine = dialog.m_nMeasuresPerSystem;
    }
    return nResult;
}

int CVelzaQuorn4View::RunHeaderDialog(HeaderDialogData& data)
{
    CFirstPageDlg dialog;
    dialog.m_strTitle = data.strTitle;
    dialog.m_strComposer = data.strComposer;
    dialog.m_strPartName = data.strPartName;
    dialog.m_nShowTitle = data.bTitle ? 1 : 0;
    dialog.m_nShowComposer = data.bComposer ? 1 : 0;
    dialog.m_titleFont = LogFontOf(data.titleFont);
    dialog.m_composerFont = LogFontOf(data.composerFont);
    // The colours travel beside the fonts in fields of their own, and WriteLogFont joins each pair
    // again on the way back.
    dialog.m_titleColor = data.titleFont.colour;
    dialog.m_composerColor = data.composerFont.colour;
    const int nResult = dialog.DoModal();
    if (nResult != CDialog::kIdOk)
        return nResult;
    data.strTitle = dialog.m_strTitle;
    data.strComposer = dialog.m_strComposer;
    data.strPartName = dialog.m_strPartName;
    data.bTitle = dialog.m_nShowTitle != 0;
    data.bComposer = dialog.m_nShowComposer != 0;
    WriteLogFont(data.titleFont, dialog.m_titleFont, dialog.m_titleColor);
    WriteLogFont(data.composerFont, dialog.m_composerFont, dialog.m_composerColor);
    return nResult;
}

// Formatting and pages.

void CVelzaQuorn4View::OnScoreHeader()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->EditScoreHeader();
    UpdateAllViews();
}

// Page settings come before formatting, so that the score is formatted for the page already set.
// Both calls get true where OnFormatScore passes false.
void CVelzaQuorn4View::FitToPage()
{
    if (m_pContext == nullptr)
        return;
    BeginScoreModify();
    m_pContext->PageSettings(true);
    m_pContext->FormatScore(true);
    UpdateAllViews();
    FinishScoreModify(true);
}

// With bFirst true, the splitter's top view is reopened as well, after the edit has been finished
// and the views refreshed.
void CVelzaQuorn4View::DoPageSetup(bool bFirst)
{
    if (m_pContext == nullptr)
        return;
    BeginScoreModify();
    m_pContext->PageSettings(bFirst);
    UpdateAllViews();
    FinishScoreModify(!bFirst);
    if (bFirst) {
        if (auto* pSplitter = dynamic_cast<CEMFSplitter*>(GetParent()))
            pSplitter->ReopenTopView(0);
    }
}

void CVelzaQuorn4View::OnUnifyScore()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->UnifyScore();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnAddEmptyPages()
{
    if (m_pContext == nullptr)
        return;
    m_pContext->AddEmptyPages();
    UpdateAllViews();
}

void CVelzaQuorn4View::OnFormatScore()
{
    if (m_pContext == nullptr)
        return;
    BeginScoreModify();
    m_pContext->FormatScore(false);
    UpdateAllViews();
    FinishScoreModify(true);
}

// Remeasuring comes before rearranging, because the layout depends on the new text sizes. Both
// follow whatever the dialog's outcome was.
void CVelzaQuorn4View::OnTextStyles()
{
    CScore* pScore = GetScore();
    if (m_pContext == nullptr || pScore == nullptr)
        return;
    CTextStyleDlgInterface(pScore, m_pContext->GetOperator()).ProcessTextStyleDlg(0, false);
    // Every text is measured again with its style's font.
    RecalculateTexts();
    RearrangeAllParts();
    CWnd::InvalidateRect(nullptr, true);
}

void CVelzaQuorn4View::OnGoto()
{
    if (m_pContext != nullptr)
        m_pContext->GoTo();
}

void CVelzaQuorn4View::OnEditSelectAll()
{
    if (m_pContext == nullptr)
        return;
    // The selection and the bitmap rectangle are two separate things: the rectangle covers the
    // current page, and Select is called only if the controller returned a selection.
    CSelection* pSelection = m_pContext->SelectAllInCurrPart(-1, -1, -1);
    m_pContext->SetSelectionBitmapRectToWholeCurrentPage();
    if (pSelection != nullptr)
        pSelection->Select();
    UpdateAllViews();
}

// Transposition.

void CVelzaQuorn4View::OnTranspose()
{
    // An image pane passes the command to the other pane and stops. The test against this keeps
    // the call from recursing without end.
    if (IsImagePane()) {
        CVelzaQuorn4View* pOther = GetOtherPane();
        if (pOther != nullptr && pOther != this)
            pOther->OnTranspose();
        return;
    }
    if (m_pContext == nullptr)
        return;
    CTypePageStore store;
    // The settings make a round trip: from the profile into the store and the dialog, and after
    // acceptance from the dialog back into the store and the profile. Cancelling skips the second
    // half.
    store.StoreFromProfile();
    // The copy is owned here and outlives the dialog and the engine, which get only plain pointers
    // into it.
    std::unique_ptr<CSelection> pCopy(m_pContext->GetSelectionCopy());
    bool bSelection = false;
    if (pCopy != nullptr && !pCopy->IsEmpty()) {
        pCopy->GetMeasuresFromChunks();
        bSelection = true;
    }
    CTransposeDlg dialog(m_pContext, pCopy.get(), bSelection);
    store.Restore(dialog);
    // The staff is asked for only after the controller has been validated, because its first
    // measure supplies the dialog's starting key and clef. An empty staff or none gives null.
    m_pContext->ValidateIfStale();
    const CZAZStaff* pStaff = m_pContext->GetCurrentStaff();
    dialog.ResetKeyAndClef(pStaff != nullptr && !pStaff->GetMeasures().empty() ? pStaff->GetMeasures().front()
                                                                               : nullptr);
    // Read before DoModal, since the same getters return the user's choice afterwards and the
    // engine needs both the old and the new values.
    const int nOldClef = dialog.GetClef();
    const int nOldKey = dialog.GetKey();
    if (dialog.DoModal() == 1) {
        // Limited before they are stored, so the profile keeps the clamped numbers too. A value
        // beyond the limit becomes the limit, with its sign kept.
        dialog.m_nOctaves = std::clamp(dialog.m_nOctaves, -kMaxTransposeOctaves, kMaxTransposeOctaves);
        dialog.m_nHalfSteps = std::clamp(dialog.m_nHalfSteps, -kMaxTransposeHalfSteps, kMaxTransposeHalfSteps);
        store.Store(dialog);
        store.RestoreToProfile();
        // The dialog counts from 1 and the calls below from 0, so a choice of 1 becomes 0 and a
        // choice of 0 becomes -1.
        const int nPart = dialog.m_nPart - 1;
        const int nVoice = dialog.m_nVoice - 1;
        const CSelection* pRange = nullptr;
        if (dialog.m_nRange == CTransposeDlg::kEntireScore) {
            pRange = m_pContext->GetPartSelection(-1, -1, nPart);
        } else if (dialog.m_nRange == CTransposeDlg::kSelectedArea) {
            pRange = pCopy.get();
        } else if (CPart* pPart = m_pContext->GetCurrentPart()) {
            const CSystemManager* pManager = pPart->GetSystemManager();
            const CSystem* pFirst = pManager->GetSystemWithNumber(dialog.m_nFrom);
            const CSystem* pLast = pManager->GetSystemWithNumber(dialog.m_nThrough);
            // The numbers from the dialog are turned into positions in the system list. A number
            // that matches no system falls back to the start or the end: with 5 systems the range
            // becomes 0 to 4.
            const int nFirst = pFirst != nullptr ? pManager->FindSystemPosition(pFirst) : 0;
            const int nLast = pLast != nullptr ? pManager->FindSystemPosition(pLast)
                                               : static_cast<int>(pManager->GetNumOfSystems()) - 1;
            pRange = m_pContext->GetPartSelection(nFirst, nLast, nPart);
        }
        CTransposeScore engine(m_pContext, pRange, m_pContext->GetCurrentPartIndexInScore(), dialog.m_nFrom,
                               dialog.m_nThrough, nOldKey, dialog.GetKey(), nPart, nVoice, dialog.m_bAdjustStems,
                               dialog.m_bSymbols, dialog.GetTransposeType(), dialog.m_nStrategy, nOldClef,
                               dialog.m_bMoveRests);
        engine.SetEnharmonic(dialog.m_bEnharmonic);
        // Symbols picked one by one move alone; a range of measures moves whole.
        engine.SetSelectedChordsOnly(dialog.m_nRange == CTransposeDlg::kSelectedArea && pCopy != nullptr
                                     && !pCopy->GetChunkList().empty());
        CGuchLibrary library;
        // The chord library is loaded only when the user wants to be asked about chords and
        // symbols are transposed at all.
        if (dialog.m_bAskChord && dialog.m_bSymbols) {
            library.LoadLibraryA();
            engine.SetChordLibrary(&library);
        }
        CScoreOperator* pOperator = m_pContext->GetOperator();
        // Opened before the engine is set up with the operator. Each path below closes it exactly
        // once, by cancelling or by finishing.
        pOperator->BeginOperation(kTransposeName);
        switch (dialog.GetTransposeType()) {
        case CTransposeScore::kByClef:
            engine.SetupTranspose(pOperator, dialog.m_nClef, dialog.m_nOctaves, dialog.m_bAskChord);
            break;
        case CTransposeScore::kToKey:
            // The engine gets the difference between the keys: from 2 to 5 it is 3, from 2 to -1
            // it is -3. The direction is passed separately.
            engine.SetupTranspose(pOperator, dialog.GetKey() - nOldKey, dialog.GetTransposeDirection(),
                                  dialog.m_bAskChord);
            engine.SetOctaveCount(dialog.m_nOctaves);
            break;
        default:
            engine.SetupTranspose(pOperator, dialog.m_nHalfSteps, dialog.GetTransposeDirection(), dialog.m_bAskChord);
            engine.SetOctaveCount(dialog.m_nOctaves);
            break;
        }
        // A transposition the engine could not carry out, or one the user cancelled, leaves no
        // half-done step behind.
        const int nResult = engine.Transpose();
        // Both conditions are needed to cancel: a nonzero result without a failure or a
        // cancellation still finishes the step. The message appears only for a failure, not when
        // the user cancelled.
        if (nResult != 0 && (engine.HasFailed() || engine.WasCancelled())) {
            pOperator->CancelOperation();
            if (engine.HasFailed())
                AfxMessageBox(kIdsTransposeFailed);
        } else {
            pOperator->FinishOperation();
        }
    }
    // Done after a cancelled dialog too, so the selection rectangle is gone in either case.
    m_pContext->CancelSelectionRect(true);
    m_pContext->RearrangePages();
    UpdateAllViews();
}

// Printing into a PDF file.

std::string CVelzaQuorn4View::PdfPathFor(const std::string& strDocumentPath)
{
    // Only the file name's extension is replaced: a dot in a folder's name stays.
    const size_t nSlash = strDocumentPath.find_last_of('/');
    const size_t nNameStart = nSlash == std::string::npos ? 0 : nSlash + 1;
    const size_t nDot = strDocumentPath.find_last_of('.');
    // For "/a.b/song" the name starts at 5 and the last dot is at 2, so that dot belongs to the
    // folder and the result is "/a.b/song.pdf". For "/a.b/song.x" the dot at 9 is in the name, and
    // ".x" is replaced.
    if (nDot == std::string::npos || nDot < nNameStart)
        return strDocumentPath + ".pdf";
    return strDocumentPath.substr(0, nDot) + ".pdf";
}

// Works out a starting path, lets the user choose in the save dialog and returns the answer as it
// came. Without a document it returns an empty string and no dialog opens.
CString CVelzaQuorn4View::Mac_CreatePrintToPDFFilePath()
{
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (pDoc == nullptr)
        return CString();
    const std::string strPath = pDoc->GetPathName().GetString();
    // An untitled document proposes the default save path, its file name taking the extension.
    const std::string strStart = PdfPathFor(
        strPath.empty() ? std::string(pDoc->CreateSaveAsFilePath(CString(""), CString("pdf")).GetString()) : strPath);
    const QString strAnswer =
        VQQtFileDialog::SaveAs(VQQtFileDialog::kPdf, VQQtFileDialog::kPdf, QString::fromStdString(strStart));
    return CString(strAnswer.toStdString().c_str());
}

} // namespace vq
