// The main window after a real start-up, offscreen: the tool tabs that follow the kind of the
// active view, the status bar of the active document window, command descriptions, dropped
// files, the state written at close, the current view and the application's view services.

#include "UI/MainFrame.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/App/MultiDocTemplate.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/View.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/BlueTabBar.h"
#include "UI/Setup/GuchMainDlg.h"
#include "UI/StartupFixture.h"
#include "UI/ToolSearchModel.h"
#include "UI/Tools/ToolSearchWidget.h"
#include "UI/Tools/VQToolBtn.h"
#include "UI/VelzaQuorn4Doc.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <iostream>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// A document the test owns: losing its last view must not delete it.
class FrameDocument : public CDocument
{
public:
    FrameDocument() { m_bAutoDelete = 0; }
};

// Stand-ins for the score view and a MIDI view: the main window and the application know the
// kinds of view by their run-time class names.
class CVelzaQuorn4View : public CView
{
    DECLARE_DYNCREATE(CVelzaQuorn4View)

public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CVelzaQuorn4View, CView)

class CMidiView : public CView
{
    DECLARE_DYNCREATE(CMidiView)

public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMidiView, CView)

// Records the files it is asked to open.
class RecordingTemplate : public CMultiDocTemplate
{
public:
    explicit RecordingTemplate(std::vector<std::string>& opened)
        : CMultiDocTemplate(129, nullptr, nullptr, nullptr), m_opened(opened)
    {}
    Confidence MatchDocType(const char*, CDocument*& rpDocMatch) override
    {
        rpDocMatch = nullptr;
        return yesAttemptNative;
    }
    CDocument* OpenDocumentFile(const char* lpszPathName, bool) override
    {
        m_opened.emplace_back(lpszPathName);
        return nullptr;
    }

private:
    std::vector<std::string>& m_opened;
};

// Records what an update handler decides.
class EnableRecorder : public CCmdUI
{
public:
    void Enable(int bOn) override { m_nEnabled = bOn; }
    int m_nEnabled = -1;
};

// The indicators' handlers as a string of 0 and 1: part, page, point, size, zoom.
std::string IndicatorStates(CMainFrame& frame)
{
    std::string states;
    for (void (CMainFrame::*pfnUpdate)(CCmdUI*) :
         {&CMainFrame::OnUpdatePart, &CMainFrame::OnUpdatePage, &CMainFrame::OnUpdateNormalPoint,
          &CMainFrame::OnUpdateSize, &CMainFrame::OnUpdateZoom}) {
        EnableRecorder recorder;
        (frame.*pfnUpdate)(&recorder);
        states += std::to_string(recorder.m_nEnabled);
    }
    return states;
}

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class MainFrameTest : public StartupFixture
{
protected:
    void TearDown() override
    {
        for (CMDIChildWnd* pChild : m_children)
            pChild->DestroyWindow();
        m_children.clear();
        Settle();
        StartupFixture::TearDown();
    }

    // Start-up with a stored language and without the task window.
    CMainFrame& StartFrame()
    {
        CVelzaQuorn4App& app = MakeAppWithProperties();
        app.WriteProfileString("Language", "Language", "English");
        app.SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
        EXPECT_TRUE(Start(app, 1));
        CMainFrame* pFrame = MainFrame();
        EXPECT_NE(nullptr, pFrame);
        return *pFrame;
    }

    // A document window with a status bar, loaded with the score bar, added to the area and
    // activated.
    CMDIChildWnd* AddWindow(CMainFrame& frame, FrameDocument& document,
                            CRuntimeClass* pViewClass = RUNTIME_CLASS(CVelzaQuorn4View))
    {
        CCreateContext context;
        context.m_pNewViewClass = pViewClass;
        context.m_pCurrentDoc = &document;
        auto* pChild = new CMDIChildWnd;
        if (!pChild->LoadFrame(129, 0x00CF8000, &frame, &context)) {
            delete pChild;
            return nullptr;
        }
        pChild->MacCreateStatusBar(CStatusBarMac::kPaneCount);
        auto* pSubWindow = static_cast<QMdiSubWindow*>(pChild->m_hWnd);
        frame.GetMDIArea()->addSubWindow(pSubWindow);
        pChild->InitialUpdateFrame(&document, true);
        frame.GetMDIArea()->setActiveSubWindow(pSubWindow);
        Settle();
        m_children.push_back(pChild);
        return pChild;
    }

    void CloseWindow(CMDIChildWnd* pChild)
    {
        std::erase(m_children, pChild);
        pChild->DestroyWindow();
        // The sub-window goes as the event loop would delete it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
    }

    std::vector<CMDIChildWnd*> m_children;
};

