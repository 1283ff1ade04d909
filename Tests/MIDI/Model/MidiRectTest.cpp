// The shapes of the graphic MIDI views drawn through the real device context and hit by
// position: note bars that stop a pixel short where the note ends and stay open where a tied
// chain goes on, a chain that lights up as one under the mouse, the outline of a selected
// event, program-change triangles, a measure that repeats the last one, and shapes whose event
// is gone.

#include "MIDI/Model/MidiRect.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMeasureRect.h"
#include "Support/DravikFace.h"
#include "Support/MidiTestEvents.h"
#include "Support/PaintCanvas.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr COLORREF kFill = 0x0000FF;      // red
constexpr COLORREF kHighlight = 0x00FF00; // green
constexpr COLORREF kBorder = 0xFF0000;    // blue, so that it differs from the fill
constexpr QRgb kGrey = 0xFF808080;

QRgb Rgb(COLORREF cr)
{
    return qRgb(static_cast<int>(cr & 0xFF), static_cast<int>((cr >> 8) & 0xFF), static_cast<int>((cr >> 16) & 0xFF));
}

// One measure shape a measure: 40 ticks wide, 20 high, side by side from x = 10.
struct Measures
{
    explicit Measures(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            auto pRect = std::make_unique<CMidiMeasureRect>(nullptr, this);
            pRect->SetRect(10 + 40 * i, 10, 50 + 40 * i, 30);
            rects.push_back(std::move(pRect));
        }
    }
    // A note bar in measure i, relative to its measure.
    template <class Shape = CMidiRect>
    Shape* Add(int i, int l, int t, int r, int b, CMidiTrackEvent* pEvent = nullptr)
    {
        auto* pShape = new Shape(pEvent);
        pShape->SetRect(l, t, r, b);
        pShape->m_crBorder = kBorder;
        rects[static_cast<size_t>(i)]->Add(pShape);
        return pShape;
    }
    void Draw(CDC& dc, double fX = 1.0, double fY = 1.0)
    {
        for (auto& pRect : rects)
            pRect->Draw(&dc, fX, fY);
    }
    std::vector<std::unique_ptr<CMidiMeasureRect>> rects;
};

// A tied note over three measures: from 20 ticks into the first to 15 ticks into the third.
std::vector<CMidiRect*> TiedChain(Measures& measures)
{
    CMidiRect* pFirst = measures.Add(0, 20, 5, 40, 15);
    CMidiRect* pSecond = measures.Add(1, 0, 5, 40, 15);
    CMidiRect* pThird = measures.Add(2, 0, 5, 15, 15);
    pSecond->LinkAfter(pFirst);
    pThird->LinkAfter(pSecond);
    return {pFirst, pSecond, pThird};
}

// The last pixel of a colour in row y from x0 on, or -1.
int LastOf(const PaintCanvas& canvas, int y, int x0, QRgb colour)
{
    int nLast = -1;
    for (int x = x0; x < canvas.Image().width(); ++x)
        if (canvas.Pixel(x, y) == colour)
            nLast = x;
    return nLast;
}

// The device context draws its one-pixel lines smoothed: a line shows as light pixels.
bool IsLight(QRgb rgb)
{
    return qRed(rgb) > 0xC0 && qGreen(rgb) > 0xC0 && qBlue(rgb) > 0xC0;
}

bool LightNear(const PaintCanvas& canvas, int x, int y, bool bAcross)
{
    for (int d = -1; d <= 1; ++d)
        if (IsLight(canvas.Pixel(bAcross ? x + d : x, bAcross ? y : y + d)))
            return true;
    return false;
}

