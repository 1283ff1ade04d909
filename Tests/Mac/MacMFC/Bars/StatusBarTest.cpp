/*
 * Exercises the framework status bar as a table of panes, each with an id, a style, a width and a
 * text. Space for the panes is allocated first and each one is then described with SetPaneInfo,
 * after which it can be found by index or by id. The pane with id 0 has a special part: setting or
 * reading the window text goes to it. The remaining tests cover a bar without such a pane, the
 * defaults of a new bar, and a control class whose queries return empty results.
 */
#include "Mac/MacMFC/Bars/StatusBar.h"

#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vq::test_status_bar {

// A framework status bar with panes of the given ids.
class StatusBarWithPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ASSERT ends SetUp when the allocation fails, so no pane is described without storage
        // for it.
        ASSERT_TRUE(m_bar.AllocElements(3, sizeof(AFX_STATUSPANE)));
        m_bar.SetPaneInfo(0, 0, 0, 100);
        m_bar.SetPaneInfo(1, 59137, 0, 40);
        m_bar.SetPaneInfo(2, 59138, SBPS_STRETCH, 40);
    }
    CStatusBar m_bar;
};

TEST_F(StatusBarWithPanes, FindsPanesByCommandAndKeepsTheirInfo)
{
    EXPECT_EQ(m_bar.GetCount(), 3);
    EXPECT_EQ(m_bar.CommandToIndex(59137), 1);
    EXPECT_EQ(m_bar.CommandToIndex(0), 0);
    // An id that no pane carries gives -1, which cannot be mistaken for pane 0.
    EXPECT_EQ(m_bar.CommandToIndex(12345), -1);
    EXPECT_EQ(m_bar.GetItemID(2), 59138u);
    EXPECT_EQ(m_bar.GetPaneStyle(2), SBPS_STRETCH);

    uint32_t nID = 0;
    uint32_t nStyle = 0;
    int cxWidth = 0;
    m_bar.GetPaneInfo(1, nID, nStyle, cxWidth);
    EXPECT_EQ(nID, 59137u);
    EXPECT_EQ(nStyle, 0u);
    EXPECT_EQ(cxWidth, 40);
}

TEST_F(StatusBarWithPanes, PaneTextsFollowTheUpdateMark)
{
    // The text is stored whether the update argument is false, as here, or true, as in the next
    // call.
    EXPECT_TRUE(m_bar.SetPaneText(1, "Part 1", false));
    EXPECT_EQ(std::string(m_bar.GetPaneText(1).GetString()), "Part 1");

    EXPECT_TRUE(m_bar.SetPaneText(1, "Part 2", true));
    CString strText;
    m_bar.GetPaneText(1, strText);
    EXPECT_EQ(std::string(strText.GetString()), "Part 2");

    // A changed style marks the pane and puts its text out again unchanged.
    m_bar.SetPaneStyle(1, SBPS_DISABLED);
    EXPECT_EQ(m_bar.GetPaneStyle(1), SBPS_DISABLED);
    EXPECT_EQ(std::string(m_bar.GetPaneText(1).GetString()), "Part 2");

    // The pane's own text may be set again.
    EXPECT_TRUE(m_bar.SetPaneText(1, m_bar.GetPaneText(1).GetString()));
    // A null text is accepted and empties the pane.
    EXPECT_TRUE(m_bar.SetPaneText(1, nullptr));
    EXPECT_EQ(std::string(m_bar.GetPaneText(1).GetString()), "");

    EXPECT_FALSE(m_bar.SetPaneText(3, "beyond"));
    EXPECT_FALSE(m_bar.SetPaneText(-1, "before"));
}

