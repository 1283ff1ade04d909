#include "Mac/MacMFC/Controls/ListCtrl.h"

#include "Mac/MacMFC/Controls/ItemRecords.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtCore/QItemSelection>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace vq {

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// List-view messages; the shim answers every one of them with 0.
constexpr uint32_t kLvmFirst = 0x1000;
constexpr uint32_t kLvmGetBkColor = kLvmFirst + 0;
constexpr uint32_t kLvmSetBkColor = kLvmFirst + 1;
constexpr uint32_t kLvmGetImageList = kLvmFirst + 2;
constexpr uint32_t kLvmSetImageList = kLvmFirst + 3;
constexpr uint32_t kLvmSetItem = kLvmFirst + 6;
constexpr uint32_t kLvmGetCallbackMask = kLvmFirst + 10;
constexpr uint32_t kLvmSetCallbackMask = kLvmFirst + 11;
constexpr uint32_t kLvmGetItemRect = kLvmFirst + 14;
constexpr uint32_t kLvmSetItemPosition = kLvmFirst + 15;
constexpr uint32_t kLvmGetItemPosition = kLvmFirst + 16;
constexpr uint32_t kLvmGetStringWidth = kLvmFirst + 17;
constexpr uint32_t kLvmHitTest = kLvmFirst + 18;
constexpr uint32_t kLvmEnsureVisible = kLvmFirst + 19;
constexpr uint32_t kLvmScroll = kLvmFirst + 20;
constexpr uint32_t kLvmRedrawItems = kLvmFirst + 21;
constexpr uint32_t kLvmArrange = kLvmFirst + 22;
constexpr uint32_t kLvmEditLabel = kLvmFirst + 23;
constexpr uint32_t kLvmGetEditControl = kLvmFirst + 24;
constexpr uint32_t kLvmGetColumn = kLvmFirst + 25;
constexpr uint32_t kLvmSetColumn = kLvmFirst + 26;
constexpr uint32_t kLvmInsertColumn = kLvmFirst + 27;
constexpr uint32_t kLvmDeleteColumn = kLvmFirst + 28;
constexpr uint32_t kLvmGetColumnWidth = kLvmFirst + 29;
constexpr uint32_t kLvmSetColumnWidth = kLvmFirst + 30;
constexpr uint32_t kLvmCreateDragImage = kLvmFirst + 33;
constexpr uint32_t kLvmGetViewRect = kLvmFirst + 34;
constexpr uint32_t kLvmGetTextColor = kLvmFirst + 35;
constexpr uint32_t kLvmSetTextColor = kLvmFirst + 36;
constexpr uint32_t kLvmGetTextBkColor = kLvmFirst + 37;
constexpr uint32_t kLvmSetTextBkColor = kLvmFirst + 38;
constexpr uint32_t kLvmGetTopIndex = kLvmFirst + 39;
constexpr uint32_t kLvmGetCountPerPage = kLvmFirst + 40;
constexpr uint32_t kLvmGetOrigin = kLvmFirst + 41;
constexpr uint32_t kLvmUpdate = kLvmFirst + 42;
constexpr uint32_t kLvmSetItemState = kLvmFirst + 43;
constexpr uint32_t kLvmGetItemState = kLvmFirst + 44;
constexpr uint32_t kLvmGetItemText = kLvmFirst + 45;
constexpr uint32_t kLvmSetItemCount = kLvmFirst + 47;
constexpr uint32_t kLvmSortItems = kLvmFirst + 48;
constexpr uint32_t kLvmSetIconSpacing = kLvmFirst + 53;
constexpr uint32_t kLvmSetExtendedStyle = kLvmFirst + 54;
constexpr uint32_t kLvmGetExtendedStyle = kLvmFirst + 55;
constexpr uint32_t kLvmGetSubItemRect = kLvmFirst + 56;
constexpr uint32_t kLvmSubItemHitTest = kLvmFirst + 57;
constexpr uint32_t kLvmSetHotItem = kLvmFirst + 60;
constexpr uint32_t kLvmGetHotItem = kLvmFirst + 61;
constexpr uint32_t kLvmSetHotCursor = kLvmFirst + 62;
constexpr uint32_t kLvmGetHotCursor = kLvmFirst + 63;
constexpr uint32_t kLvmApproximateViewRect = kLvmFirst + 64;
constexpr uint32_t kLvmSetWorkAreas = kLvmFirst + 65;
constexpr uint32_t kLvmGetSelectionMark = kLvmFirst + 66;
constexpr uint32_t kLvmSetSelectionMark = kLvmFirst + 67;
constexpr uint32_t kLvmSetBkImage = kLvmFirst + 68;
constexpr uint32_t kLvmGetBkImage = kLvmFirst + 69;
constexpr uint32_t kLvmGetWorkAreas = kLvmFirst + 70;
constexpr uint32_t kLvmSetHoverTime = kLvmFirst + 71;
constexpr uint32_t kLvmGetHoverTime = kLvmFirst + 72;
constexpr uint32_t kLvmGetNumberOfWorkAreas = kLvmFirst + 73;
constexpr uint32_t kLvmSetToolTips = kLvmFirst + 74;
constexpr uint32_t kLvmGetToolTips = kLvmFirst + 78;

