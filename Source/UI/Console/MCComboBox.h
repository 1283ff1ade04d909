#pragma once
// The console's skinned drop-down combo box and its parts: a static or edit part, an unroll
// button and a drop-down window holding a hot-tracking list, an optional scroll bar and optional
// up and down repeat buttons. The parts' ids derive from the box's id n (2n + 1 the edit, 2n + 2
// the static, 2n + 3 the unroll button, 2n + 4 to 2n + 7 the drop-down's list, scroll bar, up
// and down buttons), so that the box tells their notifications apart. Nothing in the program
// makes one; the console's boxes are styled Qt combo boxes.

#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Rect.h"
#include "UI/Console/MCControls.h"

#include <cstdint>
#include <memory>

namespace vq {

class CBrush;
class CComboBox;
class CMCComboBox;

inline constexpr uint32_t kWmNotify = 78;
// Combo-box notifications (CBN_) the box sends its parent.
inline constexpr uint32_t kCbnSelChange = 1;
inline constexpr uint32_t kCbnKillFocus = 4;
inline constexpr uint32_t kCbnEditChange = 5;
inline constexpr uint32_t kCbnSelEndOk = 9;
inline constexpr uint32_t kCbnSelEndCancel = 10;
// Edit notifications (EN_) the box takes from its edit part.
inline constexpr uint32_t kEnKillFocus = 0x200;
inline constexpr uint32_t kEnChange = 0x300;

// A static part that tells its parent of a press.
class CMCStatic : public CStatic
{
public:
    uint32_t OnNcHitTest(CPoint point) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
};

// An unroll button that tells its parent of a press.
class CMCComboButton : public CMCButton
{
public:
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
};

// A list that selects the item under the mouse and tells its parent of a press on an item.
class CMCListBox : public CListBox
{
public:
    static constexpr uint32_t kItemPressed = 1;

    void SetSkinnedId(int nID) { m_nSkinnedId = nID; }
    int GetSkinnedId() const { return m_nSkinnedId; }
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;

private:
    int32_t m_nSkinnedId = -1;
};

class CMCPopUnrollWnd : public CWnd
{
public:
    CMCPopUnrollWnd();
    ~CMCPopUnrollWnd() override;

    bool CreatePopUp(CMCComboBox* pOwner);
    void SetMCIDs(int nList, int nScroll, int nUp, int nDown);
    // -1 keeps a value.
    void ChangeSizes(int nUpDownHeight, int nItemHeight, int nVisibleItems, int nScrollWidth);
    void SetRectangles(const CRect& comboScreenRect);
    void SetScroll();
    void CheckDisableButtons();
    void SetUseBtnUpDown(bool bUse);
    void SetUseScroll(bool bUse);

    // Placed over the box, the current item in the middle, and the mouse taken.
    void Open();
    // The list's selection goes back to the one at opening.
    void Close(bool bCancelled);
    bool IsOpen() const;
    // A scroll code of the drop-down's own scroll bar (0 to 7; 4 and 5 with the position).
    void Scroll(uint32_t nCode, int nPos);
    void ScrollUp();
    void ScrollDown();

    // The first visible row of the list.
    int GetTopIndex() const { return m_nTop; }
    CMCListBox& GetList() { return m_list; }
    CMCScrollBar& GetScrollBar() { return m_scroll; }
    CMCRepButton* GetUpButton() const { return m_pUp.get(); }
    CMCRepButton* GetDownButton() const { return m_pDown.get(); }
    int GetVisibleItems() const { return m_nVisibleItems; }
    int GetItemHeight() const { return m_nItemHeight; }
    int GetUpDownHeight() const { return m_nUpDownHeight; }
    int GetScrollWidth() const { return m_nScrollWidth; }
    const CRect& GetPlacement() const { return m_placement; }

    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override;
    void OnKeyDown(uint32_t nChar, uint32_t nRepCnt, uint32_t nFlags) override;
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;
    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;

protected:
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

private:
    void Choose(int nItem);
    void SetTop(int nTop);

