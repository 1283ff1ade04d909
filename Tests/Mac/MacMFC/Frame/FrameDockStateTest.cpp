/*
 * Checks how a frame copies its control bars into a CDockState and applies such a state to them
 * again. Every test starts with the same two bars, one visible and one hidden, added in a fixed
 * order. Requests for a new layout are read from m_nIdleFlags, which is set to 0 first so that
 * bits left over from the set-up cannot pass for the result.
 */
#include "Mac/MacMFC/Bars/DockState.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Support/FrameFixture.h"
#include "Support/TestControlBar.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

class FrameDockStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(nullptr, "T", 0, CRect(0, 0, 300, 200)));
        m_frame.AddControlBar(&m_shown);
        m_frame.AddControlBar(&m_hidden);
    }
    void TearDown() override
    {
        // The bars are declared after the frame and so are destroyed before it; taking them out
        // first keeps the frame from holding pointers to dead bars.
        m_frame.RemoveControlBar(&m_shown);
        m_frame.RemoveControlBar(&m_hidden);
    }

    TestFrame m_frame;
    TestControlBar m_shown{0xE801, true};
    TestControlBar m_hidden{0xE802, false};
};

TEST_F(FrameDockStateTest, GetDockStateRecordsEveryBarInListOrder)
{
    m_shown.m_nMRUWidth = 120;
    CDockState state;
    m_frame.GetDockState(state);
    ASSERT_EQ(state.m_arrBarInfo.GetSize(), 2);
    const auto* pFirst = static_cast<CControlBarInfo*>(state.m_arrBarInfo[0]);
    const auto* pSecond = static_cast<CControlBarInfo*>(state.m_arrBarInfo[1]);
    EXPECT_EQ(pFirst->m_nBarID, 0xE801u);
    EXPECT_EQ(pFirst->m_bVisible, 1);
    EXPECT_EQ(pFirst->m_nMRUWidth, 120);
    EXPECT_EQ(pSecond->m_nBarID, 0xE802u);
    EXPECT_EQ(pSecond->m_bVisible, 0);

    // Getting again starts from a cleared state.
    m_frame.GetDockState(state);
    EXPECT_EQ(state.m_arrBarInfo.GetSize(), 2);
}

TEST_F(FrameDockStateTest, SetDockStateFindsBarsByIdAndGivesThemTheirWidths)
{
    CDockState state;
    auto* pInfo = new CControlBarInfo;
    pInfo->m_nBarID = 0xE802;
    pInfo->m_bVisible = 1;
    pInfo->m_nMRUWidth = 77;
    state.m_arrBarInfo.Add(pInfo);
    auto* pUnknown = new CControlBarInfo;
    // No bar of the frame has this ID, so the record must keep a null m_pBar.
    pUnknown->m_nBarID = 0xE8FF;
    state.m_arrBarInfo.Add(pUnknown);

    m_frame.m_nIdleFlags = 0;
    m_frame.SetDockState(state);
    // The bar is found by ID and not by position: the first record leads to the second bar.
    EXPECT_EQ(pInfo->m_pBar, &m_hidden);
    EXPECT_EQ(m_hidden.m_nMRUWidth, 77);
    EXPECT_EQ(pUnknown->m_pBar, nullptr);
    EXPECT_EQ(m_frame.m_nIdleFlags, CFrameWnd::kIdleNotify | CFrameWnd::kIdleLayout);
}

TEST_F(FrameDockStateTest, LoadingTheBarStateOnlyAsksForALayout)
{
    m_frame.m_nIdleFlags = 0;
    m_frame.LoadBarState("Bars");
    EXPECT_EQ(m_frame.m_nIdleFlags, CFrameWnd::kIdleNotify | CFrameWnd::kIdleLayout);
    EXPECT_TRUE(m_shown.IsVisible());
    EXPECT_FALSE(m_hidden.IsVisible());
    m_frame.SaveBarState("Bars"); // stores nothing and must leave the bars alone
    EXPECT_TRUE(m_shown.IsVisible());
}

} // namespace
} // namespace vq::test
