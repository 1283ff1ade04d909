/*
 * Works along two paths. Text, item data, expansion, selection and clearing act directly on the Qt
 * items and on the widget that MacTree recovers from m_hWnd, while images, states, check marks and
 * hit tests are packed into zeroed records and sent as messages. The record form of InsertItem
 * builds the Qt item itself; the long form fills such a record and sends it as a message. Item
 * handles are plain pointers owned by the tree, so they become invalid once their item is deleted.
 */
#include "Mac/MacMFC/Controls/TreeCtrl.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"

#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItem>

namespace vq {

namespace {

constexpr int32_t kTreeClassBit = 0x0080;
constexpr int kItemDataRole = Qt::UserRole; // 256
constexpr uint32_t kTvmInsertItem = 0x1100;
constexpr uint32_t kTvmGetItemRect = 0x1104;
constexpr uint32_t kTvmGetImageList = 0x1108;
constexpr uint32_t kTvmSetImageList = 0x1109;
constexpr uint32_t kTvmGetItem = 0x110C;
constexpr uint32_t kTvmSetItem = 0x110D;
constexpr uint32_t kTvmHitTest = 0x1111;
constexpr uint32_t kTvmCreateDragImage = 0x1112;
constexpr uint32_t kTvifImages = 0x22;
constexpr uint32_t kTvifState = 0x08;
constexpr uint32_t kTvifChildren = 0x40;
// Contains the kTvifState bit, 0x08, because a check mark is read and written through the state
// field.
constexpr uint32_t kTvifCheck = 0x18;
// Covers bits 12 to 15, which hold the state image number; hence the shifts by 12 in GetCheck and
// SetCheck.
constexpr uint32_t kTvisStateImageMask = 0xF000;
// The special parent and text values of the Windows records; neither points to anything.
const HTREEITEM kTviRoot = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
char* const kTextCallback = reinterpret_cast<char*>(-1);

// The hit-test record of the tree messages.
struct TVHITTESTINFO
{
    tagPOINT pt;
    uint32_t flags;
    HTREEITEM hItem;
};

template <typename T>
int64_t AsParam(T* pRecord)
{
    return reinterpret_cast<int64_t>(pRecord);
}

} // namespace

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTreeCtrl, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTreeCtrl::CTreeCtrl()
{
    m_nControlKind = kControlKindTree;
}

CTreeCtrl::~CTreeCtrl()
{
    // Called here while the object is still a CTreeCtrl; once the base destructor runs, virtual
    // calls no longer reach this class's overrides.
    DestroyWindow();
}

bool CTreeCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    // The window class has to be registered before the base class is asked for a window of that
    // name.
    AfxEndDeferRegisterClass(kTreeClassBit);
    return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CTreeCtrl::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t)
{
    // Qt's parent rule makes the owner widget delete the tree. With a null owner it has no Qt
    // parent.
    auto* pTree = new QTreeWidget(hWndOwner);
    pTree->setColumnCount(1);
    pTree->setHeaderHidden(true);
    m_hControlWidget = pTree;
    m_nControlKind = kControlKindTree;
    return true;
}

QTreeWidget* CTreeCtrl::MacTree() const
{
    // Gives null both when there is no widget and when the widget is of another class, so callers
    // test the result before using it.
    return qobject_cast<QTreeWidget*>(m_hWnd);
}

void CTreeCtrl::OnDestroy()
{
    // Both lists are detached before the base handler runs, because RemoveImageList sends its
    // messages to m_hWnd and needs the window still there.
    RemoveImageList(kTvsilNormal);
    RemoveImageList(kTvsilState);
    CWnd::OnDestroy();
}

void CTreeCtrl::DrawItem(tagDRAWITEMSTRUCT*) {}

bool CTreeCtrl::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    // Draw requests are reported as handled and never reach the base class; pResult is left as it
    // was.
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(lParam));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

