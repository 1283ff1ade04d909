/*
 * Edits one chord, its label through combo boxes and its diagram with the mouse; in add mode OK
 * puts the chord into a library and the dialog stays open. CreateQtDialog gives the widgets their
 * ids and wires them to the handlers, and OnInitDialog then points the static m_pGuch at the
 * dialog's own chord. Label changes run from the panel into the chord and on to the name previews;
 * diagram changes go into the chord's data and mostly end in DiagramChanged. Both post OnGuchMsg,
 * which in add mode enables the Add button while the library lacks the chord.
 */
#include "UI/Setup/GuchEditDlg.h"

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"
#include "Score/Setup/GuchLibrary.h"
#include "UI/Setup/GuchLabelPanel.h"
#include "UI/Setup/GuchPopupDlg.h"

#include "ui_GuchEditDlg.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <string>
#include <utility>

namespace vq {

namespace {

using GuchEditForm = VQQtDialogUIImpl<Ui::CGuchEditDlg>;

constexpr const char* kAdditions[] = {"",   "(b5)", "(b9)", "(#5)", "(add9)", "(add13)", "-5", "+5", "#7", "-9",
                                      "+9", "+11",  "#",    "b",    "sus",    "(maj7)",  "-",  "+",  "O"};
constexpr int kIdYes = 6;
constexpr unsigned int kYesNoQuestion = 36;
constexpr int kPopupMs = 500;

QString Latin(const std::string& str)
{
    return QString::fromLatin1(str.c_str());
}

// Sets the state with signals blocked, so that no handler takes it for a change by the user; null,
// or a widget that is no button, is skipped.
void CheckButton(QWidget* pWidget, bool bChecked)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        const QSignalBlocker blocker(pButton);
        pButton->setChecked(bChecked);
    }
}

bool IsChecked(QWidget* pWidget)
{
    auto* pButton = qobject_cast<QAbstractButton*>(pWidget);
    return pButton != nullptr && pButton->isChecked();
}

// The index of a letter byte in a list, when the list holds it; otherwise the selection stays.
void SelectLetter(QComboBox* pCombo, int nIndex)
{
    if (pCombo == nullptr || nIndex >= pCombo->count())
        return;
    const QSignalBlocker blocker(pCombo);
    pCombo->setCurrentIndex(nIndex);
}

} // namespace

int FillAugCombo(CComboBox* pCombo)
{
    if (pCombo == nullptr)
        return -1;
    pCombo->ResetContent();
    int nLast = -1;
    for (const char* pszItem : kAdditions)
        nLast = pCombo->AddString(pszItem);
    return nLast;
}

int FillAugCombo(QComboBox* pCombo)
{
    if (pCombo == nullptr)
        return -1;
    // Without the blocker, clearing the box and adding the first item would change the current
    // index, and the range handler would read a half-filled panel into the chord.
    const QSignalBlocker blocker(pCombo);
    pCombo->clear();
    for (const char* pszItem : kAdditions)
        pCombo->addItem(QString::fromLatin1(pszItem));
    return pCombo->count() - 1;
}

// The chord being edited: null until OnInitDialog points it at the dialog's m_guch, which is why
// the handlers test it.
CGuitarChordChunk* CGuchEditDlg::m_pGuch = nullptr;
int CGuchEditDlg::m_idMode = CGuchEditDlg::kIdDot;
CCursor* CGuchEditDlg::m_hCursor = nullptr;

