#pragma once
// The one main window of the program: a Qt main window that is at the same time the
// framework's MDI frame. It holds the area in which every document window lives and the status
// bar, keeps its geometry from one run to the next, and hands its close to the framework,
// which closes the documents and ends the application.

#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "UI/VQMiniConsole.h"

#include <QtWidgets/QMainWindow>

#include <cstdint>
#include <map>
#include <vector>

class QEvent;
class QStatusBar;

namespace vq {

class CMenu;
class VQQtMdiArea;

class CMainFrame : public QMainWindow, public CMDIFrameWnd
{
    Q_OBJECT
    DECLARE_DYNAMIC(CMainFrame)

public:
    // The hidden setting with the window's saved geometry.
    static constexpr uint32_t kPropGeometry = 8346;
    static constexpr int kFormWidth = 840;
    static constexpr int kFormHeight = 583;

    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    bool LoadFrame(uint32_t nIDResource, uint32_t dwDefaultStyle = 0x00CF8000, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnShowWindow(bool bShow, uint32_t nStatus) override;
    void OnClose() override;
    bool PreTranslateMessage(tagMSG* pMsg) override;
    void OnTimer(uint64_t nIDEvent) override;

    // Applies the saved geometry and shows the window; maximised without usable geometry.
    void RestoreGeometry();
    void SaveGeometry();

    virtual void OnShowWelcomeScreen();
    virtual void OnShowTaskWindow();
    // Ends every inquiry dialog still shown, before a document opens.
    void ForceCloseShownQuickRefGuideInquiry();

    const VQQtMdiArea* GetMDIArea() const override { return m_pMdiArea; }
    VQQtMdiArea* GetMDIArea() override { return m_pMdiArea; }

    CVQMiniConsole& GetMiniConsole() { return m_wndMiniConsole; }

    // The menus of a menu bar, built on the first request and kept: the frame owns them.
    std::vector<CMenu*> GetMenuCollection(uint32_t nMenuID);
    // Shows that bar's menus on the window's menu bar; an id without a bar leaves it empty.
    void SetMenuBar(uint32_t nMenuID);

    // The view whose score is current; null while none is.
    CView* m_pCurrentView = nullptr;

protected:
    bool event(QEvent* pEvent) override;

private:
    CVQMiniConsole m_wndMiniConsole;
    VQQtMdiArea* m_pMdiArea = nullptr;
    QStatusBar* m_pStatusBar = nullptr;
    bool m_bPainted = false;
    // Built menu bars by menu id; the menus have no Qt parent.
    std::map<uint32_t, std::vector<CMenu*>> m_menuCollections;
};

} // namespace vq
