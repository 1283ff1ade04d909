#pragma once
// The framework's list box: a window object that drives a form's QListWidget through the
// Windows list-box interface (0-based rows, -1 for failure, 64-bit item data). Every change it
// makes to the selection, the current row, the scroll position or by inserting runs with the
// widget's signals blocked, so the dialog's own Qt connections only see what the user does.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class QListWidget;

namespace vq {

class VQQtListBoxDelegate;

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

public:
    static constexpr int kErr = -1;                      // LB_ERR
    static constexpr uint32_t kStyleSort = 0x0002;       // LBS_SORT
    static constexpr uint32_t kStyleHasStrings = 0x0040; // LBS_HASSTRINGS

    // Identifies one of the ten columns of a tab-separated item: 'tab0' to 'tab9'.
    using ListBoxColumnId = uint32_t;
    static constexpr ListBoxColumnId kColumnId0 = MakeControlKind("tab0");

    // Kept for owner-drawn lists.
    struct CListBoxElement
    {
        CString text;
        uint64_t data = 0;
    };

    CListBox();
    ~CListBox() override;

    // Always false: a list box only exists bound to a form's QListWidget.
    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);

    int GetCount() const;
    int AddString(const char* lpszItem);
    int InsertString(int nIndex, const char* lpszItem);
    int DeleteString(unsigned int nIndex);
    void ResetContent();

    void GetText(int nIndex, CString& rString) const;
    // Copies the item's UTF-8 text into a buffer of nMaxCount bytes: at most nMaxCount - 1
    // bytes and a closing zero; nothing is written for a size below 1. Returns the bytes
    // copied, or -1 for an unbound list or a row that does not exist.
    int GetText(int nIndex, char* lpszBuffer, int nMaxCount) const;
    int GetTextLen(int nIndex) const;

    uint64_t GetItemData(int nIndex) const;
    void* GetItemDataPtr(int nIndex) const;
    int SetItemData(int nIndex, uint64_t dwItemData);
    int SetItemDataPtr(int nIndex, void* pData);

    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, bool bSelect = true);
    int SelItemRange(bool bSelect, int nFirstItem, int nLastItem);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, int* rgIndex) const;

    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, bool bScroll = true);
    // The out flag is always 0.
    unsigned int ItemFromPoint(CPoint pt, bool& bOutside) const;
    int GetItemRect(int nIndex, tagRECT* lpRect) const;
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, int cyItemHeight);

    int FindString(int nStartAfter, const char* lpszItem) const;
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SelectString(int nStartAfter, const char* lpszItem);

    bool SetTabStops(int nTabStops, const int* rgTabStops);
    void SetTabStops();
    bool SetTabStops(const int& cxEachStop);
    int GetNumTabStops() const;
    void GetTabStops(int nTabStops, int* rgTabStops) const;
    static CString GetTabValue(const CString& text, int nField);
    static int ColumnIdToColumnIndex(ListBoxColumnId id);
    static ListBoxColumnId ColumnIndexToColumnId(int nIndex);

    // True: items carry their text; false: the text argument's pointer is kept as item data.
    void SetHasStrings(bool bHasStrings) { m_bHasStrings = bHasStrings; }
    bool GetHasStrings() const { return m_bHasStrings; }

    // Installs a delegate that paints each row through DrawItem.
    void SetupCustomDrawing();

    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    virtual void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct);
    virtual int CompareItem(tagCOMPAREITEMSTRUCT* lpCompareItemStruct);
    virtual void DeleteItem(tagDELETEITEMSTRUCT* lpDeleteItemStruct);
    virtual int VKeyToItem(unsigned int nKey, unsigned int nIndex);
    virtual int CharToItem(unsigned int nKey, unsigned int nIndex);
    // Hooks for subclasses; the base versions do nothing and return 0.
    virtual int OnSetTabStops(int nTabStops, const int* rgTabStops);
    virtual int64_t OnAddString(uint64_t wParam, int64_t lParam);
    virtual int64_t OnInsertString(uint64_t wParam, int64_t lParam);
    virtual int64_t OnDeleteString(uint64_t wParam, int64_t lParam);
    virtual int64_t OnResetContent(uint64_t wParam, int64_t lParam);

    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;
    void SetControlAction() override;

    // Windows operations without a Qt counterpart: they do nothing.
    int Dir(unsigned int attr, const char* lpszWildCard);
    int InitStorage(int nItems, uint32_t nBytes);
    void SetColumnWidth(int cxWidth);
    void SetHorizontalExtent(int cxExtent);
    int SetAnchorIndex(int nIndex);
    uint32_t SetLocale(uint32_t nNewLocale);
    int GetHorizontalExtent() const;
    int GetAnchorIndex() const;
    uint32_t GetLocale() const;

private:
    QListWidget* ListWidget() const;
    bool IsValidRow(int nIndex) const;

    std::vector<int32_t> m_tabStops;
    bool m_bHasStrings = true;
    std::unique_ptr<VQQtListBoxDelegate> m_pDelegate;
};

} // namespace vq
