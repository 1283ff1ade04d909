/*
 * Implements a list box drawn row by row over a Qt list widget, and a variant with check boxes.
 * Each row carries a heap record with its colour, enabled state and the caller's value; the record
 * is made when a row is inserted and freed when the row is deleted, the list is reset or the
 * object dies. Tab stops cut a row's text into cells, and each column has a record of the same
 * type that is weighed against the row's when a cell is painted. Scrolling, keys, selection
 * changes and clicks are first handled by the list, then posted to the parent window. The variant
 * leaves records and drawing alone and keeps checks in the Qt items.
 */
#include "UI/SystemDialogs/ScrollListBox.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"
#include "UI/Themes/Theme.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kStyleOwnerDrawVariable = 0x20;
constexpr uint32_t kStyleListHasStrings = 0x40;
// These are bits of itemAction, and one draw request may carry several, so DrawItem tests them
// with masks.
constexpr uint32_t kActionDrawEntire = 0x1;
constexpr uint32_t kActionSelect = 0x2;
constexpr uint32_t kActionFocus = 0x4;
constexpr uint32_t kStateSelected = 0x1;
// Single line, vertically centred, external leading; left-aligned.
constexpr uint32_t kCellFormat = 0x224;
constexpr uint32_t kMsgVScroll = 0x0115;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kSelectionChanged = 1;
// Pixels taken off every side of a cell before the circle is fitted into it.
constexpr int kCircleInset = 2;
constexpr const char kDots[] = "...";

// Key codes and the scroll code each one posts.
constexpr uint32_t kKeyPageUp = 0x21;
constexpr uint32_t kKeyPageDown = 0x22;
constexpr uint32_t kKeyEnd = 0x23;
constexpr uint32_t kKeyHome = 0x24;
constexpr uint32_t kKeyDown = 0x28;

// The text clipped to its rectangle by the painter alone: the context's own clipping of a
// text would stay in force and keep the next cell from being filled.
void DrawCellText(CDC& dc, const CString& strText, CRect rect)
{
    QPainter* pPainter = dc.GetPainter();
    if (pPainter == nullptr)
        return;
    pPainter->save();
    // The painter's clip knows nothing of the context's viewport origin, so the origin is added
    // here. With the origin at (0, 40), a cell whose top is 10 is clipped from 50. DrawText below
    // gets the rectangle without that shift.
    CRect clip = rect;
    clip.OffsetRect(dc.GetViewportOrg());
    // Intersecting, rather than replacing, keeps the clip DrawItem may have set to leave out its
    // excluded rectangle.
    pPainter->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), Qt::IntersectClip);
    dc.DrawText(strText, &rect, kCellFormat | DT_NOCLIP);
    pPainter->restore();
}

uint32_t RoleColour(CTheme::PaletteRole role)
{
    // Without a theme (no application yet) the list still draws, black on white.
    if (CTheme::Get() == nullptr)
        return role == CTheme::PaletteRole::Base ? 0x00FFFFFFu : 0u;
    return static_cast<uint32_t>(CTheme::GetColorRef(role));
}

} // namespace

BEGIN_MESSAGE_MAP(CScrollListBox, CListBox)
ON_WM_VSCROLL()
ON_WM_KEYDOWN()
ON_WM_CREATE()
ON_MESSAGE(0x0180, OnAddString)
ON_CONTROL_REFLECT(kSelectionChanged, OnSelChange)
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CScrollListBox::CScrollListBox()
{
    // There is one more column record than there are tab stops, so column 0 exists before any stop
    // is set and GetDrawCellColor can always index it.
    m_columns.resize(1);
    SetDefaultItemData(m_columns[0]);
}

CScrollListBox::~CScrollListBox()
{
    // A list whose dialog never destroyed it still holds its rows' records.
    for (int nRow = 0; nRow < GetCount(); ++nRow)
        FreeRecord(nRow);
}

// Both styles are forced whatever the caller passes: rows are painted by DrawItem, which in turn
// reads their text back from the list.
bool CScrollListBox::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CListBox::Create(dwStyle | kStyleOwnerDrawVariable | kStyleListHasStrings, rect, pParentWnd, nID);
}

