/*
 * Tests measures from two sides: as ordered containers of chunks, and as cells shared by the
 * staves and systems of a grid. Most tests build a small grid with ScoreBuilder, change a measure,
 * staff or barline directly, and compare pointers, ids or counts. Tests that alter the grid's
 * shape finish with the manager's CheckGrid, since a measure is reached both through its staff and
 * through its system and the two must agree. The loading test goes through a record stream
 * instead, and the last test works on x positions at the limits of int.
 */
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using vq::CMeasure;
using vq::CMeasureChunk;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::LoadGrid;
using vq::test::MeasureFields;
using vq::test::ScoreBuilder;
using vq::test::TestSimpleChunk;
using vq::test::ZAZStreamBuilder;

// Keeps the list order, so comparing the result checks the sequence of the chunks as well as which
// ones are present.
std::vector<uint32_t> ChunkIds(const CMeasure& measure)
{
    std::vector<uint32_t> ids;
    for (const CMeasureChunk* chunk : measure.GetChunks())
        ids.push_back(chunk->GetID());
    return ids;
}

// The position is set before the chunk is handed over, because InsertChunk picks the place in the
// list by it.
TestSimpleChunk* Chunk(uint32_t id, int position, uint32_t tag = ZAZTag("text"))
{
    auto* chunk = new TestSimpleChunk(id, tag);
    chunk->SetLogicalPos(position);
    return chunk;
}

TEST(MeasureTest, ChunksAtEqualPositionsKeepTheirInsertionOrder)
{
    CMeasure measure(1);
    measure.InsertChunk(Chunk(10, 500));
    measure.InsertChunk(Chunk(11, 100));
    measure.InsertChunk(Chunk(12, 500));
    measure.InsertChunk(Chunk(13, 100, ZAZTag("vert")));
    measure.InsertChunk(Chunk(14, 500));
    // By position the list reads 100, 100, 500, 500, 500. Chunk 13 arrives fourth but goes after
    // 11 and before 10, while 12 and 14 line up behind 10 in the order they came.
    EXPECT_EQ(ChunkIds(measure), (std::vector<uint32_t>{11, 13, 10, 12, 14}));
    // Sorting must be stable: a list already in order, ties included, comes out unchanged.
    measure.SortChunks();
    EXPECT_EQ(ChunkIds(measure), (std::vector<uint32_t>{11, 13, 10, 12, 14}));
    EXPECT_EQ(measure.GetPrevChunk(measure.GetFirstChunk()), nullptr);
    EXPECT_EQ(measure.GetFirstChunk(ZAZTag("vert"))->GetID(), 13u);
    EXPECT_EQ(measure.GetLastChunk()->GetID(), 14u);
    EXPECT_EQ(measure.GetNextChunk(dynamic_cast<CMeasureChunk*>(measure.FindChunkByID(13)))->GetID(), 10u);
    // Only chunk 13 carries the "vert" tag, so the four "text" chunks do not count as vertical
    // events.
    EXPECT_EQ(measure.GetNumVEs(), 1);
    EXPECT_FALSE(measure.IsEmpty());
    // Never inserted, so it has no successor here; the lookup answers null instead of falling back
    // to the first chunk.
    TestSimpleChunk outsider(99, ZAZTag("text"));
    EXPECT_EQ(measure.GetNextChunk(&outsider), nullptr);
    measure.RemoveChunk(dynamic_cast<CMeasureChunk*>(measure.FindChunkByID(13)), true, nullptr);
    EXPECT_EQ(ChunkIds(measure), (std::vector<uint32_t>{11, 10, 12, 14}));
}

TEST(MeasureTest, LoadedChunksJoinOnlyTheMeasureTheirRecordNames)
{
    // Marker 6 names measure 4 and is listed by measures 4 and 5; marker 7 names measure 5 but is
    // listed by measure 4 only; measure 4 lists marker 6 twice.
    const Bytes stream = ZAZStreamBuilder()
                             .Record(ZAZTag("meas"), 4, MeasureFields(0, 0, {6, 6, 7}))
                             .Record(ZAZTag("meas"), 5, MeasureFields(0, 0, {6}))
                             .Record(ZAZTag("slu["), 6, Fields({{4, 4}, {300, 4}, {0, 4}}))
                             .Record(ZAZTag("slu]"), 7, Fields({{5, 4}, {200, 4}, {0, 4}}))
                             .Get();
    const auto grid = LoadGrid(stream, false);
    ASSERT_TRUE(grid->IsValid());
    const vq::CScoreObjectList& list = grid->loaded.list;
    // The list holds the objects in stream order, measures 4 and 5 and then markers 6 and 7, and
    // the iterator steps below depend on that.
    ASSERT_EQ(list.GetCount(), 4u);
    auto it = list.begin();
    const auto* first = static_cast<CMeasure*>(*it++);
    const auto* second = static_cast<CMeasure*>(*it++);
    // Marker 6 is listed twice by measure 4 but joins it once.
    EXPECT_EQ(ChunkIds(*first), (std::vector<uint32_t>{6}));
    // Measure 5 lists marker 6, whose record names measure 4, and does not list marker 7, whose
    // record names it. Joining needs both sides to agree, so it stays empty.
    EXPECT_TRUE(ChunkIds(*second).empty());
    EXPECT_EQ((*it)->GetLoadOwner(), first);
    // The increment moves on to marker 7, which no measure took in and which therefore has no load
    // owner.
    EXPECT_EQ((*++it)->GetLoadOwner(), nullptr);
}

