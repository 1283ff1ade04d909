// Glissandi pasted with their staff follow the copies of their notes as one undo step, and a
// staff's correction moves a glissando to the staff its notes went to or removes one whose notes
// lie on two staves.

#include "Score/Model/Selection/PasteData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Filters the staff's mixed list of spans by dynamic type, in list order. The test calls it again
// after each edit, so it sees what the staff holds then and not what it held when the glissando
// was made.
std::vector<CGlissChunkData*> GlissandiOn(const CStaff* pStaff)
{
    std::vector<CGlissChunkData*> found;
    for (CLongChunkData* pSpan : pStaff->GetLongSymbols()) {
        if (auto* pGlissando = dynamic_cast<CGlissChunkData*>(pSpan))
            found.push_back(pGlissando);
    }
    return found;
}

// Climbs from note to stem to vertical event to measure. A null note, a parent that is no stem or
// a stem without an event gives null, so a broken chain fails the comparison instead of crashing
// the test.
const CMeasure* MeasureOf(const CNoteChunk* pNote)
{
    const auto* pStem = pNote ? dynamic_cast<const CStemChunk*>(pNote->GetParent()) : nullptr;
    return pStem && pStem->GetVE() ? pStem->GetVE()->GetMeasure() : nullptr;
}

TEST(GlissandoPasteTest, AGlissandoGoesWithItsStaffBetweenTheCopiesOfItsNotes)
{
    OperationTestDocument doc;
    ScoreBuilder& source = doc.Builder().AddPart(1, 2, "Source");
    ScoreBuilder& target = doc.Builder().AddPart(1, 2, "Target");
    for (int column = 0; column < 2; ++column)
        target.LaidOut(0, column, 800, 0);
    CStemChunk* pFrom = source.Chord(0, 0, 10000, 0, CDurationChunk::kQuarter, 0, {0x80000});
    CStemChunk* pTo = source.Chord(0, 1, 10000, 0, CDurationChunk::kQuarter, 0, {0x80004});
    source.Glissando(0, pFrom->GetFirstNote(), pTo->GetFirstNote());
    doc.Finish();

    // The same map goes through both pastes. The measures must be pasted first, because the staff
    // paste needs the map to find which copied note stands for which original when it sets the
    // ends of the new glissando.
    CPasteAssociationsMap map;
    for (int column = 0; column < 2; ++column)
        doc.Measure(0, column, 0)->PasteCopyOfSelf(doc.Measure(0, column, 1), nullptr, &map, nullptr, 0);
    // Only the staff paste runs with an operator, so the undo step under check is the span's copy
    // alone. The checks below need the edit to be in place again when this returns.
    test::ExpectUndoRedoBytes(
        doc,
        [&map](OperationTestDocument& d, CScoreOperator& op) {
            d.Staff(0, 0)->PasteCopyOfSelfToStaff(d.Staff(0, 1), &op, &map, nullptr, nullptr, 0, 0, true);
        },
        "staff paste");

    const auto pasted = GlissandiOn(doc.Staff(0, 1));
    ASSERT_EQ(pasted.size(), 1u);
    ASSERT_NE(pasted[0]->GetBeginNote(), nullptr);
    ASSERT_NE(pasted[0]->GetEndNote(), nullptr);
    // The copies have the same pitch positions as their originals, so the measure is what tells
    // them apart: both ends must lie in the target part, the begin in column 0 and the end in
    // column 1.
    EXPECT_EQ(MeasureOf(pasted[0]->GetBeginNote()), doc.Measure(0, 0, 1));
    EXPECT_EQ(MeasureOf(pasted[0]->GetEndNote()), doc.Measure(0, 1, 1));
    EXPECT_EQ(pasted[0]->GetBeginNote()->GetPosition(), 0x80000u);
    EXPECT_EQ(pasted[0]->GetEndNote()->GetPosition(), 0x80004u);
    // The link must hold from the note's side too. Slot 0 of a note is the glissando that arrives
    // at it.
    EXPECT_EQ(pasted[0]->GetEndNote()->GetGlissando(0), pasted[0]);
    // The source staff still has its own glissando, so the paste copied it and did not move it.
    EXPECT_EQ(GlissandiOn(doc.Staff(0, 0)).size(), 1u);
}

// After notes changed staff, the staff's spans are corrected: a glissando whose notes lie on two
// staves goes, one whose notes both lie on another staff moves there.
TEST(GlissandoPasteTest, CorrectingTheStaffsSpansMovesOrRemovesTheGlissando)
{
    const struct
    {
        const char* name;
        int endRow;
        // Glissandi expected on staff 1 after the correction: none if the notes are split, one if
        // the glissando moved there.
        size_t onStaffOne;
    } cases[] = {{"notes on two staves", 0, 0}, {"both notes on the staff below", 1, 1}};
    for (const auto& c : cases) {
        OperationTestDocument doc;
        ScoreBuilder& grid = doc.Builder().AddPart(2, 1, "Part");
        // The begin note stands on row 1 in both cases while the glissando is entered on staff 0
        // below. That mismatch is the state left when notes have changed staff.
        CStemChunk* pFrom = grid.Chord(1, 0, 2000, 0, CDurationChunk::kQuarter, 0, {0x88004});
        CStemChunk* pTo = grid.Chord(c.endRow, 0, 10000, 0, CDurationChunk::kQuarter, 0, {0x88008});
        grid.Glissando(0, pFrom->GetFirstNote(), pTo->GetFirstNote());
        doc.Finish();
        test::ExpectUndoRedoBytes(
            doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->CorrectLongSymbols(&op); }, c.name);
        // Staff 0 ends up empty in both cases, so only the count on staff 1 tells a removal from a
        // move.
        EXPECT_TRUE(GlissandiOn(doc.Staff(0)).empty()) << c.name;
        EXPECT_EQ(GlissandiOn(doc.Staff(1)).size(), c.onStaffOne) << c.name;
    }
}

} // namespace
} // namespace vq
