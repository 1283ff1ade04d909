/*
 * Drives a dialog that edits the staves of the current part: their names, abbreviations, voice
 * instruments and whether they are shown. InitData copies the part into m_master and the current
 * system into m_system, and MakeVisSystem joins the two in m_projected; edits change these copies
 * and the per-staff arrays. Apply writes them to the score inside one operator operation, at the
 * scope picked in the apply combo box. The list runs through the staves of all parts, so a row
 * becomes a staff index by subtracting m_nFirstRow. While a cell editor is open, OnOK only commits
 * the cell, and many handlers call it first for that reason.
 */
#include "UI/SystemDialogs/EMFSystemDlg.h"

#include "Mac/MacMFC/Controls/ScrollInfo.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "Mac/MacMFC/Controls/VQQtEditComboBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Page/MinimalizeReformating.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Setup/Voices.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/Dialogs/General/ChxMessageBox.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/SystemDialogs/InstrumentTemplatesDialog.h"
#include "UI/VelzaQuorn4App.h"

#include "ui_EMFSystemDlg.h"

#include <QtCore/QEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace vq {

namespace {

using SystemForm = VQQtDialogUIImpl<Ui::CEMFSystemDlg>;

constexpr uint32_t kListFlags = 0x10015;
constexpr int kListBackground = 15;
constexpr int kVisibleRows = 8;
constexpr uint32_t kComboSelChange = 1;
constexpr uint32_t kComboSetFocus = 3;
constexpr uint32_t kCommandMessage = 273;
// The two answers Apply tells apart after the data loss question: this one ends the dialog with
// kResultNew before the score is written, kAnswerOk lets the write go on.
constexpr int kAnswerOkNew = 6;
constexpr int kAnswerOk = 7;
// Score spacing of a part applied to a new document: system distance 0.1 inch, staff top and
// bottom distances 0.3 inch.
constexpr int32_t kNewSystemDistance = 914;
constexpr int32_t kNewStaffDistance = 2743;
constexpr unsigned int kIdsApplicationCaption = 0xE000;
constexpr unsigned int kIdsDoNotShowAgain = 30;
constexpr unsigned int kIdsCancel = 24603;

// The callers here test the result for null and then go on as if the setting were off.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// Works on its own copy, so the caller has to assign the result back.
CString Trimmed(CString str)
{
    str.TrimLeft();
    str.TrimRight();
    return str;
}

// The Qt dialog raises the list above the cell editors that share its container on every resize.
class VQQtEMFSystemDlg : public VQQtDialog
{
public:
    using VQQtDialog::VQQtDialog;
    // Set by CreateQtDialog once the form exists; a resize that comes earlier finds null and does
    // nothing.
    QWidget* m_pList = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        // The base class goes first, so that the raise comes after whatever it does to the
        // children.
        VQQtDialog::resizeEvent(pEvent);
        if (m_pList != nullptr)
            m_pList->raise();
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CEMFSystemDlg, CEMFPrevNextDialog)
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_WM_SHOWWINDOW()
ON_WM_MOUSEWHEEL()
ON_COMMAND(CEMFSystemDlg::kIdInsertAbove, OnInsertAbove)
ON_COMMAND(CEMFSystemDlg::kIdInsertBelow, OnInsertBelow)
ON_COMMAND(CEMFSystemDlg::kIdRemove, OnRemove)
ON_COMMAND(CEMFSystemDlg::kIdApplyToNew, OnOKNew)
ON_COMMAND(CEMFSystemDlg::kIdApply, OnApply)
ON_CONTROL(kComboSelChange, CEMFSystemDlg::kIdControllingSystem, OnSelChangeScope)
ON_CONTROL(kComboSelChange, CEMFSystemDlg::kIdApplyTo, OnSelChangeApplyScope)
ON_CONTROL(kComboSetFocus, CEMFSystemDlg::kIdApplyTo, OnSetFocusApplyScope)
ON_CONTROL(kComboSetFocus, CEMFSystemDlg::kIdControllingSystem, OnSetFocusScope)
ON_CONTROL(kComboSelChange, CEMFSystemDlg::kIdVoiceEditor, OnSelChangeVoice)
ON_COMMAND_RANGE(CEMFSystemDlg::kFirstCheck, CEMFSystemDlg::kFirstCheck + 7, OnRangePartCheck)
ON_COMMAND_RANGE(CEMFSystemDlg::kIdFirstVoiceBox, CEMFSystemDlg::kIdFirstVoiceBox + 3, OnRangeVoiceCheck)
ON_COMMAND_RANGE(CEMFSystemDlg::kIdApplyVisibility, CEMFSystemDlg::kIdApplyVisibility + 3, OnRangeApplyCheck)
ON_COMMAND(CEMFSystemDlg::kIdInstrumentTemplates, OnInstrumentTemplates)
ON_COMMAND(CEMFSystemDlg::kIdFormatScore, OnFormatScore)
ON_COMMAND(CEMFSystemDlg::kIdAddPart, OnAddPart)
END_MESSAGE_MAP()

CEMFSystemDlg::CEMFSystemDlg(CWnd* pParent) : CEMFPrevNextDialog(kDialogID, pParent), m_bMasterView(stc_ForceVisMaster)
{
    // The flag counts for one dialog only: the initializer list has just copied it into
    // m_bMasterView, and clearing it makes the next dialog open in the system view unless it is
    // set again.
    stc_ForceVisMaster = false;
    // The Qt dialog is not built here; the callback is handed over so that CreateQtDialog runs
    // when the dialog is wanted.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CEMFSystemDlg::~CEMFSystemDlg() = default;

// The inverse of MapApplyContextLevel: the position of a level in the apply combo box, or -1 for a
// level that is not in the table.
int CEMFSystemDlg::MapApplyContextIndex(int nLevel)
{
    const auto* pFound = std::find(std::begin(m_anApplyLevels), std::end(m_anApplyLevels), nLevel);
    return pFound != std::end(m_anApplyLevels) ? static_cast<int>(pFound - std::begin(m_anApplyLevels)) : -1;
}

// An index outside the table, such as the -1 of a combo box without a selection, gives level 0.
int CEMFSystemDlg::MapApplyContextLevel(int nIndex)
{
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(m_anApplyLevels)) ? m_anApplyLevels[nIndex] : 0;
}

int CEMFSystemDlg::MapContextLevel(int nIndex)
{
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(m_anLevels)) ? m_anLevels[nIndex] : 0;
}

// An index of 0 or more wins and comes back unchecked; only a negative one starts the search for
// the level. OnInitDialog passes -1 to find the entry of kLevelSystem.
int CEMFSystemDlg::MapContextIndex(int nLevel, int nIndex)
{
    if (nIndex >= 0)
        return nIndex;
    const auto* pFound = std::find(std::begin(m_anLevels), std::end(m_anLevels), nLevel);
    return pFound != std::end(m_anLevels) ? static_cast<int>(pFound - std::begin(m_anLevels)) : -1;
}

// Builds the form, gives its widgets the control IDs that the rest of the class looks them up by,
// and connects the signals. The IDs must be set before anything calls GetDlgItem or Control, which
// know the widgets by number only.
VQQtDialog* CEMFSystemDlg::CreateQtDialog()
{
    auto* pUI = new SystemForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtEMFSystemDlg(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CEMFSystemDlg* pForm = pUI->Ui();
    pDialog->m_pList = pForm->listWidget;
    struct Id
    {
        QWidget* pWidget;
        int nID;
        int nKind;
    };
    // The check boxes are marked as buttons and everything else has kind 0. The list's own
    // vertical scroll bar gets an ID as well, so that it can be bound to m_scrollBar and reach
    // OnVScroll.
    const Id ids[] = {
        {pForm->btnAddPart, kIdAddPart, 0},
        {pForm->btnInstrumentTemplates, kIdInstrumentTemplates, 0},
        {pForm->btnFormatScore, kIdFormatScore, 0},
        {pForm->listWidget, kIdList, 0},
        {pForm->listWidget->verticalScrollBar(), kIdScrollBar, 0},
        {pForm->popupLineEditAbbr, kIdAbbr, 0},
        {pForm->popupLineEditDummy, kIdSpareNumber, 0},
        {pForm->popupComboBoxVoices, kIdVoiceEditor, 0},
        {pForm->popupComboBoxPartName, kIdName, 0},
        {pForm->popupComboBoxDummy, kIdSpareCombo, 0},
        {pForm->checkBoxVoice1, kIdFirstVoiceBox, kControlKindButton},
        {pForm->checkBoxVoice2, kIdFirstVoiceBox + 1, kControlKindButton},
        {pForm->checkBoxVoice3, kIdFirstVoiceBox + 2, kControlKindButton},
        {pForm->checkBoxVoice4, kIdFirstVoiceBox + 3, kControlKindButton},
        {pForm->btnInsertAbove, kIdInsertAbove, 0},
        {pForm->btnInsertBelow, kIdInsertBelow, 0},
        {pForm->btnRemove, kIdRemove, 0},
        {pForm->comboBoxControllingSystem, kIdControllingSystem, 0},
        {pForm->btnApply, kIdApply, 0},
        {pForm->checkBoxVisibility, kIdApplyVisibility, kControlKindButton},
        {pForm->checkBoxPartNames, kIdApplyPartNames, kControlKindButton},
        {pForm->checkBoxVoices, kIdApplyVoices, kControlKindButton},
        {pForm->comboBoxApplyTo, kIdApplyTo, 0},
        {pForm->btnApplyToNew, kIdApplyToNew, 0},
    };
    for (const Id& id : ids)
        SetControlID(id.pWidget, id.nID, id.nKind);
    // The layout becomes the owner of the button widget; the next Qt dialog gets a new one if this
    // one has been destroyed by then.
    pForm->prevNextBtnLayout->addWidget(GetPrevNextWidget(), 0, 0);

    // The handler pointer is captured by value, since the parameter is gone when the click comes.
    const auto click = [this](QAbstractButton* pButton, void (CEMFSystemDlg::*pHandler)()) {
        QObject::connect(pButton, &QAbstractButton::clicked, this, [this, pHandler] { (this->*pHandler)(); });
    };
    click(pForm->btnInsertAbove, &CEMFSystemDlg::OnInsertAbove);
    click(pForm->btnInsertBelow, &CEMFSystemDlg::OnInsertBelow);
    click(pForm->btnRemove, &CEMFSystemDlg::OnRemove);
    click(pForm->btnApplyToNew, &CEMFSystemDlg::OnOKNew);
    click(pForm->btnApply, &CEMFSystemDlg::OnApply);
    click(pForm->btnInstrumentTemplates, &CEMFSystemDlg::OnInstrumentTemplates);
    click(pForm->btnFormatScore, &CEMFSystemDlg::OnFormatScore);
    click(pForm->btnAddPart, &CEMFSystemDlg::OnAddPart);
    QCheckBox* const voiceBoxes[] = {pForm->checkBoxVoice1, pForm->checkBoxVoice2, pForm->checkBoxVoice3,
                                     pForm->checkBoxVoice4};
    for (int v = 0; v < kVoices; ++v) {
        // The clicked signal comes from the user and not from setChecked, so code that sets a box
        // does not run the handler. The index v is captured by value, as the loop variable ends
        // here.
        QObject::connect(voiceBoxes[v], &QCheckBox::clicked, this,
                         [this, v] { OnRangeVoiceCheck(static_cast<unsigned int>(kIdFirstVoiceBox + v)); });
    }
    QCheckBox* const applyBoxes[] = {pForm->checkBoxVisibility, pForm->checkBoxPartNames, pForm->checkBoxVoices};
    for (int i = 0; i < 3; ++i) {
        QObject::connect(applyBoxes[i], &QCheckBox::clicked, this,
                         [this, i] { OnRangeApplyCheck(static_cast<unsigned int>(kIdApplyVisibility + i)); });
    }
    // Unlike clicked, this signal also comes when code changes the index. SetCombo therefore
    // blocks it, and code that wants the handler's effect calls OnSelChangeScope itself.
    QObject::connect(pForm->comboBoxControllingSystem, &QComboBox::currentIndexChanged, this,
                     [this] { OnSelChangeScope(); });
    QObject::connect(pForm->comboBoxApplyTo, &QComboBox::currentIndexChanged, this,
                     [this] { OnSelChangeApplyScope(); });
    QObject::connect(pForm->popupComboBoxVoices, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeVoice(); });
    const auto focus = [this](QWidget* pWidget, void (CEMFSystemDlg::*pHandler)()) {
        auto* pFilter = new LambdaEventFilter(pWidget);
        // The result false lets the combo box handle the focus event as usual; the handler only
        // has to run before it, to close an open cell editor.
        pFilter->RegisterLambdaFilter(QEvent::FocusIn, [this, pHandler](QObject*, QEvent*) {
            (this->*pHandler)();
            return false;
        });
        pWidget->installEventFilter(pFilter);
    };
    focus(pForm->comboBoxApplyTo, &CEMFSystemDlg::OnSetFocusApplyScope);
    focus(pForm->comboBoxControllingSystem, &CEMFSystemDlg::OnSetFocusScope);
    auto* pResize = new LambdaEventFilter(pForm->widgetList);
    // The column edges come from the label positions, which move when the area is resized, so the
    // tab stops are taken again.
    pResize->RegisterLambdaFilter(QEvent::Resize, [this](QObject*, QEvent*) {
        AdjustTabStops();
        return false;
    });
    pForm->widgetList->installEventFilter(pResize);
    // The list follows the size of its area; the editors lie on top of it.
    auto* pArea = new LambdaEventFilter(pForm->listWidgetLayout);
    QListWidget* pList = pForm->listWidget;
    pArea->RegisterLambdaFilter(QEvent::Resize, [pList](QObject* pObject, QEvent*) {
        pList->setGeometry(static_cast<QWidget*>(pObject)->rect());
        return false;
    });
    pForm->listWidgetLayout->installEventFilter(pArea);
    // Only a user's click changes a check with the model's signals on.
    QObject::connect(pForm->listWidget->model(), &QAbstractItemModel::dataChanged, this,
                     [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                         // Changes of text or of other roles arrive through the same signal and
                         // must not switch a staff on or off.
                         if (!roles.contains(Qt::CheckStateRole))
                             return;
                         // One signal may cover several rows. Each row is turned into the ID that
                         // OnRangePartCheck expects, which takes kFirstCheck off again.
                         for (int nRow = topLeft.row(); nRow <= bottomRight.row(); ++nRow)
                             OnRangePartCheck(static_cast<unsigned int>(kFirstCheck + nRow));
                     });
    return pDialog;
}

