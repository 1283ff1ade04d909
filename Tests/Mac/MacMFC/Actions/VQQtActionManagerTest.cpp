/*
 * Tests how VQQtActionManager finds the object that runs a command. RegisterAction ties classes to
 * a command id; triggering the action tries view, document, active frame, main window and
 * application in that order, and the first one that exists and fits a registered class runs its
 * handler. The handlers write their class name to g_log, while ActionRouteTest links its frames,
 * views and document to set up each situation. Registrations stay in the manager, so tests take
 * fresh ids from NextCommandId instead of sharing them.
 */
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/View/View.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <string>
#include <thread>
#include <vector>

namespace vq::test {
namespace {

// Which handler ran, in order, and whether it ran on the UI thread.
struct HandlerLog
{
    std::vector<std::string> calls;
    // Stays true once set, until the whole log is replaced, so a single check at the end covers
    // all calls before it.
    bool bOffThread = false;

    void Add(const std::string& strWho)
    {
        calls.push_back(strWho);
        // The thread that owns the application object counts as the UI thread, so that object must
        // exist before a handler logs anything.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            bOffThread = true;
    }
};

// Global because handlers belong to different classes and have no access to the fixture. SetUp
// empties it before each test.
HandlerLog g_log;

class RouteView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnRun() { g_log.Add("RouteView"); }
    void OnUpdateDisable(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
    void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
};

class RouteDerivedView : public RouteView
{
public:
    // Hides the base member instead of overriding it, as OnRun is not virtual. The logged name
    // therefore tells which class's registration was used, even when the object is a
    // RouteDerivedView.
    void OnRun() { g_log.Add("RouteDerivedView"); }
};

class RouteDoc : public CDocument
{
public:
    void OnRun() { g_log.Add("RouteDoc"); }
    int OnRunWithId(unsigned int nID)
    {
        g_log.Add("RouteDoc:" + std::to_string(nID));
        return 1;
    }
};

// A document frame whose commands target the active frame, not the main window.
class RouteChildFrame : public CFrameWnd
{
public:
    CDocument* GetActiveDocument() override { return m_pDoc; }
    void OnRun() { g_log.Add("RouteChildFrame"); }

    CDocument* m_pDoc = nullptr;
};

// Selected by the pointer type alone; the pointer itself is not read. An exact match on
// RouteChildFrame is preferred to an overload taking one of its base classes.
constexpr VQQtAction::Type VQQtActionTargetKind(const RouteChildFrame*)
{
    return VQQtAction::kActiveFrame;
}

class RouteMainFrame : public CFrameWnd
{
public:
    // With no child active, the main frame is its own active frame. That is the situation the
    // kNoDocument cases test.
    CFrameWnd* GetActiveFrame() override { return m_pActive != nullptr ? m_pActive : this; }
    void OnRun() { g_log.Add("RouteMainFrame"); }

    CFrameWnd* m_pActive = nullptr;
};

class BaseFrameRunner : public CFrameWnd
{};

class RouteApp : public CWinApp
{
public:
    RouteApp() : CWinApp("Route", s_argc, nullptr) {}
    void OnRun() { g_log.Add("RouteApp"); }

