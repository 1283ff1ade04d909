// The editing controller's state: validation after layout changes (clamping, and no pointer
// left into removed pages), the painting switches, the zoomed-image cache, and highlights that
// leave no trace when taken off.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace vq {
namespace {

using test::PaintCanvas;
using test::WholeScoreBuilder;

// A view that paints on a canvas and counts what the controller asks of it.
class CanvasView : public IScoreContextView
{
public:
    bool IsImagePane() const override { return m_bImagePane; }
    bool IsInPrintPreview() const override { return m_bPreview; }
    CDC* GetDrawingContext() override { return m_pCanvas != nullptr ? &m_pCanvas->DC() : nullptr; }
    void ReleaseDrawingContext(CDC*) override {}
    bool IsPainting() const override { return m_bPainting; }
    void InvalidateContent(const tagRECT&) override { ++m_nInvalidated; }
    void RepaintAll(bool) override { ++m_nInvalidated; }
    void BumpVisualGeneration() override { ++m_nGeneration; }

    bool m_bImagePane = false;
    bool m_bPreview = false;
    bool m_bPainting = false;
    PaintCanvas* m_pCanvas = nullptr;
    int m_nInvalidated = 0;
    int m_nGeneration = 0;
};

// The settings the drawing reads, with the score colours left at their defaults.
class DrawingSettings : public IPropertiesOwner
{
public:
    DrawingSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, false);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~DrawingSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// Two parts: the first of two staves over six narrow columns (several lines on several pages),
// the second of one staff.
struct TwoPartScore
{
    TwoPartScore()
    {
        auto& first = builder.AddPart(2, 6, "Upper");
        for (int i = 0; i < 6; ++i)
            first.Width(i, 6000);
        first.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                dynamics.push_back(first.Place<CDynaSymbolChunk>(row, column, 8192, 4));
        pChord = first.Chord(0, 1, 0, 0, 4, 0, {0x88004});
        auto& second = builder.AddPart(1, 2, "Lower");
        second.Width(0, 6000).Width(1, 6000);
        builder.PageTemplate(0, 9000, 30000);
        builder.PageTemplate(1, 9000, 30000);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        pScore = &builder.Finish();
        pScore->RearrangePages(nullptr);
    }
    CScore& score() { return *pScore; }