// Tabs 1, 8 and 32 that are enabled, as a mask.
int EnabledTabs(const CBlueTabBar& tabs)
{
    int nMask = 0;
    for (const CBlueTabBar::Tab tab : {1, 8, 32})
        nMask |= tabs.GetTabWidget(tab)->isEnabled() ? tab : 0;
    return nMask;
}

bool PrintPreviewShown(const CBlueTabBar& tabs)
{
    return tabs.GetTabs()->indexOf(tabs.GetTabWidget(CBlueTabBar::kTabPrintPreview)) >= 0;
}

std::vector<QMenu*> ShownMenus(CMainFrame& frame)
{
    std::vector<QMenu*> menus;
    for (QAction* pAction : frame.menuBar()->actions())
        menus.push_back(pAction->menu());
    return menus;
}

std::vector<QMenu*> Bar(CMainFrame& frame, uint32_t nID)
{
    const std::vector<CMenu*> menus = frame.GetMenuCollection(nID);
    return std::vector<QMenu*>(menus.begin(), menus.end());
}

} // namespace

TEST_F(MainFrameTest, WithoutADocumentInputOutputIsCurrentAndPlaybackDisabled)
{
    CMainFrame& frame = StartFrame();
    CBlueTabBar* pTabs = frame.GetBlueTabBar();
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(Qt::TopToolBarArea, frame.toolBarArea(pTabs));
    EXPECT_EQ(CBlueTabBar::kTabInputOutput, pTabs->GetCurrentTab());
    EXPECT_EQ(1 | 32, EnabledTabs(*pTabs));
    EXPECT_FALSE(PrintPreviewShown(*pTabs));
    EXPECT_EQ(0, frame.GetToolbarsLayoutType());
    EXPECT_EQ(Bar(frame, 128), ShownMenus(frame));
    EXPECT_FALSE(frame.GetMiniConsole().AreControlsEnabled());
    // Both copies of the console's controls are docked on the tabs, disabled.
    const QList<QWidget*> consoles = pTabs->findChildren<QWidget*>(QStringLiteral("CVQMiniConsoleWidget"));
    ASSERT_EQ(2, consoles.size());
    for (QWidget* pConsole : consoles)
        EXPECT_FALSE(pConsole->isEnabled());
    // The tabs hold their commands.
    for (const uint32_t nID : {cmd::kFileOpen, 32807u, 32808u})
        EXPECT_NE(nullptr, pTabs->GetButton(CBlueTabBar::kTabInputOutput, nID)) << nID;
    for (const uint32_t nID : {cmd::kFileOpen, 33134u, 32872u, 32935u, 33131u, 33133u, 33132u, 375u, 32810u})
        EXPECT_NE(nullptr, pTabs->GetButton(CBlueTabBar::kTabPlayback, nID)) << nID;
    EXPECT_NE(nullptr, pTabs->GetButton(CBlueTabBar::kTabPrintPreview, 375));
    ASSERT_NE(nullptr, frame.GetZoomWnd()->GetWindow());
    EXPECT_FALSE(frame.GetZoomWnd()->GetWindow()->isVisible());
    EXPECT_EQ(nullptr, frame.m_pCurrentView.get());
    EXPECT_EQ(nullptr, m_pApp->GetActiveView());
    EXPECT_EQ(0, m_pApp->IsActive(0x1F));
    EXPECT_EQ("00000", IndicatorStates(frame));
    // The saved tool states were read: the stored defaults end with the metronome mark.
    EXPECT_EQ(16528, CEMFPalettes::GetInstance()->GetLastState().command);
    // Start-up marked the guitar-chord dialog's remembered chord as not chosen yet.
    EXPECT_STREQ(CGuchMainDlg::kUnsetMark, CGuchMainDlg::m_lastguch.GetData().addition);
    // The status bars' tool-search model is made once, on the first request.
    CToolSearchModel* pModel = frame.GetToolSearchModel();
    EXPECT_EQ(pModel, frame.GetToolSearchModel());
    EXPECT_EQ(166, pModel->rowCount());
    EXPECT_EQ(&frame, pModel->parent());
}

