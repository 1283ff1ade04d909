#pragma once
// The base of the bars that sit on the edges of a frame window. Qt lays the main window out,
// so a bar takes no space in the frame's layout and paints nothing itself; what remains is the
// bar style, the delayed showing and hiding carried out on the idle update, the command-state
// update of the bar's items, the registration with the docking frame and the saved state.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CControlBarInfo;
class CDC;
class CDockBar;
class CDockContext;
class CFrameWnd;

// The layout record of the size-parent message: the space still free and what was used.
struct AFX_SIZEPARENTPARAMS
{
    void* hDWP = nullptr; // deferred-position handle; null while only asking for the size
    CRect rect{0, 0, 0, 0};
    CSize sizeTotal{0, 0};
    bool bStretch = false;
};

// Bar style bits.
constexpr uint32_t CBRS_FLOATING = 0x0001;
constexpr uint32_t CBRS_SIZE_FIXED = 0x0002;
constexpr uint32_t CBRS_SIZE_DYNAMIC = 0x0004;
constexpr uint32_t CBRS_HIDE_INPLACE = 0x0008;
constexpr uint32_t CBRS_TOOLTIPS = 0x0010;
constexpr uint32_t CBRS_FLYBY = 0x0020;
constexpr uint32_t CBRS_FLOAT_MULTI = 0x0040;
constexpr uint32_t CBRS_BORDER_3D = 0x0080;
constexpr uint32_t CBRS_BORDER_LEFT = 0x0100;
constexpr uint32_t CBRS_BORDER_TOP = 0x0200;
constexpr uint32_t CBRS_BORDER_RIGHT = 0x0400;
constexpr uint32_t CBRS_BORDER_BOTTOM = 0x0800;
constexpr uint32_t CBRS_BORDER_ANY = 0x0F00;
constexpr uint32_t CBRS_ALIGN_LEFT = 0x1000;
constexpr uint32_t CBRS_ALIGN_TOP = 0x2000;
constexpr uint32_t CBRS_ALIGN_RIGHT = 0x4000;
constexpr uint32_t CBRS_ALIGN_BOTTOM = 0x8000;
constexpr uint32_t CBRS_ALIGN_ANY = 0xF000;
constexpr uint32_t CBRS_ORIENT_HORZ = 0xA000;
constexpr uint32_t CBRS_ORIENT_VERT = 0x5000;
constexpr uint32_t CBRS_LEFT = 0x1400;
constexpr uint32_t CBRS_TOP = 0x2800;
constexpr uint32_t CBRS_RIGHT = 0x4100;
constexpr uint32_t CBRS_BOTTOM = 0x8200;

// Layout modes of CalcDynamicLayout.
constexpr uint32_t LM_STRETCH = 0x01;
constexpr uint32_t LM_HORZ = 0x02;
constexpr uint32_t LM_MRUWIDTH = 0x04;
constexpr uint32_t LM_COMMIT = 0x40;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)

public:
    // State flags.
    static constexpr uint32_t kDelayHide = 0x1;
    static constexpr uint32_t kDelayShow = 0x2;
    static constexpr int kStretchExtent = 32767;

    CControlBar();
    ~CControlBar() override;

    void PostNcDestroy() override;
    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    bool DestroyWindow() override;
    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override;

    void SetInPlaceOwner(CWnd* pWnd);
    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
    void SetBarStyle(uint32_t dwStyle);
    uint32_t GetBarStyle() const { return m_dwStyle; }
    // Replaces the element array by nElements zero-filled elements of cbElement bytes; false,
    // with the old array kept, when they cannot be had.
    bool AllocElements(int nElements, int cbElement);
    uint64_t ResetTimer(uint64_t nEvent, uint32_t nTime);
    bool IsFloating() const;
    CFrameWnd* GetDockingFrame() const;
    void EnableDocking(uint32_t dwDockStyle);
    void GetBarInfo(CControlBarInfo* pInfo);
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);
    void EraseNonClient();

    virtual CSize CalcFixedLayout(bool bStretch, bool bHorz);
    virtual CSize CalcDynamicLayout(int nLength, uint32_t nMode);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) = 0;
    virtual void CalcInsideRect(CRect& rect, bool bHorz) const;
    virtual void DoPaint(CDC* pDC);
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    virtual void DelayShow(bool bShow);
    virtual bool IsVisible() const;
    virtual uint32_t RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);
    virtual bool IsDockBar() const;
    virtual void OnBarStyleChange(uint32_t dwOldStyle, uint32_t dwNewStyle);
    virtual int SetStatusText(int nHit);
    // lParam points to an AFX_SIZEPARENTPARAMS.
    virtual int64_t OnSizeParent(uint64_t wParam, int64_t lParam);
    // lParam packs the point as a message parameter.
    virtual int64_t OnHelpHitTest(uint64_t wParam, int64_t lParam);
    virtual int64_t OnInitialUpdate(uint64_t wParam, int64_t lParam);
    // wParam is the disable-if-no-handler flag.
    virtual int64_t OnIdleUpdateCmdUI(uint64_t wParam, int64_t lParam);

    // Window handlers.
    void OnTimer(uint64_t nIDEvent) override;
    void OnPaint() override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor) override;
    void OnWindowPosChanging(tagWINDOWPOS* lpWndPos) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    int OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnDestroy() override;
    bool PreTranslateMessage(tagMSG* pMsg) override;

    DECLARE_MESSAGE_MAP()

    // Fields in their documented order.
    CWnd* m_pInPlaceOwner = nullptr;
    bool m_bBarAutoDelete = false;
    int32_t m_cxLeftBorder = 6;
    int32_t m_cxRightBorder = 6;
    int32_t m_cyTopBorder = 1;
    int32_t m_cyBottomBorder = 1;
    int32_t m_cxDefaultGap = 2;
    int32_t m_nMRUWidth = 32767;
    int32_t m_nCount = 0;
    void* m_pData = nullptr; // calloc'ed, freed with free
    uint32_t m_nStateFlags = 0;
    uint32_t m_dwStyle = 0;
    uint32_t m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr; // owned
};

} // namespace vq
