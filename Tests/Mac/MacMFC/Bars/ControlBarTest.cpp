/*
 * Pins the behaviour of control bars that have no frame window: starting fields, style
 * translation, layout sizes, delayed showing and docking set-up. TestControlBar records style
 * changes and item updates in vectors, so that a test can check which notifications came as well
 * as the state that resulted. Rules with several branches are driven by tables of cases, with a
 * fresh bar per case wherever the call changes the bar.
 */
#include "Mac/MacMFC/Bars/ControlBar.h"

#include "Mac/MacMFC/Bars/DialogBar.h"
#include "Mac/MacMFC/Bars/DockContext.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/TestControlBar.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vq::test_control_bar {

using test::TestControlBar;

TEST(ControlBar, StartsWithTheDocumentedFields)
{
    TestControlBar bar;
    EXPECT_EQ(bar.m_cxLeftBorder, 6);
    EXPECT_EQ(bar.m_cxRightBorder, 6);
    EXPECT_EQ(bar.m_cyTopBorder, 1);
    EXPECT_EQ(bar.m_cyBottomBorder, 1);
    EXPECT_EQ(bar.m_cxDefaultGap, 2);
    // The same number is the length given to a stretched side in the layout test.
    EXPECT_EQ(bar.m_nMRUWidth, 32767);
    EXPECT_EQ(bar.m_nCount, 0);
    EXPECT_EQ(bar.m_pData, nullptr);
    EXPECT_EQ(bar.m_nStateFlags, 0u);
    EXPECT_EQ(bar.GetBarStyle(), 0u);
    EXPECT_EQ(bar.m_dwDockStyle, 0u);
    EXPECT_EQ(bar.m_pDockSite, nullptr);
    EXPECT_EQ(bar.m_pDockBar, nullptr);
    EXPECT_EQ(bar.m_pDockContext, nullptr);
    EXPECT_FALSE(bar.m_bBarAutoDelete);
    EXPECT_FALSE(bar.IsDockBar());
    EXPECT_FALSE(bar.IsFloating());
}

TEST(ControlBar, PreCreateWindowTurnsCombinedPositionsIntoThreeDimensionalBorders)
{
    struct Case
    {
        uint32_t dwStyle;
        uint32_t dwExpected;
    };
    // A position constant such as CBRS_TOP combines an alignment with one border. The bar swaps
    // that border for the ones of its side and adds 0x80, so CBRS_TOP keeps its alignment 0x2000
    // and ends as 0x2280, while left and right bars get both the top border 0x200 and the bottom
    // border 0x800. A style that already carries 0x80, or has an alignment without a border, stays
    // as it is. Unrelated flags pass through.
    const Case cases[] = {
        {CBRS_TOP, 0x2280},
        {0x2880, 0x2880},
        {CBRS_BOTTOM, 0x8880},
        {CBRS_LEFT, 0x1A80},
        {CBRS_RIGHT, 0x4A80},
        {CBRS_ALIGN_TOP, CBRS_ALIGN_TOP},
        {CBRS_TOP | CBRS_TOOLTIPS, 0x2280 | CBRS_TOOLTIPS},
    };
    for (const Case& c : cases) {
        TestControlBar bar;
        bar.m_dwStyle = c.dwStyle;
        tagCREATESTRUCTA cs{};
        cs.style = static_cast<int32_t>(kWsChild);
        // Besides translating the bar style, the call adds WS_CLIPSIBLINGS, 0x04000000, to the
        // window style it was given.
        EXPECT_TRUE(bar.PreCreateWindow(cs));
        EXPECT_EQ(bar.GetBarStyle(), c.dwExpected) << "style 0x" << std::hex << c.dwStyle;
        EXPECT_EQ(static_cast<uint32_t>(cs.style), kWsChild | 0x04000000u) << "style 0x" << std::hex << c.dwStyle;
    }
}