HTREEITEM CTreeCtrl::InsertItem(const tagTVINSERTSTRUCTA* lpInsertStruct)
{
    if (lpInsertStruct == nullptr)
        return nullptr;
    // The root marker stands for no parent, and the text-callback marker for no text: both
    // are markers, not pointers.
    HTREEITEM hParent = lpInsertStruct->hParent == kTviRoot ? nullptr : lpInsertStruct->hParent;
    // A null text, whether passed in or left by the marker test below, becomes an empty label.
    const char* pszText = lpInsertStruct->item.pszText;
    if (pszText == kTextCallback)
        pszText = nullptr;
    QTreeWidget* pTree = MacTree();
    // A child needs no tree widget, since its parent item takes it, but a top-level item does.
    // Testing this before the allocation means no item is created without an owner.
    if (hParent == nullptr && pTree == nullptr)
        return nullptr;
    auto* pItem = new QTreeWidgetItem(QStringList{QString::fromUtf8(pszText != nullptr ? pszText : "")});
    if (hParent != nullptr)
        hParent->addChild(pItem);
    else
        pTree->addTopLevelItem(pItem);
    // The parent item or the tree now owns the new item; the caller receives a handle and must not
    // delete it while treating the tree as its owner.
    return pItem;
}

HTREEITEM CTreeCtrl::InsertItem(uint32_t nMask, const char* lpszItem, int nImage, int nSelectedImage, uint32_t nState,
                                uint32_t nStateMask, int64_t lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // Zeroed first, so the fields without a parameter here, such as cchTextMax and cChildren, go
    // out as 0.
    tagTVINSERTSTRUCTA tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    // The record's text field is not const, hence the cast; the characters are not copied here.
    tvis.item.pszText = const_cast<char*>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return reinterpret_cast<HTREEITEM>(::vq::SendMessage(m_hWnd, kTvmInsertItem, 0, AsParam(&tvis)));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    if (hItem == nullptr)
        return CString();
    // The temporary UTF-8 bytes live until the end of this statement, long enough for the CString
    // to be built from them.
    return CString(hItem->text(0).toUtf8().constData());
}

uint64_t CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    if (hItem == nullptr)
        return 0;
    bool bOk = false;
    const qulonglong nData = hItem->data(0, kItemDataRole).toULongLong(&bOk);
    // An item whose data was never set holds an invalid variant, which fails to convert and reads
    // as 0. A caller therefore cannot tell it from an item whose stored value is 0.
    return bOk ? nData : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM hItem, uint64_t dwData)
{
    if (hItem == nullptr)
        return false;
    // The value is stored as qulonglong, the type GetItemData converts back to, so all 64 bits
    // survive the round trip.
    hItem->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(dwData));
    return true;
}

bool CTreeCtrl::Expand(HTREEITEM hItem, uint32_t nCode)
{
    if (hItem == nullptr)
        return false;
    switch (nCode) {
    case kTveCollapse:
        hItem->setExpanded(false);
        break;
    case kTveExpand:
        hItem->setExpanded(true);
        break;
    case kTveToggle:
        hItem->setExpanded(!hItem->isExpanded());
        break;
    // An unknown code changes nothing, yet the call still returns true; false is kept for a null
    // item.
    default:
        break;
    }
    return true;
}

bool CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    // Null is refused and leaves the current selection alone, so it cannot be used to clear it.
    if (hItem == nullptr)
        return false;
    if (QTreeWidget* pTree = hItem->treeWidget())
        pTree->setCurrentItem(hItem);
    else
        hItem->setSelected(true);
    return true;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    const QTreeWidget* pTree = MacTree();
    // A tree may have several top-level items and the first counts as the root; Qt returns null
    // for index 0 of an empty tree.
    return pTree != nullptr ? pTree->topLevelItem(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    const QTreeWidget* pTree = MacTree();
    if (pTree == nullptr)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = pTree->selectedItems();
    // When several items are selected, the first in Qt's list is returned.
    return selected.isEmpty() ? nullptr : selected.first();
}

unsigned int CTreeCtrl::GetCount() const
{
    const QTreeWidget* pTree = MacTree();
    return pTree != nullptr ? static_cast<unsigned int>(pTree->topLevelItemCount()) : 0;
}

