/*
 * Edits a table of text styles directly: the handlers write to the selected style and then redraw
 * what depends on it. m_nSelected ties the style list, the detail controls and the table together,
 * while m_libraryRows maps the library list, which leaves out styles the score has, to library
 * indexes. FillStyles rebuilds the list and ends in ShowStyle; FillLibrary must run again after
 * changes that can alter which library styles match. CTextStyleDlgInterface supplies a copy of the
 * score's table, so cancelling leaves the score untouched.
 */
#include "UI/Dialogs/Symbols/TextStyleDlg.h"

#include "Mac/MacMFC/Dialog/ColorDialog.h"
#include "Mac/MacMFC/Dialog/FontDialog.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "UI/Dialogs/Symbols/TextStyleFont.h"

#include "ui_TextStyleDlg.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vq {

namespace {

using TextStyleForm = VQQtDialogUIImpl<Ui::CTextStyleDlg>;

// The init flag makes the font dialog start from the record passed to it, here the style's present
// font.
constexpr uint32_t kFontFlags = CFontDialog::kCfInitToLogFontStruct | 0x1;
constexpr int kSampleMinPixels = 8;
constexpr int kSampleMaxPixels = 36;

// The name may fill its array with no terminator, so the length is bounded by the array before the
// bytes are read as UTF-8.
QString NameOf(const tagETextStyle& style)
{
    return QString::fromUtf8(std::string(style.name, strnlen(style.name, sizeof(style.name))).c_str());
}

// Red is the lowest byte and blue the third: 0xFF8000 gives red 0, green 128, blue 255.
QColor ColorOf(uint32_t nColorRef)
{
    return QColor(static_cast<int>(nColorRef & 0xFF), static_cast<int>((nColorRef >> 8) & 0xFF),
                  static_cast<int>((nColorRef >> 16) & 0xFF));
}

// Clearing first removes the tail of a longer old name. At most size - 1 bytes are copied, so the
// last byte stays zero and longer names are cut.
void SetName(tagETextStyle& style, const std::string& strName)
{
    std::memset(style.name, 0, sizeof(style.name));
    std::memcpy(style.name, strName.data(), std::min(strName.size(), sizeof(style.name) - 1));
}

} // namespace

// The table is held by reference and must outlive the dialog. nSelected may be out of range here;
// OnInitDialog clamps it.
CTextStyleDlg::CTextStyleDlg(CETextStyleMgr& styles, int nSelected, bool bLibrary, CWnd* pParent)
    : CDialog(kIDD, pParent), m_styles(styles), m_nSelected(nSelected), m_bLibrary(bLibrary),
      m_pLibrary(std::make_unique<CETextStyleLib>())
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CTextStyleDlg::~CTextStyleDlg() = default;

VQQtDialog* CTextStyleDlg::CreateQtDialog()
{
    auto* pUI = new TextStyleForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CTextStyleDlg* pForm = pUI->Ui();
    // With pDialog as context the connections end with the Qt dialog.
    QObject::connect(pForm->listStyles, &QListWidget::currentRowChanged, pDialog,
                     [this](int nRow) { OnSelectStyle(nRow); });
    // textEdited fires for typing and not for setText, so ShowStyle can fill the box without
    // calling OnNameChanged.
    QObject::connect(pForm->lineEditName, &QLineEdit::textEdited, pDialog, [this] { OnNameChanged(); });
    QObject::connect(pForm->btnFont, &QPushButton::clicked, pDialog, [this] { OnFont(); });
    QObject::connect(pForm->btnColor, &QPushButton::clicked, pDialog, [this] { OnColor(); });
    for (QAbstractButton* pButton :
         {static_cast<QAbstractButton*>(pForm->checkBoxFrame), static_cast<QAbstractButton*>(pForm->radioEllipse),
          static_cast<QAbstractButton*>(pForm->radioRectangle)})
        QObject::connect(pButton, &QAbstractButton::clicked, pDialog, [this] { OnFrame(); });
    QObject::connect(pForm->btnNew, &QPushButton::clicked, pDialog, [this] { OnNew(); });
    QObject::connect(pForm->btnLibrary, &QPushButton::toggled, pDialog, [this](bool bOn) { OnShowLibrary(bOn); });
    QObject::connect(pForm->btnImport, &QPushButton::clicked, pDialog, [this] { OnImport(); });
    QObject::connect(pForm->btnAddToLibrary, &QPushButton::clicked, pDialog, [this] { OnAddToLibrary(); });
    return pDialog;
}