// The caller owns the record until it is stored on a row; from then on FreeRecord or
// SetSlbItemDataPtr deletes it.
tagSLB_ITEM_DATA* CScrollListBox::NewRecord()
{
    auto* pRecord = new tagSLB_ITEM_DATA;
    SetDefaultItemData(*pRecord);
    return pRecord;
}

// Serves rows and columns alike. The colour is read from the theme at this moment and kept as a
// plain number.
void CScrollListBox::SetDefaultItemData(tagSLB_ITEM_DATA& record)
{
    record.colour = RoleColour(CTheme::PaletteRole::Text);
    record.enabled = 1;
    record.value = 0;
}

// A negative count, as an error would give, lets no index through.
bool CScrollListBox::IsRow(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount();
}

// The base class call is deliberate: the framework's item pointer holds the record, while this
// class's own GetItemDataPtr returns the caller's value from inside that record.
tagSLB_ITEM_DATA* CScrollListBox::GetSlbItemDataPtr(int nIndex) const
{
    if (!IsRow(nIndex))
        return nullptr;
    return static_cast<tagSLB_ITEM_DATA*>(CListBox::GetItemDataPtr(nIndex));
}

// On success the row takes ownership of the new record and the old one is deleted. On kErrorResult
// the caller still owns what it passed.
int CScrollListBox::SetSlbItemDataPtr(int nIndex, tagSLB_ITEM_DATA* pRecord)
{
    if (!IsRow(nIndex))
        return kErrorResult;
    tagSLB_ITEM_DATA* pOld = GetSlbItemDataPtr(nIndex);
    // Storing the same record again must stop here, or the delete below would free the record the
    // row still uses.
    if (pOld == pRecord)
        return 0;
    if (CListBox::SetItemDataPtr(nIndex, pRecord) == kErr)
        return kErrorResult;
    delete pOld;
    return 0;
}

// The row's pointer is cleared before the record is deleted, so a second call for the same row
// finds null and does nothing.
void CScrollListBox::FreeRecord(int nIndex)
{
    tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    if (pRecord == nullptr)
        return;
    CListBox::SetItemDataPtr(nIndex, nullptr);
    delete pRecord;
}

void CScrollListBox::SetFlags(uint32_t nFlags)
{
    // Only the low 16 bits stay as drawing flags, while the no-repaint request is read from the
    // argument itself.
    m_nDrawFlags = nFlags & 0xFFFF;
    if ((nFlags & kFlagNoRepaint) != 0)
        return;
    // The current row is redrawn for any flags. Row colours, the either-enabled rule and dots also
    // show on unselected rows, so setting one of those redraws the whole list.
    InvalidateItem(GetCurSel());
    if ((m_nDrawFlags & (kFlagRowColour | kFlagEitherEnabled | kFlagDots)) != 0)
        Invalidate(false);
}

// Takes a system colour index, not a colour; OnEraseBkgnd looks the colour up at each erase. It
// shows only where no row paints, as DrawItem fills its cells from the theme.
void CScrollListBox::SetListSysBkColor(int nIndex)
{
    m_nBackground = nIndex;
    Invalidate(true);
}

// Returns the margin it replaces, or kErrorResult for a negative one. The margin narrows the width
// TruncTextWithDots may use and sets the width of the gap DrawItem clears before a cell.
int CScrollListBox::SetRightMargin(int nMargin)
{
    if (nMargin < 0)
        return kErrorResult;
    const int nPrevious = m_nRightMargin;
    m_nRightMargin = nMargin;
    Invalidate(false);
    return nPrevious;
}

// The colour is stored in any case but is drawn only while kFlagRowColour is set; otherwise the
// column's colour counts. Success returns the row index, not 0.
int CScrollListBox::SetItemColor(int nIndex, uint32_t colour)
{
    tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    if (pRecord == nullptr)
        return kErrorResult;
    pRecord->colour = colour;
    InvalidateItem(nIndex);
    return nIndex;
}

// Widened to 64 bits, a colour with its top bit set stays positive and cannot be taken for a
// negative error.
int64_t CScrollListBox::GetItemColor(int nIndex) const
{
    const tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    return pRecord != nullptr ? static_cast<int64_t>(pRecord->colour) : kErrorResult;
}

