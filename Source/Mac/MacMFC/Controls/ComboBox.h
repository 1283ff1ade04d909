#pragma once
// The combo-box control: drives a QComboBox with the Windows combo-box interface (0-based
// indexes, -1 for failure, 64-bit item data). Item data is kept in the Qt item itself, so a
// value stays with its item when other items are inserted, removed or sorted. Inserting,
// removing and selecting from code blocks the widget's signals, so the dialog's handlers see
// only the user's choices.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class QComboBox;

namespace vq {

class CString;
struct tagCOMPAREITEMSTRUCT;
struct tagDELETEITEMSTRUCT;
struct tagMEASUREITEMSTRUCT;

// An item of a combo box without texts (no CBS_HASSTRINGS): it puts its own text and icon into
// the combo box, and the combo box keeps the item's pointer as the item's data.
class VQQtComboBoxItem
{
public:
    virtual ~VQQtComboBoxItem() = default;
    virtual void InsertSelf(QComboBox* pComboBox, int nIndex) const = 0;
};

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)

public:
    static constexpr int kError = -1;                    // CB_ERR
    static constexpr uint32_t kStyleHasStrings = 0x0200; // CBS_HASSTRINGS
    static constexpr int kMaxCreateHeight = 20;
    // What GetItemDataPtr answers for an item without data.
    static constexpr uintptr_t kNoItemDataPtr = 0xFFFFFFFF;

    CComboBox();
    ~CComboBox() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    // Owner-draw hooks; the base versions do nothing and CompareItem answers 0.
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    virtual void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct);
    virtual int CompareItem(tagCOMPAREITEMSTRUCT* lpCompareItemStruct);
    virtual void DeleteItem(tagDELETEITEMSTRUCT* lpDeleteItemStruct);

    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;
    void InstallHandlers() override;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

    // The owning dialog makes a wrapper editable ('ComE') before binding it, so that the
    // binding finds the form's editable combo box.
    void MacSetControlKind(uint32_t nKind) { m_nControlKind = nKind; }
    uint32_t MacGetControlKind() const { return m_nControlKind; }

    int GetCount() const;
    // Text items need CBS_HASSTRINGS; a combo box without it takes item objects only.
    int AddString(const char* lpszString);
    int InsertString(int nIndex, const char* lpszString);
    // An item object inserts itself; its pointer becomes the item's data.
    int AddString(const VQQtComboBoxItem* pItem);
    int InsertString(int nIndex, const VQQtComboBoxItem* pItem);
    int DeleteString(unsigned int nIndex);
    void ResetContent();

    int GetCurSel() const;
    int SetCurSel(int nSelect);

    // The item's text; empty for a bad index.
    void GetLBText(int nIndex, CString& rString) const;
    // Copies at most nMaxCount - 1 bytes of the item's UTF-8 text and a closing zero byte;
    // returns the bytes copied without it, or -1 for a bad index or no room.
    int GetLBText(int nIndex, char* lpszText, int nMaxCount) const;
    template <size_t N>
    int GetLBText(int nIndex, char (&szText)[N]) const
    {
        return GetLBText(nIndex, szText, static_cast<int>(N));
    }
    // Both count UTF-8 bytes without the closing zero, so a buffer of one more byte holds the
    // whole text; -1 for a bad index.
    int GetLBTextMaxUtf8Len(int nIndex) const;
    int GetLBTextLen(int nIndex) const;

    uint64_t GetItemData(int nIndex) const;
    void* GetItemDataPtr(int nIndex) const;
    int SetItemData(int nIndex, uint64_t dwItemData);
    int SetItemDataPtr(int nIndex, void* pData);

    // Whole-text, case-sensitive search after the start item; no wrap-around.
    int FindString(int nStartAfter, const char* lpszString) const;
    // Searches after the start item and wraps round to it; selects the match.
    int SelectString(int nStartAfter, const char* lpszString);
    // Whole text ignoring case, from the start item (0 for -1) to the end, then from the top
    // round to the item before it.
    int FindStringExact(int nIndexStart, const char* lpszFind) const;

    void SetItemEnabled(int nIndex, bool bEnabled);
    int LimitText(int nMaxChars);
    bool GetDroppedState() const;
    // Only the selection field (index -1) has a height here.
    int SetItemHeight(int nIndex, unsigned int cyItemHeight);
    int GetItemHeight(int nIndex) const;

    // Windows operations without a Qt counterpart.
    void ShowDropDown(bool bShowIt = true);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    void SetHorizontalExtent(unsigned int nExtent);
    void GetDroppedControlRect(tagRECT* lprect) const;
    uint32_t GetEditSel() const;
    int SetExtendedUI(bool bExtended = true);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int Dir(unsigned int attr, const char* lpszWildCard);
    int InitStorage(int nItems, unsigned int nBytes);
    int SetDroppedWidth(unsigned int nWidth);
    int GetDroppedWidth() const;
    bool SetEditSel(int nStartChar, int nEndChar);
    bool GetExtendedUI() const;
    uint32_t GetLocale() const;
    uint32_t SetLocale(uint32_t nNewLocale);
    unsigned int GetHorizontalExtent() const;

protected:
    // The combo box behind a live window; null otherwise.
    QComboBox* MacComboBox() const;
    bool IsValidIndex(int nIndex) const;
    // Gives the item just inserted at the index the data set for it beforehand, if any.
    void TakePendingItemData(int nIndex);

    // Data set for the index one past the last item, given to the item next inserted there.
    std::optional<std::pair<int32_t, uint64_t>> m_pendingItemData;
    int32_t m_nStoredSelection = -1;
};

} // namespace vq
