// Part-wide tidying and passes: key signatures made alike down each column, doubled barlines
// around a bar that only changes clef, key or meter, beaming the selection, and the passes the
// part hands to every system. Each edit undoes to the bytes before it and redoes to those after.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

using test::Bytes;
using test::OperationTestDocument;
using test::ScoreBuilder;

// The key that begins in the measure, else null.
const CKeySignatureChunk* KeyStartingIn(const CMeasure* pMeasure)
{
    // A null answer does not mean that no key is in force: a measure without a key start of its
    // own gives null too, so a continuing key cannot pass for a new one in the checks below.
    return pMeasure->IsKeySignatureFirst() ? pMeasure->GetKeySignature() : nullptr;
}

TEST(SystemManagerBulkEditsTest, KeysFollowTheFirstShownStaffOfEachColumn)
{
    OperationTestDocument doc;
    // Three staves by three columns; the builder calls that follow name the row first, then the
    // column.
    ScoreBuilder& grid = doc.Builder().AddPart(3, 3, "Part");
    // Column 0: the top staff starts no key, so the key of the bottom staff goes.
    grid.Key(2, 0, 1, CKeySignatureChunk::kFlats);
    // Column 1: two sharps on top; the middle staff's three flats and the empty bottom follow.
    grid.Key(0, 1, 2).Key(1, 1, 3, CKeySignatureChunk::kFlats);
    // Column 2: the top measure is hidden, so the middle staff's key is the model.
    grid.Key(1, 2, 4);
    // Null stands in for the operator, so this set-up stays out of the edit that is undone and
    // redone below.
    grid.Measure(0, 2)->Show(nullptr, false);
    doc.Finish();
    // The helper leaves the edit applied after its undo and redo, which is why the checks below
    // can read the changed grid.
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->UnifyKeySignatures_BasedOnFirstStaff(&op); },
        "three columns");
    EXPECT_EQ(KeyStartingIn(doc.Measure(2, 0)), nullptr);
    // Row 0 of column 2 is checked as well: the hidden top measure is passed over as the model,
    // yet it still receives the middle staff's count of 4.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const CKeySignatureChunk* pKey = KeyStartingIn(doc.Measure(row, 1));
        ASSERT_NE(pKey, nullptr);
        EXPECT_EQ(pKey->GetCount(), 2);
        EXPECT_EQ(pKey->GetKind(), CKeySignatureChunk::kSharps);
        const CKeySignatureChunk* pLater = KeyStartingIn(doc.Measure(row, 2));
        ASSERT_NE(pLater, nullptr);
        EXPECT_EQ(pLater->GetCount(), 4);
    }
    test::ExpectGridsCheckAndReload(doc, "keys");
}

TEST(SystemManagerBulkEditsTest, DoubledBarlinesAroundASignatureBarGo)
{
    struct Case
    {
        const char* name;
        std::function<void(ScoreBuilder&)> build;
        size_t systemsAfter;
        int keptBarline; // the barline that carries the result, counted after the edit
        BarlineType keptType;
    };
    // Barline n stands between bars n - 1 and n. In the first case bar 1 holds just a clef,
    // between a double barline 1 and a left repeat at barline 2; afterwards two bars remain and
    // barline 1 shows both looks, as BARLINE_LEFT_REPEAT_DOUBLE. In the other three cases barline
    // 2 is left as the builder made it, so the look set on barline 1 is the one that must survive.
    const Case cases[] = {
        {"a clef bar before a left repeat: the repeat moves onto its begin barline",
         [](ScoreBuilder& g) { g.Clef(0, 1, 2).Barline(1, BARLINE_DOUBLE).Barline(2, BARLINE_LEFT_REPEAT); }, 2, 1,
         BARLINE_LEFT_REPEAT_DOUBLE},
        {"a key bar: its begin barline's look passes to its end barline",
         [](ScoreBuilder& g) { g.Key(0, 1, 2).Barline(1, BARLINE_DOUBLE); }, 2, 1, BARLINE_DOUBLE},
        {"a meter bar: the same", [](ScoreBuilder& g) { g.Time(1, 3, 4).Barline(1, BARLINE_DOUBLE); }, 2, 1,
         BARLINE_DOUBLE},
        {"an empty bar before a key change joins the bar before it",
         [](ScoreBuilder& g) { g.Key(0, 2, 1).Barline(1, BARLINE_ENDING); }, 2, 1, BARLINE_ENDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationTestDocument doc;
        ScoreBuilder& grid = doc.Builder().AddPart(1, 3, "Part");
        // Events in bars 0 and 2 leave bar 1 as the one bar without notes, so any loss of a bar
        // must come from there.
        grid.Event(0, 0, 0);
        grid.Event(0, 2, 0);
        c.build(grid);
        doc.Finish();
        test::ExpectUndoRedoBytes(
            doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->ManageDoubledBarlines(&op); }, c.name);
        ASSERT_EQ(doc.Manager()->GetNumOfSystems(), c.systemsAfter);
        // The kept barline is read as the end of the bar before it: barline 1 is the end barline
        // of system 0.
        EXPECT_EQ(doc.System(c.keptBarline - 1)->GetEndBarline()->GetType(), c.keptType);
        test::ExpectGridsCheckAndReload(doc, c.name);
    }
}