int CScrollListBox::EnableItem(int nIndex, bool bEnabled)
{
    tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    if (pRecord == nullptr)
        return kErrorResult;
    pRecord->enabled = bEnabled ? 1 : 0;
    InvalidateItem(nIndex);
    return nIndex;
}

int CScrollListBox::IsItemEnabled(int nIndex) const
{
    const tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    return pRecord != nullptr ? pRecord->enabled : kErrorResult;
}

// Columns run from 0 to the number of tab stops inclusive: two stops give columns 0, 1 and 2.
// OnSetTabStops resets every column, so colours and enabled states must be set after the stops.
int CScrollListBox::SetTabColor(int nColumn, uint32_t colour)
{
    if (nColumn < 0 || nColumn > m_nTabCount)
        return kErrorResult;
    m_columns[static_cast<size_t>(nColumn)].colour = colour;
    Invalidate(false);
    return nColumn;
}

int64_t CScrollListBox::GetTabColor(int nColumn) const
{
    if (nColumn < 0 || nColumn > m_nTabCount)
        return kErrorResult;
    return static_cast<int64_t>(m_columns[static_cast<size_t>(nColumn)].colour);
}

int CScrollListBox::EnableTab(int nColumn, bool bEnabled)
{
    if (nColumn < 0 || nColumn > m_nTabCount)
        return kErrorResult;
    m_columns[static_cast<size_t>(nColumn)].enabled = bEnabled ? 1 : 0;
    Invalidate(false);
    return nColumn;
}

// A column out of range counts as disabled, whereas IsItemEnabled answers kErrorResult for a
// missing row.
int CScrollListBox::IsTabEnabled(int nColumn) const
{
    if (nColumn < 0 || nColumn > m_nTabCount)
        return 0;
    return m_columns[static_cast<size_t>(nColumn)].enabled;
}

// The value goes into the row's record. Writing it to the framework's item data instead would
// overwrite the pointer to that record.
int CScrollListBox::SetItemData(int nIndex, uint64_t value)
{
    tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    if (pRecord == nullptr)
        return kErrorResult;
    pRecord->value = value;
    return 0;
}

// The pointer is kept as a number; freeing the row does not touch what it points to.
int CScrollListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<uintptr_t>(pData));
}

uint64_t CScrollListBox::GetItemData(int nIndex) const
{
    const tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nIndex);
    return pRecord != nullptr ? pRecord->value : static_cast<uint64_t>(kErrorResult);
}

// For a missing row the result is kErrorResult turned into a pointer, which is not null.
void* CScrollListBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(GetItemData(nIndex)));
}

// Replaces the text in place, so the row keeps its record, and puts the selection back afterwards.
// A null text is stored as an empty one.
int CScrollListBox::SetText(int nIndex, const char* lpszText)
{
    auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    const int nCount = GetCount();
    if (pList == nullptr || nCount == kErr || nIndex < 0 || nIndex >= nCount)
        return kErrorResult;
    const int nSelection = GetCurSel();
    const int64_t colour = GetItemColor(nIndex);
    pList->setUpdatesEnabled(false);
    {
        // Both the list and its model are silenced, so that the new text is not reported as an
        // edit to whoever listens for item changes.
        VQQtSignalBlock block{pList, pList->model()};
        pList->item(nIndex)->setText(QString::fromUtf8(lpszText != nullptr ? lpszText : ""));
    }
    if (colour != kErrorResult)
        SetItemColor(nIndex, static_cast<uint32_t>(colour));
    if (nSelection != kErr)
        SetCurSel(nSelection);
    pList->setUpdatesEnabled(true);
    // The view heard nothing of the blocked change, and Qt drops repaints requested while updates
    // are off, so one is requested now.
    Invalidate(false);
    return nIndex;
}

// Rows out of range are ignored, so SetFlags can pass the current selection even when there is
// none. The viewport is updated because item rectangles are given in its coordinates.
void CScrollListBox::InvalidateItem(int nIndex)
{
    auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    if (pList == nullptr || !IsRow(nIndex))
        return;
    pList->viewport()->update(pList->visualItemRect(pList->item(nIndex)));
}

// Judged by the range and not by visibility: Qt leaves minimum and maximum equal when all rows
// fit.
bool CScrollListBox::IsVScrollBar() const
{
    const auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    const QScrollBar* pBar = pList != nullptr ? pList->verticalScrollBar() : nullptr;
    return pBar != nullptr && pBar->maximum() > pBar->minimum();
}

