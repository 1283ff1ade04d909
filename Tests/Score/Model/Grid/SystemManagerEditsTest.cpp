// Edits over a whole part's grid and the removal of empty columns: the piano set-up, the voice
// tables, multi-measure rests turned into bars, deleting the selection, and empty systems that
// go from the edges of a part while the clef changes they carry stay in force.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/PasteData.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vq {
namespace {

using test::Bytes;
using test::OperationTestDocument;
using test::ScoreBuilder;

TEST(SystemManagerEditsTest, PianoGrandStaffOnlyForTwoNormalStaves)
{
    {
        OperationTestDocument doc;
        // The ossia row is put in between the two staves, so the staves are now 0, the ossia at 1,
        // and 2. The ossia must not count when the edit looks for exactly two normal staves.
        doc.Builder().AddPart(2, 2, "Piano").OssiaRow(1, STAFF_OSSIA_BELOW);
        doc.Finish();
        // All the bits of the 0x770 mask are set beforehand, plus 0x2 outside it. The result 0x302
        // shows that the old bits under the mask are replaced by 0x300 while 0x2 is kept.
        doc.Staff(0)->SetBracketing(nullptr, 0x770 | 0x2);
        test::ExpectUndoRedoBytes(
            doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->SetPianoGrandStaff(&op); },
            "two normal staves and an ossia between");
        EXPECT_EQ(doc.Staff(0)->GetBracketing(), 0x302u);
        EXPECT_EQ(doc.Staff(1)->GetBracketing() & 0x770, 0x100u);
        EXPECT_EQ(doc.Staff(2)->GetBracketing() & 0x770, 0x500u);
    }
    {
        OperationTestDocument doc;
        // Three normal staves do not make a piano, so the call must leave the saved bytes as they
        // were.
        doc.Builder().AddPart(3, 1, "Organ");
        doc.Finish();
        const Bytes before = doc.Save();
        doc.Manager()->SetPianoGrandStaff(&doc.Operator());
        EXPECT_EQ(doc.Save(), before);
    }
}

TEST(SystemManagerEditsTest, AMultiMeasureRestBecomesSingleBars)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 3, "Part");
    // Column 1 becomes a rest of 4 bars, and its lower measure is hidden, so the edit also has to
    // bring that measure back into view.
    grid.MultiRest(1, 4).Measure(1, 1)->Show(nullptr, false);
    doc.Builder().AddPart(1, 2, "Horn");
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->ConvertMultiRestsToMeasures(&op); },
        "count of 4");
    // The first part had 3 columns; the one holding the rest gives way to 4 bars, so 3 - 1 + 4 =
    // 6. The horn part's columns are not in this count.
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 6u);
    for (int column = 1; column <= 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(doc.System(column)->GetMultiRest(), 0);
        // Both staves show in each new bar, although the lower measure of the rest was hidden.
        EXPECT_EQ(doc.System(column)->GetUnhiddenMeasuresNum(), 2);
        // At column 4 this compares with column 5, the bar that followed the rest, so the
        // numbering must run on past the new bars without a gap.
        EXPECT_EQ(doc.System(column)->GetNumber() + 1, doc.System(column + 1)->GetNumber());
        for (int row = 0; row < 2; ++row) {
            // Each new measure needs a rest in voice 0 on both rows, or the bar would have no
            // content there.
            const auto* pEvent = doc.Find<CVerticalEventChunk>(doc.Measure(row, column));
            ASSERT_NE(pEvent, nullptr) << "row " << row;
            EXPECT_NE(dynamic_cast<const CRestChunk*>(pEvent->GetVoiceChunk(0)), nullptr) << "a whole-measure rest";
        }
    }
    test::ExpectGridsCheckAndReload(doc);
}