BEGIN_MESSAGE_MAP(CGuchEditDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CGuchEditDlg::CGuchEditDlg(unsigned int nTitle, CWnd* pParent, unsigned int, CGuchLibrary* pLibrary)
    : CDialog(kIDD, pParent), m_nTitle(nTitle), m_pLibrary(pLibrary)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CGuchEditDlg::~CGuchEditDlg()
{
    // Cleared only when it still points here, so that the end of this dialog cannot take the chord
    // from another one opened since.
    if (m_pGuch == &m_guch)
        m_pGuch = nullptr;
}

VQQtDialog* CGuchEditDlg::CreateQtDialog()
{
    auto* pUI = new GuchEditForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CGuchEditDlg* pForm = pUI->Ui();
    const std::pair<QWidget*, int> ids[] = {
        {pForm->matrix, kIdMatrix},
        {pForm->tabWidget, kIdTabs},
        {pForm->tabLabel, kIdTabLabel},
        {pForm->tabFrets, kIdTabFrets},
        {pForm->comboBoxRoot, kIdRoot},
        {pForm->comboBoxBass, kIdBass},
        {pForm->comboBoxTonality, kIdTonality},
        {pForm->comboBoxExtension, kIdExtension},
        {pForm->comboBoxAugmentation, kIdAugmentation},
        {pForm->btnSharpRoot, kIdSharpRoot},
        {pForm->btnFlatRoot, kIdFlatRoot},
        {pForm->btnSharpBass, kIdSharpBass},
        {pForm->btnFlatBass, kIdFlatBass},
        {pForm->checkBoxLongTonality, kIdLongTonality},
        {pForm->lineEditPreviewLabel, kIdPreviewLabel},
        {pForm->lineEditPreviewFrets, kIdPreviewFrets},
        {pForm->comboBoxStringFrets, kIdStringFrets},
        {pForm->comboBoxPosSelector, kIdPosSelector},
        {pForm->toolBtnStringMarker, kIdDot},
        {pForm->toolBtnMuteMarker, kIdCross},
        {pForm->toolBtnBarreMarker, kIdBarre},
        {pForm->toolBtnClear, kIdClear},
        {pForm->toolBtnCopy, kIdCopy},
        {pForm->toolBtnPaste, kIdPaste},
    };
    // Item finds widgets by these ids; one without its id would not be found, and the handlers
    // would silently pass over it.
    for (const auto& [pWidget, nID] : ids)
        SetControlID(pWidget, nID, 0);
    // The tool pictures of the theme.
    const std::pair<CVQToolBtn*, int> icons[] = {
        {pForm->toolBtnStringMarker, 647959}, {pForm->toolBtnMuteMarker, 647960}, {pForm->toolBtnBarreMarker, 647961},
        {pForm->toolBtnClear, 647962},        {pForm->toolBtnCopy, 647963},       {pForm->toolBtnPaste, 647964},
    };
    for (const auto& [pButton, nIcon] : icons)
        pButton->ChangeBitmaps(nIcon, false);

    const std::pair<QComboBox*, int> combos[] = {
        {pForm->comboBoxRoot, kIdRoot},
        {pForm->comboBoxBass, kIdBass},
        {pForm->comboBoxTonality, kIdTonality},
        {pForm->comboBoxExtension, kIdExtension},
        {pForm->comboBoxAugmentation, kIdAugmentation},
    };
    for (const auto& [pCombo, nID] : combos) {
        // The capture is written nID = nID because a C++17 lambda cannot capture a structured
        // binding directly. An editable box can reach the handler through both signals for one
        // choice; the second run reads the same panel again.
        QObject::connect(pCombo, &QComboBox::currentIndexChanged, pDialog, [this, nID = nID] { OnRangeCombo(nID); });
        if (pCombo->isEditable())
            QObject::connect(pCombo, &QComboBox::editTextChanged, pDialog,
                             [this, nID = nID] { OnRangeComboEdit(nID); });
    }
    const std::pair<QAbstractButton*, int> accidentals[] = {
        {pForm->btnSharpRoot, kIdSharpRoot},
        {pForm->btnFlatRoot, kIdFlatRoot},
        {pForm->btnSharpBass, kIdSharpBass},
        {pForm->btnFlatBass, kIdFlatBass},
        {pForm->checkBoxLongTonality, kIdLongTonality},
    };
    // Qt emits clicked for the user's click and not for setChecked, so unchecking a partner button
    // from code does not start the handler again.
    for (const auto& [pButton, nID] : accidentals)
        QObject::connect(pButton, &QAbstractButton::clicked, pDialog, [this, nID = nID] { OnRangeAccidental(nID); });
    const std::pair<QAbstractButton*, int> tools[] = {{pForm->toolBtnStringMarker, kIdDot},
                                                      {pForm->toolBtnMuteMarker, kIdCross},
                                                      {pForm->toolBtnBarreMarker, kIdBarre}};
    for (const auto& [pButton, nID] : tools)
        QObject::connect(pButton, &QAbstractButton::clicked, pDialog, [this, nID = nID] { OnRangeButton(nID); });
    QObject::connect(pForm->toolBtnClear, &QToolButton::clicked, pDialog, [this] { OnClear(); });
    QObject::connect(pForm->toolBtnCopy, &QToolButton::clicked, pDialog, [this] { OnCopy(); });
    QObject::connect(pForm->toolBtnPaste, &QToolButton::clicked, pDialog, [this] { OnPaste(); });
    QObject::connect(pForm->comboBoxStringFrets, &QComboBox::currentIndexChanged, pDialog, [this] { OnChangeSize(); });
    QObject::connect(pForm->comboBoxPosSelector, &QComboBox::currentIndexChanged, pDialog, [this] { OnChangeFret(); });
    pForm->tabWidget->setCurrentWidget(pForm->tabFrets);
    return pDialog;
}

void CGuchEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdMatrix, m_ctrl);
}