    // Static so that it exists before the CWinApp constructor, which receives it, runs.
    static inline int s_argc = 0;
};

enum Who
{
    kView,
    kDerivedView,
    kDoc,
    kChildFrame,
    kMainFrame,
    kBaseFrame,
    kApp,
};

template <class T>
void Register(uint32_t nID)
{
    // &T::OnRun names the member of T itself, so each class used here needs an accessible OnRun.
    VQQtActionManager::Get()->RegisterAction<T>(nID, VQQtActionManager::CreateCallback(nID, &T::OnRun));
}

// Turns a value of Who into the matching template call, which lets the test cases list classes as
// plain data.
void RegisterFor(Who who, uint32_t nID)
{
    switch (who) {
    case kView:
        Register<RouteView>(nID);
        break;
    case kDerivedView:
        Register<RouteDerivedView>(nID);
        break;
    case kDoc:
        Register<RouteDoc>(nID);
        break;
    case kChildFrame:
        Register<RouteChildFrame>(nID);
        break;
    case kMainFrame:
        Register<RouteMainFrame>(nID);
        break;
    case kBaseFrame:
        // Registers the framework's frame class; its handler runs as the main frame's.
        VQQtActionManager::Get()->RegisterAction<CFrameWnd>(nID, [](CObject*) { g_log.Add("CFrameWnd"); });
        break;
    case kApp:
        Register<RouteApp>(nID);
        break;
    }
}

// Command ids no other part of the program uses.
uint32_t NextCommandId()
{
    // Counts up for the whole run and hands out 41000, then 41001 and so on. Starting again in
    // each test would bring back ids that already have registrations.
    static uint32_t s_nNext = 41000;
    return s_nNext++;
}

class ActionRouteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSavedMain = AfxGetModuleState()->m_pMainWnd;
        m_pSavedApp = AfxGetModuleState()->m_pCurrentWinApp;
        m_pApp = std::make_unique<RouteApp>();
        // Points into the fixture, so TearDown has to replace it before m_main is destroyed.
        AfxGetModuleState()->m_pMainWnd = &m_main;
        g_log = {};
    }

    void TearDown() override
    {
        // Members are destroyed in reverse order, the views before m_child, so the frame must let
        // go of its view first.
        m_child.SetActiveView(nullptr, false);
        AfxGetModuleState()->m_pMainWnd = m_pSavedMain;
        m_pApp.reset();
        AfxGetModuleState()->m_pCurrentWinApp = m_pSavedApp;
    }

    // With a document window: the child frame active, showing the view and the document.
    void OpenDocumentWindow(CView* pView)
    {
        // Without this link the main frame would answer with itself, and neither the view nor the
        // document would be reached.
        m_main.m_pActive = &m_child;
        m_child.m_pDoc = &m_doc;
        m_child.SetActiveView(pView, false);
    }

    RouteMainFrame m_main;
    RouteChildFrame m_child;
    RouteView m_view;
    RouteDerivedView m_derivedView;
    RouteDoc m_doc;
    std::unique_ptr<RouteApp> m_pApp;
    CWnd* m_pSavedMain = nullptr;
    CWinApp* m_pSavedApp = nullptr;
};

