/*
 * Runs the chord library dialog around three things that must agree: the working chord m_guch, the
 * library and m_nCurrentIdx, the index of the record shown, or -1 for none. A change to the label
 * fields goes through OnRangeComboEdit, which looks the label up in the library; the spin box and
 * slider go the other way, setting the index and loading the record through OnCurrentIdxChanged.
 * Handlers that change the library set kModified, and SaveLib writes it when the dialog is left by
 * OK or Cancel. The static m_lastguch then keeps the working chord beyond the dialog's life.
 */
#include "UI/Setup/GuchMainDlg.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "UI/Setup/GuchAdvancedDlg.h"
#include "UI/Setup/GuchEditDlg.h"
#include "UI/Setup/GuchLabelPanel.h"
#include "UI/Setup/GuchPopupDlg.h"

#include "ui_GuchMainDlg.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace vq {

namespace {

using GuchMainForm = VQQtDialogUIImpl<Ui::CGuchMainDlg>;

constexpr uint32_t kMsgCommand = 273;
constexpr int kPopupMs = 500;
constexpr int kPageSize = 10;
constexpr int kEditScale = 100;

// Copies the record, the display mode and, with the mask ~0, all view-mode bits. View scale and
// properties owner are not set here, which is why OnAdd and OnEdit give them to the edit dialog's
// chord themselves, and why the working chord keeps its own scale when an edited chord comes back.
void CopyChord(const CGuitarChordChunk& from, CGuitarChordChunk& to)
{
    to.SetDataDirect(from.GetData());
    to.SetDisplayModeDirect(from.GetDisplayMode());
    to.SetViewMode(~0, from.GetViewMode());
}

} // namespace

// Shared by all instances of the dialog: OnOK and OnCancel store the working chord here.
CGuitarChordChunk CGuchMainDlg::m_lastguch;

// The mark is written into the addition field, where OnInitDialog compares for it. The rest of the
// record is left as it is.
void CGuchMainDlg::MarkLastChordUnset()
{
    CGuitarChunkData& data = m_lastguch.GetData();
    CGuitarChunkData::SetChordDataString(data.addition, kUnsetMark, sizeof(data.addition));
}

// The Change button is connected to OnEdit directly; this entry serves the same id when it arrives
// as a command message, as OnInitDialog posts it for a start command.
BEGIN_MESSAGE_MAP(CGuchMainDlg, CDialog)
ON_COMMAND(CGuchMainDlg::kIdChange, OnEdit)
END_MESSAGE_MAP()