// The image lists a list view may hold: normal, small and state.
constexpr int kImageListKinds = 3;

template <typename T>
int64_t AsLParam(T* pointer)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer));
}

template <typename T>
T* AsPointer(int64_t value)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(value));
}

QString CellText(const QTableWidget* pTable, int nRow, int nColumn)
{
    const QTableWidgetItem* pCell = pTable != nullptr ? pTable->item(nRow, nColumn) : nullptr;
    return pCell != nullptr ? pCell->text() : QString();
}

} // namespace

CListCtrl::CListCtrl()
{
    m_nControlKind = kControlKindListCtrl;
}

CListCtrl::~CListCtrl()
{
    DestroyWindow();
}

bool CListCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CListCtrl::CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    const bool bCreated = Create(dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        ModifyStyleEx(0, dwExStyle);
    return bCreated;
}

void CListCtrl::DrawItem(tagDRAWITEMSTRUCT*) {}

QTableWidget* CListCtrl::Table() const
{
    return qobject_cast<QTableWidget*>(m_hControlWidget);
}

bool CListCtrl::IsValidRow(int nItem) const
{
    const QTableWidget* pTable = Table();
    return pTable != nullptr && nItem >= 0 && nItem < pTable->rowCount();
}

bool CListCtrl::IsRowSelected(int nItem) const
{
    const QTableWidget* pTable = Table();
    return pTable->selectionModel()->isSelected(pTable->model()->index(nItem, 0));
}

int64_t CListCtrl::ShimMessage(uint32_t message, uint64_t wParam, int64_t lParam) const
{
    return ::vq::SendMessage(m_hWnd, message, wParam, lParam);
}

int CListCtrl::GetItemCount() const
{
    const QTableWidget* pTable = Table();
    return pTable != nullptr ? pTable->rowCount() : 0;
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem)
{
    QTableWidget* pTable = Table();
    if (pTable == nullptr || nItem < -1 || nItem > pTable->rowCount() || nItem == -1)
        return -1;
    pTable->insertRow(nItem);
    for (int nColumn = 0; nColumn < pTable->columnCount(); ++nColumn)
        pTable->setItem(nItem, nColumn, new QTableWidgetItem);
    SetItemText(nItem, 0, lpszItem);
    return nItem;
}

int CListCtrl::InsertItem(const tagLVITEMA* pItem)
{
    return pItem != nullptr ? InsertItem(pItem->iItem, pItem->pszText) : -1;
}

int CListCtrl::InsertItem(uint32_t, int nItem, const char* lpszItem, uint32_t, uint32_t, int, int64_t)
{
    return InsertItem(nItem, lpszItem);
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int)
{
    return InsertItem(nItem, lpszItem);
}

bool CListCtrl::DeleteItem(int nItem)
{
    if (!IsValidRow(nItem))
        return false;
    Table()->removeRow(nItem);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    if (QTableWidget* pTable = Table())
        pTable->clear();
    return true;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText)
{
    if (!IsValidRow(nItem))
        return false;
    QTableWidgetItem* pCell = Table()->item(nItem, nSubItem);
    if (pCell == nullptr)
        return false;
    const QString text = QString::fromUtf8(lpszText != nullptr ? lpszText : "");
    bool bNumber = false;
    const int nValue = text.toInt(&bNumber, 10);
    // A number is kept as a number so that sorting by the column orders it numerically.
    if (bNumber)
        pCell->setData(Qt::DisplayRole, nValue);
    else
        pCell->setData(Qt::DisplayRole, text);
    return true;
}

