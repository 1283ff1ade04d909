#pragma once
// A tree control on a QTreeWidget. An item handle is the QTreeWidgetItem itself; an item's
// text is its column-0 display text and its item data a 64-bit value in its column-0 user
// data. Images, states and hit tests have no Qt counterpart here and go to the message shim.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

namespace vq {

class CImageList;

using HTREEITEM = QTreeWidgetItem*;

// A tree item record.
struct tagTVITEMA
{
    uint32_t mask;
    HTREEITEM hItem;
    uint32_t state;
    uint32_t stateMask;
    char* pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    int64_t lParam;
};

// An insertion record.
struct tagTVINSERTSTRUCTA
{
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    tagTVITEMA item;
};

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)

public:
    // Expand codes.
    static constexpr uint32_t kTveCollapse = 1;
    static constexpr uint32_t kTveExpand = 2;
    static constexpr uint32_t kTveToggle = 3;
    // Image-list kinds.
    static constexpr int kTvsilNormal = 0;
    static constexpr int kTvsilState = 2;

    CTreeCtrl();
    ~CTreeCtrl() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;
    void OnDestroy() override;

    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;

    HTREEITEM InsertItem(const tagTVINSERTSTRUCTA* lpInsertStruct);
    HTREEITEM InsertItem(uint32_t nMask, const char* lpszItem, int nImage, int nSelectedImage, uint32_t nState,
                         uint32_t nStateMask, int64_t lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    CString GetItemText(HTREEITEM hItem) const;
    uint64_t GetItemData(HTREEITEM hItem) const;
    bool SetItemData(HTREEITEM hItem, uint64_t dwData);
    bool Expand(HTREEITEM hItem, uint32_t nCode);
    bool SelectItem(HTREEITEM hItem);
    HTREEITEM GetRootItem() const;
    HTREEITEM GetSelectedItem() const;
    unsigned int GetCount() const;
    bool DeleteAllItems();

    bool GetItemRect(HTREEITEM hItem, tagRECT* lpRect, bool bTextOnly) const;
    bool GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    uint32_t GetItemState(HTREEITEM hItem, uint32_t nStateMask) const;
    bool ItemHasChildren(HTREEITEM hItem) const;
    bool SetItem(tagTVITEMA* pItem);
    HTREEITEM HitTest(CPoint pt, uint32_t* pFlags = nullptr) const;
    CImageList* CreateDragImage(HTREEITEM hItem);
    bool GetCheck(HTREEITEM hItem) const;
    bool SetCheck(HTREEITEM hItem, bool fCheck = true);
    void RemoveImageList(int nImageList);

    DECLARE_MESSAGE_MAP()

private:
    QTreeWidget* MacTree() const;
};

} // namespace vq