CGuchMainDlg::CGuchMainDlg(int nStartCommand, CWnd* pParent) : CDialog(kIDD, pParent), m_nStartCommand(nStartCommand)
{
    // No widget is built here. The callback is stored and CreateQtDialog runs when it is called,
    // so the constructor must not touch controls.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CGuchMainDlg::~CGuchMainDlg() = default;

VQQtDialog* CGuchMainDlg::CreateQtDialog()
{
    auto* pUI = new GuchMainForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CGuchMainDlg* pForm = pUI->Ui();
    const std::pair<QWidget*, int> ids[] = {
        {pForm->comboBoxRoot, kIdRoot},
        {pForm->comboBoxBass, kIdBass},
        {pForm->comboBoxTonality, kIdTonality},
        {pForm->comboBoxExtension, kIdExtension},
        {pForm->comboBoxAugmentation, kIdAugmentation},
        {pForm->comboBoxDisplay, kIdDisplay},
        {pForm->btnSharpRoot, kIdSharpRoot},
        {pForm->btnFlatRoot, kIdFlatRoot},
        {pForm->btnSharpBass, kIdSharpBass},
        {pForm->btnFlatBass, kIdFlatBass},
        {pForm->checkBoxLongTonality, kIdLongTonality},
        {pForm->lineEditPreview, kIdPreview},
        {pForm->btnAdd, kIdAdd},
        {pForm->btnChange, kIdChange},
        {pForm->btnDelete, kIdDelete},
        {pForm->btnReorder, kIdReorder},
        {pForm->btnFile, kIdFile},
        {pForm->checkBoxPrimary, kIdPrimary},
        {pForm->slider, kIdSlider},
        {pForm->matrix, kIdMatrix},
        {pForm->labelIndex, kIdIndexLabel},
        {pForm->labelFretboardPos, kIdPositionLabel},
        {pForm->spinBoxFretboardPos, kIdIndexSpin},
        {pForm->spinBoxFretboardPos->GetRelatedLineEdit(), kIdIndexEdit},
        {pForm->spinBoxScale, kIdScaleSpin},
        {pForm->spinBoxScale->GetRelatedLineEdit(), kIdScaleEdit},
    };
    // Item, Combo and the DDX_Control calls find widgets by these ids, so a widget missing from
    // the table is out of their reach. The line edits of the spin boxes have ids of their own
    // because their texts are read separately.
    for (const auto& [pWidget, nID] : ids)
        SetControlID(pWidget, nID, 0);

    const std::pair<QComboBox*, int> combos[] = {
        {pForm->comboBoxRoot, kIdRoot},
        {pForm->comboBoxBass, kIdBass},
        {pForm->comboBoxTonality, kIdTonality},
        {pForm->comboBoxExtension, kIdExtension},
        {pForm->comboBoxAugmentation, kIdAugmentation},
    };
    for (const auto& [pCombo, nID] : combos) {
        // With pDialog as the context object the connection ends when the dialog is destroyed, so
        // the lambda is not run for a dialog that is gone.
        QObject::connect(pCombo, &QComboBox::currentIndexChanged, pDialog, [this, nID = nID] { OnRangeCombo(nID); });
        // Typing in an editable list need not change its index, so the text is watched as well.
        // Picking an item there changes the text too, and both signals can arrive for one choice.
        if (pCombo->isEditable())
            QObject::connect(pCombo, &QComboBox::editTextChanged, pDialog,
                             [this, nID = nID] { OnRangeComboEdit(nID); });
    }
    QObject::connect(pForm->comboBoxDisplay, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnRangeDisplayCombo(kIdDisplay); });
    const std::pair<QAbstractButton*, int> accidentals[] = {
        {pForm->btnSharpRoot, kIdSharpRoot},
        {pForm->btnFlatRoot, kIdFlatRoot},
        {pForm->btnSharpBass, kIdSharpBass},
        {pForm->btnFlatBass, kIdFlatBass},
        {pForm->checkBoxLongTonality, kIdLongTonality},
    };
    // Unlike toggled, clicked is not emitted by setChecked, so buttons set by the code do not come
    // back as user input.
    for (const auto& [pButton, nID] : accidentals)
        QObject::connect(pButton, &QAbstractButton::clicked, pDialog, [this, nID = nID] { OnRangeAccidental(nID); });
    QObject::connect(pForm->btnAdd, &QPushButton::clicked, pDialog, [this] { OnAdd(); });
    QObject::connect(pForm->btnChange, &QPushButton::clicked, pDialog, [this] { OnEdit(); });
    QObject::connect(pForm->btnDelete, &QPushButton::clicked, pDialog, [this] { OnDelete(); });
    QObject::connect(pForm->btnReorder, &QPushButton::clicked, pDialog, [this] { OnReorder(); });
    QObject::connect(pForm->btnFile, &QPushButton::clicked, pDialog, [this] { OnOther(); });
    QObject::connect(pForm->checkBoxPrimary, &QCheckBox::clicked, pDialog, [this] { OnPrimary(); });
    // The spin boxes' numbers reach the dialog as the texts of their paired edits.
    QObject::connect(pForm->spinBoxFretboardPos->GetRelatedLineEdit(), &QLineEdit::textChanged, pDialog,
                     [this] { OnSpinEditIdx(); });
    QObject::connect(pForm->spinBoxScale->GetRelatedLineEdit(), &QLineEdit::textChanged, pDialog,
                     [this] { OnSpinEditScale(); });
    QObject::connect(&m_slider, &CSliderCtrl::sliderActionTriggered, pDialog,
                     [this](uint32_t nCode, uint32_t nPos, CSliderCtrl* pMoved) {
                         // Scroll handlers take the slider as the scroll bar that moved.
                         OnVScroll(nCode, nPos, reinterpret_cast<CScrollBar*>(pMoved));
                     });
    return pDialog;
}

// The spin boxes, slider and diagram must be bound to their widgets here before OnInitDialog sets
// ranges and positions through them.
void CGuchMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdSlider, m_slider);
    DDX_Control(pDX, kIdIndexSpin, m_spinIdx);
    DDX_Control(pDX, kIdMatrix, m_ctrl);
    DDX_Control(pDX, kIdScaleSpin, m_spinScale);
}

void CGuchMainDlg::InstallHandlers()
{
    if (auto* pFrame = qobject_cast<VQQtPaintFrame*>(Item(kIdMatrix)))
        pFrame->SetTarget(&m_ctrl);
    CDialog::InstallHandlers();
}

// Null while the dialog has no window or when the id is not found; callers test the result.
QWidget* CGuchMainDlg::Item(int nID) const
{
    return m_hWnd != nullptr ? ::vq::GetDlgItem(m_hWnd, nID) : nullptr;
}

