#pragma once
// Builders for frame, MDI and view tests: a main MDI frame on a QMainWindow with an MDI area,
// a document, and a scroll view that draws one marker square of its content, so a test can
// see where the content lands after scrolling.

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/ScrollView.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>

#include <memory>
#include <string>
#include <vector>

namespace vq::test {

// Command ids the routing tests use; each target class answers some of them.
constexpr unsigned int kCmdAll = 33001;     // view, document, frame, application
constexpr unsigned int kCmdDocUp = 33002;   // document, frame, application
constexpr unsigned int kCmdFrameUp = 33003; // frame, application
constexpr unsigned int kCmdAppOnly = 33004; // application
constexpr unsigned int kCmdNobody = 33005;

// Who handled the routing-test commands, in order, and the routing records seen meanwhile.
struct RouteLog
{
    std::vector<std::string> handlers;
    CFrameWnd* pRoutingFrameSeen = nullptr;
    CView* pRoutingViewSeen = nullptr;

    static RouteLog& Get()
    {
        static RouteLog log;
        return log;
    }
    void Note(const char* pszWho)
    {
        handlers.emplace_back(pszWho);
        pRoutingFrameSeen = AfxGetThreadState()->m_pRoutingFrame;
        pRoutingViewSeen = AfxGetThreadState()->m_pRoutingView;
    }
};

class FrameTestDocument : public CDocument
{
public:
    // Tests own their documents: losing the last view must not delete one.
    explicit FrameTestDocument(const char* pszTitle = "D")
    {
        SetTitle(pszTitle);
        m_bAutoDelete = 0;
    }
    void OnAll() { RouteLog::Get().Note("document"); }
    void OnDocUp() { RouteLog::Get().Note("document"); }

    DECLARE_MESSAGE_MAP()
};

// A scroll view over a 1000 x 2000 content with a black 20 x 20 marker at content (100, 150).
class TestScrollView : public CScrollView
{
    DECLARE_DYNCREATE(TestScrollView)

public:
    static constexpr int kMarkerX = 100;
    static constexpr int kMarkerY = 150;
    static constexpr int kMarkerSize = 20;
    static inline int s_nDestroyCalls = 0;

    void OnInitialUpdate() override
    {
        SetScrollSizes(kMmText, CSize(1000, 2000));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CBrush brush;
        brush.CreateSolidBrush(0x000000);
        const CRect marker(kMarkerX, kMarkerY, kMarkerX + kMarkerSize, kMarkerY + kMarkerSize);
        pDC->FillRect(&marker, &brush);
    }
    void OnDestroy() override
    {
        ++s_nDestroyCalls;
        CScrollView::OnDestroy();
    }
    void OnAll() { RouteLog::Get().Note("view"); }

    int m_nDraws = 0;

    DECLARE_MESSAGE_MAP()
};

// A view whose creation fails, as a view does when its own resources cannot be made.
class FailingView : public CScrollView
{
    DECLARE_DYNCREATE(FailingView)

public:
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override
    {
        CScrollView::OnCreate(lpCreateStruct);
        return -1;
    }
    void OnDraw(CDC*) override {}
};

class TestChildFrame : public CMDIChildWnd
{
public:
    void OnAll() { RouteLog::Get().Note("frame"); }
    void OnDocUp() { RouteLog::Get().Note("frame"); }
    void OnFrameUp() { RouteLog::Get().Note("frame"); }

    DECLARE_MESSAGE_MAP()
};

// The main window: a QMainWindow whose central widget is the MDI area.
class TestMainFrame : public CMDIFrameWnd
{
public:
    TestMainFrame()
    {
        auto* pWindow = new QMainWindow;
        m_pArea = new VQQtMdiArea(pWindow);
        pWindow->setCentralWidget(m_pArea);
        MacSetFrameWidget(pWindow);
    }
    const VQQtMdiArea* GetMDIArea() const override { return m_pArea; }
    VQQtMdiArea* GetMDIArea() override { return m_pArea; }

private:
    VQQtMdiArea* m_pArea = nullptr;
};

// A plain frame on a bare widget.
class TestFrame : public CFrameWnd
{
public:
    TestFrame() { MacSetFrameWidget(new QWidget); }
    ~TestFrame() override
    {
        // A plain frame's view is a child object that nothing else deletes.
        if (CWnd* pView = MacGetClientView()) {
            pView->DestroyWindow();
            delete pView;
        }
    }
    void OnAll() { RouteLog::Get().Note("frame"); }
    void OnDocUp() { RouteLog::Get().Note("frame"); }
    void OnFrameUp() { RouteLog::Get().Note("frame"); }

