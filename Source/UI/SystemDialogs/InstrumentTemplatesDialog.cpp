/*
 * Runs a dialog that edits a table of voices in place: row i of the list stands for voice i of
 * m_voices, and a separate strip shows the colours. The rows hold no text; they are painted from
 * m_voices, while each row's item data carries its colour. A press is turned into a cell kept in
 * m_editCell, and that cell decides which hidden editor is laid over the row and where its value
 * is stored. OnOK and OnCancel first end an open edit and only act on the dialog itself when none
 * is open. The table can also be loaded from and saved to a user file.
 */
#include "UI/SystemDialogs/InstrumentTemplatesDialog.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/QtColor.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Setup/MidiInstruments.h"
#include "UI/Dialogs/General/VQColorDlg.h"
#include "UI/Themes/Theme.h"
#include "UI/UiLogging.h"

#include "ui_InstrumentTemplatesDialog.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <cstring>

namespace vq {

namespace {

using TemplatesForm = VQQtDialogUIImpl<Ui::CInstrumentTemplatesDlg>;

constexpr uint32_t kEndScroll = 8;
// The Windows code of WM_LBUTTONDOWN, posted to the dialog when the list is pressed.
constexpr uint32_t kMsgLButtonDown = 513;
constexpr unsigned int kClipped = 4;
// A COLORREF holds its bytes as 0x00BBGGRR, so this value is red, not blue.
constexpr COLORREF kPercussionText = 0x0000FF;
// The transposition combo runs downwards from +24: item = 24 - transposition. Item 0 is +24, item
// 24 is 0 and item 26 is -2.
constexpr int kTransposeSpan = 24;
constexpr unsigned int kIdsUnexpectedFormat = 61728;
constexpr unsigned int kIdsSaveDenied = 61732;

// The text cut at the last whole UTF-8 character within the field's bytes.
void StoreCut(char* pField, size_t nBytes, const QString& strText)
{
    const QByteArray bytes = strText.toUtf8();
    // Example with nBytes 3 and a text of "ab" plus a two-byte character, 4 bytes in all: the cut
    // starts at 3, byte 3 is a continuation byte, so the length drops to 2 and "ab" is stored. A
    // text that fits whole skips the loop.
    size_t nLength = std::min(static_cast<size_t>(bytes.size()), nBytes);
    // A continuation byte at the cut means its character does not fit whole.
    while (nLength > 0 && nLength < static_cast<size_t>(bytes.size())
           && (static_cast<unsigned char>(bytes[static_cast<qsizetype>(nLength)]) & 0xC0) == 0x80)
        --nLength;
    std::memcpy(pField, bytes.constData(), nLength);
    // The terminator comes after up to nBytes bytes of text, so the field must have room for
    // nBytes + 1.
    pField[nLength] = '\0';
}

// Without a theme the fallback is used, so the rows can be painted either way.
COLORREF RoleColor(int nRole, COLORREF clrFallback)
{
    if (CTheme::Get() == nullptr)
        return clrFallback;
    return CTheme::GetColorRef(static_cast<CTheme::PaletteRole>(nRole));
}

} // namespace

// The strip draws its bands from the list's top row, so it has to be repainted while the list
// scrolls. The end-of-scroll notice moves nothing and is left out.
void CVoiceColorsListBox::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    if (nSBCode != kEndScroll && m_pDialog != nullptr) {
        if (CWnd* pColors = m_pDialog->GetDlgItem(CInstrumentTemplatesDialog::kIdColors))
            pColors->Invalidate();
    }
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CVoiceColorsListBox::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (m_pDialog != nullptr)
        m_pDialog->OnDrawItem(GetDlgCtrlID(), lpDrawItemStruct);
}

// Passes the press on to the dialog, which does the hit testing for the cells. The point is
// converted from list to screen to dialog coordinates, because the dialog's handler expects its
// own.
void CVoiceColorsListBox::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CListBox::OnLButtonDown(nFlags, point);
    CWnd* pParent = m_pDialog;
    if (pParent == nullptr)
        return;
    ClientToScreen(&point);
    pParent->ScreenToClient(&point);
    // Packed as Windows does for mouse messages: y in the high 16 bits, x in the low 16. Masking
    // keeps a negative coordinate from spilling into the other half.
    const auto nPoint =
        static_cast<int64_t>((static_cast<uint32_t>(point.y & 0xFFFF) << 16) | static_cast<uint32_t>(point.x & 0xFFFF));
    // Posted rather than called, so the list has finished its own handling of the press before the
    // dialog may disable it for an edit.
    pParent->PostMessageA(kMsgLButtonDown, nFlags, nPoint);
}

// Paints one band for each list row from the top one down, in the colour held by the row's item
// data. The row rectangles are the list's own and are used unchanged in the strip, so the two must
// start at the same height for the bands to line up.
void CVoiceColorsStatic::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_pList == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    for (int nRow = m_pList->GetTopIndex(); nRow >= 0 && nRow < m_pList->GetCount(); ++nRow) {
        CRect row;
        m_pList->GetItemRect(nRow, &row);
        // A row that does not fit whole in the strip gets no band, and neither do those below it.
        if (row.bottom > client.bottom)
            break;
        const CRect band(4, row.top + 2, client.right - 4, row.bottom);
        pDC->FillSolidRect(&band, static_cast<COLORREF>(m_pList->GetItemData(nRow)));
    }
}

