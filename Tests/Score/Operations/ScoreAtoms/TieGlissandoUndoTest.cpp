// Ties and glissandi made and deleted with a recording operator: undo saves the bytes of before
// the edit and redo those of after it, twice over, and the notes know their spans again.

#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <utility>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// The positions rise in steps of two. They serve as the notes' names in these tests: a note made
// again by undo is found by its position, where a pointer would be stale.
constexpr uint32_t kLow = 0x88002;
constexpr uint32_t kMiddle = 0x88004;
constexpr uint32_t kHigh = 0x88006;
constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;

// Gives null when the chord has no note at the position, as for kMiddle in the second chord.
CNoteChunk* NoteAt(const CStemChunk* pStem, uint32_t nPosition)
{
    for (CNoteChunk* pNote : pStem->GetNotes()) {
        if (pNote->GetPosition() == nPosition)
            return pNote;
    }
    return nullptr;
}

// A chord across the first barline: three notes, then two of them.
std::pair<CStemChunk*, CStemChunk*> TwoChords(ScoreBuilder& grid)
{
    // The second chord lacks kMiddle, so a multi-tie can join the low and the high notes but finds
    // no partner for the middle one. A braced list is evaluated from left to right, so the chord
    // before the barline is created first and the ids come out the same on each run.
    return {grid.Chord(0, 0, 20000, 0, kQuarter, 0, {kLow, kMiddle, kHigh}),
            grid.Chord(0, 1, 1000, 0, kQuarter, 0, {kLow, kHigh})};
}

// As the builds return nothing, the edits find their stems and spans again through the document.
struct EditCase
{
    const char* name;
    void (*build)(ScoreBuilder& grid);
    void (*edit)(OperationTestDocument& doc, CScoreOperator& op);
};

const EditCase kCases[] = {
    {"tie inserted", [](ScoreBuilder& grid) { TwoChords(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // No end note is passed: InsertTie has to find the note at the same position in the next
         // chord by itself.
         ASSERT_NE(NoteAt(doc.FirstStem(0, 0), kLow)->InsertTie(&op, false), nullptr);
     }},
    {"hidden tie above", [](ScoreBuilder& grid) { TwoChords(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CNoteChunk* pEnd = NoteAt(doc.FirstStem(0, 1), kHigh);
         ASSERT_NE(NoteAt(doc.FirstStem(0, 0), kHigh)->TieWith(&op, pEnd, true, false), nullptr);
     }},
    {"multi-tie", [](ScoreBuilder& grid) { TwoChords(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.FirstStem(0, 0)->InsertMultiTie(&op, false); }},
    {"turned multi-tie", [](ScoreBuilder& grid) { TwoChords(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.FirstStem(0, 0)->InsertMultiTie(&op, true); }},
    {"tie taking the place of a loose one",
     [](ScoreBuilder& grid) {
         CNoteChunk* pNote = NoteAt(TwoChords(grid).first, kLow);
         // The tie is built by hand because it needs a state that the builder's Tie, given two
         // notes, does not make: end 0, the begin, is bound and end 1 stays free. It joins the
         // staff before it is bound to the note.
         auto* pLoose = new CTieChunkData(grid.Generator().GetNewID());
         grid.Staff(0)->AddLongSymbol(pLoose);
         pLoose->AssociateDirect(0, pNote);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CNoteChunk* pEnd = NoteAt(doc.FirstStem(0, 1), kLow);
         // The low note already has a tie at its begin. The new one takes that place, so undo must
         // remove it and also bring the loose one back to the note.
         ASSERT_NE(NoteAt(doc.FirstStem(0, 0), kLow)->TieWith(&op, pEnd, false), nullptr);
     }},
    // Its first note went first: undo binds the note it kept to the end it held, not the begin.
    {"tie holding only its end note deleted",
     [](ScoreBuilder& grid) {
         CNoteChunk* pNote = NoteAt(TwoChords(grid).second, kLow);
         auto* pLoose = new CTieChunkData(grid.Generator().GetNewID());
         grid.Staff(0)->AddLongSymbol(pLoose);
         // End 1 is the tie's end, and the begin stays empty.
         pLoose->AssociateDirect(1, pNote);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.FindSpan<CTieChunkData>(0)->Remove(&op, nullptr));
     }},
    {"glissando inserted", [](ScoreBuilder& grid) { TwoChords(grid); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Unlike a tie, a glissando may join different positions, here the middle note to the
         // high one.
         ASSERT_NE(CGlissChunkData::Create(&op, doc.Staff(0), NoteAt(doc.FirstStem(0, 0), kMiddle),
                                           NoteAt(doc.FirstStem(0, 1), kHigh)),
                   nullptr);
     }},
    {"glissando deleted",
     [](ScoreBuilder& grid) {
         const auto [pFirst, pSecond] = TwoChords(grid);
         grid.Glissando(0, NoteAt(pFirst, kMiddle), NoteAt(pSecond, kHigh));
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.FindSpan<CGlissChunkData>(0)->Remove(&op, nullptr));
     }},
    {"hidden glissando deleted",
     [](ScoreBuilder& grid) {
         const auto [pFirst, pSecond] = TwoChords(grid);
         // The hidden flag is set on top of the two notes, so an undo that restored just the notes
         // would save different bytes.
         grid.Glissando(0, NoteAt(pFirst, kMiddle), NoteAt(pSecond, kHigh))->SetHiddenDirect(true);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.FindSpan<CGlissChunkData>(0)->Remove(&op, nullptr));
     }},
    // The deleted note lets go of its span inside the step: undo binds the note made again.
    {"stem of a glissando's begin note deleted",
     [](ScoreBuilder& grid) {
         const auto [pFirst, pSecond] = TwoChords(grid);
         grid.Glissando(0, NoteAt(pFirst, kMiddle), NoteAt(pSecond, kHigh));
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.FirstStem(0, 0)->Remove(&op, nullptr));
         // The glissando goes with its begin note, within the same step as the stem.
         EXPECT_EQ(doc.FindSpan<CGlissChunkData>(0), nullptr);
     }},
    {"ossia deleted",
     [](ScoreBuilder& grid) {
         // The ossia reaches from measure 1 into measure 2, which is why the parts of this table
         // have three measures.
         grid.OssiaStaff(0, true);
         grid.Spanning<COssiaChunkData>(0, 1, 1200, 2, 20000);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         EXPECT_TRUE(doc.FindSpan<COssiaChunkData>(0)->Remove(&op, nullptr));
     }},
};

