/*
 * Lets the user choose which of a part's staves the current line is linked to. InitData reads line
 * and part from the score context, lists the part's non-ossia staves and checks those the line
 * shows. Clicks reach OnRangePartCheck, which keeps m_abChecked and the running count m_nChecked
 * in step with the list. Apply turns the checks into a table of staff positions and relinks the
 * line, but only while as many staves are checked as the line has. The previous and next buttons
 * go through MoveOrMerge, which moves or merges and then loads the list again.
 */
#include "UI/SystemDialogs/RelinkDlg.h"

#include "Mac/MacMFC/Controls/ScrollInfo.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/SystemDialogs/InstrumentTemplatesDialog.h"

#include "ui_RelinkDlg.h"

#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vq {

namespace {

using RelinkForm = VQQtDialogUIImpl<Ui::CRelinkDlg>;

constexpr uint32_t kListFlags = 0x10010;
constexpr int kListBackground = 15;
constexpr uint32_t kComboSetFocus = 3;
constexpr uint32_t kComboSelChange = 1;
constexpr uint32_t kComboEditChange = 5;
// Scroll codes that step the list by one row.
constexpr uint32_t kLineUp = 0;
constexpr uint32_t kLineDown = 1;
// The page codes are handled like the line codes in OnVScroll: one row a step.
constexpr uint32_t kPageUp = 2;
constexpr uint32_t kPageDown = 3;

} // namespace

BEGIN_MESSAGE_MAP(CRelinkDlg, CEMFPrevNextDialog)
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_CONTROL(kComboSetFocus, CRelinkDlg::kIdScope, OnSetFocusScopeCombo)
ON_CONTROL(kComboSelChange, CRelinkDlg::kIdStringCombo, OnSelChangeStringCombo)
ON_CONTROL(kComboEditChange, CRelinkDlg::kIdStringCombo, OnEditChangeStringCombo)
ON_COMMAND(CRelinkDlg::kIdApply, OnApply)
ON_COMMAND(CEMFPrevNextDialog::kIdPrevSystem, OnPrevSystem)
ON_COMMAND(CEMFPrevNextDialog::kIdNextSystem, OnNextSystem)
ON_COMMAND(CEMFPrevNextDialog::kIdPrevPart, OnPrevPart)
ON_COMMAND(CEMFPrevNextDialog::kIdPrevPage, OnPrevPage)
ON_COMMAND(CEMFPrevNextDialog::kIdNextPage, OnNextPage)
ON_COMMAND(CEMFPrevNextDialog::kIdNextPart, OnNextPart)
ON_COMMAND_RANGE(CRelinkDlg::kFirstCheck, CRelinkDlg::kLastCheck, OnRangePartCheck)
END_MESSAGE_MAP()

CRelinkDlg::CRelinkDlg(CWnd* pParent) : CEMFPrevNextDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CRelinkDlg::~CRelinkDlg() = default;

// Ties the form's widgets to the control IDs by which DoDataExchange and GetDlgItem find them,
// then connects the Qt signals to the handlers. AdjustTabStops later casts the UI back to
// RelinkForm, so the form created here must stay of that type.
VQQtDialog* CRelinkDlg::CreateQtDialog()
{
    auto* pUI = new RelinkForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CRelinkDlg* pForm = pUI->Ui();
    SetControlID(pForm->checkBoxMerge, kIdMerge, kControlKindButton);
    SetControlID(pForm->listWidget, kIdList, 0);
    SetControlID(pForm->listWidget->verticalScrollBar(), kIdScrollBar, 0);
    SetControlID(pForm->comboBoxApply, kIdScope, 0);
    SetControlID(pForm->comboBoxString, kIdStringCombo, 0);
    SetControlID(pForm->lineEditString, kIdStringEdit, 0);
    pForm->prevNextLayout->addWidget(GetPrevNextWidget(), 0, 0);

    QObject::connect(pForm->btnApply, &QPushButton::clicked, this, [this] { OnApply(); });
    QObject::connect(pForm->comboBoxString, &QComboBox::currentIndexChanged, this,
                     [this] { OnSelChangeStringCombo(); });
    QObject::connect(pForm->comboBoxString, &QComboBox::editTextChanged, this, [this] { OnEditChangeStringCombo(); });
    auto* pFocus = new LambdaEventFilter(pForm->comboBoxApply);
    pFocus->RegisterLambdaFilter(QEvent::FocusIn, [this](QObject*, QEvent*) {
        OnSetFocusScopeCombo();
        return false;
    });
    pForm->comboBoxApply->installEventFilter(pFocus);
    // The abbreviation header can move when the form is resized, so the list's column stop is
    // taken from it again.
    auto* pResize = new LambdaEventFilter(pForm->widget);
    pResize->RegisterLambdaFilter(QEvent::Resize, [this](QObject*, QEvent*) {
        AdjustTabStops();
        return false;
    });
    pForm->widget->installEventFilter(pResize);
    // Only a user's click changes a check with the model's signals on: the list's own changes
    // block them.
    QObject::connect(pForm->listWidget->model(), &QAbstractItemModel::dataChanged, this,
                     [this](const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles) {
                         // Other changes, such as a new text, carry other roles and are passed
                         // over. The row travels as a command ID: row 3 becomes kFirstCheck + 3,
                         // and OnRangePartCheck subtracts kFirstCheck again.
                         for (const int nRole : roles) {
                             if (nRole == Qt::CheckStateRole)
                                 OnRangePartCheck(static_cast<unsigned int>(kFirstCheck + topLeft.row()));
                         }
                     });
    return pDialog;
}

void CRelinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CEMFPrevNextDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdMerge, m_checkMerge);
    DDX_Control(pDX, kIdList, m_list);
    DDX_Control(pDX, kIdScrollBar, m_scrollBar);
    DDX_CBIndex(pDX, kIdScope, m_nScope);
    DDX_CBString(pDX, kIdStringCombo, m_strString);
    DDX_Text(pDX, kIdStringEdit, m_strEdit);
}

bool CRelinkDlg::OnInitDialog()
{
    CEMFPrevNextDialog::OnInitDialog();
    m_list.SetTabStops(2, m_anTabStops);
    m_list.SetFlags(kListFlags);
    m_list.SetListSysBkColor(kListBackground);
    m_list.SetRightMargin(0);
    // The line alone, as the System Manager's first choice.
    m_nScope = 0;
    // The widget is set along with the member because Apply begins with UpdateData(true), which
    // reads the combo's index back into m_nScope.
    if (CWnd* pScope = GetDlgItem(kIdScope)) {
        if (auto* pCombo = qobject_cast<QComboBox*>(pScope->m_hWnd)) {
            const QSignalBlocker blocker(pCombo);
            pCombo->setCurrentIndex(m_nScope);
        }
    }
    if (CWnd* pString = GetDlgItem(kIdStringCombo)) {
        // A combo box has a line edit only while it is editable, hence the second test.
        if (auto* pCombo = qobject_cast<QComboBox*>(pString->m_hWnd);
            pCombo != nullptr && pCombo->lineEdit() != nullptr)
            pCombo->lineEdit()->setMaxLength(kStringLimit);
    }
    if (CWnd* pEdit = GetDlgItem(kIdStringEdit)) {
        if (auto* pLine = qobject_cast<QLineEdit*>(pEdit->m_hWnd))
            pLine->setMaxLength(kEditLimit);
    }
    m_list.SetupCustomDrawing();
    InitData();
    // The stop depends on where the layout puts the header label, so this first adjustment is
    // posted instead of made at once. A weak pointer goes with the task because the dialog may be
    // gone before it runs.
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CRelinkDlg::AdjustTabStops);
    return true;
}

void CRelinkDlg::AdjustTabStops()
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const RelinkForm*>(pDialog->GetUI()) : nullptr;
    if (pForm == nullptr || pForm->Ui() == nullptr || pForm->Ui()->labelAbbr == nullptr)
        return;
    // The label's x within its parent becomes the single tab stop, so the text after the tab in
    // each row starts below the abbreviation header.
    const int nTab = pForm->Ui()->labelAbbr->x();
    m_list.SetTabStops(1, &nTab);
}

// The row counts the part's staves without ossias, the same numbering as m_abChecked and
// m_anRelink. Name and abbreviation are joined by a tab, as in "Violin", tab, "Vln."; a row
// without a staff gives an empty string.
CString CRelinkDlg::FormatItemString(int nRow)
{
    const CPart* pPart = m_pScoreContext != nullptr ? m_pScoreContext->GetCurrentPart() : nullptr;
    const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    const CStaff* pStaff = pManager != nullptr ? pManager->GetNoOssiaStaffRef(nRow) : nullptr;
    if (pStaff == nullptr)
        return CString();
    CString strRow;
    strRow.Format("%s\t%s", pStaff->GetName().GetString(), pStaff->GetNameAbbr().GetString());
    return strRow;
}

