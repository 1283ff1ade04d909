/*
 * Drives a print preview view without a real print job: paging, zooming, hit testing, scrolling,
 * creation and closing. PagedPreview opens the view's paging state, so a test sets zoom, page
 * count and current page, fills in the page slots it needs and then calls a handler directly. The
 * results are read from the same slots and from the view's getters. A scale ratio whose cx is 0
 * runs through the tests as the mark of a page that has yet to be scaled.
 */
#include "Mac/MacMFC/Print/PreviewView.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include "Support/FrameFixture.h"

#include <gtest/gtest.h>

#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QWidget>

namespace vq::test {
namespace {

// A preview view over a job with a page range, with its paging state open to the test.
class PagedPreview : public CPreviewView
{
public:
    explicit PagedPreview(int nMin = 1, int nMax = 25)
    {
        m_pPreviewInfo = new CPrintInfo;
        // The range lives in the print dialog of the preview info. Paging limits and command
        // states are derived from it, so it has to be set before any handler runs.
        m_pPreviewInfo->m_pPD->setMinMax(nMin, nMax);
    }
    PAGE_INFO& Page(int i) { return m_pPageInfo[i]; }
    // Writes the state directly, without the view's own setters, so no scaling or clamping takes
    // place. The page count also becomes the one that zooming out returns to.
    void Set(uint32_t nZoom, uint32_t nPages, uint32_t nCurrent)
    {
        m_nZoomState = nZoom;
        m_nPages = nPages;
        m_nZoomOutPages = nPages;
        m_nCurrentPage = nCurrent;
    }
    uint32_t ZoomOutPages() const { return m_nZoomOutPages; }
    // Counts the request instead of closing, so the view on the test's stack stays usable
    // afterwards.
    void OnPreviewClose() override { ++m_nCloses; }