// Runs in both directions: UpdateData(false) fills the controls from the members, and
// UpdateData(true) reads them back. TryToBeginListEdit relies on the first to load an editor and
// CommitEditor on the second to fetch its text.
void CEMFSystemDlg::DoDataExchange(CDataExchange* pDX)
{
    CEMFPrevNextDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdList, m_list);
    DDX_CBIndex(pDX, kIdSpareCombo, m_nSpareCombo);
    DDX_Text(pDX, kIdAbbr, m_strAbbr);
    DDX_CBIndex(pDX, kIdControllingSystem, m_nControllingSystem);
    DDX_CBIndex(pDX, kIdApplyTo, m_nApplyTo);
    DDX_CBString(pDX, kIdName, m_strPartName);
    DDX_Control(pDX, kIdScrollBar, m_scrollBar);
    DDX_Text(pDX, kIdSpareNumber, m_nSpareNumber);
    // In MFC a range check must directly follow the exchange of the same control, because a failed
    // check refers to the control exchanged last.
    DDV_MinMaxInt(pDX, m_nSpareNumber, 1, 5000);
    for (int v = 0; v < kVoices; ++v) {
        DDX_Control(pDX, kIdFirstVoiceBox + v, m_voiceBoxes[v]);
        DDX_Check(pDX, kIdFirstVoiceBox + v, m_anVoiceBoxes[v]);
    }
}

// The window handle is the Qt widget itself here, which lets callers cast the result to the Qt
// class they need. An unknown ID gives null, and qobject_cast passes that null on.
QWidget* CEMFSystemDlg::Control(int nID)
{
    CWnd* pWnd = GetDlgItem(nID);
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}

// A control that is missing or is not a button counts as not checked.
bool CEMFSystemDlg::Checked(int nID)
{
    auto* pBox = qobject_cast<QAbstractButton*>(Control(nID));
    return pBox != nullptr && pBox->isChecked();
}

void CEMFSystemDlg::SetCheck(int nID, bool bChecked)
{
    if (auto* pBox = qobject_cast<QAbstractButton*>(Control(nID))) {
        // Blocks the signals for the length of the change, so that setting a box from code cannot
        // be mistaken for the user's doing.
        const QSignalBlocker blocker(pBox);
        pBox->setChecked(bChecked);
    }
}

void CEMFSystemDlg::EnableControl(int nID, bool bEnable)
{
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->EnableWindow(bEnable);
}

void CEMFSystemDlg::SetCombo(int nID, int nIndex)
{
    if (auto* pCombo = qobject_cast<QComboBox*>(Control(nID))) {
        // Without the blocker the change would call OnSelChangeScope or OnSelChangeApplyScope, and
        // with it ChangeScope, while the caller is still in the middle of its own update.
        const QSignalBlocker blocker(pCombo);
        pCombo->setCurrentIndex(nIndex);
    }
}

// The clamp turns a combo index of -1 into the first entry, so there is a level even when nothing
// is selected.
int CEMFSystemDlg::ControllingLevel() const
{
    return MapContextLevel(std::clamp(m_nControllingSystem, 0, 1));
}

// The apply combo box has five entries, 0 to 4; an index outside them is moved to the nearest one.
int CEMFSystemDlg::ApplyLevel() const
{
    return MapApplyContextLevel(std::clamp(m_nApplyTo, 0, 4));
}

// A row outside the table gives 0, which reads as a row of the current part that is neither shown
// nor locked. Callers therefore still have to check the staff index themselves.
uint8_t CEMFSystemDlg::GetRowFlags(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_rowFlags.size()) ? m_rowFlags[static_cast<size_t>(nRow)] : 0;
}

// The order counts: the data is read first, then the row flags are made, then the rows are added,
// and ChangeScope comes last because it writes to flags and rows that must exist.
bool CEMFSystemDlg::OnInitDialog()
{
    CEMFPrevNextDialog::OnInitDialog();
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::Show});
    auto* pForm = GetQtDialog() != nullptr ? static_cast<SystemForm*>(GetQtDialog()->GetUI())->Ui() : nullptr;
    if (pForm != nullptr) {
        // After the list has taken a press (selection, check box) the dialog sees it too.
        auto* pPass = new LambdaEventFilter(pForm->listWidget->viewport());
        pPass->RegisterLambdaFilter(QEvent::MouseButtonPress, [](QObject*, QEvent* pEvent) {
            // An event that is not accepted travels on to the parent widget in Qt, which is how
            // the press gets from the list to OnLButtonDown.
            pEvent->setAccepted(false);
            return false;
        });
        pForm->listWidget->viewport()->installEventFilter(pPass);
    }
    // Posted and not called, since the label positions the tab stops are made of are settled only
    // after the layout has run.
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CEMFSystemDlg::AdjustTabStops);
    m_list.SetupCustomDrawing();
    CScore* pScore = m_pScoreContext != nullptr ? m_pScoreContext->GetScore() : nullptr;
    // The instrument names depend on the set the score uses, so they are fetched once for this
    // score and kept. The place in the table is the program number, which the rows and the voice
    // editor both rely on.
    const int nSet = pScore != nullptr ? pScore->GetVoices().GetInstrumentSet() : 0;
    for (int nProgram = 0; nProgram < kInstruments; ++nProgram)
        m_instrumentNames[static_cast<size_t>(nProgram)] = CMidiInstruments::GetInstrName(nProgram, nSet);
    m_pVoiceEditor = GetDlgItem(kIdVoiceEditor);
    if (auto* pVoiceEditor = qobject_cast<QComboBox*>(Control(kIdVoiceEditor)); pVoiceEditor != nullptr && pForm) {
        pVoiceEditor->hide();
        pVoiceEditor->setMinimumContentsLength(6);
        // The voice labels are made at least as wide as the voice combo box. The columns follow
        // the labels, so the editor fits into its cell.
        const int nWidth = pVoiceEditor->sizeHint().width();
        for (QLabel* pLabel : {pForm->labelVoice1, pForm->labelVoice2, pForm->labelVoice3, pForm->labelVoice4})
            pLabel->setMinimumWidth(nWidth);
    }
    m_list.ResetContent();
    m_list.SetTabStops(kTabs, m_anTabStops);
    m_list.SetFlags(kListFlags);
    m_list.SetListSysBkColor(kListBackground);
    m_list.SetRightMargin(0);
    m_list.m_nCircleTab = 0;
    if (m_pScoreContext != nullptr) {
        // The context is brought up to date before its current part is asked for; the index
        // decides which rows of the list can be edited.
        m_pScoreContext->Validate_Correct();
        m_nCurrentPart = m_pScoreContext->GetCurrentPartIndexInScore();
    }
    InitData(true);
    m_nApplyTo = MapApplyContextIndex(kLevelAll);
    // A dialog asked to open in the master view starts at entry 1, otherwise at the entry of
    // kLevelSystem.
    m_nControllingSystem = m_bMasterView != 0 ? 1 : MapContextIndex(kLevelSystem, -1);
    // DisplayAllParts formats rows through m_pViewed, so it must point to something now;
    // ChangeScope sets the pair again to suit the combo box.
    m_pViewed = &m_projected;
    m_pViewedVisibility = m_abSystemVisibility;
    SetCombo(kIdControllingSystem, m_nControllingSystem);
    SetCombo(kIdApplyTo, m_nApplyTo);
    if (auto* pName = qobject_cast<QComboBox*>(Control(kIdName)); pName != nullptr && pName->lineEdit() != nullptr)
        pName->lineEdit()->setMaxLength(kNameLimit);
    if (auto* pAbbr = qobject_cast<QLineEdit*>(Control(kIdAbbr)))
        pAbbr->setMaxLength(kAbbrLimit);
    // Needs m_nStaffCount from InitData, as the rows from m_nFirstRow on for that many staves are
    // the current part's.
    InitPartChecks();
    DisplayAllParts();
    SetTopRow(m_nFirstRow);
    // SetCombo blocks the signals, so the scope chosen above takes effect only through this call.
    ChangeScope();
    // Every voice starts as kept. A 0 in this table is what makes DeleteVoiceLines remove a voice
    // from a staff.
    for (auto& staff : m_abKeepVoices)
        std::fill(std::begin(staff), std::end(staff), 1);
    m_bApplyVisibility = 0;
    m_bApplyPartNames = 0;
    m_bApplyVoices = 0;
    EnableEditControls();
    EnableApplyControls();
    return true;
}