// Extra indent for the text of column 0, applied by DrawItem only when there are tab stops.
int CScrollListBox::GetDrawingOffset() const
{
    return 0;
}

// For the vertical bar, a scroll bar control of the parent with the id kIdScrollBar comes before
// the list's own. Without a parent, or if that control is missing or of another type, the cast
// yields null and the base class answers.
CScrollBar* CScrollListBox::GetScrollBarCtrl(int nBar) const
{
    constexpr int kVertical = 1;
    if (nBar == kVertical) {
        CWnd* pParent = GetParent();
        const CWnd* pControl =
            pParent != nullptr ? static_cast<const CWnd*>(pParent)->GetDlgItem(kIdScrollBar) : nullptr;
        if (auto* pBar = dynamic_cast<CScrollBar*>(const_cast<CWnd*>(pControl)))
            return pBar;
    }
    return CListBox::GetScrollBarCtrl(nBar);
}

int CScrollListBox::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    return CListBox::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CScrollListBox::OnDestroy()
{
    // The records are reached through the rows, so they must be freed while the list still has
    // them, before the base class handler runs.
    ResetContent();
    CListBox::OnDestroy();
}

bool CScrollListBox::OnEraseBkgnd(CDC* pDC)
{
    if (pDC != nullptr) {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, GetSysColor(m_nBackground));
    }
    return true;
}

// Packs the message as a scroll bar would: code in the low 16 bits, position above. Code 3 at
// position 12 gives 0x000C0003. The list's own window handle goes along as the sender. As the
// message is posted, the parent handles it after the list has finished the current event.
void CScrollListBox::PostScroll(uint32_t nCode, uint32_t nPos)
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->PostMessageA(kMsgVScroll, (static_cast<uint64_t>(nPos) << 16) | (nCode & 0xFFFF),
                              reinterpret_cast<int64_t>(m_hWnd));
}

void CScrollListBox::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
    PostScroll(nSBCode, nPos);
}

// The list moves its selection first, then the parent is told. A key without a case below, the up
// arrow included, posts code 0.
void CScrollListBox::OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags)
{
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
    uint32_t nCode = 0;
    switch (nChar) {
    case kKeyPageUp:
        nCode = 2;
        break;
    case kKeyPageDown:
        nCode = 3;
        break;
    case kKeyEnd:
        nCode = 7;
        break;
    case kKeyHome:
        nCode = 6;
        break;
    case kKeyDown:
        nCode = 1;
        break;
    default:
        break;
    }
    PostScroll(nCode, 0);
}

// A changed selection reaches the parent as a scroll message too, so one handler there can follow
// every kind of movement.
void CScrollListBox::OnSelChange()
{
    PostScroll(0, 0);
}

// By the time the parent sees the click, the list has already dealt with it.
void CScrollListBox::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CListBox::OnLButtonDown(nFlags, point);
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    // The parent expects its own client coordinates. A point mapped to (30, 20) is packed as
    // 0x0014001E; masking x keeps a negative one from spilling into y.
    MapWindowPoints(pParent, &point, 1);
    pParent->PostMessageA(kMsgLButtonDown, nFlags,
                          (static_cast<int64_t>(point.y) << 16) | (static_cast<int64_t>(point.x) & 0xFFFF));
}

// Stops arrive in dialog units and are stored in pixels when the parent is a dialog, otherwise
// unchanged. Stops 86 and 140 make three columns. A null array or a negative count leaves a single
// column.
int CScrollListBox::OnSetTabStops(int nTabStops, const int* rgTabStops)
{
    const int nCount = rgTabStops != nullptr ? std::max(nTabStops, 0) : 0;
    m_nTabCount = nCount;
    m_tabs.assign(static_cast<size_t>(nCount), 0);
    m_columns.assign(static_cast<size_t>(nCount) + 1, tagSLB_ITEM_DATA{});
    const auto* pDialog = dynamic_cast<const CDialog*>(GetParent());
    for (int i = 0; i < nCount; ++i) {
        tagRECT rect{rgTabStops[i], 0, rgTabStops[i], 0};
        if (pDialog != nullptr)
            pDialog->MapDialogRect(&rect);
        m_tabs[static_cast<size_t>(i)] = rect.left;
    }
    for (tagSLB_ITEM_DATA& column : m_columns)
        SetDefaultItemData(column);
    Invalidate(false);
    return 1;
}