bool CTreeCtrl::DeleteAllItems()
{
    // Clearing deletes the items, so handles kept by callers dangle afterwards. Without a widget
    // there is nothing to delete and the call still succeeds.
    if (QTreeWidget* pTree = MacTree())
        pTree->clear();
    return true;
}

bool CTreeCtrl::GetItemRect(HTREEITEM hItem, tagRECT* lpRect, bool bTextOnly) const
{
    if (lpRect == nullptr)
        return false;
    // The message record carries the item in its first field.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return ::vq::SendMessage(m_hWnd, kTvmGetItemRect, bTextOnly ? 1 : 0, AsParam(lpRect)) != 0;
}

bool CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    tagTVITEMA item{};
    item.hItem = hItem;
    item.mask = kTvifImages;
    // On failure both output references keep the values the caller gave them.
    if (::vq::SendMessage(m_hWnd, kTvmGetItem, 0, AsParam(&item)) == 0)
        return false;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return true;
}

uint32_t CTreeCtrl::GetItemState(HTREEITEM hItem, uint32_t nStateMask) const
{
    tagTVITEMA item{};
    item.hItem = hItem;
    item.mask = kTvifState;
    item.stateMask = nStateMask;
    ::vq::SendMessage(m_hWnd, kTvmGetItem, 0, AsParam(&item));
    // The mask removes bits the caller did not ask for. The record starts zeroed, so an unanswered
    // message gives 0.
    return item.state & nStateMask;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    tagTVITEMA item{};
    item.hItem = hItem;
    item.mask = kTvifChildren;
    ::vq::SendMessage(m_hWnd, kTvmGetItem, 0, AsParam(&item));
    // cChildren starts at 0, so an unanswered message reads as no children.
    return item.cChildren != 0;
}

bool CTreeCtrl::SetItem(tagTVITEMA* pItem)
{
    return ::vq::SendMessage(m_hWnd, kTvmSetItem, 0, AsParam(pItem)) != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, uint32_t* pFlags) const
{
    TVHITTESTINFO hti{};
    hti.pt = pt;
    const auto hItem = reinterpret_cast<HTREEITEM>(::vq::SendMessage(m_hWnd, kTvmHitTest, 0, AsParam(&hti)));
    // The flags are handed out on a miss too, when the returned item is null.
    if (pFlags != nullptr)
        *pFlags = hti.flags;
    return hItem;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    ::vq::SendMessage(m_hWnd, kTvmCreateDragImage, 0, reinterpret_cast<int64_t>(hItem));
    return nullptr;
}

bool CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    tagTVITEMA item{};
    item.hItem = hItem;
    item.mask = kTvifCheck;
    item.stateMask = kTvisStateImageMask;
    ::vq::SendMessage(m_hWnd, kTvmGetItem, 0, AsParam(&item));
    // State image 2 is the checked box; the shim fills nothing, so this reads unchecked.
    return (item.state >> 12) == 2;
}

bool CTreeCtrl::SetCheck(HTREEITEM hItem, bool fCheck)
{
    tagTVITEMA item{};
    item.hItem = hItem;
    item.mask = kTvifCheck;
    item.stateMask = kTvisStateImageMask;
    // State image 2 is checked and 1 is unchecked, so the field becomes 0x2000 or 0x1000, both
    // inside the 0xF000 mask.
    item.state = (fCheck ? 2u : 1u) << 12;
    return ::vq::SendMessage(m_hWnd, kTvmSetItem, 0, AsParam(&item)) != 0;
}

void CTreeCtrl::RemoveImageList(int nImageList)
{
    // The set message goes out only if a list is attached; its zero lParam detaches that list. The
    // list object itself is not deleted here.
    if (::vq::SendMessage(m_hWnd, kTvmGetImageList, static_cast<uint64_t>(nImageList), 0) != 0)
        ::vq::SendMessage(m_hWnd, kTvmSetImageList, static_cast<uint64_t>(nImageList), 0);
}

} // namespace vq
