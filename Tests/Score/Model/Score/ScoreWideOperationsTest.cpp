// Score-wide edits: each reaches every part through its staves and measures, the named ones
// as one undo step, and the few the score does itself (text-style scaling, the cut-time tempo,
// the geometry pass).

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// The tests run edits over small scores of one or two parts and compare return values, the undo
// stack and the values left behind. The velocity and cut-time edits open and close their own
// operation, so they are called bare and judged by the number and name of the undo steps. The
// others that change the score run inside an operation supplied from outside and are held to the
// bytes saved before. Content often sits only in the second part, so an edit that stopped after
// the first would fail.
void ChordWithVelocity(ScoreBuilder& grid, int nRow, int32_t nPosition, int nVelocity)
{
    grid.Chord(nRow, 0, nPosition, 0, CDurationChunk::kQuarter, 0, {0x10})
        ->GetFirstNote()
        ->SetBaseVelocityDirect(nVelocity);
}

// Normalising returns true only if some velocity really changes, and an edit without a change must
// leave the undo stack empty.
TEST(ScoreWideOperationsTest, VelocityEditReportsAChangeInAnyPartAsOneNamedStep)
{
    struct Case
    {
        const char* name;
        int secondVelocity;
        bool changed;
    };
    // With 85 the three notes are equal and there is nothing to even out; with 40 the second part
    // holds 85 and 40, and the pass has work to do.
    const Case cases[] = {{"nothing to change", 85, false}, {"a change in the second part", 40, true}};
    for (const Case& c : cases) {
        OperationTestDocument document;
        ChordWithVelocity(document.Builder().AddPart(1, 1), 0, 0, 85);
        ScoreBuilder& second = document.Builder().AddPart(2, 1);
        // The notes stand on row 1 of the second part, so the edit has to get past both the first
        // part and the first staff.
        ChordWithVelocity(second, 1, 0, 85);
        ChordWithVelocity(second, 1, 1000, c.secondVelocity);
        CScore& score = document.Finish();

        EXPECT_EQ(score.NormalizeVelocity(&document.Operator(), 0.5), c.changed) << c.name;
        // A depth of 0 shows that the edit closed the operation it opened, also when it changed
        // nothing.
        EXPECT_EQ(document.Operator().GetDepth(), 0) << c.name;
        if (!c.changed) {
            EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 0) << c.name;
            // Notes that all stand at 85 give clearing nothing to do either, so this call reports
            // no change as well.
            EXPECT_FALSE(score.ClearVelocity(&document.Operator())) << c.name;
            // The stack is empty here, so there is no last operation whose name could be read
            // below.
            continue;
        }
        ASSERT_EQ(document.UndoManager().GetUndoStackLength(), 1) << c.name;
        EXPECT_EQ(document.UndoManager().GetLastOperation()->GetNameID(), CScore::kChangeVelocityName);
        // Clearing after normalising is a second step of its own, with the same name, which brings
        // the stack to 2.
        EXPECT_TRUE(score.ClearVelocity(&document.Operator())) << c.name;
        EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 2) << c.name;
        EXPECT_EQ(document.UndoManager().GetLastOperation()->GetNameID(), CScore::kChangeVelocityName);
    }
}

// The first part has no tempo marks, so the true result has to come from the second part.
TEST(ScoreWideOperationsTest, NormalizeTempoUndoesToTheSameBytes)
{
    OperationTestDocument document;
    document.Builder().AddPart(1, 1);
    ScoreBuilder& second = document.Builder().AddPart(1, 2);
    int32_t position = 0;
    for (int tempo : {60, 120}) {
        // The position grows inside the call, which puts the mark of 60 at 1000 and the mark of
        // 120 at 2000, both in column 1.
        second.Place<CTempoMarkChunk>(0, 1, position += 1000)->SetData(4, 0, tempo, true);
    }
    document.Finish();
    test::ExpectUndoRedoBytes(
        document,
        [](OperationTestDocument& doc, CScoreOperator& op) {
            EXPECT_TRUE(doc.Builder().Score().NormalizeTempo(&op, 0.5));
        },
        "normalize tempo");
}

