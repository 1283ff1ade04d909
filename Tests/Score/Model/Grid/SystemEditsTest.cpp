// Structure edits of one column: dividing, joining, merging lines and relinking rows. Each edit
// undoes to the bytes saved before it and redoes to those after it, and leaves a grid that a
// reload accepts (a measure in every cell, one barline between neighbours) and saves unchanged.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Setup/Voices.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordBodies.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Bytes;
using test::OperationTestDocument;
using test::ScoreBuilder;

// Staves added to a grid start hidden; these tests start from every measure shown.
ScoreBuilder& ShowAll(ScoreBuilder& grid)
{
    CSystemManager& manager = grid.Manager();
    for (size_t column = 0; column < manager.GetNumOfSystems(); ++column) {
        for (int row = 0; row < manager.GetNumOfStaffs(); ++row)
            grid.Measure(row, static_cast<int>(column))->Show(nullptr, true);
    }
    return grid;
}

// Only the one cell is hidden. The staff keeps its other measures shown, which is how the merge
// and relink cases get free rows in a single column.
void Hide(ScoreBuilder& grid, int nRow, int nColumn)
{
    grid.Measure(nRow, nColumn)->Show(nullptr, false);
}

// Checks the grid in memory first and then what a load makes of its bytes. A failed ASSERT leaves
// only this helper, so the calling loop goes on to its next case.
void ExpectWellFormed(OperationTestDocument& doc, const std::string& label)
{
    SCOPED_TRACE(label);
    EXPECT_EQ(doc.Manager()->CheckGrid(), CSystemManager::GridError::None);
    const Bytes saved = doc.Save();
    const test::LoadedScore loaded = test::LoadScore(saved);
    ASSERT_TRUE(loaded.bLoaded) << "the load refused the grid";
    // All parts are checked, not just the edited one, since an edit could also spoil what is saved
    // for its neighbour.
    for (CPart* pPart : loaded.score->GetParts())
        EXPECT_EQ(pPart->GetSystemManager()->CheckGrid(), CSystemManager::GridError::None);
    // A load renumbers what the builder left loose; from then on the bytes hold still.
    const auto first = loaded.Save();
    ASSERT_TRUE(first.has_value());
    // Compares optionals, so a second save that fails counts as a difference too.
    EXPECT_EQ(test::LoadScore(*first).Save(), first);
}

// The measure ids of a column, top to bottom, to follow measures as they change rows.
std::vector<uint32_t> ColumnIDs(OperationTestDocument& doc, int nColumn)
{
    std::vector<uint32_t> ids;
    CSystem* pSystem = doc.System(nColumn);
    for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row)
        ids.push_back(pSystem->GetMeasureRef(static_cast<int>(row))->GetID());
    return ids;
}

// One structure edit with its starting grid and expected result. The loop below calls build, then
// edit through the undo check, then check if there is one.
struct EditCase
{
    const char* name;
    int staves;
    int systems;
    // Runs before the document is finished, on a part whose measures are all shown.
    std::function<void(ScoreBuilder&)> build;
    // Has to make its changes through the operator it is given, because undo and redo replay what
    // was recorded there.
    std::function<void(OperationTestDocument&, CScoreOperator&)> edit;
    // Sees the document in its edited state. It may be null when the byte comparison and the
    // reload say enough.
    std::function<void(OperationTestDocument&)> check;
};