void CGuchEditDlg::InstallHandlers()
{
    if (auto* pFrame = qobject_cast<VQQtPaintFrame*>(Item(kIdMatrix)))
        pFrame->SetTarget(&m_ctrl);
    CDialog::InstallHandlers();
}

QWidget* CGuchEditDlg::Item(int nID) const
{
    return m_hWnd != nullptr ? ::vq::GetDlgItem(m_hWnd, nID) : nullptr;
}

QComboBox* CGuchEditDlg::Combo(int nID) const
{
    return qobject_cast<QComboBox*>(Item(nID));
}

bool CGuchEditDlg::OnInitDialog()
{
    // As in MFC, the base call runs the data exchange that attaches m_ctrl, so it has to come
    // before SetGuch and the other uses of the control.
    CDialog::OnInitDialog();
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease});
    if (QWidget* pFrame = Item(kIdMatrix)) {
        // The tool's cursor over the diagram, set anew on every move.
        m_pCursorFilter = std::make_unique<LambdaEventFilter>();
        // m_hCursor is looked up at the time of the move, so a tool change needs no new filter.
        // The answer false lets the event travel on to its normal handling.
        m_pCursorFilter->RegisterLambdaFilter(QEvent::MouseMove, [pFrame](QObject*, QEvent*) {
            if (m_hCursor != nullptr)
                m_hCursor->SetCursor(pFrame);
            return false;
        });
        pFrame->installEventFilter(m_pCursorFilter.get());
        // Without tracking, Qt sends moves only while a button is held, and the cursor would not
        // follow the tool on a plain hover.
        pFrame->setMouseTracking(true);
    }
    SetWindowText(CString::LoadString_(m_nTitle).GetString());

    // The chord and the buttons of the mode.
    m_pGuch = &m_guch;
    auto* pButtons = m_hWnd != nullptr ? m_hWnd->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")) : nullptr;
    // In add mode OK does not close the dialog, so the buttons get other texts, and the posted
    // refresh settles whether the chord can be added at the start.
    if (IsAddMode() && pButtons != nullptr) {
        if (QPushButton* pOK = pButtons->button(QDialogButtonBox::Ok))
            pOK->setText(QString::fromUtf8(CString::LoadString_(kIdsAdd).GetString()));
        PostRefresh();
        if (QPushButton* pCancel = pButtons->button(QDialogButtonBox::Cancel))
            pCancel->setText(QString::fromUtf8(CString::LoadString_(kIdsDone).GetString()));
    }

    // The diagram and the tool left by the last dialog.
    m_ctrl.SetGuch(&m_guch);
    OnRangeButton(m_idMode);

    SelectLayoutAndFret();
    if (QWidget* pPaste = Item(kIdPaste))
        pPaste->setEnabled(theGuchClipboard.GetData().layout != 0);
    ShowChordName();

    // The list is filled before the panel, so that its entries are there when the chord is shown.
    // The kinds are respelled only when the chord has a name.
    FillAugCombo(Combo(kIdAugmentation));
    if (FillDataPanel())
        OnSwapLabelForm();

    if (auto* pTabs = qobject_cast<QTabWidget*>(Item(kIdTabs))) {
        const int nLabel = pTabs->indexOf(Item(kIdTabLabel));
        if (IsAddMode()) {
            pTabs->setCurrentIndex(nLabel);
        } else {
            pTabs->setTabEnabled(nLabel, false);
            pTabs->setCurrentWidget(Item(kIdTabFrets));
        }
    }
    return true;
}

