// Splitting, joining and removing measures: where the chunks land, what the recognition
// rectangles become, what is carried over, and that each edit is one undo step.

#include "Score/File/ScoreObjectList.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/MeasureProbe.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::EventPositions;
using test::MarkerPositions;
using test::OperationTestDocument;
using test::ScoreBuilder;

// Checks the edits that change a measure's extent or existence: dividing, joining, clearing,
// scaling, handing signatures on, removing and trimming spans. Most tests build a small grid with
// ScoreBuilder, call the edit directly with a null operator and compare event or marker positions.
// Those positions run from 0 to 32768 within a measure, so a divide or join has to rescale them. A
// table of build and edit pairs repeats the main edits with an operator and compares saved bytes
// after undo and redo. The constant is the width reserved in front of the measure's inside.
constexpr int32_t kBeginZone = 1000;

TEST(MeasureStructureTest, DivideStretchesBothHalvesAndNeverDividesByZero)
{
    struct Case
    {
        const char* name;
        int32_t x;
        int32_t insideWidth;
        std::vector<int32_t> events;
        std::vector<int32_t> kept;
        std::vector<int32_t> moved;
    };
    // The split is (x - begin zone) x 32768 / inside width, held within 1 to 32767 so that both
    // halves keep a length to divide by. Middle: the split is 16384, so 8192 stretches to 16384,
    // and 24576 becomes (24576 - 16384) x 2 = 16384. Left edge: the split is 1, so 16384 becomes
    // 16383 x 32768 / 32767 = 16383. With no inside the split falls back to 16384. An event
    // exactly on the split moves to the second measure.
    const Case cases[] = {
        {"middle", kBeginZone + 16384, 32768, {8192, 16384, 24576}, {16384}, {0, 16384}},
        {"at the left edge", kBeginZone, 32768, {0, 16384, 32768}, {0}, {16383, 32768}},
        {"at the right edge", kBeginZone + 32768, 32768, {0, 16384, 32768}, {0, 16384}, {32768}},
        {"no inside", kBeginZone + 500, 0, {0, 16384, 32768}, {0}, {0, 32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder grid(1, 2);
        grid.LaidOut(0, 0, CMeasure::kDefaultLineDistance, kBeginZone);
        // The system width includes the begin zone, so the zone is added to leave exactly the
        // wanted inside. A width of 0 for the inside is the case that would otherwise divide by
        // zero.
        grid.System(0)->SetCurrentWidth(kBeginZone + c.insideWidth);
        for (int32_t position : c.events)
            grid.Event(0, 0, position);
        grid.Measure(0, 0)->DivideMeasure(c.x, grid.Measure(0, 1), nullptr);
        EXPECT_EQ(EventPositions(grid.Measure(0, 0)), c.kept);
        EXPECT_EQ(EventPositions(grid.Measure(0, 1)), c.moved);
    }
}

TEST(MeasureStructureTest, DivideCutsTheRecognitionRectangleUnlessTheWidthIsZero)
{
    ScoreBuilder grid(1, 2);
    grid.LaidOut(0, 0, CMeasure::kDefaultLineDistance, kBeginZone)
        .Recognised(0, 0, 2, CRect(100, 10, 1100, 50))
        .Width(0, 20000);
    grid.Measure(0, 0)->DivideMeasure(10000, grid.Measure(0, 1), nullptr);
    // The rectangle is cut by the share of the whole system width, begin zone included: 100 + 1000
    // x 10000 / 20000 = 600. The events are split by the inside width instead, so the two cuts
    // need not agree.
    EXPECT_EQ(grid.Measure(0, 0)->GetRecogRect().GetRect(), CRect(100, 10, 600, 50));
    EXPECT_EQ(grid.Measure(0, 1)->GetRecogRect().GetRect(), CRect(600, 10, 1100, 50));
    EXPECT_EQ(grid.Measure(0, 1)->GetRecogRect().GetPage(), 2);

    // Outside a system both widths are 0: the split falls in the middle and the rectangle stays.
    CMeasure lone(1);
    CMeasure next(2);
    lone.SetRecogRectDirect(CRecogRect(2, CRect(100, 10, 1100, 50)));
    lone.DivideMeasure(10000, &next, nullptr);
    EXPECT_EQ(lone.GetRecogRect().GetRect(), CRect(100, 10, 1100, 50));
    // With no width there is no share to cut by, so the new measure gets no rectangle rather than
    // a guessed one.
    EXPECT_FALSE(next.GetRecogRect().HasRect());
}

TEST(MeasureStructureTest, JoinSharesTheMeasureByWidthAndKeepsRepeatOnlyWhenBothHadIt)
{
    struct Case
    {
        const char* name;
        int32_t firstWidth;
        int32_t secondWidth;
        bool firstRepeats;
        bool secondRepeats;
        std::vector<int32_t> expected;
        bool repeats;
    };
    // The first measure gets the share first / (first + second) of the 32768 units. For 10000 and
    // 30000 that is 8192: its events land on 0 and 8192, and those of the second on 8192 and
    // 32768. Two zero widths are shared equally instead of dividing by zero. The events that meet
    // at the seam stay two separate events.
    const Case cases[] = {
        {"equal widths", 20000, 20000, false, false, {0, 16384, 16384, 32768}, false},
        {"one to three", 10000, 30000, true, false, {0, 8192, 8192, 32768}, false},
        {"both empty systems", 0, 0, true, true, {0, 16384, 16384, 32768}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder grid(1, 2);
        grid.Width(0, c.firstWidth).Width(1, c.secondWidth);
        for (int column : {0, 1}) {
            grid.Event(0, column, 0);
            grid.Event(0, column, 32768);
        }
        grid.Measure(0, 0)->SetRepeatLastMeasureDirect(c.firstRepeats);
        grid.Measure(0, 1)->SetRepeatLastMeasureDirect(c.secondRepeats);
        grid.Measure(0, 0)->JoinMeasureWith(grid.Measure(0, 1), nullptr, false);
        EXPECT_EQ(EventPositions(grid.Measure(0, 0)), c.expected);
        // The chunks are moved and not copied, so the second measure ends up empty.
        EXPECT_TRUE(grid.Measure(0, 1)->IsEmpty());
        EXPECT_EQ(grid.Measure(0, 0)->GetRepeatLastMeasure(), c.repeats);
    }
}

TEST(MeasureStructureTest, JoinUnitesRectanglesOfOnePageOnly)
{
    for (const int32_t secondPage : {3, 4}) {
        ScoreBuilder grid(1, 2);
        grid.Recognised(0, 0, 3, CRect(100, 20, 500, 60)).Recognised(0, 1, secondPage, CRect(500, 10, 900, 50));
        grid.Measure(0, 0)->JoinMeasureWith(grid.Measure(0, 1), nullptr, true);
        const CRecogRect& joined = grid.Measure(0, 0)->GetRecogRect();
        if (secondPage == 3) {
            EXPECT_EQ(joined.GetPage(), 3);
            // The union takes the outer edge on each side: top 10 comes from the second rectangle,
            // bottom 60 from the first.
            EXPECT_EQ(joined.GetRect(), CRect(100, 10, 900, 60));
        } else {
            // Rectangles on different pages have no common area, and the joined measure drops its
            // own as well instead of keeping one that covers half of it.
            EXPECT_FALSE(joined.HasRect());
        }
    }
}

TEST(MeasureStructureTest, RemoveAllWithoutAllLeavesSpans)
{
    ScoreBuilder grid(1, 2);
    // Without events: removing an event takes the spans hanging on it along.
    grid.Slur(0, 0, 1000, 0, 9000);
    grid.Place<CTextChunk>(0, 0, 4000);
    grid.Measure(0, 0)->RemoveAll(nullptr, 0, false);
    EXPECT_EQ(grid.Measure(0, 0)->GetFirstChunk(CTextChunk::kTag), nullptr);
    // Without the flag the text goes, but both slur markers stay where they were; the second call,
    // with the flag set, clears them too.
    EXPECT_EQ(MarkerPositions(grid.Measure(0, 0)), (std::vector<int32_t>{1000, 9000}));
    grid.Measure(0, 0)->RemoveAll(nullptr, 0, true);
    EXPECT_TRUE(grid.Measure(0, 0)->IsEmpty());
}

TEST(MeasureStructureTest, ScaleAndCarrySignaturesTextsAndTemposToATarget)
{
    ScoreBuilder grid(1, 3);
    grid.Key(0, 0, 3).Clef(0, 0, CLEF_BASS);
    grid.Place<CTextChunk>(0, 0, 5000);
    grid.Event(0, 0, 6000);
    CMeasure* pMeasure = grid.Measure(0, 0);
    // The scale is in percent and acts on the layout distances. Logical positions are left alone,
    // which is why the text and the event are still expected at 5000 and 6000 further down.
    pMeasure->Scale(nullptr, 50);
    EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), CMeasure::kDefaultTopDistance / 2);
    EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), CMeasure::kDefaultLineDistance / 2);
    pMeasure->MoveSignaturesTo(nullptr, grid.Measure(0, 1));
    CMeasure* pTarget = grid.Measure(0, 1);
    ASSERT_TRUE(pTarget->IsKeySignatureFirst());
    EXPECT_EQ(pTarget->GetKeySignature()->GetCount(), 3);
    ASSERT_NE(pTarget->GetFirstChunk(CClefChunk::kTag), nullptr);
    EXPECT_EQ(static_cast<CClefChunk*>(pTarget->GetFirstChunk(CClefChunk::kTag))->GetClefType(), CLEF_BASS);
    EXPECT_EQ(pMeasure->GetFirstChunk(CClefChunk::kTag), nullptr);
    pMeasure->MoveTextAndTempo(nullptr, pTarget);
    ASSERT_NE(pTarget->GetFirstChunk(CTextChunk::kTag), nullptr);
    EXPECT_EQ(pTarget->GetFirstChunk(CTextChunk::kTag)->GetLogicalPos(), 5000);
    // Notes stay behind: the event is still in the source after its signatures and text have gone.
    EXPECT_EQ(EventPositions(pMeasure), std::vector<int32_t>{6000});
}

