#pragma once
// A tab control on a QTabWidget. Its item operations have no Qt counterpart here and go to
// the message shim; a change of the current tab notifies the parent.

#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

// A tab item record.
struct tagTCITEMA
{
    uint32_t mask;
    uint32_t dwState;
    uint32_t dwStateMask;
    char* pszText;
    int cchTextMax;
    int iImage;
    int64_t lParam;
};

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)

public:
    static constexpr uint32_t kTcnSelChange = 0xFFFFFDD9; // -551
    static constexpr uint32_t kTcifState = 0x10;
    static constexpr uint32_t kMsgValueFieldChanged = 0x03F4;

    CTabCtrl();
    ~CTabCtrl() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;
    void SetControlAction() override;

    void OnControlValueFieldChanged() override;
    void OnDestroy() override;
    // The notification header of a selection change of this control.
    tagNMHDR MacSelChangeHeader() const;

    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;

    uint32_t GetItemState(int nItem, uint32_t dwMask) const;
    bool SetItemState(int nItem, uint32_t dwMask, uint32_t dwState);
    int InsertItem(int nItem, tagTCITEMA* pTabCtrlItem);
    int InsertItem(uint32_t nMask, int nItem, const char* lpszItem, int nImage, int64_t lParam);

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