QComboBox* CGuchMainDlg::Combo(int nID) const
{
    return qobject_cast<QComboBox*>(Item(nID));
}

bool CGuchMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An ignore flag left over from an earlier run would swallow the user's first edit. kModified
    // is not touched.
    m_nFlags &= ~(kIgnoreIndexEdit | kIgnoreScaleEdit);
    // A library that already holds records is kept, with any changes made to it.
    if (m_library.GetSize() == 0)
        m_library.LoadLibraryA();

    // The current record: the working chord's own, or the first for a chord without a root.
    const CGuitarChunkData& data = m_guch.GetData();
    const int nCount = static_cast<int>(m_library.GetSize());
    // A chord lacking a root or a layout is not looked up. One that has a root but is not found
    // ends with index -1, for which ShowLibPanel shows no chord.
    const int nFound = data.root != 0 && data.layout != 0 ? m_library.FindChord(&data) : -1;
    if (nFound >= 0)
        m_nCurrentIdx = nFound;
    else if (data.root == 0 && nCount > 0)
        m_nCurrentIdx = 0;
    else
        m_nCurrentIdx = -1;

    // Until a chord was chosen in this run the dialog starts from the library's second one.
    if (std::strncmp(m_lastguch.GetData().addition, kUnsetMark, sizeof(m_lastguch.GetData().addition)) == 0) {
        // When the record is read, it overwrites the mark along with the rest, so this start value
        // is not taken again until MarkLastChordUnset runs.
        m_library.GetAt(1, &m_lastguch.GetData());
        m_guch.SetDataDirect(m_lastguch.GetData());
    }

    // "Long Tonality Form" shows the document's spelling.
    m_guch.SetViewMode(guch_label::kShortKindBit, m_guch.GetLongStyle() ? 0 : guch_label::kShortKindBit);
    if (QComboBox* pDisplay = Combo(kIdDisplay)) {
        // The first item added to an empty list becomes current. Unblocked, that would run
        // OnRangeDisplayCombo, which would store mode 0 in the chord and read label fields that
        // are not filled yet.
        const QSignalBlocker blocker(pDisplay);
        pDisplay->clear();
        for (const unsigned int nText : kIdsDisplayModes)
            pDisplay->addItem(QString::fromUtf8(CString::LoadString_(nText).GetString()));
        const int nMode = m_guch.GetDisplayMode();
        pDisplay->setCurrentIndex(nMode >= 0 && nMode < pDisplay->count() ? nMode : -1);
    }
    // The kinds are respelled before the fields are filled, because FillDataPanel looks for the
    // chord's kind in that list by its long or short spelling.
    OnSwapLabelForm();
    FillDataPanel();

    // The edits are paired with their spin boxes before any position is set, as the handlers read
    // the numbers from the edits.
    m_spinIdx.SetBuddy(GetDlgItem(kIdIndexEdit));
    m_spinScale.SetBuddy(GetDlgItem(kIdScaleEdit));
    ShowSlider();
    m_slider.SetPageSize(kPageSize);
    ShowSpin();
    ShowLibPanel();
    ShowFretboardPosition();
    SetRangeQuietly(m_spinScale, kIdScaleEdit, CGuitarChordChunk::kMinDocumentScale,
                    CGuitarChordChunk::kMaxDocumentScale);
    {
        CString strScale;
        strScale.Format("%d", m_guch.GetViewScale());
        // The flag is set just when the text is about to change. If the text stayed the same, no
        // signal would come to clear the flag, and the next number typed by the user would be
        // ignored instead.
        if (EditText(kIdScaleEdit) != strScale)
            m_nFlags |= kIgnoreScaleEdit;
        m_spinScale.SetPos(m_guch.GetViewScale());
    }
    GrayOutOnCurrentIdxChanged();

    // Posted rather than called, so that the command runs after the initialisation has finished;
    // -1 means no start command.
    if (m_nStartCommand != -1)
        PostMessageA(kMsgCommand, static_cast<uint64_t>(m_nStartCommand));

    EnableToolTips(true);
    // The additions offered, with the working chord's own among them.
    if (QComboBox* pAdditions = Combo(kIdAugmentation)) {
        // This refills the list that FillDataPanel has already set, so the chord's addition has to
        // be selected again below.
        FillAugCombo(pAdditions);
        const CGuitarChunkData& chord = m_guch.GetData();
        const QString strAddition =
            QString::fromLatin1(std::string(chord.addition, strnlen(chord.addition, sizeof(chord.addition))).c_str());
        const QSignalBlocker blocker(pAdditions);
        int nIndex = pAdditions->findText(strAddition, Qt::MatchExactly);
        // An addition that is not among those offered is appended, so that it can be selected like
        // the others.
        if (nIndex < 0) {
            pAdditions->addItem(strAddition);
            nIndex = pAdditions->count() - 1;
        }
        pAdditions->setCurrentIndex(nIndex);
    }
    if (m_hWnd != nullptr)
        m_ctrl.SetEmptyGuchText(m_hWnd->findChild<QLabel*>(QStringLiteral("labelMatrix")));
    return true;
}