TEST(MeasureStructureTest, LayoutCopiedToAnOssiaIsScaledDown)
{
    ScoreBuilder grid(2, 1);
    grid.Ossia(1);
    CMeasure* pNormal = grid.Measure(0, 0);
    CMeasure* pOssia = grid.Measure(1, 0);
    pNormal->CopyPropertiesTo(pOssia, nullptr, false, true);
    EXPECT_EQ(pOssia->GetFavouriteMeasureParam(CMeasure::kTopDistance), 571);
    EXPECT_EQ(pOssia->GetFavouriteMeasureParam(CMeasure::kLineDistance), 456);
    // The way back starts from the ossia's whole numbers: 571 x 4 = 2284 for the top distance and
    // 456 x 4 / 3 = 608 for the line distance. This copy relies on the one above having set them.
    pOssia->CopyPropertiesTo(pNormal, nullptr, false, true);
    EXPECT_EQ(pNormal->GetFavouriteMeasureParam(CMeasure::kTopDistance), 2284);
    EXPECT_EQ(pNormal->GetFavouriteMeasureParam(CMeasure::kLineDistance), 608);
}

// Each edit is one undo step over a whole score.
struct UndoCase
{
    const char* name;
    // Both members are plain function pointers, so the lambdas in the table cannot capture
    // anything. The build step runs before the document is finished, the edit inside the undo
    // check.
    void (*build)(ScoreBuilder& grid);
    void (*edit)(OperationTestDocument& doc, CScoreOperator& op);
};

