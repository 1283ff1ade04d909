/*
 * Exercises the entry list of CDockBar, in which null separates rows, a bar pointer is a docked
 * bar, and a small integer cast to a pointer is the id of a bar that has left. Docking, floating
 * and removing must keep the list framed by separators with no two of them side by side. Entries
 * and SetEntries convert between that list and a vector, so whole layouts are compared at once.
 * Further tests follow the pointer from a bar back to its dock bar and the records that carry a
 * bar's state.
 */
#include "Mac/MacMFC/Bars/DockBar.h"

#include "Mac/MacMFC/Bars/DockContext.h"
#include "Mac/MacMFC/Bars/DockState.h"
#include "Support/TestControlBar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vq::test_dock_bar {

using test::TestControlBar;

// The result is an id in the shape of a pointer and must not be dereferenced.
void* PlaceHolder(uintptr_t nID)
{
    return reinterpret_cast<void*>(nID);
}

std::vector<void*> Entries(const CDockBar& dockBar)
{
    std::vector<void*> entries;
    for (int i = 0; i < dockBar.m_arrBars.GetSize(); ++i)
        entries.push_back(dockBar.m_arrBars[i]);
    return entries;
}

// Fills the list directly instead of docking, so the bars' own m_pDockBar is not set and no styles
// are adapted.
void SetEntries(CDockBar& dockBar, const std::vector<void*>& entries)
{
    dockBar.m_arrBars.RemoveAll();
    for (void* pEntry : entries)
        dockBar.m_arrBars.Add(pEntry);
}

TEST(DockBar, StartsAsOneRowSeparatorWithoutBorders)
{
    CDockBar dockBar(true);
    EXPECT_TRUE(dockBar.m_bFloating);
    EXPECT_TRUE(dockBar.m_bBarAutoDelete);
    EXPECT_TRUE(dockBar.IsDockBar());
    EXPECT_TRUE(dockBar.IsFloating());
    // The expected vector holds one null element; a dock bar without bars still has its one
    // separator.
    EXPECT_EQ(Entries(dockBar), std::vector<void*>{nullptr});
    EXPECT_EQ(dockBar.m_cxLeftBorder + dockBar.m_cxRightBorder + dockBar.m_cyTopBorder + dockBar.m_cyBottomBorder, 0);
    EXPECT_FALSE(dockBar.Create(nullptr, 0, 0xE81B));
    EXPECT_EQ(dockBar.CalcFixedLayout(true, true), CSize(0, 0));
}

TEST(DockBar, DockingAppendsTheBarInItsOwnRowAndTakesOverItsStyle)
{
    CDockBar dockBar(false);
    dockBar.m_dwStyle = CBRS_ALIGN_TOP;
    TestControlBar bar(5);
    // Left alignment and the floating flag must give way to what the dock bar has, while the
    // sizing and tooltip flags must survive the docking.
    bar.m_dwStyle = CBRS_ALIGN_LEFT | CBRS_FLOATING | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS;

    dockBar.DockControlBar(&bar);

    EXPECT_EQ(Entries(dockBar), (std::vector<void*>{nullptr, &bar, nullptr}));
    EXPECT_EQ(bar.m_pDockBar, &dockBar);
    EXPECT_EQ(bar.GetBarStyle(), CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS);
    // Sizing travels the other way: the dock bar takes the flag over from the bar it receives.
    EXPECT_EQ(dockBar.GetBarStyle() & (CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED), CBRS_SIZE_DYNAMIC);
    // Separators do not count as bars, so one of the three entries is counted and index 0 reads as
    // null.
    EXPECT_EQ(dockBar.GetDockedCount(), 1);
    EXPECT_EQ(dockBar.GetDockedControlBar(1), &bar);
    EXPECT_EQ(dockBar.GetDockedControlBar(0), nullptr);
    EXPECT_EQ(dockBar.FindBar(&bar), 1);
    // The second argument is a position to leave out of the search; with the bar's only entry
    // excluded nothing is found.
    EXPECT_EQ(dockBar.FindBar(&bar, 1), -1);

    // Docking again where it is changes nothing.
    dockBar.DockControlBar(&bar);
    EXPECT_EQ(dockBar.m_arrBars.GetSize(), 3);
}