TEST(SystemManagerBulkEditsTest, BarsWithNotesOrARepeatedBarKeepTheirBarlines)
{
    for (bool bRepeat : {false, true}) {
        SCOPED_TRACE(bRepeat ? "a repeated bar before" : "notes in the clef bar");
        OperationTestDocument doc;
        ScoreBuilder& grid = doc.Builder().AddPart(1, 3, "Part");
        // A clef in bar 1 before a left repeat is the shape that collapses in the test above. Here
        // one added condition has to block it: a repeat sign on bar 0, or an event inside bar 1
        // itself.
        grid.Clef(0, 1, 2).Barline(2, BARLINE_LEFT_REPEAT);
        if (bRepeat)
            grid.Measure(0, 0)->SetRepeatLastMeasure(nullptr, true);
        else
            grid.Event(0, 1, 100);
        doc.Finish();
        // Comparing the whole saved score, rather than the barlines alone, also catches a bar that
        // was merged or a clef that moved.
        const Bytes before = doc.Save();
        doc.Manager()->ManageDoubledBarlines(&doc.Operator());
        EXPECT_EQ(doc.Save(), before);
    }
}

TEST(SystemManagerBulkEditsTest, BeamingTogglesTheSelection)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 1, "Part");
    // Both stem pointers are used again after two edits, each with its undo and redo, so the test
    // also relies on the stems staying the same objects throughout.
    CStemChunk* pFirst = grid.Chord(0, 0, 0, 0, 5, 0, {0x88000});
    CStemChunk* pSecond = grid.Chord(0, 0, 21504, 0, 5, 0, {0x88000});
    // BeamNotes is given nothing but the operator, so the selection is what tells it which stems
    // to join.
    pFirst->Select();
    pSecond->Select();
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->BeamNotes(&op); }, "beam two eighths");
    // The null check has to come first, because two stems without a beam would also compare equal
    // on the next line.
    ASSERT_NE(pFirst->GetBeam(), nullptr);
    EXPECT_EQ(pFirst->GetBeam(), pSecond->GetBeam());
    EXPECT_EQ(doc.Staff(0)->GetLongSymbols().size(), 1u);
    // The selection still stands from the set-up, so the same call now meets two stems that share
    // a beam and takes the beam off instead of adding one.
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->BeamNotes(&op); }, "and off again");
    EXPECT_EQ(pFirst->GetBeam(), nullptr);
    EXPECT_EQ(pSecond->GetBeam(), nullptr);
    EXPECT_TRUE(doc.Staff(0)->GetLongSymbols().empty()) << "the emptied beam goes";
    test::ExpectGridsCheckAndReload(doc, "beams");
}

TEST(SystemManagerBulkEditsTest, FlippingAnswersWhetherAnyStaffHadASelectedStem)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 1, "Part");
    // This stem is never selected. It shows that a false answer comes from the missing selection
    // and not from a grid without stems.
    grid.Chord(0, 0, 0, 0, 4, 0, {0x88000});
    CStemChunk* pSelected = grid.Chord(1, 0, 0, 0, 4, 0, {0x88000});
    doc.Finish();
    const Bytes before = doc.Save();
    EXPECT_FALSE(doc.Manager()->FlipStems(&doc.Operator()));
    EXPECT_EQ(doc.Save(), before);
    // The selected stem is on the lower staff, so an answer taken from the top staff alone would
    // be false; the result has to be gathered over both staves.
    pSelected->Select();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { EXPECT_TRUE(d.Manager()->FlipStems(&op)); },
        "the lower staff's stem");
}

TEST(SystemManagerBulkEditsTest, ColumnPassesReachTheRowsAndColumnsAsked)
{
    ScoreBuilder grid(2, 4);
    grid.Recognised(0, 1, 2, CRect(1, 2, 3, 4));
    grid.Chord(1, 2, 0, 0, 4, 0, {0x88000})->Select();
    grid.Chord(1, 3, 0, 0, 4, 0, {0x88000})->Select();
    CSystemManager& manager = grid.Manager();

    struct Case
    {
        const char* name;
        int first;
        int last;
        int row;
        size_t measures;
    };
    // A bound or row of -1 sets no limit: 2 staves by 4 columns give 8 measures. Columns 1 to 2 in
    // row 1 give 2. A range from 3 to 1 is empty, and a last column of 40 is cut to column 3, so
    // columns 2 and 3 on both staves give 4.
    const Case cases[] = {
        {"everything", -1, -1, -1, 8},
        {"columns 1 to 2, one row", 1, 2, 1, 2},
        {"last before first", 3, 1, -1, 0},
        {"last beyond the grid", 2, 40, -1, 4},
    };
    for (const Case& c : cases) {
        // A fresh selection for each case keeps the counts from adding up across cases.
        CSelection selection;
        manager.FindAllMeasures(selection, c.first, c.last, c.row);
        EXPECT_EQ(selection.GetMeasures().size(), c.measures) << c.name;
    }

    // The two selected stems stand in different columns, so they belong to two vertical events.
    EXPECT_EQ(manager.CalculateNumVEsWithSelection(), 2);
    manager.SetupRecogPosInMeasures(5);
    // The argument is added to the page already stored: page 2 from the set-up plus 5 gives 7.
    EXPECT_EQ(grid.Measure(0, 1)->GetRecogRect().GetPage(), 7);
    EXPECT_FALSE(grid.Measure(0, 0)->GetRecogRect().HasRect()) << "a measure without a rectangle gets none";
}

} // namespace
} // namespace vq