int64_t CScrollListBox::OnAddString(uint64_t, int64_t lParam)
{
    // The framework's AddString inserts the row, and its insertion hook gives it the record.
    return CListBox::AddString(reinterpret_cast<const char*>(lParam));
}

// Runs once the row is in the list, with its index in wParam. A negative index means that the
// insertion failed and is handed back without making a record.
int64_t CScrollListBox::OnInsertString(uint64_t wParam, int64_t)
{
    const int nRow = static_cast<int>(static_cast<int64_t>(wParam));
    if (nRow < 0)
        return nRow;
    if (CListBox::SetItemDataPtr(nRow, NewRecord()) == kErr)
        return kErrorResult;
    return nRow;
}

// Must run while the row is still listed, since the record is looked up through it.
int64_t CScrollListBox::OnDeleteString(uint64_t wParam, int64_t)
{
    const int nRow = static_cast<int>(wParam);
    if (GetSlbItemDataPtr(nRow) == nullptr)
        return kErrorResult;
    FreeRecord(nRow);
    return 0;
}

// Frees the records only and leaves the rows, whose count bounds the loop, to the caller.
int64_t CScrollListBox::OnResetContent(uint64_t, int64_t)
{
    for (int nRow = 0; nRow < GetCount(); ++nRow)
        FreeRecord(nRow);
    return 0;
}

void CScrollListBox::MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    if (lpMeasureItemStruct == nullptr)
        return;
    const auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    lpMeasureItemStruct->itemHeight =
        pList != nullptr ? static_cast<uint32_t>(QFontMetrics(pList->font()).height()) : 0u;
    lpMeasureItemStruct->itemWidth = static_cast<uint32_t>(-1);
}

// Keeps a framework copy of the widget's font and rebuilds it only when the font's key changes or
// no handle exists. The list owns the result; DrawItem selects it out again before returning, so a
// later rebuild does not delete a font in use.
CFont* CScrollListBox::ListFont()
{
    const auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    if (pList == nullptr)
        return nullptr;
    const QString strKey = pList->font().key();
    if (strKey != m_strListFont || m_listFont.GetSafeHandle() == nullptr) {
        m_listFont.DeleteObject();
        // For a font set in pixels, 16 pixels at 96 dots per inch become 16 * 72 / 96 = 12 points.
        QFont font = pList->font();
        // The framework's font takes a point size; a font set in pixels has none.
        if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
            font.setPointSizeF(font.pixelSize() * 72.0 / pList->logicalDpiY());
        m_listFont.CreateFontIndirect(font, pList);
        // The key kept is that of the widget's font, not of the converted copy, so the next
        // comparison can match.
        m_strListFont = strKey;
    }
    return &m_listFont;
}

// Returns the text unchanged if it fits, otherwise the longest beginning that fits together with
// the dots. An empty rectangle or a missing context gives an empty string.
CString CScrollListBox::TruncTextWithDots(CDC* pDC, const CRect& rect, const CString& strText) const
{
    CRect usable(rect.left, rect.top, rect.right - m_nRightMargin, rect.bottom);
    usable.NormalizeRect();
    if (usable.IsRectEmpty() || pDC == nullptr)
        return CString();
    const int nWidth = usable.Width();
    if (pDC->GetTextExtent(strText).cx <= nWidth)
        return strText;
    // Cutting a QString instead of the UTF-8 bytes keeps a letter such as é in one piece.
    const QString text = QString::fromUtf8(strText.GetString(), strText.GetLength());
    int nTaken = 0;
    // Tries ever longer beginnings. If "Vio..." fits and "Viol..." does not, the loop stops at 4
    // and 3 characters are kept. If even one character is too wide, the dots alone remain.
    while (nTaken < text.size()) {
        ++nTaken;
        const CString strTry(text.left(nTaken) + QLatin1String(kDots));
        if (pDC->GetTextExtent(strTry).cx > nWidth)
            break;
    }
    // The last character taken made it too wide (or was the end of the text).
    return CString(text.left(nTaken - 1) + QLatin1String(kDots));
}