TEST(MeasureTest, StaffSlotsCompactAndSearch)
{
    ScoreBuilder score(1, 4);
    vq::CStaff* staff = score.Staff(0);
    CMeasure* third = score.Measure(0, 2);
    CMeasure* last = score.Measure(0, 3);
    EXPECT_EQ(staff->FindMeasure(third), 2);
    EXPECT_EQ(staff->FindMeasureByID(third->GetID()), nullptr);
    // With the keep flag the slot stays behind as null, so the count remains 4 and later measures
    // keep their columns. The removed measure is returned, not deleted.
    EXPECT_EQ(staff->RemoveMeasureAtPos(0, true), score.Measure(0, 0));
    EXPECT_EQ(staff->GetNumMeasures(), 4u);
    // Without the keep flag every null slot goes, the one emptied before included.
    staff->RemoveMeasureAtPos(1, false);
    // Of four slots, 0 was already null and 1 has just been emptied; both go, and the third and
    // fourth measures slide down to 0 and 1.
    ASSERT_EQ(staff->GetNumMeasures(), 2u);
    EXPECT_EQ(staff->GetMeasureRef(0), third);
    EXPECT_EQ(staff->GetMeasureRef(1), last);
    EXPECT_EQ(staff->FindMeasure(last), 1);
    // Puts the two removed measures back in ascending column order, which moves the others up to 2
    // and 3 again, so that the staff matches the systems before the grid is checked.
    for (int column = 0; column < 2; ++column)
        staff->InsertMeasureAtPos(static_cast<size_t>(column), score.Measure(0, column));
    EXPECT_EQ(score.Manager().CheckGrid(), vq::CSystemManager::GridError::None);
}

TEST(MeasureTest, NavigationStopsAtTheGridsEdges)
{
    ScoreBuilder score(3, 2);
    CMeasure* middle = score.Measure(1, 0);
    EXPECT_EQ(middle->GetUpMeasure(false), score.Measure(0, 0));
    EXPECT_EQ(middle->GetDownMeasure(false), score.Measure(2, 0));
    EXPECT_EQ(score.Measure(0, 0)->GetUpMeasure(false), nullptr);
    EXPECT_EQ(score.Measure(2, 1)->GetDownMeasure(false), nullptr);
    // With true, the search passes over measures that are not laid out: going down from row 0 in
    // column 1 skips row 1 and lands on row 2.
    score.Measure(1, 1)->SetLaidOut(false);
    EXPECT_EQ(score.Measure(0, 1)->GetDownMeasure(true), score.Measure(2, 1));
    EXPECT_EQ(middle->GetNextMeasure(), score.Measure(1, 1));
    EXPECT_EQ(middle->GetPrevMeasure(), nullptr);
    EXPECT_EQ(score.Measure(1, 1)->GetNextMeasure(), nullptr);
    // The internal number is the column counted from 0, whatever the staff: row 1 column 0 gives
    // 0, row 2 column 1 gives 1.
    EXPECT_EQ(middle->GetInternalNumber(), 0);
    EXPECT_EQ(score.Measure(2, 1)->GetInternalNumber(), 1);
    EXPECT_EQ(middle->GetBarline(false), score.GetBarline(1));
    EXPECT_TRUE(vq::CSystem(1).IsHidden());
}

TEST(MeasureTest, NewMeasuresStartHiddenAndFillEmptyCells)
{
    ScoreBuilder score(1, 2);
    vq::CStaff* staff = score.Manager().InsertNewStaff(0, vq::STAFF_NORMAL, 1);
    // Inserting a staff only makes empty cells; CheckMeasures is what creates the measures in
    // them.
    EXPECT_EQ(staff->GetMeasureRef(0), nullptr);
    staff->CheckMeasures(&score.Generator());
    ASSERT_NE(staff->GetMeasureRef(0), nullptr);
    EXPECT_FALSE(staff->GetMeasureRef(0)->IsShown());
    // The new staff is row 1, and system 1 must hold the very same measure the staff has in column
    // 1.
    EXPECT_EQ(score.System(1)->GetMeasureRef(1), staff->GetMeasureRef(1));
    EXPECT_EQ(score.Manager().CheckGrid(), vq::CSystemManager::GridError::None);
}

