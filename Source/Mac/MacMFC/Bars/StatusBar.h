#pragma once
// The framework's own status bar classes. Their panes are kept, but nothing is shown: the
// frames' visible status bar is CStatusBarMac.

#include "Mac/MacMFC/Bars/ControlBar.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

// Pane styles.
constexpr uint32_t SBPS_NOBORDERS = 0x00000100;
constexpr uint32_t SBPS_POPOUT = 0x00000200;
constexpr uint32_t SBPS_OWNERDRAW = 0x00001000;
constexpr uint32_t SBPS_DISABLED = 0x04000000;
constexpr uint32_t SBPS_STRETCH = 0x08000000;

// One pane of a CStatusBar. The panes are the control bar's zero-filled elements
// (AllocElements with sizeof(AFX_STATUSPANE)), so a pane without text holds a null text.
struct AFX_STATUSPANE
{
    // Flags.
    static constexpr uint32_t kNeedsUpdate = 0x01;

    uint32_t nID;
    int32_t cxText;
    uint32_t nStyle;
    uint32_t nFlags;
    char* pszText; // owned, from malloc; null for an empty text
};

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)

public:
    // The message that hands a pane's text to the window's default procedure.
    static constexpr uint32_t kMsgSetText = 0x0401;

    CStatusBar();
    ~CStatusBar() override;

    virtual bool CreateEx(CWnd* pParentWnd, uint32_t dwCtrlStyle, uint32_t dwStyle, uint32_t nID);
    bool SetIndicators(const uint32_t* lpIDArray, int nIDCount);

    int CommandToIndex(uint32_t nIDFind) const;
    uint32_t GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, tagRECT* lpRect) const;
    uint32_t GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, uint32_t nStyle);
    void GetPaneInfo(int nIndex, uint32_t& nID, uint32_t& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, uint32_t nID, uint32_t nStyle, int cxWidth);
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    bool SetPaneText(int nIndex, const char* lpszNewText, bool bUpdate = true);
    void UpdateAllPanes(bool bUpdateRects, bool bUpdateText);
    int GetCount() const { return m_nCount; }
    int32_t GetMinHeight() const { return m_nMinHeight; }

    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    CSize CalcFixedLayout(bool bStretch, bool bHorz) override;
    void CalcInsideRect(CRect& rect, bool bHorz) const override;
    void OnBarStyleChange(uint32_t dwOldStyle, uint32_t dwNewStyle) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);

    // Handlers.
    void OnNcCalcSize(bool bCalcValidRects, tagNCCALCSIZE_PARAMS* lpncsp);
    uint32_t OnNcHitTest(CPoint point) override;
    void OnNcPaint() override;
    void OnPaint() override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void OnWindowPosChanging(tagWINDOWPOS* lpWndPos) override;
    // wParam 0, lParam a const char*: 0, or -1 without a pane of id 0.
    int64_t OnSetText(uint64_t wParam, int64_t lParam);
    // wParam the buffer size, lParam the buffer: the bytes copied plus one.
    int64_t OnGetText(uint64_t wParam, int64_t lParam);
    int64_t OnGetTextLength(uint64_t wParam, int64_t lParam);
    int64_t OnSetMinHeight(uint64_t wParam, int64_t lParam);

    DECLARE_MESSAGE_MAP()

private:
    const AFX_STATUSPANE* GetPanePtr(int nIndex) const;
    AFX_STATUSPANE* GetPanePtr(int nIndex);
    // The first pane with id 0, whose text is the window text; null when there is none.
    AFX_STATUSPANE* TextPane();

    int32_t m_nMinHeight = 0;
};

// The common status control; its queries go to the window-message shim and come back empty.
class CStatusBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CStatusBarCtrl)

public:
    CStatusBarCtrl();
    ~CStatusBarCtrl() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual bool CreateEx(CWnd* pParentWnd, uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, uint32_t nID);
    bool SetIcon(int nPane, void* hIcon);
    CString GetText(int nPane, int* pType = nullptr) const;
    int GetText(char* lpszText, int nPane, int* pType = nullptr) const;
    int GetTextLength(int nPane, int* pType = nullptr) const;
    bool GetBorders(int* pBorders) const;
    bool GetBorders(int& nHorz, int& nVert, int& nSpacing) const;
    CString GetTipText(int nPane) const;
};

} // namespace vq
