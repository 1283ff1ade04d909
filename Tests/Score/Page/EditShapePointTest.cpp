// Edit points in the score's pool: a chunk gets back what it registers, partners stay paired
// both ways, and the drags that go through a point: a note to another position and a pedal-line
// step along its line, each one undo step.

#include "Score/Page/EditShapePoint.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalVisiting.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;

TEST(EditShapePointTest, AChunkGivesItsPointsBackWhenItGoes)
{
    CEditShapePoint::Pool pool(CEditShapePoint::Pool::kGrowStep);
    const int32_t freeBefore = pool.GetFreeCount();
    auto pNote = std::make_unique<CNoteChunk>(7, 0x88002, 0);
    CStaffRect rect;
    rect.m_rect = CRect(100, 0, 140, 40);
    std::vector<int> list;
    pNote->CreateEditShapePoints(pool, list, rect);
    ASSERT_EQ(list.size(), 1u);
    const int index = list.front();
    EXPECT_EQ(pNote->GetEditShapePointIndexes(), std::vector<int32_t>{index});
    EXPECT_EQ(pool[index].GetChunk(), pNote.get());
    EXPECT_EQ(pool[index].GetY(), 0x88002 * 256);
    EXPECT_EQ(pool[index].GetMoveType(), kESMoveVertical);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore - 1);

    pNote.reset();
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
    EXPECT_EQ(pool[index].GetChunk(), nullptr);
    // The index goes to the next taker, and no chunk that went still names it.
    auto pOther = std::make_unique<CNoteChunk>(8, 0x88004, 0);
    list.clear();
    pOther->CreateEditShapePoints(pool, list, rect);
    EXPECT_EQ(list, std::vector<int>{index});
    EXPECT_EQ(pool[index].GetChunk(), pOther.get());
    pOther->RemoveEditShapePoint(index, true);
    EXPECT_TRUE(pOther->GetEditShapePointIndexes().empty());
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
}

TEST(EditShapePointTest, PartnersArePairedBothWaysAndLetGoOfEarlierOnes)
{
    CEditShapePoint::Pool pool(CEditShapePoint::Pool::kGrowStep);
    const int a = pool.Take();
    const int b = pool.Take();
    const int c = pool.Take();
    const int d = pool.Take();
    pool[a].ConnectWith(d);
    pool[b].ConnectWith(c);
    pool[a].ConnectWith(b);
    EXPECT_EQ(pool[a].GetPair(), &pool[b]);
    EXPECT_EQ(pool[b].GetPair(), &pool[a]);
    EXPECT_EQ(pool[c].GetPair(), nullptr);
    EXPECT_EQ(pool[d].GetPair(), nullptr);
    // A point given back leaves its partner unpaired.
    pool.Return(a);
    EXPECT_EQ(pool[b].GetPair(), nullptr);
}

// One staff of two measures of a laid-out line, the pool before the document so that the
// chunks give their points back into it.
class EditPointDragTest : public ::testing::Test
{
protected:
    static constexpr int32_t kBeginZone = 100;
    static constexpr int32_t kWidth = kBeginZone + CMeasureChunk::kMeasureEnd;

    void SetUp() override
    {
        m_pGrid = &m_doc.Builder().AddPart(1, 2);
        for (int column = 0; column < 2; ++column)
            m_pGrid->LaidOut(0, column, 80, kBeginZone);
    }
    // The tests link points to the line staff by hand, which does not list them; unlinked here,
    // since the score's chunks give their points back after the line staff has gone.
    void TearDown() override
    {
        for (int32_t index = 0; index < m_pool.GetCapacity(); ++index) {
            if (m_pool[index].GetStaff() == m_pLine.get())
                m_pool[index].SetStaff(nullptr);
        }
    }
    void Finish()
    {
        m_doc.Finish();
        m_pLine = std::make_unique<CZAZStaff>(m_doc.Staff(0), nullptr, &m_pGrid->Rects());
        for (int column = 0; column < 2; ++column)
            m_pLine->AddMesureRef(m_doc.Measure(0, column));
        m_pLine->FinishAddingMeasures();
    }

    test::SymbolSettingsOwner m_settings;
    CEditShapePoint::Pool m_pool{CEditShapePoint::Pool::kGrowStep};
    OperationTestDocument m_doc;
    test::ScoreBuilder* m_pGrid = nullptr;
    std::unique_ptr<CZAZStaff> m_pLine;
};

