// The scrolling base in a document window: scroll-bar scaling for very large contents, bars off
// for small ones, the position kept over size changes, and the ruler strips that follow the
// content along their own length only.

#include "UI/ScoreView/ScrView.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Support/EventLoop.h"
#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

namespace vq::test {
namespace {

// Opens a small scrolling view in an MDI child window and drives it in a fixed order:
// SetScrollSizes gives it content, then SetScrollPosition, OnScroll or OnScrollBy move it, and the
// tests read back position, ranges and viewport origin. SetUp measures the client area before any
// content size is set, and the visible sizes taken from it let a test ask for an overflow of a
// known number of pixels. The strip test looks at pixels of a grabbed viewport, so the view draws
// its marks from the current scroll position.
constexpr int kBand = 20;

// A scrolling view with ruler strips of 20 pixels: each strip carries a black 4-pixel mark at
// content coordinate 100 along its length, as a ruler's scale would.
class StripView : public CScrView
{
    DECLARE_DYNCREATE(StripView)

public:
    StripView() { SetRulerBands(kBand, kBand); }

    void OnDraw(CDC* pDC) override
    {
        const CPoint scroll = GetScrollPosition();
        // The marks below are worked out in client pixels with the scroll already subtracted. An
        // origin still shifted for the content would subtract it a second time.
        pDC->SetViewportOrg(CPoint(0, 0));
        CBrush white;
        white.CreateSolidBrush(0xFFFFFF);
        CRect client;
        GetClientRect(&client);
        pDC->FillRect(&client, &white);
        CBrush black;
        black.CreateSolidBrush(0x000000);
        // Unscrolled, the mark covers pixels 120 to 123. After a scroll of 30 it starts at 90, so
        // a probe at kBand + 71 = 91 lies one pixel inside it.
        const int x = kBand + 100 - scroll.x;
        const int y = kBand + 100 - scroll.y;
        const CRect top(x, 0, x + 4, kBand);
        const CRect left(0, y, kBand, y + 4);
        pDC->FillRect(&top, &black);
        pDC->FillRect(&left, &black);
    }
};
IMPLEMENT_DYNCREATE(StripView, CScrView)

class ScrViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The child frame makes the view from its runtime class, which is why StripView needs the
        // DYNCREATE macros and a constructor without arguments.
        m_pChild = m_mdi.AddChild(&m_document, RUNTIME_CLASS(StripView));
        ASSERT_NE(m_pChild, nullptr);
        m_pView = dynamic_cast<StripView*>(m_pChild->MacGetClientView());
        ASSERT_NE(m_pView, nullptr);
        QCoreApplication::processEvents();
        m_pView->GetClientRect(&m_client);
        ASSERT_GT(m_client.Height(), kBand);
    }

    QImage Grab() const
    {
        auto* pArea = static_cast<VQQtScrollArea*>(m_pView->m_hWnd);
        return pArea->viewport()->grab().toImage();
    }
    int VisibleHeight() const { return m_client.Height() - kBand; }
    int VisibleWidth() const { return m_client.Width() - kBand; }

    // Members are destroyed in reverse order, so the windows in m_mdi go before the document they
    // show, and the environment setting outlives both.
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    FrameTestDocument m_document{"D"};
    MdiFixture m_mdi;
    TestChildFrame* m_pChild = nullptr;
    StripView* m_pView = nullptr;
    CRect m_client;
};

TEST_F(ScrViewTest, LargeContentScalesTheBarsAndSteps)
{
    const CSize total(VisibleWidth() + 500, VisibleHeight() + 40000);
    m_pView->SetScrollSizes(total, CSize(10, 10));
    // The range is what the visible height (the client less the ruler strip) leaves.
    const int nRange = total.cy - m_pView->GetPageSize().cy;
    ASSERT_NEAR(nRange, 40000, 40);
    // One vertical bar step stands for two pixels here: a range of about 40000 becomes a bar range
    // of about 20000. The 500 pixels of horizontal overflow need no scaling.
    EXPECT_EQ(m_pView->GetScale(), CSize(1, 2));
    EXPECT_EQ(m_pView->GetScrollRangeSize().cy, nRange);
    EXPECT_EQ(m_pView->GetBarRange().cy, nRange / 2);
    // The bar's limit in pixels; the bars showing may have changed the visible height since.
    EXPECT_NEAR(m_pView->GetScrollLimit2(1), nRange / 2 * 2, 30);

    m_pView->SetScrollPosition(CPoint(0, 1000));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 1000));
    // The high byte is the vertical scroll code and the low byte the horizontal one, with 0xFF for
    // no movement. Code 1 is a line forward: 10 pixels times scale 2 takes 1000 to 1020.
    m_pView->OnScroll(0x01FF, 0, true);
    EXPECT_EQ(m_pView->GetScrollPosition().y, 1020) << "a line step moves scale x line pixels";
    m_pView->OnScroll(0x07FF, 0, true);
    EXPECT_EQ(m_pView->GetScrollPosition().y, m_pView->GetScrollLimit2(1)) << "the end of a scaled bar";
    EXPECT_EQ(m_pView->GetScrollPosition().y % 2, 0);
    EXPECT_LE(m_pView->GetScrollBarCtrl(1)->GetScrollPos(), CScrView::kMaxBarValue);
    m_pView->OnScroll(0xFF01, 0, true);
    EXPECT_EQ(m_pView->GetScrollPosition().x, 10) << "the other direction keeps scale 1";
}