// The row may be -1 when CountPartElements did not find the current part; the list then starts at
// row 0.
void CEMFSystemDlg::SetTopRow(int nRow)
{
    m_scrollBar.SetScrollPos(nRow, true);
    m_list.SetTopIndex(std::max(nRow, 0));
}

void CEMFSystemDlg::SelectRow(int nRow)
{
    m_list.SetCurSel(nRow);
}

// Fills the dialog's copies from the score. With bReloadPart false the names and instruments in
// m_master stay as edited and only the system, the visibility and the voice usage are read again.
// In both cases the modified and data loss marks are cleared, so unsaved edits must be applied or
// given up before.
void CEMFSystemDlg::InitData(bool bReloadPart)
{
    if (m_pScoreContext == nullptr)
        return;
    if (bReloadPart) {
        m_pScoreContext->Validate_Correct();
        m_master.GetFromPart(m_pScoreContext->GetCurrentPart());
    }
    // The per-staff arrays hold kMaxStaves entries, so staves beyond that are left out of all
    // loops that run to m_nStaffCount.
    m_nStaffCount = std::min(static_cast<int>(m_master.m_Staffs.size()), kMaxStaves);
    m_pScoreContext->Validate_Correct();
    m_system.GetFromSystem(m_pScoreContext->GetCurrentSystem());
    // Comes after both copies are filled, because m_projected is made from the two of them.
    MakeVisSystem();
    std::fill(std::begin(m_abMasterVisibility), std::end(m_abMasterVisibility), 0);
    std::fill(std::begin(m_abSystemVisibility), std::end(m_abSystemVisibility), 0);
    for (int k = 0; k < m_nStaffCount; ++k)
        m_abMasterVisibility[k] = m_master.HasVisibleMeasures(k) ? 1 : 0;
    for (const CMasterSystemInfoStaff& row : m_system.m_Staffs) {
        // Rows of the system are not numbered like those of the part. With staves 0 and 2 shown,
        // system row 1 has master index 2, and it is entry 2 that is marked.
        const int m = row.GetMasterIndex();
        if (m >= 0 && m < kMaxStaves) {
            m_abSystemVisibility[m] = 1;
            // A staff in the current system counts as visible in the part as well, whatever
            // HasVisibleMeasures said.
            m_abMasterVisibility[m] = 1;
        }
    }
    m_bModified = 0;
    m_bDataLoss = 0;
    // The model's tables count ossia staves; the dialog's count the staff rows.
    int partUsage[CScoreContext::kVoiceUsageRows][4];
    int systemUsage[CScoreContext::kVoiceUsageRows][4];
    m_pScoreContext->GetVoiceUsageInPart(partUsage);
    m_pScoreContext->GetVoiceUsageInSystem(systemUsage);
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    for (int k = 0; k < kMaxStaves; ++k) {
        // Moves from the dialog's staff index to the model's position; -1 stands for a staff that
        // does not exist, and its usage is then set to 0.
        const int nPosition = k < m_nStaffCount ? StaffPosition(pPart, k) : -1;
        for (int v = 0; v < kVoices; ++v) {
            const bool bValid = nPosition >= 0 && nPosition < CScoreContext::kVoiceUsageRows;
            m_anPartVoiceUsage[k][v] = bValid ? partUsage[nPosition][v] : 0;
            m_anSystemVoiceUsage[k][v] = bValid ? systemUsage[nPosition][v] : 0;
        }
    }
}

// Turns an index that leaves out ossia staves into a position that counts them. With a normal
// staff, an ossia and another normal staff, index 1 gives position 2. The result is -1 without a
// part, a manager or such a staff.
int CEMFSystemDlg::StaffPosition(CPart* pPart, int nStaff) const
{
    CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    CStaff* pStaff = pManager != nullptr ? pManager->GetNoOssiaStaffRef(nStaff) : nullptr;
    return pStaff != nullptr ? pManager->FindStaffPosition(pStaff) : -1;
}

// Returns the number of rows for the whole score and sets nFirstRow to the row where the current
// part begins. With parts of 2, 3 and 1 staves and the second one current, nFirstRow is 2 and the
// result 6. If no part has the current index, nFirstRow stays -1.
int CEMFSystemDlg::CountPartElements(int& nFirstRow)
{
    nFirstRow = -1;
    int nSum = 0;
    CScore* pScore = m_pScoreContext != nullptr ? m_pScoreContext->GetScore() : nullptr;
    if (pScore == nullptr)
        return 0;
    int nIndex = 0;
    for (CPart* pPart : pScore->GetParts()) {
        if (nIndex++ == m_nCurrentPart)
            nFirstRow = nSum;
        nSum += pPart->GetSystemManager()->GetNumOfNoOssiaStaffs();
    }
    return nSum;
}

// Recounts the rows and marks those outside the current part. With 6 rows, first row 2 and 3
// staves, rows 2 to 4 get 0 and rows 0, 1 and 5 get kRowOtherPart. The shown marks are lost here
// and come back with ChangeScope.
void CEMFSystemDlg::InitPartChecks()
{
    m_nRowCount = CountPartElements(m_nFirstRow);
    // One byte a row of the score as it is now, not a fixed size.
    m_rowFlags.assign(static_cast<size_t>(std::max(m_nRowCount, 0)), 0);
    for (int r = 0; r < m_nRowCount; ++r) {
        if (r < m_nFirstRow || r >= m_nFirstRow + m_nStaffCount)
            m_rowFlags[static_cast<size_t>(r)] = kRowOtherPart;
    }
}

// Usage is taken from the whole part in the master view and from the current system otherwise, so
// m_bMasterView must be set before rows are formatted.
bool CEMFSystemDlg::IsUsedVoice(int nStaff, int nVoice) const
{
    if (nStaff < 0 || nStaff >= kMaxStaves || nVoice < 0 || nVoice >= kVoices)
        return false;
    return (m_bMasterView != 0 ? m_anPartVoiceUsage : m_anSystemVoiceUsage)[nStaff][nVoice] != 0;
}

// Takes the master index from one snapshot and the text from another: row nStaff of pIndexes says
// which staff is meant, and pNames holds its name, abbreviation and instruments. This lets the
// list follow the viewed system while it shows names edited in m_master. An index that fits
// neither gives an empty string.
CString CEMFSystemDlg::FormatItemString(int nStaff, const CMasterSystemInfo* pNames, const CMasterSystemInfo* pIndexes,
                                        bool bVoices)
{
    if (pIndexes == nullptr)
        pIndexes = m_pViewed;
    if (pNames == nullptr)
        pNames = &m_master;
    if (nStaff < 0 || nStaff >= static_cast<int>(pIndexes->m_Staffs.size()))
        return CString();
    const int m = pIndexes->m_Staffs[static_cast<size_t>(nStaff)].GetMasterIndex();
    if (m < 0 || m >= static_cast<int>(pNames->m_Staffs.size()))
        return CString();
    const CMasterSystemInfoStaff& row = pNames->m_Staffs[static_cast<size_t>(m)];
    CString voices[kVoices];
    for (int v = 0; v < kVoices; ++v) {
        const int nInstrument = row.m_anVoiceInstrIdx[static_cast<size_t>(v)];
        // A voice without notes in the current view gets an empty column; so does an instrument
        // number outside the name table.
        if (bVoices && IsUsedVoice(m, v) && nInstrument >= 0 && nInstrument < kInstruments)
            voices[v] = m_instrumentNames[static_cast<size_t>(nInstrument)];
    }
    CString strRow;
    // The leading tab leaves column 0 free, so the name is column 1, the abbreviation column 2 and
    // the voices columns 3 to 6. TryToBeginListEdit counts on these numbers.
    strRow.Format("\t%s\t%s\t%s\t%s\t%s\t%s", row.m_strName.GetString(), row.m_strAbbr.GetString(),
                  voices[0].GetString(), voices[1].GetString(), voices[2].GetString(), voices[3].GetString());
    return strRow;
}

// Only adds rows, so a caller that fills the list again has to call ResetContent first.
void CEMFSystemDlg::DisplayAllParts()
{
    CScore* pScore = m_pScoreContext != nullptr ? m_pScoreContext->GetScore() : nullptr;
    if (pScore == nullptr)
        return;
    int nIndex = 0;
    for (CPart* pPart : pScore->GetParts()) {
        m_pScoreContext->ValidateIfStale();
        const bool bCurrent = nIndex++ == m_nCurrentPart;
        // The current part is shown from m_master, with edits not yet applied; other parts are
        // read from the score for display only.
        CMasterSystemInfo other;
        if (bCurrent)
            other = m_master;
        else
            other.GetFromPart(pPart);
        for (int j = 0; j < static_cast<int>(other.m_Staffs.size()); ++j) {
            const CString strRow =
                bCurrent ? FormatItemString(j, &m_master, m_pViewed, true) : FormatItemString(j, &other, &other, false);
            const int nRow = m_list.AddString(strRow.GetString());
            // Rows of other parts and ossia staves are disabled, and the editing code refuses
            // disabled rows.
            m_list.EnableItem(nRow, bCurrent && other.m_Staffs[static_cast<size_t>(j)].m_bOssia == 0);
        }
    }
    // The last position still fills the eight visible rows: 12 rows give a range of 0 to 4. With
    // fewer than eight the upper end is negative, which OnVScroll allows for.
    m_scrollBar.SetScrollRange(0, m_list.GetCount() - kVisibleRows, true);
}

// Switches the list between the whole part and the current system. It picks the viewed snapshot
// and its visibility array, works out the shown marks again, rewrites the current part's rows and
// then updates the controls.
void CEMFSystemDlg::ChangeScope()
{
    // The scroll position and the selection are noted before the rows are rewritten and put back
    // after.
    const int nTop = m_list.GetTopIndex();
    const int nSelected = m_list.GetCurSel();
    for (uint8_t& flags : m_rowFlags)
        flags = static_cast<uint8_t>(flags & ~kRowShown);
    if (ControllingLevel() == kLevelSuper) {
        m_pViewed = &m_master;
        m_pViewedVisibility = m_abMasterVisibility;
        m_bMasterView = 1;
    } else {
        m_pViewed = &m_projected;
        m_pViewedVisibility = m_abSystemVisibility;
        m_bMasterView = 0;
    }
    for (int r = 0; r < m_nRowCount; ++r) {
        const int k = r - m_nFirstRow;
        const bool bOther = (m_rowFlags[static_cast<size_t>(r)] & kRowOtherPart) != 0;
        // Rows of other parts count as shown in both views; a row of the current part does so only
        // if its staff is visible in the chosen view.
        if (bOther || (k >= 0 && k < m_nStaffCount && m_pViewedVisibility[k] == 1))
            m_rowFlags[static_cast<size_t>(r)] |= kRowShown;
    }
    for (int k = 0; k < m_nStaffCount; ++k) {
        // The text is made again because the voices listed depend on the view: an instrument used
        // elsewhere in the part but not in this system appears only in the master view.
        m_list.SetText(m_nFirstRow + k, FormatItemString(k, &m_master, m_pViewed, true).GetString());
        m_list.EnableItem(m_nFirstRow + k, m_master.m_Staffs[static_cast<size_t>(k)].m_bOssia == 0);
    }
    SetTopRow(nTop);
    m_list.SetCurSel(nSelected);
    // Must come before EnableApplyControls, which reads the permissions worked out here.
    EnableEditControls();
    EnableApplyControls();
    EnableApplyButtons();
}

