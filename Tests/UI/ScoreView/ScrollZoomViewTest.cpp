// The zoom base: the calibrated percentage, the presets and their states, zoom steps around a
// point, a dragged rectangle and fitting a page.

#include "UI/ScoreView/ScrollZoomView.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Support/EventLoop.h"
#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <cmath>

namespace vq::test {
namespace {

// Sets up a zoom view over one letter page, with its own calibration settings installed as the
// program's property owner, and checks the zoom, its effective percentage and the scroll position
// that follow from each command. A score length becomes pixels as units times zoom / 100, and the
// zoom times the calibration factor gives the percentage a user sees. The page view recomputes its
// scroll sizes from the zoom in OnUpdate, so SetUp calls that once before a test starts to zoom or
// scroll.
constexpr int kBand = 20;
// A letter-size page in score units.
constexpr int kPageWidth = 77724;
// Both sides follow from 9144 units an inch: 8.5 inches give 77724 and 11 inches give 100584.
constexpr int kPageHeight = 100584;

// The two global settings of the calibration.
class CalibrationSettings : public IPropertiesOwner
{
public:
    explicit CalibrationSettings(int nUnit = 0, double dLength = 4.3)
    {
        InitializeProperties(false);
        CreateItem_int(CScrollZoomView::kPropPageUnits, false, nUnit);
        CreateItem_double(CScrollZoomView::kPropCalibration, false, dLength);
        // The owner in place before is kept and put back by the destructor, so objects of this
        // class must end in the reverse order of their creation.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~CalibrationSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// A zooming view over one letter page at the origin; its content is the page at the zoom.
class PageView : public CScrollZoomView
{
    DECLARE_DYNCREATE(PageView)

public:
    PageView()
    {
        SetRulerBands(kBand, kBand);
        m_dZoom = 1.0;
    }
    CSize GetCurrentPageDimension() override { return CSize(kPageWidth, kPageHeight); }
    CPoint GetCurrentPageOrigin(bool) override { return CPoint(0, 0); }
    // At zoom 1 the content is 2000 + 4000 = 6000 pixels a side. The constant part leaves room to
    // scroll even when the zoomed page is smaller than the window.
    void OnUpdate(CView*, int64_t, CObject*) override
    {
        // Large enough to scroll anywhere the tests look.
        SetScrollSizes(
            CSize(static_cast<int>(200000 * m_dZoom / 100) + 4000, static_cast<int>(200000 * m_dZoom / 100) + 4000),
            CSize(10, 10));
    }
    // The score point shown at the centre of the full client area.
    CPoint CentreInScoreUnits() const { return GetVisibleCentre(false); }
};
IMPLEMENT_DYNCREATE(PageView, CScrollZoomView)

// What an update handler said about one command.
class RecordingCmdUI : public CCmdUI
{
public:
    explicit RecordingCmdUI(unsigned int nID) { m_nID = nID; }
    void Enable(int bOn) override { m_nEnabled = bOn; }
    void SetRadio(int bOn) override { m_nRadio = bOn; }
    // The value -1 means the handler made no such call, which differs from a call with 0; the test
    // of a zoom that is no preset relies on this.
    int m_nEnabled = -1;
    int m_nRadio = -1;
};

class ScrollZoomViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pChild = m_mdi.AddChild(&m_document, RUNTIME_CLASS(PageView));
        ASSERT_NE(m_pChild, nullptr);
        m_pView = dynamic_cast<PageView*>(m_pChild->MacGetClientView());
        ASSERT_NE(m_pView, nullptr);
        QCoreApplication::processEvents();
        m_pView->OnUpdate(nullptr, 0, nullptr);
    }

    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    // Declared before m_mdi, so the calibration is in place while the view is made and is
    // withdrawn only after the windows are gone.
    CalibrationSettings m_settings;
    FrameTestDocument m_document{"D"};
    MdiFixture m_mdi;
    TestChildFrame* m_pChild = nullptr;
    PageView* m_pView = nullptr;
};

TEST_F(ScrollZoomViewTest, HundredPercentPresetAndTheStatesOfAllZoomCommands)
{
    EXPECT_NEAR(m_pView->GetZoomFactor(), 90.0936, 1e-4);
    m_pView->OnRangeZoom(CScrollZoomView::kCmdZoom100);
    // The preset divides 100 by the factor: 100 / 90.0936 = 1.10996.
    EXPECT_NEAR(m_pView->GetZoom(), 1.10996, 1e-5);
    EXPECT_EQ(static_cast<int>(std::ceil(m_pView->GetEffectiveZoom())), 100);

    struct Case
    {
        unsigned int nID;
        int nEnabled;
        int nRadio;
    };
    const Case cases[] = {
        {40270, 0, 0}, {40274, 0, 0}, {40275, 1, 0}, {40278, 1, 0}, {40279, 1, 1},
        {40282, 1, 0}, {40283, 0, 0}, {40284, 1, 0}, {40285, 1, 0}, {40286, 1, 0},
    };
    for (const Case& c : cases) {
        RecordingCmdUI cmdUI(c.nID);
        m_pView->OnUpdateRangeZoom(&cmdUI);
        EXPECT_EQ(cmdUI.m_nEnabled, c.nEnabled) << c.nID;
        EXPECT_EQ(cmdUI.m_nRadio, c.nRadio) << c.nID;
    }

    // At a zoom that is no preset the marks are left alone.
    m_pView->Zoom(1.0, nullptr, nullptr);
    RecordingCmdUI other(40279);
    m_pView->OnUpdateRangeZoom(&other);
    EXPECT_EQ(other.m_nRadio, -1);

    m_pView->OnRangeZoom(CScrollZoomView::kCmdZoomLast);
    EXPECT_DOUBLE_EQ(m_pView->GetZoom(), 127.0 / 9.0) << "the unrestricted command stops at the largest zoom";
}

TEST(ZoomFactor, UnitsOtherThanCentimetresCountAsInches)
{
    struct Case
    {
        int nUnit;
        double dFactor;
    };
    // Only unit 1 divides by 2.54, which turns 90.0936 into about 35.47. Units 0 and 2 and the
    // unknown -1 all give the undivided factor.
    const Case cases[] = {
        {0, 4.3 * 0.291 * 72}, {1, 4.3 * 0.291 * 72 / 2.54}, {2, 4.3 * 0.291 * 72}, {-1, 4.3 * 0.291 * 72}};
    for (const Case& c : cases) {
        CalibrationSettings settings(c.nUnit);
        CScrollZoomView view;
        EXPECT_DOUBLE_EQ(view.GetZoomFactor(), c.dFactor) << c.nUnit;
        view.Zoom(1.0, nullptr, nullptr);
        EXPECT_GT(view.GetEffectiveZoom(), 0.0) << c.nUnit;
    }
}

TEST_F(ScrollZoomViewTest, ZoomInStopsAtTheLargestZoomAroundTheSamePoint)
{
    // Zoom 14 lies just below the limit of 127 / 9, about 14.11, so the next step in is cut short
    // there.
    m_pView->ZoomScroll(14.0, CPoint(10000, 12000), 0, false);
    const CPoint before = m_pView->CentreInScoreUnits();
    // One pixel at zoom 14 covers about 7 score units, so a tolerance of 10 allows for little more
    // than a pixel of rounding.
    EXPECT_NEAR(before.x, 10000, 10);
    EXPECT_NEAR(before.y, 12000, 10);
    m_pView->ZoomIn();
    EXPECT_DOUBLE_EQ(m_pView->GetZoom(), 127.0 / 9.0);
    const CPoint after = m_pView->CentreInScoreUnits();
    EXPECT_NEAR(after.x, before.x, 10);
    EXPECT_NEAR(after.y, before.y, 10);
}

TEST_F(ScrollZoomViewTest, SmallDragZoomsInBySquareRootOfTwoAroundItsCentre)
{
    m_pView->ZoomScroll(1.0, CPoint(50000, 50000), 0, false);
    CSelectionRect band;
    // Each end pairs a screen point with a score point, and the two must agree: 30 pixels at zoom
    // 1 are 3000 units. The centre is 31500.
    CPointEx begin{CPoint(300, 300), CPoint(30000, 30000)};
    CPointEx end{CPoint(330, 330), CPoint(33000, 33000)};
    band.SetSelBegin(begin);
    band.SetSelEnd(end);
    ASSERT_FALSE(band.IsBigEnoughToZoom());
    CRect client;
    m_pView->GetClientRect(&client);
    const CPoint scrollBefore = m_pView->GetScrollPosition();
    // Where the band's centre is on the screen before the zoom.
    const int xScreen = static_cast<int>(31500 * 1.0 / 100) - scrollBefore.x;
    m_pView->ZoomToRect(&band, 0);
    EXPECT_NEAR(m_pView->GetZoom(), std::sqrt(2.0), 1e-9);
    const CPoint scrollAfter = m_pView->GetScrollPosition();
    EXPECT_NEAR(static_cast<int>(31500 * m_pView->GetZoom() / 100) - scrollAfter.x, xScreen, 2)
        << "the point stays under the same screen position";
}

TEST_F(ScrollZoomViewTest, FitPageWidthFillsTheVisibleWidthWithThePageTopAtTheTop)
{
    // The resize is only requested here; the client rectangle is read again after the wait,
    // because the fit depends on the final width.
    m_pChild->m_hWnd->resize(940, 500);
    CRect client;
    ASSERT_TRUE(PumpEventsUntil([&]() {
        m_pView->GetClientRect(&client);
        return client.Width() != 0;
    }));
    m_pView->GetClientRect(&client);
    m_pView->OnRangeZoom(CScrollZoomView::kCmdFitWidth);
    const double dVisible = client.Width() - kBand;
    // With a client of 920 pixels, 900 remain beside the ruler strip, and 900 / 77724 * 100 is
    // about 1.158. Other widths are checked by the formula alone.
    EXPECT_NEAR(m_pView->GetZoom(), dVisible / kPageWidth * 100, 1e-9);
    if (client.Width() == 920) {
        EXPECT_NEAR(m_pView->GetZoom(), 1.158, 1e-3);
    }
    EXPECT_EQ(m_pView->GetScrollPosition().y, 0) << "the page's top at the top of the view";
}

} // namespace
} // namespace vq::test