TEST_F(StatusBarWithPanes, WindowTextIsThePaneOfIdZeroAndNeverOverrunsTheBuffer)
{
    // The text travels as an integer holding its address, in the manner of a window message
    // parameter.
    EXPECT_EQ(m_bar.OnSetText(0, reinterpret_cast<int64_t>("Ready")), 0);
    EXPECT_EQ(std::string(m_bar.GetPaneText(0).GetString()), "Ready");
    EXPECT_EQ(m_bar.OnGetTextLength(0, 0), 5);

    struct Case
    {
        uint64_t nBufferSize;
        const char* expected;
        int64_t nResult;
    };
    // The result counts the closing zero. "Ready" needs 6 bytes, so size 6 holds it whole, while
    // size 5 leaves room for four letters and the zero: "Read", result 5.
    const Case cases[] = {
        {16, "Ready", 6}, {6, "Ready", 6}, {5, "Read", 5}, {2, "R", 2}, {1, "", 1},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, '#', sizeof(buffer));
        EXPECT_EQ(m_bar.OnGetText(c.nBufferSize, reinterpret_cast<int64_t>(buffer)), c.nResult)
            << "size " << c.nBufferSize;
        EXPECT_STREQ(buffer, c.expected) << "size " << c.nBufferSize;
        // Bytes from the given size onwards must still hold the fill character, which proves that
        // nothing was written past the stated end.
        for (size_t i = c.nBufferSize; i < sizeof(buffer); ++i)
            ASSERT_EQ(buffer[i], '#') << "byte " << i << " written with size " << c.nBufferSize;
    }
    char untouched = '#';
    // With size 0 there is no room even for the closing zero, so the byte stays as it was.
    EXPECT_EQ(m_bar.OnGetText(0, reinterpret_cast<int64_t>(&untouched)), 0);
    EXPECT_EQ(untouched, '#');
}

TEST(StatusBar, WithoutAPaneOfIdZeroTheWindowTextIsRefusedAndEmpty)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.AllocElements(1, sizeof(AFX_STATUSPANE)));
    bar.SetPaneInfo(0, 7, 0, 10);
    EXPECT_EQ(bar.OnSetText(0, reinterpret_cast<int64_t>("text")), -1);
    EXPECT_EQ(bar.OnGetTextLength(0, 0), 0);
    char buffer[4] = {'#', '#', '#', '#'};
    // The result 1 is the closing zero alone: an absent text still leaves a valid empty string in
    // the buffer.
    EXPECT_EQ(bar.OnGetText(sizeof(buffer), reinterpret_cast<int64_t>(buffer)), 1);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(StatusBar, NewBarAndCreationDefaults)
{
    CStatusBar bar;
    EXPECT_EQ(bar.m_cyTopBorder, 2);
    EXPECT_EQ(bar.GetMinHeight(), 0);
    bar.OnSetMinHeight(24, 0);
    EXPECT_EQ(bar.GetMinHeight(), 24);
    EXPECT_EQ(bar.CommandToIndex(0), -1);
    EXPECT_FALSE(bar.SetIndicators(nullptr, 0));
    EXPECT_FALSE(bar.CreateEx(nullptr, 0, 0, 59393));

    struct Case
    {
        uint32_t dwStyle;
        uint32_t dwExpected;
    };
    // The first two styles contain 0x8000 and lose their bits of 0x280. The third, 0x2800, has
    // 0x800 replaced by 0x280 and becomes 0x2280.
    const Case cases[] = {{0x8200, 0x8000}, {0x8280, 0x8000}, {0x2800, 0x2280}};
    for (const Case& c : cases) {
        CStatusBar styled;
        styled.m_dwStyle = c.dwStyle;
        tagCREATESTRUCTA cs{};
        styled.PreCreateWindow(cs);
        EXPECT_EQ(styled.GetBarStyle(), c.dwExpected) << "style 0x" << std::hex << c.dwStyle;
    }
}

TEST(StatusBarCtrl, QueriesComeBackEmpty)
{
    CStatusBarCtrl ctrl;
    // The starting value differs from the expected one, so the check shows that GetText really
    // writes the type. The borders further down start at -1 for the opposite reason: they must
    // stay untouched.
    int nType = 99;
    EXPECT_TRUE(ctrl.GetText(0, &nType).IsEmpty());
    EXPECT_EQ(nType, 0);
    char buffer[8] = "keep";
    EXPECT_EQ(ctrl.GetText(buffer, 0), 0);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(ctrl.GetTextLength(0), 0);
    int borders[3] = {-1, -1, -1};
    EXPECT_FALSE(ctrl.GetBorders(borders));
    EXPECT_EQ(borders[0], -1);
    EXPECT_TRUE(ctrl.GetTipText(0).IsEmpty());
    EXPECT_FALSE(ctrl.Create(0, tagRECT{0, 0, 10, 10}, nullptr, 1));
    EXPECT_FALSE(ctrl.CreateEx(nullptr, 0x200, 0, tagRECT{0, 0, 10, 10}, 1));
}

} // namespace vq::test_status_bar
