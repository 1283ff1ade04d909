// A vertical event pasted as one undo step: undo gives the bytes before the paste, redo the
// bytes after it, and the recorded copy is the same as the one made without a history.

#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <map>

namespace vq {
namespace {

using test::OperationTestDocument;

// A dotted, flipped chord of two notes with an accidental, a fermata and an accent, and a rest
// in voice 1, in the first of two laid-out measures.
void Build(OperationTestDocument& document)
{
    test::ScoreBuilder& grid = document.Builder().AddPart(1, 2);
    for (int column = 0; column < 2; ++column)
        grid.LaidOut(0, column, 800, 0);
    CStemChunk* pChord = grid.Chord(0, 0, 6000, 0, CDurationChunk::kQuarter, 1, {0x88004, 0x88008});
    pChord->SetHeightDirect(-pChord->GetOwnHeight() - 300);
    pChord->SetParamDirect(kStemParamFermata, 1);
    pChord->InsertArticulation(nullptr, kArticulationAccent, true);
    pChord->GetNotes().GetNoteOnPos(0)->SetParamDirect(CNoteChunk::kParamAccidental, 3);
    pChord->GetNotes().GetNoteOnPos(1)->SetParamDirect(CNoteChunk::kParamBaseVelocity, 90);
    CRestChunk* pRest = grid.Rest(0, 0, 6000, 1, 8);
    pRest->SetBasePitchDirect(0x86000);
    pRest->SetHiddenDirect(true);
    document.Finish();
}

TEST(VerticalEventPasteUndoTest, APastedEventIsOneStepAndRedoesToTheSameCopy)
{
    // Without a history: the reference copy.
    OperationTestDocument direct;
    Build(direct);
    std::map<uint32_t, CScoreObject*> directMap;
    CVerticalEventChunk* pSource = direct.Measure(0, 0)->FindClosestVerticalEvent(6000, 0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_NE(pSource->PasteCopyOfSelf(direct.Measure(0, 1), nullptr, &directMap, 0), nullptr);
    const test::Bytes directBytes = direct.Save();

    OperationTestDocument recorded;
    Build(recorded);
    std::map<uint32_t, CScoreObject*> map;
    test::ExpectUndoRedoBytes(
        recorded,
        [&map](OperationTestDocument& document, CScoreOperator& op) {
            CVerticalEventChunk* pFrom = document.Measure(0, 0)->FindClosestVerticalEvent(6000, 0);
            CVerticalEventChunk* pCopy = pFrom->PasteCopyOfSelf(document.Measure(0, 1), &op, &map, 0);
            ASSERT_NE(pCopy, nullptr);
            EXPECT_EQ(map[pFrom->GetVoiceChunk(0)->GetID()], pCopy->GetVoiceChunk(0));
            EXPECT_EQ(map[pFrom->GetVoiceChunk(1)->GetID()], pCopy->GetVoiceChunk(1));
        },
        "paste of an event");
    EXPECT_EQ(recorded.Save(), directBytes);
    test::ExpectGridsCheckAndReload(recorded);
}

} // namespace
} // namespace vq
