/*
 * Carries out Windows list-box calls on the QListWidget held in m_hControlWidget. The widget is
 * looked up again for a call, and without one the call gives an error or a neutral value. Rows
 * belong to the widget, and a row's data lies in its Qt::UserRole, so it moves with the row.
 * Inserting and selecting block the widget's signals; changes of content are told to the virtual
 * hooks instead. Owner-draw and key messages enter through OnChildNotify, while the delegate made
 * by SetupCustomDrawing is owned here and must leave the widget before it is deleted.
 */
#include "Mac/MacMFC/Controls/ListBox.h"

#include "Mac/MacMFC/Controls/ItemRecords.h"
#include "Mac/MacMFC/Controls/VQQtListBoxDelegate.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariant>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <cstring>
#include <string>

namespace vq {

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

constexpr uint32_t kMsgVKeyToItem = 0x002E;
constexpr uint32_t kMsgCharToItem = 0x002F;
constexpr int kColumnCount = 10;
constexpr const char* kCaretIndexProperty = "LBCI";

// Stores the value as a void*, the form that InsertString uses for object pointers and that
// ReadItemData reads back without a conversion.
QVariant MakeItemData(uint64_t value)
{
    return QVariant::fromValue(reinterpret_cast<void*>(static_cast<uintptr_t>(value)));
}

QByteArray ItemTextUtf8(const QListWidgetItem* pItem)
{
    return pItem->text().toUtf8();
}

} // namespace

CListBox::CListBox()
{
    m_nControlKind = kControlKindListBox;
}

CListBox::~CListBox()
{
    // A form's list outlives its list box now and then; it must not paint through a deleted
    // delegate, so it gets a plain one back.
    if (QListWidget* pList = ListWidget();
        pList != nullptr && m_pDelegate != nullptr && pList->itemDelegate() == m_pDelegate.get())
        pList->setItemDelegate(new QStyledItemDelegate(pList));
    DestroyWindow();
    // Freed only after DestroyWindow, so a widget that goes away there still has its delegate
    // until then.
    m_pDelegate.reset();
}

bool CListBox::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QListWidget* CListBox::ListWidget() const
{
    return qobject_cast<QListWidget*>(m_hControlWidget);
}

bool CListBox::IsValidRow(int nIndex) const
{
    const QListWidget* pList = ListWidget();
    return pList != nullptr && nIndex >= 0 && nIndex < pList->count();
}

int CListBox::GetCount() const
{
    const QListWidget* pList = ListWidget();
    return pList != nullptr ? pList->count() : 0;
}

// In a sorted list of strings the new row goes behind the last row that is not greater. The search
// halves the span and relies on the rows being in strcmp order already, which compares UTF-8
// bytes, so "Z" comes before "a". With rows a, c, c, e and a new c, it tests row 2 (c, go right,
// nLower 3) and then row 3 (e, stop), and inserts at 3.
int CListBox::AddString(const char* lpszItem)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    const int nCount = pList->count();
    // Without strings the argument is an object pointer, not a text that could be compared.
    if ((GetStyle() & kStyleSort) == 0 || !m_bHasStrings)
        return InsertString(nCount, lpszItem);

    const char* pszNew = lpszItem != nullptr ? lpszItem : "";
    unsigned int nLower = 0;
    unsigned int nSpan = static_cast<unsigned int>(nCount);
    while (nSpan > 0) {
        const unsigned int nHalf = nSpan / 2;
        const QByteArray rowText = ItemTextUtf8(pList->item(static_cast<int>(nLower + nHalf)));
        if (std::strcmp(pszNew, rowText.constData()) >= 0) {
            nLower += nHalf + 1;
            nSpan -= nHalf + 1;
        } else {
            nSpan = nHalf;
        }
    }
    return InsertString(static_cast<int>(nLower), lpszItem);
}

// Index -1 appends, and an index equal to the count is valid too. The return value is the row
// where the item ended up.
int CListBox::InsertString(int nIndex, const char* lpszItem)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr || nIndex < -1 || nIndex > pList->count())
        return kErr;

    auto* pItem = new QListWidgetItem;
    // Without strings the pointer itself is kept, not what it points to, so the object must live
    // as long as the row uses it. It shares its place with the item data: GetItemData returns it
    // and SetItemData replaces it.
    if (m_bHasStrings)
        pItem->setText(QString::fromUtf8(lpszItem != nullptr ? lpszItem : ""));
    else
        pItem->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(const_cast<char*>(lpszItem))));
    {
        // The block ends with this scope, so OnInsertString runs with the widget's signals as they
        // were before.
        VQQtSignalBlock block{pList};
        pList->insertItem(nIndex == -1 ? pList->count() : nIndex, pItem);
    }
    // The widget is asked because nIndex may be -1, and a widget with Qt sorting switched on picks
    // the row itself.
    const int nRow = pList->row(pItem);
    OnInsertString(static_cast<uint64_t>(nRow), 0);
    return nRow;
}