bool CListCtrl::SetItem(const tagLVITEMA* pItem)
{
    if (pItem != nullptr)
        SetItemText(pItem->iItem, pItem->iSubItem, pItem->pszText);
    return true;
}

int CListCtrl::GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const
{
    const QString text = CellText(Table(), nItem, nSubItem);
    const int nLength = static_cast<int>(text.size());
    if (lpszText == nullptr)
        return nLength;
    if (nLen < 1)
        return 0;
    const QByteArray utf8 = text.toUtf8();
    CopyTextToBuffer(lpszText, static_cast<size_t>(nLen), utf8.constData(), static_cast<size_t>(utf8.size()));
    return std::min(nLen, nLength);
}

bool CListCtrl::GetItem(tagLVITEMA* pItem) const
{
    if (pItem == nullptr)
        return false;
    const int nSize = GetItemText(pItem->iItem, pItem->iSubItem, nullptr, 0) + 1;
    char* pBuffer = new char[static_cast<size_t>(nSize)];
    GetItemText(pItem->iItem, pItem->iSubItem, pBuffer, nSize);
    pItem->pszText = pBuffer;
    return true;
}

uint64_t CListCtrl::GetItemData(int nItem) const
{
    if (!IsValidRow(nItem))
        return 0;
    const QTableWidgetItem* pCell = Table()->item(nItem, 0);
    return pCell != nullptr ? ReadItemData(pCell->data(Qt::UserRole)) : 0;
}

bool CListCtrl::SetItemData(int nItem, uint64_t dwData)
{
    if (!IsValidRow(nItem))
        return false;
    QTableWidgetItem* pCell = Table()->item(nItem, 0);
    if (pCell == nullptr)
        return false;
    pCell->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<void*>(static_cast<uintptr_t>(dwData))));
    return true;
}

bool CListCtrl::SetItemState(int nItem, uint32_t nState, uint32_t nMask)
{
    if (!IsValidRow(nItem))
        return false;
    if ((nMask & kStateSelected) != 0) {
        QTableWidget* pTable = Table();
        const int nLastColumn = std::max(pTable->columnCount() - 1, 0);
        const QItemSelection row(pTable->model()->index(nItem, 0), pTable->model()->index(nItem, nLastColumn));
        pTable->selectionModel()->select(row, (nState & kStateSelected) != 0 ? QItemSelectionModel::Select
                                                                             : QItemSelectionModel::Deselect);
    }
    return true;
}

