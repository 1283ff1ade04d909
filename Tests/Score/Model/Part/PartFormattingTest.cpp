// A part's formatting passes over its systems and measures, the unification of its score, and the
// figures it gathers from its staves.

#include "Score/Model/Part/Part.h"
#include "Score/Time/PlaybackOrder.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using vq::test::OperationTestDocument;

constexpr uint32_t kMiddle = 0x88004;

TEST(PartFormatting, IndentsDistancesAndLineDistancesReachEverySystemAndMeasure)
{
    OperationTestDocument document;
    document.Builder().AddPart(2, 3);
    document.Finish();
    CPart* pPart = document.Part(0);
    vq::test::ExpectUndoRedoBytes(
        document,
        [pPart](OperationTestDocument&, CScoreOperator& op) {
            pPart->SetupIdents(&op, 5000);
            pPart->SetupSpacing(&op, 700, 1200, 1300);
        },
        "indents and spacing");
    for (int column = 0; column < 3; ++column) {
        const CSystem* pSystem = document.System(column);
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(1), column == 0 ? 5000 : 0) << column;
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(2), 0) << column;
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(0), 700) << column;
    }
    const int32_t lineDistance = document.Measure(1, 2)->GetFavouriteMeasureParam(CMeasure::kLineDistance);
    vq::test::ExpectUndoRedoBytes(
        document,
        [pPart, lineDistance](OperationTestDocument&, CScoreOperator& op) {
            pPart->SetupLineDistances(&op, lineDistance + 50);
        },
        "line distances");
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CMeasure* pMeasure = document.Measure(row, column);
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), 1200);
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance), 1300);
            EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), lineDistance + 50);
        }
    }
}

// Duplicates and useless clefs go, then the keys follow the first staff; one undo step. Nothing
// asked for, nothing is unified.
TEST(PartFormatting, UnifyScoreIsOneStepThatUnifiesWhatItIsAskedFor)
{
    OperationTestDocument document;
    vq::test::ScoreBuilder& grid = document.Builder().AddPart(2, 2);
    grid.Key(0, 0, 2);
    document.Finish();
    CUnifyScoreSettings settings;
    document.Part(0)->UnifyScore(nullptr, nullptr, settings, nullptr);
    EXPECT_EQ(document.Measure(1, 0)->GetKeySignature(), nullptr);
    settings.bUnifyKeys = true;
    vq::test::ExpectUndoRedoBytes(
        document,
        [&settings](OperationTestDocument& doc, CScoreOperator& op) {
            doc.Part(0)->UnifyScore(&op, nullptr, settings, nullptr);
        },
        "keys");
    const CKeySignatureChunk* pKey = document.Measure(1, 0)->GetKeySignature();
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetCount(), 2);
}

TEST(PartFormatting, SpacingDivisionsPlaybackAndSpans)
{
    OperationTestDocument document;
    vq::test::ScoreBuilder& grid = document.Builder().AddPart(2, 2);
    grid.Width(0, CSystem::kDefaultFavouriteWidth).Width(1, CSystem::kDefaultFavouriteWidth);
    grid.Time(0, 4, 4).Meter(0, 0, 4, 4).Meter(1, 0, 4, 4);
    // A sixteenth (4 a quarter) and a dotted eighth (4) on one staff, a triplet quarter (3) on the
    // other: 12 divisions of a quarter express them all.
    grid.Chord(0, 0, 1000, 0, 6, 0, {kMiddle});
    grid.Chord(0, 0, 5000, 0, 5, 1, {kMiddle});
    grid.Chord(1, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    grid.Chord(1, 0, 9000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    grid.Chord(1, 0, 17000, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    grid.Tuplet(1, 0, 1000, 0, 17000);
    grid.Barline(0, BARLINE_LEFT_REPEAT).Barline(1, BARLINE_RIGHT_REPEAT);
    document.Finish();
    CPart* pPart = document.Part(0);
    EXPECT_EQ(pPart->CalculateOptimalDurationDivision(), 12);

    // The repeat plays the first bar twice.
    CPlaybackOrder order;
    pPart->SetupPlaybackOrder(order);
    ASSERT_EQ(order.GetCount(), 3);
    EXPECT_EQ(order.GetAt(0).nSystemIndex, 0);
    EXPECT_EQ(order.GetAt(1).nSystemIndex, 0);
    EXPECT_EQ(order.GetAt(2).nSystemIndex, 1);

    // Spacing moves the events of both staves; the tuplet takes its stems again where they went.
    pPart->Repunctuate(nullptr);
    const int32_t first = document.Measure(0, 0)->GetFirstChunk(CVerticalEventChunk::kTag)->GetLogicalPos();
    EXPECT_NE(first, 1000);
    EXPECT_EQ(document.Measure(1, 0)->GetFirstChunk(CVerticalEventChunk::kTag)->GetLogicalPos(), first);
    pPart->RecalculateObjects();
    ASSERT_NE(document.FindSpan<CTupletChunkData>(1), nullptr);
    EXPECT_FALSE(document.FindSpan<CTupletChunkData>(1)->GetStems().empty());
}

} // namespace