TEST(SystemEditsTest, EditsUndoRedoAndKeepTheGridWellFormed)
{
    const EditCase cases[] = {
        {"division left of the middle takes the rest count along", 2, 3,
         [](ScoreBuilder& grid) {
             grid.Width(1, 8000).MultiRest(1, 4);
             grid.Event(0, 1, 0);
             grid.Event(0, 1, 24000);
         },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             // The position is measured from the left edge of the system, so 3000 of 8000 leaves
             // parts of 3000 and 5000.
             ASSERT_NE(doc.System(1)->DivideSystem(3000, &op), nullptr);
         },
         [](OperationTestDocument& doc) {
             ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 4u);
             // The cut lies left of the middle at 4000, so the wider right part takes the rest
             // count and the left one is reset to 0.
             EXPECT_EQ(doc.System(1)->GetMultiRest(), 0);
             EXPECT_EQ(doc.System(2)->GetMultiRest(), 4);
             EXPECT_EQ(doc.System(1)->GetFavouriteWidth(), 3000);
             EXPECT_EQ(doc.System(2)->GetFavouriteWidth(), 5000);
             EXPECT_EQ(doc.System(1)->GetEndBarline(), doc.System(2)->GetBegBarline());
         }},
        {"division right of the middle keeps the rest count", 2, 2,
         [](ScoreBuilder& grid) { grid.Width(0, 8000).MultiRest(0, 4); },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             // 4000 is exactly half of 8000, the border case: the count stays with the left part.
             ASSERT_NE(doc.System(0)->DivideSystem(4000, &op), nullptr);
         },
         [](OperationTestDocument& doc) {
             EXPECT_EQ(doc.System(0)->GetMultiRest(), 4);
             EXPECT_EQ(doc.System(1)->GetMultiRest(), 0);
         }},
        {"joining rests of 3 and 5 keeps 5", 2, 3, [](ScoreBuilder& grid) { grid.MultiRest(0, 3).MultiRest(1, 5); },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             // Joining does not take the second system out of the grid; the Remove that follows
             // does. The join has to come first, while the second system still has its content.
             doc.System(0)->JoinSystemWith(doc.System(1), &op, false);
             EXPECT_TRUE(doc.System(1)->Remove(&op));
         },
         [](OperationTestDocument& doc) {
             ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 2u);
             // The larger count wins; the two are not added up to 8.
             EXPECT_EQ(doc.System(0)->GetMultiRest(), 5);
         }},
        {"a removed column hands its key signature and clef change on", 2, 3,
         [](ScoreBuilder& grid) { grid.Key(0, 1, 3).Clef(1, 1, CLEF_BASS); },
         [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(doc.System(1)->Remove(&op)); },
         [](OperationTestDocument& doc) {
             // After the removal, index 1 is the former third column. It must start with the key
             // of 3 and the bass clef that stood in the removed one, or the following music would
             // be read differently.
             ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 2u);
             CMeasure* pKeyed = doc.System(1)->GetMeasureRef(0);
             ASSERT_TRUE(pKeyed->IsKeySignatureFirst());
             EXPECT_EQ(pKeyed->GetKeySignature()->GetCount(), 3);
             CMeasure* pClefed = doc.System(1)->GetMeasureRef(1);
             const CClefChunk* pClef = pClefed->GetBeginingClef();
             ASSERT_NE(pClef, nullptr);
             // The clef has to belong to its new measure and stand at its start, whether it was
             // moved or made anew.
             EXPECT_EQ(pClef->GetMeasure(), pClefed);
             EXPECT_EQ(pClef->GetLogicalPos(), 0);
             EXPECT_EQ(pClef->GetClefType(), CLEF_BASS);
         }},
        {"a line merged into the rows below the one above", 3, 3,
         [](ScoreBuilder& grid) {
             // The first column shows only row 0 and the second shows rows 0 and 1. The two rows
             // to move fit exactly into the hidden rows 1 and 2 of the first column.
             Hide(grid, 1, 0);
             Hide(grid, 2, 0);
             Hide(grid, 2, 1);
         },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             EXPECT_TRUE(doc.System(1)->MergeWithSystemUp(doc.System(0), &op));
         },
         [](OperationTestDocument& doc) {
             ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 2u);
             // No staff is added, because 1 + 2 shown measures fill the three rows.
             EXPECT_EQ(doc.Manager()->GetNumOfStaffs(), 3);
             EXPECT_EQ(doc.System(0)->GetUnhiddenMeasuresNum(), 3);
         }},
        {"a merge that needs a new staff adds it", 2, 2, [](ScoreBuilder& grid) { Hide(grid, 1, 1); },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             // Set inside the edit so that undo covers it too. The index 7 marks staff 0, the row
             // of the only shown measure in the second column.
             doc.Staff(0)->SetTemplateIndex(&op, 7);
             EXPECT_TRUE(doc.System(0)->MergeWithSystemDown(doc.System(1), &op));
         },
         [](OperationTestDocument& doc) {
             ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 1u);
             // The first column shows 2 measures and the second 1, which is one more than the two
             // staves can hold, so a third staff is appended.
             ASSERT_EQ(doc.Manager()->GetNumOfStaffs(), 3);
             EXPECT_EQ(doc.System(0)->GetUnhiddenMeasuresNum(), 3);
             // The added staff takes over the template index of the staff its measure came from.
             EXPECT_EQ(doc.Staff(2)->GetTemplateIndex(), 7);
         }},
        // The alto clef's bar changes staff and its column goes: the notes after it read in
        // whatever clef is then in force, on the way there and back.
        {"a merge that moves a clef's bar to another staff", 2, 3,
         [](ScoreBuilder& grid) {
             grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_ALTO).Time(0, 4, 4);
             grid.Chord(1, 2, 0, 0, CDurationChunk::kQuarter, 0, {0x88004});
             Hide(grid, 1, 0);
         },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             EXPECT_TRUE(doc.System(1)->MergeWithSystemUp(doc.System(0), &op));
         },
         nullptr},
        // A quartet whose second and fourth staves are hidden: the cello's hidden first bar,
        // with its bass clef and key, goes to the violin's row of the merged column, and the
        // viola's bar, after the hidden one, to the new row. Every staff reads on in its own
        // clef and key, and the bars that changed staff in theirs.
        {"a merge keeps every staff in its clef and key", 4, 3,
         [](ScoreBuilder& grid) {
             grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_TREBLE).Clef(2, 0, CLEF_ALTO).Clef(3, 0, CLEF_BASS);
             grid.Key(3, 0, 2, CKeySignatureChunk::kFlats).Time(0, 4, 4);
             for (int column = 0; column < 3; ++column) {
                 Hide(grid, 1, column);
                 Hide(grid, 3, column);
                 grid.Chord(0, column, 0, 0, CDurationChunk::kQuarter, 0, {0x88004});
                 grid.Chord(2, column, 0, 0, CDurationChunk::kQuarter, 0, {0x88004});
             }
         },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             EXPECT_TRUE(doc.System(1)->MergeWithSystemUp(doc.System(0), &op));
         },
         [](OperationTestDocument& doc) {
             // Two columns merged into one leave the former third column at index 1. Rows 0 and 2
             // of the merged column are taken, row 3 is free below them, and the second moved bar
             // needs a fifth staff.
             ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 2u);
             ASSERT_EQ(doc.Manager()->GetNumOfStaffs(), 5);
             // A measure without a clef of its own at the start counts as treble, so the lambda
             // gives one comparable value for every cell.
             const auto clef = [&doc](int nRow, int nColumn) {
                 const CClefChunk* pClef = doc.Measure(nRow, nColumn)->GetBeginingClef();
                 return pClef ? pClef->GetClefType() : CLEF_TREBLE;
             };
             const auto key = [&doc](int nRow, int nColumn) {
                 const CKeySignatureChunk* pKey = doc.Measure(nRow, nColumn)->GetKeySignature();
                 // Flats come out negative: the cello's two flats read as -2, and no key signature
                 // reads as 0.
                 return pKey ? pKey->GetMidiValue() : 0;
             };
             const int32_t clefs[] = {CLEF_TREBLE, CLEF_TREBLE, CLEF_ALTO, CLEF_BASS};
             for (int row = 0; row < 4; ++row) {
                 // Column 1 holds the music after the merge, where each of the four old staves
                 // must still read as before, whatever bar was put on its row.
                 EXPECT_EQ(clef(row, 1), clefs[row]) << "staff " << row << " after the merged column";
                 EXPECT_EQ(key(row, 1), row == 3 ? -2 : 0) << "staff " << row << " after the merged column";
             }
             // Row 3 belongs to a staff in bass clef with two flats, but the bar moved there came
             // from a treble staff without a key and must not take these over.
             EXPECT_EQ(clef(3, 0), CLEF_TREBLE) << "the violin's bar on the cello's row";
             EXPECT_EQ(key(3, 0), 0) << "the violin's bar on the cello's row";
             EXPECT_EQ(clef(4, 0), CLEF_ALTO) << "the viola's bar on the new row";
         }},
        {"relink through a chain", 3, 2, [](ScoreBuilder& grid) { Hide(grid, 0, 0); },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             // The shown measures are in rows 1 and 2 and are sent to rows 0 and 1. Row 1 is both
             // a source and a target, so the exchanges depend on each other, and undo has to take
             // them back in reverse.
             const int order[] = {0, 1};
             doc.System(0)->RelinkStaves(order, 2, &op, 0);
         },
         nullptr},
        {"scaled and copied", 2, 2,
         [](ScoreBuilder& grid) {
             // Besides the width, two offsets are set to values whose scaled results differ from
             // each other and from the originals.
             grid.Width(0, 8000).System(0)->SetFavouriteSystemParamDirect(CSystem::kDistanceAbove, 1000);
             grid.System(0)->SetFavouriteSystemParamDirect(CSystem::kTopOffset, 300);
         },
         [](OperationTestDocument& doc, CScoreOperator& op) {
             // Scaling comes first, so the copy carries the scaled values to the second system.
             // The factor is in percent: 8000 becomes 12000, 1000 becomes 1500 and 300 becomes
             // 450.
             doc.System(0)->Scale(&op, 150);
             doc.System(0)->CopyPropertiesTo(doc.System(1), &op, false, false);
         },
         [](OperationTestDocument& doc) {
             EXPECT_EQ(doc.System(0)->GetFavouriteWidth(), 12000);
             EXPECT_EQ(doc.System(1)->GetFavouriteSystemParam(CSystem::kDistanceAbove), 1500);
             EXPECT_EQ(doc.System(1)->GetFavouriteSystemParam(CSystem::kTopOffset), 450);
         }},
    };
    for (const EditCase& editCase : cases) {
        // A fresh document for each case keeps the undo history and the grid of one case out of
        // the next.
        OperationTestDocument doc;
        editCase.build(ShowAll(doc.Builder().AddPart(editCase.staves, editCase.systems, "Part")));
        // A second part that no case edits. Its grid is saved, undone and reloaded along with the
        // first, so side effects on it would show up in the bytes.
        doc.Builder().AddPart(1, 2, "Horn");
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, editCase.edit, editCase.name);
        if (editCase.check)
            editCase.check(doc);
        ExpectWellFormed(doc, editCase.name);
    }
}