int CListBox::DeleteString(unsigned int nIndex)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr || pList->count() == 0 || nIndex >= static_cast<unsigned int>(pList->count()))
        return kErr;
    // The hook runs first, while the row and its data can still be read.
    OnDeleteString(nIndex, 0);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete pList->takeItem(static_cast<int>(nIndex));
    return pList->count();
}

// The hook comes first, while the rows still exist. SetCurSel then drops the current row under its
// signal block, so that clear has no current row left to report as changed.
void CListBox::ResetContent()
{
    OnResetContent(0, 0);
    SetCurSel(-1);
    if (QListWidget* pList = ListWidget())
        pList->clear();
}

// A bad index leaves rString as it was.
void CListBox::GetText(int nIndex, CString& rString) const
{
    if (IsValidRow(nIndex))
        rString = CString(ListWidget()->item(nIndex)->text());
}

// A bad row gives kErr, whereas a missing or zero-sized buffer gives 0.
int CListBox::GetText(int nIndex, char* lpszBuffer, int nMaxCount) const
{
    if (!IsValidRow(nIndex))
        return kErr;
    if (lpszBuffer == nullptr || nMaxCount < 1)
        return 0;
    const QByteArray text = ItemTextUtf8(ListWidget()->item(nIndex));
    return static_cast<int>(CopyTextToBuffer(lpszBuffer, static_cast<size_t>(nMaxCount), text.constData(),
                                             static_cast<size_t>(text.size())));
}

// Counts UTF-8 bytes without a closing zero, not characters: "é" counts 2, so a copy of it needs 3
// bytes.
int CListBox::GetTextLen(int nIndex) const
{
    if (!IsValidRow(nIndex))
        return kErr;
    return static_cast<int>(ItemTextUtf8(ListWidget()->item(nIndex)).size());
}

// For a bad row the answer is kErr widened to 64 bits. Stored data with the same bits looks alike,
// so check the index first where that matters. A row without data answers 0.
uint64_t CListBox::GetItemData(int nIndex) const
{
    if (!IsValidRow(nIndex))
        return static_cast<uint64_t>(kErr);
    return ReadItemData(ListWidget()->item(nIndex)->data(Qt::UserRole));
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(GetItemData(nIndex)));
}

int CListBox::SetItemData(int nIndex, uint64_t dwItemData)
{
    if (!IsValidRow(nIndex))
        return kErr;
    ListWidget()->item(nIndex)->setData(Qt::UserRole, MakeItemData(dwItemData));
    return 0;
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<uintptr_t>(pData));
}

// No selected row or more than one counts as an error, so in a multiple-selection list use
// GetSelItems.
int CListBox::GetCurSel() const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr || pList->selectedItems().size() != 1)
        return kErr;
    return pList->currentRow();
}

// A row outside the list, such as -1, has no Qt item and clears the current row; the answer is 0
// all the same. Only an empty or unbound list gives kErr.
int CListBox::SetCurSel(int nSelect)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr || pList->count() == 0)
        return kErr;
    VQQtSignalBlock block{pList};
    pList->setCurrentRow(nSelect);
    return 0;
}

int CListBox::GetSel(int nIndex) const
{
    if (!IsValidRow(nIndex))
        return kErr;
    return ListWidget()->item(nIndex)->isSelected() ? 1 : 0;
}

// Index -1 sets or clears the selection of the whole list; other negative values are refused.
int CListBox::SetSel(int nIndex, bool bSelect)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr || nIndex < -1 || (nIndex >= 0 && !IsValidRow(nIndex)))
        return kErr;
    VQQtSignalBlock block{pList};
    if (nIndex == -1) {
        for (int nRow = 0; nRow < pList->count(); ++nRow)
            pList->item(nRow)->setSelected(bSelect);
    } else {
        pList->item(nIndex)->setSelected(bSelect);
    }
    return 1;
}