bool CGuchEditDlg::FillDataPanel()
{
    if (m_hWnd == nullptr || m_pGuch == nullptr)
        return false;
    guch_label::Fill(m_hWnd, *m_pGuch);
    return ShowChordName();
}

bool CGuchEditDlg::ReadFromDataPanel()
{
    return m_hWnd != nullptr && m_pGuch != nullptr && guch_label::Read(m_hWnd, *m_pGuch);
}

bool CGuchEditDlg::ShowChordName()
{
    if (m_hWnd == nullptr || m_pGuch == nullptr)
        return false;
    std::string strName;
    m_pGuch->GetData().ConstructChordName(strName, m_pGuch->GetLongStyle());
    for (int nID : {kIdPreviewLabel, kIdPreviewFrets})
        if (auto* pEdit = qobject_cast<QLineEdit*>(Item(nID)))
            pEdit->setText(Latin(strName));
    return !strName.empty();
}

void CGuchEditDlg::OnSwapLabelForm()
{
    if (m_pGuch == nullptr)
        return;
    guch_label::RespellKinds(m_hWnd, m_pGuch->GetLongStyle());
    ShowChordName();
}

void CGuchEditDlg::OnRangeCombo(int nID)
{
    OnRangeComboEdit(nID);
}

void CGuchEditDlg::OnRangeComboEdit(int)
{
    // The whole panel is read whichever control changed, so the id is unused. When the read fails,
    // neither the previews nor the Add button are updated.
    if (ReadFromDataPanel()) {
        ShowChordName();
        PostRefresh();
    }
}

void CGuchEditDlg::OnRangeAccidental(int nID)
{
    guch_label::UncheckPartner(m_hWnd, nID);
    if (nID == kIdLongTonality && m_pGuch != nullptr) {
        // The bit stands for the short spelling, so a checked box clears it: the second argument
        // is 0 then and the bit itself otherwise. The lists are respelled before the panel is read
        // below, so that the read meets the new spelling.
        m_pGuch->SetViewMode(kShortKindBit, IsChecked(Item(nID)) ? 0 : kShortKindBit);
        OnSwapLabelForm();
    }
    OnRangeComboEdit(0);
}

void CGuchEditDlg::OnOK()
{
    if (!IsAddMode()) {
        EndDialog(kIdOk);
        return;
    }
    std::string strName;
    m_guch.GetData().ConstructChordName(strName, m_guch.GetLongStyle());
    CString strMessage;
    AfxFormatString1(strMessage, kIdsLabelExists, strName.c_str());
    // The answer -1 means that the label is not in the library. Otherwise the user is asked, and
    // any answer but Yes adds nothing and leaves the dialog open.
    if (m_pLibrary->FindLabel(&m_guch.GetData(), 0) != -1
        && AfxMessageBox(strMessage.GetString(), kYesNoQuestion) != kIdYes)
        return;
    m_pLibrary->Add(&m_guch.GetData());
    // The library now holds this chord, so the refresh looks it up again and turns Add off until
    // something is changed.
    PostRefresh();
    GuchPopup(kPopupMs);
}

int64_t CGuchEditDlg::OnGuchMsg(uint64_t, int64_t)
{
    if (!IsAddMode() || m_hWnd == nullptr)
        return 0;
    auto* pButtons = m_hWnd->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // A negative index means the library has no such chord. The label question in OnOK is a
    // separate lookup, so a label already in use does not by itself disable Add.
    if (QPushButton* pAdd = pButtons != nullptr ? pButtons->button(QDialogButtonBox::Ok) : nullptr)
        pAdd->setEnabled(m_pLibrary->FindChord(&m_guch.GetData()) < 0);
    return 0;
}

void CGuchEditDlg::PostRefresh()
{
    // Posted, so the library search runs after the current handler has returned; the weak pointer
    // keeps the task from reaching a dialog that is gone by then.
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CGuchEditDlg::OnGuchMsg, uint64_t{0}, int64_t{0});
}