// Which former row each row ends with after a relink, and how many exchanges it took.
struct RelinkCase
{
    const char* name;
    // Rows hidden in column 0 before the relink; the rows not listed are the ones that move.
    std::vector<int> hidden;
    // Entry i is the target row of the i-th shown measure, counted from the top.
    std::vector<int> order;
    // Entry r is the row where the measure now in row r stood before.
    std::vector<int> formerRows;
};

TEST(SystemEditsTest, RelinkMovesShownMeasuresToTheirRowsInOrder)
{
    // In the second case row 0 is hidden: row 1 trades places with it, then row 2 with the hidden
    // measure now in row 1, which gives 1, 2, 0. The third case runs the other way. The last two
    // must change nothing: the target rows have to rise, and there must be as many of them as
    // shown measures.
    const RelinkCase cases[] = {
        {"identity", {}, {0, 1, 2}, {0, 1, 2}},
        {"rows 1 and 2 up to 0 and 1", {0}, {0, 1}, {1, 2, 0}},
        {"rows 0 and 1 down to 1 and 2", {2}, {1, 2}, {2, 0, 1}},
        {"a falling order is refused", {2}, {1, 0}, {0, 1, 2}},
        {"a count that does not match", {2}, {0, 1, 2}, {0, 1, 2}},
    };
    for (const RelinkCase& relink : cases) {
        SCOPED_TRACE(relink.name);
        OperationTestDocument doc;
        ScoreBuilder& grid = ShowAll(doc.Builder().AddPart(3, 2, "Part"));
        for (int row : relink.hidden)
            Hide(grid, row, 0);
        doc.Finish();
        const std::vector<uint32_t> before = ColumnIDs(doc, 0);
        // Kept to show that the neighbouring column stays as it was.
        const std::vector<uint32_t> nextBefore = ColumnIDs(doc, 1);
        const Bytes bytes = doc.Save();
        doc.System(0)->RelinkStaves(relink.order.data(), static_cast<int>(relink.order.size()), &doc.Operator(), 0);
        const std::vector<uint32_t> after = ColumnIDs(doc, 0);
        // Ids are compared, not contents, since a relink moves the measure objects themselves
        // between rows.
        for (size_t row = 0; row < after.size(); ++row)
            EXPECT_EQ(after[row], before[static_cast<size_t>(relink.formerRows[row])]) << "row " << row;
        EXPECT_EQ(ColumnIDs(doc, 1), nextBefore) << "scope 0 stops at the system";
        // This covers the identity and both refused calls: the saved bytes must not change either,
        // so a refusal cannot leave a half-done exchange behind.
        if (relink.formerRows == std::vector<int>{0, 1, 2}) {
            EXPECT_EQ(doc.Save(), bytes);
        }
        ExpectWellFormed(doc, relink.name);
    }
}