TEST(SystemManagerEditsTest, DeletingEverythingLeavesOneStaffAndOneSystem)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 1, "Part");
    grid.Event(0, 0, 0);
    grid.Event(1, 0, 8192);
    // With both measures of a two-staff, one-column grid selected, the deletion covers the whole
    // part. The grid may not shrink to nothing: one staff and one empty system have to remain.
    grid.SelectMeasure(0, 0).SelectMeasure(1, 0);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Manager()->DeleteSelected(&op); }, "everything");
    EXPECT_EQ(doc.Manager()->GetNumOfStaffs(), 1);
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 1u);
    EXPECT_TRUE(doc.System(0)->IsEmpty());
    test::ExpectGridsCheckAndReload(doc);
}

TEST(SystemManagerEditsTest, VoiceTablesCoverEveryStaffUpToTheirCapacity)
{
    ScoreBuilder grid(3, 1);
    grid.Event(0, 0, 0);
    grid.Ossia(1);
    // One slot more than the capacity given, which must stay untouched.
    std::array<uint16_t, 2> usage{0xffff, 0xabcd};
    // The return value counts the staves there are to report, not the entries written: three rows
    // less the ossia make 2, even though the capacity of 1 lets just the first entry be filled. A
    // caller can compare it with its capacity to see that the table was too short.
    EXPECT_EQ(grid.Manager().GetVoiceUsage(usage.data(), 1), 2);
    EXPECT_EQ(usage[1], 0xabcd);
    std::array<uint16_t, 2> both{};
    EXPECT_EQ(grid.Manager().GetVoiceUsage(both.data(), 2), 2);
    int table[CSystemManager::kMaxStaves][4];
    // A value is planted in the last row, far below the three staves in use, to show that the
    // table is cleared to its full size.
    table[CSystemManager::kMaxStaves - 1][3] = 7;
    grid.Manager().GetVoiceUsage(table);
    EXPECT_EQ(table[CSystemManager::kMaxStaves - 1][3], 0) << "every row is cleared";
    // Bit n of an entry stands for voice n. The compact table skips the ossia at row 1, so its
    // second entry is compared with staff 2, not staff 1.
    for (int voice = 0; voice < 4; ++voice) {
        EXPECT_EQ(table[0][voice] != 0, grid.Staff(0)->ContainsVoice(voice)) << voice;
        EXPECT_EQ((both[0] >> voice & 1) != 0, grid.Staff(0)->ContainsVoice(voice)) << voice;
        EXPECT_EQ((both[1] >> voice & 1) != 0, grid.Staff(2)->ContainsVoice(voice)) << voice;
    }
}

TEST(SystemManagerEditsTest, OnlyEmptySystemsAtTheEdgesGoWhenAsked)
{
    struct Case
    {
        const char* name;
        // Columns that are given an event; the rest of the three stay empty.
        std::vector<int> filled;
        int column;
        bool edgesOnly;
        bool removed;
    };
    // Being at the edge is a matter of the whole empty run, not of the outermost column. With just
    // column 0 filled, columns 1 and 2 are empty, and column 1 counts as part of the run at the
    // end although column 2 lies beyond it. A system with content stays even when edgesOnly is
    // off.
    const Case cases[] = {
        {"between full systems, edges only", {0, 2}, 1, true, false},
        {"between full systems", {0, 2}, 1, false, true},
        {"in the run at the end", {0}, 1, true, true},
        {"in the run at the start", {2}, 1, true, true},
        {"a full system", {1}, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder grid(1, 3);
        for (int column : c.filled)
            grid.Event(0, column, 0);
        EXPECT_EQ(grid.System(c.column)->RemoveSelfIfEmpty(nullptr, c.edgesOnly), c.removed);
        // At most the system asked goes: in the edge cases its empty neighbour stays, so the count
        // falls from 3 to 2 and not to 1.
        EXPECT_EQ(grid.Manager().GetNumOfSystems(), c.removed ? 2u : 3u);
        EXPECT_EQ(grid.Manager().CheckGrid(), CSystemManager::GridError::None);
        EXPECT_TRUE(grid.ReloadsStable());
    }
}

TEST(SystemManagerEditsTest, AClefChangeInAnEmptySystemOutlivesIt)
{
    {
        ScoreBuilder grid(2, 3);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(0, 1, CLEF_BASS);
        grid.Manager().CheckClefs();
        CMeasure* pNext = grid.Measure(0, 2);
        // Measures share clef objects: the next measure's beginning clef is the very clef that
        // column 1 ends with. If column 1 were removed as it stands, the bass clef would go with
        // it.
        ASSERT_EQ(pNext->GetBeginingClef(), grid.Measure(0, 1)->GetEndingClef());
        // The call comes while system 1 is still in the grid, since the clef to carry over is read
        // from its measures. It prepares the removal but does not remove the system.
        grid.System(1)->UpdateNextMeasuresClefsBeforeRemoval(grid.Manager().GetIdGenerator());
        ASSERT_NE(pNext->GetBeginingClef(), nullptr);
        EXPECT_EQ(pNext->GetBeginingClef()->GetClefType(), CLEF_BASS);
        EXPECT_NE(pNext->GetBeginingClef(), grid.Measure(0, 1)->GetEndingClef()) << "a clef of its own";
    }
    {
        ScoreBuilder grid(1, 3);
        // The bass clef belongs to column 0 and runs through column 1, so it survives the loss of
        // column 1 and no copy may be added.
        grid.Clef(0, 0, CLEF_BASS);
        grid.Manager().CheckClefs();
        const Bytes before = grid.Save();
        grid.System(1)->UpdateNextMeasuresClefsBeforeRemoval(grid.Manager().GetIdGenerator());
        EXPECT_EQ(grid.Save(), before) << "a clef that merely continues";
    }
}

} // namespace
} // namespace vq

