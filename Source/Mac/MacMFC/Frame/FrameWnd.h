#pragma once
// The frame window: holds a view, a status bar, scroll bars and control bars, tracks the
// active view, builds its title from the active document and routes commands to the active
// view before itself and the application. The derived class makes the Qt widget (the main
// window or an MDI sub-window); the frame places, titles, activates and closes it. Every
// frame of the process is linked into one list.

#include "Mac/MacMFC/PtrList.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "ResourceTables/CommandIds.h"

#include <cstdint>

class QToolBar;

namespace vq {

class CCmdUI;
class CControlBar;
class CDockState;
class CDocument;
class CStatusBarMac;
class CView;

// True when both frames' widgets exist, share a parent widget, and a's widget stands before
// b's among that parent's children (bottom of the stacking order first).
bool ZOrderSorter(CFrameWnd* a, CFrameWnd* b);
// Whether one window lies inside another; this system never needs the answer.
bool AfxIsDescendant(QWidget* hWndParent, QWidget* hWndChild);

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    // Idle flags, consumed by OnIdleUpdateCmdUI.
    static constexpr uint32_t kIdleMenu = 0x1;
    static constexpr uint32_t kIdleTitle = 0x2;
    static constexpr uint32_t kIdleNotify = 0x4;
    static constexpr uint32_t kIdleLayout = 0x8;

    // Frame styles.
    static constexpr uint32_t kFwsAddToTitle = 0x8000;
    static constexpr uint32_t kFwsPrefixTitle = 0x4000;
    static constexpr uint32_t kFwsSnapToBars = 0x2000;
    static constexpr uint32_t kWsExClientEdge = 0x200;

    // The pane id of the client view.
    static constexpr uint32_t kIdFirstPane = 0xE900;
    // The status-bar command of the framework.
    static constexpr uint32_t kIdViewStatusBar = cmd::kViewStatusBar;

    // Window flags of the frame (held in m_nFlags).
    static constexpr uint32_t kWfStayActive = 0x20;
    static constexpr uint32_t kWfNoPopMsg = 0x40;
    static constexpr uint32_t kWfKeepActive = 0x200;

    // Layout sizes in pixels.
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kScrollBarExtent = 15;

    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // Registers the frame's command actions with the command-action manager.
    static void RegisterActions();

    // The frame list, first frame first.
    static CFrameWnd* GetFirstFrame();
    CFrameWnd* GetNextFrame() const { return m_pNextFrameWnd; }