TEST_F(MainFrameTest, ViewActivationChoosesTheLayoutByKind)
{
    CMainFrame& frame = StartFrame();
    CBlueTabBar& tabs = *frame.GetBlueTabBar();
    struct Case
    {
        const char* pszName;
        int nBeforeKind; // activated first; -1 for none
        int nKind;
        bool bOverlaid;
        int nLayout;
        CBlueTabBar::Tab current;
        int nEnabled;
        bool bConsole;
    };
    const Case kCases[] = {
        {"score view", -1, 1, false, 1, 8, 1 | 8 | 32, true},
        {"score view overlaid", -1, 1, true, 5, 8, 1 | 8 | 32, true},
        {"MIDI view", -1, 30, false, 2, 8, 1 | 8 | 32, true},
        {"kind 32", -1, 32, false, 3, 8, 1 | 8 | 32, false},
        // A score view losing activation only disables the console.
        {"kind 0 after a score view", 1, 0, false, 1, 8, 1 | 8 | 32, false},
        {"kind 7 after a MIDI view", 30, 7, false, 2, 8, 1 | 8 | 32, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        frame.MDIDestroyed();
        if (c.nBeforeKind >= 0)
            m_pApp->ViewActivated(c.nBeforeKind, false);
        m_pApp->ViewActivated(c.nKind, c.bOverlaid);
        EXPECT_EQ(c.nLayout, frame.GetToolbarsLayoutType());
        EXPECT_EQ(c.current, tabs.GetCurrentTab());
        EXPECT_EQ(c.nEnabled, EnabledTabs(tabs));
        EXPECT_FALSE(PrintPreviewShown(tabs));
        EXPECT_EQ(c.bConsole, frame.GetMiniConsole().AreControlsEnabled());
    }

    // Print preview stays while a score view is activated; only the console follows.
    frame.MakeToolbarsLayout(CMainFrame::kLayoutPrintPreview, 1);
    m_pApp->ViewActivated(1, false);
    EXPECT_EQ(CMainFrame::kLayoutPrintPreview, frame.GetToolbarsLayoutType());
    EXPECT_EQ(CBlueTabBar::kTabPrintPreview, tabs.GetCurrentTab());
    EXPECT_TRUE(PrintPreviewShown(tabs));
    EXPECT_EQ(1 | 32, EnabledTabs(tabs));
    EXPECT_TRUE(frame.GetMiniConsole().AreControlsEnabled());
    // Forced, the score layout leaves it.
    frame.MakeToolbarsLayout(CMainFrame::kLayoutScore, 1);
    EXPECT_EQ(CMainFrame::kLayoutScore, frame.GetToolbarsLayoutType());
    EXPECT_FALSE(PrintPreviewShown(tabs));
}

TEST_F(MainFrameTest, TheActiveWindowsStatusBarIsShownAndTheLastCloseGoesBackToNoDocument)
{
    CMainFrame& frame = StartFrame();
    FrameDocument first;
    FrameDocument second;
    CMDIChildWnd* pFirst = AddWindow(frame, first);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pFirst->MacGetStatusBar());
    EXPECT_EQ(pFirst->MacGetStatusBar(), frame.GetShownStatusBar());
    EXPECT_EQ(Bar(frame, 129), ShownMenus(frame));
    // The view's own activation would report its kind; the stand-in view does not.
    m_pApp->ViewActivated(1, false);
    EXPECT_EQ(1, m_pApp->IsActive(0x1F));

    // Typed in the first window's tool search, the text follows to the next active window.
    QLineEdit* pSearch = pFirst->MacGetStatusBar()->GetToolSearch();
    ASSERT_NE(nullptr, pSearch);
    QTest::keyClicks(pSearch, QStringLiteral("slur"));
    CMDIChildWnd* pSecond = AddWindow(frame, second);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_EQ(pSecond->MacGetStatusBar(), frame.GetShownStatusBar());
    EXPECT_EQ(std::string("slur"), pSecond->MacGetStatusBar()->GetToolSearchText().GetString());
    // The first one's bar is kept, hidden, for its window.
    EXPECT_FALSE(pFirst->MacGetStatusBar()->isVisible());

    // Activation back and forth, as the closing note times it.
    QElapsedTimer timer;
    timer.start();
    constexpr int kSwitches = 20;
    for (int i = 0; i < kSwitches; ++i) {
        frame.GetMDIArea()->setActiveSubWindow(static_cast<QMdiSubWindow*>((i % 2 == 0 ? pFirst : pSecond)->m_hWnd));
        QCoreApplication::processEvents();
    }
    std::cout << "[ frame    ] one activation switch between two document windows in "
              << static_cast<double>(timer.nsecsElapsed()) / 1e6 / kSwitches << " ms\n";
    EXPECT_EQ(pSecond->MacGetStatusBar(), frame.GetShownStatusBar());

    CloseWindow(pSecond);
    EXPECT_EQ(CMainFrame::kLayoutScore, frame.GetToolbarsLayoutType()) << "one of two closed changes nothing";
    EXPECT_EQ(Bar(frame, 129), ShownMenus(frame));
    CloseWindow(pFirst);
    EXPECT_EQ(CMainFrame::kLayoutNoDocument, frame.GetToolbarsLayoutType());
    EXPECT_EQ(CBlueTabBar::kTabInputOutput, frame.GetBlueTabBar()->GetCurrentTab());
    EXPECT_EQ(Bar(frame, 128), ShownMenus(frame));
    EXPECT_EQ(0, m_pApp->IsActive(0x1F));
}

