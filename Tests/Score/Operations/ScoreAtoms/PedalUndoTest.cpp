// A pedal mark made, undone and redone on a grand staff keeps its copies on the other staff in
// each state, not only after the next pedal check.

#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;

int CountTag(const CMeasure* pMeasure, uint32_t nTag)
{
    int count = 0;
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks())
        count += pChunk->GetTag() == nTag ? 1 : 0;
    return count;
}

TEST(PedalUndoTest, AMarkMadeUndoneAndRedoneKeepsItsGrandStaffCopies)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(2, 2).GrandStaff(0, 1);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& document, CScoreOperator& op) {
            ASSERT_NE(CSimpleMeasureChunk::Create(&op, document.Measure(0, 1), CPedalChunk::kTag,
                                                  CPedalChunk::kPedalDown, 8192),
                      nullptr);
            EXPECT_EQ(CountTag(document.Measure(1, 1), CVisitingPedalChunk::kTag), 1);
        },
        "pedal down");
    // After the second redo.
    auto* pMark = doc.Find<CPedalChunk>(doc.Measure(0, 1));
    ASSERT_NE(pMark, nullptr);
    ASSERT_EQ(pMark->GetVisiting().size(), 1u);
    EXPECT_EQ(pMark->GetVisitingForStaff(doc.Staff(1))->GetLogicalPos(), 8192);
    EXPECT_EQ(CountTag(doc.Measure(1, 1), CVisitingPedalChunk::kTag), 1);
    ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_EQ(CountTag(doc.Measure(1, 1), CVisitingPedalChunk::kTag), 0);
}

} // namespace
} // namespace vq