// The label panel.

bool CGuchMainDlg::FillDataPanel()
{
    // Without a window there is nothing to fill, and the chord stays as it is.
    if (m_hWnd == nullptr)
        return false;
    guch_label::Fill(m_hWnd, m_guch);
    ShowChordName();
    return true;
}

bool CGuchMainDlg::ReadFromDataPanel()
{
    // False also when there is no window, which makes OnRangeComboEdit stop before it searches the
    // library.
    return m_hWnd != nullptr && guch_label::Read(m_hWnd, m_guch);
}

void CGuchMainDlg::ShowChordName()
{
    // The name is built from the working chord, not from the fields, so after user input it is
    // right only once ReadFromDataPanel has run.
    std::string strName;
    m_guch.GetData().ConstructChordName(strName, m_guch.GetLongStyle());
    if (auto* pEdit = qobject_cast<QLineEdit*>(Item(kIdPreview)))
        pEdit->setText(QString::fromLatin1(strName.c_str()));
}

void CGuchMainDlg::OnSwapLabelForm()
{
    guch_label::RespellKinds(m_hWnd, m_guch.GetLongStyle());
    ShowChordName();
}

void CGuchMainDlg::OnRangeCombo(int nID)
{
    OnRangeComboEdit(nID);
}

void CGuchMainDlg::OnRangeDisplayCombo(int nID)
{
    // ReadFromDataPanel does not cover this list, so the mode is stored here. No selection (-1)
    // counts as mode 0.
    if (QComboBox* pDisplay = Combo(kIdDisplay))
        m_guch.SetDisplayModeDirect(std::max(pDisplay->currentIndex(), 0));
    OnRangeComboEdit(nID);
}

void CGuchMainDlg::OnRangeAccidental(int nID)
{
    // The partner is unchecked before OnRangeComboEdit reads the buttons, so the stored letter
    // does not carry sharp and flat together.
    guch_label::UncheckPartner(m_hWnd, nID);
    if (nID == kIdLongTonality) {
        // The choice goes to the document's property and, inverted, to the chord's view-mode bit:
        // long checked clears the bit. Both are set before OnSwapLabelForm, which respells the
        // kinds by GetLongStyle.
        const bool bLong = guch_label::IsChecked(m_hWnd, nID);
        if (IPropertiesOwner* pProperties = GetDocProperties())
            pProperties->SetPropertyValue_bool(CGuitarChordChunk::kPropLongStyle, bLong);
        m_guch.SetViewMode(guch_label::kShortKindBit, bLong ? 0 : guch_label::kShortKindBit);
        OnSwapLabelForm();
    }
    OnRangeComboEdit(nID);
}

void CGuchMainDlg::OnRangeComboEdit(int)
{
    // Nothing changed, so the record and its diagram stay; this also ends the second call when one
    // choice sends two signals with the same label.
    if (!ReadFromDataPanel())
        return;
    // The first record with this label becomes current, or -1 when there is none. The label fields
    // are not refilled afterwards, so a text that is still being typed is left alone.
    m_nCurrentIdx = m_library.FindLabel(&m_guch.GetData(), 0);
    TakeRecordOrClearDiagram();
    ShowChordName();
    ShowSlider();
    ShowSpin();
    ShowLibPanel();
    ShowFretboardPosition();
    GrayOutOnCurrentIdxChanged();
}

// GetAt answers a negative value for an index such as -1. MxReset then clears the diagram while
// the label just typed stays, whereas OnCurrentIdxChanged resets the chord with Reset.
void CGuchMainDlg::TakeRecordOrClearDiagram()
{
    if (m_library.GetAt(m_nCurrentIdx, &m_guch.GetData()) < 0)
        m_guch.GetData().MxReset();
}

// The library panel.

