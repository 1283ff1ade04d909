// A two-note tremolo under the edits of its stems: which end a stem is, the voice the tracer
// keeps for the second stem, a stem or event removed from under it, and stems that end up on
// another staff.

#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

constexpr uint32_t kNote = 0x88004;
constexpr int32_t kDown = -1792;

CLongTremoloChunkData* TremoloOf(CStaff* pStaff)
{
    for (CLongChunkData* pSpan : pStaff->GetLongSymbols()) {
        if (auto* pFound = dynamic_cast<CLongTremoloChunkData*>(pSpan))
            return pFound;
    }
    return nullptr;
}

// The stem on a beat (0 to 3) of a measure, wherever the spacing put it.
CStemChunk* StemAt(OperationTestDocument& document, int nRow, int nColumn, int nBeat)
{
    for (CMeasureChunk* pChunk : document.Measure(nRow, nColumn)->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (pVE && nBeat-- == 0)
            return dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
    }
    return nullptr;
}

TEST(TremoloStemEditsTest, EachStemKnowsItsEndAndItsPartner)
{
    ScoreBuilder grid(1, 1);
    CStemChunk* pFirst = grid.Chord(0, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kNote});
    CStemChunk* pSecond = grid.Chord(0, 0, 10000, 0, CDurationChunk::kQuarter, 0, {kNote});
    CStemChunk* pFree = grid.Chord(0, 0, 18000, 0, CDurationChunk::kQuarter, 0, {kNote});
    CLongTremoloChunkData* pTremolo = grid.Tremolo(0, pFirst, pSecond);
    const CDurationChunk* pChunk = pSecond;
    EXPECT_EQ(pChunk->GetLongTremolo(), pTremolo);
    EXPECT_TRUE(pFirst->IsFirstInTremolo());
    EXPECT_FALSE(pSecond->IsFirstInTremolo());
    EXPECT_EQ(pFirst->GetTremoloPair(), pSecond);
    EXPECT_EQ(pSecond->GetTremoloPair(), pFirst);
    EXPECT_FALSE(pFree->IsFirstInTremolo());
    EXPECT_EQ(pFree->GetTremoloPair(), nullptr);
    EXPECT_EQ(pFree->GetLongTremolo(), nullptr);
    // A tremolo that lost its first stem leaves the second without a partner.
    pTremolo->ForgetStem(pFirst);
    EXPECT_EQ(pSecond->GetTremoloPair(), nullptr);
    pTremolo->AssociateDirect(pFirst);
    EXPECT_TRUE(pFirst->IsFirstInTremolo());
}

// The second stem of a tremolo stays in the voice of the first, as the second stem of a beam
// does, although its pitch lies next to the other voice; a first stem is bound by nothing.
TEST(TremoloStemEditsTest, TheTracerKeepsTheSecondStemInTheTremolosVoice)
{
    const struct
    {
        const char* name;
        bool chordIsSecond;
        int expectedSlot;
    } cases[] = {{"second stem", true, 1}, {"first stem", false, 0}};
    for (const auto& c : cases) {
        ScoreBuilder score(1, 1);
        score.Meter(0, 0, 4, 4);
        score.Chord(0, 0, 1000, 0, 5, 0, {0x88008});
        CStemChunk* pLower = score.Chord(0, 0, 1000, 1, 5, 0, {0x88001});
        pLower->SetHeightDirect(kDown);
        CStemChunk* pChord = score.Chord(0, 0, 5000, 0, 5, 0, {0x88007});
        CStemChunk* pAfter = score.Chord(0, 0, 9000, 1, 5, 0, {0x88007});
        if (c.chordIsSecond)
            score.Tremolo(0, pLower, pChord);
        else
            score.Tremolo(0, pChord, pAfter);
        score.Measure(0, 0)->SetupTimePositions(false);
        CVerticalEventChunk* pVE = score.Event(0, 0, 5000);
        pVE->ReorderVoices(nullptr, false);
        EXPECT_EQ(pVE->FindStem(pChord), c.expectedSlot) << c.name;
        EXPECT_TRUE(score.ReloadsStable()) << c.name;
    }
}