// Null while there is no Qt dialog, which the callers test. The cast relies on CreateQtDialog
// having built the dialog with a TextStyleForm.
Ui::CTextStyleDlg* CTextStyleDlg::Form() const
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pUI = pDialog != nullptr ? static_cast<const TextStyleForm*>(pDialog->GetUI()) : nullptr;
    // The form's widgets change under a const dialog's handlers; the form itself does not.
    return pUI != nullptr ? const_cast<Ui::CTextStyleDlg*>(pUI->Ui()) : nullptr;
}

// Null for row -1 and for an empty table. The pointer leads into the table itself, so writes
// through it edit the style; fetch it anew after adding styles.
tagETextStyle* CTextStyleDlg::Selected()
{
    return m_nSelected >= 0 && m_nSelected < m_styles.GetSize() ? &m_styles.GetAt(m_nSelected) : nullptr;
}

bool CTextStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(CString::LoadString_(kIdsTitle).GetString());
    // An index of 9 in a table of 5 becomes 4. An empty table gives 0, for which Selected still
    // returns null.
    m_nSelected = std::clamp(m_nSelected, 0, std::max(m_styles.GetSize() - 1, 0));
    FillStyles();
    FillLibrary();
    if (Ui::CTextStyleDlg* pForm = Form()) {
        // setChecked would emit toggled and run OnShowLibrary; the signal is blocked and the
        // visibility set directly, which also covers a button already in that state.
        const QSignalBlocker blocker(pForm->btnLibrary);
        pForm->btnLibrary->setChecked(m_bLibrary);
        pForm->groupBoxLibrary->setVisible(m_bLibrary);
    }
    return true;
}

void CTextStyleDlg::FillStyles()
{
    Ui::CTextStyleDlg* pForm = Form();
    if (pForm == nullptr)
        return;
    {
        // Clearing and refilling the list changes its current row. Unblocked, that would call
        // OnSelectStyle and overwrite m_nSelected before it is used to restore the selection.
        const QSignalBlocker blocker(pForm->listStyles);
        pForm->listStyles->clear();
        for (int i = 0; i < m_styles.GetSize(); ++i)
            pForm->listStyles->addItem(NameOf(m_styles.GetAt(i)));
        pForm->listStyles->setCurrentRow(m_nSelected);
    }
    ShowStyle();
}

void CTextStyleDlg::ShowStyle()
{
    Ui::CTextStyleDlg* pForm = Form();
    const tagETextStyle* pStyle = Selected();
    if (pForm == nullptr)
        return;
    for (QWidget* pWidget : {static_cast<QWidget*>(pForm->lineEditName), static_cast<QWidget*>(pForm->btnFont),
                             static_cast<QWidget*>(pForm->btnColor), static_cast<QWidget*>(pForm->checkBoxFrame),
                             static_cast<QWidget*>(pForm->btnNew), static_cast<QWidget*>(pForm->btnAddToLibrary)})
        pWidget->setEnabled(pStyle != nullptr);
    if (pStyle == nullptr)
        return;
    // Setting equal text again would still move the cursor to the end and drop the edit's undo
    // history.
    if (pForm->lineEditName->text() != NameOf(*pStyle))
        pForm->lineEditName->setText(NameOf(*pStyle));
    QFont font(
        QString::fromUtf8(std::string(pStyle->faceName, strnlen(pStyle->faceName, sizeof(pStyle->faceName))).c_str()));
    // A font height may be negative, so its size is taken without the sign and kept drawable: -12
    // gives 12 pixels, -72 gives 36 and 0 gives 8.
    font.setPixelSize(std::clamp(std::abs(pStyle->height), kSampleMinPixels, kSampleMaxPixels));
    // The sample knows just bold or not: weight 700 shows bold, 500 regular.
    font.setBold(pStyle->weight >= 600);
    font.setItalic(pStyle->italic != 0);
    pForm->labelFontSample->setFont(font);
    QPalette palette = pForm->labelColorSample->palette();
    palette.setColor(QPalette::Window, ColorOf(pStyle->colour));
    pForm->labelColorSample->setPalette(palette);
    const bool bFrame = (pStyle->attributes & kFrame) != 0;
    // Both shape bits are compared, so attributes 0x3 show a framed rectangle and 0x1 a framed
    // ellipse; any shape other than kRectangle shows as ellipse.
    const bool bRectangle = (pStyle->attributes & kShapeMask) == kRectangle;
    for (QAbstractButton* pButton :
         {static_cast<QAbstractButton*>(pForm->checkBoxFrame), static_cast<QAbstractButton*>(pForm->radioEllipse),
          static_cast<QAbstractButton*>(pForm->radioRectangle)})
        pButton->blockSignals(true);
    pForm->checkBoxFrame->setChecked(bFrame);
    pForm->radioEllipse->setChecked(!bRectangle);
    pForm->radioRectangle->setChecked(bRectangle);
    pForm->radioEllipse->setEnabled(bFrame);
    pForm->radioRectangle->setEnabled(bFrame);
    for (QAbstractButton* pButton :
         {static_cast<QAbstractButton*>(pForm->checkBoxFrame), static_cast<QAbstractButton*>(pForm->radioEllipse),
          static_cast<QAbstractButton*>(pForm->radioRectangle)})
        pButton->blockSignals(false);
}

