// Undo and redo of the edits of octave lines, trills and two-note tremolos: after undo the
// score saves the bytes it saved before the edit, after redo those after it.

#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Spans/SpanEdits.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Runs edits of spans (octave lines, trills, tremolos) on small documents and checks that the
// history can take them back and make them again. One test walks a table: each entry builds its
// music, the document is finished, and the edit goes to the shared helper that compares saved
// bytes. The other tests look at what bytes do not show, namely the link between a line and its
// stems, and which atoms may join. Spans and stems are looked up in the finished document, through
// SpanOf and StemAt, because Finish settles the positions.
constexpr uint32_t kNote = 0x88004;

// Gives the first span of the asked type on staff 0, or null. A span that has moved to staff 1 is
// not found, which the tremolo cases use as their check. Look the span up again after an undo that
// re-creates it instead of keeping the old pointer.
template <class Span>
Span* SpanOf(OperationTestDocument& document)
{
    for (CLongChunkData* pSpan : document.Staff(0)->GetLongSymbols()) {
        if (auto* pTyped = dynamic_cast<Span*>(pSpan))
            return pTyped;
    }
    return nullptr;
}

// Four quarters in each of three measures, in that order; the builder spaces them.
std::vector<CStemChunk*> Quarters(ScoreBuilder& grid)
{
    std::vector<CStemChunk*> stems;
    for (int column = 0; column < 3; ++column) {
        for (int32_t position : {2000, 10000, 18000, 26000})
            stems.push_back(grid.Chord(0, column, position, 0, CDurationChunk::kQuarter, 0, {kNote}));
    }
    // The index is 4 * measure + beat: stems[3] is the last quarter of measure 0, stems[4] the
    // first of measure 1.
    return stems;
}

// The quarter on a beat (0 to 3) of a measure, wherever the spacing put it.
CStemChunk* StemAt(OperationTestDocument& document, int nColumn, int nBeat)
{
    for (CMeasureChunk* pChunk : document.Measure(0, nColumn)->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        // The countdown runs for vertical events alone, as the test of pVE comes first; clefs and
        // other chunks do not use up a beat. For beat 2 the events see 2, 1, 0 and the third is
        // taken.
        if (pVE && nBeat-- == 0)
            return dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
    }
    return nullptr;
}

TEST(OrnamentUndoTest, EditsUndoAndRedoToTheSavedBytes)
{
    struct Case
    {
        const char* name;
        std::function<void(ScoreBuilder&)> build;
        std::function<void(OperationTestDocument&, CScoreOperator&)> edit;
    };
    const Case cases[] = {
        {"an octave line deleted",
         [](ScoreBuilder& grid) {
             Quarters(grid);
             // The height is set by hand so that undo has a value of its own to bring back with
             // the line, besides its ends and kind.
             grid.All8(0, 0, 1000, 2, 11000, CAll8ChunkData::kOttavaBasso, 2)->SetBasePitchExDirect(0x087FF000);
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             EXPECT_TRUE(SpanOf<CAll8ChunkData>(document)->Remove(&op, nullptr));
             EXPECT_EQ(SpanOf<CAll8ChunkData>(document), nullptr);
         }},
        {"a sharp trill deleted",
         [](ScoreBuilder& grid) {
             Quarters(grid);
             grid.Trill(0, 0, 1000, 1, 30000, 72, 0x80, 1)->SetBasePitchExDirect(0x08801400);
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             EXPECT_TRUE(SpanOf<CTrillChunkData>(document)->Remove(&op, nullptr));
         }},
        {"a tremolo deleted",
         [](ScoreBuilder& grid) {
             const auto stems = Quarters(grid);
             // The two stems lie on either side of the first barline, so the deleted tremolo has
             // an end in each of two measures.
             grid.Tremolo(0, stems[3], stems[4], 3);
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             EXPECT_TRUE(SpanOf<CLongTremoloChunkData>(document)->Remove(&op, nullptr));
             EXPECT_FALSE(StemAt(document, 0, 3)->IsInLongTremolo());
         }},
        {"a tremolo created", [](ScoreBuilder& grid) { Quarters(grid); },
         [](OperationTestDocument& document, CScoreOperator& op) {
             CLongTremoloChunkData* pTremolo =
                 CLongTremoloChunkData::CreateTremolo(&op, StemAt(document, 0, 0), StemAt(document, 0, 1));
             // ASSERT leaves this lambda, not the whole test; it keeps the lines below from using
             // a null tremolo.
             ASSERT_NE(pTremolo, nullptr);
             EXPECT_TRUE(pTremolo->IsComplete());
             // Made in the same step as the tremolo, so a single undo has to take back both the
             // strokes and the tremolo.
             pTremolo->SetProperty(&op, CLongTremoloChunkData::kStrokesProperty, 2);
         }},
        {"trill value and accidental changed",
         [](ScoreBuilder& grid) {
             Quarters(grid);
             grid.Trill(0, 0, 1000, 0, 30000, 8);
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             SpanOf<CTrillChunkData>(document)->ChangeValue(&op, 16);
             SpanOf<CTrillChunkData>(document)->ChangeAccidental(&op, 0x20);
         }},
        {"an octave line's voice and height changed",
         [](ScoreBuilder& grid) {
             Quarters(grid);
             grid.All8(0, 0, 1000, 1, 1000, CAll8ChunkData::kOttavaAlto);
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             auto* pLine = SpanOf<CAll8ChunkData>(document);
             pLine->ChangeVoice(&op, 1);
             // The quarters are all in voice 0, so a line moved to voice 1 has no stems left to
             // cover.
             EXPECT_TRUE(pLine->GetStems().empty());
             pLine->SetBasePitchExOp(&op, 0x08801800);
         }},
        {"a tremolo follows its stems to their staff",
         [](ScoreBuilder& grid) {
             // The tremolo is put on staff 0 while both of its stems stand on staff 1; the edit
             // has to bring it over to them.
             grid.Tremolo(0, grid.Chord(1, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kNote}),
                          grid.Chord(1, 0, 10000, 0, CDurationChunk::kQuarter, 0, {kNote}));
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             SpanOf<CLongTremoloChunkData>(document)->CorrectStaffAttachment(&op);
             EXPECT_EQ(SpanOf<CLongTremoloChunkData>(document), nullptr);
             EXPECT_EQ(document.Staff(1)->GetLongSymbols().size(), 1u);
         }},
        {"a tremolo whose stems lie on two staves goes",
         [](ScoreBuilder& grid) {
             grid.Tremolo(0, grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kNote}),
                          grid.Chord(1, 0, 10000, 0, CDurationChunk::kQuarter, 0, {kNote}));
         },
         [](OperationTestDocument& document, CScoreOperator& op) {
             // With one stem on staff 0 and one on staff 1 there is no common staff to move to, so
             // the tremolo is removed and must turn up on neither.
             SpanOf<CLongTremoloChunkData>(document)->CorrectStaffAttachment(&op);
             EXPECT_EQ(SpanOf<CLongTremoloChunkData>(document), nullptr);
             EXPECT_TRUE(document.Staff(1)->GetLongSymbols().empty());
         }},
    };
    for (const Case& c : cases) {
        // A fresh document for each case keeps the history and the spans of one edit out of the
        // next.
        OperationTestDocument document;
        c.build(document.Builder().AddPart(2, 3, "Part"));
        document.Finish();
        test::ExpectUndoRedoBytes(document, c.edit, c.name);
    }
}