TEST_F(ScrViewTest, SmallContentSwitchesTheBarOffAndSizeChangesKeepThePosition)
{
    m_pView->SetScrollSizes(CSize(3000, 3000), CSize(10, 10));
    m_pView->SetScrollPosition(CPoint(400, 2000));
    ASSERT_EQ(m_pView->GetScrollPosition(), CPoint(400, 2000));

    // A larger window keeps the place; a content that no longer reaches it clamps it.
    m_pView->SetScrollSizes(CSize(3000, 3500), CSize(10, 10));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(400, 2000));
    // The vertical range shrinks to roughly 300, below the old 2000, so y is cut to the new range
    // while x = 400 still fits.
    m_pView->SetScrollSizes(CSize(3000, VisibleHeight() + 300), CSize(10, 10));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(400, m_pView->GetScrollRangeSize().cy));
    EXPECT_LT(m_pView->GetScrollPosition().y, 2000);

    m_pView->SetScrollSizes(CSize(50, 50), CSize(10, 10));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(m_pView->GetScrollBarCtrl(0)->IsWindowEnabled());
    EXPECT_FALSE(m_pView->GetScrollBarCtrl(1)->IsWindowEnabled());
    // Passes when OnScroll reports false or when y is still 0; only a reported scroll that really
    // moved the view fails.
    EXPECT_FALSE(m_pView->OnScroll(0x01FF, 0, true) && m_pView->GetScrollPosition().y != 0);

    // The window itself made smaller: the range follows, the position stays where it fits.
    m_pView->SetScrollSizes(CSize(3000, 3000), CSize(10, 10));
    m_pView->SetScrollPosition(CPoint(100, 200));
    m_pChild->m_hWnd->resize(400, 300);
    // The resize reaches the view through the event loop, so the test waits until the client is
    // shorter than the one measured in SetUp.
    PumpEventsUntil([this]() {
        CRect client;
        m_pView->GetClientRect(&client);
        return client.Height() < m_client.Height();
    });
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(100, 200));
    CRect client;
    m_pView->GetClientRect(&client);
    EXPECT_EQ(m_pView->GetPageSize(), CSize(client.Width() - kBand, client.Height() - kBand));
}

TEST_F(ScrViewTest, TopStripFollowsHorizontalScrollsOnlyAndLeftStripVerticalOnes)
{
    m_pView->SetScrollSizes(CSize(3000, 3000), CSize(10, 10));
    QCoreApplication::processEvents();
    // The mask drops the alpha byte, which is set in an opaque pixel and would keep black from
    // comparing equal to 0.
    const auto markAtTop = [](const QImage& image, int x) { return (image.pixel(x, kBand / 2) & 0xFFFFFF) == 0; };
    const auto markAtLeft = [](const QImage& image, int y) { return (image.pixel(kBand / 2, y) & 0xFFFFFF) == 0; };
    QImage before = Grab();
    ASSERT_TRUE(markAtTop(before, kBand + 101));
    ASSERT_TRUE(markAtLeft(before, kBand + 101));

    // Earlier calls may already have counted pixel scrolls, so the test compares with this
    // starting value and not with zero.
    const int nScrollsBefore = m_pView->GetPixelScrolls();
    m_pView->OnScrollBy(CSize(30, 0), true);
    QImage horizontal = Grab();
    EXPECT_TRUE(markAtTop(horizontal, kBand + 71));
    EXPECT_FALSE(markAtTop(horizontal, kBand + 101));
    EXPECT_TRUE(markAtLeft(horizontal, kBand + 101)) << "the left strip does not move sideways";
    EXPECT_EQ(m_pView->GetPixelScrolls(), nScrollsBefore + 2) << "content and top strip moved as pixels";

    m_pView->OnScrollBy(CSize(0, 40), true);
    QImage vertical = Grab();
    EXPECT_TRUE(markAtTop(vertical, kBand + 71)) << "the top strip does not move up";
    EXPECT_TRUE(markAtLeft(vertical, kBand + 61));
}

TEST_F(ScrViewTest, OriginSkipsTheRulersOnScreenAndIsZeroWhenPrinting)
{
    m_pView->SetScrollSizes(CSize(3000, 3000), CSize(10, 10));
    m_pView->SetScrollPosition(CPoint(50, 120));
    CDC screen;
    m_pView->OnPrepareDC(&screen, nullptr);
    // Content point (0, 0) lies 50 pixels left and 120 above the visible corner, and the strips
    // push it 20 back each way, giving (-30, -100).
    EXPECT_EQ(screen.GetViewportOrg(), CPoint(-50 + kBand, -120 + kBand));
    CDC printer;
    printer.SetPrinting(1);
    m_pView->OnPrepareDC(&printer, nullptr);
    EXPECT_EQ(printer.GetViewportOrg(), CPoint(0, 0));
}

} // namespace
} // namespace vq::test
