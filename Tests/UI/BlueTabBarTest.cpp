// The main window's tab strip on its own: pages by tab value, buttons found by command, the
// order of hidden and shown tabs, enabling by mask, the arrows of an overfull row, and the
// sizes of tabs, separators and the tab font.

#include "UI/BlueTabBar.h"

#include "ResourceTables/CommandIds.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Tools/VQToolBtn.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <memory>

namespace vq::test {
namespace {

// Puts a tab strip into a real, shown main window and checks it through its own accessors and the
// Qt widgets underneath. The fixture builds a new window and strip for each test, so tabs hidden
// or buttons added in one test don't reach the next. Layout work arrives through the event queue,
// so a test that changes what a row holds lets events run before it measures or clicks.
const QSize kMedium(CVQToolBtn::kDefaultMediumSize);

// Reads the titles in index order, so a comparison checks both which tabs are shown and their
// order.
std::vector<QString> Titles(const CBlueTabBar& tabs)
{
    std::vector<QString> titles;
    for (int i = 0; i < tabs.GetTabs()->count(); ++i)
        titles.push_back(tabs.GetTabs()->tabText(i));
    return titles;
}

// Handling one layout event can post another, so a single pass may stop before the arrows are
// updated. Each of the five rounds is limited to 10 ms.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class BlueTabBarTest : public ::testing::Test
{
protected:
    // Declared first, so the theme is in place before the widgets are built and outlives them when
    // the members are destroyed in reverse order.
    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    QMainWindow m_window;
    // The window is the parent and deletes the strip, so the fixture must not.
    CBlueTabBar* m_pTabs = new CBlueTabBar(&m_window);

    void SetUp() override
    {
        m_window.addToolBar(Qt::TopToolBarArea, m_pTabs);
        m_window.resize(900, 300);
        m_window.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(BlueTabBarTest, PagesAndButtonsByTabValue)
{
    EXPECT_EQ((std::vector<QString>{"Input/Output", "Playback", "Print Preview"}), Titles(*m_pTabs));
    EXPECT_EQ(CBlueTabBar::kTabPlayback, m_pTabs->GetCurrentTab()) << "the form's current page";
    m_pTabs->AddButton(CBlueTabBar::kTabInputOutput, cmd::kFileOpen, kMedium);
    m_pTabs->AddButtonsInLayout(CBlueTabBar::kTabInputOutput, {{32807, kMedium}, {32808, kMedium}});
    CVQToolBtn* pNested = m_pTabs->GetButton(CBlueTabBar::kTabInputOutput, 32808);
    ASSERT_NE(nullptr, pNested) << "found inside a nested row";
    EXPECT_EQ(kMedium, pNested->size());
    EXPECT_NE(nullptr, m_pTabs->GetButton(CBlueTabBar::kTabInputOutput, cmd::kFileOpen));
    EXPECT_EQ(nullptr, m_pTabs->GetButton(CBlueTabBar::kTabPlayback, cmd::kFileOpen));
    EXPECT_EQ(nullptr, m_pTabs->GetButton(CBlueTabBar::kTabInputOutput, 4711));
    for (const CBlueTabBar::Tab tab : {2, 4, 16, 64}) {
        EXPECT_EQ(nullptr, m_pTabs->GetButton(tab, cmd::kFileOpen)) << tab;
        EXPECT_EQ(nullptr, m_pTabs->GetTabWidget(tab)) << tab;
        EXPECT_EQ(nullptr, m_pTabs->GetTabLayout(tab)) << tab;
    }
    // Counting and spacers take any other tab as playback.
    const int nPlayback = m_pTabs->GetNumItems(CBlueTabBar::kTabPlayback);
    // Adding uses 2 and counting uses 16, so each call has to fall back to playback by itself.
    m_pTabs->AddSpacer(2);
    EXPECT_EQ(nPlayback + 1, m_pTabs->GetNumItems(16));

    // A page that is none of the three counts as input/output.
    auto* pOther = new QLabel(QStringLiteral("other"));
    m_pTabs->GetTabs()->addTab(pOther, QStringLiteral("Other"));
    m_pTabs->GetTabs()->setCurrentWidget(pOther);
    EXPECT_EQ(CBlueTabBar::kTabInputOutput, m_pTabs->GetCurrentTab());
    EXPECT_EQ(CBlueTabBar::kTabInputOutput, m_pTabs->GetTabForPageWidget(pOther));
}

TEST_F(BlueTabBarTest, AShownTabGoesToTheEndAndMasksEnableOnlyTheirTabs)
{
    // Print Preview is already last, so hiding and showing it keeps the order. Only Input/Output,
    // the first tab, makes the move to the end visible below.
    m_pTabs->SetTabVisible(CBlueTabBar::kTabPrintPreview, false);
    m_pTabs->SetTabVisible(CBlueTabBar::kTabPrintPreview, true);
    EXPECT_EQ((std::vector<QString>{"Input/Output", "Playback", "Print Preview"}), Titles(*m_pTabs));
    m_pTabs->SetTabsVisible(CBlueTabBar::kTabInputOutput, false);
    EXPECT_EQ((std::vector<QString>{"Playback", "Print Preview"}), Titles(*m_pTabs));
    // The bits 2 and 4 belong to no page and must add no tab.
    m_pTabs->SetTabsVisible(CBlueTabBar::kTabInputOutput | 2 | 4, true);
    EXPECT_EQ((std::vector<QString>{"Playback", "Print Preview", "Input/Output"}), Titles(*m_pTabs));

    m_pTabs->SetTabsEnabled(0xFFFF, false);
    // Playback is the only tab enabled here, so the next call would show at once if its mask
    // reached it: 0xFFF7 is 0xFFFF without the bit 0x0008.
    m_pTabs->SetTabEnabled(CBlueTabBar::kTabPlayback, true);
    m_pTabs->SetTabsEnabled(0xFFF7, false);
    EXPECT_TRUE(m_pTabs->GetTabWidget(CBlueTabBar::kTabPlayback)->isEnabled()) << "0xFFF7 leaves playback as it was";
    m_pTabs->SetTabsEnabled(0xFFF7, true);
    for (const CBlueTabBar::Tab tab : {CBlueTabBar::kTabInputOutput, CBlueTabBar::kTabPrintPreview}) {
        EXPECT_TRUE(m_pTabs->GetTabWidget(tab)->isEnabled()) << tab;
        EXPECT_TRUE(m_pTabs->GetTabs()->isTabEnabled(m_pTabs->GetTabs()->indexOf(m_pTabs->GetTabWidget(tab)))) << tab;
    }
    m_pTabs->SetTabEnabled(CBlueTabBar::kTabPlayback, false);
    EXPECT_FALSE(m_pTabs->GetTabs()->isTabEnabled(
        m_pTabs->GetTabs()->indexOf(m_pTabs->GetTabWidget(CBlueTabBar::kTabPlayback))));
}

TEST_F(BlueTabBarTest, ArrowsShowOnlyWhileTheRowOverflowsAndScrollOneStepPerClick)
{
    detail::VQQtBluePageWidget* pPage = m_pTabs->GetTabWidget(CBlueTabBar::kTabPlayback);
    // A widget on a page that isn't current is never visible, so without this the arrow checks
    // would say nothing about overflow.
    m_pTabs->SetCurrentTab(CBlueTabBar::kTabPlayback);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pPage->GetLeftButton()->isVisible());
    std::vector<CVQToolBtn*> buttons;
    // Thirty buttons are meant to overfill the 900 pixel window set in SetUp.
    for (uint32_t nID = 33000; nID < 33030; ++nID)
        buttons.push_back(m_pTabs->AddButton(CBlueTabBar::kTabPlayback, nID, kMedium));
    Settle();
    ASSERT_TRUE(pPage->GetRightButton()->isVisible());
    EXPECT_TRUE(pPage->GetLeftButton()->isVisible());
    EXPECT_EQ(QSize(15, 45), pPage->GetRightButton()->size());
    QScrollBar* pBar = pPage->GetScrollArea()->horizontalScrollBar();
    EXPECT_EQ(0, pBar->value());
    QTest::mouseClick(pPage->GetRightButton(), Qt::LeftButton);
    // A scroll bar clamps its value, so this also needs the row to overflow by at least one step.
    EXPECT_EQ(pBar->singleStep(), pBar->value());
    QTest::mouseClick(pPage->GetLeftButton(), Qt::LeftButton);
    EXPECT_EQ(0, pBar->value());

    // Deleting a button also takes it out of its row; the pointers left in the vector must not be
    // used afterwards.
    for (CVQToolBtn* pButton : buttons)
        delete pButton;
    Settle();
    EXPECT_FALSE(pPage->GetRightButton()->isVisible()) << "all fits again";
}

TEST_F(BlueTabBarTest, TabsAsWideAsTheWidestSeparatorsAndTheTabFont)
{
    const QTabBar* pBar = m_pTabs->GetTabs()->tabBar();
    ASSERT_EQ(3, pBar->count());
    // The titles differ in length, so equal widths can't come from the text alone.
    const int nWidth = pBar->tabRect(0).width();
    for (int i = 1; i < pBar->count(); ++i)
        EXPECT_EQ(nWidth, pBar->tabRect(i).width()) << i;

    m_pTabs->AddSeparator(CBlueTabBar::kTabInputOutput);
    QCoreApplication::processEvents();
    QHBoxLayout* pRow = m_pTabs->GetTabLayout(CBlueTabBar::kTabInputOutput);
    // The separator is appended, so its holder is the row's last item. With margins of 11 on both
    // sides of a 2 pixel line it takes 24 pixels.
    QWidget* pHolder = pRow->itemAt(pRow->count() - 1)->widget();
    ASSERT_NE(nullptr, pHolder);
    EXPECT_EQ(QMargins(11, 0, 11, 0), pHolder->layout()->contentsMargins());
    auto* pLine = pHolder->findChild<QFrame*>();
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(QFrame::VLine, pLine->frameShape());
    EXPECT_EQ(QSize(2, 44), pLine->size());

    QFont base = m_window.font();
    // The cast cuts the fraction off: a 13 point window font gives 15.6, so 15.
    EXPECT_EQ(static_cast<int>(base.pointSize() * 1.2), m_pTabs->GetTabs()->font().pointSize());
    EXPECT_EQ(700, static_cast<int>(m_pTabs->GetTabs()->font().weight()));
    EXPECT_EQ(CBlueTabBar::kHeight, m_pTabs->widgetForAction(m_pTabs->actions().value(0))->height());
}

} // namespace vq::test
