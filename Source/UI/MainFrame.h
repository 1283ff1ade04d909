#pragma once
// The one main window of the program: a Qt main window that is at the same time the
// framework's MDI frame. It holds the area in which every document window lives, the tabbed
// tool strip at the top, which follows the kind of the active view, and the status bar, which
// shows the status bar of the active document window. It keeps its geometry and the tool
// states from one run to the next, opens files dropped on it and hands its close to the
// framework, which closes the documents and ends the application.

#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/Rect.h"
#include "ResourceTables/CommandIds.h"
#include "UI/MDIClientWnd.h"
#include "UI/VQMiniConsole.h"
#include "UI/ZoomWnd.h"

#include <QtWidgets/QMainWindow>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QMdiSubWindow;
class QStatusBar;
class QToolBar;

namespace vq {

class CBlueTabBar;
class CCmdUI;
class CDialog;
class CMenu;
class CStatusBarMac;
class CToolSearchModel;
class CView;
class VQQtMdiArea;

// The view whose score is current. It takes only score views and reads as null once its view
// is gone, so a reader never reaches a view that was destroyed or one of another kind.
class CCurrentViewPtr
{
public:
    CCurrentViewPtr& operator=(CView* pView);
    CView* get() const;
    operator CView*() const { return get(); }
    CView* operator->() const { return get(); }

private:
    std::weak_ptr<CWnd> m_wpView;
    CView* m_pView = nullptr;
};

class CMainFrame : public QMainWindow, public CMDIFrameWnd
{
    Q_OBJECT
    DECLARE_DYNAMIC(CMainFrame)

public:
    // The hidden setting with the window's saved geometry.
    static constexpr uint32_t kPropGeometry = 8346;
    static constexpr int kFormWidth = 840;
    static constexpr int kFormHeight = 583;
    // The menu bar shown while no document window is active.
    static constexpr uint32_t kNoDocumentMenuBar = 128;

    // Tool-bar layout types.
    static constexpr int kLayoutNoDocument = 0;
    static constexpr int kLayoutScore = 1;
    static constexpr int kLayoutMidi = 2;
    static constexpr int kLayoutKind32 = 3;
    static constexpr int kLayoutPrintPreview = 4;
    static constexpr int kLayoutScoreOverlaid = 5;
    // Enable masks of the tabs: all, and all but playback.
    static constexpr int kAllTabs = 0xFFFF;
    static constexpr int kAllButPlayback = 0xFFF7;
    // View kinds as the views report them.
    static constexpr int kViewKindScore = 1;
    static constexpr int kViewKindMidi = 30;
    static constexpr int kViewKind32 = 32;

    // The voice-visibility button and its picture while the voices are hidden.
    static constexpr uint32_t kVoiceButton = cmd::kVoiceMode;
    static constexpr int kVoicesHiddenBitmap = 647958;
    // Dock-bar ids of DockControlBar.
    static constexpr uint32_t kDockLeft = 59420;
    static constexpr uint32_t kDockRight = 59421;
    static constexpr uint32_t kDockBottom = 59422;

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
    // The available area of the primary screen, not the window's own.
    void GetClientRect(tagRECT* lpRect) const override;

    // Applies the saved geometry and shows the window; maximised without usable geometry.
    void RestoreGeometry();
    void SaveGeometry();

    virtual void OnShowWelcomeScreen();
    virtual void OnShowTaskWindow();
    // Handlers that no command reaches. The Audio Units playback set-up and the undo and redo
    // drop-downs (the graphic MIDI views' narrow buttons hand theirs here) show nothing, there
    // is no reopening to do, and nothing is saved automatically to bring back.
    virtual void OnAudioUnitsPlaybackSetup();
    virtual void OnToolbarDropDown(uint32_t nButton, CView* pView);
    virtual int OnVQReopen();
    virtual void OnRetrieveAutoSaved();

    // Binds the main window's commands to their actions.
    static void RegisterActions();
    // The document windows as tabs (hidden setting 8350); the update applies the setting to
    // the MDI area, so the mode follows it at once and after a restart.
    virtual void OnTabbedView();
    virtual void OnUpdateTabbedView(CCmdUI* pCmdUI);
    // Floats or docks the mini console; floating it closes the playback console of the active
    // document.
    virtual void OnViewMiniConsole();
    virtual void OnUpdateViewMiniConsole(CCmdUI* pCmdUI);
    // The MIDI engine's commands: echo, devices, panic and jukebox need the playback engine's
    // windows, which are not there yet.
    virtual void OnMidiEcho();
    virtual void OnUpdateMidiEcho(CCmdUI* pCmdUI);
    virtual void OnMidiDevices();
    virtual void OnMidiPanic();
    virtual void OnJukebox();
    virtual void OnScoreStruc();
    // The toolbar toggles have no toolbars to show: they do nothing.
    virtual void OnViewMainToolbar();
    virtual void OnUpdateViewMainToolbar(CCmdUI* pCmdUI);
    virtual void OnViewMidiToolbar();
    virtual void OnUpdateViewMidiToolbar(CCmdUI* pCmdUI);
    // The mini console's buttons.
    virtual void OnMiniConsolePlay();
    virtual void OnMiniConsoleStop();
    virtual void OnMiniConsoleRewind();
    virtual void OnUpdateMiniConsole(CCmdUI* pCmdUI);
    // The Audio Unit editor; without the Audio Units device it is disabled and unchecked.
    void OnNativePluginEditor();
    void OnUpdateNativePluginEditor(CCmdUI* pCmdUI);
    // Puts the keyboard focus into the active document window's tool-search field.
    void OnToolSearch();
    // Ends every inquiry dialog still shown, before a document opens.
    void ForceCloseShownQuickRefGuideInquiry();
    std::list<CDialog*>& GetShownInquiries() { return m_shownInquiries; }

