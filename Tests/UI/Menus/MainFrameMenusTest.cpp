#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/ThreadCpuClock.h"
#include "UI/MainFrame.h"
#include "UI/Menus/MenuCollection.h"
#include "UI/StartupFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QMenuBar>

#include <chrono>
#include <iostream>
#include <vector>

namespace vq::test {

namespace {

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

std::vector<QMenu*> Shown(CMainFrame& frame)
{
    std::vector<QMenu*> menus;
    for (QAction* pAction : frame.menuBar()->actions())
        menus.push_back(pAction->menu());
    return menus;
}

std::vector<QMenu*> AsMenus(const std::vector<CMenu*>& menus)
{
    return std::vector<QMenu*>(menus.begin(), menus.end());
}

using MainFrameMenusTest = StartupFixture;

} // namespace

TEST_F(MainFrameMenusTest, TheBarFollowsTheActiveFrameAndGoesWithTheMainFrame)
{
    CVelzaQuorn4App& app = MakeAppWithProperties();
    app.WriteProfileString("Language", "Language", "English");
    app.SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
    ASSERT_TRUE(Start(app, 2));
    CMainFrame* pFrame = MainFrame();
    ASSERT_NE(nullptr, pFrame);

    // Start-up loads the main frame with the bar of no document.
    const std::vector<CMenu*> noDocument = pFrame->GetMenuCollection(128);
    ASSERT_EQ(3u, noDocument.size());
    EXPECT_EQ(AsMenus(noDocument), Shown(*pFrame));
    EXPECT_EQ(noDocument, pFrame->GetMenuCollection(128)) << "the same menus each time";

    // A score window's frame, activated, shows the score bar.
    CFrameWnd scoreFrame;
    scoreFrame.LoadFrame(129, 0x00CF8000, nullptr, nullptr);
    scoreFrame.OnActivate(1, nullptr, false);
    const std::vector<CMenu*> score = pFrame->GetMenuCollection(129);
    ASSERT_EQ(5u, score.size());
    EXPECT_EQ(AsMenus(score), Shown(*pFrame));
    scoreFrame.OnActivate(0, nullptr, false);
    EXPECT_EQ(AsMenus(score), Shown(*pFrame)) << "deactivation keeps the bar";

    // Installing the installed bar again shows the same menus in the same order.
    pFrame->SetMenuBar(129);
    EXPECT_EQ(AsMenus(score), Shown(*pFrame));

    // Once an uncaught error: an id without a bar empties the bar.
    pFrame->SetMenuBar(4711);
    EXPECT_TRUE(Shown(*pFrame).empty());
    EXPECT_TRUE(pFrame->GetMenuCollection(4711).empty());

    // Switching is only clearing and adding again; the closing note quotes these times.
    QElapsedTimer timer;
    timer.start();
    for (uint32_t nBar : {130u, 271u, 20483u, 20752u, 20753u})
        pFrame->GetMenuCollection(nBar);
    const qint64 nBuildNs = timer.nsecsElapsed();
    constexpr int kSwitches = 200;
    timer.restart();
    const auto cpuStart = test::ThreadCpuClock::now();
    for (int i = 0; i < kSwitches; ++i)
        pFrame->SetMenuBar(i % 2 == 0 ? 128 : 129);
    const double dSwitchMs = static_cast<double>(timer.nsecsElapsed()) / 1e6 / kSwitches;
    const double dSwitchCpuMs =
        std::chrono::duration<double, std::milli>(test::ThreadCpuClock::now() - cpuStart).count() / kSwitches;
    std::cout << "[ menus    ] five more bars built in " << static_cast<double>(nBuildNs) / 1e6
              << " ms; one switch 128/129 in " << dSwitchMs << " ms (" << dSwitchCpuMs << " ms of CPU time)\n";
    // The bound is on the switch's own work: on a machine whose cores are busy with other
    // programs the wall clock also counts the time the thread waited for a core.
    EXPECT_LT(dSwitchCpuMs, 2.0);

    std::vector<QPointer<QMenu>> cached;
    for (uint32_t nBar : {128u, 129u, 130u, 271u, 20483u, 20752u, 20753u})
        for (CMenu* pMenu : pFrame->GetMenuCollection(nBar))
            cached.emplace_back(pMenu);
    ASSERT_EQ(37u, cached.size());
    m_pApp.reset();
    for (const QPointer<QMenu>& pMenu : cached)
        EXPECT_TRUE(pMenu.isNull()) << "every cached menu goes with the main frame";
}

TEST(MenuBuildTime, AllSevenBarsOnFirstUse)
{
    // The first call builds the tables; this process may have built them already.
    QElapsedTimer timer;
    timer.start();
    std::vector<CMenu*> menus;
    for (uint32_t nBar : {128u, 129u, 130u, 271u, 20483u, 20752u, 20753u})
        for (CMenu* pMenu : CreateMenuCollection(nBar))
            menus.push_back(pMenu);
    std::cout << "[ menus    ] seven bars built in " << static_cast<double>(timer.nsecsElapsed()) / 1e6 << " ms\n";
    EXPECT_EQ(37u, menus.size());
    qDeleteAll(menus);
}

} // namespace vq::test