void CGuchEditDlg::DiagramChanged()
{
    if (m_ctrl.m_hWnd != nullptr)
        m_ctrl.Invalidate();
    PostRefresh();
}

// The frets tab.

void CGuchEditDlg::OnRangeButton(int nID)
{
    const int tools[] = {kIdDot, kIdCross, kIdBarre};
    const bool bTool = std::find(std::begin(tools), std::end(tools), nID) != std::end(tools);
    if (bTool)
        m_idMode = nID;
    // The tools act as one radio group: a click on the active tool may uncheck it, so the states
    // are set anew. An id that is no tool unchecks them and leaves m_idMode as it was.
    for (int nTool : tools)
        CheckButton(Item(nTool), bTool && nTool == nID);
    // The tool ids double as cursor ids.
    m_hCursor = CCursor::LoadCursorA(m_idMode);
}

// Both boxes follow the chord with their signals blocked; otherwise OnChangeSize and OnChangeFret
// would write back into the chord.
void CGuchEditDlg::SelectLayoutAndFret()
{
    if (m_pGuch == nullptr)
        return;
    SetSize(m_pGuch->GetData().layout);
    SetFret(m_pGuch->GetData().GetFirstFret());
}

void CGuchEditDlg::SetSize(int nLayout)
{
    const auto* it = std::find(kLayouts.begin(), kLayouts.end(), nLayout);
    if (it != kLayouts.end())
        SelectLetter(Combo(kIdStringFrets), static_cast<int>(it - kLayouts.begin()));
}

int CGuchEditDlg::GetSize() const
{
    QComboBox* pCombo = Combo(kIdStringFrets);
    const int nIndex = pCombo != nullptr ? pCombo->currentIndex() : -1;
    return nIndex >= 0 && nIndex < static_cast<int>(kLayouts.size()) ? kLayouts[static_cast<size_t>(nIndex)]
                                                                     : kLayouts[0];
}

void CGuchEditDlg::SetFret(int nFirstFret)
{
    const auto* it = std::find(kFirstFrets.begin(), kFirstFrets.end(), nFirstFret);
    if (it != kFirstFrets.end())
        SelectLetter(Combo(kIdPosSelector), static_cast<int>(it - kFirstFrets.begin()));
}

int CGuchEditDlg::GetFret() const
{
    QComboBox* pCombo = Combo(kIdPosSelector);
    // No selection, -1, becomes 0, and the index can reach 10, so kFirstFrets needs at least
    // eleven entries.
    const int nIndex = std::clamp(pCombo != nullptr ? pCombo->currentIndex() : 0, 0, 10);
    return kFirstFrets[static_cast<size_t>(nIndex)];
}

void CGuchEditDlg::OnChangeSize()
{
    if (m_pGuch == nullptr)
        return;
    m_pGuch->GetData().layout = static_cast<unsigned char>(GetSize());
    DiagramChanged();
}

void CGuchEditDlg::OnChangeFret()
{
    if (m_pGuch == nullptr)
        return;
    CGuitarChunkData& data = m_pGuch->GetData();
    // The first fret goes into the low four bits and the high four are kept: 0x35 with fret 7
    // becomes 0x30 | 0x07, which is 0x37.
    data.position = static_cast<unsigned char>((data.position & 0xF0) | GetFret());
    DiagramChanged();
}

void CGuchEditDlg::OnClear()
{
    if (!CGuchClipboard::ClearMatrix(m_pGuch))
        return;
    DiagramChanged();
    SelectLayoutAndFret();
}

void CGuchEditDlg::OnCopy()
{
    if (!theGuchClipboard.CopyMatrix(m_pGuch))
        return;
    if (QWidget* pPaste = Item(kIdPaste); pPaste != nullptr && theGuchClipboard.GetData().layout != 0)
        pPaste->setEnabled(true);
}

void CGuchEditDlg::OnPaste()
{
    if (!theGuchClipboard.PasteMatrix(m_pGuch))
        return;
    // The paste replaced the layout and the position too, so the boxes have to follow.
    SelectLayoutAndFret();
    DiagramChanged();
}