// Works out what may be edited. The controlling combo's index picks a row of the allow table, and
// the columns are copied into m_abPermissions in the order visibility, names, voices, last
// columns, insert above, insert below, remove. Two rules for the apply scope then change the first
// two entries.
void CEMFSystemDlg::EnableEditControls()
{
    const int nRow = std::clamp(m_nControllingSystem, 0, 1);
    const int columns[7] = {kAllowVisibility,  kAllowNames,       kAllowVoices, kAllowLastColumns,
                            kAllowInsertAbove, kAllowInsertBelow, kAllowRemove};
    for (int i = 0; i < 7; ++i)
        m_abPermissions[i] = m_abAllowTable[nRow][columns[i]];
    const int nApply = ApplyLevel();
    // Names belong to the staff and not to one system, so a system view allows them when the
    // changes go to the whole part or wider.
    if (ControllingLevel() == kLevelSystem && (nApply == kLevelSuper || nApply == kLevelAll || nApply == kLevelPart))
        m_abPermissions[1] = 1;
    // Apply does not touch visibility at this level, so the row check boxes are locked.
    if (nApply == kLevelSuper)
        m_abPermissions[0] = 0;
    for (int k = 0; k < m_nStaffCount; ++k) {
        const size_t r = static_cast<size_t>(m_nFirstRow + k);
        // The flags may be shorter than the staff range when the table has not been made for the
        // present count.
        if (r >= m_rowFlags.size())
            continue;
        if (m_abPermissions[0] == 0)
            m_rowFlags[r] |= kRowLocked;
        else
            m_rowFlags[r] = static_cast<uint8_t>(m_rowFlags[r] & ~kRowLocked);
    }
    // Reads the lock marks just set, so it has to follow the loop.
    SetPartCheck();
    EnableMSButtons();
    m_list.EnableTab(0, m_abPermissions[1] != 0);
    m_list.EnableTab(1, m_abPermissions[1] != 0);
    for (int c = 2; c <= 5; ++c)
        m_list.EnableTab(c, m_abAllowTable[nRow][kAllowVoices] != 0);
    m_list.EnableTab(6, m_abAllowTable[nRow][kAllowLastColumns] != 0);
    m_list.EnableTab(7, m_abAllowTable[nRow][kAllowLastColumns] != 0);
    if (m_bMasterView != 0) {
        // The keep marks count for the system view only; in the master view the boxes are shown
        // empty, while m_abKeepVoices keeps its values.
        for (int v = 0; v < kVoices; ++v)
            SetCheck(kIdFirstVoiceBox + v, false);
    } else {
        DisplayVoiceChecks();
    }
}

// Depends on m_abPermissions and so has to follow EnableEditControls when the scope changes.
void CEMFSystemDlg::EnableApplyControls()
{
    const int nRow = std::clamp(m_nControllingSystem, 0, 1);
    EnableControl(kIdApplyVisibility, m_abAllowTable[nRow][kAllowApplyVisibility] != 0);
    EnableControl(kIdApplyPartNames, m_abAllowTable[nRow][kAllowApplyPartNames] != 0);
    EnableControl(kIdApplyVoices, m_abAllowTable[nRow][kAllowApplyVoices] != 0);
    EnableControl(kIdApplyPartNames, m_abPermissions[1] != 0);
    EnableControl(kIdApplyVisibility, m_abPermissions[0] != 0);
    // A mark can only be taken away here. If it was set while the scope allowed it and the scope
    // no longer does, it goes to 0, so that Apply will not act on a box that is disabled.
    m_bApplyVisibility = m_bApplyVisibility && m_abAllowTable[nRow][kAllowApplyVisibility] && m_abPermissions[0];
    m_bApplyPartNames = m_bApplyPartNames && m_abPermissions[1];
    m_bApplyVoices = m_bApplyVoices && m_abAllowTable[nRow][kAllowApplyVoices];
    SetCheck(kIdApplyVisibility, m_bApplyVisibility != 0);
    SetCheck(kIdApplyPartNames, m_bApplyPartNames != 0);
    SetCheck(kIdApplyVoices, m_bApplyVoices != 0);
    EnableApplyButtons();
}

// Control 1 is the OK button. It stays usable during a cell edit because there it commits the
// cell, while Apply and the button for a new document have to wait.
void CEMFSystemDlg::EnableApplyButtons()
{
    if (IsListEditMode()) {
        EnableControl(kIdApplyToNew, false);
        EnableControl(kIdApply, false);
        EnableControl(1, true);
        return;
    }
    const bool bSomething = m_bApplyPartNames || m_bApplyVisibility || m_bApplyVoices || m_bModified;
    EnableControl(kIdApply, bSomething);
    EnableControl(1, bSomething);
    const int nApply = ApplyLevel();
    // Making a new document needs something to apply, an apply scope of the part or all, and a
    // controlling scope other than the master one.
    EnableControl(kIdApplyToNew,
                  bSomething && (nApply == kLevelPart || nApply == kLevelAll) && ControllingLevel() != kLevelSuper);
}

// The buttons for inserting and removing need a selected, enabled row of the current part and no
// open cell editor.
void CEMFSystemDlg::EnableMSButtons()
{
    const int s = m_list.GetCurSel();
    if (s < 0 || IsListEditMode() || m_list.IsItemEnabled(s) <= 0 || (GetRowFlags(s) & kRowOtherPart) != 0) {
        EnableControl(kIdInsertAbove, false);
        EnableControl(kIdInsertBelow, false);
        EnableControl(kIdRemove, false);
        return;
    }
    EnableControl(kIdInsertAbove, m_master.CanAdd() && m_abPermissions[4] != 0);
    EnableControl(kIdInsertBelow, m_master.CanAdd() && m_abPermissions[5] != 0);
    bool bOtherShown = false;
    // Remove also needs some other staff marked visible in the part, so that the part is not left
    // with nothing to show.
    for (int k = 0; k < m_nStaffCount; ++k)
        bOtherShown = bOtherShown || (k != s - m_nFirstRow && m_abMasterVisibility[k] == 1);
    EnableControl(kIdRemove, m_master.CanRemove() && m_abPermissions[6] != 0 && bOtherShown);
}

void CEMFSystemDlg::SetPartCheck()
{
    // The list may hold fewer rows than the count while it is being rebuilt, so the loop stops at
    // the smaller number.
    for (int r = 0; r < std::min(m_nRowCount, m_list.GetCount()); ++r) {
        const int k = r - m_nFirstRow;
        const uint8_t flags = GetRowFlags(r);
        m_list.SetChecked(r,
                          (flags & kRowOtherPart) == 0 && k >= 0 && k < m_nStaffCount && m_pViewedVisibility[k] == 1);
        m_list.SetCheckEnabled(r, (flags & (kRowOtherPart | kRowLocked)) == 0);
    }
    EnableApplyButtons();
    EnableMSButtons();
    DisplayVoiceChecks();
}

// Shows the keep marks of the selected staff, or four empty disabled boxes when no usable row is
// selected.
void CEMFSystemDlg::DisplayVoiceChecks()
{
    const int s = m_list.GetCurSel();
    const int nRow = std::clamp(m_nControllingSystem, 0, 1);
    const int k = s - m_nFirstRow;
    // The range tests on k come first in the condition, and the loop reads m_abKeepVoices[k] only
    // when bUsable holds; with no selection k would be out of range.
    const bool bUsable = s >= 0 && k >= 0 && k < m_nStaffCount && (GetRowFlags(s) & kRowOtherPart) == 0
                         && ApplyLevel() != kLevelSuper && (GetRowFlags(s) & kRowShown) != 0 && m_abPermissions[0] != 0
                         && m_abAllowTable[nRow][kAllowVoiceBoxes] != 0;
    for (int v = 0; v < kVoices; ++v) {
        SetCheck(kIdFirstVoiceBox + v, bUsable && m_abKeepVoices[k][v] != 0);
        EnableControl(kIdFirstVoiceBox + v, bUsable);
    }
}

// The left edge of each label above the list becomes a column edge, and the list's width closes
// the last column. With the name label at 30 and the abbreviation label at 150, the name column
// runs from 30 to 149. OnLButtonDown depends on the same numbers to find the pressed cell.
void CEMFSystemDlg::AdjustTabStops()
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const SystemForm*>(pDialog->GetUI())->Ui() : nullptr;
    if (pForm == nullptr || pForm->labelPartName == nullptr)
        return;
    const QWidget* labels[] = {pForm->labelPartName, pForm->labelAbbr,   pForm->labelVoice1,
                               pForm->labelVoice2,   pForm->labelVoice3, pForm->labelVoice4};
    for (int i = 0; i < 6; ++i)
        m_anTabStops[i] = labels[i]->x();
    m_anTabStops[6] = pForm->listWidget->width();
    m_list.SetTabStops(kTabs, m_anTabStops);
}

void CEMFSystemDlg::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // Other scroll bars can send the same message; only the list's own one may move it.
    if (pScrollBar != &m_scrollBar)
        return;
    int p = m_scrollBar.GetScrollPos();
    // A drag, the wheel or Home and End have moved the bar there already: the list follows.
    if (nSBCode == kSbThumbPosition || nSBCode == kSbThumbTrack || nSBCode == kSbTop || nSBCode == kSbBottom)
        p = static_cast<int>(nPos);
    // Codes 0 and 1 are a line up and down, 2 and 3 a page up and down. Both kinds move the list
    // by a single row.
    if (nSBCode == 0 || nSBCode == 2 || nSBCode == 1 || nSBCode == 3) {
        p += nSBCode == 0 || nSBCode == 2 ? -1 : 1;
        int nMin = 0;
        int nMax = 0;
        m_scrollBar.GetScrollRange(&nMin, &nMax);
        // With 5 rows the range ends at 5 - 8 = -3. Taking the larger of the two ends keeps the
        // clamp's limits in order, as std::clamp requires, and p becomes 0.
        p = std::clamp(p, nMin, std::max(nMin, nMax));
        m_scrollBar.SetScrollPos(p, false);
    }
    m_scrollBar.SetScrollPos(p, true);
    m_list.SetTopIndex(std::max(p, 0));
}