void CRelinkDlg::InitData()
{
    if (m_pScoreContext == nullptr)
        return;
    // Must come before the line and part are fetched, since the pointers taken below are used
    // throughout the method.
    m_pScoreContext->ValidateIfStale();
    const CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    const CPart* pPart = m_pScoreContext->GetCurrentPart();
    const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    m_nLineStaves = pLine != nullptr ? pLine->GetNumZAZNoOssiaStaffs() : 0;
    // Starts equal to the line's staff count, so an unchanged list passes the count test in Apply.
    m_nChecked = m_nLineStaves;
    m_nPartStaves = pManager != nullptr ? pManager->GetNumOfNoOssiaStaffs() : 0;

    m_list.ResetContent();
    for (int nRow = 0; nRow < m_nPartStaves; ++nRow) {
        const CString strRow = FormatItemString(nRow);
        m_list.AddString(strRow.GetString());
        // Rows from kMaxRows on are listed but have no entry in m_abChecked, so every loop over
        // the checks stops at that limit.
        if (nRow < kMaxRows)
            m_abChecked[nRow] = 0;
    }
    m_scrollBar.SetScrollRange(0, m_list.GetCount() - kVisibleRows, true);

    if (pLine != nullptr && pManager != nullptr) {
        for (int k = 0; k < m_nLineStaves; ++k) {
            const CZAZStaff* pLineStaff = pLine->GetNoOssiaStaffOfNum(k);
            // Translates a place in the line into a place in the part. If the part has five staves
            // and the line shows the second and fourth, the flags become 0, 1, 0, 1, 0. A staff
            // the part does not know gives a negative row and is skipped.
            const int nRow = pLineStaff != nullptr ? pManager->FindNoOssiaStaffPosition(pLineStaff->GetStaff()) : -1;
            if (nRow >= 0 && nRow < kMaxRows)
                m_abChecked[nRow] = 1;
        }
    }
    for (int nRow = 0; nRow < std::min(m_nPartStaves, kMaxRows); ++nRow)
        m_list.SetChecked(nRow, m_abChecked[nRow] != 0);
}

// Sets all the check boxes from m_abChecked again; the argument does not narrow it to one row.
void CRelinkDlg::SetPartCheck(int)
{
    for (int nRow = 0; nRow < std::min(m_list.GetCount(), kMaxRows); ++nRow)
        m_list.SetChecked(nRow, m_abChecked[nRow] != 0);
}

bool CRelinkDlg::StringEditorShown()
{
    for (const int nID : {kIdStringEdit, kIdStringCombo}) {
        const CWnd* pEditor = GetDlgItem(nID);
        if (pEditor != nullptr && pEditor->IsWindowVisible())
            return true;
    }
    return false;
}

// Must run once for each real flip of a check box: the count is moved by one up or down, not
// recounted, so a second call for the same state would put it off.
void CRelinkDlg::OnRangePartCheck(unsigned int nID)
{
    // While an editor is visible, OnOK reads the controls through UpdateData and returns before
    // applying or closing.
    if (StringEditorShown())
        OnOK();
    const int nRow = static_cast<int>(nID) - kFirstCheck;
    if (nRow < 0 || nRow >= std::min(m_list.GetCount(), kMaxRows))
        return;
    const bool bChecked = m_list.GetChecked(nRow);
    m_abChecked[nRow] = bChecked ? 1 : 0;
    m_list.SetCurSel(nRow);
    m_nChecked += bChecked ? 1 : -1;
    m_bModified = 1;
}