    CMCComboBox* m_pOwner = nullptr;
    int32_t m_nListId = -1;
    int32_t m_nScrollId = -1;
    int32_t m_nUpId = -1;
    int32_t m_nDownId = -1;
    int32_t m_nUpDownHeight = 12;
    int32_t m_nItemHeight = 14;
    int32_t m_nVisibleItems = 9;
    int32_t m_nScrollWidth = 11;
    int32_t m_nOpenSelection = -1;
    int32_t m_nTop = 0;
    CMCListBox m_list;
    std::unique_ptr<CMCRepButton> m_pUp;
    std::unique_ptr<CMCRepButton> m_pDown;
    CMCScrollBar m_scroll;
    int32_t m_bUseUpDown = 0;
    int32_t m_bUseScroll = 1;
    CWnd* m_pSavedCapture = nullptr;
    CRect m_comboRect{0, 0, 0, 0};
    CRect m_placement{0, 0, 0, 0};
};

class CMCComboBox : public CWnd
{
public:
    static constexpr uint32_t kSortStyle = 0x100;
    static constexpr uint32_t kStaticStyle = 0x10000401;

    CMCComboBox();
    ~CMCComboBox() override;

    bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    bool SubclassDlgItem(uint32_t nID, CWnd* pParent);
    int SetDlgCtrlID(int nID);
    void SetRectangles(const CRect& screenRect);
    void ChangeSizes(int nButtonWidth, int nSecondHeight, int nUpDownHeight, int nItemHeight, int nVisibleItems,
                     int nScrollWidth);
    void SetPopUnrollWndWidth(int nWidth) { m_nDropWidth = nWidth; }
    int GetPopUnrollWndWidth() const;
    void SetUseBtnUnroll(bool bUse) { m_bUseUnroll = bUse ? 1 : 0; }
    void SetTextAlign(int nAlign) { m_nTextAlign = nAlign; }
    void SetBackBrush(CBrush* pBrush) { m_pBrush = pBrush; }
    void CopyData(CComboBox* pSource);
    void CheckLstItems();

    bool IsEditable() const;
    int GetOwnId() const { return m_nID; }
    uint32_t GetComboStyle() const { return m_nStyle; }
    CString GetText() const { return m_strText; }
    CEdit* GetEdit() const { return m_pEdit.get(); }
    CMCStatic* GetStatic() const { return m_pStatic.get(); }
    CMCComboButton* GetUnrollButton() const { return m_pUnroll.get(); }
    CMCPopUnrollWnd& GetDropDown() { return m_dropDown; }

    // Forwarded to the drop-down's list: 0 without one (-1 for FindStringExact, SetItemHeight
    // and InitStorage).
    void ResetContent();
    int AddString(const char* lpszString);
    int InsertString(int nIndex, const char* lpszString);
    int DeleteString(unsigned int nIndex);
    int SetItemData(int nIndex, uint64_t dwData);
    int SetItemDataPtr(int nIndex, void* pData);
    uint64_t GetItemData(int nIndex) const;
    void* GetItemDataPtr(int nIndex) const;
    int GetCount() const;
    int GetCurSel() const;
    // The list's selection and the item's text into the box and its part.
    int SetCurSel(int nSelect);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int FindString(int nStartAfter, const char* lpszString) const;
    int FindStringExact(int nStartAfter, const char* lpszString) const;
    int SelectString(int nStartAfter, const char* lpszString);
    int SetItemHeight(int nIndex, int nHeight);
    int InitStorage(int nItems, unsigned int nBytes);
    void GetLBText(int nIndex, CString& rString) const;

    // Told by the drop-down when the user chose an item or cancelled.
    void OnChosen(int nItem);
    void OnCancelled(bool bNotify);
    void Notify(uint32_t nCode);

    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override;

protected:
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

private:
    bool HasList() const;
    void Renumber(int nID);

    int32_t m_nID = 0;
    uint32_t m_nStyle = 0;
    std::unique_ptr<CEdit> m_pEdit;
    std::unique_ptr<CMCStatic> m_pStatic;
    std::unique_ptr<CMCComboButton> m_pUnroll;
    CMCPopUnrollWnd m_dropDown;
    CBrush* m_pBrush = nullptr;
    int32_t m_bUseUnroll = 0;
    int32_t m_nDropWidth = 0;
    int32_t m_nButtonWidth = 14;
    int32_t m_nSecondHeight = 14;
    int32_t m_nTextAlign = 0;
    CString m_strText;
};

} // namespace vq
