#pragma once
// The framework's list view in report form on a form's QTableWidget: rows of cells under the
// form's column headers. Rows, cell texts, row data, selection and searching work on the
// table; the column, colour, image, position and hit-test interface has no Qt counterpart and
// goes to the window-message shim, which does nothing and answers 0.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Position.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

class QTableWidget;

namespace vq {

class CEdit;
class CImageList;
class CToolTipCtrl;
class CCursor;

// The list-view records; only the fields the control names are read or written.
struct tagLVITEMA
{
    uint32_t mask;
    int32_t iItem;
    int32_t iSubItem;
    uint32_t state;
    uint32_t stateMask;
    char* pszText;
    int32_t cchTextMax;
    int32_t iImage;
    int64_t lParam;
};

struct tagLVFINDINFOA
{
    uint32_t flags;
    const char* psz;
    int64_t lParam;
    tagPOINT pt;
    uint32_t vkDirection;
};

struct tagVCOLUMNA
{
    uint32_t mask;
    int32_t fmt;
    int32_t cx;
    char* pszText;
    int32_t cchTextMax;
    int32_t iSubItem;
};

struct tagLVHITTESTINFO
{
    tagPOINT pt;
    uint32_t flags;
    int32_t iItem;
    int32_t iSubItem;
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)

public:
    static constexpr uint32_t kStateSelected = 0x0002; // LVIS_SELECTED
    static constexpr uint32_t kNextSelected = 0x0002;  // LVNI_SELECTED
    static constexpr uint32_t kFindPartial = 0x0008;   // LVFI_PARTIAL
    static constexpr uint32_t kColumnFormat = 0x0001;  // LVCF_FMT
    static constexpr uint32_t kColumnWidth = 0x0002;   // LVCF_WIDTH
    static constexpr uint32_t kColumnText = 0x0004;    // LVCF_TEXT
    static constexpr uint32_t kColumnSubItem = 0x0008; // LVCF_SUBITEM

    CListCtrl();
    ~CListCtrl() override;

    // Always false: a list view only exists bound to a form's QTableWidget.
    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual bool CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);

    // Rows.
    int GetItemCount() const;
    int InsertItem(int nItem, const char* lpszItem);
    int InsertItem(const tagLVITEMA* pItem);
    int InsertItem(uint32_t nMask, int nItem, const char* lpszItem, uint32_t nState, uint32_t nStateMask, int nImage,
                   int64_t lParam);
    int InsertItem(int nItem, const char* lpszItem, int nImage);
    bool DeleteItem(int nItem);
    bool DeleteAllItems();

    // Cells. A text that reads as a 32-bit decimal integer is stored as a number, so the
    // column sorts numerically.
    bool SetItemText(int nItem, int nSubItem, const char* lpszText);
    bool SetItem(const tagLVITEMA* pItem);
    // Without a buffer: the text's length in UTF-16 units. With one: at most nLen - 1 bytes of
    // UTF-8 and a closing zero (nothing for nLen below 1), and the smaller of nLen and that
    // length.
    int GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const;
    // Fills pItem->pszText with a new[] buffer that the caller deletes with delete[].
    bool GetItem(tagLVITEMA* pItem) const;
    uint64_t GetItemData(int nItem) const;
    bool SetItemData(int nItem, uint64_t dwData);

    // Selection.
    bool SetItemState(int nItem, uint32_t nState, uint32_t nMask);
    unsigned int GetSelectedCount() const;
    int GetNextItem(int nItem, int nFlags) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int FindItem(tagLVFINDINFOA* pFindInfo, int nStart = -1) const;

    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;
    void SetControlAction() override;
    void OnNcDestroy() override;

    // Operations without a Qt counterpart: the window-message shim, which answers 0.
    CString GetItemText(int nItem, int nSubItem) const;
    bool GetItemRect(int nItem, tagRECT* lpRect, unsigned int nCode) const;
    bool GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);
    int HitTest(CPoint pt, unsigned int* pFlags = nullptr) const;
    int HitTest(tagLVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(tagLVHITTESTINFO* pInfo);
    int InsertColumn(int nCol, const tagVCOLUMNA* pColumn);
    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = 0, int nWidth = -1, int nSubItem = -1);
    bool GetColumn(int nCol, tagVCOLUMNA* pColumn) const;
    bool SetColumn(int nCol, const tagVCOLUMNA* pColumn);
    bool DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    bool SetColumnWidth(int nCol, int cx);
    bool SetItem(int nItem, int nSubItem, uint32_t nMask, const char* lpszItem, int nImage, uint32_t nState,
                 uint32_t nStateMask, int64_t lParam);
    bool SetItem(int nItem, int nSubItem, uint32_t nMask, const char* lpszItem, int nImage, uint32_t nState,
                 uint32_t nStateMask, int64_t lParam, int nIndent);
    bool SetItemState(int nItem, tagLVITEMA* pItem);
    unsigned int GetItemState(int nItem, unsigned int nMask) const;
    void SetItemCount(int nItems);
    bool SetItemCountEx(int iCount, uint32_t dwFlags = 0);
    bool SortItems(int (*pfnCompare)(int64_t, int64_t, int64_t), uint64_t dwData);
    CSize SetIconSpacing(int cx, int cy);
    CSize SetIconSpacing(CSize size);
    bool SetItemPosition(int nItem, CPoint pt);
    bool GetItemPosition(int nItem, tagPOINT* lpPoint) const;
    int GetStringWidth(const char* lpsz) const;
    bool EnsureVisible(int nItem, bool bPartialOK);
    bool Scroll(CSize size);
    bool RedrawItems(int nFirst, int nLast);
    bool Arrange(unsigned int nCode);
    bool Update(int nItem);
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    bool GetViewRect(tagRECT* lpRect) const;
    bool GetOrigin(tagPOINT* lpPoint) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    COLORREF GetBkColor() const;
    bool SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const;
    bool SetTextColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    bool SetTextBkColor(COLORREF cr);
    bool GetBkImage(void* plvbkImage) const;
    bool SetBkImage(void* plvbkImage);
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* CreateDragImage(int nItem, tagPOINT* lpPoint);
    void RemoveImageList(int nImageList);
    unsigned int GetCallbackMask() const;
    bool SetCallbackMask(unsigned int nMask);
    uint32_t GetExtendedStyle() const;
    uint32_t SetExtendedStyle(uint32_t dwNewStyle);
    int GetHotItem() const;
    int SetHotItem(int iIndex);
    CCursor* GetHotCursor() const;
    CCursor* SetHotCursor(CCursor* hc);
    uint32_t GetHoverTime() const;
    uint32_t SetHoverTime(uint32_t dwHoverTime = static_cast<uint32_t>(-1));
    void GetWorkAreas(int nWorkAreas, tagRECT* pRect) const;
    void SetWorkAreas(int nWorkAreas, tagRECT* lpRect);
    unsigned int GetNumberOfWorkAreas() const;
    CSize ApproximateViewRect(CSize sz = CSize(-1, -1), int iCount = -1) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);
    CToolTipCtrl* GetToolTips() const;
    CToolTipCtrl* SetToolTips(CToolTipCtrl* pTip);

    DECLARE_MESSAGE_MAP()

private:
    QTableWidget* Table() const;
    bool IsValidRow(int nItem) const;
    bool IsRowSelected(int nItem) const;
    // The window-message shim on the bound widget.
    int64_t ShimMessage(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0) const;
};

} // namespace vq