TEST_F(MainFrameTest, TwoScoreWindowsFromTheTemplateHandTheirStatusBarsOver)
{
    CMainFrame& frame = StartFrame();
    CDocTemplate* pTemplate = m_pApp->m_pScoreTemplate;
    ASSERT_NE(nullptr, pTemplate);
    WholeScoreBuilder builder;
    builder.AddPart(1, 2, "Piano").Width(0, 15000).Width(1, 15000);
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    // A score window made by the template over a loaded score, as opening a file makes one.
    auto open = [&](const char* pszTitle) -> CMDIChildWnd* {
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(pTemplate->CreateNewDocument());
        if (pDocument == nullptr)
            return nullptr;
        pDocument->SetTitle(pszTitle);
        pDocument->SetScore(std::unique_ptr<CScore>(builder.Score().Clone(pDocument, nullptr)));
        pDocument->GetScore()->RearrangePages(nullptr);
        pDocument->SetModifiedFlag(false);
        CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, nullptr);
        if (pFrame == nullptr)
            return nullptr;
        pTemplate->InitialUpdateFrame(pFrame, pDocument, true);
        Settle();
        return dynamic_cast<CMDIChildWnd*>(pFrame);
    };

    CMDIChildWnd* pFirst = open("Sonata");
    ASSERT_NE(nullptr, pFirst);
    m_children.push_back(pFirst);
    ASSERT_NE(nullptr, pFirst->MacGetStatusBar()) << "the score view gives its window a status bar";
    EXPECT_EQ(pFirst->MacGetStatusBar(), frame.GetShownStatusBar());
    m_pApp->ViewActivated(1, false);
    // The search's list, every tool with its icons, waits for the search's first use.
    EXPECT_EQ(nullptr, frame.findChild<QObject*>(QStringLiteral("CToolSearchModel"), Qt::FindDirectChildrenOnly));

    QLineEdit* pSearch = pFirst->MacGetStatusBar()->GetToolSearch();
    ASSERT_NE(nullptr, pSearch);
    QTest::keyClicks(pSearch, QStringLiteral("tie"));
    auto* pSearchWidget = dynamic_cast<CToolSearchWidget*>(pFirst->MacGetStatusBar()->GetToolSearchWidget());
    ASSERT_NE(nullptr, pSearchWidget);
    ASSERT_NE(nullptr, pSearchWidget->GetCompleter()) << "typing makes the list";
    EXPECT_EQ(frame.GetToolSearchModel(), pSearchWidget->GetCompleter()->model());
    EXPECT_GT(pSearchWidget->GetCompleter()->completionCount(), 0);
    CMDIChildWnd* pSecond = open("Rondo");
    ASSERT_NE(nullptr, pSecond);
    m_children.push_back(pSecond);
    EXPECT_EQ(pSecond->MacGetStatusBar(), frame.GetShownStatusBar());
    EXPECT_EQ(std::string("tie"), pSecond->MacGetStatusBar()->GetToolSearchText().GetString());

    frame.GetMDIArea()->setActiveSubWindow(static_cast<QMdiSubWindow*>(pFirst->m_hWnd));
    Settle();
    EXPECT_EQ(pFirst->MacGetStatusBar(), frame.GetShownStatusBar());

    CloseWindow(pSecond);
    EXPECT_EQ(CMainFrame::kLayoutScore, frame.GetToolbarsLayoutType()) << "one of two closed changes nothing";
    EXPECT_EQ(Bar(frame, 129), ShownMenus(frame));
    CloseWindow(pFirst);
    EXPECT_EQ(CMainFrame::kLayoutNoDocument, frame.GetToolbarsLayoutType());
    EXPECT_EQ(Bar(frame, 128), ShownMenus(frame));
    EXPECT_EQ(nullptr, pTemplate->GetFirstDocPosition()) << "the documents went with their windows";
}