void CGuchMainDlg::SetRangeQuietly(CSpinButtonCtrl& spin, int nEditID, int nFrom, int nTo)
{
    // A number the new range moves is not typed by the user.
    QWidget* pEdit = Item(nEditID);
    // Without the blocker a number moved by the new range would arrive in OnSpinEditIdx or
    // OnSpinEditScale and change the record or the scale. QSignalBlocker accepts null, so a
    // missing edit does no harm.
    const QSignalBlocker blocker(pEdit);
    spin.SetRange32(nFrom, nTo);
}

// Takes the number shown, which is the index plus 1; 0 stands for no current record. The flag
// makes OnSpinEditIdx skip the text change that SetPos causes, so the record is not loaded a
// second time.
void CGuchMainDlg::SetIndexSpin(int nPos)
{
    CString strPos;
    strPos.Format("%d", nPos);
    // Only a text that changes reports the change that is to be ignored.
    if (EditText(kIdIndexEdit) != strPos)
        m_nFlags |= kIgnoreIndexEdit;
    m_spinIdx.SetPos(nPos);
}

void CGuchMainDlg::ShowSpin()
{
    const int nCount = static_cast<int>(m_library.GetSize());
    m_spinIdx.EnableWindow(nCount > 0);
    // The range includes 0 for "no record". It is set before the position: after a 41st chord is
    // added, position 41 lies outside the old range of 40.
    SetRangeQuietly(m_spinIdx, kIdIndexEdit, nCount, 0);
    SetIndexSpin(m_nCurrentIdx + 1);
    if (CWnd* pLabel = GetDlgItem(kIdIndexLabel)) {
        CString strText;
        pLabel->GetWindowText(strText);
        // The caption up to its first bracket is kept and the count is written anew, so "(1..39)"
        // becomes "(1..40)" instead of a second range being appended.
        const int nBracket = strText.Find('(');
        CString strRange;
        strRange.Format("(1..%d)", nCount);
        pLabel->SetWindowText((nBracket >= 0 ? strText.Left(nBracket) : strText) + strRange);
    }
}

void CGuchMainDlg::ShowSlider()
{
    const int nCount = static_cast<int>(m_library.GetSize());
    m_slider.EnableWindow(nCount > 0);
    // The slider works with the index itself, not the number shown, and starts at -1 so that "no
    // record" has a position. An empty library gives the range -1 to -1.
    m_slider.SetRange(-1, nCount - 1);
    m_slider.SetPos(std::min(m_nCurrentIdx, nCount - 1));
}

void CGuchMainDlg::ShowLibPanel()
{
    // The control is given the working chord itself, not a library record, so a later change to
    // m_guch needs a repaint and no new SetGuch. Null stands for no current record.
    m_ctrl.SetGuch(m_nCurrentIdx == -1 ? nullptr : &m_guch);
}

void CGuchMainDlg::ShowFretboardPosition()
{
    int nOrdinal = m_nCurrentIdx;
    // The index goes in by way of nOrdinal, which then holds the record's place among the
    // fretboards counted. The third of five is shown as "3/5".
    const int nGroup = m_library.CountFretboards(nOrdinal);
    if (CWnd* pLabel = GetDlgItem(kIdPositionLabel)) {
        CString strText;
        strText.Format("%d/%d", nOrdinal + 1, nGroup);
        pLabel->SetWindowText(strText);
    }
    if (auto* pPrimary = qobject_cast<QAbstractButton*>(Item(kIdPrimary))) {
        const QSignalBlocker blocker(pPrimary);
        // The group size is tested first, so that the library is not indexed when no fretboard was
        // counted. A single fretboard leaves nothing to choose between, so the button is enabled
        // from two upwards.
        pPrimary->setChecked(nGroup > 0 && m_library[m_nCurrentIdx].IsPrimary());
        pPrimary->setEnabled(nGroup > 1);
    }
}

void CGuchMainDlg::GrayOutOnCurrentIdxChanged()
{
    QWidget* pChange = Item(kIdChange);
    const bool bCurrent = m_nCurrentIdx >= 0 && m_nCurrentIdx < static_cast<int>(m_library.GetSize());
    // The Change button's own state serves as the memory of the last refresh: Delete and Reorder
    // are updated when it flips.
    if (pChange == nullptr || pChange->isEnabled() == bCurrent)
        return;
    pChange->setEnabled(bCurrent);
    if (QWidget* pDelete = Item(kIdDelete))
        pDelete->setEnabled(bCurrent);
    if (QWidget* pReorder = Item(kIdReorder))
        pReorder->setEnabled(m_library.GetSize() > 1);
}