    DECLARE_MESSAGE_MAP()
};

// The global settings the MDI commands read: the arrangement and the tabbed-view flag.
class TestMdiSettings : public IPropertiesOwner
{
public:
    TestMdiSettings()
    {
        InitializeHiddenProperties(false);
        CreateItem_int(CMDIFrameWnd::kPropArrangement, false, 0);
        CreateItem_bool(CMDIFrameWnd::kPropTabbedView, false, false);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~TestMdiSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// A main MDI frame, registered as the main window, with document windows made on demand.
class MdiFixture
{
public:
    static constexpr int kMainWidth = 1000;
    static constexpr int kMainHeight = 700;

    MdiFixture()
    {
        m_pMain = std::make_unique<TestMainFrame>();
        m_pMain->Create(nullptr, "T", CFrameWnd::kFwsAddToTitle | CFrameWnd::kFwsPrefixTitle,
                        CRect(0, 0, kMainWidth, kMainHeight));
        AfxGetModuleState()->m_pMainWnd = m_pMain.get();
        m_pMain->m_hWnd->show();
        m_pMain->m_hWnd->activateWindow();
        QCoreApplication::processEvents();
    }
    ~MdiFixture()
    {
        for (CMDIChildWnd* pChild : m_children)
            pChild->DestroyWindow();
        AfxGetModuleState()->m_pMainWnd = nullptr;
        m_pMain.reset();
        // The windows go through the event loop; a later test must not find them still shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MdiFixture(const MdiFixture&) = delete;
    MdiFixture& operator=(const MdiFixture&) = delete;

    // A document window showing the document in a new TestScrollView (or the given view
    // class), added to the MDI area and shown; null when its creation failed.
    TestChildFrame* AddChild(FrameTestDocument* pDocument, CRuntimeClass* pViewClass = nullptr)
    {
        CCreateContext context;
        context.m_pNewViewClass = pViewClass != nullptr ? pViewClass : RUNTIME_CLASS(TestScrollView);
        context.m_pCurrentDoc = pDocument;
        auto* pChild = new TestChildFrame;
        if (!pChild->Create(nullptr, "Child", CFrameWnd::kFwsAddToTitle, CRect(0, 0, 500, 400), m_pMain.get(),
                            &context)) {
            // As the document template does: a frame whose window never came up is deleted.
            EXPECT_EQ(pChild->m_hWnd, nullptr);
            delete pChild;
            return nullptr;
        }
        m_pMain->GetMDIArea()->addSubWindow(static_cast<QMdiSubWindow*>(pChild->m_hWnd));
        pChild->InitialUpdateFrame(pDocument, true);
        m_pMain->GetMDIArea()->setActiveSubWindow(static_cast<QMdiSubWindow*>(pChild->m_hWnd));
        m_children.push_back(pChild);
        return pChild;
    }

    TestMainFrame& Main() { return *m_pMain; }
    VQQtMdiArea& Area() { return *m_pMain->GetMDIArea(); }

private:
    std::unique_ptr<TestMainFrame> m_pMain;
    std::vector<CMDIChildWnd*> m_children;
};

// The frames in the process-wide list.
inline int CountFrames()
{
    int nCount = 0;
    for (CFrameWnd* pFrame = CFrameWnd::GetFirstFrame(); pFrame != nullptr; pFrame = pFrame->GetNextFrame())
        ++nCount;
    return nCount;
}

} // namespace vq::test