    // Creation.
    virtual bool Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle = 0x00CF0000,
                        const tagRECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                        const char* lpszMenuName = nullptr, uint32_t dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual bool LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle = 0x00CF8000, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);
    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    // The frame's own creation with the given context: window, client, status text, layout.
    int OnCreateHelper(tagCREATESTRUCTA* lpCreateStruct, CCreateContext* pContext);
    virtual bool OnCreateClient(tagCREATESTRUCTA* lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, uint32_t nID = kIdFirstPane);
    const char* GetIconWndClass(uint32_t dwDefaultStyle, uint32_t nIDResource);
    // Makes a frame scroll-bar control: 0x200000 vertical, 0x100000 horizontal; null otherwise.
    CScrollBar* MacCreateScroll(uint32_t dwStyleBit);
    CStatusBarMac* MacCreateStatusBar(int nPanes);
    CScrollBar* MacGetScroll(bool bVertical) const { return bVertical ? m_pVScroll : m_pHScroll; }
    CStatusBarMac* MacGetStatusBar() const { return m_pStatusBar; }
    CWnd* MacGetClientView() const { return m_pViewWnd; }

    // Views and activation.
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, bool bNotify = true);
    virtual void InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    // Activates the frame as its initial update does: the main window with the application's
    // show command (used once), any other frame with -1.
    void ActivateWithShowCommand();
    void BringToTop(int nCmdShow);
    void OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized) override;
    bool OnNcActivate(bool bActive) override;
    void NotifyFloatingWindows(uint32_t dwFlags);
    void OnSetFocus(CWnd* pOldWnd) override;

    // Titles.
    virtual void OnUpdateFrameTitle(bool bAddToTitle);
    void UpdateFrameTitleForDocument(const char* lpszDocName);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const char* lpszTitle);

    // Closing.
    void OnClose() override;
    bool OnQueryEndSession() override;
    void OnEndSession(bool bEnding) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

    // Layout.
    virtual void RecalcLayout(bool bNotify = true);
    void DelayRecalcLayout(bool bNotify = true);
    void OnSize(uint32_t nType, int cx, int cy) override;
    virtual void OnIdleUpdateCmdUI();
    bool OnEraseBkgnd(CDC* pDC) override;

    // Commands.
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool OnCommand(uint64_t wParam, int64_t lParam) override;
    virtual void OnSysCommand(uint32_t nID, int64_t lParam);
    virtual void* GetDefaultAccelerator();
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual bool OnCommandHelp(uint64_t wParam, int64_t lParam);
    virtual int64_t OnHelpHitTest(uint64_t wParam, int64_t lParam);

    // Control bars.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(uint32_t nID);
    void ShowControlBar(CControlBar* pBar, bool bShow, bool bDelay);
    void ShowControlBar(QToolBar* pBar, bool bShow, bool bDelay);
    virtual bool OnBarCheck(uint32_t nID);
    virtual void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void DockControlBar(CControlBar* pBar, uint32_t nDockBarID = 0, const tagRECT* lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CControlBar* pDockBar, const tagRECT* lpRect = nullptr);
    void ReDockControlBar(CControlBar* pBar, CControlBar* pDockBar, const tagRECT* lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, uint32_t dwStyle = 0);
    CControlBar* CanDock(CRect rect, uint32_t dwDockStyle, CControlBar** ppDockBar = nullptr);
    void DestroyDockBars();
    void LoadBarState(const char* lpszProfileName);
    void SaveBarState(const char* lpszProfileName) const;
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    CPtrList& MacGetControlBars() { return m_listControlBars; }

    // Message strings and menus.
    void SetMessageText(uint32_t nID);
    void SetMessageText(const char* lpszText);
    virtual int64_t OnSetMessageString(uint64_t wParam, int64_t lParam);
    virtual int64_t OnPopMessageString(uint64_t wParam, int64_t lParam);
    virtual CWnd* GetMessageBar();
    virtual void GetMessageString(uint32_t nID, CString& rMessage) const;
    void OnMenuSelect(uint32_t nItemID, uint32_t nFlags, QMenu* hSysMenu) override;
    void OnEnterIdle(uint32_t nWhy, CWnd* pWho) override;
    virtual void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    void OnInitMenu(CMenu* pMenu) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, uint32_t nIndex, bool bSysMenu) override;
    virtual void DelayUpdateFrameMenu(void* hMenuAlt);
    virtual void OnUpdateFrameMenu(void* hMenuAlt);

    // Members without effect on this platform.
    void* LoadAccelTable(const char* lpszResourceName);
    bool PreTranslateMessage(tagMSG* pMsg) override;
    virtual void OnPaletteChanged(CWnd* pFocusWnd);
    virtual void ExitHelpMode();
    void BeginModalState() override;
    void EndModalState() override;
    void ShowOwnedWindows(bool bShow);
    void OnEnable(bool bEnable) override;
    virtual void OnSetPreviewMode(bool bPreview, void* pState);
    virtual bool NegotiateBorderSpace(uint32_t nBorderCmd, tagRECT* lpRectBorder);
    int64_t OnRegisteredMouseWheel(uint64_t wParam, int64_t lParam) override;
    virtual void OnChevronPushed(void* pNMHDR, int64_t* pResult);
    virtual bool OnToolTipText(uint32_t nID, void* pNMHDR, int64_t* pResult);
    int64_t OnActivateTopLevel(uint64_t wParam, int64_t lParam) override;
    virtual int64_t OnDDEInitiate(uint64_t wParam, int64_t lParam);
    virtual int64_t OnDDEExecute(uint64_t wParam, int64_t lParam);
    virtual int64_t OnDDETerminate(uint64_t wParam, int64_t lParam);
    void OnHelp() override;
    virtual void OnContextHelp();
    virtual void OnUpdateContextHelp(CCmdUI* pCmdUI);
    virtual uint32_t* OnHelpPromptAddr() { return &m_dwPromptContext; }
    bool OnQueryNewPalette() override;

    bool IsFrameWnd() const override;

    // Fields the document, the idle step and the print preview read and set.
    int32_t m_nWindow = -1;
    int32_t m_nShowDelay = -1;
    uint32_t m_nIdleFlags = 0;
    uint32_t m_nIDTracking = 0;
    uint32_t m_nIDLastMessage = 0;
    bool m_bAutoMenuEnable = true;
    bool m_bHelpMode = false;
    void* m_hAccelTable = nullptr;
    void (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;

    DECLARE_MESSAGE_MAP()

protected:
    // The derived class's widget becomes the frame's widget and window widget, owned by it.
    void MacSetFrameWidget(QWidget* pWidget);
    // The window style with the frame bits that Qt's window flags cannot hold (title styles,
    // snap to bars, child) taken from the creation style.
    uint32_t MacGetFrameStyle() const;

    uint32_t m_dwFrameStyle = 0;

    CWnd* m_pViewWnd = nullptr;
    CScrollBar* m_pVScroll = nullptr;
    CScrollBar* m_pHScroll = nullptr;
    CStatusBarMac* m_pStatusBar = nullptr;
    uint32_t m_dwPromptContext = 0;
    CFrameWnd* m_pNextFrameWnd = nullptr;
    CRect m_rectBorder{0, 0, 0, 0};
    CPtrList m_listControlBars{10};
    uint32_t m_nIDHelp = 0;
    CView* m_pViewActive = nullptr;
    void* m_hMenuAlt = nullptr;
    bool m_bInRecalcLayout = false;
    CString m_strTitle;

private:
    static CFrameWnd* s_pFirstFrame;
};

} // namespace vq
