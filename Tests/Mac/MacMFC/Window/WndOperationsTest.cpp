/*
 * Checks two window operations that depend on helpers a window may lack. Scroll calls on the host
 * are passed to whatever GetScrollBarCtrl returns for that direction, and give neutral answers
 * when it returns null. RepositionBars is run without any bars, to show which flags make it write
 * its result rectangle.
 */
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace vq::test {
namespace {

// A window whose vertical scroll bar is a bar object, as a view's is.
class ScrollHostWnd : public CWnd
{
public:
    // Number 1 is the vertical bar; any other number has no object.
    CScrollBar* GetScrollBarCtrl(int nBar) const override { return nBar == 1 ? m_pVertical : nullptr; }

    CScrollBar* m_pVertical = nullptr;
};

TEST(WndScrollBars, GoThroughTheBarObjectOrAnswerWithoutOne)
{
    QWidget widget;
    widget.resize(200, 100);
    ScrollHostWnd host;
    host.Attach(&widget);
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(CScrollBar::kSbsVert, CRect(0, 0, 15, 100), &host, 40));
    host.m_pVertical = &bar;

    host.SetScrollRange(1, 0, 500);
    EXPECT_EQ(host.GetScrollLimit(1), 500);
    host.SetScrollPos(1, 120);
    EXPECT_EQ(host.GetScrollPos(1), 120);
    tagSCROLLINFO info{};
    ASSERT_TRUE(host.GetScrollInfo(1, &info, kSifAll));
    // The record went in zeroed, so both its size and its mask were filled in by the call.
    EXPECT_EQ(info.cbSize, 32u);
    EXPECT_EQ(info.fMask, kSifAll);
    EXPECT_EQ(info.nPos, 120);

    // The horizontal bar has no object.
    EXPECT_EQ(host.GetScrollPos(0), 0);
    // Answers 1 although there is no bar to move.
    EXPECT_EQ(host.SetScrollPos(0, 5), 1);
    EXPECT_FALSE(host.GetScrollInfo(0, &info));
    EXPECT_FALSE(host.SetScrollInfo(0, &info));
    // Starts at -1 so that the zeros below must have been written.
    int nMin = -1;
    int nMax = -1;
    host.GetScrollRange(0, &nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 0);

    // Disabling a bar object empties its range first; both bars are named by 3.
    host.EnableScrollBarCtrl(3, false);
    EXPECT_FALSE(bar.m_hWnd->isEnabled());
    EXPECT_EQ(host.GetScrollLimit(1), 0);
    host.EnableScrollBarCtrl(1, true);
    EXPECT_TRUE(bar.m_hWnd->isEnabled());
    // The bar is declared after the host and is destroyed first, so the host drops its pointer
    // before that.
    host.m_pVertical = nullptr;
    host.Detach();
}

TEST(WndRepositionBars, OnlyAQueryWritesTheRectangle)
{
    QWidget widget;
    widget.resize(300, 200);
    CWnd wnd;
    wnd.Attach(&widget);
    const CRect given(5, 6, 105, 86);
    struct Case
    {
        const char* name;
        uint32_t nFlags;
        const tagRECT* pClient;
        bool bStretch;
        CRect expected;
    };
    // A flags value of 1 asks for the rectangle, and 0x8001 still counts as such a query.
    // Stretched, the answer is the given client, or the window's own 300 by 200 when none is
    // given; not stretched, it is empty.
    const Case cases[] = {
        {"query, stretched, own client", 1, nullptr, true, CRect(0, 0, 300, 200)},
        {"query, stretched, given client", 1, &given, true, given},
        {"query with the layout bit", 0x8001, &given, true, given},
        {"query, not stretched", 1, &given, false, CRect(0, 0, 0, 0)},
        {"no query", 0, &given, true, CRect(9, 9, 9, 9)},
    };
    for (const Case& c : cases) {
        // The nines would survive a call that writes nothing, which is what the last case expects.
        CRect result(9, 9, 9, 9);
        wnd.RepositionBars(0, 0xFFFF, 0xE900, c.nFlags, &result, c.pClient, c.bStretch);
        EXPECT_EQ(result, c.expected) << c.name;
    }
    wnd.Detach();
}

} // namespace
} // namespace vq::test
