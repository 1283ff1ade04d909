// The selection marks its areas and measures through the editing controller, and takes the
// marks off again the same way.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// A view outside a paint: the controller changes the marks and asks for the areas again.
class MarksOnlyView : public IScoreContextView
{
public:
    bool IsImagePane() const override { return false; }
    bool IsInPrintPreview() const override { return false; }
    // There is no context to draw into, and IsPainting answers false, so marking can reach the
    // screen only by asking for an area to be drawn again.
    CDC* GetDrawingContext() override { return nullptr; }
    void ReleaseDrawingContext(CDC*) override {}
    bool IsPainting() const override { return false; }
    // The rectangle is ignored and only the number of requests is kept, which the test compares
    // after marking.
    void InvalidateContent(const tagRECT&) override { ++m_nInvalidated; }
    void RepaintAll(bool) override {}
    void BumpVisualGeneration() override {}

    int m_nInvalidated = 0;
};

TEST(SelectionHighlightTest, AreasAndMeasuresAreMarkedAndUnmarkedThroughTheController)
{
    test::WholeScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Clef(0, 0, CLEF_TREBLE);
    CStemChunk* pFirst = grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
    CStemChunk* pSecond = grid.Chord(0, 1, 0, 0, 4, 0, {0x88002});
    CScore& score = builder.Finish();
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
    // The order matters: the score is divided into pages, the controller validates it, and only
    // then are the rectangles created that the test fetches from the two stems.
    score.RearrangePages(nullptr);
    MarksOnlyView view;
    CScoreContext context(&score, nullptr, &view);
    context.SetZoom(1.0);
    ASSERT_TRUE(context.Validate_Correct());
    for (CZAZPage* pPage : score.GetPages())
        for (CZAZSystem* pLine : pPage->GetSystems())
            pLine->CreateRectangles(false);
    CStaffRect* pFirstRect = pFirst->GetSingleStaffRect();
    CStaffRect* pSecondRect = pSecond->GetSingleStaffRect();
    ASSERT_NE(pFirstRect, nullptr);
    ASSERT_NE(pSecondRect, nullptr);
    // The measure is taken from the second chord and the area from the first, so each mark can be
    // checked in a bar the other does not touch.
    CMeasure* pMeasure = pSecond->GetParentMeasure();
    ASSERT_NE(pMeasure, nullptr);

    CSelection selection;
    selection.AddStaffRect(pFirstRect);
    selection.AddMeasure(pMeasure);
    // A null measure may be added and must not disturb the marking that follows.
    selection.AddMeasure(nullptr);
    selection.Highlight(&context, 1);
    EXPECT_TRUE(pFirst->IsHighlighted());
    EXPECT_FALSE(pSecond->IsHighlighted()) << "only the selected area";
    EXPECT_TRUE(pMeasure->IsMeasureHighlighted());
    // Two things were marked but only one request was made, so marking the measure asks for no
    // redraw of its own.
    EXPECT_EQ(view.m_nInvalidated, 1) << "the area is drawn again at the next paint";

    // The same call with 0 takes both marks off, going by the areas and measures the selection
    // still holds.
    selection.Highlight(&context, 0);
    EXPECT_FALSE(pFirst->IsHighlighted());
    EXPECT_FALSE(pMeasure->IsMeasureHighlighted());
    // Without a controller nothing happens.
    selection.Highlight(nullptr, 1);
    // The marks were cleared just before, so a call that still marked something without a
    // controller would show here.
    EXPECT_FALSE(pFirst->IsHighlighted());
}

} // namespace
} // namespace vq
