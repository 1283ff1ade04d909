/*
 * Checks how a scrolling view turns content size and scroll position into steps, scroll limits, a
 * drawing origin and finally pixels. The simpler tests use a bare TestScrollView, while the
 * fixture puts one into a child frame, whose scroll bars the view then uses. Tests set a known
 * position with ScrollToPosition before they act, because the outcome of a scroll depends on where
 * it starts.
 */
#include "Mac/MacMFC/View/ScrollView.h"
#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrintDialog>

namespace vq::test {
namespace {

constexpr uint32_t kSbLineDown = 1;
constexpr uint32_t kSbLineUp = 0;
constexpr uint32_t kSbPageDown = 3;
constexpr uint32_t kSbTop = 6;
constexpr uint32_t kSbBottom = 7;
constexpr uint32_t kNoScroll = 0xFF;

// Scroll codes for the vertical axis only, as OnVScroll passes them on.
uint32_t Vertical(uint32_t nCode)
{
    // The horizontal code sits in the low byte and the vertical one in the byte above, so line
    // down becomes 0x1FF: no horizontal movement and one line down.
    return kNoScroll | (nCode << 8);
}

TEST(ScrollViewSizes, MissingPageAndLineStepsComeFromTheTotal)
{
    struct Case
    {
        const char* name;
        CSize total;
        CSize page;
        CSize line;
        CSize expectedPage;
        CSize expectedLine;
    };
    // A missing page step is a tenth of the total and a missing line step a hundredth: a width of
    // 1000 gives 100 and 10. Negative heights count by their size alone, so a page of -50 becomes
    // 50.
    const Case cases[] = {
        {"defaults", CSize(1000, 2000), CSize(0, 0), CSize(0, 0), CSize(100, 200), CSize(10, 20)},
        {"negative heights", CSize(1000, -2000), CSize(0, -50), CSize(0, -30), CSize(100, 50), CSize(10, 30)},
        {"given steps", CSize(1000, 2000), CSize(300, 400), CSize(7, 9), CSize(300, 400), CSize(7, 9)},
    };
    for (const Case& c : cases) {
        TestScrollView view;
        view.SetScrollSizes(CScrollView::kMmText, c.total, c.page, c.line);
        int nMapMode = 0;
        tagSIZE total{};
        tagSIZE page{};
        tagSIZE line{};
        view.GetDeviceScrollSizes(nMapMode, total, page, line);
        EXPECT_EQ(nMapMode, CScrollView::kMmText) << c.name;
        EXPECT_EQ(total.cy, std::abs(c.total.cy)) << c.name;
        EXPECT_EQ(CSize(page), c.expectedPage) << c.name;
        EXPECT_EQ(CSize(line), c.expectedLine) << c.name;
    }
}

TEST(ViewCreation, BorderBecomesClientEdge)
{
    TestScrollView view;
    tagCREATESTRUCTA cs{};
    // The style holds the border bit 0x00800000. It must be cleared when the client edge is set in
    // the extended style, and the other bits must stay.
    cs.style = static_cast<int32_t>(0x50800000);
    ASSERT_TRUE(view.PreCreateWindow(cs));
    EXPECT_EQ(static_cast<uint32_t>(cs.style), 0x50000000u);
    EXPECT_EQ(cs.dwExStyle, CView::kWsExClientEdge);
    EXPECT_STREQ(cs.lpszClass, "AfxFrameOrView70s");
}

// A document window showing a TestScrollView over a 1000 x 2000 content.
class ScrollViewInChildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pChild = m_mdi.AddChild(&m_document);
        ASSERT_NE(m_pChild, nullptr);
        m_pView = dynamic_cast<TestScrollView*>(m_pChild->MacGetClientView());
        ASSERT_NE(m_pView, nullptr);
        // Pending window events are handled first, so that UpdateBars works with the size the view
        // has once it is shown.
        QCoreApplication::processEvents();
        m_pView->UpdateBars();
    }