// The rows touched are clipped to the list, but the result counts the range asked for: 2 to 9 in a
// list of five rows changes rows 2 to 4 and returns 8. A reversed range changes nothing and
// returns 0.
int CListBox::SelItemRange(bool bSelect, int nFirstItem, int nLastItem)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    if (nLastItem < nFirstItem)
        return 0;
    const int nResult = nLastItem - nFirstItem + 1;
    const int nLast = std::min(nLastItem, pList->count() - 1);
    const int nFirst = std::max(nFirstItem, 0);
    VQQtSignalBlock block{pList};
    for (int nRow = nFirst; nRow <= nLast; ++nRow) {
        QListWidgetItem* pItem = pList->item(nRow);
        if (pItem == nullptr)
            return kErr;
        pItem->setSelected(bSelect);
    }
    return nResult;
}

int CListBox::GetSelCount() const
{
    const QListWidget* pList = ListWidget();
    return pList != nullptr ? static_cast<int>(pList->selectedItems().size()) : kErr;
}

// Writes row numbers in ascending order and stops at nMaxItems, so rgIndex needs room for that
// many. A null array gives 0.
int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    if (rgIndex == nullptr)
        return 0;
    int nWritten = 0;
    for (int nRow = 0; nRow < pList->count() && nWritten < nMaxItems; ++nRow) {
        if (pList->item(nRow)->isSelected())
            rgIndex[nWritten++] = nRow;
    }
    return nWritten;
}

// Takes the item under the top left corner of the viewport, so an empty list gives kErr.
int CListBox::GetTopIndex() const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    QListWidgetItem* pItem = pList->itemAt(0, 0);
    return pItem != nullptr ? pList->row(pItem) : kErr;
}

int CListBox::SetTopIndex(int nIndex)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    if (QListWidgetItem* pItem = pList->item(nIndex)) {
        VQQtSignalBlock block{pList};
        // EnsureVisible scrolls no further than needed; a row already in view stays where it is.
        pList->scrollToItem(pItem, QAbstractItemView::EnsureVisible);
    }
    return 0;
}

// The caret index lives in a dynamic property of the widget, not in this object. Once
// SetCaretIndex has stored one, it takes precedence over the current row; without it bOk stays
// false and the current row is the answer.
int CListBox::GetCaretIndex() const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    const QVariant caret = pList->property(kCaretIndexProperty);
    bool bOk = false;
    const int nCaret = caret.isValid() ? caret.toInt(&bOk) : 0;
    return bOk ? nCaret : pList->currentRow();
}

int CListBox::SetCaretIndex(int nIndex, bool)
{
    QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    pList->setProperty(kCaretIndexProperty, nIndex);
    return 0;
}

// A point that hits no item returns kErr cast to unsigned, so compare with the same cast.
unsigned int CListBox::ItemFromPoint(CPoint pt, bool& bOutside) const
{
    bOutside = false;
    const QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return static_cast<unsigned int>(kErr);
    QListWidgetItem* pItem = pList->itemAt(pt.x, pt.y);
    return static_cast<unsigned int>(pItem != nullptr ? pList->row(pItem) : kErr);
}

int CListBox::GetItemRect(int nIndex, tagRECT* lpRect) const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr || lpRect == nullptr)
        return kErr;
    const QRect rect = pList->visualItemRect(pList->item(nIndex));
    *lpRect = tagRECT{rect.x(), rect.y(), rect.right(), rect.bottom()};
    return 0;
}

int CListBox::GetItemHeight(int nIndex) const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr)
        return kErr;
    const QRect rect = pList->visualItemRect(pList->item(nIndex));
    // QRect's bottom is the last pixel inside, hence the 1: top 40 and bottom 59 make 20. A row
    // without an item has the empty rectangle, 0 to -1, and gives 0.
    return rect.bottom() - rect.top() + 1;
}

int CListBox::SetItemHeight(int nIndex, int cyItemHeight)
{
    const QListWidget* pList = ListWidget();
    QListWidgetItem* pItem = pList != nullptr ? pList->item(nIndex) : nullptr;
    if (pItem == nullptr)
        return kErr;
    // A negative height removes the row's own size hint, so the delegate's measure applies again.
    if (cyItemHeight < 0)
        pItem->setData(Qt::SizeHintRole, QVariant());
    else
        pItem->setSizeHint(QSize(10, cyItemHeight));
    return 1;
}