// A disabled list overrides everything. Otherwise the row or column colour is chosen, a selection
// may replace it, and a disabled cell finally overrides both.
uint32_t CScrollListBox::GetDrawCellColor(const tagSLB_ITEM_DATA& row, int nColumn, bool bSelected) const
{
    if (!IsWindowEnabled())
        return RoleColour(CTheme::PaletteRole::DisabledText);
    const tagSLB_ITEM_DATA& column = m_columns[static_cast<size_t>(std::clamp(nColumn, 0, m_nTabCount))];
    const tagSLB_ITEM_DATA& record = (m_nDrawFlags & kFlagRowColour) != 0 ? row : column;
    uint32_t colour = record.colour;
    if (bSelected && (m_nDrawFlags & kFlagKeepSelectedColour) == 0) {
        // A row coloured differently from its column keeps that colour when selected: a red row in
        // a black column stays red, while a black one turns to the highlighted text colour.
        const bool bOwnColour = (m_nDrawFlags & kFlagRowColour) != 0 && row.colour != column.colour;
        if (!bOwnColour)
            colour = RoleColour(CTheme::PaletteRole::HighlightedText);
    }
    // Normally the row and the column must both be enabled; with kFlagEitherEnabled one of them is
    // enough.
    const bool bEnabled = (m_nDrawFlags & kFlagEitherEnabled) != 0 ? (row.enabled != 0 || column.enabled != 0)
                                                                   : (row.enabled != 0 && column.enabled != 0);
    return bEnabled ? colour : RoleColour(CTheme::PaletteRole::DisabledText);
}

// Stops at 100 and 180 in a row from 0 to 300 give cells 0 to 100, 100 to 180 and 180 to 300. The
// caller must keep the column between 0 and m_nTabCount.
void CScrollListBox::CellEdges(int nColumn, const tagRECT& row, int& nLeft, int& nRight) const
{
    nLeft = nColumn == 0 ? row.left : m_tabs[static_cast<size_t>(nColumn - 1)];
    nRight = nColumn < m_nTabCount ? m_tabs[static_cast<size_t>(nColumn)] : row.right;
}