// Removing a stem or its whole event takes the tremolo along in the same undo step; undo brings
// back the tremolo with both links.
TEST(TremoloStemEditsTest, RemovingAStemOrItsEventTakesTheTremoloAlong)
{
    const struct
    {
        const char* name;
        std::function<void(OperationTestDocument&, CScoreOperator&)> edit;
    } cases[] = {
        {"first stem removed",
         [](OperationTestDocument& d, CScoreOperator& op) { EXPECT_TRUE(StemAt(d, 0, 0, 3)->Remove(&op, nullptr)); }},
        {"second stem removed",
         [](OperationTestDocument& d, CScoreOperator& op) { EXPECT_TRUE(StemAt(d, 0, 1, 0)->Remove(&op, nullptr)); }},
        {"second stem's event removed",
         [](OperationTestDocument& d, CScoreOperator& op) {
             EXPECT_TRUE(StemAt(d, 0, 1, 0)->GetVE()->Remove(&op, nullptr));
         }},
    };
    for (const auto& c : cases) {
        OperationTestDocument document;
        ScoreBuilder& grid = document.Builder().AddPart(1, 2, "Part");
        std::vector<CStemChunk*> stems;
        for (int column = 0; column < 2; ++column) {
            for (int32_t position : {2000, 10000, 18000, 26000})
                stems.push_back(grid.Chord(0, column, position, 0, CDurationChunk::kQuarter, 0, {kNote}));
        }
        // Across the barline, so that it has a piece in each measure.
        grid.Tremolo(0, stems[3], stems[4], 2);
        document.Finish();
        test::ExpectUndoRedoBytes(document, c.edit, c.name);
        EXPECT_EQ(TremoloOf(document.Staff(0)), nullptr) << c.name;
        for (CMeasure* pMeasure : {document.Measure(0, 0), document.Measure(0, 1)})
            EXPECT_EQ(pMeasure->GetFirstChunk(CLongTremoloChunk::kTag), nullptr) << c.name;
        ASSERT_TRUE(document.UndoManager().Undo()) << c.name;
        CLongTremoloChunkData* pTremolo = TremoloOf(document.Staff(0));
        ASSERT_NE(pTremolo, nullptr) << c.name;
        EXPECT_TRUE(pTremolo->IsComplete()) << c.name;
        EXPECT_EQ(pTremolo->GetStrokes(), 2) << c.name;
        EXPECT_EQ(StemAt(document, 0, 0, 3)->GetLongTremolo(), pTremolo) << c.name;
        EXPECT_EQ(StemAt(document, 0, 1, 0)->GetTremoloPair(), StemAt(document, 0, 0, 3)) << c.name;
    }
}

// After stems changed staff, the staff's spans are corrected: a tremolo whose stems lie on two
// staves goes, one whose stems both lie on another staff moves there.
TEST(TremoloStemEditsTest, CorrectingTheStaffsSpansMovesOrRemovesTheTremolo)
{
    const struct
    {
        const char* name;
        int secondRow;
        int tremolosOnStaffOne;
    } cases[] = {{"stems on two staves", 0, 0}, {"both stems on the staff below", 1, 1}};
    for (const auto& c : cases) {
        OperationTestDocument document;
        ScoreBuilder& grid = document.Builder().AddPart(2, 1, "Part");
        grid.Tremolo(0, grid.Chord(1, 0, 2000, 0, CDurationChunk::kQuarter, 0, {kNote}),
                     grid.Chord(c.secondRow, 0, 10000, 0, CDurationChunk::kQuarter, 0, {kNote}));
        document.Finish();
        test::ExpectUndoRedoBytes(
            document, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->CorrectLongSymbols(&op); },
            c.name);
        EXPECT_EQ(TremoloOf(document.Staff(0)), nullptr) << c.name;
        EXPECT_EQ(document.Staff(1)->GetLongSymbols().size(), static_cast<size_t>(c.tremolosOnStaffOne)) << c.name;
    }
}

} // namespace
} // namespace vq
