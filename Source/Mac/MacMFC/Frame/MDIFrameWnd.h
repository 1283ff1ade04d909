#pragma once
// The frame class of the main window, which holds the document windows in a Qt MDI area
// (supplied by the derived main frame). The active child is found through the area's active
// sub-window; commands go to it first; the window-arrangement commands live here.

#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "ResourceTables/CommandIds.h"

class QMdiSubWindow;

namespace vq {

class CMDIChildWnd;
class VQQtMdiArea;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)

public:
    // Window-arrangement commands.
    static constexpr uint32_t kIdWindowNew = cmd::kWindowNew;
    static constexpr uint32_t kIdWindowArrange = cmd::kWindowArrange; // tiled by Qt
    static constexpr uint32_t kIdWindowCascade = cmd::kWindowCascade;
    static constexpr uint32_t kIdWindowTileHorz = cmd::kWindowTileHorz;
    static constexpr uint32_t kIdWindowTileVert = cmd::kWindowTileVert;
    // Hidden settings: the last arrangement and the tabbed-view flag.
    static constexpr int kPropArrangement = 8376;
    static constexpr int kPropTabbedView = 8350;
    // Message shown by "new window" without a document.
    static constexpr uint32_t kIdsNoDocument = 61705;

    CMDIFrameWnd();

    static void RegisterActions();

    CMDIChildWnd* MDIGetActive(bool* pbMaximized = nullptr) const;
    CFrameWnd* GetActiveFrame() override;
    CMDIChildWnd* GetChildBy(QMdiSubWindow* pSubWindow) const;
    virtual const VQQtMdiArea* GetMDIArea() const;
    virtual VQQtMdiArea* GetMDIArea();
    CRect GetMaximizeRect() const;

    bool OnCommand(uint64_t wParam, int64_t lParam) override;
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool OnCommandHelp(uint64_t wParam, int64_t lParam) override;
    bool PreTranslateMessage(tagMSG* pMsg) override;
    int64_t DefWindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override;
    bool LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle = 0x00CF8000, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    bool OnCreateClient(tagCREATESTRUCTA* lpcs, CCreateContext* pContext) override;
    virtual bool CreateClient(tagCREATESTRUCTA* lpCreateStruct, CMenu* pWindowMenu);
    void OnUpdateFrameTitle(bool bAddToTitle) override;
    void OnIdleUpdateCmdUI() override;
    void DelayUpdateFrameMenu(void* hMenuAlt) override;
    void OnUpdateFrameMenu(void* hMenuAlt) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void OnDestroy() override;
    int64_t OnMenuChar(uint32_t nChar, uint32_t nFlags, CMenu* pMenu) override;

    virtual void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    virtual bool OnMDIWindowCmd(uint32_t nID);
    virtual void OnWindowNew();
    virtual CMenu* GetWindowMenuPopup(void* hMenuBar);

    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, uint32_t nResource, void* hMenu = nullptr,
                                 void* hAccel = nullptr);

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