namespace vq {
namespace {

TEST(SystemManagerEditsTest, AnAppendedGridJoinsStavesAndSharesTheSeamBarline)
{
    // One generator serves both grids, because objects from b end up beside those of a in a single
    // grid.
    CScoreIdGenerator ids;
    ScoreBuilder a(3, 2, ids);
    ScoreBuilder b(2, 2, ids);
    // The percussion clef makes row 1 of a a staff that has no partner in b, which forces the
    // merge to do more than pair rows by index.
    a.Clef(1, 0, CLEF_PERCUSSION);
    CVerticalEventChunk* pFirst = b.Event(0, 0, 0);
    CVerticalEventChunk* pSecond = b.Event(1, 1, 0);
    CSystem* pSeamLeft = a.System(1);
    CSystem* pSeamRight = b.System(0);
    // The systems are moved rather than copied: b ends with none, and pointers taken before the
    // call still name the same objects inside a.
    a.Manager().AddDataFromSystemManager(&b.Manager(), false);

    CSystemManager& grid = a.Manager();
    // Three staves and two staves with one shared pair give 3 + 2 - 1 = 4 rows.
    ASSERT_EQ(grid.GetNumOfStaffs(), 4);
    ASSERT_EQ(grid.GetNumOfSystems(), 4u);
    EXPECT_EQ(b.Manager().GetNumOfStaffs(), 4) << "the other grid gained the rows it lacked";
    EXPECT_EQ(b.Manager().GetNumOfSystems(), 0u);
    EXPECT_TRUE(grid.GetStaffRef(1)->IsPercussionStaff());
    // Rows: both first staves, the percussion staff alone, the other grid's second staff, then
    // this grid's third staff alone.
    EXPECT_EQ(pFirst->GetMeasure(), grid.GetSystemRef(2)->GetMeasureRef(0));
    // The event from row 1, column 1 of b moves two columns on, past the systems of a, and one row
    // down, below the percussion staff: system 3, row 2.
    EXPECT_EQ(pSecond->GetMeasure(), grid.GetSystemRef(3)->GetMeasureRef(2));
    for (int column = 0; column < 2; ++column) {
        EXPECT_TRUE(grid.GetSystemRef(column)->GetMeasureRef(2)->IsEmpty()) << column;
        EXPECT_TRUE(grid.GetSystemRef(column + 2)->GetMeasureRef(1)->IsEmpty()) << column;
        EXPECT_TRUE(grid.GetSystemRef(column + 2)->GetMeasureRef(3)->IsEmpty()) << column;
    }
    // Systems 1 and 2 must hold one and the same barline object at the seam, as neighbours
    // elsewhere in a grid do; two equal barlines would not be enough.
    EXPECT_EQ(pSeamLeft->GetEndBarline(), pSeamRight->GetBegBarline());
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid.GetSystemRef(column)->GetNumber() + 1, grid.GetSystemRef(column + 1)->GetNumber());
    EXPECT_EQ(grid.CheckGrid(), CSystemManager::GridError::None);
    EXPECT_TRUE(a.ReloadsStable());
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// Column 1 stands for the pasted block; the bars around it were in treble clef.
TEST(SystemManagerEditsTest, AnInsertingPasteKeepsTheClefsAroundTheBlock)
{
    struct Case
    {
        const char* name;
        int32_t pastedClef;
        bool pastedClefStays;
        bool clefAfter;
    };
    // With a bass block, the pasted clef stays and bar 2 gets a new treble clef to restore what
    // was in force. With a treble block, the pasted clef repeats the one from bar 0, so it goes,
    // and the clef of bar 0 runs on through bar 2.
    const Case cases[] = {
        {"a block in another clef", CLEF_BASS, true, true},
        {"a block repeating the clef in force", CLEF_TREBLE, false, false},
    };
    for (const Case& c : cases) {
        OperationTestDocument doc;
        ScoreBuilder& grid = doc.Builder().AddPart(1, 4, "Part");
        grid.Clef(0, 0, CLEF_TREBLE).Clef(0, 1, c.pastedClef);
        doc.Finish();
        doc.Manager()->CheckClefs();
        // The pointer is kept for comparison only and is never followed, because in the second
        // case the clef has left the measure by then.
        CClefChunk* pPasted = doc.Measure(0, 1)->GetBeginingClef();
        test::ExpectUndoRedoBytes(
            doc,
            [](OperationTestDocument& d, CScoreOperator& op) {
                // The block is one column wide, so system 1 is passed as both its first and its
                // last system.
                d.Manager()->SetupClefsAfterPasteInsert(&op, d.System(1), d.System(1));
            },
            c.name);
        doc.Manager()->CheckClefs();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.Measure(0, 1)->GetBeginingClef() == pPasted, c.pastedClefStays);
        CClefChunk* pAfter = doc.Measure(0, 2)->GetBeginingClef();
        ASSERT_NE(pAfter, nullptr);
        EXPECT_EQ(pAfter->GetClefType(), CLEF_TREBLE);
        // Object identity tells the two outcomes apart, since the type is treble in both: another
        // object is a clef added after the block, the same object is the clef of bar 0 continuing.
        EXPECT_EQ(pAfter != doc.Measure(0, 0)->GetBeginingClef(), c.clefAfter);
        if (c.clefAfter) {
            EXPECT_FALSE(pAfter->IsHidden());
        }
    }
}

TEST(SystemManagerEditsTest, AGridPastedByInsertionAddsItsSystems)
{
    ScoreBuilder clipboard(1, 2);
    clipboard.Width(0, 3000).Width(1, 5000).MultiRest(1, 3);
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 2, "Part");
    doc.Finish();
    ClipboardData data;
    data.insert = true;
    test::ExpectUndoRedoBytes(
        doc,
        [&](OperationTestDocument& d, CScoreOperator& op) {
            int column = 1;
            CPasteAssociationsMap map;
            clipboard.Manager().PasteCopyOfSelf(d.Manager(), column, &op, &map, &data);
            // The column is handed over by reference and moves past each pasted system: 1 plus 2
            // systems gives 3, the new place of the old second bar.
            EXPECT_EQ(column, 3);
        },
        "two systems before the second");
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 4u);
    // The clipboard order is kept: its columns 0 and 1 land at 1 and 2, with their widths and the
    // rest count.
    EXPECT_EQ(doc.System(1)->GetFavouriteWidth(), 3000);
    EXPECT_EQ(doc.System(2)->GetFavouriteWidth(), 5000);
    EXPECT_EQ(doc.System(2)->GetMultiRest(), 3);
    test::ExpectGridsCheckAndReload(doc);
}

} // namespace
} // namespace vq