void CTextStyleDlg::FillLibrary()
{
    Ui::CTextStyleDlg* pForm = Form();
    if (pForm == nullptr)
        return;
    // Cleared and filled in step with the list, so row n of the list is library style
    // m_libraryRows[n]. If the score has style 1 of four, the rows map to 0, 2 and 3.
    m_libraryRows.clear();
    pForm->listLibrary->clear();
    // Only what the score does not have yet.
    for (int i = 0; i < m_pLibrary->GetSize(); ++i) {
        if (m_styles.Find(m_pLibrary->GetAt(i)) >= 0)
            continue;
        m_libraryRows.push_back(i);
        pForm->listLibrary->addItem(NameOf(m_pLibrary->GetAt(i)));
    }
}

// The row is -1 when the list has no current item; Selected then gives null and ShowStyle disables
// the controls.
void CTextStyleDlg::OnSelectStyle(int nRow)
{
    m_nSelected = nRow;
    ShowStyle();
}

void CTextStyleDlg::OnNameChanged()
{
    Ui::CTextStyleDlg* pForm = Form();
    tagETextStyle* pStyle = Selected();
    if (pForm == nullptr || pStyle == nullptr)
        return;
    // Written to the table at each edit. The list shows the name read back from the style, so a
    // cut name appears there as stored.
    SetName(*pStyle, pForm->lineEditName->text().toUtf8().toStdString());
    if (QListWidgetItem* pItem = pForm->listStyles->item(m_nSelected))
        pItem->setText(NameOf(*pStyle));
}

void CTextStyleDlg::OnFont()
{
    tagETextStyle* pStyle = Selected();
    if (pStyle == nullptr)
        return;
    // The font dialog works on a local record, so cancelling leaves the style as it was.
    tagLOGFONTA font = LogFontOf(*pStyle);
    CFontDialog dialog(&font, kFontFlags, nullptr, nullptr);
    if (dialog.DoModal() != kIdOk)
        return;
    // The font record has no colour; the style's own is passed through to keep it.
    WriteLogFont(*pStyle, font, pStyle->colour);
    ShowStyle();
    // The changed style may now equal a library style, or no longer equal one, so the filtered
    // list is built again.
    FillLibrary();
}

void CTextStyleDlg::OnColor()
{
    tagETextStyle* pStyle = Selected();
    if (pStyle == nullptr)
        return;
    CColorDialog dialog(pStyle->colour, 0, nullptr);
    if (dialog.DoModal() != kIdOk)
        return;
    pStyle->colour = dialog.GetColor();
    ShowStyle();
    FillLibrary();
}

void CTextStyleDlg::OnFrame()
{
    Ui::CTextStyleDlg* pForm = Form();
    tagETextStyle* pStyle = Selected();
    if (pForm == nullptr || pStyle == nullptr)
        return;
    // Clears the frame and shape bits and keeps the others: 0x13 without a frame becomes 0x10. As
    // the shape goes with the frame, ShowStyle falls back to the ellipse, and a frame switched on
    // again starts as one.
    uint32_t nAttributes = pStyle->attributes & ~(kFrame | kShapeMask);
    if (pForm->checkBoxFrame->isChecked())
        nAttributes |= kFrame | (pForm->radioRectangle->isChecked() ? kRectangle : 0);
    pStyle->attributes = nAttributes;
    ShowStyle();
    FillLibrary();
}