// The wheel is passed to the score view, so the user can scroll the music while the dialog is
// open. Without a context, or with a view of another class, the message counts as not handled.
bool CEMFSystemDlg::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    IScoreContextView* pView = m_pScoreContext != nullptr ? m_pScoreContext->GetView() : nullptr;
    auto* pWnd = dynamic_cast<CVelzaQuorn4View*>(pView);
    return pWnd != nullptr ? pWnd->OnMouseWheel(nFlags, zDelta, pt) : false;
}

void CEMFSystemDlg::OnShowWindow(bool bShow, uint32_t nStatus)
{
    CEMFPrevNextDialog::OnShowWindow(bShow, nStatus);
    // Posted, so that the modal hint opens after the show event has been dealt with and not in the
    // middle of it.
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CEMFSystemDlg::OnDialogShown, int64_t{0}, int64_t{0});
}

// Shows the hint about the master system as long as the setting is on. The setting has the
// opposite sense of the check box: a tick stores false, and later openings return at once.
int64_t CEMFSystemDlg::OnDialogShown(int64_t, int64_t)
{
    IPropertiesOwner* pSettings = Settings();
    if (pSettings == nullptr || !pSettings->GetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint))
        return 0;
    bool bTicked = false;
    ChxMessageBox(kIdsHintCaption, kIdsHint, kIdsHintCheck, kMbIconInformation, bTicked, this);
    pSettings->SetPropertyValue_bool(CVelzaQuorn4App::kPropMasterSystemHint, !bTicked);
    return 0;
}

void CEMFSystemDlg::OnDblclkList() {}

void CEMFSystemDlg::OnSelChangeVoice() {}

// The cell editors are always present and only become visible while a cell is edited, so a visible
// one is what tells that an edit is going on.
bool CEMFSystemDlg::IsListEditMode()
{
    for (const int nID : {kIdSpareNumber, kIdAbbr, kIdSpareCombo, kIdVoiceEditor, kIdName}) {
        const CWnd* pEditor = GetDlgItem(nID);
        if (pEditor != nullptr && pEditor->IsWindowVisible())
            return true;
    }
    return false;
}

void CEMFSystemDlg::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    // A press on the open name editor belongs to that editor. It is left alone, because the code
    // below would commit the cell and close the editor.
    QWidget* pName = Control(kIdName);
    if (pName != nullptr && pName->isVisible() && m_hWnd != nullptr
        && pName->geometry().contains(pName->parentWidget()->mapFrom(m_hWnd, QPoint(point.x, point.y)))) {
        SetHandlerResult(false);
        return;
    }
    // A press anywhere else ends the edit in progress first; OnOK commits the cell and the dialog
    // stays open.
    if (IsListEditMode())
        OnOK();
    auto* pList = qobject_cast<QListWidget*>(m_list.m_hWnd);
    if (pList != nullptr && m_hWnd != nullptr) {
        // The press comes in dialog coordinates and itemAt expects those of the viewport, which
        // move with the list inside the dialog.
        const QPoint inList = pList->viewport()->mapFrom(m_hWnd, QPoint(point.x, point.y));
        if (pList->viewport()->rect().contains(inList)) {
            QListWidgetItem* pItem = pList->itemAt(inList);
            if (pItem != nullptr) {
                const int nRow = pList->row(pItem);
                // The pressed row is selected first, since TryToBeginListEdit works on the
                // selection and gets only the horizontal position.
                if (m_list.GetCurSel() != nRow)
                    m_list.SetCurSel(nRow);
                TryToBeginListEdit(inList.x());
            }
        }
    }
    CEMFPrevNextDialog::OnLButtonDown(nFlags, point);
}

// Opens the right editor for the pressed cell, or none if the row or the column may not be edited.
// Nothing is changed in m_master here; that is left to CommitEditor.
void CEMFSystemDlg::TryToBeginListEdit(int nPressX)
{
    // The column under the press: the pointer where it was pressed.
    int nColumn = kTabs;
    // Takes the first stop to the right of the press. With stops at 30, 150 and 210, a press at
    // 160 gives column 2, the abbreviation; one left of 30 gives column 0, which has no editor.
    for (int c = 0; c < kTabs; ++c) {
        if (nPressX < m_anTabStops[c]) {
            nColumn = c;
            break;
        }
    }
    // The cell holds the list row at first, because the rectangle is looked up by row. Further
    // down y becomes the staff index, and it stays so until the edit ends.
    m_cell = CPoint(nColumn, m_list.GetCurSel());
    CRect rect(0, 0, 0, 0);
    GetListCell(&m_list, m_anTabStops, m_cell, &rect, false);
    const int s = m_list.GetCurSel();
    if (s < 0 || m_list.IsItemEnabled(s) <= 0 || (GetRowFlags(s) & kRowOtherPart) != 0)
        return;
    // In the system scope a staff that is not shown has no editable cells.
    if (ControllingLevel() == kLevelSystem && (GetRowFlags(s) & kRowShown) == 0)
        return;
    EnableMSButtons();
    // From here on m_cell.y is the staff index. CommitEditor and OnCancel add m_nFirstRow again
    // before EndListEdit, which expects a list row.
    m_cell.y = s - m_nFirstRow;
    const int k = m_cell.y;
    if (k < 0 || k >= m_nStaffCount)
        return;
    int nEditor = 0;
    if (nColumn >= 3 && nColumn <= 6) {
        const int v = nColumn - 3;
        auto* pVoices = qobject_cast<QComboBox*>(Control(kIdVoiceEditor));
        // Only a voice that is in use in the current view can get another instrument, as the cell
        // of an unused one is empty.
        if (m_abPermissions[2] != 0 && IsUsedVoice(k, v) && pVoices != nullptr) {
            // Clearing and filling the combo box changes its index several times; the blocker
            // keeps OnSelChangeVoice out of it.
            const QSignalBlocker blocker(pVoices);
            pVoices->clear();
            for (const CString& strName : m_instrumentNames)
                pVoices->addItem(QString::fromUtf8(strName.GetString()));
            // Works because the items were added in the order of the program numbers, so that item
            // index and instrument number are the same.
            pVoices->setCurrentIndex(m_master.GetVoiceInstrIdxMaster(k, v));
            nEditor = kIdVoiceEditor;
        }
    } else if (nColumn == 2) {
        if (m_abPermissions[1] != 0) {
            m_strAbbr = m_master.m_Staffs[static_cast<size_t>(k)].m_strAbbr;
            nEditor = kIdAbbr;
        }
    } else if (nColumn == 1) {
        if (m_abPermissions[1] != 0) {
            // The list of choices is filled first; the current name is then put into m_strPartName
            // for the exchange below.
            FillPartCombo(qobject_cast<QComboBox*>(Control(kIdName)), m_pScoreContext->GetScore(), k, m_master);
            m_strPartName = m_master.m_Staffs[static_cast<size_t>(k)].m_strName;
            nEditor = kIdName;
        }
    } else {
        return;
    }
    // Copies m_strAbbr and m_strPartName into the editors while they are still hidden. If the
    // exchange fails, no editor opens.
    const bool bExchanged = UpdateData(false);
    if (nEditor != 0 && bExchanged)
        BeginListEdit(&m_list, nEditor, rect);
}

void CEMFSystemDlg::BeginListEdit(CListBox* pList, int nID, const CRect& cell)
{
    // Remembered for OnCancel, which has to know which editor to hide.
    m_nEditedControl = nID;
    CEMFPrevNextDialog::BeginListEdit(pList, nID, cell);
    EnableControl(kIdApply, false);
    EnableControl(kIdApplyToNew, false);
    // Controls 1 and 2, OK and Cancel, stay enabled during the edit: the first commits the cell
    // and the second drops it, and neither closes the dialog then.
    EnableControl(1, true);
    EnableControl(2, true);
    SetPartCheck();
}

// Closes the editor and redraws the row from m_master, both after a commit and after a cancel. The
// cell's y is a list row here and not a staff index.
void CEMFSystemDlg::EndListEdit(CListBox*, int nID, CPoint cell)
{
    m_list.m_rcExclude.SetRectEmpty();
    m_nEditedControl = 0;
    const int nTop = m_list.GetTopIndex();
    m_list.SetText(cell.y, FormatItemString(cell.y - m_nFirstRow, &m_master, m_pViewed, true).GetString());
    // The editor must be hidden before the buttons are updated, since IsListEditMode looks at its
    // visibility and would keep Apply disabled.
    if (CWnd* pEditor = GetDlgItem(nID))
        pEditor->ShowWindow(0);
    m_list.SetCurSel(cell.y);
    // Selecting the row can scroll the list, so the top row noted above is set again.
    SetTopRow(nTop);
    m_list.EnableWindow(true);
    EnableApplyButtons();
    EnableMSButtons();
    SetPartCheck();
}

// Takes over the open editor's value into m_master. It returns true whenever an editor was open,
// even if the exchange failed and the editor stays; Apply then stops without writing to the score.
// False means that there was nothing to commit.
bool CEMFSystemDlg::CommitEditor()
{
    const int k = m_cell.y;
    const auto finish = [this](int nID) {
        // Turns the staff index back into a list row before the cell is closed. With the part
        // starting at row 3, staff 2 becomes row 5.
        m_cell.y += m_nFirstRow;
        m_bModified = 1;
        EndListEdit(&m_list, nID, m_cell);
    };
    if (m_pVoiceEditor != nullptr && m_pVoiceEditor->IsWindowVisible()) {
        if (UpdateData(true)) {
            auto* pVoices = qobject_cast<QComboBox*>(m_pVoiceEditor->m_hWnd);
            // Columns 3 to 6 are the voices 0 to 3.
            const int v = m_cell.x - 3;
            const int nChosen = pVoices != nullptr ? pVoices->currentIndex() : -1;
            if (v >= 0 && v < kVoices && nChosen >= 0 && nChosen != m_master.GetVoiceInstrIdxMaster(k, v))
                m_master.SetVoiceInstrIdxMaster(k, v, nChosen);
            finish(kIdVoiceEditor);
            // A changed instrument ticks its apply box, so that the next Apply writes it;
            // EnableApplyControls clears the mark again if the scope does not allow it.
            m_bApplyVoices = 1;
            EnableApplyControls();
        }
    } else if (CWnd* pAbbr = GetDlgItem(kIdAbbr); pAbbr != nullptr && pAbbr->IsWindowVisible()) {
        if (UpdateData(true)) {
            m_strAbbr = Trimmed(m_strAbbr);
            if (m_cell.x == 2)
                m_master.SetPartAbbr(k, m_strAbbr);
            finish(kIdAbbr);
            m_bApplyPartNames = 1;
            EnableApplyControls();
        }
    } else if (CWnd* pName = GetDlgItem(kIdName); pName != nullptr && pName->IsWindowVisible()) {
        if (UpdateData(true)) {
            m_strPartName = Trimmed(m_strPartName);
            if (m_cell.x == 1)
                ApplyPartName();
            finish(kIdName);
            m_bApplyPartNames = 1;
            // A name chosen from the list can bring its instruments with it, so the voices are
            // marked for applying too.
            m_bApplyVoices = 1;
            EnableApplyControls();
        }
    } else {
        return false;
    }
    EnableMSButtons();
    EnableApplyButtons();
    return true;
}