// Answers true only when the line has been relinked; a wrong number of checks brings a message and
// leaves the score alone. OnOK uses the answer to decide whether the dialog may close.
bool CRelinkDlg::Apply()
{
    UpdateData(true);
    if (m_nChecked == m_nLineStaves) {
        m_bModified = 0;
        int nCount = 0;
        for (int nRow = 0; nRow < std::min(m_nPartStaves, kMaxRows); ++nRow) {
            // Packs the checked rows in ascending order: with rows 1 and 3 checked the table is 1,
            // 3 and nCount is 2. Its length equals the line's staff count because of the test
            // above.
            if (m_abChecked[nRow] != 0)
                m_anRelink[nCount++] = nRow;
        }
        CZAZSystem* pLine = m_pScoreContext != nullptr ? m_pScoreContext->GetCurrentSystem() : nullptr;
        CPart* pPart = m_pScoreContext != nullptr ? m_pScoreContext->GetCurrentPart() : nullptr;
        CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
        if (pLine == nullptr || pManager == nullptr)
            return false;
        CScoreOperator* pOperator = m_pScoreContext->GetOperator();
        // Any scope but 1, including -1 for a combo without a selection, takes the first level.
        const int nLevel = kScopeLevels[m_nScope == 1 ? 1 : 0];
        if (pOperator != nullptr)
            pOperator->BeginOperation(kRelinkName);
        // The relinking and both follow-up corrections stand between BeginOperation and
        // FinishOperation, so they belong to one named operation. Without an operator they still
        // run, with a null operator passed on.
        pLine->RelinkStaves(pOperator, m_anRelink, nCount, nLevel);
        pManager->CorrectLongSymbols(pOperator);
        pManager->RemoveEmptyOssias(pOperator);
        if (pOperator != nullptr)
            pOperator->FinishOperation();
        return true;
    }
    char szCount[16];
    // The message names the difference without its sign: a line of 4 staves with 6 checked asks to
    // uncheck 2, with 3 checked to check 1 more.
    std::snprintf(szCount, sizeof szCount, "%u", static_cast<unsigned int>(std::abs(m_nLineStaves - m_nChecked)));
    CString strMessage;
    AfxFormatString1(strMessage, m_nChecked < m_nLineStaves ? kIdsCheckMore : kIdsUncheckSome, szCount);
    AfxMessageBox(strMessage.GetString(), kMbOk);
    return false;
}

// Pages and view are brought up to date whatever Apply answers, and the dialog stays open. The
// part is fetched again after validation instead of being kept from before the relinking.
void CRelinkDlg::OnApply()
{
    Apply();
    if (m_pScoreContext == nullptr)
        return;
    m_pScoreContext->ValidateIfStale();
    if (CPart* pPart = m_pScoreContext->GetCurrentPart())
        pPart->RearrangePages();
    m_pScoreContext->UpdateView();
}

void CRelinkDlg::OnOK()
{
    UpdateData(true);
    if (StringEditorShown())
        return;
    // A refused apply keeps the dialog open, so the user can correct the checks after the message.
    if (!Apply())
        return;
    if (m_pScoreContext != nullptr) {
        m_pScoreContext->ValidateIfStale();
        if (CPart* pPart = m_pScoreContext->GetCurrentPart())
            pPart->RearrangePages();
    }
    CEMFPrevNextDialog::OnOK();
}

bool CRelinkDlg::PreChangePrevNext()
{
    return PreChangePrevNextWithAsk();
}

void CRelinkDlg::PostChangePrevNext() {}

// Shared path of the six navigation buttons. The step is a pointer to the score context's method
// for that move; bNext is read only when a merge takes the place of the move.
void CRelinkDlg::MoveOrMerge(void (CScoreContext::*pStep)(), bool bSystemStep, bool bNext)
{
    if (!PreChangePrevNext())
        return;
    // The merge box affects the previous and next system buttons alone; part and page steps always
    // move.
    if (bSystemStep && m_checkMerge.GetCheck() != 0) {
        MergeWith(bNext);
        return;
    }
    // The base's move asks once more: after a failed apply the question comes again.
    Move(pStep);
    InitData();
}

void CRelinkDlg::OnPrevPart()
{
    MoveOrMerge(&CScoreContext::ChangeToPrevPart, false, false);
}

void CRelinkDlg::OnNextPart()
{
    MoveOrMerge(&CScoreContext::ChangeToNextPart, false, true);
}

void CRelinkDlg::OnPrevPage()
{
    MoveOrMerge(&CScoreContext::ChangeToPrevPage, false, false);
}

void CRelinkDlg::OnNextPage()
{
    MoveOrMerge(&CScoreContext::ChangeToNextPage, false, true);
}

void CRelinkDlg::OnPrevSystem()
{
    MoveOrMerge(&CScoreContext::ChangeToPrevSystem, true, false);
}

void CRelinkDlg::OnNextSystem()
{
    MoveOrMerge(&CScoreContext::ChangeToNextSystem, true, true);
}