TEST(MidiEventShapes, ANoteEndsAPixelShortAndAChainStaysOpenWhereItGoesOn)
{
    // Two bars of the same 20 ticks: one ends its note, one goes on into the next measure.
    {
        PaintCanvas canvas(160, 40);
        Measures measures(2);
        measures.Add(0, 10, 2, 30, 6);
        CMidiRect* pGoesOn = measures.Add(0, 10, 12, 30, 16);
        measures.Add(1, 0, 12, 10, 16)->LinkAfter(pGoesOn);
        measures.Draw(canvas.DC());
        const int nEnds = LastOf(canvas, 14, 0, Rgb(kFill));
        const int nOn = LastOf(canvas, 24, 0, Rgb(kFill));
        ASSERT_GT(nEnds, 0);
        EXPECT_EQ(LastOf(canvas, 14, 45, Rgb(kFill)), -1) << "nothing of the first bar after its end";
        EXPECT_GT(nOn, nEnds) << "the piece that goes on is filled into the next measure";
        PaintCanvas alone(160, 40);
        Measures single(1);
        single.Add(0, 10, 12, 30, 16);
        single.Draw(alone.DC());
        EXPECT_EQ(LastOf(alone, 24, 0, Rgb(kFill)), nEnds) << "the same note on a lower row ends alike";
        PaintCanvas piece(160, 40);
        Measures one(1);
        auto* pFirst = one.Add(0, 10, 12, 30, 16);
        auto pNext = std::make_unique<CMidiRect>(nullptr);
        pNext->LinkAfter(pFirst);
        one.Draw(piece.DC());
        EXPECT_EQ(LastOf(piece, 24, 0, Rgb(kFill)), nEnds + 1) << "a piece with a next one fills its last pixel too";
    }

    // The white outline of measures with outline 1, on grey: round the chain, not between its
    // pieces.
    PaintCanvas canvas(160, 40);
    canvas.Painter().fillRect(QRect(0, 0, 160, 40), QColor(kGrey));
    Measures measures(3);
    for (auto& pRect : measures.rects)
        pRect->m_nOutline = 1;
    TiedChain(measures); // x 30 to 105, y 15 to 25
    measures.Draw(canvas.DC());
    struct Probe
    {
        const char* what;
        int x;
        int y;
        bool bAcross; // looked for left and right of x, else above and below y
        bool bBorder;
    };
    const Probe probes[] = {
        {"the first piece's left edge", 30, 20, true, true},
        {"where the first piece meets the second", 50, 20, true, false},
        {"where the second piece meets the third", 90, 20, true, false},
        {"the third piece's right edge, a pixel short of 105", 104, 20, true, true},
        {"the top edge over the middle piece", 70, 15, false, true},
        {"the bottom edge under the middle piece", 70, 25, false, true},
        {"inside the middle piece", 70, 20, false, false},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(LightNear(canvas, probe.x, probe.y, probe.bAcross), probe.bBorder)
            << probe.what << ": row " << canvas.Row(probe.y, 25, 110);
    EXPECT_FALSE(IsLight(canvas.Pixel(108, 20))) << "past the chain";
}

TEST(MidiEventShapes, HoverRaisesAndLowersEveryPieceOfTheChain)
{
    Measures measures(3);
    const std::vector<CMidiRect*> chain = TiedChain(measures);
    const auto counts = [&chain] {
        std::vector<int> result;
        for (const CMidiRect* pPiece : chain)
            result.push_back(pPiece->GetSelectionCount());
        return result;
    };
    struct Step
    {
        size_t nPiece;
        bool bOn;
        std::vector<int> counts;
        QRgb colour;
    };
    const Step steps[] = {
        {1, true, {1, 1, 1}, Rgb(kHighlight)}, // hover over the middle piece
        {0, false, {0, 0, 0}, Rgb(kFill)},     // hover left, from the first piece
        {2, false, {0, 0, 0}, Rgb(kFill)},     // a count of 0 stays 0
        {2, true, {1, 1, 1}, Rgb(kHighlight)}, // from the last piece
        {0, true, {2, 2, 2}, Rgb(kHighlight)}, {1, false, {1, 1, 1}, Rgb(kHighlight)}, // still raised once
    };
    for (const Step& step : steps) {
        chain[step.nPiece]->SetSelected(step.bOn);
        EXPECT_EQ(counts(), step.counts);
        PaintCanvas canvas(160, 40);
        measures.Draw(canvas.DC());
        for (const int x : {35, 70, 100})
            EXPECT_EQ(canvas.Pixel(x, 20), step.colour) << "x " << x;
    }
    EXPECT_EQ(chain[0]->GetTiedLogicRect(), CRect(30, 15, 105, 25)) << "the chain's area in the view";
    EXPECT_EQ(chain[1]->GetLogicRect(), CRect(50, 15, 90, 25));
}

TEST(MidiEventShapes, ASelectedEventIsOutlinedWithATwoPixelBorder)
{
    TestChannelEvent event(1, CMidiTrackEvent::kNoteOn);
    event.Select();
    PaintCanvas canvas(80, 40);
    Measures measures(1);
    measures.Add(0, 10, 5, 30, 15, &event);
    measures.Draw(canvas.DC());
    // Note from x 20 to 40, y 15 to 25: a blue frame two pixels wide over the red fill.
    const QRgb blue = Rgb(kBorder);
    EXPECT_EQ(canvas.Pixel(30, 15), blue) << "top edge";
    EXPECT_EQ(canvas.Pixel(30, 25), blue) << "bottom edge";
    EXPECT_EQ(canvas.Pixel(20, 20), blue) << "left edge";
    EXPECT_EQ(canvas.Pixel(39, 20), blue) << "right edge, a pixel short of the end";
    EXPECT_EQ(canvas.Pixel(30, 20), Rgb(kFill)) << "inside";
    int nBlueRows = 0;
    for (int y = 12; y < 20; ++y)
        nBlueRows += canvas.Pixel(30, y) == blue ? 1 : 0;
    EXPECT_EQ(nBlueRows, 2) << "the top edge is two pixels thick";

    // Unselected with outline 0: no border at all.
    event.Unselect();
    PaintCanvas plain(80, 40);
    measures.Draw(plain.DC());
    EXPECT_EQ(plain.Pixel(31, 16), Rgb(kFill)) << "under the top edge";
    EXPECT_EQ(plain.Pixel(21, 21), Rgb(kFill)) << "inside the left edge";
}

TEST(MidiEventShapes, AProgramChangeTriangleAndItsHitTest)
{
    // Zoomed height 11 (0 to 11): half-width h = 5. The apex line is x 30 of the view (the
    // measure starts at 10, the mark at 20).
    Measures measures(1);
    auto* pMark = measures.Add<CMidiPChRect>(0, 20, 0, 20, 11);
    measures.rects[0]->SetRect(10, 0, 50, 20);
    struct Case
    {
        int x;
        int y;
        bool bInside;
    };
    const Case cases[] = {
        {35, 0, true},   {36, 0, false}, {25, 0, true},  {24, 0, false},  {30, 11, true},
        {30, 12, false}, {32, 7, true},  {32, 8, false}, {30, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pMark->PtInTriangle(c.x, c.y, 1.0, 1.0), c.bInside) << c.x << ", " << c.y;
    EXPECT_EQ(pMark->GetZoomedLogicRect(1.0, 1.0), CRect(25, 0, 35, 11));
    // At twice the width and half the height the mark keeps its apex at the doubled time.
    EXPECT_EQ(pMark->GetZoomedLogicRect(2.0, 0.5), CRect(58, 0, 62, 5));

    PaintCanvas canvas(60, 20);
    canvas.Painter().fillRect(QRect(0, 0, 60, 20), QColor(kGrey));
    measures.Draw(canvas.DC());
    // Filled between the edges, narrowing from the top (x 25 to 35) to the apex (30, 11).
    struct Probe
    {
        int x;
        int y;
        bool bFilled;
    };
    const Probe probes[] = {{30, 2, true},  {27, 2, true},  {33, 2, true},  {30, 6, true},
                            {26, 9, false}, {34, 9, false}, {37, 2, false}, {30, 14, false}};
    for (const Probe& probe : probes)
        EXPECT_EQ(canvas.Pixel(probe.x, probe.y) == Rgb(kFill), probe.bFilled)
            << probe.x << ", " << probe.y << ": row " << canvas.Row(probe.y, 22, 38);
}

TEST(MidiEventShapes, ShapesAreFoundByPositionAndOrderedByTheirLeftEdge)
{
    Measures measures(1);
    CMidiMeasureRect& measure = *measures.rects[0]; // (10, 10)-(50, 30)
    CMidiRect* pLate = measures.Add(0, 20, 0, 30, 4);
    CMidiRect* pEarly = measures.Add(0, 0, 5, 10, 9);
    CMidiRect* pTie = measures.Add(0, 20, 10, 25, 14);
    CMidiRect* pHidden = measures.Add<CMidiControllerRect>(0, 35, 15, 40, 19);
    pHidden->m_bHitTestable = false;
    struct Case
    {
        const char* what;
        int x;
        int y;
        double fZoom; // 0: the test in logic units
        CMidiRect* pExpected;
    };
    const Case cases[] = {
        {"top-left corner, edges count", 30, 10, 0, pLate},
        {"bottom-right corner", 40, 14, 0, pLate},
        {"just right of it", 41, 12, 0, nullptr},
        {"the earlier one", 15, 17, 0, pEarly},
        {"a shape that is not hit-testable is passed over", 47, 27, 0, nullptr},
        {"zoomed twice: the measure from 20, the late one from 40 in it", 60, 20, 2.0, pLate},
        {"the same point at zoom 1 misses", 60, 20, 1.0, nullptr},
        {"the zoomed test takes any shape", 95, 55, 2.0, pHidden},
    };
    for (const Case& c : cases) {
        CMidiRect* pFound = c.fZoom == 0 ? measure.FindRect(c.x, c.y) : measure.FindRect(c.x, c.y, c.fZoom, c.fZoom);
        EXPECT_EQ(pFound, c.pExpected) << c.what;
    }
    EXPECT_EQ(measure.FindRectForVelocityController(35, 100), pLate) << "anywhere in the 128 values over it";
    EXPECT_EQ(measure.FindRectForVelocityController(35, 139), nullptr);

    measure.Sort();
    std::vector<CMidiRect*> order(measure.GetShapes().begin(), measure.GetShapes().end());
    EXPECT_EQ(order, (std::vector<CMidiRect*>{pEarly, pLate, pTie, pHidden})) << "equal lefts keep their order";
    EXPECT_TRUE(MidiRectComparer()(pEarly, pLate));
    EXPECT_FALSE(MidiRectComparer()(pLate, pTie));
    measure.Remove(measure.Find(pLate));
    EXPECT_EQ(measure.FindRect(35, 12), nullptr);
    EXPECT_EQ(measure.Find(pLate), measure.GetShapes().end());
}

TEST(MidiEventShapes, AShapeWhoseEventIsGoneIsDrawnPlainAndStillFound)
{
    auto* pEvent = new TestChannelEvent(1, CMidiTrackEvent::kNoteOn);
    pEvent->Select();
    pEvent->Highlight();
    Measures measures(1);
    CMidiRect* pShape = measures.Add(0, 10, 5, 30, 15, pEvent);
    EXPECT_EQ(pEvent->GetViewRect(&measures), pShape) << "the event knows its shape in this view";
    delete pEvent;
    EXPECT_EQ(pShape->GetEvent(), nullptr);
    PaintCanvas canvas(80, 40);
    measures.Draw(canvas.DC());
    EXPECT_EQ(canvas.Pixel(31, 16), Rgb(kFill)) << "no outline and no highlight";
    EXPECT_EQ(canvas.Pixel(30, 20), Rgb(kFill));
    EXPECT_EQ(measures.rects[0]->FindRect(30, 20), pShape);
    measures.rects[0]->Clear();
    EXPECT_TRUE(measures.rects[0]->GetShapes().empty());
}

TEST(MidiEventShapes, ARepeatedMeasureShowsOnlyItsSign)
{
    LoadDravikFace();
    CMidiMeasure measure(1);
    measure.SetRepeatLastMeasure(true);
    CMidiMeasureRect rect(&measure, &measure);
    rect.SetRect(0, 0, 200, 160);
    auto* pNote = new CMidiRect(nullptr);
    pNote->SetRect(0, 0, 200, 160);
    rect.Add(pNote);
    PaintCanvas canvas(200, 160);
    rect.Draw(&canvas.DC(), 1.0, 1.0);
    const QRect ink = canvas.InkBounds();
    ASSERT_FALSE(ink.isEmpty()) << "the sign shows";
    EXPECT_NE(canvas.Pixel(2, 2), Rgb(kFill)) << "the note is not drawn";
    EXPECT_LT(ink.width(), 120);
    EXPECT_NEAR(ink.center().x(), 100, 12) << "centred across";
    EXPECT_NEAR(ink.center().y(), 80, 24) << "about the middle";

    measure.SetRepeatLastMeasure(false);
    PaintCanvas plain(200, 160);
    rect.Draw(&plain.DC(), 1.0, 1.0);
    EXPECT_EQ(plain.Pixel(100, 80), Rgb(kFill)) << "an ordinary measure draws its notes";
}

// A sheet to look at: a tied chain over three measures (one piece hovered), a selected note, a
// program-change mark and a repeated measure, at four times the size.
TEST(MidiEventShapes, ScreenshotOfASheetOfShapes)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    LoadDravikFace();
    PaintCanvas canvas(880, 240);
    canvas.Painter().fillRect(QRect(0, 0, 880, 240), QColor(0x70, 0x70, 0x70));
    Measures measures(4);
    for (auto& pRect : measures.rects)
        pRect->m_nOutline = 1;
    const std::vector<CMidiRect*> chain = TiedChain(measures);
    TestChannelEvent selected(2, CMidiTrackEvent::kNoteOn);
    selected.Select();
    measures.Add(0, 2, 15, 14, 19, &selected);
    auto* pMark = measures.Add<CMidiPChRect>(1, 10, 0, 10, 4);
    pMark->m_crFill = 0x008000;
    CMidiMeasure repeat(3);
    repeat.SetRepeatLastMeasure(true);
    CMidiMeasureRect repeatRect(&repeat, &measures);
    repeatRect.SetRect(170, 5, 210, 55);
    measures.Draw(canvas.DC(), 4.0, 4.0);
    repeatRect.Draw(&canvas.DC(), 4.0, 4.0);
    PaintCanvas hovered(880, 240);
    hovered.Painter().fillRect(QRect(0, 0, 880, 240), QColor(0x70, 0x70, 0x70));
    chain[1]->SetSelected(true);
    measures.Draw(hovered.DC(), 4.0, 4.0);
    repeatRect.Draw(&hovered.DC(), 4.0, 4.0);
    EXPECT_TRUE(Joined(canvas.Image(), hovered.Image(), true).save(path, "PNG"));
}

} // namespace
} // namespace vq::test