TEST_F(EditPointDragTest, ANoteDraggedByItsPointTakesThePositionAndTurnsItsStem)
{
    CStemChunk* pStem = m_pGrid->Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x88006});
    ASSERT_NE(pStem, nullptr);
    Finish();
    CNoteChunk* pNote = *pStem->GetNotes().begin();
    CStaffRect rect;
    rect.m_rect = CRect(100, 0, 140, 40);
    std::vector<int> list;
    pNote->CreateEditShapePoints(m_pool, list, rect);
    ASSERT_EQ(list.size(), 1u);
    const CEditShapePoint& point = m_pool[list.front()];

    // Below the middle line: the stem turns, and the voice draws behind the others.
    test::ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator& op) { pNote->RealizeMoveTo(point, 120, 0x88002 * 256, &op); },
        "note drag");
    EXPECT_EQ(pNote->GetPosition(), 0x88002u);
    EXPECT_EQ(pStem->GetDrawPriority(), 4);
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), 1);
    // The same position again is no step.
    pNote->RealizeMoveTo(point, 120, 0x88002 * 256, &m_doc.Operator());
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), 1);
}

TEST_F(EditPointDragTest, APedalStepDraggedAcrossTheBarlineIsOneUndoStep)
{
    CLongPedalChunkData* pLine =
        CLongPedalChunkData::CreateLongPedal(nullptr, 0, m_pGrid->Measure(0, 0), 1000, m_pGrid->Measure(0, 1), 24000);
    ASSERT_NE(pLine, nullptr);
    CLongPedalStepChunk::Create(nullptr, m_pGrid->Measure(0, 0), 20000, pLine);
    pLine->CheckMeasures();
    Finish();
    ASSERT_EQ(pLine->GetSteps().size(), 3u);
    CLongPedalStepChunk* pMiddle = pLine->GetSteps()[1];

    std::vector<int> list;
    for (CLongPedalChunk* pPiece : pLine->GetPieces())
        pPiece->CreateEditShapePoints(m_pool, list, CStaffRect{});
    const CEditShapePoint* pPoint = nullptr;
    for (const int index : list) {
        if (m_pool[index].GetChunk() == pMiddle)
            pPoint = &m_pool[index];
    }
    ASSERT_NE(pPoint, nullptr);
    ASSERT_TRUE(pPoint->IsStaffRelative());
    m_pool[pPoint->GetIndex()].SetStaff(m_pLine.get());

    // 5000 positions past the barline (x relative to the line staff; the positions run on at
    // the scale of the step's own measure).
    test::ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator& op) {
            pMiddle->RealizeMoveTo(*pPoint, kWidth + 5000, pPoint->GetY(), &op);
            EXPECT_EQ(PedalVisiting::MeasureOf(*pMiddle), m_doc.Measure(0, 1));
            EXPECT_EQ(pMiddle->GetLogicalPos(), 5000);
            EXPECT_EQ(pLine->GetSteps()[1], pMiddle);
        },
        "step drag");
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), 1);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(PedalVisiting::MeasureOf(*pMiddle), m_doc.Measure(0, 0));
    EXPECT_EQ(pMiddle->GetLogicalPos(), 20000);
    EXPECT_EQ(pLine->GetPieces().size(), 2u);

    // Past the last step: the line's steps come back in their order on undo.
    ASSERT_TRUE(m_doc.UndoManager().Redo());
    test::ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator& op) {
            pMiddle->RealizeMoveTo(&op, CLongPedalStepChunk::kMoveStepPoint, kBeginZone + 30000, 0);
            EXPECT_EQ(pLine->GetSteps().back(), pMiddle);
        },
        "step past the end");
    // Without its line staff a point moves no step, and records nothing.
    m_pool[pPoint->GetIndex()].SetStaff(nullptr);
    const test::Bytes before = m_doc.Save();
    const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
    pMiddle->RealizeMoveTo(*pPoint, kBeginZone + 100, pPoint->GetY(), &m_doc.Operator());
    EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps);
    EXPECT_EQ(m_doc.Save(), before);
}

