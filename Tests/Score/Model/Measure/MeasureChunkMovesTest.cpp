// A measure chunk leaving its measure, changing measure, levelling with another chunk, and the
// time and the score-wide order its position gives.

#include "Score/File/ScoreObjectList.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

constexpr uint32_t kMiddle = 0x88004;
constexpr uint32_t kBreath = ZAZTag("brth");

// A symbol that stands only on positions that are a multiple of its step; a refusal offers the
// multiple below.
class SteppedChunk : public vq::test::TestSimpleChunk
{
public:
    SteppedChunk(uint32_t id, int nStep) : TestSimpleChunk(id, kBreath), m_nStep(nStep) {}
    bool CanBeMovedTo(int nPosition, int* pAlternative) override
    {
        if (nPosition % m_nStep == 0)
            return true;
        if (pAlternative)
            *pAlternative = nPosition - nPosition % m_nStep;
        return false;
    }

private:
    int m_nStep;
};

TEST(MeasureChunkMoves, LevelWithFindsAPositionBothAccept)
{
    struct Case
    {
        const char* name;
        int thisStep, otherStep;
        int thisAt, otherAt;
        bool levelled;
        int position;
    };
    const Case cases[] = {
        // This one takes the other's place.
        {"this accepts", 1, 1, 1000, 7000, true, 7000},
        // 7500 refused; this one's 7000 suits the other, which moves first.
        {"the other takes this one's alternative", 1000, 1, 1000, 7500, true, 7000},
        // 7000 refused, 7000 - 7000 % 3000 = 6000 refused by the other, whose 6000 - 6000 % 4000
        // = 4000 is no multiple of 3000 either.
        {"nothing suits both", 3000, 4000, 0, 7000, false, -1},
        // 7500 refused, 7000 refused by the other, whose 6000 suits this one.
        {"this takes the other's alternative", 1000, 2000, 1000, 7500, true, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder score(1, 1);
        auto* pThis = score.Place<SteppedChunk>(0, 0, c.thisAt, c.thisStep);
        auto* pOther = score.Place<SteppedChunk>(0, 0, c.otherAt, c.otherStep);
        EXPECT_EQ(pThis->LevelWith(nullptr, pOther), c.levelled);
        if (c.levelled) {
            EXPECT_EQ(pThis->GetLogicalPos(), c.position);
            EXPECT_EQ(pOther->GetLogicalPos(), c.position);
        } else {
            EXPECT_EQ(pThis->GetLogicalPos(), c.thisAt);
            EXPECT_EQ(pOther->GetLogicalPos(), c.otherAt);
        }
    }
}

// The same levelling through an operator with a history: what moves is one undo step that
// undoes to the bytes before; nothing found records nothing.
TEST(MeasureChunkMoves, LevelWithUndoesToTheBytesBefore)
{
    struct Case
    {
        const char* name;
        int thisStep, otherStep;
        int thisAt, otherAt;
        bool levelled;
    };
    const Case cases[] = {
        {"this accepts", 1, 1, 1000, 7000, true},
        {"the other takes this one's alternative", 1000, 1, 1000, 7500, true},
        {"this takes the other's alternative", 1000, 2000, 1000, 7500, true},
        {"nothing suits both", 3000, 4000, 0, 7000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vq::test::OperationTestDocument doc;
        auto& grid = doc.Builder().AddPart(1, 1, "Level");
        auto* pThis = grid.Place<SteppedChunk>(0, 0, c.thisAt, c.thisStep);
        auto* pOther = grid.Place<SteppedChunk>(0, 0, c.otherAt, c.otherStep);
        doc.Finish();
        if (c.levelled) {
            vq::test::ExpectUndoRedoBytes(
                doc,
                [&](vq::test::OperationTestDocument&, CScoreOperator& op) {
                    EXPECT_TRUE(pThis->LevelWith(&op, pOther));
                },
                c.name);
            EXPECT_EQ(pThis->GetLogicalPos(), pOther->GetLogicalPos());
        } else {
            const auto before = doc.Save();
            EXPECT_FALSE(pThis->LevelWith(&doc.Operator(), pOther));
            EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 0);
            EXPECT_EQ(doc.Save(), before);
        }
    }
}

// Between the events around it, the measure's end standing for the last; the measure orders its
// symbols across systems by system first.
TEST(MeasureChunkMoves, TimeOfAPositionAndTheFullPosition)
{
    ScoreBuilder score(1, 3);
    score.Time(0, 4, 4).Meter(0, 0, 4, 4);
    score.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    score.Chord(0, 0, 8192, 0, CDurationChunk::kQuarter, 0, {kMiddle});
    score.Measure(0, 0)->SetupTimePositions(false);
    struct Case
    {
        int position;
        uint32_t time;
    };
    // 0..8192 covers the first quarter; after the second event 16384 ticks of position run on to
    // 172032 at 32768.
    const Case cases[] = {
        {0, 0}, {4096, 21504}, {8192, 43008}, {20480, 43008 + 12288 * 129024 / 24576}, {32768, 172032}};
    for (const Case& c : cases) {
        auto* pChunk = score.Place<vq::test::TestSimpleChunk>(0, 0, c.position, kBreath);
        EXPECT_EQ(pChunk->GetTimePosFromPosition(), c.time) << c.position;
    }
    // Without a time signature the measure lasts a whole note; detached, nothing.
    ScoreBuilder free(1, 1);
    auto* pAlone = free.Place<vq::test::TestSimpleChunk>(0, 0, 16384, kBreath);
    EXPECT_EQ(pAlone->GetTimePosFromPosition(), 86016u);
    EXPECT_EQ(vq::test::TestSimpleChunk(99, kBreath).GetTimePosFromPosition(), 0u);

    auto* pLeft = score.Place<vq::test::TestSimpleChunk>(0, 2, -4000, kBreath);
    auto* pRight = score.Place<vq::test::TestSimpleChunk>(0, 1, 32768, kBreath);
    EXPECT_EQ(pLeft->GetFullLogicalPos(), (int64_t{2} << 32) - 4000);
    EXPECT_LT(pRight->GetFullLogicalPos(), pLeft->GetFullLogicalPos());
}

TEST(MeasureChunkMoves, ChangeMeasureIsOneUndoStep)
{
    vq::test::OperationTestDocument document;
    ScoreBuilder& grid = document.Builder().AddPart(1, 2);
    auto* pChunk = grid.Place<vq::test::TestSimpleChunk>(0, 0, 5000, kBreath);
    document.Finish();
    CMeasure* pSecond = document.Measure(0, 1);
    vq::test::ExpectUndoRedoBytes(
        document, [&](vq::test::OperationTestDocument&, CScoreOperator& op) { pChunk->ChangeMeasure(&op, pSecond); },
        "change measure");
    EXPECT_EQ(pChunk->GetParentMeasureObject(), pSecond);
    // Without a history it moves at once; to its own measure nothing happens.
    pChunk->ChangeMeasure(nullptr, document.Measure(0, 0));
    pChunk->ChangeMeasure(nullptr, document.Measure(0, 0));
    EXPECT_EQ(pChunk->GetParentMeasureObject(), document.Measure(0, 0));
    EXPECT_EQ(document.Measure(0, 0)->GetChunks().GetCount(), 1u);
    EXPECT_EQ(pSecond->GetChunks().GetCount(), 0u);
}

// An event that leaves its measure takes its stand-ins on the neighbouring staves along; a list
// that keeps it also keeps its voices and notes.
TEST(MeasureChunkMoves, EventLeavesWithItsStandIns)
{
    ScoreBuilder score(2, 1);
    CStemChunk* pStem = score.Chord(0, 0, 4000, 0, CDurationChunk::kQuarter, 0, {kMiddle, kMiddle + 2});
    CVerticalEventChunk* pVE = pStem->GetVE();
    ASSERT_NE(pVE->GetVisitingVe(CVisitingVe::kStaffBelow, true), nullptr);
    ASSERT_EQ(score.Measure(1, 0)->GetChunks().GetCount(), 1u);
    EXPECT_FALSE(pVE->RemoveSelfFromMeasure(score.Measure(1, 0), false, nullptr));

    CScoreObjectList removed;
    ASSERT_TRUE(pVE->RemoveSelfFromMeasure(score.Measure(0, 0), false, &removed));
    EXPECT_EQ(score.Measure(0, 0)->GetChunks().GetCount(), 0u);
    EXPECT_EQ(score.Measure(1, 0)->GetChunks().GetCount(), 0u);
    EXPECT_EQ(pVE->GetParentMeasureObject(), nullptr);
    std::set<const CScoreObject*> listed;
    for (const CScoreObject* pObject : removed)
        listed.insert(pObject);
    const std::set<const CScoreObject*> expected = {pVE, pStem, pStem->GetNotes().GetNoteOnPos(0),
                                                    pStem->GetNotes().GetNoteOnPos(1)};
    EXPECT_EQ(listed, expected);
    removed.RemoveAll();
    delete pVE;
}

} // namespace