TEST_F(MainFrameTest, HoveredCommandsDescribeThemselvesInTheActiveWindowsStatusBar)
{
    CMainFrame& frame = StartFrame();
    const auto& fnHover = AfxGetShellMenuCallbacks().pfnSetActionHoverTooltip;
    ASSERT_TRUE(fnHover);
    // Without a document window there is no pane to write to.
    fnHover(32935);
    EXPECT_EQ(nullptr, frame.GetShownStatusBar());

    FrameDocument document;
    CMDIChildWnd* pChild = AddWindow(frame, document);
    ASSERT_NE(nullptr, pChild);
    QToolButton* pPane = pChild->MacGetStatusBar()->GetPaneButton(0);
    ASSERT_NE(nullptr, pPane);
    struct Case
    {
        uint32_t nID;
        const char* pszShown;
    };
    const Case kCases[] = {
        {32935, "Show or hide the Mini Console"},
        // No line break: the whole text.
        {32960, "Show/hide rythm errors"},
        // No text: the pane is cleared.
        {4711, ""},
    };
    for (const Case& c : kCases) {
        fnHover(c.nID);
        EXPECT_EQ(QString::fromUtf8(c.pszShown), pPane->text()) << c.nID;
    }
    // A command's own action reports its hover the same way.
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(57650);
    ASSERT_NE(nullptr, pAction);
    pAction->hover();
    EXPECT_EQ(QStringLiteral("Arrange windows so they overlap"), pPane->text());
}