// Compares whole texts, case included, and stops at the last row without wrapping round.
int CListBox::FindString(int nStartAfter, const char* lpszItem) const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr || nStartAfter < -1 || lpszItem == nullptr || nStartAfter > pList->count())
        return kErr;
    const QString text = QString::fromUtf8(lpszItem);
    for (int nRow = std::max(nStartAfter, 0); nRow < pList->count(); ++nRow) {
        if (pList->item(nRow)->text().compare(text, Qt::CaseSensitive) == 0)
            return nRow;
    }
    return kErr;
}

// Ignores case and wraps round: from 3 in a list of five, the order is 3, 4, 0, 1, 2. A start of
// -1 covers the list in the first loop alone; a start past the end leaves it all to the second,
// where std::min keeps the rows valid.
int CListBox::FindStringExact(int nIndexStart, const char* lpszFind) const
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr || lpszFind == nullptr || (GetStyle() & kStyleHasStrings) == 0)
        return kErr;
    const int nCount = pList->count();
    auto matches = [&](int nRow) { return CString(pList->item(nRow)->text()).CompareNoCase(lpszFind) == 0; };
    for (int nRow = std::max(nIndexStart, 0); nRow < nCount; ++nRow) {
        if (matches(nRow))
            return nRow;
    }
    for (int nRow = 0; nRow < std::min(nIndexStart, nCount); ++nRow) {
        if (matches(nRow))
            return nRow;
    }
    return kErr;
}

int CListBox::SelectString(int nStartAfter, const char* lpszItem)
{
    const QListWidget* pList = ListWidget();
    if (pList == nullptr || nStartAfter < -1 || lpszItem == nullptr || nStartAfter > pList->count())
        return kErr;
    const int nFound = FindString(nStartAfter, lpszItem);
    // Runs for a failed search too, with kErr as the row.
    SetCurSel(nFound);
    return nFound;
}

// The stops are copied, so the caller's array may go afterwards; a null array or a count below 1
// clears them. The result comes from OnSetTabStops, whose base version answers 0, so it is false
// without an override even though the stops are kept.
bool CListBox::SetTabStops(int nTabStops, const int* rgTabStops)
{
    m_tabStops.clear();
    if (rgTabStops != nullptr && nTabStops > 0)
        m_tabStops.assign(rgTabStops, rgTabStops + nTabStops);
    return OnSetTabStops(nTabStops, rgTabStops) != 0;
}

void CListBox::SetTabStops() {}

bool CListBox::SetTabStops(const int&)
{
    return false;
}

int CListBox::GetNumTabStops() const
{
    return static_cast<int>(m_tabStops.size());
}

// Copies nothing when more stops are asked for than are stored, so get the number from
// GetNumTabStops first.
void CListBox::GetTabStops(int nTabStops, int* rgTabStops) const
{
    if (rgTabStops == nullptr || nTabStops < 1 || nTabStops > GetNumTabStops())
        return;
    std::copy_n(m_tabStops.begin(), nTabStops, rgTabStops);
}

// Fields count from 0. For "a\tb\tc" and field 1, nStart moves to 2 and the next tab is at 3,
// which gives "b". A missing field and an empty one both come back as an empty string. nStart is
// at most the length, so substr does not throw.
CString CListBox::GetTabValue(const CString& text, int nField)
{
    if (nField < 0)
        return CString();
    const std::string value(text.GetString(), static_cast<size_t>(text.GetLength()));
    size_t nStart = 0;
    for (int nTab = 0; nTab < nField; ++nTab) {
        const size_t nFound = value.find('\t', nStart);
        if (nFound == std::string::npos)
            return CString();
        nStart = nFound + 1;
    }
    const size_t nEnd = value.find('\t', nStart);
    const std::string field = value.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    return CString(field.c_str(), static_cast<int>(field.size()));
}

int CListBox::ColumnIdToColumnIndex(ListBoxColumnId id)
{
    // The signed 64-bit difference makes an id below kColumnId0 negative, so the range test
    // refuses it instead of seeing a wrapped value.
    const int64_t nIndex = static_cast<int64_t>(id) - static_cast<int64_t>(kColumnId0);
    return nIndex >= 0 && nIndex < kColumnCount ? static_cast<int>(nIndex) : -1;
}

// The inverse of ColumnIdToColumnIndex: index 3 gives kColumnId0 + 3 and back. An index outside 0
// to 9 gives -1 cast to the id type.
CListBox::ListBoxColumnId CListBox::ColumnIndexToColumnId(int nIndex)
{
    return nIndex >= 0 && nIndex < kColumnCount ? kColumnId0 + static_cast<uint32_t>(nIndex)
                                                : static_cast<ListBoxColumnId>(-1);
}