TEST(SystemEditsTest, RelinkWithFollowingScopeRunsToTheEndOfThePart)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = ShowAll(doc.Builder().AddPart(2, 3, "Part"));
    // Row 0 is hidden in every column, so the single shown measure of a column is in row 1 and has
    // row 0 to go to.
    for (int column = 0; column < 3; ++column)
        Hide(grid, 0, column);
    doc.Finish();
    // The id is kept to show that the hidden measure changes places with the shown one and is not
    // thrown away or replaced.
    const uint32_t lastHidden = doc.Measure(0, 2)->GetID();
    const int order[] = {0};
    // Starts at the middle system, so the result shows both limits: column 0 stays untouched, and
    // column 2 follows although only system 1 was named.
    doc.System(1)->RelinkStaves(order, 1, &doc.Operator(), CSystem::kRelinkFollowing);
    EXPECT_FALSE(doc.Measure(0, 0)->IsShown()) << "systems before the start stay";
    EXPECT_TRUE(doc.Measure(0, 1)->IsShown());
    EXPECT_TRUE(doc.Measure(0, 2)->IsShown());
    EXPECT_EQ(doc.Measure(1, 2)->GetID(), lastHidden);
    ExpectWellFormed(doc, "following systems");
}

// The other system's rows are full below its last shown row, so the second row to move needs a
// staff the part cannot take: the first row, already moved, goes back.
TEST(SystemEditsTest, AFailedMergeLeavesBothSystemsAsTheyWere)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = ShowAll(doc.Builder().AddPart(CSystemManager::kMaxStaves, 2, "Part"));
    // Leaves exactly one free row in the first column, the last one, with the part already at its
    // limit of staves.
    Hide(grid, CSystemManager::kMaxStaves - 1, 0);
    // The second column shows only rows 0 and 1. The first finds the free row and the second finds
    // none, so the merge fails halfway.
    for (int row = 2; row < CSystemManager::kMaxStaves; ++row)
        Hide(grid, row, 1);
    doc.Finish();
    const Bytes before = doc.Save();
    // The operation is opened and closed by hand because the merge is expected to fail. No undo is
    // called afterwards, so the merge itself must put the first row back.
    doc.Operator().BeginOperation(0);
    EXPECT_FALSE(doc.System(1)->MergeWithSystemUp(doc.System(0), &doc.Operator()));
    doc.Operator().FinishOperation();
    // Equal bytes cover the measures, the visibility and the number of staves at once.
    EXPECT_EQ(doc.Save(), before);
    EXPECT_EQ(doc.Manager()->GetNumOfSystems(), 2u);
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// A clipboard grid of one staff whose instrument template the score may or may not hold.
TEST(SystemEditsTest, APastedSystemFindsOrAppendsTheStaffOfItsInstrument)
{
    struct Case
    {
        const char* name;
        // Template index of the clipboard staff, either inside the table or beyond it.
        int clipboardTemplate;
        // Index expected on the staff that the first paste appends.
        int targetTemplate;
        // Number of staves once the second paste is done: 2 if it found the appended staff again,
        // 3 if it added another.
        int stavesAfterSecond;
    };
    const Case cases[] = {
        {"a missing template appends one staff, found again", 3, 5, 2},
        // The damaged index names no template here either: the new staff keeps the first one.
        {"a damaged template index gets a staff of its own each time", 300, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder clipboard(1, 1);
        // An index below the limit can be set directly. The other one has to come in through a
        // loaded record.
        if (c.clipboardTemplate < CVoices::kMaxVoices) {
            ASSERT_TRUE(clipboard.Staff(0)->SetTemplateIndexDirect(c.clipboardTemplate));
        } else {
            // Only a damaged record gives a staff an index outside the table.
            auto loader = test::MakeLoader(
                test::StaffFields(586, {}, 0, {}, test::kGridPartID, static_cast<uint32_t>(c.clipboardTemplate)));
            clipboard.Staff(0)->Load(*loader);
            // Makes sure the load kept the index 300 as it was; a corrected index would turn this
            // into a different case.
            ASSERT_EQ(clipboard.Staff(0)->GetTemplateIndex(), c.clipboardTemplate);
        }
        clipboard.Staff(0)->SetNameDirect(CString("Viola"));
        clipboard.Staff(0)->SetBracketing(nullptr, 0x2);
        clipboard.Width(0, 4000);
        OperationTestDocument doc;
        ShowAll(doc.Builder().AddPart(1, 3, "Part"));
        doc.Finish();
        ClipboardData data;
        // Template 3 of the clipboard stands for template 5 in the score, which is why the first
        // case expects 5 on the new staff. The second case has no entry in the map.
        data.voiceMap[3] = 5;
        for (int column = 0; column < 2; ++column) {
            // Cleared before every paste, so that the second one looks for its staff without marks
            // left by the first.
            data.usedVoices.fill(0);
            test::ExpectUndoRedoBytes(
                doc,
                [&](OperationTestDocument&, CScoreOperator& op) {
                    // Position and association map are made inside the lambda, so no run of the
                    // edit starts with values changed by an earlier one.
                    int position = column;
                    CPasteAssociationsMap map;
                    EXPECT_EQ(
                        clipboard.System(0)->PasteCopyOfSelfToSystemManager(doc.Manager(), position, &op, &map, &data),
                        doc.System(column));
                    EXPECT_EQ(position, column + 1);
                },
                c.name);
            // The part starts with one staff, so the first paste leaves 2 in both cases; they
            // differ only after the second.
            EXPECT_EQ(doc.Manager()->GetNumOfStaffs(), column == 0 ? 2 : c.stavesAfterSecond);
            ExpectWellFormed(doc, c.name);
        }
        // Row 1 is the staff from the first paste. It keeps its index and the clipboard staff's
        // name after the second paste as well.
        EXPECT_EQ(doc.Staff(1)->GetTemplateIndex(), c.targetTemplate);
        EXPECT_EQ(doc.Staff(1)->GetOwnName(), CString("Viola"));
        // Both pastes filled existing columns, so the part still has its three systems.
        EXPECT_EQ(doc.Manager()->GetNumOfSystems(), 3u);
    }
}

} // namespace
} // namespace vq