// Loads the record at m_nCurrentIdx, which the caller must have set, and refreshes the fields from
// it. Fill blocks the fields' signals, so this does not lead back into OnRangeComboEdit.
void CGuchMainDlg::OnCurrentIdxChanged()
{
    if (m_library.GetAt(m_nCurrentIdx, &m_guch.GetData()) < 0)
        m_guch.GetData().Reset();
    ShowLibPanel();
    ShowFretboardPosition();
    FillDataPanel();
    GrayOutOnCurrentIdxChanged();
}

// The flag is cleared as it is read, so one set flag covers one text change and the next one
// counts as the user's.
bool CGuchMainDlg::TakeOwnChange(unsigned int nFlag)
{
    const bool bOwn = (m_nFlags & nFlag) != 0;
    m_nFlags &= ~nFlag;
    return bOwn;
}

CString CGuchMainDlg::EditText(int nID)
{
    CString strText;
    if (CWnd* pEdit = GetDlgItem(nID))
        pEdit->GetWindowText(strText);
    return strText;
}

void CGuchMainDlg::OnSpinEditIdx()
{
    if (TakeOwnChange(kIgnoreIndexEdit))
        return;
    const CString strText = EditText(kIdIndexEdit);
    const int nValue = std::atoi(strText.GetString());
    const int nCount = static_cast<int>(m_library.GetSize());
    // Keeps the index within the library. With 40 records, 55 gives 39, and 0 or a text that is no
    // number gives 0; an empty library gives -1.
    m_nCurrentIdx = std::max(std::min(nValue - 1, nCount - 1), nCount > 0 ? 0 : -1);
    // A number that was out of range is replaced by the one in use, so the edit and the current
    // record agree.
    if (nValue != m_nCurrentIdx + 1)
        SetIndexSpin(m_nCurrentIdx + 1);
    m_slider.SetPos(m_nCurrentIdx);
    OnCurrentIdxChanged();
}

void CGuchMainDlg::OnSpinEditScale()
{
    if (TakeOwnChange(kIgnoreScaleEdit))
        return;
    const CString strText = EditText(kIdScaleEdit);
    // Text that is no number reads as 0 and so becomes the smallest scale allowed.
    const int nScale =
        std::clamp(std::atoi(strText.GetString()), static_cast<int>(CGuitarChordChunk::kMinDocumentScale),
                   static_cast<int>(CGuitarChordChunk::kMaxDocumentScale));
    CString strScale;
    strScale.Format("%d", nScale);
    // Compares texts, not numbers, because the signal follows the text: "0100" and "100" are the
    // same scale but still cause a change.
    if (strScale != strText)
        m_nFlags |= kIgnoreScaleEdit;
    m_spinScale.SetPos(nScale);
    // The scale is kept in the document's property, when there is an owner, and in the working
    // chord, which is what the diagram shows.
    if (IPropertiesOwner* pProperties = GetDocProperties())
        pProperties->SetPropertyValue_int(CGuitarChordChunk::kPropDiagramScale, nScale);
    Rescale(&m_guch, nScale, &m_ctrl);
}

void CGuchMainDlg::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    const int nCount = static_cast<int>(m_library.GetSize());
    // The pointer serves here as an identity: it is compared with the addresses of the dialog's
    // own controls, and the cast does not make them scroll bars. An unknown one goes to the base
    // class.
    if (pScrollBar == reinterpret_cast<CScrollBar*>(&m_spinScale)) {
        Rescale(&m_guch, m_spinScale.GetPos(), &m_ctrl);
    } else if (pScrollBar == reinterpret_cast<CScrollBar*>(&m_spinIdx)) {
        const int nSpin = m_spinIdx.GetPos();
        m_nCurrentIdx = nSpin - 1;
        // 0 means no record, but a library with records moves on to its first one instead, and the
        // slider follows.
        if (nSpin == 0 && nCount > 0) {
            m_nCurrentIdx = 0;
            m_slider.SetPos(0);
        }
        SetIndexSpin(m_nCurrentIdx + 1);
        OnCurrentIdxChanged();
    } else if (pScrollBar == reinterpret_cast<CScrollBar*>(&m_slider)) {
        // The slider can stand at -1, in which case OnCurrentIdxChanged finds no record and resets
        // the chord.
        m_nCurrentIdx = m_slider.GetPos();
        SetIndexSpin(m_nCurrentIdx + 1);
        OnCurrentIdxChanged();
    } else {
        CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
    }
}