BEGIN_MESSAGE_MAP(CInstrumentTemplatesDialog, CDialog)
END_MESSAGE_MAP()

CInstrumentTemplatesDialog::CInstrumentTemplatesDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // Only the callback is stored here; the Qt form is built when the callback runs.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CInstrumentTemplatesDialog::~CInstrumentTemplatesDialog() = default;

CString CInstrumentTemplatesDialog::UserFilePath()
{
    return GetDefaultUserDir("instemp.def");
}

// Builds the form and gives its widgets the control IDs by which Editor, GetDlgItem and
// DoDataExchange find them. A widget without its ID would be null to those lookups, and the code
// using it would mostly skip its work silently.
VQQtDialog* CInstrumentTemplatesDialog::CreateQtDialog()
{
    auto* pUI = new TemplatesForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtInstrumentTemplatesDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CInstrumentTemplatesDlg* pForm = pUI->Ui();
    SetControlID(pForm->labelName, kIdNameHeader, kControlKindStatic);
    SetControlID(pForm->labelAbbr, kIdAbbrHeader, kControlKindStatic);
    SetControlID(pForm->labelInstrument, kIdInstrumentHeader, kControlKindStatic);
    SetControlID(pForm->labelTranspose, kIdTransposeHeader, kControlKindStatic);
    SetControlID(pForm->colorsFrame, kIdColors, kControlKindStatic);
    SetControlID(pForm->listWidget, kIdList, 0);
    SetControlID(pForm->hiddenEdt2, kIdTextEdit, 0);
    SetControlID(pForm->hiddenCmb2, kIdInstrumentCombo, 0);
    SetControlID(pForm->hiddenCmb9, kIdDrumCombo, 0);
    SetControlID(pForm->hiddenCmb7, kIdTransposeCombo, 0);
    SetControlID(pForm->comboBoxInstrument, kIdInstrumentSet, 0);
    SetControlID(pForm->hiddenCmb8, kIdDrumSet, 0);
    SetControlID(pForm->hiddenCmb5, kIdChannel, 0);
    SetControlID(pForm->hiddenCmb4, kIdVoiceName, 0);
    SetControlID(pForm->hiddenStc2, kIdHiddenLabel, 0);
    SetControlID(pForm->btnAdd, kIdAdd, 0);
    SetControlID(pForm->btnDefault, kIdDefault, 0);
    SetControlID(pForm->btnResetDefault, kIdResetDefault, 0);
    SetControlID(pForm->checkBoxApplySettings, kIdApplyForFuture, 0);
    // Clicks on the rows and the strip reach the dialog, which finds the cell itself.
    pForm->listWidget->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    QObject::connect(pForm->btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    QObject::connect(pForm->btnDefault, &QPushButton::clicked, this, [this] { OnDefault(); });
    QObject::connect(pForm->btnResetDefault, &QPushButton::clicked, this, [this] { OnResetDefault(); });
    QObject::connect(pForm->hiddenCmb8, &QComboBox::currentIndexChanged, this, [this] { OnDrumSet(); });
    QObject::connect(pForm->hiddenCmb4, &QComboBox::currentIndexChanged, this, [this] { OnVoiceNameSelChange(); });
    QObject::connect(pForm->listWidget, &QListWidget::currentRowChanged, this, [this] { OnSelChangeList(); });
    // Scrolling goes to the same handler as a row change, since both call for the colour strip to
    // be repainted.
    QObject::connect(pForm->listWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this] { OnSelChangeList(); });
    return pDialog;
}

void CInstrumentTemplatesDialog::VQQtInstrumentTemplatesDialog::resizeEvent(QResizeEvent* pEvent)
{
    VQQtDialog::resizeEvent(pEvent);
    auto* pOwner = static_cast<CInstrumentTemplatesDialog*>(GetDialog());
    // An open editor was placed by the old layout and would no longer cover its cell, so the edit
    // is stored and closed. The check matters: without an open editor OnOK would close the dialog
    // on a resize.
    if (pOwner != nullptr && pOwner->IsListEditMode())
        pOwner->OnOK();
}

void CInstrumentTemplatesDialog::InstallHandlers()
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const TemplatesForm*>(pDialog->GetUI()) : nullptr;
    if (pForm != nullptr && pForm->Ui() != nullptr)
        pForm->Ui()->colorsFrame->SetTarget(&m_colors);
    CDialog::InstallHandlers();
}