    QImage Grab() const
    {
        // The view's handle is the Qt scroll area itself. Grabbing only its viewport keeps the
        // bars out of the picture, so pixel positions count from the corner of the client. The
        // grab also makes the view paint at once.
        auto* pArea = static_cast<VQQtScrollArea*>(m_pView->m_hWnd);
        return pArea->viewport()->grab().toImage();
    }

    // Members are built in this order and destroyed in reverse, so the environment is set before
    // the first window exists and the document outlives the windows that show it.
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    FrameTestDocument m_document{"D"};
    MdiFixture m_mdi;
    TestChildFrame* m_pChild = nullptr;
    TestScrollView* m_pView = nullptr;
};

TEST_F(ScrollViewInChildTest, ViewJoinsItsDocumentAndGetsTheFramesBars)
{
    EXPECT_EQ(m_pView->GetDocument(), &m_document);
    EXPECT_EQ(m_pView->GetScrollBarCtrl(0), m_pChild->MacGetScroll(false));
    EXPECT_EQ(m_pView->GetScrollBarCtrl(1), m_pChild->MacGetScroll(true));
    EXPECT_NE(m_pView->GetScrollBarCtrl(1), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_pView->m_hWnd), m_pView);
}

TEST_F(ScrollViewInChildTest, DeviceContextOriginFollowsTheScrollPosition)
{
    m_pView->ScrollToPosition(CPoint(50, 120));
    ASSERT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(50, 120));

    CDC screen;
    m_pView->OnPrepareDC(&screen, nullptr);
    // The origin is the negated scroll position, so the content point (50,120) falls on device
    // point (0,0) and drawing code can keep to content coordinates.
    EXPECT_EQ(screen.GetViewportOrg(), CPoint(-50, -120));

    // Printed pages do not depend on what the window shows, so the scroll position set above must
    // not shift the printer's origin.
    CDC printer;
    printer.SetPrinting(1);
    m_pView->OnPrepareDC(&printer, nullptr);
    EXPECT_EQ(printer.GetViewportOrg(), CPoint(0, 0));

    // Centering matters when the content is narrower than the client: half of the space left over
    // becomes the origin. A client 500 wide would give (500 - 300) / 2 = 100.
    m_pView->SetScrollSizes(CScrollView::kMmText, CSize(300, 2000));
    m_pView->SetCentering(true);
    CRect client;
    m_pView->GetClientRect(&client);
    CDC centred;
    m_pView->OnPrepareDC(&centred, nullptr);
    EXPECT_EQ(centred.GetViewportOrg().x, (client.Width() - 300) / 2);
}

TEST_F(ScrollViewInChildTest, ScrollCodesMoveByOneStepWithinTheLimits)
{
    int nMin = 0;
    int nLimit = 0;
    m_pView->GetScrollBarCtrl(1)->GetScrollRange(&nMin, &nLimit);
    // The cases move as far as 300, so a smaller limit would cut their steps short and spoil the
    // expected positions.
    ASSERT_GT(nLimit, 400);
    struct Case
    {
        const char* name;
        int nStart;
        uint32_t nCode;
        bool bMoved;
        int nExpected;
    };
    // The content is 2000 high, so a line is 20 and a page 200: from 100 they lead to 120, 80 and
    // 300. At either end the position stays and the call reports that nothing moved.
    const Case cases[] = {
        {"line down", 100, kSbLineDown, true, 120},
        {"line up", 100, kSbLineUp, true, 80},
        {"line up at the top", 0, kSbLineUp, false, 0},
        {"page down", 100, kSbPageDown, true, 300},
        {"top", 100, kSbTop, true, 0},
        {"bottom", 100, kSbBottom, true, nLimit},
        {"line down at the bottom", nLimit, kSbLineDown, false, nLimit},
    };
    for (const Case& c : cases) {
        m_pView->ScrollToPosition(CPoint(0, c.nStart));
        EXPECT_EQ(m_pView->OnScroll(Vertical(c.nCode), 0, true), c.bMoved) << c.name;
        EXPECT_EQ(m_pView->GetDeviceScrollPosition().y, c.nExpected) << c.name;
    }
    m_pView->ScrollToPosition(CPoint(0, 100));
    m_pView->OnVScroll(kSbLineDown, 0, m_pView->GetScrollBarCtrl(1));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition().y, 120) << "a bar's line step scrolls one line";
    m_pView->ScrollToPosition(CPoint(0, 0));
    // The view is already at 0, so the whole -500 is cut off and the call returns false.
    EXPECT_FALSE(m_pView->OnScrollBy(CSize(0, -500), true)) << "nothing moves past the top";
}

