// The score-wide slur edit: every slur of every staff takes the extension, nothing else changes,
// and the whole pass is one undo step.

#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

TEST(ChangeAllSlursTest, EverySlurOfEveryStaffTakesTheExtensionAsOneStep)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(2, 2);
    for (int row : {0, 1}) {
        grid.Chord(row, 0, 4000, 0, CDurationChunk::kQuarter, 0, {0x88000});
        grid.Chord(row, 1, 4000, 0, CDurationChunk::kQuarter, 0, {0x88002});
        grid.Slur(row, 0, 3000, 1, 5000);
    }
    CTrillChunkData* pTrill = grid.Trill(0, 0, 3500, 0, 4500, 2);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Builder().Score().ChangeAllSlurs(&op, 40, false); },
        "all slurs");
    for (int row : {0, 1}) {
        auto* pSlur = doc.FindSpan<CSlurChunkData>(row);
        ASSERT_NE(pSlur, nullptr) << row;
        EXPECT_EQ(pSlur->GetExtendDuration(), 40) << row;
        EXPECT_TRUE(pSlur->IsExtendDurationOff()) << row;
    }
    EXPECT_EQ(pTrill->GetValue(), 2);
}

} // namespace
} // namespace vq