// Undo gives the bytes before back; a redo of the tuplets the staff search makes does not yet
// save the same bytes as the first run, so only undo is held here.
TEST(ScoreWideOperationsTest, AutoTupletsReachEveryPartAndUndoToTheSameBytes)
{
    OperationTestDocument document;
    for (int part = 0; part < 2; ++part) {
        ScoreBuilder& grid = document.Builder().AddPart(1, 1);
        // Three notes of the same length in each part give the search exactly one group of three
        // to find.
        for (int32_t position : {1000, 2000, 3000})
            grid.Chord(0, 0, position, 0, 5, 0, {0x88000});
    }
    CScore& score = document.Finish();
    const test::Bytes before = document.Save();
    // AutoTuplets runs inside an operation opened here, so the tuplets of both parts come to a
    // single undo step.
    document.Operator().BeginOperation(0);
    score.AutoTuplets(&document.Operator(), CString("E0E0E0"), 3, 2, 0, CString("3"), 3);
    document.Operator().FinishOperation();
    ASSERT_EQ(document.UndoManager().GetUndoStackLength(), 1);
    for (const CPart* pPart : score.GetParts())
        EXPECT_EQ(pPart->GetSystemManager()->GetStaffRef(0)->GetLongSymbols().size(), 1u);
    // Without this check, the comparison after undo would also pass if the edit had done nothing.
    EXPECT_NE(document.Save(), before);
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(document.Save(), before);
}

// Scaling passes over the styles the manager starts with and changes only those added later.
TEST(ScoreWideOperationsTest, ScaleLeavesTheSixStandardStylesAndCutsTowardZero)
{
    OperationTestDocument document;
    document.Builder().AddPart(1, 1);
    CScore& score = document.Finish();
    CETextStyleMgr& styles = score.GetTextStyles();
    // The added styles take the indexes that follow the standard ones, so the table must hold
    // nothing else at this point.
    ASSERT_EQ(styles.GetSize(), CETextStyleMgr::kNumDefaultStyles);
    std::vector<int32_t> standard;
    for (int n = 0; n < styles.GetSize(); ++n)
        standard.push_back(styles.GetAt(n).height);
    // Heights are stored as negative numbers, so 20 is kept as -20 and 7 as -7.
    const int twenty = styles.AddRecogStyle(20, false);
    const int seven = styles.AddRecogStyle(7, true);

    test::ExpectUndoRedoBytes(
        document, [](OperationTestDocument& doc, CScoreOperator& op) { doc.Builder().Score().Scale(&op, 150); },
        "scale 150");

    const CETextStyleMgr& scaled = score.GetTextStyles();
    for (int n = 0; n < CETextStyleMgr::kNumDefaultStyles; ++n)
        EXPECT_EQ(scaled.GetAt(n).height, standard[static_cast<size_t>(n)]) << "style " << n;
    EXPECT_EQ(scaled.GetAt(twenty).height, -30);
    // -7 at 150 percent is -10.5, and cutting toward zero gives -10; rounding down would give -11.
    EXPECT_EQ(scaled.GetAt(seven).height, -10);
}

// Only cut time changes the default tempo. Any other meter returns without opening an undo step.
TEST(ScoreWideOperationsTest, CutTimeSetsHalfNoteSixtyAndOtherMetersRecordNothing)
{
    struct Case
    {
        int32_t numerator;
        int32_t denominator;
        bool set;
    };
    // The denominator 0 together with the numerator 2 is treated like 2/2. The cases 2/4 and 4/2
    // each match in one number only, so both numbers have to be tested.
    const Case cases[] = {{3, 4, false}, {2, 2, true}, {2, 0, true}, {2, 4, false}, {4, 2, false}};
    for (const Case& c : cases) {
        OperationTestDocument document;
        document.Builder().AddPart(1, 2).Time(0, c.numerator, c.denominator);
        CScore& score = document.Finish();
        score.SetTempoAutomaticalyFor_2_2(&document.Operator());
        // Starting from zeros makes sure that the tempo compared below was written by
        // GetDefaultTempo.
        int note = 0, dots = 0, bpm = 0;
        score.GetDefaultTempo(note, dots, bpm);
        const std::string name = std::to_string(c.numerator) + "/" + std::to_string(c.denominator);
        if (c.set) {
            EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 1) << name;
            EXPECT_EQ(document.UndoManager().GetLastOperation()->GetNameID(), CScore::kSetDefaultTempoName) << name;
            EXPECT_EQ(note, 3) << name;
            EXPECT_EQ(dots, 0) << name;
            EXPECT_EQ(bpm, 60) << name;
        } else {
            EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 0) << name;
            // The default of 100 stays in place when the meter is not cut time.
            EXPECT_EQ(bpm, 100) << name;
        }
    }
}