TEST_F(ScrollViewInChildTest, WheelWithModifierKeysIsNotTaken)
{
    constexpr uint32_t kMkShift = 0x4;
    constexpr uint32_t kMkControl = 0x8;
    // A start away from the top leaves room in both directions, so an unwanted scroll either way
    // would show.
    m_pView->ScrollToPosition(CPoint(0, 100));
    EXPECT_FALSE(m_pView->OnMouseWheel(kMkControl, -120, CPoint(0, 0)));
    EXPECT_FALSE(m_pView->OnMouseWheel(kMkShift, -120, CPoint(0, 0)));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition().y, 100);
    // One wheel notch is 120 and a negative delta scrolls down: two lines of 20 take 100 to 140.
    EXPECT_TRUE(m_pView->OnMouseWheel(0, -120, CPoint(0, 0)));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition().y, 140) << "a wheel step is two lines";
}

TEST_F(ScrollViewInChildTest, ContentSmallerThanTheViewSwitchesTheBarsOff)
{
    // The view starts scrolled, because small content at an old offset could lie out of sight. The
    // new sizes must bring it back to (0,0).
    m_pView->ScrollToPosition(CPoint(30, 100));
    m_pView->SetScrollSizes(CScrollView::kMmText, CSize(50, 50));
    EXPECT_FALSE(m_pView->GetScrollBarCtrl(0)->IsWindowEnabled());
    EXPECT_FALSE(m_pView->GetScrollBarCtrl(1)->IsWindowEnabled());
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewInChildTest, DrawsTheDocumentWhereTheScrollPositionPutsIt)
{
    const int x = TestScrollView::kMarkerX;
    const int y = TestScrollView::kMarkerY;
    const int nHalf = TestScrollView::kMarkerSize / 2;
    QImage before = Grab();
    // The marker is sampled at its middle, away from its edges, and the mask removes the alpha
    // byte so that only the colour is compared.
    EXPECT_EQ(before.pixel(x + nHalf, y + nHalf) & 0xFFFFFF, 0x000000u) << "marker at its content place";

    m_pView->ScrollToPosition(CPoint(50, 120));
    // Read after the scroll and before the grab, so the count can only pass the check if painting
    // happens from here on.
    const int nDraws = m_pView->m_nDraws;
    QImage after = Grab();
    EXPECT_GT(m_pView->m_nDraws, nDraws);
    EXPECT_EQ(after.pixel(x - 50 + nHalf, y - 120 + nHalf) & 0xFFFFFF, 0x000000u) << "marker moved with the content";
    EXPECT_NE(after.pixel(x + nHalf, y + nHalf) & 0xFFFFFF, 0x000000u) << "nothing left at the old place";
}

TEST(ViewPrepareDC, UnboundedJobContinuesOnlyOnTheFirstPage)
{
    struct Case
    {
        int nMaxPage;
        uint32_t nCurPage;
        int bContinue;
    };
    // A last page of 0xFFFF means that the length of the job is not known; such a job continues
    // for page 1 and stops at page 2. With a real last page of 8, page 5 continues.
    const Case cases[] = {
        {0xFFFF, 1, 1},
        {0xFFFF, 2, 0},
        {8, 5, 1},
    };
    for (const Case& c : cases) {
        TestScrollView view;
        CPrintInfo info;
        info.m_pPD->setMinMax(1, c.nMaxPage);
        info.m_nCurPage = c.nCurPage;
        CDC dc;
        dc.SetPrinting(1);
        view.OnPrepareDC(&dc, &info);
        EXPECT_EQ(info.m_bContinuePrinting, c.bContinue) << c.nMaxPage << " page " << c.nCurPage;
    }
}

} // namespace
} // namespace vq::test