// Joins the current line with its neighbour on the chosen side, as one operation, and then reloads
// the list.
void CRelinkDlg::MergeWith(bool bNext)
{
    if (m_pScoreContext == nullptr)
        return;
    m_pScoreContext->ValidateIfStale();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pLine == nullptr)
        return;
    // Lines with different numbers of barlines are left as they are, before any operation is
    // begun.
    const bool bEqual = bNext ? pLine->CheckIfNumberOfBarlinesIsEqualWithNextSystem()
                              : pLine->CheckIfNumberOfBarlinesIsEqualWithPrevSystem();
    if (!bEqual)
        return;
    CScoreOperator* pOperator = m_pScoreContext->GetOperator();
    if (pOperator != nullptr)
        pOperator->BeginOperation(kMergeName);
    const bool bMerged = bNext ? pLine->MergeWithNextSystem(pOperator) : pLine->MergeWithPrevSystem(pOperator);
    if (pOperator != nullptr) {
        // A merge that fails is cancelled, so the operation begun above is closed on both paths.
        if (bMerged)
            pOperator->FinishOperation();
        else
            pOperator->CancelOperation();
    }
    m_pScoreContext->RearrangePages();
    RefreshEMFView();
    PostChangePrevNext();
    EnablePrevNextBtns(true);
    // Comes last because the current line and its number of staves may have changed with the
    // merge, and the rows, checks and counts are built from them.
    InitData();
}

void CRelinkDlg::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // Messages from any other scroll bar end here and are not handed to the base class.
    if (pScrollBar != &m_scrollBar)
        return;
    int nPosition = m_scrollBar.GetScrollPos();
    if (nSBCode == kLineUp || nSBCode == kPageUp)
        --nPosition;
    else if (nSBCode == kLineDown || nSBCode == kPageDown)
        ++nPosition;
    else if (nSBCode == kSbThumbPosition || nSBCode == kSbThumbTrack || nSBCode == kSbTop || nSBCode == kSbBottom)
        // A drag, the wheel or Home and End have moved the bar there already: the list follows.
        nPosition = static_cast<int>(nPos);
    int nMin = 0;
    int nMax = 0;
    m_scrollBar.GetScrollRange(&nMin, &nMax);
    // A list with fewer rows than kVisibleRows gives a negative upper end in InitData. The inner
    // max keeps the bounds in order, which std::clamp requires, and holds such a list at its first
    // row.
    nPosition = std::clamp(nPosition, nMin, std::max(nMin, nMax));
    m_scrollBar.SetScrollPos(nPosition, true);
    // The bar and the list get the same clamped number, so the bar's position is the index of the
    // top row.
    m_list.SetTopIndex(nPosition);
}

void CRelinkDlg::OnSetFocusScopeCombo()
{
    if (StringEditorShown())
        OnOK();
}

void CRelinkDlg::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (StringEditorShown())
        OnOK();
    CEMFPrevNextDialog::OnLButtonDown(nFlags, point);
}

// Choosing the combo's last entry opens the instrument templates dialog; the other entries need
// nothing here.
void CRelinkDlg::OnSelChangeStringCombo()
{
    // The string editors are hidden in this dialog; only a name cell would show the combo.
    if (m_cell.x != 1)
        return;
    auto* pCombo =
        qobject_cast<QComboBox*>(GetDlgItem(kIdStringCombo) != nullptr ? GetDlgItem(kIdStringCombo)->m_hWnd : nullptr);
    if (pCombo == nullptr || pCombo->count() == 0 || pCombo->currentIndex() != pCombo->count() - 1)
        return;
    CInstrumentTemplatesDialog dialog;
    // The dialog works on a copy of the table, which is taken back only when DoModal answers 1, so
    // cancelling keeps m_voices as it was.
    dialog.m_voices = m_voices;
    if (dialog.DoModal() != 1)
        return;
    m_voices = dialog.m_voices;
    const int nLast = pCombo->count() - 1;
    {
        // This handler is connected to the index change, so the last entry is selected with
        // signals blocked; otherwise the selection could open the dialog again.
        const QSignalBlocker blocker(pCombo);
        pCombo->setCurrentIndex(nLast);
    }
    pCombo->showPopup();
}

void CRelinkDlg::OnEditChangeStringCombo() {}

void CRelinkDlg::RelinkPartsInSystem(CZAZSystem*) {}

bool CRelinkDlg::CanSystemBeRelink(CZAZSystem*)
{
    return true;
}

// Tells whether the table maps each place to itself: 0, 1, 2 gives true, while 0, 2 gives false at
// the second entry. A count of zero gives true without reading the table.
bool CRelinkDlg::NoRelink(const int32_t* pTable, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (pTable[i] != i)
            return false;
    }
    return true;
}

} // namespace vq