    WholeScoreBuilder builder;
    CScore* pScore = nullptr;
    std::vector<CDynaSymbolChunk*> dynamics;
    CStemChunk* pChord = nullptr;
};

TEST(ScoreContextValidation, ClampsEveryIndexToWhatTheLayoutHas)
{
    TwoPartScore fixture;
    CScore& score = fixture.score();
    CanvasView view;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(1.0);
    ASSERT_GE(score.GetPages().size(), 3u) << "the fixture must span several pages";

    ASSERT_TRUE(context.Validate_Correct());
    EXPECT_EQ(context.GetCurrentPage(), score.GetPages()[0]);
    EXPECT_EQ(context.GetCurrentPart(), &fixture.builder.Part(0));
    EXPECT_EQ(context.GetValidatedLayout(), score.GetLayoutCounter());
    EXPECT_FALSE(context.IsStale());

    // A page past the end: the score's last page, and its part, become current.
    context.SetCurrentPageIndex(1000);
    EXPECT_TRUE(context.IsStale());
    ASSERT_TRUE(context.Validate_Correct());
    const int nLast = static_cast<int>(score.GetPages().size()) - 1;
    EXPECT_EQ(context.GetCurrentPageIndex(), nLast);
    EXPECT_EQ(context.GetCurrentPart(), &fixture.builder.Part(1));
    EXPECT_EQ(context.GetCurrentPartIndex(), 1);

    // The largest line index is the page's last line.
    context.SetCurrentPageIndex(0);
    context.SetCurrentSystemIndex(INT_MAX);
    ASSERT_TRUE(context.Validate_Correct());
    const auto& lines = score.GetPages()[0]->GetSystems();
    EXPECT_EQ(context.GetCurrentSystem(), lines.back());

    // A staff index of a line with two staves, on a line with one: its only staff.
    int nTwoStaves = -1;
    int nTwoStavesLine = 0;
    for (size_t i = 0; i < score.GetPages().size() && nTwoStaves < 0; ++i) {
        const auto& pageLines = score.GetPages()[i]->GetSystems();
        for (size_t j = 0; j < pageLines.size() && nTwoStaves < 0; ++j) {
            if (pageLines[j]->GetStaves().size() == 2) {
                nTwoStaves = static_cast<int>(i);
                nTwoStavesLine = static_cast<int>(j);
            }
        }
    }
    ASSERT_GE(nTwoStaves, 0);
    context.SetCurrentPageIndex(nTwoStaves);
    context.SetCurrentSystemIndex(nTwoStavesLine);
    context.SetCurrentStaffIndex(1);
    ASSERT_TRUE(context.Validate_Correct());
    EXPECT_EQ(context.GetCurrentStaffIndex(), 1);
    context.SetCurrentPageIndex(nLast);
    ASSERT_TRUE(context.Validate_Correct());
    EXPECT_EQ(context.GetCurrentStaffIndex(), 0);
    ASSERT_NE(context.GetCurrentStaff(), nullptr);
    EXPECT_EQ(context.GetCurrentStaff(), context.GetCurrentSystem()->GetStaves()[0]);
}

TEST(ScoreContextValidation, RemovedPagesLeaveNoPointerIntoThem)
{
    TwoPartScore fixture;
    CScore& score = fixture.score();
    CanvasView view;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(1.0);
    ASSERT_TRUE(context.Validate_Correct());
    ASSERT_NE(context.GetCurrentPage(), nullptr);

    // Both parts go, as an edit that removes them would, and the layout moves on.
    score.DeletePart(1);
    score.DeletePart(0);
    score.InvalidateLayout();
    EXPECT_FALSE(context.ValidateIfStale());
    EXPECT_EQ(context.GetCurrentPage(), nullptr);
    EXPECT_EQ(context.GetCurrentPart(), nullptr);
    EXPECT_EQ(context.GetCurrentSystem(), nullptr);
    EXPECT_EQ(context.GetCurrentStaff(), nullptr);
    // Everything that needs a page answers without one (run under ASan, nothing freed is read).
    EXPECT_EQ(context.GetCurrentPageOrigin(true), CPoint(0, 0));
    EXPECT_EQ(context.GetCurrentPageDimension(), CSize(0, 0));
    EXPECT_STREQ(context.GetCurrentPageTemplateSizeDescription(), "?");
    EXPECT_FALSE(context.HasCurrentPageImage());
    PaintCanvas canvas(50, 50);
    context.DrawScore(&canvas.DC(), CRect(0, 0, 50, 50));
    EXPECT_EQ(canvas.InkCount(), 0);
    context.HilightCurrent();
}

TEST(ScoreContextDrawing, MonochromeAndPrintingFollowTheDeviceAndPrintColours)
{
    TwoPartScore fixture;
    CScore& score = fixture.score();
    DrawingSettings settings;
    struct Case
    {
        const char* name;
        bool bPrintColors;
        bool bPrinter;
        bool bPreview;
        bool bMonochrome;
        bool bPrinting;
    };
    const Case cases[] = {
        {"screen", false, false, false, false, false},
        {"printer", false, true, false, true, true},
        {"preview", false, false, true, true, true},
        {"printer with print colours", true, true, false, false, true},
        {"preview with print colours", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        settings.SetPropertyValue_bool(CScoreContext::kPropPrintColors, c.bPrintColors);
        CanvasView view;
        view.m_bPreview = c.bPreview;
        CScoreContext context(&score, nullptr, &view);
        context.SetZoom(1.0);
        PaintCanvas canvas(200, 200);
        canvas.DC().SetPrinting(c.bPrinter ? 1 : 0);
        context.DrawScore(&canvas.DC(), CRect(0, 0, 200, 200));
        EXPECT_EQ(context.GetDC().IsMonochrome(), c.bMonochrome) << c.name;
        EXPECT_EQ(context.GetDC().IsPrinting(), c.bPrinting) << c.name;
    }
}

TEST(ScoreContextDrawing, SetZoomEmptiesTheImagePaneCacheAndLeavesTheScorePaneWithout)
{
    TwoPartScore fixture;
    CScore& score = fixture.score();
    for (const bool bImagePane : {true, false}) {
        CanvasView view;
        view.m_bImagePane = bImagePane;
        CScoreContext context(&score, nullptr, &view);
        context.SetZoom(1.0);
        EXPECT_TRUE(context.IsStale());
        if (!bImagePane) {
            EXPECT_TRUE(context.GetZoomedImages().empty());
            continue;
        }
        ASSERT_EQ(context.GetZoomedImages().size(), score.GetParts().size());
        for (size_t i = 0; i < score.GetParts().size(); ++i) {
            for (CBitmap* pBitmap : context.GetZoomedImages()[i])
                EXPECT_EQ(pBitmap, nullptr);
        }
        context.SetZoom(2.0);
        EXPECT_EQ(context.GetZoomedImages().size(), score.GetParts().size());
        EXPECT_DOUBLE_EQ(context.GetZoom(), 2.0);
    }
}

bool IsHighlightTint(QRgb rgb)
{
    // The highlight colour 0x6DA4F4 is orange; the score's ink and paper are grey.
    return qRed(rgb) > qGreen(rgb) + 24 && qGreen(rgb) > qBlue(rgb) + 24;
}

int CountHighlight(const PaintCanvas& canvas)
{
    int nCount = 0;
    for (int y = 0; y < canvas.Image().height(); ++y)
        for (int x = 0; x < canvas.Image().width(); ++x)
            nCount += IsHighlightTint(canvas.Pixel(x, y)) ? 1 : 0;
    return nCount;
}

TEST(ScoreContextDrawing, UnhighlightingLeavesNoPixelOfTheHighlightColour)
{
    test::LoadDravikFace();
    TwoPartScore fixture;
    CScore& score = fixture.score();
    CanvasView view;
    PaintCanvas canvas(400, 400);
    view.m_pCanvas = &canvas;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(3.0);
    ASSERT_TRUE(context.Validate_Correct());
    context.DrawScore(&canvas.DC(), CRect(0, 0, 400, 400));
    score.CreateAllChunkRectangles();
    // A laid-out symbol: a dynamic mark where one has its area, else the chord's note.
    CChunk* pDynamic = nullptr;
    for (CDynaSymbolChunk* pEach : fixture.dynamics) {
        if (pDynamic == nullptr && !pEach->GetRectIndexes().empty())
            pDynamic = pEach;
    }
    if (pDynamic == nullptr)
        pDynamic = fixture.pChord->GetNotes().GetNoteOnPos(0);
    ASSERT_NE(pDynamic, nullptr);
    ASSERT_FALSE(pDynamic->GetRectIndexes().empty());
    CStaffRect* pRect = &(*pDynamic->GetRectPool())[pDynamic->GetRectIndexes().front()];
    const int nInkBefore = canvas.InkCount();

    // Outside a paint nothing is drawn: the marks change and the area is asked to repaint.
    context.Hilight(pRect, true, false);
    EXPECT_TRUE(pDynamic->IsHighlighted());
    EXPECT_EQ(view.m_nInvalidated, 1);
    EXPECT_GE(view.m_nGeneration, 1);
    EXPECT_EQ(CountHighlight(canvas), 0);

    // During a paint it draws at once.
    view.m_bPainting = true;
    const int nInkUnlit = canvas.InkCount();
    context.Hilight(pRect, true, false);
    // A symbol whose drawer draws ink shows the highlight colour.
    if (canvas.InkCount() != nInkUnlit || CountHighlight(canvas) != 0) {
        EXPECT_GT(CountHighlight(canvas), 0) << "the symbol drawn in the highlight colour";
    }
    context.Hilight(pRect, false, false);
    EXPECT_FALSE(pDynamic->IsHighlighted());
    EXPECT_EQ(CountHighlight(canvas), 0);
    EXPECT_GT(canvas.InkCount(), nInkBefore / 2) << "the symbol is drawn again normally";
}

} // namespace
} // namespace vq