// The caller sets m_nCurrentIdx first, because the panels refreshed here show that record. The
// kinds are respelled before FillDataPanel for the same reason as in OnInitDialog.
void CGuchMainDlg::RefreshAfterEdit(const CGuitarChordChunk& edited)
{
    CopyChord(edited, m_guch);
    m_nFlags |= kModified;
    if (m_ctrl.m_hWnd != nullptr)
        m_ctrl.Invalidate();
    OnSwapLabelForm();
    FillDataPanel();
    ShowSlider();
    ShowSpin();
    ShowLibPanel();
    ShowFretboardPosition();
    GrayOutOnCurrentIdxChanged();
}

void CGuchMainDlg::OnAdd()
{
    // Given the library, the edit dialog is in add mode and appends chords itself. Its result is
    // therefore not used; what happened is read from the library afterwards.
    CGuchEditDlg dialog(CGuchEditDlg::kIdsAddTitle, this, 0, &m_library);
    CopyChord(m_guch, dialog.m_guch);
    dialog.m_guch.SetPropertiesOwner(GetDocProperties());
    dialog.m_guch.SetViewScale(kEditScale);
    CGuitarChunkData& data = dialog.m_guch.GetData();
    // The dialog should open with a complete chord: a missing root brings the default chord, a
    // missing layout the default diagram.
    if (data.root == 0)
        data.SetDefault();
    if (data.layout == 0)
        data.MxSetDefault();
    const auto nBefore = m_library.GetSize();
    dialog.DoModal();
    // Looks for the chord the dialog ended with. When it is in the library it becomes the current
    // record; otherwise the working chord stays and a changed size is the sign that others were
    // added.
    const int nFound = m_library.FindChord(&dialog.m_guch.GetData());
    if (nFound >= 0) {
        m_nCurrentIdx = nFound;
        RefreshAfterEdit(dialog.m_guch);
    } else if (m_library.GetSize() != nBefore) {
        // Chords added before the last one was changed again are kept as well.
        m_nFlags |= kModified;
    }
}

void CGuchMainDlg::OnEdit()
{
    // Stays Cancel when there is no current record, so a dialog started for this command still
    // gets an answer below.
    int nResult = kIdCancel;
    if (m_nCurrentIdx >= 0 && m_nCurrentIdx < static_cast<int>(m_library.GetSize())) {
        // A null library puts the edit dialog in change mode. It works on a copy, and the record
        // is replaced after OK alone.
        CGuchEditDlg dialog(CGuchEditDlg::kIdsChangeTitle, this, 0, nullptr);
        CopyChord(m_guch, dialog.m_guch);
        dialog.m_guch.SetPropertiesOwner(GetDocProperties());
        dialog.m_guch.SetViewScale(kEditScale);
        nResult = dialog.DoModal();
        if (nResult == kIdOk) {
            m_library.SetAt(m_nCurrentIdx, &dialog.m_guch.GetData());
            RefreshAfterEdit(dialog.m_guch);
        }
    }
    // Started just to change a chord, this dialog passes the edit dialog's result on to itself as
    // a command, so OK or Cancel there answers for both.
    if (m_nStartCommand == kIdChange)
        PostMessageA(kMsgCommand, static_cast<uint64_t>(nResult));
}

void CGuchMainDlg::OnDelete()
{
    if (m_nCurrentIdx < 0 || m_nCurrentIdx >= static_cast<int>(m_library.GetSize()))
        return;
    m_library.RemoveAt(m_nCurrentIdx);
    m_nFlags |= kModified;
    // The diagram is cleared but the label is kept, so the search finds another fretboard of the
    // same chord if the library has one. Otherwise the index becomes -1 and the diagram stays
    // empty.
    m_guch.GetData().MxReset();
    m_nCurrentIdx = m_library.FindLabel(&m_guch.GetData(), 0);
    if (m_nCurrentIdx >= 0)
        m_library.GetAt(m_nCurrentIdx, &m_guch.GetData());
    ShowSlider();
    ShowSpin();
    ShowLibPanel();
    ShowFretboardPosition();
    GrayOutOnCurrentIdxChanged();
}

void CGuchMainDlg::OnPrimary()
{
    if (m_nCurrentIdx < 0 || m_nCurrentIdx >= static_cast<int>(m_library.GetSize()))
        return;
    if (guch_label::IsChecked(m_hWnd, kIdPrimary)) {
        // Setting a primary fretboard is followed by a sort, which can move the record and change
        // the index. Unchecking clears the record's bit and leaves the order alone.
        m_library.SetPrimaryFretboard(m_nCurrentIdx);
        OnReorder();
    } else {
        m_library[m_nCurrentIdx].position &= static_cast<unsigned char>(~CGuitarChunkData::kPrimary);
    }
    m_nFlags |= kModified;
}