const UndoCase kUndoCases[] = {
    {"divide",
     [](ScoreBuilder& grid) {
         grid.LaidOut(0, 0, CMeasure::kDefaultLineDistance, kBeginZone).Recognised(0, 0, 1, CRect(0, 0, 800, 40));
         grid.Chord(0, 0, 8192, 0, CDurationChunk::kQuarter, 0, {0x10});
         grid.Chord(0, 0, 16384, 0, CDurationChunk::kQuarter, 0, {0x12});
         grid.Place<CTextChunk>(0, 0, 24576);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Measure(0, 0)->DivideMeasure(kBeginZone + 16384, doc.Measure(0, 1), &op);
     }},
    {"join",
     [](ScoreBuilder& grid) {
         grid.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x10});
         grid.Chord(0, 1, 16384, 0, CDurationChunk::kQuarter, 0, {0x12});
         grid.Place<CTextChunk>(0, 1, 30000);
         // Both rectangles lie on page 1, so the join unites them and undo has to restore two
         // separate ones.
         grid.Recognised(0, 0, 1, CRect(0, 0, 400, 40)).Recognised(0, 1, 1, CRect(400, 0, 800, 40));
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Measure(0, 0)->JoinMeasureWith(doc.Measure(0, 1), &op, false);
     }},
    {"remove a measure that begins a key",
     [](ScoreBuilder& grid) {
         grid.Key(0, 0, 3);
         grid.Recognised(0, 0, 1, CRect(0, 0, 400, 40));
         // A line distance other than the default: undo has to bring back the measure's own values
         // along with its chunks.
         grid.Measure(0, 0)->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, 500);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(0, 0)->Remove(&op); }},
    {"remove a measure with a clef change",
     [](ScoreBuilder& grid) {
         // A clef inside the measure is still in force at its end, so removal has to pass it on,
         // and undo has to take it back from the neighbour.
         grid.Clef(0, 0, CLEF_BASS, 12000);
         grid.Measure(0, 0)->SetRepeatLastMeasureDirect(true);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Measure(0, 0)->Remove(&op); }},
};