TEST(ControlBar, LayoutStretchesAlongTheAskedDirectionOnly)
{
    struct Case
    {
        uint32_t nMode;
        CSize expected;
    };
    // LM_HORZ chooses which side is stretched, but without LM_STRETCH both sides are 0. The length
    // of 100 passed below has no influence in any row.
    const Case cases[] = {
        {LM_STRETCH | LM_HORZ, CSize(32767, 0)},
        {LM_STRETCH, CSize(0, 32767)},
        {LM_HORZ, CSize(0, 0)},
        {LM_HORZ | LM_MRUWIDTH | LM_COMMIT, CSize(0, 0)},
    };
    TestControlBar bar;
    for (const Case& c : cases)
        EXPECT_EQ(bar.CalcDynamicLayout(100, c.nMode), c.expected) << "mode 0x" << std::hex << c.nMode;

    CDialogBar dialogBar;
    // The fixed layout starts from this size and replaces the stretched side alone: 120 x 30
    // becomes 32767 x 30 horizontally and 120 x 32767 vertically.
    dialogBar.m_sizeDefault = CSize(120, 30);
    EXPECT_EQ(dialogBar.CalcFixedLayout(true, true), CSize(32767, 30));
    EXPECT_EQ(dialogBar.CalcFixedLayout(true, false), CSize(120, 32767));
    EXPECT_EQ(dialogBar.CalcFixedLayout(false, true), CSize(120, 30));
    EXPECT_FALSE(dialogBar.Create(nullptr, 100u, 0u, 1u));
}

TEST(ControlBar, SetBarStyleReportsOnlyRealChanges)
{
    TestControlBar bar;
    bar.SetBarStyle(CBRS_TOP);
    // Repeats the current style, so the three calls must leave two recorded changes.
    bar.SetBarStyle(CBRS_TOP);
    bar.SetBarStyle(CBRS_BOTTOM);
    ASSERT_EQ(bar.m_styleChanges.size(), 2u);
    EXPECT_EQ(bar.m_styleChanges[0].dwOld, 0u);
    EXPECT_EQ(bar.m_styleChanges[0].dwNew, CBRS_TOP);
    EXPECT_EQ(bar.m_styleChanges[1].dwOld, CBRS_TOP);
    EXPECT_EQ(bar.m_styleChanges[1].dwNew, CBRS_BOTTOM);
    EXPECT_EQ(bar.GetBarStyle(), CBRS_BOTTOM);
}

TEST(ControlBar, AllocElementsGivesZeroFilledElementsAndReplacesTheOldOnes)
{
    TestControlBar bar;
    // Four elements of 12 bytes make the 48 bytes checked below.
    ASSERT_TRUE(bar.AllocElements(4, 12));
    EXPECT_EQ(bar.m_nCount, 4);
    const auto* pBytes = static_cast<const uint8_t*>(bar.m_pData);
    for (int i = 0; i < 4 * 12; ++i)
        ASSERT_EQ(pBytes[i], 0) << "byte " << i;

    // A count of 0 leaves no buffer: the pointer must become null and not keep the address of the
    // replaced elements.
    ASSERT_TRUE(bar.AllocElements(0, 12));
    EXPECT_EQ(bar.m_nCount, 0);
    EXPECT_EQ(bar.m_pData, nullptr);
}

TEST(ControlBar, DelayedShowAndHideTakeEffectOnTheIdleUpdate)
{
    TestControlBar hidden(1, false);
    // DelayShow only notes the wish. IsVisible already answers with the state to come, but the
    // widget follows at the next OnIdleUpdateCmdUI, which also clears the flags.
    hidden.DelayShow(true);
    EXPECT_TRUE(hidden.IsVisible()) << "visible before the idle update";
    EXPECT_FALSE(hidden.Widget()->isVisible());
    hidden.OnIdleUpdateCmdUI(1, 0);
    EXPECT_TRUE(hidden.Widget()->isVisible());
    EXPECT_EQ(hidden.m_nStateFlags, 0u);

    TestControlBar shown(2, true);
    shown.DelayShow(false);
    EXPECT_FALSE(shown.IsVisible());
    shown.OnIdleUpdateCmdUI(1, 0);
    EXPECT_FALSE(shown.Widget()->isVisible());

    // Asking for the state the bar already has sets no delay.
    TestControlBar steady(3, true);
    steady.DelayShow(true);
    EXPECT_EQ(steady.m_nStateFlags, 0u);
}