TEST(TieGlissandoUndoTest, UndoAndRedoGiveTheSavedBytes)
{
    for (const EditCase& editCase : kCases) {
        OperationTestDocument doc;
        editCase.build(doc.Builder().AddPart(2, 3, "Part"));
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, editCase.edit, editCase.name);
    }
}

// Undo takes the ties from the notes and redo gives them back, turned as they were made; the
// glissando's notes know it again after its deletion is undone.
TEST(TieGlissandoUndoTest, NotesKnowTheirSpansAfterUndoAndRedo)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    const auto [pFirst, pSecond] = TwoChords(grid);
    // The glissando starts at kMiddle, the one note that the multi-tie leaves out.
    CGlissChunkData* pGlissando = grid.Glissando(0, NoteAt(pFirst, kMiddle), NoteAt(pSecond, kHigh));
    ASSERT_NE(pGlissando, nullptr);
    doc.Finish();
    CScoreOperator& op = doc.Operator();
    // No operation is opened here or for the removal below, yet one Undo reverts each of them:
    // both calls make a step of their own.
    pFirst->InsertMultiTie(&op, true);
    ASSERT_EQ(NoteAt(pFirst, kLow)->GetNextTiedNote(), NoteAt(pSecond, kLow));
    // Index 1 asks a note for the span that starts at it, index 0 for the one that ends there. One
    // turned multi-tie gives its low tie direction 0 and its high tie direction 1.
    EXPECT_EQ(NoteAt(pFirst, kLow)->GetTie(1)->GetDirection(), 0);
    EXPECT_EQ(NoteAt(pFirst, kHigh)->GetTie(1)->GetDirection(), 1);
    ASSERT_TRUE(doc.UndoManager().Undo());
    // Both sides are checked, the begin of one tie and the end of the other, as a note left with a
    // pointer to a removed tie would be stale. The stems themselves are not re-created by this
    // undo, so pFirst and pSecond stay usable.
    EXPECT_EQ(NoteAt(pFirst, kLow)->GetTie(1), nullptr);
    EXPECT_EQ(NoteAt(pSecond, kHigh)->GetTie(0), nullptr);
    ASSERT_TRUE(doc.UndoManager().Redo());
    ASSERT_EQ(NoteAt(pFirst, kHigh)->GetNextTiedNote(), NoteAt(pSecond, kHigh));
    EXPECT_EQ(NoteAt(pFirst, kHigh)->GetTie(1)->GetDirection(), 1);

    ASSERT_TRUE(pGlissando->Remove(&op, nullptr));
    EXPECT_EQ(NoteAt(pFirst, kMiddle)->GetGlissando(1), nullptr);
    ASSERT_TRUE(doc.UndoManager().Undo());
    // The removal ended the old object, so the glissando is looked up again and pGlissando is not
    // used any more.
    CGlissChunkData* pBack = doc.FindSpan<CGlissChunkData>(0);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetBeginNote(), NoteAt(pFirst, kMiddle));
    EXPECT_EQ(pBack->GetEndNote(), NoteAt(pSecond, kHigh));
    // The link has to hold in both directions: the glissando knows its notes, and the notes know
    // the new object.
    EXPECT_EQ(NoteAt(pFirst, kMiddle)->GetGlissando(1), pBack);
    EXPECT_EQ(NoteAt(pSecond, kHigh)->GetGlissando(0), pBack);
}

} // namespace
} // namespace vq