TEST_F(MainFrameTest, DroppedLocalFilesOpenInOrderAndOtherDropsDoNothing)
{
    CMainFrame& frame = StartFrame();
    std::vector<std::string> opened;
    m_pApp->AddDocTemplate(new RecordingTemplate(opened));
    // Asked before the score template the start registered, so it takes every file.
    CPtrList& templates = m_pApp->m_pDocManager->m_templateList;
    templates.AddHead(templates.RemoveTail());

    const auto Drop = [&frame](const QMimeData& data, Qt::DropActions actions) {
        const QPoint center = frame.rect().center();
        QDragEnterEvent enter(center, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &enter);
        QDropEvent drop(QPointF(center), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &drop);
        const bool bAccepted = enter.isAccepted() && drop.isAccepted();
        // Nothing opens before the drop handler has returned.
        return bAccepted;
    };

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/scores/one.zaz")),
                   QUrl::fromLocalFile(QStringLiteral("/scores/two.mid")),
                   QUrl::fromLocalFile(QStringLiteral("/scores/three.zaz"))});
    EXPECT_TRUE(Drop(files, Qt::CopyAction));
    EXPECT_TRUE(opened.empty());
    Settle();
    EXPECT_EQ((std::vector<std::string>{"/scores/one.zaz", "/scores/two.mid", "/scores/three.zaz"}), opened);

    opened.clear();
    EXPECT_FALSE(Drop(files, Qt::MoveAction)) << "a move is not taken";
    QMimeData text;
    text.setText(QStringLiteral("/scores/one.zaz"));
    EXPECT_FALSE(Drop(text, Qt::CopyAction));
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/score.zaz"))});
    Drop(remote, Qt::CopyAction);
    Settle();
    EXPECT_TRUE(opened.empty()) << "an address that is no local file opens nothing, not even a new score";
}

TEST_F(MainFrameTest, CloseWritesItsStateEvenWhenTheSaveQuestionIsCancelledAndARestartRestoresIt)
{
    CMainFrame& frame = StartFrame();
    IPropertiesOwner& settings = *m_pApp;
    // A tool state used in this run is saved at close.
    CEMFPalettes& palettes = *CEMFPalettes::GetInstance();
    palettes.GetStates().AddState(EMF_LAST_STATE{0, 16404, 16410, 0, 0});
    frame.GetMiniConsole().SetFloating(true);
    // The floating window keeps its laid-out size; only its place is chosen.
    frame.GetMiniConsole().GetFloatingWindow()->move(30, 40);
    const QRect floating = frame.GetMiniConsole().GetFloatingWindow()->geometry();
    frame.showNormal();
    frame.setGeometry(QRect(20, 30, 700, 500));
    Settle();
    // A modified document makes the close ask whether to save it; the user cancels.
    FrameDocument document;
    auto* pTemplate = new CMultiDocTemplate(129, nullptr, nullptr, nullptr);
    m_pApp->AddDocTemplate(pTemplate);
    pTemplate->AddDocument(&document);
    document.SetModifiedFlag(true);
    {
        constexpr int kIdCancel = 2;
        ScriptedMessageBoxResponder responder({kIdCancel});
        frame.OnClose();
        EXPECT_EQ(1u, responder.Boxes().size());
    }
    ASSERT_EQ(&frame, MainFrame()) << "the window stays";

    const std::vector<uint8_t>& states = settings.GetHiddenPropertyValue_binary(CEMFPalettes::kPropSavedStates);
    ASSERT_EQ(6u * CEMFPalettes::kRecordBytes, states.size());
    // The newest record last: 16404 with the right beam.
    EXPECT_EQ((std::vector<uint8_t>{0x14, 0x40, 0x1A, 0x40, 0, 0, 0, 0}),
              std::vector<uint8_t>(states.end() - 8, states.end()));
    EXPECT_TRUE(settings.GetHiddenPropertyValue_bool(CVQMiniConsole::kPropFloating));
    // Left, top, right and bottom (inclusive), little-endian.
    std::vector<uint8_t> expected;
    for (const int nValue : {floating.left(), floating.top(), floating.right(), floating.bottom()}) {
        for (int i = 0; i < 4; ++i)
            expected.push_back(static_cast<uint8_t>(uint32_t(nValue) >> (8 * i)));
    }
    EXPECT_EQ(expected, settings.GetHiddenPropertyValue_binary(CVQMiniConsole::kPropFloatingRect));
    EXPECT_FALSE(settings.GetHiddenPropertyValue_binary(CMainFrame::kPropGeometry).empty());
    pTemplate->RemoveDocument(&document);

    // The next start comes back to the saved place and size.
    const QRect saved = frame.geometry();
    CMainFrame& restarted = StartFrame();
    EXPECT_FALSE(restarted.isMaximized());
    EXPECT_EQ(saved, restarted.geometry());
}