TEST(DockBar, FloatingAwayLeavesAPlaceHolderThatDockingBackRemoves)
{
    CDockBar docked(false);
    CDockBar floating(true);
    TestControlBar bar(7);
    TestControlBar other(8);
    docked.DockControlBar(&other);
    docked.DockControlBar(&bar);

    // Docking into another dock bar moves the bar. The first one keeps the id 7 where the bar was,
    // which marks the row to return to.
    floating.DockControlBar(&bar);
    EXPECT_EQ(Entries(docked), (std::vector<void*>{nullptr, &other, nullptr, PlaceHolder(7), nullptr}));
    EXPECT_EQ(Entries(floating), (std::vector<void*>{nullptr, &bar, nullptr}));
    EXPECT_EQ(bar.m_pDockBar, &floating);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_NE(bar.GetBarStyle() & CBRS_FLOATING, 0u);

    // The bar takes the slot of its place holder instead of being appended, and the floating dock
    // bar falls back to a lone separator.
    docked.DockControlBar(&bar);
    EXPECT_EQ(Entries(docked), (std::vector<void*>{nullptr, &other, nullptr, &bar, nullptr}));
    EXPECT_EQ(Entries(floating), std::vector<void*>{nullptr});
    EXPECT_FALSE(bar.IsFloating());
}

TEST(DockBar, RemovingEntriesDropsOneOfTwoAdjacentSeparators)
{
    struct Case
    {
        const char* name;
        std::vector<uintptr_t> before; // 1 stands for the bar with id 5
        // In these rows 1 leaves the bar's id behind as a place holder, 0 also clears away an
        // older place holder of the bar, and -1 takes the bar out without leaving its id.
        int nMode;
        bool bRemovePlaceHolder;
        std::vector<uintptr_t> after;
    };
    // Taking the bar out of {0, 1, 0, 7, 0} puts two zeros side by side, so one goes and {0, 7, 0}
    // remains. In the third row the neighbours are 7 and 0, so no separator is dropped. In the
    // last row the bar goes with one separator, leaving {0, 5, 0}, and then the old 5 goes with
    // another, leaving {0}.
    const Case cases[] = {
        {"place holder alone in its row", {0, 1, 0, 7, 0}, 0, true, {0, 1, 0}},
        {"bar alone in its row", {0, 1, 0, 7, 0}, 0, false, {0, 7, 0}},
        {"bar sharing its row", {0, 7, 1, 0}, -1, false, {0, 7, 0}},
        {"bar replaced by its place holder", {0, 1, 0}, 1, false, {0, 5, 0}},
        {"place holder already there", {0, 5, 0, 1, 0}, 1, false, {0, 5, 0}},
        {"mode 0 drops the old place holder too", {0, 5, 0, 1, 0}, 0, false, {0}},
    };
    for (const Case& c : cases) {
        // The bars outlive the dock bar, which still lists some of them when it goes.
        TestControlBar bar(5);
        // This bar is not put into the list itself; its id is what matches the place holder 7.
        TestControlBar placeHolderOf7(7);
        CDockBar dockBar(false);
        std::vector<void*> before;
        for (uintptr_t n : c.before)
            before.push_back(n == 1 ? static_cast<void*>(&bar) : PlaceHolder(n));
        SetEntries(dockBar, before);

        if (c.bRemovePlaceHolder)
            dockBar.RemovePlaceHolder(&placeHolderOf7);
        else
            dockBar.RemoveControlBar(&bar, -1, c.nMode);

        std::vector<void*> after;
        for (uintptr_t n : c.after)
            after.push_back(n == 1 ? static_cast<void*>(&bar) : PlaceHolder(n));
        EXPECT_EQ(Entries(dockBar), after) << c.name;
    }
}

