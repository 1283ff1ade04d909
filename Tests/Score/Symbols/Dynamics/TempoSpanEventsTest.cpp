// A tempo span and the vertical events under it list each other: the span lists them anew when
// it checks its measures, and either side going away takes it off the other's list.

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// All chords in this test carry this one note, so the events differ only in measure and position.
constexpr uint32_t kNote = 0x88004;

// Returned by value: a list taken before a removal or a relisting is not changed by it.
std::vector<CVerticalEventChunk*> Listed(const CTempoChunkData& span)
{
    return span.GetAssociatedEvents();
}

// Looks from the event's side and compares addresses alone, so pSpan is not dereferenced.
bool Lists(const CVerticalEventChunk& event, const CTempoChunkData* pSpan)
{
    const std::vector<CTempoChunkData*>& spans = event.GetTempoSymbols();
    return std::find(spans.begin(), spans.end(), pSpan) != spans.end();
}

// The span runs from 15000 in the first measure to 5000 in the second. The event at 1000 lies
// before its begin and the one at 9000 behind its end, which leaves 20000 in the first measure and
// 4000 in the second. Positions count per measure, so 4000 comes after 20000 here.
TEST(TempoSpanEventsTest, TheSpanListsTheEventsFromItsBeginOnAcrossMeasures)
{
    ScoreBuilder grid(1, 3);
    CVerticalEventChunk* pBefore = grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kNote})->GetVE();
    CVerticalEventChunk* pFirst = grid.Chord(0, 0, 20000, 0, CDurationChunk::kQuarter, 0, {kNote})->GetVE();
    CVerticalEventChunk* pSecond = grid.Chord(0, 1, 4000, 0, CDurationChunk::kQuarter, 0, {kNote})->GetVE();
    CVerticalEventChunk* pAfter = grid.Chord(0, 1, 9000, 0, CDurationChunk::kQuarter, 0, {kNote})->GetVE();
    CAccelerandoChunkData* pSpan = grid.Spanning<CAccelerandoChunkData>(0, 0, 15000, 1, 5000, 3);
    ASSERT_NE(pSpan, nullptr);
    // Compares the order too: the first and last event are taken from the two ends of this list.
    EXPECT_EQ(Listed(*pSpan), (std::vector<CVerticalEventChunk*>{pFirst, pSecond}));
    EXPECT_EQ(pSpan->GetFirstVerticalEvent(), pFirst);
    EXPECT_EQ(pSpan->GetLastVerticalEvent(), pSecond);
    EXPECT_TRUE(Lists(*pFirst, pSpan));
    EXPECT_TRUE(Lists(*pSecond, pSpan));
    EXPECT_FALSE(Lists(*pBefore, pSpan));
    EXPECT_FALSE(Lists(*pAfter, pSpan));

    // A second check lists each event once.
    pSpan->CheckMeasures();
    EXPECT_EQ(Listed(*pSpan).size(), 2U);
    // The event's list must not grow either, or a later removal could leave a second entry behind.
    EXPECT_EQ(pFirst->GetTempoSymbols().size(), 1U);

    // With its end marker out of the staff the span reaches to the staff's end.
    CLongChunkEnd* pEnd = pSpan->GetEndEnd();
    // The marker is inserted again below, so it has to outlive this removal; the test passes false
    // here, and true where the chunk is not used again.
    grid.Measure(0, 1)->RemoveChunk(pEnd, false, nullptr);
    pSpan->ReassociateVEs();
    // The event at 9000 joins because nothing ends the span before it any more.
    EXPECT_EQ(Listed(*pSpan), (std::vector<CVerticalEventChunk*>{pFirst, pSecond, pAfter}));
    grid.Measure(0, 1)->InsertChunk(pEnd);
    pSpan->ReassociateVEs();
    EXPECT_EQ(Listed(*pSpan), (std::vector<CVerticalEventChunk*>{pFirst, pSecond}));
    // Shortening the span has to clear the event's list as well as the span's own.
    EXPECT_FALSE(Lists(*pAfter, pSpan));
}

TEST(TempoSpanEventsTest, EitherSideGoingAwayLeavesTheOthersList)
{
    ScoreBuilder grid(1, 1);
    CVerticalEventChunk* pFirst = grid.Chord(0, 0, 4000, 0, CDurationChunk::kQuarter, 0, {kNote})->GetVE();
    CVerticalEventChunk* pSecond = grid.Chord(0, 0, 8000, 0, CDurationChunk::kQuarter, 0, {kNote})->GetVE();
    // From 3000 to 9000 in one measure, so the events at 4000 and 8000 both lie under it.
    CAccelerandoChunkData* pSpan = grid.Spanning<CAccelerandoChunkData>(0, 0, 3000, 0, 9000, 3);
    ASSERT_EQ(Listed(*pSpan).size(), 2U);

    // pSecond is not used after this line; the check below compares what is left with pFirst
    // alone.
    grid.Measure(0, 0)->RemoveChunk(pSecond, true, nullptr);
    EXPECT_EQ(Listed(*pSpan), (std::vector<CVerticalEventChunk*>{pFirst}));

    // From here on pSpan must not be used, so the result is read from the event and from the
    // staff.
    EXPECT_TRUE(pSpan->Remove(nullptr, nullptr));
    EXPECT_TRUE(pFirst->GetTempoSymbols().empty());
    EXPECT_TRUE(grid.Staff(0)->GetLongSymbols().empty());
}

// Load finishing lists the events, and an undone or redone removal of the span leaves no event
// listing a span that is gone.
TEST(TempoSpanEventsTest, LoadListsTheEventsAndRemovalUndoesToTheBytes)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    grid.Chord(0, 0, 4000, 0, CDurationChunk::kQuarter, 0, {kNote});
    grid.Chord(0, 1, 8000, 0, CDurationChunk::kQuarter, 0, {kNote});
    grid.Spanning<CAccelerandoChunkData>(0, 0, 3000, 1, 9000, 9);
    doc.Finish();
    // Looked up anew at each call, because a span brought back by undo need not be the object that
    // was removed. It takes the front of the staff's list, so call it only while the staff has a
    // span.
    const auto span = [&doc] { return dynamic_cast<CAccelerandoChunkData*>(doc.Staff(0)->GetLongSymbols().front()); };
    ASSERT_EQ(Listed(*span()).size(), 2U);
    // Each of the two measures holds one chord, so the column alone names the event.
    const auto event = [&doc](int nColumn) { return doc.Find<CVerticalEventChunk>(doc.Measure(0, nColumn)); };

    // The helper ends with the removal in effect, which is why the lists are expected empty below
    // and one more undo brings the span back.
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            d.Staff(0)->GetLongSymbols().front()->Remove(&op, nullptr);
        },
        "accelerando removed");
    EXPECT_TRUE(doc.Staff(0)->GetLongSymbols().empty());
    EXPECT_TRUE(event(0)->GetTempoSymbols().empty());
    EXPECT_TRUE(event(1)->GetTempoSymbols().empty());

    ASSERT_TRUE(doc.UndoManager().Undo());
    ASSERT_EQ(doc.Staff(0)->GetLongSymbols().size(), 1U);
    // Both events return in the order of their measures, and the list holds the objects that now
    // stand in the score.
    EXPECT_EQ(Listed(*span()), (std::vector<CVerticalEventChunk*>{event(0), event(1)}));
    EXPECT_TRUE(Lists(*event(1), span()));
}

} // namespace
} // namespace vq