TEST(OrnamentUndoTest, AnUndoneLineDeletionLinksItsStemsAgain)
{
    OperationTestDocument document;
    Quarters(document.Builder().AddPart(1, 3, "Part"));
    document.Finish();
    // Measure 1 lies wholly between the ends of the line made below, so this stem is sure to be
    // covered. The pointer stays good throughout, since the steps touch the line and not the stem.
    CStemChunk* pStem = StemAt(document, 1, 0);
    auto* pLine = CAll8ChunkData::Create(&document.Operator(), document.Measure(0, 0), 1000, document.Measure(0, 2),
                                         1000, CAll8ChunkData::kOttavaAlto);
    ASSERT_NE(pLine, nullptr);
    ASSERT_EQ(pStem->GetOctavaModifier(), 1);
    document.Operator().BeginOperation(0);
    pLine->Remove(&document.Operator(), nullptr);
    document.Operator().FinishOperation();
    EXPECT_EQ(pStem->GetOctavaModifier(), 0);
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(pStem->GetOctavaModifier(), 1);
    // Looked up anew because the removal took the old line away. It covers the four quarters of
    // measure 0 and the four of measure 1; its end in measure 2 lies before the first quarter
    // there.
    EXPECT_EQ(SpanOf<CAll8ChunkData>(document)->GetStems().size(), 8u);
}

TEST(OrnamentUndoTest, BasePitchChangesOfOneSpanJoinIntoOneAtom)
{
    OperationTestDocument document;
    Quarters(document.Builder().AddPart(1, 3, "Part"));
    document.Finish();
    // Made without an operator, so the creation is no part of the history: the one undo below
    // takes back the pitch and leaves the trill standing for the atoms built after it.
    auto* pTrill = CTrillChunkData::Create(nullptr, document.Measure(0, 0), 1000, document.Measure(0, 0), 30000);
    ASSERT_NE(pTrill, nullptr);
    const int32_t before = pTrill->GetBasePitchEx();
    CScoreOperator& op = document.Operator();
    op.BeginOperation(0);
    for (int32_t step = 1; step <= 10; ++step)
        pTrill->SetBasePitchExOp(&op, before + 256 * step);
    op.FinishOperation();
    EXPECT_EQ(pTrill->GetBasePitchEx(), before + 2560);
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(SpanOf<CTrillChunkData>(document)->GetBasePitchEx(), before);
    // A drag's steps chain: each starts where the one before ended.
    COpLongChunkBasePitchEx drag(pTrill, 0, before + 256);
    // Does by hand what running the drag atom would do. The next atom is then built at before +
    // 256, just where the drag ends, and may join it.
    pTrill->SetBasePitchExDirect(before + 256);
    EXPECT_TRUE(drag.IsJoinableWith(COpLongChunkBasePitchEx(pTrill, 0, before + 512)));
    // Now the next atom would start at before + 1024 while the drag ends at before + 256; joining
    // them would lose the jump between.
    pTrill->SetBasePitchExDirect(before + 1024);
    EXPECT_FALSE(drag.IsJoinableWith(COpLongChunkBasePitchEx(pTrill, 0, before + 512)));
    // Property changes of different properties stay apart; the same property chains.
    COpLongChunkProperty first(pTrill, 2, 3);
    COpLongChunkProperty other(pTrill, 0, 3);
    EXPECT_FALSE(first.IsJoinableWith(other));
    // Neither atom is run, so the trill still has its old value when the second is built, and the
    // second does not start at the 4 where the first would end.
    EXPECT_FALSE(COpTrillChangeValue(pTrill, 0, 4).IsJoinableWith(COpTrillChangeValue(pTrill, 0, 5)));
}

} // namespace
} // namespace vq