// setItemDelegate does not take ownership and the delegate has no Qt parent, so m_pDelegate alone
// deletes it. Called before a list is bound, it makes the delegate but installs it nowhere.
void CListBox::SetupCustomDrawing()
{
    auto pDelegate = std::make_unique<VQQtListBoxDelegate>(this, nullptr);
    // The widget takes the new delegate before the old one goes, so it never holds a dead one.
    if (QListWidget* pList = ListWidget())
        pList->setItemDelegate(pDelegate.get());
    m_pDelegate = std::move(pDelegate);
}

void CListBox::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    // A list bound by Attach has itself as its window widget; its owner is then its parent.
    CWnd* pOwner =
        m_hWindowWidget != nullptr && m_hWindowWidget != m_hWnd ? CWnd::FromHandle(m_hWindowWidget) : GetOwner();
    // The test against this keeps a list that is its own owner from being sent its own draw
    // request.
    if (pOwner != nullptr && pOwner != this)
        pOwner->OnDrawItem(GetDlgCtrlID(), lpDrawItemStruct);
}

void CListBox::MeasureItem(tagMEASUREITEMSTRUCT*) {}

int CListBox::CompareItem(tagCOMPAREITEMSTRUCT*)
{
    return 0;
}

void CListBox::DeleteItem(tagDELETEITEMSTRUCT*) {}

int CListBox::VKeyToItem(unsigned int, unsigned int)
{
    return static_cast<int>(Default());
}

int CListBox::CharToItem(unsigned int, unsigned int)
{
    return static_cast<int>(Default());
}

int CListBox::OnSetTabStops(int, const int*)
{
    return 0;
}

int64_t CListBox::OnAddString(uint64_t, int64_t)
{
    return 0;
}

// InsertString calls this once the row exists, and so does AddString by way of it. The result is
// not used.
int64_t CListBox::OnInsertString(uint64_t, int64_t)
{
    return 0;
}

int64_t CListBox::OnDeleteString(uint64_t, int64_t)
{
    return 0;
}

int64_t CListBox::OnResetContent(uint64_t, int64_t)
{
    return 0;
}

// Key messages pack two 16-bit values in wParam: 0x00030041 gives nLow 0x41 and nHigh 3. Key and
// compare handlers return a result, written only if the caller gave a pResult; draw, measure and
// delete leave it alone. True means handled, and CWnd sees only the other messages.
bool CListBox::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    const auto nLow = static_cast<unsigned int>(wParam & 0xFFFF);
    const auto nHigh = static_cast<unsigned int>((wParam >> 16) & 0xFFFF);
    auto write = [pResult](int64_t value) {
        if (pResult != nullptr)
            *pResult = value;
    };
    switch (message) {
    case kMsgDrawItem:
        DrawItem(RecordOf<tagDRAWITEMSTRUCT>(lParam));
        return true;
    case kMsgMeasureItem:
        MeasureItem(RecordOf<tagMEASUREITEMSTRUCT>(lParam));
        return true;
    case kMsgDeleteItem:
        DeleteItem(RecordOf<tagDELETEITEMSTRUCT>(lParam));
        return true;
    case kMsgVKeyToItem:
        write(VKeyToItem(nLow, nHigh));
        return true;
    case kMsgCharToItem:
        write(CharToItem(nLow, nHigh));
        return true;
    case kMsgCompareItem:
        write(CompareItem(RecordOf<tagCOMPAREITEMSTRUCT>(lParam)));
        return true;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
}

void CListBox::SetControlAction()
{
    if (m_nControlActions <= 0)
        CWnd::SetControlAction();
}

// From here on the operations have no effect on the widget, and those that return a value give a
// fixed 0, not a measured one.
int CListBox::Dir(unsigned int, const char*)
{
    return 0;
}

int CListBox::InitStorage(int, uint32_t)
{
    return 0;
}

void CListBox::SetColumnWidth(int) {}

void CListBox::SetHorizontalExtent(int) {}

int CListBox::SetAnchorIndex(int)
{
    return 0;
}

uint32_t CListBox::SetLocale(uint32_t)
{
    return 0;
}

int CListBox::GetHorizontalExtent() const
{
    return 0;
}

int CListBox::GetAnchorIndex() const
{
    return 0;
}

uint32_t CListBox::GetLocale() const
{
    return 0;
}

} // namespace vq