TEST_F(EditPointDragTest, ASpanEndDraggedByItsPointLandsItsOffsetBeforeThePointer)
{
    CTupletChunkData* pTuplet = m_pGrid->Tuplet(0, 0, 500, 1, 1500);
    ASSERT_NE(pTuplet, nullptr);
    Finish();
    CTupletChunk* pLast = pTuplet->GetPieces().back();
    CStaffRect rect;
    rect.m_rect = CRect(kWidth, 0, kWidth + 2000, 40);
    std::vector<int> list;
    pLast->CreateEditShapePoints(m_pool, list, rect, CTupletChunk::kStyleFlat);
    ASSERT_EQ(list.size(), 1u);
    CEditShapePoint& point = m_pool[list.front()];
    ASSERT_GT(point.GetOffset(), 0);
    point.SetStaff(m_pLine.get());

    // The pointer at position 10000 of the second measure plus the offset: the end marker goes
    // to 10000, and the end's height follows the pointer.
    test::ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator& op) {
            pLast->RealizeMoveTo(point, kWidth + kBeginZone + 10000 + point.GetOffset(), 0x08801400, &op);
        },
        "tuplet end drag");
    EXPECT_EQ(pTuplet->GetEndEnd()->GetLogicalPos(), 10000);
    EXPECT_EQ(pTuplet->GetParam(1), 0x08801400);
}

TEST_F(EditPointDragTest, AHairpinsOpenEndDraggedByItsPointSetsOpeningAndEnd)
{
    constexpr int32_t kBase = 0x08803000;
    auto* pHairpin = m_pGrid->Spanning<CHairpinChunkData>(0, 0, 4096, 1, 16384, CDynamicCommonChunkData::kCrescendo);
    ASSERT_NE(pHairpin, nullptr);
    pHairpin->SetBasePitchExDirect(kBase);
    pHairpin->SetPropertyValueDirect(500);
    Finish();
    auto* pLast = dynamic_cast<CHarpinChunk*>(pHairpin->GetLastMeasureAssociation());
    ASSERT_NE(pLast, nullptr);
    CStaffRect rect;
    rect.m_rect = CRect(kWidth, 0, kWidth + 16000, 40);
    std::vector<int> list;
    pLast->CreateEditShapePoints(m_pool, list, rect);
    ASSERT_EQ(list.size(), 2u);
    CEditShapePoint& upper = m_pool[list.front()];
    ASSERT_EQ(upper.GetChunkIndex(), CHarpinChunk::kMoveEnd | CHarpinChunk::kMoveOpening | CHarpinChunk::kUpperEdge);
    ASSERT_GT(upper.GetOffset(), 0);
    upper.SetStaff(m_pLine.get());

    test::ExpectUndoRedoBytes(
        m_doc,
        [&](OperationTestDocument&, CScoreOperator& op) {
            pLast->RealizeMoveTo(upper, kWidth + kBeginZone + 10000 + upper.GetOffset(), kBase + 700, &op);
        },
        "hairpin end drag");
    EXPECT_EQ(pHairpin->GetEndEnd()->GetLogicalPos(), 10000);
    EXPECT_EQ(pHairpin->GetOpening(), 700);
}

TEST_F(EditPointDragTest, ADragOfASpansHandleLightsTheSymbolsItIsAttachedTo)
{
    CStemChunk* pFirst = m_pGrid->Chord(0, 0, 0, 0, 4, 0, {0x88004});
    CStemChunk* pSecond = m_pGrid->Chord(0, 1, 0, 0, 4, 0, {0x88006});
    CAll8ChunkData* pLine = m_pGrid->All8(0, 0, 0, 1, 1000, 5);
    ASSERT_NE(pLine, nullptr);
    Finish();
    ASSERT_FALSE(pLine->GetPieces().empty());
    pLine->Reassociate();
    ASSERT_FALSE(pLine->GetStems().empty()) << "the line is attached to a chord";
    ASSERT_NE(nullptr, dynamic_cast<CLongChunk*>(static_cast<CChunk*>(pLine->GetPieces().front())));
    const int nIndex = m_pool.Take();
    CEditShapePoint& point = m_pool[nIndex];
    point.Set(0, 0x8800C00, kESMoveFree, pLine->GetPieces().front(), 0);
    for (CStemChunk* pStem : pLine->GetStems())
        EXPECT_FALSE(pStem->IsHighlighted());
    point.BeginDraging();
    for (CStemChunk* pStem : pLine->GetStems())
        EXPECT_TRUE(pStem->IsHighlighted());
    (void)pSecond;

    // A handle of a symbol that spans nothing, or of none, lights nothing.
    const int nOther = m_pool.Take();
    m_pool[nOther].Set(0, 0, kESMoveFree, pFirst, 0);
    for (CStemChunk* pStem : pLine->GetStems())
        pStem->Unhighlight();
    m_pool[nOther].BeginDraging();
    EXPECT_FALSE(pFirst->IsHighlighted());
    const int nNone = m_pool.Take();
    m_pool[nNone].Set(0, 0, kESMoveFree, nullptr, 0);
    m_pool[nNone].BeginDraging();
}

} // namespace
} // namespace vq
