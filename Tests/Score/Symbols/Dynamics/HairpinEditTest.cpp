// The edit points of a hairpin's pieces and their drag as one undo step.

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

constexpr int32_t kBase = 0x08803000;
constexpr int32_t kOpening = 500;

// Row 0: a decrescendo over two measures; row 1: a crescendo inside the first measure.
class HairpinEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ScoreBuilder& grid = m_doc.Builder().AddPart(2, 2);
        for (auto [row, first, x1, last, x2, subType] :
             {std::tuple{0, 0, 8192, 1, 16384, 2}, std::tuple{1, 0, 4096, 0, 24576, 1}}) {
            auto* pHairpin = grid.Spanning<CHairpinChunkData>(row, first, x1, last, x2, subType);
            pHairpin->SetBasePitchExDirect(kBase);
            pHairpin->SetPropertyValueDirect(kOpening);
        }
        m_doc.Finish();
    }
    CHairpinChunkData* Hairpin(int nRow)
    {
        return dynamic_cast<CHairpinChunkData*>(m_doc.Staff(nRow)->GetLongSymbols().front());
    }
    CHarpinChunk* Piece(int nRow, bool bLast)
    {
        CHairpinChunkData* pData = Hairpin(nRow);
        return dynamic_cast<CHarpinChunk*>(bLast ? pData->GetLastMeasureAssociation()
                                                 : pData->GetFirstMeasureAssociation());
    }

    test::SymbolSettingsOwner m_settings;
    test::OperationTestDocument m_doc;
};

TEST_F(HairpinEditTest, TheClosedEndHasOnePointAndTheOpenEndOneOnEachEdge)
{
    CStaffRect rect;
    rect.m_rect = CRect(100, 0, 900, 40);
    struct Point
    {
        int32_t x;
        int32_t y;
        int kind;
    };
    struct Case
    {
        const char* name;
        int row;
        bool last;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {"decrescendo, first piece", 0, false, {{100, kBase + kOpening, 25}, {100, kBase - kOpening, 41}}},
        {"decrescendo, last piece", 0, true, {{900, kBase, 6}}},
        {"crescendo, one piece", 1, false, {{100, kBase, 5}, {900, kBase + kOpening, 26}, {900, kBase - kOpening, 42}}},
    };
    for (const Case& c : cases) {
        test::RecordingPools pools;
        std::vector<int> list;
        CHarpinChunk* pPiece = Piece(c.row, c.last);
        ASSERT_NE(pPiece, nullptr) << c.name;
        pPiece->CreateEditShapePoints(pools, list, rect);
        ASSERT_EQ(pools.points.size(), c.expected.size()) << c.name;
        EXPECT_EQ(list.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const auto& point = pools.points[i];
            EXPECT_EQ(point.pChunk, pPiece) << c.name << " " << i;
            EXPECT_EQ(point.x, c.expected[i].x) << c.name << " " << i;
            EXPECT_EQ(point.y, c.expected[i].y) << c.name << " " << i;
            EXPECT_EQ(point.kind, c.expected[i].kind) << c.name << " " << i;
            EXPECT_EQ(point.moveType, CHarpinChunk::kEditMoveType) << c.name << " " << i;
            // Every point passes x relative to the line staff; the end's points stand the end
            // offset right of the end marker (the line distance is the measure's, with the
            // rectangle on no staff).
            EXPECT_EQ(point.flags, CEditShapePoint::kStaffRelativeX) << c.name << " " << i;
            const auto* pMeasure = dynamic_cast<const CMeasure*>(pPiece->GetParentMeasureObject());
            ASSERT_NE(pMeasure, nullptr);
            const int32_t endOffset = Hairpin(c.row)->GetEndOffset(pMeasure->GetCurrentLineDistance());
            ASSERT_NE(endOffset, 0);
            EXPECT_EQ(point.offset, (point.kind & CHarpinChunk::kMoveEnd) != 0 ? endOffset : 0) << c.name << " " << i;
        }
    }
}

TEST_F(HairpinEditTest, ADragIsOneAtomOfEachValueAndUndoesAsOneStep)
{
    constexpr int32_t kLineDistance = 80;
    test::ExpectUndoRedoBytes(
        m_doc,
        [&](test::OperationTestDocument& doc, CScoreOperator& op) {
            CHarpinChunk* pPiece = Piece(1, true);
            CHairpinChunkData* pData = Hairpin(1);
            const int32_t width = doc.Measure(1, 0)->GetCurrentWidth();
            const int32_t offset = pData->GetEndOffset(kLineDistance);
            // The lower edge of the open end, dragged in three steps; the last comes within
            // 128 of the axis.
            pPiece->RealizeMoveTo(&op, 42, width / 2 + offset, kBase - 900, kLineDistance);
            pPiece->RealizeMoveTo(&op, 42, width * 3 / 4 + offset, kBase - 700, kLineDistance);
            pPiece->RealizeMoveTo(&op, 42, width * 5 / 8 + offset, kBase + 100, kLineDistance);
            EXPECT_EQ(pData->GetOpening(), CHarpinChunk::kMinOpening);
            EXPECT_EQ(pData->GetEndEnd()->GetLogicalPos(),
                      static_cast<int32_t>(static_cast<int64_t>(width * 5 / 8) * 32768 / width));
            // The begin point of the closed end moves the vertical position, and stays before
            // the end marker.
            Piece(1, false)->RealizeMoveTo(&op, 5, width, kBase + 256, kLineDistance);
            EXPECT_EQ(pData->GetBasePitchEx(), kBase + 256);
            EXPECT_EQ(pData->GetBeginEnd()->GetLogicalPos(), pData->GetEndEnd()->GetLogicalPos() - 1);
        },
        "drag");
    auto* pStep = dynamic_cast<CMultiOperation*>(m_doc.UndoManager().GetLastOperation());
    ASSERT_NE(pStep, nullptr);
    // Opening, end marker, vertical position, begin marker.
    EXPECT_EQ(pStep->GetCount(), 4u);
}

} // namespace
} // namespace vq