unsigned int CListCtrl::GetSelectedCount() const
{
    unsigned int nCount = 0;
    for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
        if (IsRowSelected(nRow))
            ++nCount;
    }
    return nCount;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    if (static_cast<uint32_t>(nFlags) != kNextSelected)
        return -1;
    for (int nRow = std::max(nItem + 1, 0); nRow < GetItemCount(); ++nRow) {
        if (IsRowSelected(nRow))
            return nRow;
    }
    return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int nRow = GetNextItem(-1, static_cast<int>(kNextSelected));
    return reinterpret_cast<POSITION>(static_cast<intptr_t>(nRow + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const auto nPosition = static_cast<int>(reinterpret_cast<intptr_t>(pos));
    const int nResult = nPosition - 1;
    // The position stands for the row after the one returned; 0 ends the walk.
    const int nNext = GetNextItem(nResult, static_cast<int>(kNextSelected));
    pos = reinterpret_cast<POSITION>(static_cast<intptr_t>(nNext + 1));
    return nResult;
}

int CListCtrl::FindItem(tagLVFINDINFOA* pFindInfo, int nStart) const
{
    const QTableWidget* pTable = Table();
    if (pTable == nullptr || pFindInfo == nullptr)
        return -1;
    const QString text = QString::fromUtf8(pFindInfo->psz != nullptr ? pFindInfo->psz : "");
    const Qt::MatchFlags flags = (pFindInfo->flags & kFindPartial) != 0 ? Qt::MatchContains : Qt::MatchExactly;
    for (const QTableWidgetItem* pCell : pTable->findItems(text, flags)) {
        if (pCell->row() > nStart)
            return pCell->row();
    }
    return -1;
}

bool CListCtrl::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    if (message == kMsgDrawItem) {
        DrawItem(AsPointer<tagDRAWITEMSTRUCT>(lParam));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CListCtrl::SetControlAction() {}

void CListCtrl::OnNcDestroy()
{
    for (int nKind = 0; nKind < kImageListKinds; ++nKind) {
        if (GetImageList(nKind) != nullptr)
            RemoveImageList(nKind);
    }
    CWnd::OnNcDestroy();
}

// The shim's operations.

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    tagLVITEMA item{};
    item.iSubItem = nSubItem;
    ShimMessage(kLvmGetItemText, static_cast<uint64_t>(nItem), AsLParam(&item));
    return CString();
}

bool CListCtrl::GetItemRect(int nItem, tagRECT* lpRect, unsigned int) const
{
    return ShimMessage(kLvmGetItemRect, static_cast<uint64_t>(nItem), AsLParam(lpRect)) != 0;
}

bool CListCtrl::GetSubItemRect(int iItem, int, int, CRect& ref)
{
    return ShimMessage(kLvmGetSubItemRect, static_cast<uint64_t>(iItem), AsLParam(&ref)) != 0;
}

int CListCtrl::HitTest(CPoint pt, unsigned int* pFlags) const
{
    tagLVHITTESTINFO info{};
    info.pt = pt;
    const auto nResult = static_cast<int>(ShimMessage(kLvmHitTest, 0, AsLParam(&info)));
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nResult;
}

int CListCtrl::HitTest(tagLVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(ShimMessage(kLvmHitTest, 0, AsLParam(pHitTestInfo)));
}

int CListCtrl::SubItemHitTest(tagLVHITTESTINFO* pInfo)
{
    return static_cast<int>(ShimMessage(kLvmSubItemHitTest, 0, AsLParam(pInfo)));
}

int CListCtrl::InsertColumn(int nCol, const tagVCOLUMNA* pColumn)
{
    return static_cast<int>(ShimMessage(kLvmInsertColumn, static_cast<uint64_t>(nCol), AsLParam(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    tagVCOLUMNA column{};
    column.mask = kColumnFormat | kColumnText;
    column.fmt = nFormat;
    column.pszText = const_cast<char*>(lpszColumnHeading);
    if (nWidth != -1) {
        column.mask |= kColumnWidth;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= kColumnSubItem;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

bool CListCtrl::GetColumn(int nCol, tagVCOLUMNA* pColumn) const
{
    return ShimMessage(kLvmGetColumn, static_cast<uint64_t>(nCol), AsLParam(pColumn)) != 0;
}

bool CListCtrl::SetColumn(int nCol, const tagVCOLUMNA* pColumn)
{
    return ShimMessage(kLvmSetColumn, static_cast<uint64_t>(nCol), AsLParam(pColumn)) != 0;
}

bool CListCtrl::DeleteColumn(int nCol)
{
    return ShimMessage(kLvmDeleteColumn, static_cast<uint64_t>(nCol)) != 0;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return static_cast<int>(ShimMessage(kLvmGetColumnWidth, static_cast<uint64_t>(nCol)));
}

bool CListCtrl::SetColumnWidth(int nCol, int cx)
{
    return ShimMessage(kLvmSetColumnWidth, static_cast<uint64_t>(nCol), cx) != 0;
}

bool CListCtrl::SetItem(int nItem, int nSubItem, uint32_t nMask, const char* lpszItem, int nImage, uint32_t nState,
                        uint32_t nStateMask, int64_t lParam)
{
    tagLVITEMA item{nMask, nItem, nSubItem, nState, nStateMask, const_cast<char*>(lpszItem), 0, nImage, lParam};
    return ShimMessage(kLvmSetItem, 0, AsLParam(&item)) != 0;
}

bool CListCtrl::SetItem(int nItem, int nSubItem, uint32_t nMask, const char* lpszItem, int nImage, uint32_t nState,
                        uint32_t nStateMask, int64_t lParam, int)
{
    return SetItem(nItem, nSubItem, nMask, lpszItem, nImage, nState, nStateMask, lParam);
}

bool CListCtrl::SetItemState(int nItem, tagLVITEMA* pItem)
{
    return ShimMessage(kLvmSetItemState, static_cast<uint64_t>(nItem), AsLParam(pItem)) != 0;
}

unsigned int CListCtrl::GetItemState(int nItem, unsigned int nMask) const
{
    return static_cast<unsigned int>(ShimMessage(kLvmGetItemState, static_cast<uint64_t>(nItem), nMask));
}

void CListCtrl::SetItemCount(int nItems)
{
    ShimMessage(kLvmSetItemCount, static_cast<uint64_t>(nItems));
}

bool CListCtrl::SetItemCountEx(int iCount, uint32_t dwFlags)
{
    return ShimMessage(kLvmSetItemCount, static_cast<uint64_t>(iCount), dwFlags) != 0;
}

bool CListCtrl::SortItems(int (*pfnCompare)(int64_t, int64_t, int64_t), uint64_t dwData)
{
    return ShimMessage(kLvmSortItems, dwData, static_cast<int64_t>(reinterpret_cast<intptr_t>(pfnCompare))) != 0;
}

CSize CListCtrl::SetIconSpacing(int cx, int cy)
{
    const int64_t nResult = ShimMessage(kLvmSetIconSpacing, 0, (cx & 0xFFFF) | ((cy & 0xFFFF) << 16));
    return CSize(static_cast<int16_t>(nResult & 0xFFFF), static_cast<int16_t>((nResult >> 16) & 0xFFFF));
}

CSize CListCtrl::SetIconSpacing(CSize size)
{
    return SetIconSpacing(size.cx, size.cy);
}

bool CListCtrl::SetItemPosition(int nItem, CPoint pt)
{
    return ShimMessage(kLvmSetItemPosition, static_cast<uint64_t>(nItem), (pt.x & 0xFFFF) | ((pt.y & 0xFFFF) << 16))
           != 0;
}

bool CListCtrl::GetItemPosition(int nItem, tagPOINT* lpPoint) const
{
    return ShimMessage(kLvmGetItemPosition, static_cast<uint64_t>(nItem), AsLParam(lpPoint)) != 0;
}

int CListCtrl::GetStringWidth(const char* lpsz) const
{
    return static_cast<int>(ShimMessage(kLvmGetStringWidth, 0, AsLParam(lpsz)));
}

bool CListCtrl::EnsureVisible(int nItem, bool bPartialOK)
{
    return ShimMessage(kLvmEnsureVisible, static_cast<uint64_t>(nItem), bPartialOK ? 1 : 0) != 0;
}

bool CListCtrl::Scroll(CSize size)
{
    return ShimMessage(kLvmScroll, static_cast<uint64_t>(size.cx), size.cy) != 0;
}

bool CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return ShimMessage(kLvmRedrawItems, static_cast<uint64_t>(nFirst), nLast) != 0;
}

bool CListCtrl::Arrange(unsigned int nCode)
{
    return ShimMessage(kLvmArrange, nCode) != 0;
}

bool CListCtrl::Update(int nItem)
{
    return ShimMessage(kLvmUpdate, static_cast<uint64_t>(nItem)) != 0;
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    ShimMessage(kLvmEditLabel, static_cast<uint64_t>(nItem));
    return nullptr;
}

CEdit* CListCtrl::GetEditControl() const
{
    ShimMessage(kLvmGetEditControl);
    return nullptr;
}

bool CListCtrl::GetViewRect(tagRECT* lpRect) const
{
    return ShimMessage(kLvmGetViewRect, 0, AsLParam(lpRect)) != 0;
}

bool CListCtrl::GetOrigin(tagPOINT* lpPoint) const
{
    return ShimMessage(kLvmGetOrigin, 0, AsLParam(lpPoint)) != 0;
}

int CListCtrl::GetTopIndex() const
{
    return static_cast<int>(ShimMessage(kLvmGetTopIndex));
}

int CListCtrl::GetCountPerPage() const
{
    return static_cast<int>(ShimMessage(kLvmGetCountPerPage));
}

COLORREF CListCtrl::GetBkColor() const
{
    return static_cast<COLORREF>(ShimMessage(kLvmGetBkColor));
}

bool CListCtrl::SetBkColor(COLORREF cr)
{
    return ShimMessage(kLvmSetBkColor, 0, cr) != 0;
}

COLORREF CListCtrl::GetTextColor() const
{
    return static_cast<COLORREF>(ShimMessage(kLvmGetTextColor));
}

bool CListCtrl::SetTextColor(COLORREF cr)
{
    return ShimMessage(kLvmSetTextColor, 0, cr) != 0;
}

COLORREF CListCtrl::GetTextBkColor() const
{
    return static_cast<COLORREF>(ShimMessage(kLvmGetTextBkColor));
}

bool CListCtrl::SetTextBkColor(COLORREF cr)
{
    return ShimMessage(kLvmSetTextBkColor, 0, cr) != 0;
}

bool CListCtrl::GetBkImage(void* plvbkImage) const
{
    return ShimMessage(kLvmGetBkImage, 0, AsLParam(plvbkImage)) != 0;
}

bool CListCtrl::SetBkImage(void* plvbkImage)
{
    return ShimMessage(kLvmSetBkImage, 0, AsLParam(plvbkImage)) != 0;
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    ShimMessage(kLvmGetImageList, static_cast<uint64_t>(nImageList));
    return nullptr;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    ShimMessage(kLvmSetImageList, static_cast<uint64_t>(nImageListType), AsLParam(pImageList));
    return nullptr;
}

CImageList* CListCtrl::CreateDragImage(int nItem, tagPOINT* lpPoint)
{
    ShimMessage(kLvmCreateDragImage, static_cast<uint64_t>(nItem), AsLParam(lpPoint));
    return nullptr;
}

void CListCtrl::RemoveImageList(int nImageList)
{
    ShimMessage(kLvmSetImageList, static_cast<uint64_t>(nImageList), 0);
}

unsigned int CListCtrl::GetCallbackMask() const
{
    return static_cast<unsigned int>(ShimMessage(kLvmGetCallbackMask));
}

bool CListCtrl::SetCallbackMask(unsigned int nMask)
{
    return ShimMessage(kLvmSetCallbackMask, nMask) != 0;
}

uint32_t CListCtrl::GetExtendedStyle() const
{
    return static_cast<uint32_t>(ShimMessage(kLvmGetExtendedStyle));
}

uint32_t CListCtrl::SetExtendedStyle(uint32_t dwNewStyle)
{
    return static_cast<uint32_t>(ShimMessage(kLvmSetExtendedStyle, 0, dwNewStyle));
}

int CListCtrl::GetHotItem() const
{
    return static_cast<int>(ShimMessage(kLvmGetHotItem));
}

int CListCtrl::SetHotItem(int iIndex)
{
    return static_cast<int>(ShimMessage(kLvmSetHotItem, static_cast<uint64_t>(iIndex)));
}

CCursor* CListCtrl::GetHotCursor() const
{
    ShimMessage(kLvmGetHotCursor);
    return nullptr;
}

CCursor* CListCtrl::SetHotCursor(CCursor* hc)
{
    ShimMessage(kLvmSetHotCursor, 0, AsLParam(hc));
    return nullptr;
}

uint32_t CListCtrl::GetHoverTime() const
{
    return static_cast<uint32_t>(ShimMessage(kLvmGetHoverTime));
}

uint32_t CListCtrl::SetHoverTime(uint32_t dwHoverTime)
{
    return static_cast<uint32_t>(ShimMessage(kLvmSetHoverTime, 0, dwHoverTime));
}

void CListCtrl::GetWorkAreas(int nWorkAreas, tagRECT* pRect) const
{
    ShimMessage(kLvmGetWorkAreas, static_cast<uint64_t>(nWorkAreas), AsLParam(pRect));
}

void CListCtrl::SetWorkAreas(int nWorkAreas, tagRECT* lpRect)
{
    ShimMessage(kLvmSetWorkAreas, static_cast<uint64_t>(nWorkAreas), AsLParam(lpRect));
}

unsigned int CListCtrl::GetNumberOfWorkAreas() const
{
    unsigned int nAreas = 0;
    ShimMessage(kLvmGetNumberOfWorkAreas, 0, AsLParam(&nAreas));
    return nAreas;
}

CSize CListCtrl::ApproximateViewRect(CSize sz, int iCount) const
{
    const int64_t nResult = ShimMessage(kLvmApproximateViewRect, static_cast<uint64_t>(iCount),
                                        (sz.cx & 0xFFFF) | ((sz.cy & 0xFFFF) << 16));
    return CSize(static_cast<int16_t>(nResult & 0xFFFF), static_cast<int16_t>((nResult >> 16) & 0xFFFF));
}

int CListCtrl::GetSelectionMark() const
{
    return static_cast<int>(ShimMessage(kLvmGetSelectionMark));
}

int CListCtrl::SetSelectionMark(int iIndex)
{
    return static_cast<int>(ShimMessage(kLvmSetSelectionMark, 0, iIndex));
}

CToolTipCtrl* CListCtrl::GetToolTips() const
{
    ShimMessage(kLvmGetToolTips);
    return nullptr;
}

CToolTipCtrl* CListCtrl::SetToolTips(CToolTipCtrl* pTip)
{
    ShimMessage(kLvmSetToolTips, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pTip)));
    return nullptr;
}

} // namespace vq
