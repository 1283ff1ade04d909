// Bulk edits over a measure: velocities and tempos pulled toward the middle of the measure's
// range, base velocities reset, and the deletion of the selection.

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Gives one value per vertical event in the order of the measure's chunks. Other chunks are
// skipped by their tag, which also makes the cast below valid.
std::vector<int> Velocities(const CMeasure* pMeasure)
{
    std::vector<int> velocities;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            velocities.push_back(static_cast<const CVerticalEventChunk*>(pChunk)->GetVelocity());
    }
    return velocities;
}

// Sets the velocity on the chord's only note without an operator, so nothing is recorded.
// Velocities reads it back through the event.
void ChordWithVelocity(ScoreBuilder& grid, int32_t nPosition, int nVelocity)
{
    grid.Chord(0, 0, nPosition, 0, CDurationChunk::kQuarter, 0, {0x10})
        ->GetFirstNote()
        ->SetBaseVelocityDirect(nVelocity);
}

// The middle of 40 and 100 is 70. At strength 0.5 the lower value rises by 15 to 55 and the upper
// falls by 14 to 86. Strengths 0 and 1 both report no change and leave the values alone, so full
// strength does not flatten them to 70.
TEST(MeasureBulkEditsTest, NormalizeVelocityPullsHalfwayToTheMiddle)
{
    struct Case
    {
        const char* name;
        std::vector<int> velocities;
        double strength;
        bool changed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"half way", {40, 100}, 0.5, true, {55, 86}},
        {"no strength", {40, 100}, 0.0, false, {40, 100}},
        {"full strength", {40, 100}, 1.0, false, {40, 100}},
        {"all alike", {70, 70}, 0.5, false, {70, 70}},
    };
    for (const Case& c : cases) {
        ScoreBuilder grid(1, 1);
        // Raised before each use, so the chords stand at 1000 and 2000.
        int32_t position = 0;
        for (int velocity : c.velocities)
            ChordWithVelocity(grid, position += 1000, velocity);
        EXPECT_EQ(grid.Measure(0, 0)->NormalizeVelocity(nullptr, c.strength), c.changed) << c.name;
        EXPECT_EQ(Velocities(grid.Measure(0, 0)), c.expected) << c.name;
    }
}

TEST(MeasureBulkEditsTest, ClearVelocityReportsOnlyARealChange)
{
    ScoreBuilder grid(1, 1);
    ChordWithVelocity(grid, 0, 85);
    // Must be asked while the only chord is already at 85, the value a reset gives. The chord of
    // 40 added next makes the second call a real change.
    EXPECT_FALSE(grid.Measure(0, 0)->ClearVelocity(nullptr));
    ChordWithVelocity(grid, 1000, 40);
    EXPECT_TRUE(grid.Measure(0, 0)->ClearVelocity(nullptr));
    EXPECT_EQ(Velocities(grid.Measure(0, 0)), (std::vector<int>{85, 85}));
}

// For 60 and 120 the middle is 90, and the marks end at 75 and 106. For 100 and 300 it is 200: the
// first rises to 150, while half way down from 300 would be 250, and the result is held to 200.
TEST(MeasureBulkEditsTest, NormalizeTempoPullsTheMarksAndKeepsThemWithinRange)
{
    struct Case
    {
        std::vector<int> tempos;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{60, 120}, {75, 106}},
        {{100, 300}, {150, 200}},
    };
    for (const Case& c : cases) {
        ScoreBuilder grid(1, 1);
        std::vector<CTempoMarkChunk*> marks;
        int32_t position = 0;
        for (int tempo : c.tempos) {
            marks.push_back(grid.Place<CTempoMarkChunk>(0, 0, position += 1000));
            marks.back()->SetData(4, 0, tempo, true);
        }
        EXPECT_TRUE(grid.Measure(0, 0)->NormalizeTempo(nullptr, 0.5));
        std::vector<int> tempos;
        for (const CTempoMarkChunk* pMark : marks)
            tempos.push_back(pMark->GetBPM());
        EXPECT_EQ(tempos, c.expected) << c.tempos.front() << "/" << c.tempos.back();
    }
}

// Chord and rest share position 0 in voices 0 and 3. A kind that is not asked for keeps its 0
// dots, so each flag is shown to act on its own kind alone.
TEST(MeasureBulkEditsTest, StemPropertyReachesTheKindsAskedFor)
{
    struct Case
    {
        bool stems;
        bool rests;
        int stemDots;
        int restDots;
    };
    for (const Case& c : {Case{true, false, 2, 0}, Case{false, true, 0, 2}, Case{true, true, 2, 2}}) {
        ScoreBuilder grid(1, 1);
        CStemChunk* pStem = grid.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x10});
        CRestChunk* pRest = grid.Rest(0, 0, 0, 3, CDurationChunk::kQuarter);
        grid.Measure(0, 0)->ChangeAllStemsProperty(nullptr, kStemParamDots, 2, c.stems, c.rests);
        // The two flags print as digits, so a failure marked 10 is the case with stems only.
        EXPECT_EQ(pStem->GetParam(kStemParamDots), c.stemDots) << c.stems << c.rests;
        EXPECT_EQ(pRest->GetParam(kStemParamDots), c.restDots) << c.stems << c.rests;
    }
}

TEST(MeasureBulkEditsTest, AStemPropertyChangeUndoesToTheBytesBefore)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 1, "Part");
    CStemChunk* pStem = grid.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x10});
    CRestChunk* pRest = grid.Rest(0, 0, 0, 3, CDurationChunk::kQuarter);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            d.Measure(0, 0)->ChangeAllStemsProperty(&op, kStemParamDots, 2, true, true);
        },
        "dots on every stem and rest");
    // The helper leaves the change in place after its undo and redo, and the pointers taken before
    // it still reach the same chunks.
    EXPECT_EQ(pStem->GetParam(kStemParamDots), 2);
    EXPECT_EQ(pRest->GetParam(kStemParamDots), 2);
}

// The first measure is selected as a whole, the second only through its text. Both hold a chord
// and a text, so the difference in the result comes from the selection alone.
TEST(MeasureBulkEditsTest, DeletingAWholeSelectedMeasureEmptiesAndHidesIt)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    grid.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x10});
    grid.Place<CTextChunk>(0, 0, 5000);
    grid.Chord(0, 1, 0, 0, CDurationChunk::kQuarter, 0, {0x10});
    CTextChunk* pSelected = grid.Place<CTextChunk>(0, 1, 5000);
    grid.SelectMeasure(0, 0);
    doc.Finish();
    pSelected->Select();
    // Both deletions run inside one operation, which must be open before the operator is handed to
    // them.
    doc.Operator().BeginOperation(0);
    doc.Measure(0, 0)->DeleteSelected(&doc.Operator());
    doc.Measure(0, 1)->DeleteSelected(&doc.Operator());
    doc.Operator().FinishOperation();
    EXPECT_TRUE(doc.Measure(0, 0)->IsEmpty());
    EXPECT_FALSE(doc.Measure(0, 0)->IsShown());
    // The chord's event is what remains, and a measure that keeps something stays shown.
    EXPECT_EQ(doc.Measure(0, 1)->GetChunks().GetCount(), 1u);
    EXPECT_TRUE(doc.Measure(0, 1)->IsShown());
}

} // namespace
} // namespace vq