// With an editor open only the cell is given up, and the dialog stays; m_master was not touched,
// so the old text returns.
void CEMFSystemDlg::OnCancel()
{
    if (IsListEditMode()) {
        m_cell.y += m_nFirstRow;
        EndListEdit(&m_list, m_nEditedControl, m_cell);
        SetPartCheck();
        return;
    }
    CDialog::OnCancel();
}

// Offers the part's own names first, each once, and then the names of the score's instrument
// templates.
void CEMFSystemDlg::FillPartCombo(QComboBox* pCombo, CScore* pScore, int nStaff, const CMasterSystemInfo& snapshot)
{
    if (pCombo == nullptr)
        return;
    const QSignalBlocker blocker(pCombo);
    pCombo->clear();
    pCombo->setEditText(QString::fromUtf8(snapshot.m_Staffs[static_cast<size_t>(nStaff)].m_strName.GetString()));
    for (int r = 0; r < static_cast<int>(snapshot.m_Staffs.size()); ++r) {
        // Compares row r with the rows before it. Of Violin, violin and Cello the first and the
        // last are added. For row 0 the range runs to -1 and is empty, so the first name always
        // counts as new.
        if (IsPartNew(snapshot, 0, r - 1, r))
            pCombo->addItem(QString::fromUtf8(snapshot.m_Staffs[static_cast<size_t>(r)].m_strName.GetString()));
    }
    if (pScore != nullptr) {
        const CVoices& voices = pScore->GetVoices();
        for (int i = 0; i < voices.GetCount(); ++i)
            pCombo->addItem(QString::fromUtf8(voices.GetVoice(i).name));
    }
    // Set once more because adding the first item to an empty combo box selects it and overwrites
    // the edited text.
    pCombo->setEditText(QString::fromUtf8(snapshot.m_Staffs[static_cast<size_t>(nStaff)].m_strName.GetString()));
}

// Tells whether no row from nFirst to nLast, both included, has the name of nRow; capitals make no
// difference.
bool CEMFSystemDlg::IsPartNew(const CMasterSystemInfo& snapshot, int nFirst, int nLast, int nRow)
{
    const CString& strName = snapshot.m_Staffs[static_cast<size_t>(nRow)].m_strName;
    for (int r = std::max(nFirst, 0); r <= nLast; ++r) {
        if (strName.CompareNoCase(snapshot.m_Staffs[static_cast<size_t>(r)].m_strName) == 0)
            return false;
    }
    return true;
}

// Takes over the typed name. If it matches an entry of the combo box, the data of that staff or
// template comes with it; otherwise only the name and a shortened abbreviation are set.
void CEMFSystemDlg::ApplyPartName()
{
    auto* pCombo = qobject_cast<QComboBox*>(Control(kIdName));
    if (pCombo == nullptr)
        return;
    const CString strTyped = Trimmed(CString(pCombo->currentText().toUtf8().constData()));
    CString strAbbr = strTyped;
    // One character is given up for the dot. If the limit were 10, a name of 14 characters would
    // give its first 9 and a dot.
    if (strTyped.GetLength() > kAbbrLimit)
        strAbbr = strTyped.Left(kAbbrLimit - 1) + ".";
    bool bItem = false;
    for (int i = 0; i < pCombo->count(); ++i)
        bItem = bItem || strTyped.CompareNoCase(pCombo->itemText(i).toUtf8().constData()) == 0;
    const int k = m_cell.y;
    // The search runs only for a name that is in the list; if it fails all the same, the plain
    // name is stored.
    if (!bItem || !SetClosestComboItem(k, strTyped, m_master, m_pScoreContext->GetScore()->GetVoices()))
        m_master.SetPartAbbrName(k, strAbbr, strTyped);
    m_strPartName = strTyped;
}

// Looks in the part's staves first and then in the templates, so that a name found in both takes
// the data of the staff. It returns false, with nothing changed, if neither has it.
bool CEMFSystemDlg::SetClosestComboItem(int nStaff, const CString& strName, CMasterSystemInfo& snapshot,
                                        const CVoices& voices)
{
    for (int r = 0; r < static_cast<int>(snapshot.m_Staffs.size()); ++r) {
        const CMasterSystemInfoStaff& row = snapshot.m_Staffs[static_cast<size_t>(r)];
        if (row.m_strName.CompareNoCase(strName) != 0)
            continue;
        // A match with the staff itself needs no copy, but it ends the search, so later rows and
        // templates are not looked at.
        if (r != nStaff) {
            snapshot.SetPartAbbrName(nStaff, row.m_strAbbr, row.m_strName);
            snapshot.CopyData(nStaff, r);
        }
        return true;
    }
    for (int i = 0; i < voices.GetCount(); ++i) {
        if (strName.CompareNoCase(voices.GetVoice(i).name) == 0) {
            snapshot.SetDataFromVoices(nStaff, i, voices);
            return true;
        }
    }
    return false;
}

// Switches a staff of the current system on or off in the dialog's copies; the score changes only
// with Apply. It also serves InsertStave, which calls it for the staff it has just made.
void CEMFSystemDlg::OnRangePartCheck(unsigned int nID)
{
    const int nRow = static_cast<int>(nID) - kFirstCheck;
    const int k = nRow - m_nFirstRow;
    if (nRow < 0 || nRow >= m_nRowCount || k < 0 || k >= m_nStaffCount)
        return;
    if (IsListEditMode())
        OnOK();
    m_rowFlags[static_cast<size_t>(nRow)] = m_list.GetChecked(nRow) ? 1 : 0;
    if (m_abSystemVisibility[k] == 1) {
        for (size_t r = 0; r < m_system.m_Staffs.size(); ++r) {
            // The system's rows have to be searched by master index, as hidden staves shift their
            // numbers. With staves 0 and 2 in the system, staff 2 is row 1.
            if (m_system.m_Staffs[r].GetMasterIndex() == k)
                m_system.HideStaff(static_cast<int>(r));
        }
        m_abSystemVisibility[k] = 0;
        // Hiding a staff can cost its content when it is applied, so OnOK will ask before it
        // writes.
        m_bDataLoss = 1;
    } else {
        m_system.ShowStaff(m_system.InsertStaveFromMaster(k));
        m_abSystemVisibility[k] = 1;
    }
    m_abMasterVisibility[k] = 1;
    m_list.SetCurSel(nRow);
    m_list.SetText(nRow, FormatItemString(k, &m_master, m_pViewed, true).GetString());
    EnableEditControls();
    EnableApplyButtons();
}

void CEMFSystemDlg::OnRangeVoiceCheck(unsigned int nID)
{
    const int v = static_cast<int>(nID) - kIdFirstVoiceBox;
    if (v < 0 || v >= kVoices)
        return;
    m_anVoiceBoxes[v] = Checked(static_cast<int>(nID)) ? 1 : 0;
    // A voice that is not kept is removed on Apply, which makes this a loss of data too.
    if (m_anVoiceBoxes[v] == 0)
        m_bDataLoss = 1;
    const int k = m_list.GetCurSel() - m_nFirstRow;
    // The mark belongs to the selected staff; without a selection in the current part it is not
    // stored for any staff.
    if (m_list.GetCurSel() >= 0 && k >= 0 && k < m_nStaffCount)
        m_abKeepVoices[k][v] = m_anVoiceBoxes[v];
    if (IsListEditMode())
        OnOK();
}

void CEMFSystemDlg::OnRangeApplyCheck(unsigned int nID)
{
    if (nID == kIdApplyVisibility) {
        m_bApplyVisibility = Checked(kIdApplyVisibility) ? 1 : 0;
    } else if (nID == kIdApplyPartNames) {
        const bool bOn = Checked(kIdApplyPartNames);
        // The name box takes the voice box along in both directions. The voice box can then be
        // changed alone without touching the names.
        SetCheck(kIdApplyVoices, bOn);
        m_bApplyPartNames = bOn ? 1 : 0;
        m_bApplyVoices = bOn ? 1 : 0;
    } else if (nID == kIdApplyVoices) {
        m_bApplyVoices = Checked(kIdApplyVoices) ? 1 : 0;
    }
    EnableApplyButtons();
    if (IsListEditMode())
        OnOK();
}

// Also called directly after SetCombo, whose blocked signals would not get here; the index is read
// from the combo box in both cases.
void CEMFSystemDlg::OnSelChangeScope()
{
    if (auto* pCombo = qobject_cast<QComboBox*>(Control(kIdControllingSystem)))
        m_nControllingSystem = pCombo->currentIndex();
    ChangeScope();
}

void CEMFSystemDlg::OnSelChangeApplyScope()
{
    if (auto* pCombo = qobject_cast<QComboBox*>(Control(kIdApplyTo)))
        m_nApplyTo = pCombo->currentIndex();
    EnableApplyButtons();
    // The permissions depend on the apply scope as well, so the rows and controls are worked out
    // again and not just the buttons.
    ChangeScope();
}

// An open cell is committed as soon as the combo box gets the focus, before its choice can change
// the view under the editor.
void CEMFSystemDlg::OnSetFocusApplyScope()
{
    if (IsListEditMode())
        OnOK();
}

void CEMFSystemDlg::OnSetFocusScope()
{
    if (IsListEditMode())
        OnOK();
}

bool CEMFSystemDlg::PreChangePrevNext()
{
    // Committing the cell sets m_bModified, which the question below looks at. Without this step a
    // value still in the editor would be passed over without a question.
    if (IsListEditMode())
        OnOK();
    return PreChangePrevNextWithAsk();
}

// Reads everything again for the new position. The part index comes first, since the row count and
// the first row depend on it, and the list is emptied before DisplayAllParts adds its rows.
void CEMFSystemDlg::PostChangePrevNext()
{
    if (m_pScoreContext == nullptr)
        return;
    m_pScoreContext->Validate_Correct();
    m_nCurrentPart = m_pScoreContext->GetCurrentPartIndexInScore();
    InitData(true);
    InitPartChecks();
    m_list.ResetContent();
    DisplayAllParts();
    SetTopRow(m_nFirstRow);
    ChangeScope();
}

void CEMFSystemDlg::OnInsertAbove()
{
    InsertBeside(0);
}

void CEMFSystemDlg::OnInsertBelow()
{
    InsertBeside(1);
}

// Pending edits are applied first, as the insertion ends by reading all data from the score again.
// The row is noted beforehand and selected again, because Apply may rebuild the list.
void CEMFSystemDlg::InsertBeside(int nBelow)
{
    const int s = m_list.GetCurSel();
    if (s < 0)
        return;
    Apply(false, nullptr);
    m_list.SetCurSel(s);
    if (!m_master.CanAdd() || (GetRowFlags(s) & kRowOtherPart) != 0)
        return;
    // With row 5 selected and the part starting at row 3, the new staff gets index 2 above and
    // index 3 below.
    InsertStave(s - m_nFirstRow + nBelow);
    EnableControl(1, true);
}