TEST(MeasureTest, StaffTooLongForItsRecordIsRefused)
{
    vq::CStaff staff(1);
    staff.CreateStaff(nullptr, 0, 20000);
    vq::CZAZSaver saver(vq::CString(""));
    staff.Save(saver, false);
    // The refusal shows in the saver's state: after a staff of 20000 measures it is no longer
    // valid.
    EXPECT_FALSE(saver.IsValid());
}

} // namespace

namespace {

TEST(MeasureTest, StaffWithSymbolsIsNotRemovedAsEmpty)
{
    ScoreBuilder score(2, 2);
    vq::CStaff* lower = score.Staff(1);
    score.Measure(1, 1)->InsertChunk(Chunk(900, 10, ZAZTag("vert")));
    score.Measure(0, 0)->InsertChunk(Chunk(901, 0, ZAZTag("clef")));
    // A clef alone leaves a staff empty, whereas the "vert" chunk below makes its staff count as
    // used.
    EXPECT_TRUE(score.Staff(0)->IsEmpty());
    EXPECT_FALSE(lower->IsEmpty());
    EXPECT_FALSE(lower->RemoveSelfIfEmpty(nullptr));
    lower->HideAllMeasures(nullptr);
    EXPECT_FALSE(score.Measure(1, 0)->IsShown());
    // Removing the upper staff moves the lower one from row 1 to row 0, with its contents
    // untouched.
    EXPECT_TRUE(score.Staff(0)->RemoveSelfIfEmpty(nullptr));
    ASSERT_EQ(score.Manager().GetNumOfStaffs(), 1);
    EXPECT_EQ(score.Manager().GetStaffRef(0), lower);
    EXPECT_EQ(score.Manager().CheckGrid(), vq::CSystemManager::GridError::None);
}

TEST(MeasureTest, BarlineJumpSymbolsAreListedAndRemovedByKind)
{
    ScoreBuilder score(1, 1);
    score.Jump(1, vq::REPEAT_FINE).Jump(1, vq::REPEAT_SEGNO).Jump(1, vq::REPEAT_FINE);
    vq::CBarlineChunk* barline = score.GetBarline(1);
    // Indexed by jump kind, so it must be longer than the highest kind looked up; the size is
    // passed along with it.
    bool kinds[13] = {};
    barline->AddJumpSymbolTypes(kinds, std::size(kinds));
    EXPECT_TRUE(kinds[vq::REPEAT_FINE]);
    EXPECT_TRUE(kinds[vq::REPEAT_SEGNO]);
    EXPECT_FALSE(kinds[vq::REPEAT_CODA]);
    // With FINE at indexes 0 and 2, the first one is returned.
    EXPECT_EQ(barline->GetJumpSymbolOfKind(vq::REPEAT_FINE), barline->GetJumpSymbol(0));
    EXPECT_EQ(barline->GetJumpSymbol(3), nullptr);
    // Deleting a symbol also takes it out of its barline's list, so the count falls from 3 to 2.
    delete barline->GetJumpSymbol(1);
    EXPECT_EQ(barline->GetNumJumpSymbols(), 2u);
    barline->RemoveJumpSymbols(nullptr);
    EXPECT_EQ(barline->GetNumJumpSymbols(), 0u);
}

} // namespace

TEST(MeasureTest, PositionsFarOutsideTheLineStopWellInsideTheIntRange)
{
    // Widths and positions read from a damaged file can put x beyond what an int holds; the
    // measure's x and a symbol's offsets are still to be added to it.
    ScoreBuilder score(1, 1);
    CMeasure* measure = score.Measure(0, 0);
    vq::CSystem* system = measure->GetSystem();
    const int32_t begin = system->GetCurrentBeginZoneWidth();
    // Leaves exactly 32768 between the begin and ending zones, so one logical unit equals one unit
    // of x and position 16384 lies 16384 past the begin zone.
    system->SetCurrentWidth(begin + system->GetCurrentEndingZoneWidth() + 32768);
    EXPECT_EQ(measure->GetCurrentXForPos(16384), begin + 16384);
    system->SetCurrentWidth(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(measure->GetCurrentXForPos(std::numeric_limits<int32_t>::max()), CMeasure::kFarthestX);
    EXPECT_EQ(measure->GetCurrentXForPos(std::numeric_limits<int32_t>::min()), -CMeasure::kFarthestX);
}