// Paints the contents for a full draw or a selection change, then the focus frame on top if asked.
// The context's font, colours and background mode are put back, as is the painter's clip.
void CScrollListBox::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    CDC& dc = *lpDrawItemStruct->hDC;
    QPainter* pPainter = dc.GetPainter();
    const int nRow = static_cast<int>(lpDrawItemStruct->itemID);
    const tagRECT& rowRect = lpDrawItemStruct->rcItem;
    const bool bClip = !m_rcExclude.IsRectEmpty() && pPainter != nullptr;
    if (bClip) {
        pPainter->save();
        CRect exclude = m_rcExclude;
        exclude.OffsetRect(dc.GetViewportOrg());
        CRect box;
        dc.GetClipBox(&box);
        // What remains is the current clip box minus the excluded rectangle, so the row paints
        // around that area.
        const QRegion keep = QRegion(box.left, box.top, box.Width(), box.Height())
                             - QRegion(exclude.left, exclude.top, exclude.Width(), exclude.Height());
        pPainter->setClipRegion(keep);
    }
    if ((lpDrawItemStruct->itemAction & (kActionDrawEntire | kActionSelect)) != 0) {
        const tagSLB_ITEM_DATA* pRecord = GetSlbItemDataPtr(nRow);
        // This early exit has to undo the painter's save as well, or the saved states would no
        // longer pair up.
        if (pRecord == nullptr) {
            if (bClip)
                pPainter->restore();
            return;
        }
        const COLORREF savedText = dc.GetTextColor();
        const COLORREF savedBack = dc.GetBkColor();
        const int nSavedMode = dc.GetBkMode();
        CFont* pFont = ListFont();
        CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;

        // With kFlagNoDisabledSelection a disabled row is drawn as if unselected, and in a
        // disabled list every row is.
        const bool bSelected = IsWindowEnabled() && (lpDrawItemStruct->itemState & kStateSelected) != 0
                               && (pRecord->enabled != 0 || (m_nDrawFlags & kFlagNoDisabledSelection) == 0);
        const uint32_t background = RoleColour(bSelected ? CTheme::PaletteRole::Highlight : CTheme::PaletteRole::Base);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(background);

        CString strText;
        GetText(nRow, strText);
        if (m_nTabCount == 0) {
            CRect cell(rowRect);
            dc.FillSolidRect(&cell, background);
            dc.SetTextColor(GetDrawCellColor(*pRecord, 0, bSelected));
            DrawCellText(dc, strText, cell);
        } else {
            const std::string text(strText.GetString(), static_cast<size_t>(strText.GetLength()));
            size_t nNext = 0;
            // Walks all columns even when the text has fewer fields, so the remaining cells still
            // get their background. With two stops, "1\tViolin" gives "1", "Violin" and an empty
            // cell; npos in nNext marks that the text has run out.
            for (int nColumn = 0; nColumn <= m_nTabCount; ++nColumn) {
                std::string field;
                if (nNext <= text.size() && nNext != std::string::npos) {
                    const size_t nTab = text.find('\t', nNext);
                    field = text.substr(nNext, nTab == std::string::npos ? std::string::npos : nTab - nNext);
                    nNext = nTab == std::string::npos ? std::string::npos : nTab + 1;
                }
                int nLeft = 0;
                int nRight = 0;
                CellEdges(nColumn, rowRect, nLeft, nRight);
                CRect cell(nLeft, rowRect.top, nRight, rowRect.bottom);
                dc.FillSolidRect(&cell, background);
                dc.SetTextColor(GetDrawCellColor(*pRecord, nColumn, bSelected));
                // Shifted only after the fill, so the indent shows the row's background.
                if (nColumn == 0)
                    cell.left += GetDrawingOffset();
                // The circle column shows a filled circle in place of its text, whatever that text
                // is.
                if (nColumn == m_nCircleTab) {
                    CRect square = cell;
                    square.DeflateRect(kCircleInset, kCircleInset);
                    // Makes the area square so the ellipse is round. An area 20 wide and 12 high
                    // shrinks to 12 by 12 at its left edge; a tall one keeps its width and is
                    // centred vertically.
                    if (square.Width() > square.Height()) {
                        square.right = square.left + square.Height();
                    } else if (square.Height() > square.Width()) {
                        const int nTop = square.top + (square.Height() - square.Width()) / 2;
                        square = CRect(square.left, nTop, square.right, nTop + square.Width());
                    }
                    const COLORREF ink = RoleColour(CTheme::PaletteRole::Text);
                    CPen pen(PS_SOLID, 1, ink);
                    CBrush brush(ink);
                    CPen* pOldPen = dc.SelectObject(&pen);
                    CBrush* pOldBrush = dc.SelectObject(&brush);
                    dc.Ellipse(&square);
                    // Pen and brush are local objects and must be selected out before they are
                    // destroyed.
                    dc.SelectObject(pOldBrush);
                    dc.SelectObject(pOldPen);
                    continue;
                }
                CString strCell(field.c_str(), static_cast<int>(field.size()));
                if ((m_nDrawFlags & kFlagDots) != 0)
                    strCell = TruncTextWithDots(&dc, cell, strCell);
                CRect textRect = cell;
                textRect.left += kTextIndent;
                DrawCellText(dc, strCell, textRect);
                // Clears the strip just before the cell, where the previous column's text may end.
                // With a margin of 4 and a cell starting at 100, pixels 96 to 100 are wiped. This
                // relies on columns being drawn from left to right.
                if (m_nRightMargin > 0) {
                    const CRect strip(std::max(cell.left - m_nRightMargin, 0), cell.top, cell.left, cell.bottom);
                    if (!strip.IsRectEmpty())
                        dc.FillSolidRect(&strip, background);
                }
            }
        }
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
        dc.SetTextColor(savedText);
        dc.SetBkColor(savedBack);
        dc.SetBkMode(nSavedMode);
    }
    if ((lpDrawItemStruct->itemAction & kActionFocus) != 0) {
        CRect focus(rowRect);
        dc.DrawFocusRect(&focus);
    }
    if (bClip)
        pPainter->restore();
}

// The check-box list.

CCheckScrollListBox::CCheckScrollListBox() = default;
CCheckScrollListBox::~CCheckScrollListBox() = default;