// Besides binding the controls, this links list, strip and dialog. Until then the list's and
// strip's handlers find a null pointer and do nothing.
void CInstrumentTemplatesDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The order is that of the columns: UpdateTabStops takes header 0 as the left edge of the
    // names and headers 1 to 3 as the tab stops.
    const int headers[] = {kIdNameHeader, kIdAbbrHeader, kIdInstrumentHeader, kIdTransposeHeader};
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, headers[i], m_headers[i]);
    DDX_Control(pDX, kIdColors, m_colors);
    DDX_Control(pDX, kIdList, m_list);
    m_colors.m_pList = &m_list;
    m_list.m_pDialog = this;
}

QWidget* CInstrumentTemplatesDialog::Editor(int nID) const
{
    // Null before the window exists. Callers pass the result straight to qobject_cast, which gives
    // null for null, so one check after the cast covers both a missing widget and a wrong type.
    return m_hWnd != nullptr ? ::vq::GetDlgItem(m_hWnd, nID) : nullptr;
}

bool CInstrumentTemplatesDialog::IsPercussion(int nVoice) const
{
    return nVoice >= 0 && nVoice < m_voices.GetCount() && m_voices.GetVoice(nVoice).percussion != 0;
}

// For column 2 the answer depends on the voice in m_editCell.y, so m_editCell must stay unchanged
// from the start of an edit to its end: OnOK and OnCancel look the editor up again through it. 0
// means that the column has no editor.
int CInstrumentTemplatesDialog::EditorOfColumn(int nColumn) const
{
    switch (nColumn) {
    case 0:
    case 1:
        return kIdTextEdit;
    case 2:
        return IsPercussion(m_editCell.y) ? kIdDrumCombo : kIdInstrumentCombo;
    case 3:
        return kIdTransposeCombo;
    default:
        return 0;
    }
}

// Fills the controls from m_voices in a fixed order: the set combos get their items and selection
// first, because OnInstrumentSet and OnDrumSet then read the combos back into m_voices. Called
// earlier, they would overwrite the table's sets with whatever the combos happened to show.
bool CInstrumentTemplatesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonDblClick});
    auto* pSets = qobject_cast<QComboBox*>(Editor(kIdInstrumentSet));
    auto* pDrumSets = qobject_cast<QComboBox*>(Editor(kIdDrumSet));
    if (pSets != nullptr) {
        // Filling and selecting would otherwise send index changes to connected handlers in the
        // middle of the setup.
        const QSignalBlocker blocker(pSets);
        pSets->clear();
        for (int nSet = 0; nSet <= 6; ++nSet)
            pSets->addItem(QString::fromUtf8(CMidiInstruments::GetInstrSetName(nSet).GetString()));
    }
    m_list.SetupCustomDrawing();
    if (auto* pEdit = qobject_cast<QLineEdit*>(Editor(kIdTextEdit)))
        pEdit->setMaxLength(kAbbreviationBytes);
    // A set outside the items leaves its combo on the first one.
    if (pSets != nullptr && m_voices.GetInstrumentSet() >= 0 && m_voices.GetInstrumentSet() < pSets->count()) {
        const QSignalBlocker blocker(pSets);
        pSets->setCurrentIndex(m_voices.GetInstrumentSet());
    }
    // Drum sets are numbered from 7, after the instrument sets 0 to 6, while the combo counts from
    // 0: set 9 is item 2. OnDrumSet adds the 7 back.
    const int nDrumItem = m_voices.GetDrumSet() - 7;
    if (pDrumSets != nullptr && nDrumItem >= 0 && nDrumItem < pDrumSets->count()) {
        const QSignalBlocker blocker(pDrumSets);
        pDrumSets->setCurrentIndex(nDrumItem);
    }
    if (CWnd* pAdd = GetDlgItem(kIdAdd))
        pAdd->EnableWindow(m_voices.GetCount() < CVoices::kMaxVoices);
    OnInstrumentSet();
    OnDrumSet();
    m_list.SetCurSel(m_nInitialRow);
    // The add is posted so that it starts after this setup is done, when the new row's editor can
    // be placed over the list.
    if (m_nStartWithAdd != 0)
        VQQtPostTask(m_weakFactory.GetWeakPtr(), &CInstrumentTemplatesDialog::ButtonAddClick);
    return true;
}

// Rebuilds the rows from m_voices, in voice order so that row and voice index stay equal.
// Redrawing is off meanwhile, so the emptied list is not shown. The selection is put back, the
// scroll position only when bKeepTop asks for it.
void CInstrumentTemplatesDialog::RefillList(bool bKeepTop)
{
    const int nSelected = m_list.GetCurSel();
    const int nTop = m_list.GetTopIndex();
    m_list.SetRedraw(false);
    m_list.ResetContent();
    for (int i = 0; i < m_voices.GetCount(); ++i) {
        const int nRow = m_list.AddString("");
        m_list.SetItemData(nRow, m_voices.GetVoice(i).colour);
    }
    m_list.SetCurSel(nSelected);
    if (bKeepTop)
        m_list.SetTopIndex(nTop);
    m_list.SetRedraw(true);
    m_list.Invalidate();
}