TEST(MeasureStructureTest, EditsUndoAndRedoToTheSavedBytes)
{
    for (const UndoCase& c : kUndoCases) {
        OperationTestDocument doc;
        // Three measures, so the edited one has a neighbour to receive its chunks, key or clef.
        c.build(doc.Builder().AddPart(1, 3, "Part"));
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, c.edit, c.name);
    }
}

TEST(MeasureStructureTest, RemovalHandsTheKeyAndTheClefChangeToTheNextMeasure)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 3, "Part").Key(0, 0, 3).Clef(0, 0, CLEF_BASS, 12000);
    doc.Finish();
    // Fetched before the removal, which leaves the next measure in place and empties the slot of
    // system 0.
    CMeasure* pNext = doc.Measure(0, 1);
    doc.Operator().BeginOperation(0);
    doc.Measure(0, 0)->Remove(&doc.Operator());
    doc.Operator().FinishOperation();
    EXPECT_EQ(doc.System(0)->GetMeasureRef(0), nullptr);
    ASSERT_TRUE(pNext->IsKeySignatureFirst());
    EXPECT_EQ(pNext->GetKeySignature()->GetCount(), 3);
    const auto* pClef = static_cast<const CClefChunk*>(pNext->GetFirstChunk(CClefChunk::kTag));
    ASSERT_NE(pClef, nullptr);
    // The clef stood at 12000 in the removed measure; in the next one it has to apply from the
    // start, so it lands at 0.
    EXPECT_EQ(pClef->GetLogicalPos(), 0);
    EXPECT_EQ(pClef->GetClefType(), CLEF_BASS);
}

TEST(MeasureTrimTest, MarkersMoveNextToTheOutermostEventsOrTheSpanGoes)
{
    struct Case
    {
        const char* name;
        int32_t begin;
        int32_t end;
        std::vector<int32_t> expected;
        bool deleted;
    };
    // Events stand at 2000 and 9000.
    const Case cases[] = {
        {"reaching past both events", 1000, 9500, {1999, 9001}, false},
        {"ending before the first event", 500, 1500, {}, true},
        {"inside the events", 3000, 8000, {3000, 8000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScoreBuilder grid(1, 2);
        grid.Event(0, 0, 2000);
        grid.Event(0, 0, 9000);
        grid.Slur(0, 0, c.begin, 0, c.end);
        CScoreObjectList removed;
        grid.Measure(0, 0)->LeftTrimLongSymbols(nullptr, &removed);
        grid.Measure(0, 0)->RightTrimLongSymbols(nullptr, &removed);
        EXPECT_EQ(MarkerPositions(grid.Measure(0, 0)), c.expected);
        // The span data and both markers at least.
        EXPECT_EQ(removed.GetCount() >= 3, c.deleted) << removed.GetCount();
    }
}

TEST(MeasureTrimTest, AMarkerInAMeasureWithoutEventsMovesIntoTheNeighbour)
{
    test::ScoreBuilder grid(1, 3);
    grid.Event(0, 1, 3000);
    grid.Event(0, 1, 6000);
    grid.Slur(0, 0, 1000, 1, 7000);
    grid.Measure(0, 0)->LeftTrimLongSymbols(nullptr, nullptr);
    EXPECT_TRUE(MarkerPositions(grid.Measure(0, 0)).empty());
    // The begin marker leaves the empty measure and stops one unit before the first event of the
    // next, 3000 - 1 = 2999. The end marker stays at 7000, past the last event at 6000, because
    // the right trim is not called here.
    EXPECT_EQ(MarkerPositions(grid.Measure(0, 1)), (std::vector<int32_t>{2999, 7000}));
}

} // namespace
} // namespace vq