namespace {

// Gives null without a list widget or for an index out of range; the check methods lean on this
// instead of testing for themselves.
QListWidgetItem* ItemOf(QWidget* pWidget, int nIndex)
{
    auto* pList = qobject_cast<QListWidget*>(pWidget);
    return pList != nullptr && nIndex >= 0 && nIndex < pList->count() ? pList->item(nIndex) : nullptr;
}

} // namespace

int CCheckScrollListBox::GetCheckedCount() const
{
    int nChecked = 0;
    for (int nRow = 0; nRow < GetCount(); ++nRow)
        nChecked += GetChecked(nRow) ? 1 : 0;
    return nChecked;
}

// A partially checked item counts as unchecked, as does a missing row.
bool CCheckScrollListBox::GetChecked(int nIndex) const
{
    const QListWidgetItem* pItem = ItemOf(m_hControlWidget, nIndex);
    return pItem != nullptr && pItem->checkState() == Qt::Checked;
}

void CCheckScrollListBox::SetChecked(int nIndex, bool bChecked)
{
    QListWidgetItem* pItem = ItemOf(m_hControlWidget, nIndex);
    if (pItem == nullptr)
        return;
    auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    {
        // Setting a check from code must not look like a click by the user, so the model's change
        // signal is held back. The block ends with the braces, before the repaint.
        VQQtSignalBlock block{pList->model()};
        pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
    }
    // The view learns of the change only through the model's signals, which were blocked.
    pList->viewport()->update(pList->visualItemRect(pItem));
}

// This is Qt's own item flag, apart from the enabled field that EnableItem sets. DrawItem picks
// its colours from that field and not from this flag.
bool CCheckScrollListBox::GetEnabled(int nIndex) const
{
    return GetItemFlag(Qt::ItemIsEnabled, nIndex);
}

void CCheckScrollListBox::SetEnabled(int nIndex, bool bOn)
{
    SetItemFlag(Qt::ItemIsEnabled, nIndex, bOn);
}

// Governs whether the user can toggle the box; SetChecked writes the state regardless.
bool CCheckScrollListBox::GetCheckEnabled(int nIndex) const
{
    return GetItemFlag(Qt::ItemIsUserCheckable, nIndex);
}

void CCheckScrollListBox::SetCheckEnabled(int nIndex, bool bOn)
{
    SetItemFlag(Qt::ItemIsUserCheckable, nIndex, bOn);
}

bool CCheckScrollListBox::GetItemFlag(uint32_t nFlag, int nIndex) const
{
    const QListWidgetItem* pItem = ItemOf(m_hControlWidget, nIndex);
    return pItem != nullptr && (static_cast<uint32_t>(pItem->flags()) & nFlag) != 0;
}

// Reads all flags, changes the one asked for and writes them back, so the others survive. Signals
// are blocked and the row repainted as in SetChecked.
void CCheckScrollListBox::SetItemFlag(uint32_t nFlag, int nIndex, bool bOn)
{
    QListWidgetItem* pItem = ItemOf(m_hControlWidget, nIndex);
    if (pItem == nullptr)
        return;
    auto* pList = qobject_cast<QListWidget*>(m_hControlWidget);
    Qt::ItemFlags flags = pItem->flags();
    flags.setFlag(static_cast<Qt::ItemFlag>(nFlag), bOn);
    {
        VQQtSignalBlock block{pList->model()};
        pItem->setFlags(flags);
    }
    pList->viewport()->update(pList->visualItemRect(pItem));
}

// The base class attaches the record first. Qt shows a check box only for an item that has a check
// state, so each new row is given one here. After a failed insertion the negative index finds no
// item and the base result is passed on.
int64_t CCheckScrollListBox::OnInsertString(uint64_t wParam, int64_t lParam)
{
    const int64_t nResult = CScrollListBox::OnInsertString(wParam, lParam);
    const int nRow = static_cast<int>(static_cast<int64_t>(wParam));
    if (QListWidgetItem* pItem = ItemOf(m_hControlWidget, nRow)) {
        VQQtSignalBlock block{qobject_cast<QListWidget*>(m_hControlWidget)->model()};
        pItem->setCheckState(Qt::Unchecked);
    }
    return nResult;
}

} // namespace vq