void CGuchMainDlg::OnReorder()
{
    if (m_library.GetSize() == 0)
        return;
    m_library.Sort();
    // Sorting moves records, so the old index may now belong to another chord; the current one is
    // found again by its content.
    m_nCurrentIdx = m_library.FindChord(&m_guch.GetData());
    m_nFlags |= kModified;
    GuchPopup(kPopupMs);
    ShowSlider();
    ShowSpin();
    ShowFretboardPosition();
}

void CGuchMainDlg::OnOther()
{
    // The dialog works on this library directly. The results tested below are those taken as a
    // change to it; after another result nothing here needs a refresh.
    CGuchAdvancedDlg dialog(&m_library, this);
    const int nResult = dialog.DoModal();
    if (nResult != CGuchAdvancedDlg::kResultImported && nResult != CGuchAdvancedDlg::kResultReset
        && nResult != CGuchAdvancedDlg::kResultCleared && nResult != -1)
        return;
    m_nFlags |= kModified;
    // The old index means nothing after such a change, so the dialog starts again at the first
    // record, or with the default chord when the library is empty.
    if (m_library.GetSize() > 0) {
        m_nCurrentIdx = 0;
        m_library.GetAt(0, &m_guch.GetData());
    } else {
        m_nCurrentIdx = -1;
        m_guch.GetData().SetDefault();
    }
    FillDataPanel();
    ShowSlider();
    ShowSpin();
    ShowLibPanel();
    ShowFretboardPosition();
    GrayOutOnCurrentIdxChanged();
}

// True when the library was written. False covers nothing to save, no file name and a failed
// write; after a failure kModified stays set, so a later call tries again.
bool CGuchMainDlg::SaveLib()
{
    CString strPath;
    if ((m_nFlags & kModified) == 0 || CGuchLibrary::GenerateLibFileName(strPath) == 0)
        return false;
    if (m_library.Save(strPath.GetString()) != 0) {
        // The user learns that the changes were not kept.
        CString strMessage;
        AfxFormatString1(strMessage, kIdsAccessDenied, strPath.GetString());
        AfxMessageBox(strMessage.GetString());
        return false;
    }
    m_nFlags &= ~kModified;
    return true;
}

void CGuchMainDlg::OnOK()
{
    SaveLib();
    CopyChunkTo(&m_lastguch);
    EndDialog(kIdOk);
}

// Cancel does not undo anything done in this dialog: changes to the library are saved and the
// chord is remembered just as with OK. What differs is the result the caller gets.
void CGuchMainDlg::OnCancel()
{
    SaveLib();
    CopyChunkTo(&m_lastguch);
    EndDialog(kIdCancel);
}

// The working chord.

void CGuchMainDlg::CreateEmptyChunk(int nViewMode, int nViewScale)
{
    // The mask ~0 replaces all view-mode bits. The chord's record is not cleared here.
    m_guch.SetViewMode(~0, nViewMode);
    m_guch.SetViewScale(nViewScale);
}

void CGuchMainDlg::Rescale(CGuitarChordChunk* pGuch, int nScale, CGuchCtrl* pCtrl)
{
    if (pGuch == nullptr)
        return;
    pGuch->SetViewScale(nScale);
    // Repaints when the control has a window and shows this very chord; another chord's diagram is
    // not affected by the scale.
    if (pCtrl != nullptr && pCtrl->m_hWnd != nullptr && pCtrl->GetGuch() == pGuch)
        pCtrl->Invalidate();
}

// Null leaves the working chord unchanged. Scale and properties owner are not taken over, as
// CopyChord does not set them.
void CGuchMainDlg::CopyChunkFrom(const CGuitarChordChunk* pGuch)
{
    if (pGuch != nullptr)
        CopyChord(*pGuch, m_guch);
}

void CGuchMainDlg::CopyChunkTo(CGuitarChordChunk* pGuch) const
{
    if (pGuch != nullptr)
        CopyChord(m_guch, *pGuch);
}

// Takes the record alone, so the working chord keeps its own display mode and view mode, unlike
// with CopyChunkFrom.
void CGuchMainDlg::CopyChunkDataFrom(const CGuitarChordChunk* pGuch)
{
    if (pGuch != nullptr)
        m_guch.SetDataDirect(pGuch->GetData());
}

void CGuchMainDlg::CopyChunkDataTo(CGuitarChordChunk* pGuch) const
{
    if (pGuch != nullptr)
        pGuch->SetDataDirect(m_guch.GetData());
}

// The owner comes from the working chord and can be null, so callers test it before they store a
// property.
IPropertiesOwner* CGuchMainDlg::GetDocProperties() const
{
    return m_guch.GetDocProperties();
}

} // namespace vq