void CTextStyleDlg::OnNew()
{
    const tagETextStyle* pStyle = Selected();
    if (pStyle == nullptr)
        return;
    // A full copy, so the new style starts with the font, colour and frame of the selected one and
    // nothing points into the table while it grows.
    tagETextStyle style = *pStyle;
    CString strName;
    // Numbered from the count before adding: a table of five gets "Style 6".
    strName.Format("Style %d", m_styles.GetSize() + 1);
    SetName(style, strName.GetString());
    m_styles.Add(style);
    // Relies on Add putting the style last.
    m_nSelected = m_styles.GetSize() - 1;
    FillStyles();
    FillLibrary();
}

void CTextStyleDlg::OnShowLibrary(bool bShow)
{
    m_bLibrary = bShow;
    if (Ui::CTextStyleDlg* pForm = Form())
        pForm->groupBoxLibrary->setVisible(bShow);
}

void CTextStyleDlg::OnImport()
{
    Ui::CTextStyleDlg* pForm = Form();
    if (pForm == nullptr)
        return;
    bool bImported = false;
    for (int nRow = 0; nRow < pForm->listLibrary->count(); ++nRow) {
        if (!pForm->listLibrary->item(nRow)->isSelected())
            continue;
        // The list hides some library styles, so the row must go through m_libraryRows. The
        // mapping holds during the loop because FillLibrary runs after it.
        const tagETextStyle& style = m_pLibrary->GetAt(m_libraryRows[static_cast<size_t>(nRow)]);
        // Two rows may hold equal styles: the second one is there already.
        if (m_styles.Find(style) < 0) {
            m_styles.Add(style);
            bImported = true;
        }
    }
    if (!bImported)
        return;
    // The last style imported becomes the selected one; when none was added, the earlier return
    // keeps the selection.
    m_nSelected = m_styles.GetSize() - 1;
    FillStyles();
    FillLibrary();
}

void CTextStyleDlg::OnAddToLibrary()
{
    const tagETextStyle* pStyle = Selected();
    if (pStyle == nullptr)
        return;
    const std::string strName(pStyle->name, strnlen(pStyle->name, sizeof(pStyle->name)));
    // The match here is by name alone, unlike the Find of whole styles in FillLibrary, so a
    // library style of the same name but another look is found and may be replaced.
    const int nExisting = m_pLibrary->FindName(strName.c_str());
    if (nExisting >= 0) {
        CString strQuestion;
        strQuestion.Format(CString::LoadString_(kIdsReplaceInLibrary).GetString(), strName.c_str());
        if (AfxMessageBox(strQuestion.GetString(), kMbYesNo | kMbIconQuestion) != kIdYes)
            return;
        // Overwritten in its place, so the library's other indexes do not shift. This changes the
        // library and not the table, so cancelling the dialog does not take it back.
        m_pLibrary->GetAt(nExisting) = *pStyle;
    } else {
        m_pLibrary->Add(*pStyle);
    }
    CString strDone;
    strDone.Format(CString::LoadString_(kIdsAddedToLibrary).GetString(), strName.c_str());
    AfxMessageBox(strDone.GetString(), kMbIconInformation);
    // A replaced entry now equals a style in the table and drops out of the list of importable
    // ones.
    FillLibrary();
}

CTextStyleDlgInterface::CTextStyleDlgInterface(CScore* pScore, CScoreOperator* pOperator)
    : m_pScore(pScore), m_pOperator(pOperator)
{}

int CTextStyleDlgInterface::ProcessTextStyleDlg(int nSelected, bool bLibrary)
{
    // The constructor takes the pointers unchecked; without a score or operator the call counts as
    // cancelled and no dialog opens.
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return CDialog::kIdCancel;
    CETextStyleMgr copy = m_pScore->GetTextStyles();
    int nResult = CDialog::kIdCancel;
    {
        // The inner block destroys the dialog, and with it its library object, before the score is
        // changed.
        CTextStyleDlg dialog(copy, nSelected, bLibrary);
        nResult = dialog.DoModal();
    }
    // After OK with an unchanged table no operation is opened, so no empty undo step arises.
    if (nResult != CDialog::kIdOk || copy == m_pScore->GetTextStyles())
        return nResult;
    m_pOperator->BeginOperation(kStepChangeTextStyles);
    // The atom takes the edited table and must run between BeginOperation and FinishOperation to
    // belong to the step.
    m_pOperator->ExecuteAtom(std::make_unique<COpScoreTextStylesChange>(m_pScore, 0, copy));
    m_pOperator->FinishOperation();
    return nResult;
}

} // namespace vq