void CInstrumentTemplatesDialog::OnInstrumentSet()
{
    // The edit is stored before the combo is cleared below; clearing it under an open editor would
    // lose the choice.
    if (IsListEditMode())
        OnOK();
    if (auto* pSets = qobject_cast<QComboBox*>(Editor(kIdInstrumentSet)))
        m_voices.SetInstrumentSet(pSets->currentIndex());
    RefillList(true);
    if (auto* pCombo = qobject_cast<QComboBox*>(Editor(kIdInstrumentCombo))) {
        const QSignalBlocker blocker(pCombo);
        pCombo->clear();
        // One item for each of the 128 MIDI programs, in order, so the item index is the program
        // number itself. OnOK and TryToBeginListEdit rely on this and convert nothing.
        for (int i = 0; i < 128; ++i)
            pCombo->addItem(
                QString::fromUtf8(CMidiInstruments::GetInstrName(i, m_voices.GetInstrumentSet()).GetString()));
    }
}

void CInstrumentTemplatesDialog::OnDrumSet()
{
    if (IsListEditMode())
        OnOK();
    if (auto* pSets = qobject_cast<QComboBox*>(Editor(kIdDrumSet)))
        m_voices.SetDrumSet(pSets->currentIndex() + 7);
    RefillList(false);
    if (auto* pCombo = qobject_cast<QComboBox*>(Editor(kIdDrumCombo))) {
        const QSignalBlocker blocker(pCombo);
        pCombo->clear();
        // Here too the item index is the stored program value, so a percussion voice uses the same
        // field as a melodic one.
        for (int i = 0; i < 128; ++i)
            pCombo->addItem(QString::fromUtf8(CMidiInstruments::GetDrumName(i, m_voices.GetDrumSet()).GetString()));
    }
}

void CInstrumentTemplatesDialog::OnSelChangeList()
{
    RepaintColors();
}

void CInstrumentTemplatesDialog::RepaintColors()
{
    if (m_colors.m_hWnd != nullptr)
        m_colors.Invalidate();
}

