// The score window's rulers: the scale's labels and ticks at the unit sizes a zoom gives, and
// markers pressed, dragged and released with the mouse in the bands, reported to the editing
// controller as one layout change.

#include "UI/ScoreView/VQRuler.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {
namespace {

using Marks = CVQRuler::ScaleMarks;

std::vector<int> LabelPlaces(const Marks& marks)
{
    std::vector<int> places;
    for (const Marks::Label& label : marks.labels)
        places.push_back(label.at);
    return places;
}

std::vector<int> LabelValues(const Marks& marks)
{
    std::vector<int> values;
    for (const Marks::Label& label : marks.labels)
        values.push_back(label.value);
    return values;
}

TEST(VQRulerScale, LabelsAndTicksFollowTheUnitSize)
{
    struct Case
    {
        const char* label;
        int nStart, nOrigin, nLength;
        double dUnit;
        std::vector<int> places;
        std::vector<int> values;
        size_t nTicks;
    };
    const Case cases[] = {
        // A unit of 20 pixels: a label every two units, no ticks.
        {"20-pixel unit", 0, 0, 100, 20.0, {0, 40, 80}, {0, 2, 4}, 0},
        // A unit of 36 pixels (one centimetre at zoom 1): every unit, a half tick and two quarter
        // ticks a unit.
        {"36-pixel unit", 0, 0, 100, 36.0, {0, 36, 72, 108}, {0, 1, 2, 3}, 12},
        // Any other display unit is a pixel: labels every 30 pixels counting pixels.
        {"pixel unit", 0, 0, 70, 1.0, {0, 30, 60}, {0, 30, 60}, 0},
        // The page edge 50 pixels into the band: labels left of it count up from it too.
        {"labels left of the edge", 0, 50, 100, 36.0, {14, 50, 86}, {1, 0, 1}, 9},
        // Scrolled by 40: the scale starts at -40 and the edge sits at 10.
        {"scrolled", -40, 50, 140, 36.0, {-26, 10, 46, 82}, {1, 0, 1, 2}, 12},
    };
    for (const Case& c : cases) {
        const Marks marks = CVQRuler::MeasureMarks(c.nStart, c.nOrigin, c.nLength, c.dUnit);
        EXPECT_EQ(LabelPlaces(marks), c.places) << c.label;
        EXPECT_EQ(LabelValues(marks), c.values) << c.label;
        EXPECT_EQ(marks.ticks.size(), c.nTicks) << c.label;
    }
    // The half-unit ticks are longer than the quarter ones and sit between the labels.
    const Marks marks = CVQRuler::MeasureMarks(0, 0, 100, 36.0);
    EXPECT_EQ(marks.ticks.front().at, -18);
    EXPECT_EQ(marks.ticks.front().from, 8);
    EXPECT_EQ(marks.ticks.front().to, 12);
}

class VQRulerTest : public ScoreViewHitTest
{
protected:
    void SetUp() override
    {
        ScoreViewHitTest::SetUp();
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
        m_pView->UpdateRulers();
    }
    void TearDown() override
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = false;
        ScoreViewHitTest::TearDown();
    }
    CVQRuler& Horz() { return m_pView->GetHorzRuler(); }
    CVQRuler& Vert() { return m_pView->GetVertRuler(); }
    // The client coordinate along a ruler of a page position.
    int Along(const CVQRuler& ruler, int nPos)
    {
        const CPoint origin = m_pView->GetCurrentPageOrigin(true);
        const CPoint scroll = m_pView->GetScrollPosition();
        const int e = ruler.IsVertical() ? origin.y - scroll.y : origin.x - scroll.x;
        return static_cast<int>(nPos * m_pView->GetZoom() / 100 + e) + CVQRuler::kBand;
    }
    const CVQRuler::Position* Find(const CVQRuler& ruler, int nCode)
    {
        for (const CVQRuler::Position& position : ruler.GetPositions()) {
            if (position.code == nCode)
                return &position;
        }
        return nullptr;
    }
    int32_t UndoSteps() { return m_pDocument->GetUndoManager()->GetUndoStackLength(); }
};