// At close the frame's state is written in one order before the documents are asked about:
// tool states, whether the mini console floats, its rectangle, the window's geometry.
TEST_F(MainFrameTest, CloseWritesItsStateInOrderBeforeTheCancelledSaveQuestion)
{
    CMainFrame& frame = StartFrame();
    FrameDocument document;
    auto* pTemplate = new CMultiDocTemplate(129, nullptr, nullptr, nullptr);
    m_pApp->AddDocTemplate(pTemplate);
    pTemplate->AddDocument(&document);
    document.SetModifiedFlag(true);
    std::vector<std::string> writes;
    CAppProfile::SetWriteObserver([&writes](const char* pszSection, const char* pszEntry) {
        const std::string entry =
            std::string(pszSection != nullptr ? pszSection : "") + "/" + (pszEntry != nullptr ? pszEntry : "");
        if (entry == "Settings/209d" || entry == "Settings/20aa" || entry == "Settings/20a9"
            || entry == "Settings/209a")
            writes.push_back(entry);
    });
    {
        // Counts the frame's writes when the save question comes.
        class Responder : public ScriptedMessageBoxResponder
        {
        public:
            Responder(const std::vector<std::string>& writes) : ScriptedMessageBoxResponder({2}), m_writes(writes) {}
            int Respond(const char* lpszText, const char* lpszCaption, uint32_t nType) override
            {
                m_nWritesAtQuestion = m_writes.size();
                return ScriptedMessageBoxResponder::Respond(lpszText, lpszCaption, nType);
            }
            const std::vector<std::string>& m_writes;
            size_t m_nWritesAtQuestion = 0;
        };
        Responder responder(writes);
        frame.OnClose();
        EXPECT_EQ(1u, responder.Boxes().size());
        EXPECT_EQ(4u, responder.m_nWritesAtQuestion) << "all written before the question";
    }
    CAppProfile::SetWriteObserver(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Settings/209d", "Settings/20aa", "Settings/20a9", "Settings/209a"}), writes);
    ASSERT_EQ(&frame, MainFrame()) << "the window stays";
    pTemplate->RemoveDocument(&document);
}

// The MDI area's client object answers the MDI-destroy message, and only that one.
TEST(MDIClientWndTest, AnswersTheMdiDestroyMessage)
{
    CMDIClientWnd client;
    int64_t nResult = -1;
    EXPECT_TRUE(client.OnWndMsg(CMDIClientWnd::kMsgMDIDestroy, 0, 0, &nResult));
    EXPECT_EQ(0, nResult);
}

TEST_F(MainFrameTest, TheCurrentViewIsAScoreViewAndGoesWithIt)
{
    CMainFrame& frame = StartFrame();
    FrameDocument score;
    FrameDocument midi;
    CMDIChildWnd* pMidiWindow = AddWindow(frame, midi, RUNTIME_CLASS(CMidiView));
    ASSERT_NE(nullptr, pMidiWindow);
    CView* pMidiView = pMidiWindow->GetActiveView();
    ASSERT_NE(nullptr, pMidiView);
    EXPECT_EQ(0x1E, m_pApp->IsActive(0x1F));
    EXPECT_EQ("11101", IndicatorStates(frame)) << "no size for a MIDI view";
    frame.m_pCurrentView = pMidiView;
    EXPECT_EQ(nullptr, frame.m_pCurrentView.get()) << "a MIDI view has no score";

    CMDIChildWnd* pScoreWindow = AddWindow(frame, score);
    ASSERT_NE(nullptr, pScoreWindow);
    CView* pScoreView = pScoreWindow->GetActiveView();
    EXPECT_EQ(pScoreView, m_pApp->GetActiveView());
    EXPECT_EQ("11111", IndicatorStates(frame));
    frame.m_pCurrentView = pScoreView;
    EXPECT_EQ(pScoreView, frame.m_pCurrentView.get());
    CloseWindow(pScoreWindow);
    EXPECT_EQ(nullptr, frame.m_pCurrentView.get()) << "the view went with its window";
}

TEST_F(MainFrameTest, VoiceButtonsAreasAndDocking)
{
    CMainFrame& frame = StartFrame();
    CBlueTabBar& tabs = *frame.GetBlueTabBar();
    // Only tabs that hold a voice button change; the others have none.
    CVQToolBtn* pVoices =
        tabs.AddButton(CBlueTabBar::kTabPlayback, CMainFrame::kVoiceButton, QSize(CVQToolBtn::kDefaultMediumSize));
    frame.SetVoiceMode(3, false);
    EXPECT_EQ(CMainFrame::kVoicesHiddenBitmap, pVoices->GetBitmapID());
    frame.SetVoiceMode(3, true);
    EXPECT_EQ(static_cast<int>(CMainFrame::kVoiceButton), pVoices->GetBitmapID());
    EXPECT_EQ(nullptr, frame.GetToolBar(128));

    // The document area lies below the tab strip; the client rectangle is the desktop's.
    Settle();
    const CRect central = frame.GetCentralRect();
    EXPECT_EQ(frame.GetMDIArea()->size(), QSize(central.Width(), central.Height()));
    EXPECT_GE(central.top, tabs.geometry().bottom());
    CRect desktop;
    GetDesktopRect(desktop);
    CRect client;
    static_cast<const CWnd&>(frame).GetClientRect(&client);
    EXPECT_EQ(desktop, client);

    struct Case
    {
        uint32_t nDockBarID;
        Qt::ToolBarArea area;
    };
    const Case kCases[] = {
        {CMainFrame::kDockLeft, Qt::LeftToolBarArea},
        {CMainFrame::kDockRight, Qt::RightToolBarArea},
        {CMainFrame::kDockBottom, Qt::BottomToolBarArea},
        {59419, Qt::TopToolBarArea},
    };
    for (const Case& c : kCases) {
        auto* pBar = new QToolBar(&frame);
        frame.DockControlBar(pBar, c.nDockBarID);
        EXPECT_EQ(c.area, frame.toolBarArea(pBar)) << c.nDockBarID;
    }
    // With a second bar, the second goes in front of the first.
    auto* pFirst = new QToolBar(&frame);
    frame.DockControlBar(pFirst, CMainFrame::kDockBottom);
    auto* pSecond = new QToolBar(&frame);
    frame.DockControlBar(pFirst, CMainFrame::kDockLeft, pSecond);
    EXPECT_EQ(Qt::BottomToolBarArea, frame.toolBarArea(pSecond));
}

TEST_F(MainFrameTest, ScreenshotOfBothPagesLightAndDark)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    std::vector<QImage> shots;
    for (const char* pszAppearance : {"light", "dark"}) {
        ScopedEnvironment appearance("VQ_APPEARANCE", pszAppearance);
        CMainFrame& frame = StartFrame();
        frame.showNormal();
        frame.resize(1000, 420);
        Settle();
        for (const CBlueTabBar::Tab tab : {CBlueTabBar::kTabInputOutput, CBlueTabBar::kTabPlayback}) {
            frame.GetBlueTabBar()->SetCurrentTab(tab);
            Settle();
            shots.push_back(frame.grab().toImage());
        }
        m_pApp.reset();
        Settle();
    }
    QImage sheet(shots[0].width() * 2, shots[0].height() * 2, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        for (size_t i = 0; i < shots.size(); ++i)
            painter.drawImage(static_cast<int>(i % 2) * shots[0].width(), static_cast<int>(i / 2) * shots[0].height(),
                              shots[i]);
    }
    EXPECT_TRUE(sheet.save(path, "PNG"));
}

} // namespace vq::test