    const VQQtMdiArea* GetMDIArea() const override { return m_pMdiArea; }
    VQQtMdiArea* GetMDIArea() override { return m_pMdiArea; }
    // The MDI area's rectangle in the main window's coordinates.
    CRect GetCentralRect() const;

    CVQMiniConsole& GetMiniConsole() { return m_wndMiniConsole; }
    CZoomWnd* GetZoomWnd() { return &m_wndZoom; }
    const CZoomWnd* GetZoomWnd() const { return &m_wndZoom; }
    CBlueTabBar* GetBlueTabBar() { return m_pBlueTabBar; }
    const CBlueTabBar* GetBlueTabBar() const { return m_pBlueTabBar; }
    // The frame keeps no framework tool bars.
    void* GetToolBar(uint32_t nID) const;
    // Docks the bar in the area the dock-bar id names, or puts a second bar in front of it.
    void DockControlBar(QToolBar* pToolBar, uint32_t nDockBarID, QToolBar* pSecond = nullptr);

    // The tool tabs for a layout type; activating a score view (without force) keeps print
    // preview.
    void MakeToolbarsLayout(int nType, int bForce);
    void SetToolbarsLayoutType(int nType) { m_nToolbarsLayoutType = nType; }
    int GetToolbarsLayoutType() const { return m_nToolbarsLayoutType; }
    // A view of a kind became active (1 score, 30 MIDI, 32) or inactive (any other kind).
    void ViewActivated(int nViewKind, bool bOverlaid);
    // Back to the tabs of no document, keeping the menu bar.
    void MDIDestroyed();
    // The picture of every voice-visibility button: voices shown or hidden.
    void SetVoiceMode(int nVoiceMode, bool bVoicesShown);

    // Shows a document window's status bar at the foot of the main window.
    void SetStatusBar(CStatusBarMac* pStatusBar);
    // The document window's status bar shown now; null while none is.
    CStatusBarMac* GetShownStatusBar() const;
    // The description of a command in pane 0 of the active document window's status bar.
    void SetActionHoverTooltip(uint32_t nID);
    // The model of the tool-search fields, made on the first request.
    CToolSearchModel* GetToolSearchModel();

    // Update handlers of status-bar indicators, enabled by the kind of the active view (part
    // for both kinds, size for a score view only); no command is bound to them.
    virtual void OnUpdatePart(CCmdUI* pCmdUI);
    virtual void OnUpdatePage(CCmdUI* pCmdUI);
    virtual void OnUpdateNormalPoint(CCmdUI* pCmdUI);
    virtual void OnUpdateSize(CCmdUI* pCmdUI);
    virtual void OnUpdateZoom(CCmdUI* pCmdUI);

    // The menus of a menu bar, built on the first request and kept: the frame owns them.
    std::vector<CMenu*> GetMenuCollection(uint32_t nMenuID);
    // Shows that bar's menus on the window's menu bar; an id without a bar leaves it empty.
    void SetMenuBar(uint32_t nMenuID);

    // The view whose score is current; null while none is.
    CCurrentViewPtr m_pCurrentView;

protected:
    bool event(QEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void OnSubWindowActivated(QMdiSubWindow* pSubWindow);
    void FillTabs();

    CMDIClientWnd m_wndMDIClient;
    CVQMiniConsole m_wndMiniConsole;
    CZoomWnd m_wndZoom;
    CBlueTabBar* m_pBlueTabBar = nullptr;
    int m_nToolbarsLayoutType = -1;
    VQQtMdiArea* m_pMdiArea = nullptr;
    QStatusBar* m_pStatusBar = nullptr;
    bool m_bPainted = false;
    // Built menu bars by menu id; the menus have no Qt parent.
    std::map<uint32_t, std::vector<CMenu*>> m_menuCollections;
    // Not owned.
    std::list<CDialog*> m_shownInquiries;
    CToolSearchModel* m_pToolSearchModel = nullptr; // a child of the window
};

} // namespace vq