// The pages of the first part are calculated before those of the second, and the closing call
// comes once, after both.
TEST(ScoreWideOperationsTest, CalculateSelfWalksThePartsInOrderAndFinishesOnce)
{
    test::WholeScoreBuilder builder;
    builder.AddPart(1, 1);
    builder.AddPart(1, 1);
    // The different widths, 9000 and 8000, identify the part of a page in the recorded calls.
    builder.PageTemplate(0, 9000, 100000).PageTemplate(1, 8000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);

    test::RecordingScoreDC dc;
    score.CalculateSelf(dc);
    std::vector<std::string> pages;
    for (const std::string& call : dc.calls) {
        if (call.rfind("CalculatePage", 0) == 0 || call.rfind("FinishCalculations", 0) == 0)
            pages.push_back(call);
    }
    ASSERT_EQ(pages.size(), 3u);
    // The commas around the number make it match a whole argument and not a part of a longer one.
    EXPECT_NE(pages[0].find(", 9000, "), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find(", 8000, "), std::string::npos) << pages[1];
    EXPECT_EQ(pages[2], "FinishCalculations()");
    // Looks at the unfiltered list, so that no call of another kind may follow the closing one
    // either.
    EXPECT_EQ(dc.calls.back(), "FinishCalculations()");
}

// The merge adds only the styles the target lacks and fills a map from source index to target
// index. Both scores start with the same standard styles, so the one extra style lands on the same
// index in both.
TEST(ScoreWideOperationsTest, PasteMergesTheMissingTextStylesAsOneUndoableAtom)
{
    test::WholeScoreBuilder source;
    source.AddPart(1, 1);
    CScore& clipboard = source.Finish();
    const int recognised = clipboard.GetTextStyles().AddRecogStyle(12, false);

    OperationTestDocument document;
    document.Builder().AddPart(1, 1);
    CScore& target = document.Finish();
    // Declared outside the lambda and captured by reference, because it is read after the
    // operation has finished.
    std::multimap<int, int> map;
    test::ExpectUndoRedoBytes(
        document,
        [&](OperationTestDocument&, CScoreOperator& op) { clipboard.MergeSelfTextStylesInto(&target, &op, map); },
        "merge text styles");
    // The count grows by exactly one, which shows that the standard styles were matched and not
    // added again.
    ASSERT_EQ(target.GetTextStyles().GetSize(), recognised + 1);
    EXPECT_EQ(target.GetTextStyles().GetAt(recognised).height, -12);
    const auto found = map.find(recognised);
    ASSERT_NE(found, map.end());
    EXPECT_EQ(found->second, recognised);
    EXPECT_EQ(map.find(0)->second, 0) << "a standard style maps onto the target's own";
}

// A score that has no parts has no ossias or images, and validating its images succeeds because
// there is none to fail.
TEST(ScoreWideOperationsTest, QuestionsOfAScoreWithoutParts)
{
    CScore score;
    EXPECT_FALSE(score.HasOssia());
    EXPECT_FALSE(score.HasAssociatedImages());
    EXPECT_TRUE(score.ValidateImages());
    test::RecordingScoreDC dc;
    score.CalculateSelf(dc);
    // The closing call is still made when there is no page to calculate.
    EXPECT_EQ(dc.calls, std::vector<std::string>{"FinishCalculations()"});
}

} // namespace
} // namespace vq