    int m_nCloses = 0;
};

TEST(PreviewView, ScaleRatioFitsThePageIntoTheScreen)
{
    struct Case
    {
        const char* name;
        CSize screen;
        CSize page;
        CSize expected;
    };
    // The ratio is a fraction, cx over cy, and the smaller of the two screen-to-page fractions
    // wins. For a 300 by 500 screen and an 800 by 1000 page, 300/800 is below 500/1000, so the
    // width decides. In the first row both fractions are one half, and the height pair is
    // returned.
    const Case cases[] = {
        {"height limits", CSize(400, 500), CSize(800, 1000), CSize(500, 1000)},
        {"width limits", CSize(300, 500), CSize(800, 1000), CSize(300, 800)},
        {"wide screen", CSize(400, 300), CSize(800, 1000), CSize(300, 1000)},
    };
    for (const Case& c : cases) {
        PagedPreview view;
        CSize ratio;
        view.CalcScaleRatio(c.screen, c.page, ratio);
        EXPECT_EQ(ratio, c.expected) << c.name;
    }
}

TEST(PreviewView, ZoomedOutScrollingPagesThroughTheRange)
{
    struct Case
    {
        const char* name;
        uint32_t nCurrent;
        uint32_t nCode;
        uint32_t nPos;
        uint32_t nExpected;
    };
    // Range 1..25: a page step is (25 - 1 + 9) / 10 = 3 pages.
    const Case cases[] = {
        {"line up", 5, kSbLineUp, 0, 4},
        {"line down", 5, kSbLineDown, 0, 6},
        {"page up", 5, kSbPageUp, 0, 2},
        {"page down", 5, kSbPageDown, 0, 8},
        {"thumb position", 5, kSbThumbPosition, 17, 17},
        {"top", 5, kSbTop, 0, 1},
        {"bottom", 5, kSbBottom, 0, 25},
        {"thumb track ignored", 5, kSbThumbTrack, 9, 5},
        {"page up stops at the first page", 2, kSbPageUp, 0, 1},
        {"line up on the first page", 1, kSbLineUp, 0, 1},
        {"line down on the last page", 25, kSbLineDown, 0, 25},
        {"thumb past the end", 5, kSbThumbPosition, 40, 25},
    };
    for (const Case& c : cases) {
        PagedPreview view;
        view.Set(CPreviewView::kZoomOut, 1, c.nCurrent);
        // Starts with a nonzero ratio, so that the reset to 0 checked below can be told from an
        // untouched slot.
        view.Page(0).sizeScaleRatio = CSize(3, 4);
        view.OnVScroll(c.nCode, c.nPos, nullptr);
        EXPECT_EQ(view.GetCurrentPage(), c.nExpected) << c.name;
        // The reset is expected even where the page number does not move, as with line up on page
        // 1. Thumb tracking is left out because it is ignored.
        if (c.nCode != kSbThumbTrack) {
            EXPECT_EQ(view.Page(0).sizeScaleRatio.cx, 0) << c.name << ": the page must be scaled again";
        }
    }
}

TEST(PreviewView, NextAndPreviousPageStayInTheRange)
{
    PagedPreview view(3, 6);
    // Starts on the last page of the range 3 to 6, so the first step forward must be held at 6.
    view.Set(CPreviewView::kZoomOut, 1, 6);
    view.OnNextPage();
    EXPECT_EQ(view.GetCurrentPage(), 6u);
    view.OnPrevPage();
    EXPECT_EQ(view.GetCurrentPage(), 5u);
    // Page 1 lies below the range and is raised to 3, the first page of the job rather than page
    // 1.
    view.SetCurrentPage(1, false);
    EXPECT_EQ(view.GetCurrentPage(), 3u);
    view.OnPrevPage();
    EXPECT_EQ(view.GetCurrentPage(), 3u);

    // The commands reach the view through its message map.
    EXPECT_TRUE(view.OnCmdMsg(CPreviewView::kIdNext, 0, nullptr, nullptr));
    EXPECT_EQ(view.GetCurrentPage(), 4u);
    CTestCmdUI state;
    state.m_nID = CPreviewView::kIdPrev;
    // Starts disabled, so a nonzero value afterwards proves that the update handler was reached
    // and enabled the command. Page 4 has page 3 before it.
    state.m_bEnabled = 0;
    EXPECT_TRUE(view.OnCmdMsg(CPreviewView::kIdPrev, CCmdTarget::kCodeUpdateQuery, &state, nullptr));
    EXPECT_NE(state.m_bEnabled, 0);
}

TEST(PreviewView, CommandStatesFollowZoomAndPage)
{
    struct Case
    {
        const char* name;
        uint32_t nZoom;
        uint32_t nPages;
        uint32_t nCurrent;
        int nMax;
        bool bNext;
        bool bPrev;
        bool bZoomIn;
        bool bZoomOut;
        bool bNumPage;
    };
    // What counts for "next" is the last page shown, not the current one. With two pages up from
    // page 2, page 3 is already visible and the job ends there, so the command is off. Changing
    // the page count needs the zoomed-out state and a job of more than one page.
    const Case cases[] = {
        {"first of three", CPreviewView::kZoomOut, 1, 1, 3, true, false, true, false, true},
        {"two pages up to the last", CPreviewView::kZoomOut, 2, 2, 3, false, true, true, false, true},
        {"zoomed in on the last", CPreviewView::kZoomIn, 1, 3, 3, false, true, false, true, false},
        {"middle zoom", CPreviewView::kZoomMiddle, 1, 2, 3, true, true, true, true, false},
        {"single-page job", CPreviewView::kZoomOut, 1, 1, 1, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        PagedPreview view(1, c.nMax);
        view.Set(c.nZoom, c.nPages, c.nCurrent);
        // Pairs each update handler with its expected state through member function pointers, so
        // every row above is checked against all five commands.
        const struct
        {
            const char* command;
            void (CPreviewView::*handler)(CCmdUI*);
            bool bExpected;
        } commands[] = {
            {"next", &CPreviewView::OnUpdateNextPage, c.bNext},
            {"previous", &CPreviewView::OnUpdatePrevPage, c.bPrev},
            {"zoom in", &CPreviewView::OnUpdateZoomIn, c.bZoomIn},
            {"zoom out", &CPreviewView::OnUpdateZoomOut, c.bZoomOut},
            {"page count", &CPreviewView::OnUpdateNumPageChange, c.bNumPage},
        };
        for (const auto& command : commands) {
            CTestCmdUI state;
            // The start value is nonzero, so a command expected to be off passes only if its
            // handler really disabled it.
            state.m_bEnabled = -1;
            (view.*command.handler)(&state);
            EXPECT_EQ(state.m_bEnabled != 0, command.bExpected) << c.name << ", " << command.command;
        }
    }
}

TEST(PreviewView, FindsTheShownPageUnderAPointInUnscaledUnits)
{
    struct Case
    {
        const char* name;
        uint32_t nPages;
        CPoint point;
        bool bFound;
        uint32_t nPage;
        CPoint unscaled;
    };
    // A hit is made relative to the page's corner and divided by its scale. The point (250, 20) is
    // (50, 10) inside the second page, and at 2/3 that becomes (75, 15). A miss leaves both point
    // and page index as they were.
    const Case cases[] = {
        {"first page", 2, CPoint(60, 30), true, 0, CPoint(100, 40)},
        {"second page", 2, CPoint(250, 20), true, 1, CPoint(75, 15)},
        {"between the pages", 2, CPoint(150, 50), false, 0, CPoint(150, 50)},
        {"second page not shown", 1, CPoint(250, 20), false, 0, CPoint(250, 20)},
    };
    for (const Case& c : cases) {
        PagedPreview view;
        view.Set(CPreviewView::kZoomOut, c.nPages, 1);
        view.Page(0).rectScreen = CRect(10, 10, 110, 140);
        view.Page(0).sizeScaleRatio = CSize(1, 2);
        // Filled in for the one-page row too, which shows that the search stops at the number of
        // shown pages and ignores a leftover rectangle.
        view.Page(1).rectScreen = CRect(200, 10, 300, 140);
        view.Page(1).sizeScaleRatio = CSize(2, 3);
        // The search rewrites its point argument, so it works on a copy and the table row stays
        // intact.
        CPoint point = c.point;
        uint32_t nPage = 0;
        EXPECT_EQ(view.FindPageRect(point, nPage), c.bFound) << c.name;
        EXPECT_EQ(nPage, c.nPage) << c.name;
        EXPECT_EQ(point, c.unscaled) << c.name;
    }
}

TEST(PreviewView, ZoomedScalesAndScrollSizesFollowTheZoomOutRatio)
{
    struct Case
    {
        const char* name;
        uint32_t nZoom;
        CSize zoomOutRatio;
        CSize expectedRatio;
        CRect expectedRect;
    };
    // Below full size, the middle step doubles the numerator here (1/4 to 2/4) and the closest
    // step is 1/1. From 3/2 the middle step keeps the ratio and the closest adds one to the
    // numerator. The rectangle starts at (8, 8) and is 3 units larger than the scaled page: 800 *
    // 2/4 + 3 = 403, so the right edge is 411.
    const Case cases[] = {
        {"middle, small page scale", CPreviewView::kZoomMiddle, CSize(1, 4), CSize(2, 4), CRect(8, 8, 411, 511)},
        {"in, small page scale", CPreviewView::kZoomIn, CSize(1, 4), CSize(1, 1), CRect(8, 8, 811, 1011)},
        {"middle, large page scale", CPreviewView::kZoomMiddle, CSize(3, 2), CSize(3, 2), CRect(8, 8, 1211, 1511)},
        {"in, large page scale", CPreviewView::kZoomIn, CSize(3, 2), CSize(4, 2), CRect(8, 8, 1611, 2011)},
    };
    for (const Case& c : cases) {
        PagedPreview view;
        view.Set(c.nZoom, 1, 1);
        view.Page(0).sizeUnscaled = CSize(800, 1000);
        view.Page(0).sizeZoomOutRatio = c.zoomOutRatio;
        view.SetScaledSize(0);
        EXPECT_EQ(view.Page(0).sizeScaleRatio, c.expectedRatio) << c.name;
        EXPECT_EQ(view.Page(0).rectScreen, c.expectedRect) << c.name;
        // The extra 16 leaves the same 8 units free on the far sides as on the near ones. In the
        // first row the width is 403 + 16 = 419.
        EXPECT_EQ(view.GetTotalSize(), CSize(c.expectedRect.Width() + 16, c.expectedRect.Height() + 16)) << c.name;
    }
}

TEST(PreviewView, ClickingAPageCyclesTheZoomAndZoomingInShowsOnePage)
{
    PagedPreview view;
    view.Set(CPreviewView::kZoomOut, 2, 4);
    // The second slot is the one to be clicked, so it gets a rectangle, its ratios and a size that
    // can be recognized later.
    view.Page(1).rectScreen = CRect(200, 10, 300, 140);
    view.Page(1).sizeScaleRatio = CSize(1, 2);
    view.Page(1).sizeZoomOutRatio = CSize(1, 2);
    view.Page(1).sizeUnscaled = CSize(200, 260);

    view.OnLButtonDown(0, CPoint(5, 5));
    EXPECT_EQ(view.GetZoomState(), CPreviewView::kZoomOut) << "a click beside the pages changes nothing";

    view.OnLButtonDown(0, CPoint(250, 20));
    EXPECT_EQ(view.GetZoomState(), CPreviewView::kZoomMiddle);
    EXPECT_EQ(view.GetPageCount(), 1u);
    EXPECT_EQ(view.GetCurrentPage(), 5u) << "the clicked second page becomes the one shown";
    // Zoomed in, a single page is shown from slot 0, so the clicked page's data has to move there
    // along with the page number.
    EXPECT_EQ(view.Page(0).sizeUnscaled, CSize(200, 260));

    // The second call finds the closest zoom already reached and must stay there. Likewise, the
    // third zoom out below has nothing left to do.
    view.OnZoomIn();
    view.OnZoomIn();
    EXPECT_EQ(view.GetZoomState(), CPreviewView::kZoomIn);
    view.OnZoomOut();
    view.OnZoomOut();
    view.OnZoomOut();
    EXPECT_EQ(view.GetZoomState(), CPreviewView::kZoomOut);
    EXPECT_EQ(view.GetPageCount(), 2u) << "zooming out shows the zoomed-out page count again";
    EXPECT_EQ(view.GetCurrentPage(), 5u);
}

TEST(PreviewView, ResizingRescalesZoomedOutPagesAndStepsZoomedInOnes)
{
    PagedPreview zoomedOut;
    zoomedOut.Set(CPreviewView::kZoomOut, 2, 1);
    zoomedOut.Page(0).sizeScaleRatio = CSize(1, 2);
    zoomedOut.Page(1).sizeScaleRatio = CSize(1, 2);
    zoomedOut.OnSize(0, 600, 400);
    // Zoomed-out pages are fitted to the window, so a new size makes both ratios stale.
    EXPECT_EQ(zoomedOut.Page(0).sizeScaleRatio.cx, 0);
    EXPECT_EQ(zoomedOut.Page(1).sizeScaleRatio.cx, 0);

    PagedPreview zoomedIn;
    zoomedIn.Set(CPreviewView::kZoomIn, 1, 1);
    zoomedIn.Page(0).sizeScaleRatio = CSize(1, 2);
    zoomedIn.OnSize(0, 600, 400);
    int nMapMode = 0;
    tagSIZE total{};
    tagSIZE page{};
    tagSIZE line{};
    zoomedIn.GetDeviceScrollSizes(nMapMode, total, page, line);
    // The scroll page is the new client size and the scroll line a tenth of it, 60 by 40 for 600
    // by 400.
    EXPECT_EQ(CSize(page), CSize(600, 400));
    EXPECT_EQ(CSize(line), CSize(60, 40));
    // A zoomed-in ratio does not depend on the window size, so it must survive the resize.
    EXPECT_EQ(zoomedIn.Page(0).sizeScaleRatio.cx, 1);

    // Without a tool bar, activation has no button to focus and leaves the focus alone.
    zoomedIn.OnActivateView(true, &zoomedIn, nullptr);
}

TEST(PreviewView, PageCountSwitchesBetweenOneAndTwo)
{
    PagedPreview view;
    view.Set(CPreviewView::kZoomOut, 1, 3);
    view.OnNumPageChange();
    EXPECT_EQ(view.GetPageCount(), 2u);
    EXPECT_EQ(view.ZoomOutPages(), 2u);
    view.OnNumPageChange();
    EXPECT_EQ(view.GetPageCount(), 1u);
    // Page 3 stays current through both switches, since only the number of pages beside it
    // changes.
    EXPECT_EQ(view.GetCurrentPage(), 3u);
}

TEST(PreviewView, PreparesTheContextOnlyForAScaledPage)
{
    struct Case
    {
        const char* name;
        uint32_t nZoom;
        int nRatio;
        CPoint expectedOrigin;
    };
    const Case cases[] = {
        {"zoomed out: the plain view's", CPreviewView::kZoomOut, 3, CPoint(5, 6)},
        {"zoomed in, not yet scaled", CPreviewView::kZoomIn, 0, CPoint(5, 6)},
        {"zoomed in and scaled: the scroll view's", CPreviewView::kZoomIn, 3, CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        PagedPreview view;
        view.Set(c.nZoom, 1, 1);
        view.Page(0).sizeScaleRatio = CSize(c.nRatio, 4);
        CDC dc;
        // A recognizable origin: (5, 6) surviving means that the scroll view's preparation was not
        // run, while (0, 0) means that it was.
        dc.SetViewportOrg(5, 6);
        view.OnPrepareDC(&dc, nullptr);
        EXPECT_EQ(dc.GetViewportOrg(), c.expectedOrigin) << c.name;
    }
}

TEST(PreviewView, OnCreateRemembersTheStartingView)
{
    TestScrollView lastView;
    CCreateContext context;
    context.m_pLastView = &lastView;
    PagedPreview view;
    tagCREATESTRUCTA cs{};
    // The create context travels through the creation parameters, where OnCreate picks up the last
    // view as the one to return to.
    cs.lpCreateParams = &context;
    ASSERT_EQ(view.OnCreate(&cs), 0);
    EXPECT_EQ(view.GetOrigView(), &lastView);
    view.DestroyWindow();
}

// A plain frame whose first pane is set by the test.
class PaneFrame : public CFrameWnd
{
public:
    // Supplies the widget directly, so the frame can hold panes without its window being created.
    PaneFrame() { MacSetFrameWidget(new QWidget); }
};

TEST(PreviewView, CloseProcedureClosesThePreviewPaneOnly)
{
    PagedPreview preview;
    PaneFrame frame;
    frame.MacSetChild(static_cast<int>(CPreviewView::kPaneId), &preview);
    _AfxPreviewCloseProc(&frame);
    EXPECT_EQ(preview.m_nCloses, 1);
    // The slot is emptied before another pane takes it, and the frame outlived by preview keeps no
    // pointer to it.
    frame.MacRemoveChild(&preview);

    TestScrollView plainView;
    frame.MacSetChild(static_cast<int>(CPreviewView::kPaneId), &plainView);
    _AfxPreviewCloseProc(&frame); // another kind of pane is not a preview to close
    frame.MacRemoveChild(&plainView);
    // The slot is empty now, and the next call has no frame at all. Both must return without
    // closing anything, so the count stays at 1.
    _AfxPreviewCloseProc(&frame);
    _AfxPreviewCloseProc(nullptr);
    EXPECT_EQ(preview.m_nCloses, 1);

    CPrintPreviewState state;
    // A new preview state closes its preview through the frame's preview pane.
    EXPECT_EQ(state.lpfnCloseProc, &_AfxPreviewCloseProc);
}

} // namespace
} // namespace vq::test