// Makes a staff at index nStaff of the part, reads the data again, and then ticks the new staff
// for the current system, so that the next Apply shows it there.
void CEMFSystemDlg::InsertStave(int nStaff)
{
    m_pScoreContext->Validate_Correct();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    if (pPart == nullptr)
        return;
    CSystemManager* pManager = pPart->GetSystemManager();
    // At master staff p (after the last staff and its bottom ossias for p = count); the model
    // staff is the master staff above, so that an ossia stays with its staff.
    int nPosition = pManager->GetNumOfStaffs();
    if (nStaff < m_nStaffCount) {
        nPosition = StaffPosition(pPart, nStaff);
        // Steps over the ossias that lie above the staff and belong to it. With a normal staff at
        // 0, an ossia above at 1 and its staff at 2, inserting at index 1 moves from position 2 to
        // 1.
        while (nPosition > 0 && pManager->GetStaffRef(nPosition - 1)->GetStaffType() == STAFF_OSSIA_ABOVE)
            --nPosition;
    }
    CStaff* pModel = nStaff > 0 ? pManager->GetNoOssiaStaffRef(nStaff - 1) : nullptr;
    pPart->CreateNewStaff(m_pScoreContext->GetOperator(), nPosition, STAFF_NORMAL, pModel);
    m_pScoreContext->RearrangePages();
    RefreshEMFView();
    // The arrays and the rows must know the new staff before the code below uses its row.
    PostChangePrevNext();
    // The check handled below is about the current system, so the view is switched there first.
    // SetCombo sends no signal, hence the direct call that follows.
    SetCombo(kIdControllingSystem, 0);
    OnSelChangeScope();
    m_list.SetChecked(m_nFirstRow + nStaff, true);
    OnRangePartCheck(static_cast<unsigned int>(kFirstCheck + m_nFirstRow + nStaff));
    SetCheck(kIdApplyVisibility, true);
    OnRangeApplyCheck(kIdApplyVisibility);
}

// Deletes the selected staff together with the ossias next to it, after pending edits have been
// applied. The deletion is a single operation, so that it is undone as a whole.
void CEMFSystemDlg::OnRemove()
{
    const int s = m_list.GetCurSel();
    if (s < 0)
        return;
    Apply(false, nullptr);
    m_list.SetCurSel(s);
    const int k = s - m_nFirstRow;
    CStaff* pStaff = k >= 0 && k < m_nStaffCount ? m_master.GetStaff(k) : nullptr;
    CScoreOperator* pOperator = m_pScoreContext->GetOperator();
    if (pStaff == nullptr || pOperator == nullptr)
        return;
    CSystemManager* pManager = pStaff->GetSystemManager();
    pOperator->BeginOperation(kDeleteStaffName);
    for (;;) {
        // The position is looked up again on each turn, because every removal shifts the staves
        // after it. The loop ends at the first staff that is not an ossia of this one.
        const int nBelow = pManager->FindStaffPosition(pStaff) + 1;
        if (nBelow >= pManager->GetNumOfStaffs() || pManager->GetStaffRef(nBelow)->GetStaffType() != STAFF_OSSIA_BELOW)
            break;
        pManager->GetStaffRef(nBelow)->Remove(pOperator);
    }
    for (;;) {
        const int nAbove = pManager->FindStaffPosition(pStaff) - 1;
        if (nAbove < 1 || pManager->GetStaffRef(nAbove)->GetStaffType() != STAFF_OSSIA_ABOVE)
            break;
        pManager->GetStaffRef(nAbove)->Remove(pOperator);
    }
    // The staff goes last, since the loops above find its ossias by its position.
    pStaff->Remove(pOperator);
    pOperator->FinishOperation();
    m_pScoreContext->RearrangePages();
    RefreshEMFView();
    PostChangePrevNext();
    EnableControl(1, true);
}

void CEMFSystemDlg::OnInstrumentTemplates()
{
    CScore* pScore = m_pScoreContext != nullptr ? m_pScoreContext->GetScore() : nullptr;
    if (pScore == nullptr)
        return;
    CInstrumentTemplatesDialog dialog;
    // The template dialog works on a copy of the voices. If it ends with anything but 1 the score
    // stays as it is.
    dialog.m_voices = pScore->GetVoices();
    dialog.m_nStartWithAdd = 0;
    dialog.m_nInitialRow = 0;
    if (dialog.DoModal() != 1)
        return;
    CScoreOperator* pOperator = m_pScoreContext->GetOperator();
    if (pOperator == nullptr)
        return;
    pOperator->BeginOperation(kScoreVoicesName);
    // Written as an atom inside an operation, so that the change of templates can be undone.
    pOperator->ExecuteAtom(std::make_unique<COpScoreVoicesChange>(pScore, 0, dialog.m_voices));
    pOperator->FinishOperation();
}

void CEMFSystemDlg::OnFormatScore()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessageA(kCommandMessage, kFormatScoreCommand, 0);
    OnCancel();
}

// Switches to the master view, where the controlling index is 1; in that view already, it does
// nothing.
void CEMFSystemDlg::OnAddPart()
{
    if (m_nControllingSystem == 1)
        return;
    SetCombo(kIdControllingSystem, 1);
    OnSelChangeScope();
}

// Takes the marks from the boxes themselves, so that Apply acts on what the user sees.
void CEMFSystemDlg::UpdateApplyData()
{
    m_bApplyVisibility = Checked(kIdApplyVisibility) ? 1 : 0;
    m_bApplyPartNames = Checked(kIdApplyPartNames) ? 1 : 0;
    m_bApplyVoices = Checked(kIdApplyVoices) ? 1 : 0;
}

void CEMFSystemDlg::OnApply()
{
    Apply(false, nullptr);
}

// Closes the dialog only if Apply returns other than 0. A 0 means that just a cell was committed,
// that the visibility check failed or that the user cancelled the question; the dialog then stays
// open.
void CEMFSystemDlg::OnOK()
{
    int nResult = 1;
    if (Apply(true, &nResult) == 0)
        return;
    if (nResult == kResultNew) {
        OnOKNew();
        return;
    }
    EndDialog(nResult);
}

// Writes nothing to the score: it collects the marks, always with the names among them, and ends
// with kResultNew. ApplyToPart can then put the same data into another part.
void CEMFSystemDlg::OnOKNew()
{
    UpdateData(true);
    UpdateApplyData();
    m_bApplyPartNames = 1;
    EndDialog(kResultNew);
}

bool CEMFSystemDlg::AnyRowShown() const
{
    return std::any_of(m_rowFlags.begin(), m_rowFlags.end(), [](uint8_t flags) { return (flags & kRowShown) != 0; });
}

bool CEMFSystemDlg::CheckApplyVisibility()
{
    if (m_bApplyVisibility == 0 || AnyRowShown())
        return true;
    AfxMessageBox(kIdsNoStaffShown, kMbIconStop);
    return false;
}

// Gives the system row of a staff, or -1 if the system does not show it.
int CEMFSystemDlg::FindSystemIndexExact(int nStaff) const
{
    const auto& rows = m_system.m_Staffs;
    const auto found = std::find_if(rows.begin(), rows.end(), [nStaff](const CMasterSystemInfoStaff& row) {
        return row.GetMasterIndex() == nStaff;
    });
    return found != rows.end() ? static_cast<int>(found - rows.begin()) : -1;
}

// Gives the row before which a staff would be inserted, provided the rows are in the order of
// their master index. With indexes 0, 2 and 5, staff 3 gives 2; staff 6 gives 3, the end of the
// list.
int CEMFSystemDlg::FindSystemIndexBefore(int nStaff) const
{
    const auto& rows = m_system.m_Staffs;
    const auto found = std::find_if(rows.begin(), rows.end(), [nStaff](const CMasterSystemInfoStaff& row) {
        return row.GetMasterIndex() >= nStaff;
    });
    return static_cast<int>(found - rows.begin());
}

// Builds the view of the current system: it starts as a copy of all the part's rows and is then
// matched to the system's. A null argument stands for the dialog's own copy.
void CEMFSystemDlg::MakeVisSystem(const CMasterSystemInfo* pMaster, const CMasterSystemInfo* pSystem)
{
    const CMasterSystemInfo& master = pMaster != nullptr ? *pMaster : m_master;
    const CMasterSystemInfo& system = pSystem != nullptr ? *pSystem : m_system;
    m_projected.m_Staffs = master.m_Staffs;
    m_projected.m_pPart = master.m_pPart;
    m_projected.GetFromCurrSystem(system);
}

void CEMFSystemDlg::InsertPartVisible(int nRow, uint8_t flags)
{
    // A row equal to the size is allowed and adds the flags at the end; DeletePartVisible has to
    // refuse that same row.
    if (nRow < 0 || nRow > static_cast<int>(m_rowFlags.size()))
        return;
    m_rowFlags.insert(m_rowFlags.begin() + nRow, flags);
}

void CEMFSystemDlg::DeletePartVisible(int nRow)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_rowFlags.size()))
        return;
    m_rowFlags.erase(m_rowFlags.begin() + nRow);
}

// Writes the dialog's data to the score. It returns 1 when the work is done, or when *pResult says
// that a new document is wanted, and 0 when the dialog has to stay open.
int CEMFSystemDlg::Apply(bool bAskForNew, int* pResult)
{
    // With a cell editor open, committing the cell is all that happens; the user has to press the
    // button again to apply.
    if (CommitEditor())
        return 0;
    UpdateData(true);
    UpdateApplyData();
    if (!CheckApplyVisibility())
        return 0;
    if (pResult != nullptr) {
        IPropertiesOwner* pSettings = Settings();
        // The question comes only from OnOK, and only if visibility is to be applied, something
        // may be lost and the warning has not been switched off.
        if (bAskForNew && m_bApplyVisibility && m_bDataLoss && pSettings != nullptr
            && pSettings->GetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss)) {
            int nTicked = 0;
            const int nAnswer = ChxMessageBoxExt(kIdsApplicationCaption, kIdsDataLoss, kIdsDoNotShowAgain, kIdsOkNew,
                                                 kIdsOk, kIdsCancel, &nTicked);
            // The tick is stored whatever the answer is, so it counts after a cancel as well.
            pSettings->SetPropertyValue_bool(CVelzaQuorn4App::kPropWarnDataLoss, nTicked == 0);
            if (nAnswer == kAnswerOkNew) {
                *pResult = kResultNew;
                // Returns before the operation begins, so the present document stays unchanged.
                return 1;
            }
            if (nAnswer == kAnswerOk || nAnswer == 1) {
                *pResult = 1;
            } else {
                *pResult = nAnswer;
                EnableMSButtons();
                EnableApplyButtons();
                return 0;
            }
        } else {
            *pResult = 1;
        }
    }
    if (!CheckApplyVisibility())
        return 0;
    const int nLevel = ApplyLevel();
    CScoreOperator* pOperator = m_pScoreContext->GetOperator();
    pOperator->BeginOperation(kSystemManagerName);
    m_pScoreContext->Validate_Correct();
    // Names and instruments are written before the visibility, because rows are matched to staves
    // by index and the widest scope deletes staves, which would shift them.
    ChangeMasterSystem(m_pScoreContext->GetCurrentPart(), pOperator);
    bool bReload = m_bApplyVoices != 0 && nLevel != kLevelSuper;
    if (m_bApplyVisibility != 0) {
        bReload = nLevel != kLevelSuper;
        if (bReload) {
            // DeleteVoiceLines has no branch for kLevelAll, so the part level stands in for it. It
            // runs before staves are removed, while the keep marks still match them.
            DeleteVoiceLines(pOperator, nLevel == kLevelAll ? kLevelPart : nLevel);
            if (nLevel == kLevelSystem || nLevel == kLevelFollowing) {
                ChangeSystemAtSystemScope(pOperator, nLevel == kLevelFollowing);
            } else if (nLevel == kLevelPart) {
                ChangeSystemAtPartScope(pOperator);
            } else if (nLevel == kLevelAll) {
                ChangeSystemAtAllScope(m_pScoreContext->GetCurrentPart(), pOperator);
                // Staves that were not shown have been deleted, so the part is read again and the
                // row table and the list are made anew.
                InitData(true);
                UpdateApplyData();
                m_bModified = 0;
                m_bDataLoss = 0;
                EnableApplyButtons();
                m_nRowCount = CountPartElements(m_nFirstRow);
                InitPartChecks();
                ChangeScope();
                SetPartCheck();
                m_list.ResetContent();
                DisplayAllParts();
            }
        }
    }
    // Nothing visible in the layout was applied, or the scope was the master one. The operation
    // still has to be finished, but neither a repaint nor a reload follows.
    if (!bReload) {
        UpdateApplyData();
        m_bModified = 0;
        m_bDataLoss = 0;
        EnableApplyButtons();
        pOperator->FinishOperation();
        return 1;
    }
    // The operation ends before the data is read again, so that the dialog shows the finished
    // state.
    pOperator->FinishOperation();
    InitData(false);
    UpdateApplyData();
    RefreshEMFView();
    PostChangePrevNext();
    m_bModified = 0;
    m_bDataLoss = 0;
    EnableApplyButtons();
    EnablePrevNextBtns(true);
    return 1;
}