bool CGuchEditDlg::DiagramPoint(CPoint point, CPoint& client) const
{
    if (m_ctrl.m_hWnd == nullptr || m_hWnd == nullptr)
        return false;
    // The point comes in the dialog's coordinates: with the frame at (100, 80), (120, 90) becomes
    // (20, 10). The client point is filled in even when it lies outside and the answer is false.
    const QPoint local = m_ctrl.m_hWnd->mapFrom(m_hWnd, QPoint(point.x, point.y));
    client = CPoint(local.x(), local.y());
    CRect rect;
    m_ctrl.GetClientRect(&rect);
    return client.x >= rect.left && client.x < rect.right && client.y >= rect.top && client.y < rect.bottom;
}

// Pairs the positions of the last painting with the string and line counts the chord has now, so a
// change of layout must be followed by a repaint. Callers test m_pGuch first, as it is not tested
// here.
CPoint CGuchEditDlg::Cell(const CPoint& client) const
{
    const CGuitarChunkData& data = m_pGuch->GetData();
    return CGuchCtrl::GetCellPosition(client, m_ctrl.m_stringX.data(), data.GetStringCount(), m_ctrl.m_lineY.data(),
                                      data.GetFretLines());
}

void CGuchEditDlg::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CPoint client;
    if (m_pGuch != nullptr && m_idMode != 0 && DiagramPoint(point, client)) {
        const CPoint cell = Cell(client);
        // A cross belongs above the nut: in a fret cell the cross tool sets a dot.
        if (m_idMode == kIdCross && cell.y > 0)
            OnRangeButton(kIdDot);
        CGuitarChunkData& data = m_pGuch->GetData();
        if (m_idMode == kIdBarre) {
            // The capture keeps moves and the release coming when the pointer leaves the dialog.
            // From here on an m_nBarreStart of 0 or more marks a drag in progress.
            SetCapture();
            m_nBarreStart = cell.x;
            data.MxSetTieBeg(cell.x, cell.y);
            m_hCursor = CCursor::LoadCursorA(kIdBarreDragCursor);
        } else {
            data.MxSetShape(cell.x, cell.y,
                            m_idMode == kIdCross ? CGuitarChunkData::kNotPlayed : CGuitarChunkData::kPlayed);
            m_nBarreStart = -1;
        }
        DiagramChanged();
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CGuchEditDlg::OnMouseMove(uint32_t nFlags, CPoint point)
{
    CPoint client;
    if (m_pGuch != nullptr && m_nBarreStart >= 0 && DiagramPoint(point, client)) {
        const int nString = Cell(client).x;
        // A barre runs from its first string to the right; moving left of the start leaves the
        // last end standing.
        if (nString >= m_nBarreStart) {
            CGuitarChunkData& data = m_pGuch->GetData();
            // The bits from kBarreEndShift up hold the end string. They are compared so that moves
            // along one string cause no repaint; the Add button waits for the release.
            const auto nBefore = data.strings[m_nBarreStart] >> CGuitarChunkData::kBarreEndShift;
            data.MxSetTieEnd(m_nBarreStart, nString);
            if ((data.strings[m_nBarreStart] >> CGuitarChunkData::kBarreEndShift) != nBefore
                && m_ctrl.m_hWnd != nullptr)
                m_ctrl.Invalidate();
        }
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CGuchEditDlg::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    // The position is not tested, so a release outside the diagram ends the drag too.
    if (m_nBarreStart >= 0) {
        ReleaseCapture();
        m_nBarreStart = -1;
        m_hCursor = CCursor::LoadCursorA(kIdBarre);
        // A press without a move over the diagram begins a tie that MxSetTieEnd is never called
        // for, so such leftovers are dealt with before the repaint.
        if (m_pGuch != nullptr)
            m_pGuch->GetData().MxClearNotEndedTies();
        DiagramChanged();
    }
    CDialog::OnLButtonUp(nFlags, point);
}

void CGuchEditDlg::OnRButtonDown(uint32_t nFlags, CPoint point)
{
    CPoint client;
    if (m_pGuch != nullptr && DiagramPoint(point, client)) {
        // Only the string is passed on: the fret under the pointer and the chosen tool make no
        // difference to a right click.
        m_pGuch->GetData().MxClearString(Cell(client).x);
        DiagramChanged();
    }
    CDialog::OnRButtonDown(nFlags, point);
}

} // namespace vq