TEST_F(ActionRouteTest, TheFirstExistingTargetOfTheRouteRunsTheCommand)
{
    enum State
    {
        kNoDocument,
        kBaseView,
        kDerived,
    };
    struct Case
    {
        const char* name;
        std::vector<Who> registered; // in registration order
        State state;
        const char* expected; // nullptr: nothing runs and the command is disabled
    };
    // Several lists register in the reverse order of the route, such as main window, active frame,
    // document, to show that the route decides and not the order of registration. The derived
    // classes are tried before their bases for the same target, whichever was registered first.
    const Case cases[] = {
        {"view before application", {kView, kApp}, kBaseView, "RouteView"},
        {"no view: application", {kView, kApp}, kNoDocument, "RouteApp"},
        {"registered later, view still first", {kApp, kView}, kBaseView, "RouteView"},
        {"derived view registered later is tried first", {kView, kDerivedView}, kDerived, "RouteDerivedView"},
        {"base view bundle for a base view", {kView, kDerivedView}, kBaseView, "RouteView"},
        {"document before frame and main window", {kMainFrame, kChildFrame, kDoc}, kBaseView, "RouteDoc"},
        {"active frame before main window", {kMainFrame, kChildFrame}, kBaseView, "RouteChildFrame"},
        {"main window when it is its own active frame", {kMainFrame, kChildFrame}, kNoDocument, "RouteMainFrame"},
        {"derived main frame before its base", {kBaseFrame, kMainFrame}, kNoDocument, "RouteMainFrame"},
        {"base frame class accepts the main frame", {kBaseFrame, kApp}, kNoDocument, "CFrameWnd"},
        {"main window before application", {kApp, kMainFrame}, kBaseView, "RouteMainFrame"},
        {"view only, no view open: no target", {kView}, kNoDocument, nullptr},
        {"document only, no document open: no target", {kDoc}, kNoDocument, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the links of the previous case. The document pointer of m_child may stay set,
        // because that frame is not reached while it is not the active one.
        m_main.m_pActive = nullptr;
        m_child.SetActiveView(nullptr, false);
        if (c.state == kBaseView)
            OpenDocumentWindow(&m_view);
        else if (c.state == kDerived)
            OpenDocumentWindow(&m_derivedView);

        // A new id for each case, since classes registered for an earlier one would still be
        // attached to it and could take the command.
        const uint32_t nID = NextCommandId();
        for (Who who : c.registered)
            RegisterFor(who, nID);
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        ASSERT_NE(pAction, nullptr);

        g_log = {};
        pAction->trigger();
        if (c.expected == nullptr)
            EXPECT_TRUE(g_log.calls.empty());
        else
            EXPECT_EQ(g_log.calls, std::vector<std::string>{c.expected});
        // The refresh that follows every command settles the state.
        EXPECT_EQ(pAction->isEnabled(), c.expected != nullptr);
    }
}

TEST_F(ActionRouteTest, UpdateStepsSetTheStateOfTheFirstAcceptingTarget)
{
    OpenDocumentWindow(&m_view);
    auto* pManager = VQQtActionManager::Get();
    const uint32_t nDisabled = NextCommandId();
    const uint32_t nChecked = NextCommandId();
    const uint32_t nAppOnly = NextCommandId();
    pManager->RegisterAction<RouteView>(nDisabled, VQQtActionManager::CreateCallback(nDisabled, &RouteView::OnRun),
                                        &RouteView::OnUpdateDisable);
    // The update member of a base class, for a derived class's registration.
    pManager->RegisterAction<RouteView>(nChecked, VQQtActionManager::CreateCallback(nChecked, &RouteView::OnRun),
                                        &RouteView::OnUpdateCheck);
    // The first template argument is the class the target must have, the second the class that
    // declares the update member. They differ here because OnUpdateDisable is inherited from
    // RouteView.
    pManager->RegisterAction<RouteDerivedView, RouteView>(
        nAppOnly, VQQtActionManager::CreateCallback(nAppOnly, &RouteDerivedView::OnRun), &RouteView::OnUpdateDisable);

    pManager->UpdateCommandUI();
    EXPECT_FALSE(pManager->GetAction(nDisabled)->isEnabled());
    EXPECT_TRUE(pManager->GetAction(nChecked)->isEnabled());
    EXPECT_TRUE(pManager->GetAction(nChecked)->isChecked());
    // The derived view's bundle does not accept a base view: no target, disabled.
    EXPECT_FALSE(pManager->GetAction(nAppOnly)->isEnabled());

    // Now nAppOnly has a target, yet it stays disabled for another reason: its update member runs
    // and calls Enable(0). The registration of nChecked for RouteView accepts the derived view as
    // well.
    OpenDocumentWindow(&m_derivedView);
    pManager->UpdateCommandUI();
    EXPECT_FALSE(pManager->GetAction(nAppOnly)->isEnabled());
    EXPECT_TRUE(pManager->GetAction(nChecked)->isChecked());
}

TEST_F(ActionRouteTest, MembersTakingTheCommandIdGetIt)
{
    OpenDocumentWindow(&m_view);
    const uint32_t nID = NextCommandId();
    VQQtActionManager::Get()->RegisterAction<RouteDoc>(nID,
                                                       VQQtActionManager::CreateCallback(nID, &RouteDoc::OnRunWithId));
    VQQtActionManager::Get()->GetAction(nID)->trigger();
    // The text holds the id the handler received: for id 41020 it would be "RouteDoc:41020".
    EXPECT_EQ(g_log.calls, std::vector<std::string>{"RouteDoc:" + std::to_string(nID)});
}

TEST_F(ActionRouteTest, WhileUpdatesAreOffCommandsRunWithoutRefresh)
{
    auto* pManager = VQQtActionManager::Get();
    const uint32_t nID = NextCommandId();
    pManager->RegisterAction<RouteView>(nID, VQQtActionManager::CreateCallback(nID, &RouteView::OnRun),
                                        &RouteView::OnUpdateDisable);
    RegisterFor(kApp, nID);
    VQQtAction* pAction = pManager->GetAction(nID);
    // No view is open yet, so the application is the target and has no update member to disable
    // the command.
    pManager->UpdateCommandUI();
    ASSERT_TRUE(pAction->isEnabled());

    OpenDocumentWindow(&m_view);
    // From here on the open view would disable the command at the next refresh. Neither the
    // refresh after trigger nor the explicit one may do so while the flag is off.
    pManager->m_bUpdateEnabled = false;
    pAction->trigger();
    pManager->UpdateCommandUI();
    // The manager is shared, so the flag is switched on again before the checks; left off, it
    // would stop refreshes in later tests.
    pManager->m_bUpdateEnabled = true;
    EXPECT_EQ(g_log.calls, std::vector<std::string>{"RouteView"});
    EXPECT_TRUE(pAction->isEnabled()) << "no refresh ran while updates were off";

    // The first refresh that counts finds the view, whose update member disables the action.
    pManager->UpdateCommandUI();
    EXPECT_FALSE(pAction->isEnabled());
}

TEST_F(ActionRouteTest, PostedCommandsRunLaterOnTheUIThread)
{
    ScopedGlobalEventFilter filter;
    const uint32_t nID = NextCommandId();
    RegisterFor(kApp, nID);

    AfxPostAction(nID);
    EXPECT_TRUE(g_log.calls.empty()) << "a posted command runs from the event loop, not at once";
    // Waits for a count instead of a fixed time, and stops the test on failure because the next
    // count builds on this one.
    ASSERT_TRUE(PumpEventsUntil([] { return g_log.calls.size() == 1; }));

    std::thread worker([nID] { AfxPostAction(nID); });
    // The worker has finished before the loop is pumped, so the handler can only run from the
    // posted event. Had it run inside the worker, Add would have set bOffThread.
    worker.join();
    ASSERT_TRUE(PumpEventsUntil([] { return g_log.calls.size() == 2; }));
    EXPECT_FALSE(g_log.bOffThread);

    // An id without action posts nothing.
    VQQtActionManager::Get()->PostAction(NextCommandId());
    // Gives a wrongly posted command the chance to run before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(g_log.calls.size(), 2u);
}

TEST_F(ActionRouteTest, ShortcutsOfUnknownCommandsAreIgnored)
{
    auto* pManager = VQQtActionManager::Get();
    const uint32_t nUnknown = NextCommandId();
    // Neither call may create an action for the unknown id, which the lookup below confirms.
    pManager->SetShortcut(nUnknown, QKeySequence("Ctrl+K"));
    pManager->InstallShortcutGlobal(nUnknown, QKeySequence("Ctrl+K"));
    EXPECT_EQ(pManager->GetAction(nUnknown), nullptr);

    const uint32_t nID = NextCommandId();
    RegisterFor(kApp, nID);
    // The order of the list matters: shortcut() returns the first sequence, Ctrl+K.
    pManager->SetShortcuts(nID, {QKeySequence("Ctrl+K"), QKeySequence("Ctrl+J")});
    EXPECT_EQ(pManager->GetAction(nID)->shortcuts().size(), 2);
    EXPECT_EQ(pManager->GetAction(nID)->shortcut().toString(), QStringLiteral("Ctrl+K"));
}

} // namespace
} // namespace vq::test