TEST(ControlBar, IdleUpdateWithoutFrameUpdatesNoItems)
{
    // The bar is visible, so the empty update list comes from the missing frame and not from a
    // hidden bar being skipped.
    TestControlBar bar(1, true);
    EXPECT_EQ(bar.OnIdleUpdateCmdUI(1, 0), 0);
    EXPECT_EQ(bar.OnInitialUpdate(0, 0), 0);
    EXPECT_TRUE(bar.m_updates.empty());
}

TEST(ControlBar, HelpHitTestAnswersTheBarIdOverNoTool)
{
    struct Case
    {
        int nID;
        int64_t nExpected;
    };
    // The answer is 0x50000 plus the bar id: 59393 is 0xE801, which gives 0x5E801. An id of 0 is
    // the exception and answers 0.
    const Case cases[] = {{59393, 0x5E801}, {0, 0}, {1, 0x50001}};
    for (const Case& c : cases) {
        TestControlBar bar(c.nID);
        EXPECT_EQ(bar.OnHelpHitTest(0, 0x00050005), c.nExpected) << "id " << c.nID;
    }
}

TEST(ControlBar, EnableDockingMakesOneDockContextRememberingTheFloatStyle)
{
    struct Case
    {
        uint32_t dwBarStyle;
        uint32_t dwFloatStyle;
    };
    // A dynamically sized bar gets top alignment plus its sizing flag, and loses CBRS_FLOAT_MULTI:
    // 0x2004. A bar without that flag gets top alignment if it was at the top or bottom and left
    // alignment otherwise, and keeps CBRS_FLOAT_MULTI, 0x40, if it was set.
    const Case cases[] = {
        {CBRS_SIZE_DYNAMIC | CBRS_ALIGN_TOP | CBRS_FLOAT_MULTI, 0x2004},
        {CBRS_ALIGN_BOTTOM | CBRS_FLOAT_MULTI, 0x2040},
        {CBRS_ALIGN_TOP, 0x2000},
        {CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI, 0x1040},
        {0, 0x1000},
    };
    for (const Case& c : cases) {
        TestControlBar bar;
        bar.m_dwStyle = c.dwBarStyle;
        bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_NE(bar.m_pDockContext, nullptr);
        CDockContext* pContext = bar.m_pDockContext;
        // A second call changes the permitted sides and nothing else; the context must be the same
        // object, with the float style it took from the bar when it was made.
        bar.EnableDocking(CBRS_ALIGN_TOP);
        EXPECT_EQ(bar.m_pDockContext, pContext) << "style 0x" << std::hex << c.dwBarStyle;
        EXPECT_EQ(bar.m_dwDockStyle, CBRS_ALIGN_TOP);
        EXPECT_EQ(pContext->m_dwMRUFloatStyle, c.dwFloatStyle) << "style 0x" << std::hex << c.dwBarStyle;
        // No floating position is remembered yet, and x then holds the lowest 32-bit integer; the
        // cast compares its bit pattern as unsigned.
        EXPECT_EQ(static_cast<uint32_t>(pContext->m_ptMRUFloatPos.x), 0x80000000u);
        EXPECT_EQ(pContext->m_uMRUDockID, 0u);
        EXPECT_EQ(pContext->CanDock(), 0u) << "no frame accepts a bar";
    }
}

} // namespace vq::test_control_bar