TEST(DockBar, BarInfoListsIdsPlaceHoldersAndSeparators)
{
    TestControlBar bar(5); // outlives the dock bar that lists it
    CDockBar dockBar(false);
    dockBar.m_dwStyle = CBRS_ALIGN_BOTTOM;
    SetEntries(dockBar, {nullptr, &bar, nullptr, PlaceHolder(7), nullptr});

    CControlBarInfo info;
    dockBar.GetBarInfo(&info);

    EXPECT_TRUE(info.m_bDockBar);
    EXPECT_FALSE(info.m_bFloating);
    EXPECT_TRUE(info.m_bHorz);
    EXPECT_EQ(info.m_pBar, &dockBar);
    std::vector<uintptr_t> ids;
    for (int i = 0; i < info.m_arrBarID.GetSize(); ++i)
        ids.push_back(reinterpret_cast<uintptr_t>(info.m_arrBarID[i]));
    // A docked bar is listed by its plain id 5, while a place holder has 0x10000 added, so 7
    // becomes 0x10007. That keeps a present bar apart from an absent one, and the zeros keep the
    // rows.
    EXPECT_EQ(ids, (std::vector<uintptr_t>{0, 5, 0, 0x10007, 0}));
}

TEST(DockBar, BarInfoOfAPlainBarCarriesItsDockContext)
{
    TestControlBar bar(9, true);
    bar.m_nMRUWidth = 140;
    // The first record is taken before EnableDocking, when there is no context and m_bDocking is
    // false; the second one must pick up the dock id and the rectangle placed in the context.
    CControlBarInfo bare;
    bar.GetBarInfo(&bare);
    EXPECT_EQ(bare.m_nBarID, 9u);
    EXPECT_TRUE(bare.m_bVisible);
    EXPECT_EQ(bare.m_nMRUWidth, 140);
    EXPECT_FALSE(bare.m_bDocking);
    EXPECT_FALSE(bare.m_bDockBar);
    EXPECT_EQ(bare.m_arrBarID.GetSize(), 0);

    bar.EnableDocking(CBRS_ALIGN_ANY);
    bar.m_pDockContext->m_uMRUDockID = 0xE81B;
    bar.m_pDockContext->m_rectMRUDockPos = CRect(1, 2, 3, 4);
    CControlBarInfo docking;
    bar.GetBarInfo(&docking);
    EXPECT_TRUE(docking.m_bDocking);
    EXPECT_EQ(docking.m_uMRUDockID, 0xE81Bu);
    EXPECT_EQ(docking.m_rectMRUDockPos, CRect(1, 2, 3, 4));

    // Setting it back restores the width and the visibility.
    TestControlBar target(9, true);
    // Makes the context into which the remembered dock id is restored.
    target.EnableDocking(CBRS_ALIGN_ANY);
    // The record came from a visible bar and the target is visible too, so clearing the flag shows
    // that SetBarInfo really applies it.
    docking.m_bVisible = 0;
    target.SetBarInfo(&docking, nullptr);
    EXPECT_EQ(target.m_nMRUWidth, 140);
    EXPECT_EQ(target.m_pDockContext->m_uMRUDockID, 0xE81Bu);
    EXPECT_FALSE(target.Widget()->isVisible());
}

TEST(DockBar, DockedBarsForgetADestroyedDockBarAndItsContext)
{
    TestControlBar bar(5);
    {
        // The inner scope ends the dock bar while the bar lives on; its destructor has to clear
        // the bar's back pointer.
        CDockBar dockBar(false);
        dockBar.DockControlBar(&bar);
        ASSERT_EQ(bar.m_pDockBar, &dockBar);
    }
    EXPECT_EQ(bar.m_pDockBar, nullptr);

    CDockBar dockBar(false);
    dockBar.DockControlBar(&bar);
    auto* pContext = new CDockContext(&bar);
    delete pContext;
    EXPECT_EQ(Entries(dockBar), std::vector<void*>{nullptr}) << "the context takes the bar out of its dock bar";
    // Locals are destroyed in reverse order, so this dock bar goes before the bar. As it no longer
    // lists the bar, the back pointer is cleared by hand, so that the bar cannot be left with a
    // dead address.
    bar.m_pDockBar = nullptr;
}

} // namespace vq::test_dock_bar