// Writes the names and instruments of m_master to a part, row i to the i-th staff that is not an
// ossia. The count is the smaller of the two, so a part with more or fewer staves than m_master is
// written as far as both go.
void CEMFSystemDlg::ChangeMasterSystem(CPart* pPart, CScoreOperator* pOperator)
{
    if (pPart == nullptr)
        return;
    CSystemManager* pManager = pPart->GetSystemManager();
    const int nStaves = std::min(pManager->GetNumOfNoOssiaStaffs(), static_cast<int>(m_master.m_Staffs.size()));
    for (int i = 0; m_bApplyPartNames != 0 && i < nStaves; ++i) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        const CMasterSystemInfoStaff& row = m_master.m_Staffs[static_cast<size_t>(i)];
        pStaff->SetTemplateIndex(pOperator, row.m_nTemplateIndex);
        for (int v = 0; v < kVoices; ++v) {
            CMidiInstrument* pInstrument = pStaff->GetInstrument(v);
            if (pInstrument == nullptr)
                continue;
            // The template's transposition applies again; recorded, so that undo gives the
            // instrument its own value back.
            const int32_t nOld = pInstrument->GetOwnTransposition();
            // A voice already at the template's transposition needs no atom and leaves nothing to
            // undo.
            if (nOld == CMidiInstrument::kTemplateTransposition)
                continue;
            // Without an operator, or if the atom is not executed, the value is set directly and
            // is then not recorded.
            if (pOperator == nullptr
                || !pOperator->ExecuteAtom(
                    std::make_unique<COpStaffTransposition>(pStaff, v, CMidiInstrument::kTemplateTransposition)))
                pInstrument->SetTransposition(CMidiInstrument::kTemplateTransposition);
        }
        // Matches the whole name with its capitals; this comparison decides whether the staff
        // becomes a percussion staff.
        if (std::strcmp(row.m_strName.GetString(), kDrumName) == 0) {
            pStaff->MakePercussionStaff(pOperator, nullptr);
        } else if (pStaff->IsTabulature() || pStaff->IsPercussionStaff()) {
            // Noted before the change, because the staff is no longer a tablature afterwards and
            // its line distance would otherwise not be set to that of a melody staff.
            const bool bTablature = pStaff->IsTabulature();
            pStaff->MakeMelodyStaff(pOperator, nullptr);
            if (bTablature)
                pStaff->SetLineDistance(pOperator, kMelodyLineDistance, 0, 0x7FFFFFFF);
        }
        pStaff->SetNameAndNameAbbr(pOperator, row.m_strName, row.m_strAbbr);
    }
    for (int i = 0; m_bApplyVoices != 0 && i < nStaves; ++i) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        // The mask keeps the low byte: 40 stays 40, while -1 would be passed on as 255.
        for (int v = 0; v < kVoices; ++v)
            pStaff->SetInstrumentNumber(pOperator, v, m_master.GetVoiceInstrIdxMaster(i, v) & 0xFF);
    }
}

// Converts the keep marks from staff indexes without ossias to positions that count them, which is
// how RemoveVoice reads the table. With an ossia at position 1, staff 1 fills row 2. All entries
// start at 1, so an ossia keeps its voices.
void CEMFSystemDlg::FillKeepTable(CPart* pPart, int (&table)[kMaxStaves][kVoices]) const
{
    for (auto& staff : table)
        std::fill(std::begin(staff), std::end(staff), 1);
    CSystemManager* pManager = pPart->GetSystemManager();
    const int nStaves = std::min(pManager->GetNumOfNoOssiaStaffs(), kMaxStaves);
    for (int k = 0; k < nStaves; ++k) {
        const int nRow = pManager->FindStaffPosition(pManager->GetNoOssiaStaffRef(k));
        if (nRow < 0 || nRow >= kMaxStaves)
            continue;
        for (int v = 0; v < kVoices; ++v)
            table[nRow][v] = m_abKeepVoices[k][v] != 0 ? 1 : 0;
    }
}

// Removes the voices that are not kept from the current system, from it and the following ones, or
// from the whole part. Other levels remove nothing.
void CEMFSystemDlg::DeleteVoiceLines(CScoreOperator* pOperator, int nLevel)
{
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pPart == nullptr || pLine == nullptr)
        return;
    int table[kMaxStaves][kVoices];
    FillKeepTable(pPart, table);
    if (nLevel == kLevelFollowing)
        pLine->RemoveVoice(pOperator, table, true);
    else if (nLevel == kLevelPart)
        pPart->GetSystemManager()->RemoveVoice(pOperator, table);
    else if (nLevel == kLevelSystem)
        pLine->RemoveVoice(pOperator, table, false);
    m_pScoreContext->GetScore()->RearrangePages(nullptr);
}

void CEMFSystemDlg::ChangeSystemAtSystemScope(CScoreOperator* pOperator, bool bFollowing)
{
    if (m_bApplyVisibility == 0)
        return;
    m_pScoreContext->ValidateIfStale();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pPart == nullptr || pLine == nullptr)
        return;
    const int nStaves = std::min(pPart->GetSystemManager()->GetNumOfNoOssiaStaffs(), kMaxStaves);
    for (int i = 0; i < nStaves; ++i) {
        // ShowStaff and HideStaff of a system take positions that count ossias, while the
        // visibility array goes by staff index.
        const int nPosition = StaffPosition(pPart, i);
        if (m_abSystemVisibility[i] == 1)
            pLine->ShowStaff(pOperator, nPosition, bFollowing);
        else
            pLine->HideStaff(pOperator, nPosition, bFollowing);
    }
    m_pScoreContext->RearrangePages();
}

// Works on staves and not on systems, so the choice made for one system goes for the whole part. A
// staff that is off is emptied and hidden but remains in the part.
void CEMFSystemDlg::ChangeSystemAtPartScope(CScoreOperator* pOperator)
{
    if (m_bApplyVisibility == 0)
        return;
    m_pScoreContext->ValidateIfStale();
    CSystemManager* pManager = m_pScoreContext->GetCurrentPart()->GetSystemManager();
    const int nStaves = std::min(pManager->GetNumOfNoOssiaStaffs(), kMaxStaves);
    for (int i = 0; i < nStaves; ++i) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        if (m_abSystemVisibility[i] == 1)
            pStaff->ShowAll(pOperator);
        else
            pStaff->RemoveAllChunkAndHideMeasures(pOperator);
    }
    m_pScoreContext->RearrangePages();
}

// The widest scope: a staff that is not shown is deleted from the part, and the others are shown
// throughout.
void CEMFSystemDlg::ChangeSystemAtAllScope(CPart* pPart, CScoreOperator* pOperator)
{
    if (m_bApplyVisibility == 0 || pPart == nullptr)
        return;
    CSystemManager* pManager = pPart->GetSystemManager();
    int i = 0;
    int nRemoved = 0;
    while (i < pManager->GetNumOfNoOssiaStaffs() && i + nRemoved < kMaxStaves) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        // The index i counts the staves still there and i + nRemoved the original ones. With marks
        // 1, 0, 1 the second staff is removed, i stays at 1, and the next turn reads mark 2 for
        // the staff that moved up.
        if (m_abSystemVisibility[i + nRemoved] == 1) {
            // Has to come before ShowAll, which leaves no hidden measure to set the clef and key
            // in.
            pStaff->SetupClefKeyInFirstHiddenMeasure(pOperator);
            pStaff->ShowAll(pOperator);
            ++i;
        } else {
            pStaff->Remove(pOperator);
            ++nRemoved;
        }
    }
    m_pScoreContext->RearrangePages();
}

// Puts the dialog's data into a part, with or without an operator; without one there is no
// operation to begin or finish.
void CEMFSystemDlg::ApplyToPart(CScoreOperator* pOperator, CPart* pPart)
{
    if (pPart == nullptr || pPart->GetScore() == nullptr)
        return;
    CScore* pScore = pPart->GetScore();
    pScore->RearrangePages(nullptr);
    if (pOperator != nullptr)
        pOperator->BeginOperation(kSystemManagerName);
    CMinimalizeReformating lines(nullptr, pPart);
    // Prepared before the part is changed, because Reformat at the end works from what is gathered
    // here.
    lines.Prepare(true);
    if (m_bApplyVisibility != 0) {
        int table[kMaxStaves][kVoices];
        // The unwanted voices go first: the keep marks are matched by staff index, which no longer
        // fits once ChangeSystemAtAllScope has deleted staves.
        FillKeepTable(pPart, table);
        pPart->GetSystemManager()->RemoveVoice(pOperator, table);
        pScore->RearrangePages(nullptr);
    }
    // Also before the staves are deleted, since the rows of m_master are matched by index too.
    ChangeMasterSystem(pPart, pOperator);
    if (m_bApplyVisibility != 0) {
        ChangeSystemAtAllScope(pPart, pOperator);
        // The spacing is set for the staves that are left, and only if visibility was applied.
        pPart->SetupSpacing(pOperator, kNewSystemDistance, kNewStaffDistance, kNewStaffDistance);
        pPart->SetupLineDistances(pOperator, kMelodyLineDistance);
    }
    lines.Reformat(pOperator);
    if (pOperator != nullptr)
        pOperator->FinishOperation();
    pScore->RearrangePages(nullptr);
}

} // namespace vq
