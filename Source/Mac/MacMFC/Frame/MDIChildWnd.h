#pragma once
// The frame class of each document window. Its widget is a QMdiSubWindow showing a
// VQQtMdiWidget; the document template adds the sub-window to the main window's MDI area.

#include "Mac/MacMFC/Frame/FrameWnd.h"

namespace vq {

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    // Longest sub-window title, suffix included.
    static constexpr int kMaxTitleLength = 515;
    // The share of the MDI area a new document window asks for.
    static constexpr double kSizeHintFactor = 0.8;

    CMDIChildWnd();

    bool LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle = 0x00CF8000, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    virtual bool Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                        CMDIFrameWnd* pParentWnd, CCreateContext* pContext);
    using CFrameWnd::Create;
    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;

    CMDIFrameWnd* GetMDIFrame() const;
    bool DestroyWindow() override;
    virtual void MDIDestroy();
    void OnDestroy() override;

    void ActivateFrame(int nCmdShow = -1) override;
    void OnMDIActivate(bool bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
    int OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message) override;
    bool OnNcActivate(bool bActive) override;

    void OnUpdateFrameTitle(bool bAddToTitle) override;
    CWnd* GetMessageBar() override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    bool PreTranslateMessage(tagMSG* pMsg) override;
    void SetHandles(void* hMenu, void* hAccel);
    void* MacGetSharedMenu() const { return m_hMenuShared; }
    bool MacIsHiddenWhileActive() const { return m_bHiddenWhileActive; }

    // Members without effect on this platform.
    void MDIActivate();
    void OnWindowPosChanging(tagWINDOWPOS* lpWndPos) override;
    virtual void OnUpdateFrameMenu(bool bActivate, CWnd* pActivateWnd, void* hMenuAlt);
    using CFrameWnd::OnUpdateFrameMenu;
    bool UpdateClientEdge(tagRECT* lpRect = nullptr);
    bool OnNcCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    bool OnToolTipText(uint32_t nID, void* pNMHDR, int64_t* pResult) override;
    int64_t DefWindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override;

    DECLARE_MESSAGE_MAP()

protected:
    void* m_hMenuShared = nullptr;
    bool m_bHiddenWhileActive = false;
};

} // namespace vq