// Paints one row: background first, then the text by DrawVoiceItem. The font selected for the text
// is taken out of the device context again afterwards.
void CInstrumentTemplatesDialog::OnDrawItem(int, tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    CDC& dc = *lpDrawItemStruct->hDC;
    // The row painting leaves the open text editor alone.
    if (const QWidget* pEdit = Editor(kIdTextEdit); pEdit != nullptr && pEdit->isVisible()) {
        const QListWidget* pList = qobject_cast<QListWidget*>(m_list.m_hWnd);
        if (pList != nullptr) {
            // The editor has a different parent from the rows, so its place is carried through
            // screen coordinates into the viewport. The area is then widened by 5 pixels on each
            // side and cut out of the painting.
            const QPoint origin = pList->viewport()->mapFromGlobal(pEdit->mapToGlobal(QPoint(0, 0)));
            const CPoint viewport = dc.GetViewportOrg();
            CRect editor(origin.x(), origin.y(), origin.x() + pEdit->width(), origin.y() + pEdit->height());
            editor.OffsetRect(viewport.x, viewport.y);
            editor.InflateRect(5, 5);
            dc.ExcludeClipRect(&editor);
        }
    }
    const bool bSelected = (lpDrawItemStruct->itemState & 1) != 0;
    const COLORREF clrBack = bSelected ? RoleColor(23, 0x996633) : RoleColor(0, 0xFFFFFF);
    const COLORREF clrText = bSelected ? RoleColor(24, 0xFFFFFF) : RoleColor(1, 0x000000);
    dc.SetTextColor(clrText);
    const CRect row(lpDrawItemStruct->rcItem);
    dc.FillSolidRect(&row, clrBack);
    CFont* pFont = m_list.GetFont();
    CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    DrawVoiceItem(&dc, row, static_cast<int>(lpDrawItemStruct->itemID));
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

// Draws the columns between the header positions, each clipped to its own cell so that a long name
// does not run into the next column. A percussion voice is drawn in red and has no transposition.
// An index outside the table draws nothing.
void CInstrumentTemplatesDialog::DrawVoiceItem(CDC* pDC, const CRect& rowRect, int nVoice)
{
    if (pDC == nullptr || nVoice < 0 || nVoice >= m_voices.GetCount())
        return;
    // The stops are read from the headers for each row painted, so the columns follow the headers
    // when the layout changes.
    const int nNameLeft = UpdateTabStops();
    const CRect list = ListClientOnScreen();
    const tagVoice& voice = m_voices.GetVoice(nVoice);
    const bool bPercussion = voice.percussion != 0;
    auto column = [&](int nLeft, int nRight, const CString& strText) {
        const CRect cell(nLeft, rowRect.top + 2, nRight, rowRect.bottom);
        pDC->ExtTextOut(cell.left, cell.top, kClipped, &cell, strText, nullptr);
    };
    const COLORREF clrBefore = bPercussion ? pDC->SetTextColor(kPercussionText) : 0;
    column(nNameLeft + 2, m_anTabStops[0] - 2, CString(voice.name));
    column(m_anTabStops[0] + 2, m_anTabStops[1] - 2, CString(voice.abbreviation));
    column(m_anTabStops[1] + 2, m_anTabStops[2] - 2,
           bPercussion ? CMidiInstruments::GetDrumName(voice.program, m_voices.GetDrumSet())
                       : CMidiInstruments::GetInstrName(voice.program, m_voices.GetInstrumentSet()));
    if (bPercussion) {
        // The early return needs the former text colour put back first; otherwise later drawing in
        // this context would stay red.
        pDC->SetTextColor(clrBefore);
        return;
    }
    CString strTranspose;
    strTranspose.Format("%d", voice.transposition);
    column(m_anTabStops[2] + 2, list.Width() - 2, strTranspose);
}

// Measures the headers against the list's viewport. With the viewport at screen x 100 and headers
// at 104, 200, 260 and 400, it returns 4 and sets the stops to 100, 160 and 300. DrawVoiceItem and
// GetListCell share these stops, so a click finds the column that was painted there.
int CInstrumentTemplatesDialog::UpdateTabStops()
{
    // The rows are drawn in the list's client area, the viewport inside its frame.
    const CRect list = ListClientOnScreen();
    int nNameLeft = 0;
    for (int i = 0; i < 4; ++i) {
        CRect header;
        m_headers[i].GetWindowRect(&header);
        if (i == 0)
            nNameLeft = header.left - list.left;
        else
            m_anTabStops[i - 1] = header.left - list.left;
    }
    return nNameLeft;
}

CRect CInstrumentTemplatesDialog::ListClientOnScreen() const
{
    const auto* pList = qobject_cast<const QListWidget*>(m_list.m_hWnd);
    if (pList == nullptr)
        return CRect();
    const QWidget* pViewport = pList->viewport();
    const QPoint topLeft = pViewport->mapToGlobal(QPoint(0, 0));
    return CRect(topLeft.x(), topLeft.y(), topLeft.x() + pViewport->width(), topLeft.y() + pViewport->height());
}

// Handles presses anywhere in the dialog, including those passed on by the list. An open edit is
// stored first, then a press on a row starts an edit of the cell under it, and a press on the
// colour strip selects the matching row.
void CInstrumentTemplatesDialog::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    if (IsListEditMode())
        OnOK();
    CRect list;
    m_list.GetWindowRect(&list);
    CPoint screen = point;
    ClientToScreen(&screen);
    // Kept in screen coordinates for GetListCell, which derives the column from it; it must be set
    // before TryToBeginListEdit.
    m_ptPress = screen;
    if (list.PtInRect(screen)) {
        const CRect client = ListClientOnScreen();
        const CPoint inList(screen.x - client.left, screen.y - client.top);
        bool bOutside = false;
        const int nRow = static_cast<int>(m_list.ItemFromPoint(inList, bOutside));
        CRect row;
        // ItemFromPoint may name the nearest row for a point below the last one, so the row's
        // rectangle has to contain the point before an edit starts.
        if (nRow >= 0 && m_list.GetItemRect(nRow, &row) != -1 && row.PtInRect(inList)) {
            if (m_list.GetCurSel() != nRow) {
                m_list.SetRedraw(false);
                m_list.SetCurSel(nRow);
                m_list.SetRedraw(true);
            }
            TryToBeginListEdit(true);
        }
    }
    const int nColorRow = GetColorClickIdx(point);
    if (nColorRow >= 0) {
        m_list.SetFocus();
        m_list.SetCurSel(nColorRow);
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// A double click on the strip picks a colour for its row. The choice goes into the row's item data
// only; OnOK copies it to the voice when the dialog closes, so cancelling leaves the voice's
// colour as it was.
void CInstrumentTemplatesDialog::OnLButtonDblClk(uint32_t nFlags, CPoint point)
{
    const int nRow = GetColorClickIdx(point);
    if (nRow >= 0) {
        CVQColorDlg colorDialog(static_cast<COLORREF>(m_list.GetItemData(nRow)));
        if (colorDialog.DoModal() == 1) {
            m_list.SetItemData(nRow, colorDialog.GetColor());
            RepaintColors();
        }
    }
    CDialog::OnLButtonDblClk(nFlags, point);
}

// Finds the list row beside a point on the strip, or -1 for a point off the strip or below the
// last row. The point is in dialog coordinates.
int CInstrumentTemplatesDialog::GetColorClickIdx(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect strip;
    m_colors.GetWindowRect(&strip);
    // An empty table has no row height to divide by.
    if (!strip.PtInRect(screen) || m_list.GetCount() <= 0)
        return -1;
    // The 0.1 counts a press exactly on the border of two rows to the upper one. With rows 18
    // pixels high, no gap and top row 3, a press 36 pixels down gives 35.9 / 18, cut to 1, hence
    // row 4.
    const float y = static_cast<float>(screen.y - strip.top) - 0.1F;
    CRect first;
    m_list.GetItemRect(0, &first);
    const int h = first.Height();
    int g = 0;
    // The gap between rows can only be measured with two rows; a single row counts as having none.
    if (m_list.GetCount() >= 2) {
        CRect second;
        m_list.GetItemRect(1, &second);
        g = std::max(0, static_cast<int>(second.top - first.bottom));
    }
    if (h + g <= 0)
        return -1;
    int nIndex = m_list.GetTopIndex() + static_cast<int>(y / static_cast<float>(h + g));
    if (nIndex < 0)
        nIndex = 0;
    return nIndex < m_list.GetCount() ? nIndex : -1;
}

// Works out the cell to edit, storing it in m_editCell, and its rectangle in dialog coordinates.
// The row is the selected one, so callers select it beforehand. With the mouse the column comes
// from the press; without it m_editCell.x must already be set.
bool CInstrumentTemplatesDialog::GetListCell(bool bUseMouse, CRect* pRect)
{
    const int nRow = m_list.GetCurSel();
    if (nRow < 0 || pRect == nullptr)
        return false;
    CRect row;
    m_list.GetItemRect(nRow, &row);
    // A click may come before the rows were first drawn.
    UpdateTabStops();
    if (bUseMouse) {
        // Where the button went down: the pointer's place when the click is handled.
        const int x = m_ptPress.x - ListClientOnScreen().left;
        // With stops at 100, 160 and 300, x 130 is past the first and before the second, so it is
        // column 1. Anything at or beyond the last stop is column 3.
        int nColumn = 3;
        for (int i = 0; i < 3; ++i) {
            if (x < m_anTabStops[i]) {
                nColumn = i;
                break;
            }
        }
        m_editCell = CPoint(nColumn, nRow);
    } else {
        m_editCell.y = nRow;
    }
    // The borders of the four cells: column n reaches from bounds[n] to bounds[n + 1]. The clamp
    // keeps n + 1 within the five entries.
    const int bounds[] = {0, m_anTabStops[0], m_anTabStops[1], m_anTabStops[2], row.right};
    const int nColumn = std::clamp(static_cast<int>(m_editCell.x), 0, 3);
    CRect cell(bounds[nColumn], row.top, bounds[nColumn + 1], row.bottom);
    const CRect client = ListClientOnScreen();
    cell.OffsetRect(client.left, client.top);
    ScreenToClient(&cell);
    *pRect = cell;
    return true;
}

// Loads the cell's value into the editor that fits the column and opens it. Returns false, with
// nothing opened, when no row is selected, the row has no voice or the cell cannot be edited.
bool CInstrumentTemplatesDialog::TryToBeginListEdit(bool bUseMouse)
{
    CRect cell;
    if (!GetListCell(bUseMouse, &cell))
        return false;
    const int nVoice = m_editCell.y;
    if (nVoice < 0 || nVoice >= m_voices.GetCount())
        return false;
    const tagVoice& voice = m_voices.GetVoice(nVoice);
    int nEditor = 0;
    switch (m_editCell.x) {
    case 0:
    case 1:
        if (auto* pEdit = qobject_cast<QLineEdit*>(Editor(kIdTextEdit))) {
            // The limit comes before the text: one line edit serves both columns, and a shorter
            // limit left from an abbreviation would cut the name. It counts characters, not bytes,
            // so StoreCut still has to cut by bytes.
            pEdit->setMaxLength(m_editCell.x == 0 ? kNameBytes : kAbbreviationBytes);
            pEdit->setText(QString::fromUtf8(m_editCell.x == 0 ? voice.name : voice.abbreviation));
        }
        nEditor = kIdTextEdit;
        break;
    case 2:
        nEditor = voice.percussion != 0 ? kIdDrumCombo : kIdInstrumentCombo;
        if (auto* pCombo = qobject_cast<QComboBox*>(Editor(nEditor))) {
            const QSignalBlocker blocker(pCombo);
            // A value outside the items opens with none chosen.
            pCombo->setCurrentIndex(voice.program >= 0 && voice.program < pCombo->count() ? voice.program : -1);
        }
        break;
    case 3:
        // Percussion voices have no transposition, so their last cell stays closed.
        if (voice.percussion != 0)
            return false;
        nEditor = kIdTransposeCombo;
        if (auto* pCombo = qobject_cast<QComboBox*>(Editor(nEditor))) {
            const QSignalBlocker blocker(pCombo);
            const int nItem = kTransposeSpan - voice.transposition;
            pCombo->setCurrentIndex(nItem >= 0 && nItem < pCombo->count() ? nItem : -1);
        }
        break;
    default:
        return false;
    }
    // No voice can be added while a cell is open; EndListEdit enables the button again if the
    // table has room.
    if (CWnd* pAdd = GetDlgItem(kIdAdd))
        pAdd->EnableWindow(false);
    BeginListEdit(&m_list, nEditor, cell);
    return true;
}

// Lays the editor over the cell, shows it and gives it the focus. The list is disabled and loses
// its selection meanwhile, so from here on the row being edited is known only from m_editCell.
void CInstrumentTemplatesDialog::BeginListEdit(CListBox* pList, int nEditorID, const CRect& rect)
{
    QWidget* pEditor = Editor(nEditorID);
    if (pList == nullptr || pEditor == nullptr || pEditor->parentWidget() == nullptr)
        return;
    // The dialog's rectangle in the editor's container, 3 pixels taller.
    CRect screen = rect;
    ClientToScreen(&screen);
    const QPoint topLeft = pEditor->parentWidget()->mapFromGlobal(QPoint(screen.left, screen.top));
    pEditor->setGeometry(topLeft.x(), topLeft.y(), screen.Width(), screen.Height() + 3);
    pEditor->show();
    pEditor->raise();
    if (auto* pEdit = qobject_cast<QLineEdit*>(pEditor))
        pEdit->selectAll();
    pEditor->setFocus();
    pEditor->update();
    pList->EnableWindow(false);
    pList->SetCurSel(-1);
}

// Closes the editor and brings the list back, without storing anything: OnOK stores before calling
// it, OnCancel does not. The scroll position and the selection are restored from nTop and the
// cell.
void CInstrumentTemplatesDialog::EndListEdit(CListBox* pList, int nEditorID, CPoint cell)
{
    if (pList == nullptr)
        return;
    const int nTop = pList->GetTopIndex();
    const int nRow = cell.y;
    if (nRow >= 0 && nRow < pList->GetCount()) {
        // The row is deleted and inserted anew; its item data holds the colour, so it has to be
        // carried across or the choice would be lost.
        const uint64_t nData = pList->GetItemData(nRow);
        pList->DeleteString(static_cast<unsigned int>(nRow));
        pList->InsertString(nRow, "");
        pList->SetItemData(nRow, nData);
    }
    if (QWidget* pEditor = Editor(nEditorID))
        pEditor->hide();
    pList->SetTopIndex(nTop);
    pList->SetCurSel(nRow);
    pList->EnableWindow(true);
    if (CWnd* pAdd = GetDlgItem(kIdAdd))
        pAdd->EnableWindow(m_voices.GetCount() < CVoices::kMaxVoices);
    RepaintColors();
}

// The mode is not kept in a flag: an edit is open as long as one of the editors is visible, so
// hiding the editor is what ends it.
bool CInstrumentTemplatesDialog::IsListEditMode()
{
    for (const int nID : {kIdTextEdit, kIdInstrumentCombo, kIdVoiceName, kIdTransposeCombo, kIdDrumCombo}) {
        const QWidget* pEditor = Editor(nID);
        if (pEditor != nullptr && pEditor->isVisible())
            return true;
    }
    return false;
}

// Has two outcomes. With the cell's editor open, its value is stored in the voice, the edit ends
// and the dialog stays. Otherwise the colours and the chosen name are taken over, the user file is
// written if the box is checked, and the dialog closes.
void CInstrumentTemplatesDialog::OnOK()
{
    const int nColumn = m_editCell.x;
    const int nVoice = m_editCell.y;
    QWidget* pEditor = nColumn >= 0 && nColumn <= 3 ? Editor(EditorOfColumn(nColumn)) : nullptr;
    if (pEditor != nullptr && pEditor->isVisible() && nVoice >= 0 && nVoice < m_voices.GetCount()) {
        tagVoice& voice = m_voices.GetVoice(nVoice);
        auto* pEdit = qobject_cast<QLineEdit*>(pEditor);
        auto* pCombo = qobject_cast<QComboBox*>(pEditor);
        // Column and editor type are both checked, so a value is stored only from the kind of
        // editor that belongs to the column.
        if (nColumn == 0 && pEdit != nullptr)
            StoreCut(voice.name, kNameBytes, pEdit->text());
        else if (nColumn == 1 && pEdit != nullptr)
            StoreCut(voice.abbreviation, kAbbreviationBytes, pEdit->text());
        // A combo opened on a value outside its items and left without a choice keeps the value.
        else if (nColumn == 2 && pCombo != nullptr && pCombo->currentIndex() >= 0)
            voice.program = static_cast<int16_t>(pCombo->currentIndex());
        else if (nColumn == 3 && pCombo != nullptr && pCombo->currentIndex() >= 0)
            voice.transposition = static_cast<int16_t>(kTransposeSpan - pCombo->currentIndex());
        EndListEdit(&m_list, EditorOfColumn(nColumn), m_editCell);
        return;
    }
    // The colours picked on the strip exist only in the item data until here. This has to come
    // before WriteUserFile, or the file would be saved with the old colours.
    for (int nRow = 0; nRow < m_list.GetCount() && nRow < m_voices.GetCount(); ++nRow)
        m_voices.GetVoice(nRow).colour = static_cast<uint32_t>(m_list.GetItemData(nRow));
    const int nSelected = m_list.GetCurSel();
    // With no row selected there is no chosen voice, and GetChosenPartName returns false.
    m_bChosen = nSelected >= 0 && nSelected < m_voices.GetCount();
    if (m_bChosen)
        m_strChosenName = m_voices.GetVoice(nSelected).name;
    if (const auto* pApply = qobject_cast<QAbstractButton*>(Editor(kIdApplyForFuture));
        pApply != nullptr && pApply->isChecked())
        WriteUserFile();
    CDialog::OnOK();
}

void CInstrumentTemplatesDialog::OnCancel()
{
    // The first cancel only drops the open edit and leaves the voice unchanged; a second one, with
    // no editor open, cancels the dialog.
    if (IsListEditMode()) {
        EndListEdit(&m_list, EditorOfColumn(m_editCell.x), m_editCell);
        return;
    }
    CDialog::OnCancel();
}

bool CInstrumentTemplatesDialog::PreChangePrevNext()
{
    OnOK();
    return true;
}

void CInstrumentTemplatesDialog::ButtonAddClick()
{
    OnAdd();
}

// Appends a voice and opens its name for editing at once. Nothing happens when the table is full
// or AddVoice gives no index.
void CInstrumentTemplatesDialog::OnAdd()
{
    if (m_voices.GetCount() >= CVoices::kMaxVoices)
        return;
    const int nVoice = m_voices.AddVoice();
    if (nVoice < 0)
        return;
    tagVoice& voice = m_voices.GetVoice(nVoice);
    // The abbreviation starts as the first three characters of the name, so "Violin" would give
    // "Vio"; StoreCut then keeps it within the field's bytes.
    StoreCut(voice.abbreviation, kAbbreviationBytes, QString::fromUtf8(voice.name).left(3));
    voice.percussion = 0;
    const int nRow = m_list.AddString("");
    m_list.SetItemData(nRow, 0);
    // GetListCell takes the row from the selection, so the new row has to be selected before the
    // edit begins; the column 0 set below is the name.
    m_list.SetCurSel(nRow);
    RepaintColors();
    m_editCell = CPoint(0, nRow);
    TryToBeginListEdit(false);
}

void CInstrumentTemplatesDialog::WriteUserFile()
{
    const CString strPath = UserFilePath();
    const QString strFile = QString::fromUtf8(strPath.GetString());
    // The folder may not exist yet on a first save, so it is created before the file is written.
    QDir().mkpath(QFileInfo(strFile).absolutePath());
    if (!m_voices.SaveToFile(strPath.GetString())) {
        qCWarning(lcUi) << "the default voice table could not be written to" << strFile;
        CString strMessage;
        AfxFormatString1(strMessage, kIdsSaveDenied, strPath.GetString());
        AfxMessageBox(strMessage.GetString());
    }
}

// The new table may be shorter than the old one. A selection past its end, or none at all, falls
// back to the first row.
void CInstrumentTemplatesDialog::RefillAfterDefault()
{
    const int nSelected = m_list.GetCurSel();
    m_list.ResetContent();
    for (int i = 0; i < m_voices.GetCount(); ++i) {
        const int nRow = m_list.AddString("");
        m_list.SetItemData(nRow, m_voices.GetVoice(i).colour);
    }
    m_list.SetCurSel(nSelected >= 0 && nSelected < m_list.GetCount() ? nSelected : 0);
    RepaintColors();
}

// Loads the user's table, falling back to the built-in template when that fails. The file is
// written from the template only if it does not exist.
void CInstrumentTemplatesDialog::OnDefault()
{
    const CString strPath = UserFilePath();
    VoiceTableError nError = VoiceTableError::None;
    if (!m_voices.LoadFromFile(strPath.GetString(), &nError)) {
        m_voices.LoadTemplate();
        // Both tests are needed: a file that exists but cannot be opened must not be overwritten
        // with the template.
        if (nError == VoiceTableError::CannotOpen && !QFileInfo::exists(QString::fromUtf8(strPath.GetString()))) {
            WriteUserFile();
        } else {
            // A file that is there but refused stays as it is for the user to look at.
            CString strMessage;
            AfxFormatString1(strMessage, kIdsUnexpectedFormat, strPath.GetString());
            AfxMessageBox(strMessage.GetString());
        }
    }
    RefillAfterDefault();
}

// Unlike OnDefault, this never reads the user file: it replaces it with the template, so the
// user's saved table is gone at once, even if the dialog is then cancelled.
void CInstrumentTemplatesDialog::OnResetDefault()
{
    m_voices.LoadTemplate();
    WriteUserFile();
    RefillAfterDefault();
}

// Returns 1 when the user file was loaded, and 0 for a null table or a failed load. It shows no
// message, so the caller has to choose what to do without the file.
int CInstrumentTemplatesDialog::LoadDefault(CVoices* pVoices)
{
    return pVoices != nullptr && pVoices->LoadFromFile(UserFilePath().GetString()) ? 1 : 0;
}

void CInstrumentTemplatesDialog::SaveDefault(CVoices* pVoices)
{
    if (pVoices != nullptr)
        pVoices->SaveToFile(UserFilePath().GetString());
}

// strName is overwritten in either case, but it names a voice only when the result is true, which
// takes a closing OnOK with a row selected.
bool CInstrumentTemplatesDialog::GetChosenPartName(CString& strName) const
{
    strName = m_strChosenName;
    return m_bChosen;
}

} // namespace vq