TEST_F(VQRulerTest, PressesSelectTheMarkerOnTheirSideAndTheLaterOfTwo)
{
    CVQRuler& ruler = Horz();
    ruler.RemoveAllPositions();
    ruler.AddPosition(20000, 7000, true, false);
    const int x = Along(ruler, 20000);
    // The far half of the band does not reach a near-half marker.
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(x, 15));
    EXPECT_FALSE(ruler.IsDragging());
    m_pView->OnLButtonUp(0, CPoint(x, 15));
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(x, 5));
    EXPECT_EQ(ruler.GetSelected(), 7000);
    m_pView->OnLButtonUp(0, CPoint(x, 5));

    // Two markers within reach of the press: the one added later is dragged.
    const int nNear = static_cast<int>(2 * 100 / m_pView->GetZoom());
    ruler.AddPosition(20000 + nNear, 7100, true, false);
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(x, 5));
    EXPECT_EQ(ruler.GetSelected(), 7100);
    m_pView->OnLButtonUp(0, CPoint(x, 5));
    EXPECT_FALSE(ruler.IsDragging());
}

TEST_F(VQRulerTest, ADragStopsAtThePageEdgeAndAStaleReleaseReportsNothing)
{
    CVQRuler& ruler = Vert();
    ruler.RemoveAllPositions();
    ruler.AddPosition(9000, 7200, true, false);
    const int y = Along(ruler, 9000);
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, CPoint(5, y));
    ASSERT_EQ(ruler.GetSelected(), 7200);
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, CPoint(5, -500));
    EXPECT_EQ(Find(ruler, 7200)->pos, 0);

    // The controller rebuilt the markers meanwhile: the release finds no such code.
    const int32_t steps = UndoSteps();
    m_pView->UpdateRulers();
    m_pView->OnLButtonUp(0, CPoint(5, -500));
    EXPECT_FALSE(ruler.IsDragging());
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(VQRulerTest, DraggedMarkersChangeTheLayoutAsOneStep)
{
    ScoreViewPaintCheck paints(*m_pView);
    struct Case
    {
        const char* label;
        bool bVertical;
        int nCode;
        int nPixels;
    };
    const Case cases[] = {
        {"left indent", false, CScoreContext::kRulerLeftIndent, 30},
        {"space below the last staff", true, CScoreContext::kRulerSpaceBelow + 1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVQRuler& ruler = c.bVertical ? Vert() : Horz();
        const CVQRuler::Position* pMarker = Find(ruler, c.nCode);
        ASSERT_NE(pMarker, nullptr);
        const int nFrom = Along(ruler, pMarker->pos);
        const CPoint press = c.bVertical ? CPoint(5, nFrom) : CPoint(nFrom, 5);
        const CPoint to = c.bVertical ? CPoint(5, nFrom + c.nPixels) : CPoint(nFrom + c.nPixels, 5);
        const int32_t steps = UndoSteps();
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, press);
        ASSERT_EQ(ruler.GetSelected(), c.nCode);
        m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, to);
        const int nDropped = Find(ruler, c.nCode)->pos;
        m_pView->OnLButtonUp(0, to);
        EXPECT_EQ(UndoSteps(), steps + 1);
        // The markers come back from the model where the drag left them.
        m_pView->UpdateRulers();
        ASSERT_NE(Find(ruler, c.nCode), nullptr);
        EXPECT_EQ(Find(ruler, c.nCode)->pos, nDropped);
        QCoreApplication::processEvents();
        paints.Compare(c.label);
    }
}

TEST_F(VQRulerTest, ScreenshotInCentimetresAndInches)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    QImage images[2];
    for (int nUnit : {1, 0}) {
        m_settings.SetPropertyValue_int(CScrollZoomView::kPropPageUnits, nUnit);
        m_pView->UpdateRulers();
        QCoreApplication::processEvents();
        images[nUnit == 1 ? 0 : 1] = Grab();
    }
    ASSERT_TRUE(SaveSideBySide(images[0], images[1], strPath));
}

} // namespace
} // namespace vq::test
