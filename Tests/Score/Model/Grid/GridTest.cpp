/*
 * Builds small grids of staves and systems, edits or damages them, and checks that the pointers
 * between systems, barlines, staves and measures still agree. ScoreBuilder supplies most grids,
 * CheckGrid is the common consistency test, and Save with LoadGrid or ReloadScoreStream covers the
 * way through the byte stream. Neighbouring systems share one barline object, so n systems have n
 * + 1 barlines, and barline n is the end of system n - 1. A measure is listed both by its staff
 * and by its system, so an edit has to keep the two lists in step.
 */
#include "MIDI/Instruments/MidiInstrument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using vq::BARLINE_DOUBLE;
using vq::BARLINE_LEFT_REPEAT;
using vq::BARLINE_SINGLE;
using vq::CBarlineChunk;
using vq::CSystem;
using vq::CSystemManager;
using vq::test::Bytes;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

TEST(GridTest, NewPartIsOneByOneBetweenTwoBarlines)
{
    vq::CScoreIdGenerator ids;
    CSystemManager manager(&ids);
    manager.CreateSystemManager();
    ASSERT_EQ(manager.GetNumOfStaffs(), 1);
    ASSERT_EQ(manager.GetNumOfSystems(), 1u);
    const CSystem* system = manager.GetFirstSystem();
    ASSERT_NE(system->GetBegBarline(), nullptr);
    ASSERT_NE(system->GetEndBarline(), nullptr);
    EXPECT_NE(system->GetBegBarline(), system->GetEndBarline());
    // A manager created without ids gives its only system a width of 100; the overload with ids,
    // used below, gives 10668.
    EXPECT_EQ(system->GetFavouriteWidth(), 100);
    // The cell at row 0, column 0 must be the same object whether it is reached through the system
    // or through the staff.
    EXPECT_EQ(system->GetMeasureRef(0), manager.GetStaffRef(0)->GetMeasureRef(0));
    EXPECT_EQ(manager.CheckGrid(), CSystemManager::GridError::None);

    CSystemManager given(&ids);
    // The ids are distinct so that a mix-up between the created objects shows: 13 must find the
    // opening barline and 12 the measure.
    given.CreateSystemManager(10, 11, 12, 13, 14);
    EXPECT_EQ(given.GetFirstSystem()->GetFavouriteWidth(), 10668);
    EXPECT_EQ(given.FindBarlineByID(13), given.GetFirstSystem()->GetBegBarline());
    EXPECT_EQ(given.FindMeasureByID(12), given.GetStaffRef(0)->GetMeasureRef(0));
    EXPECT_EQ(given.CheckGrid(), CSystemManager::GridError::None);
}

TEST(GridTest, SharedBarlineStaysOneObjectThroughSaveAndLoad)
{
    ScoreBuilder score(2, 3);
    ASSERT_EQ(score.Manager().CheckGrid(), CSystemManager::GridError::None);
    // With three systems there are two inner borders, hence two rounds; the outer barlines have no
    // partner to compare with.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(score.System(i)->GetEndBarline(), score.System(i + 1)->GetBegBarline());

    const Bytes saved = score.Save();
    // Pointer checks cannot show how often a barline was written, so the records in the saved
    // bytes are counted.
    size_t barlines = 0;
    // Records start at offset 6, and bytes 4 and 5 of a record, high byte first, give the distance
    // to the next one. The bound at + 10 keeps those reads inside the buffer.
    for (size_t at = 6; at + 10 <= saved.size(); at += (saved[at + 4] << 8) | saved[at + 5])
        barlines += saved[at] == 'b' && saved[at + 1] == 'r';
    // Three systems give 2 inner and 2 outer barlines. Writing both barlines of every system would
    // have given 6.
    EXPECT_EQ(barlines, 4u);

    const auto grid = LoadGrid(saved);
    ASSERT_TRUE(grid->IsValid());
    const CSystemManager& loaded = *grid->manager;
    ASSERT_EQ(loaded.GetNumOfSystems(), 3u);
    ASSERT_EQ(loaded.GetNumOfStaffs(), 2);
    for (int i = 0; i < 2; ++i) {
        // After the load the shared barline must again point to both neighbours; a second copy
        // would know only one of them.
        CBarlineChunk* shared = loaded.GetSystemRef(i)->GetEndBarline();
        EXPECT_EQ(shared, loaded.GetSystemRef(i + 1)->GetBegBarline());
        EXPECT_EQ(shared->GetLeftSystem(), loaded.GetSystemRef(i));
        EXPECT_EQ(shared->GetRightSystem(), loaded.GetSystemRef(i + 1));
    }
    // Neighbour lookups work through the restored links: system 1 leads on to system 2, and its
    // measure in row 1 leads back to the measure of the same row in system 0.
    EXPECT_EQ(loaded.GetSystemRef(1)->GetNextSystem(), loaded.GetSystemRef(2));
    EXPECT_EQ(loaded.GetSystemRef(1)->GetMeasureRef(1)->GetPrevMeasure(), loaded.GetSystemRef(0)->GetMeasureRef(1));
}

TEST(GridTest, GridWithEveryMarkSavesLoadsAndSavesByteIdentical)
{
    // Three staves and four systems give barlines 0 to 4. Barline calls such as Ending and Jump
    // count barlines, while Width and MultiRest count systems.
    ScoreBuilder score(3, 4);
    score.Barline(1, BARLINE_LEFT_REPEAT)
        .RepeatCount(1, 5)
        .Ending(2, 0x5, false)
        .Ending(3, 0, true)
        .Barline(4, vq::BARLINE_ENDING)
        .Jump(2, vq::REPEAT_SEGNO, -300)
        .Jump(2, vq::REPEAT_DS_AL_CODA)
        .Jump(4, vq::REPEAT_FINE)
        .MultiRest(1, 4)
        .BreakMode(2, CBarlineChunk::kBreakPage)
        .BreakMode(3, CBarlineChunk::kBreakKeepInLine)
        .Width(0, 5000)
        .Width(3, 1);
    score.System(0)->SetFavouriteSystemParamDirect(CSystem::kDistanceAbove, -1200);
    score.System(2)->SetFavouriteSystemParamDirect(CSystem::kLockToTimeSignature, 0);
    score.Measure(1, 1)->SetFavouriteMeasureParamDirect(vq::CMeasure::kLineCount, 1);
    // The top bit is set so that the value turns negative when read as a signed number, which
    // shows whether all 32 bits come through the save.
    score.Measure(1, 1)->SetFavouriteMeasureParamDirect(vq::CMeasure::kHiddenLines, 0x80000001);
    score.Measure(2, 3)->SetRepeatLastMeasureDirect(true);
    score.Measure(2, 3)->SetRecogRectDirect(vq::CRecogRect(3, vq::CRect(1, 2, 30, 40)));
    score.Staff(1)->SetNameDirect(vq::CString("Viola \xC3\xA9"));
    score.Staff(1)->SetAbbreviationDirect(vq::CString("Vla."));
    score.Staff(1)->SetBracketing(nullptr, 0x111);
    score.Staff(2)->SetStaffType(vq::STAFF_OSSIA_BELOW);
    // Voices 1, 2 and 3 of the staff get different settings and voice 0 none, so a setting that
    // lands in the wrong voice, or an unset one that comes back as set, is noticed below.
    score.Staff(0)->GetInstrument(2)->SetBasicInstrument(40);
    score.Staff(0)->GetInstrument(2)->SetTransposition(-12);
    score.Staff(0)->GetInstrument(3)->SetVolume(90);
    score.Staff(0)->GetInstrument(1)->SetPan(3);
    score.Staff(0)->GetInstrument(1)->SetChannel(9);
    score.Staff(0)->GetInstrument(1)->SetLock(true);
    vq::CDrumSet drums;
    drums.SetWithSwap(5, 12, 38);
    score.Staff(2)->SetDrumSetDirect(drums);

    const Bytes saved = score.Save();
    ASSERT_FALSE(saved.empty());
    // The stream compared is the one written after a first load, not the builder's own. What must
    // hold still is load followed by save, starting from a loaded score.
    const auto first = ReloadScoreStream(saved);
    ASSERT_TRUE(first.has_value());
    const auto second = ReloadScoreStream(*first);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, *first);

    const auto grid = LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    const CSystemManager& m = *grid->manager;
    // Barline 0 has no system to its left, so it is taken as the beginning of system 0; the others
    // are the end of the system before them.
    auto barline = [&m](int n) {
        return n == 0 ? m.GetSystemRef(0)->GetBegBarline() : m.GetSystemRef(n - 1)->GetEndBarline();
    };
    EXPECT_EQ(barline(1)->GetType(), BARLINE_LEFT_REPEAT);
    EXPECT_EQ(barline(1)->GetRepeatCount(), 5);
    EXPECT_EQ(barline(2)->GetAltRepeatNum(), 0x5u);
    // Barline 3 was given only an ending's end and no type, and it still reads back as an ending
    // barline.
    EXPECT_EQ(barline(3)->GetType(), vq::BARLINE_ENDING);
    EXPECT_EQ(barline(2)->FindAltRepeatEnd(), barline(3));
    ASSERT_EQ(barline(2)->GetNumJumpSymbols(), 2u);
    EXPECT_EQ(barline(2)->GetJumpSymbol(0)->GetKind(), vq::REPEAT_SEGNO);
    EXPECT_EQ(barline(2)->GetJumpSymbol(0)->GetOffset(), -300);
    // The jump symbol must point back to the loaded barline that owns it, not merely carry the
    // right kind.
    EXPECT_EQ(barline(2)->GetJumpSymbol(1)->GetBarline(), barline(2));
    EXPECT_TRUE(barline(4)->HasJumpSymbol(vq::REPEAT_FINE));
    EXPECT_TRUE(m.GetSystemRef(1)->BreakPageAfter());
    EXPECT_TRUE(m.GetSystemRef(2)->KeepInLineWithNext());
    // Barline 3 keeps systems 2 and 3 in one line, so their widths add up: the default 10668 of
    // system 2 and the 1 set for system 3.
    EXPECT_EQ(m.GetSystemRef(2)->GetFavouriteWidthWithNextConnected(), 10668 + 1);
    EXPECT_EQ(m.GetSystemRef(0)->GetFavouriteWidth(), 5000);
    EXPECT_EQ(m.GetSystemRef(0)->GetFavouriteSystemParam(CSystem::kDistanceAbove), -1200);
    EXPECT_EQ(m.GetSystemRef(2)->GetFavouriteSystemParam(CSystem::kLockToTimeSignature), 0);
    EXPECT_EQ(m.GetSystemRef(1)->GetMultiRest(), 4);
    // The getter returns a signed value, so the expected constant is cast to match.
    EXPECT_EQ(m.GetStaffRef(1)->GetMeasureRef(1)->GetFavouriteMeasureParam(vq::CMeasure::kHiddenLines),
              static_cast<int32_t>(0x80000001));
    EXPECT_TRUE(m.GetStaffRef(2)->GetMeasureRef(3)->GetRepeatLastMeasure());
    EXPECT_EQ(m.GetStaffRef(2)->GetMeasureRef(3)->GetRecogRect().GetPage(), 3);
    EXPECT_EQ(m.GetStaffRef(1)->GetName(), vq::CString("Viola \xC3\xA9"));
    EXPECT_EQ(m.GetStaffRef(1)->GetBracketing(), 0x111u);
    EXPECT_EQ(m.GetStaffRef(2)->GetStaffType(), vq::STAFF_OSSIA_BELOW);
    EXPECT_EQ(m.GetStaffRef(2)->GetDrumSet(), drums);
    const vq::CMidiInstrument* voice2 = m.GetStaffRef(0)->GetInstrument(2);
    EXPECT_EQ(voice2->GetBasicInstrument(), 40);
    EXPECT_EQ(voice2->GetTransposition(), -12);
    // Voice 2 has an instrument and a transposition but no volume. The save has to keep "not set"
    // apart from a volume value.
    EXPECT_FALSE(voice2->IsVolumeSet());
    EXPECT_TRUE(m.GetStaffRef(0)->GetInstrument(3)->IsVolumeSet());
    EXPECT_EQ(m.GetStaffRef(0)->GetInstrument(3)->GetVolume(), 90);
    EXPECT_EQ(m.GetStaffRef(0)->GetInstrument(1)->GetPan(), 3);
    EXPECT_EQ(m.GetStaffRef(0)->GetInstrument(1)->GetChannel(), 9);
    EXPECT_TRUE(m.GetStaffRef(0)->GetInstrument(1)->GetLock());
    EXPECT_FALSE(m.GetStaffRef(0)->GetInstrument(0)->HasSpecialInstrument());
}

TEST(GridTest, MultiMeasureRestsNumberTheBarlines)
{
    ScoreBuilder score(1, 3);
    score.FirstMeasureNumber(1).MultiRest(1, 4);
    // System 1 stands for four measures, so the number after it jumps by 4: 1, 2, then 2 + 4 = 6,
    // then 7. The last barline is numbered as if another measure followed.
    const int expected[] = {1, 2, 6, 7};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(score.GetBarline(i)->GetNumber(), expected[i]) << "barline " << i;
    const CSystemManager& m = score.Manager();
    // Number 4 falls inside the rest that covers 2 to 5, so it finds system 1. Number 7 belongs
    // only to the closing barline, and 0 lies before the first number, so both find nothing.
    EXPECT_EQ(m.GetSystemWithNumber(4), score.System(1));
    EXPECT_EQ(m.GetSystemWithNumber(6), score.System(2));
    EXPECT_EQ(m.GetSystemWithNumber(7), nullptr);
    EXPECT_EQ(m.GetSystemWithNumber(0), nullptr);

    // Here the rest is in the last system, where no later system bounds it. It starts at 10 and
    // covers 10 to 13, so 12 is found and 14 is not.
    ScoreBuilder tail(1, 2);
    tail.FirstMeasureNumber(9).MultiRest(1, 4);
    EXPECT_EQ(tail.System(1)->GetNumber(), 10);
    EXPECT_EQ(tail.Manager().GetSystemWithNumber(12), tail.System(1));
    EXPECT_EQ(tail.Manager().GetSystemWithNumber(14), nullptr);
}

TEST(GridTest, SystemInsertionKeepsTheBarlinesOnTheirSides)
{
    ScoreBuilder score(2, 2);
    CSystemManager& m = score.Manager();
    CBarlineChunk* first = score.GetBarline(0);
    CBarlineChunk* last = score.GetBarline(2);
    CSystem* oldFirst = score.System(0);

    // The arguments are the system's id, the new barline's id, the position and the side of the
    // new barline. With true the new barline opens the inserted system, so the old first barline
    // becomes the border between the two.
    CSystem* front = m.InsertNewSystem(500, 501, 0, true);
    // A new system comes without measures, so both rows are filled before the next edit; CheckGrid
    // at the end needs a complete grid.
    m.InsertNewMeasuresToStaff(0, nullptr, &score.Generator());
    m.InsertNewMeasuresToStaff(1, nullptr, &score.Generator());
    EXPECT_EQ(m.GetSystemRef(0), front);
    EXPECT_EQ(oldFirst->GetBegBarline(), first);
    EXPECT_EQ(front->GetEndBarline(), first);
    EXPECT_EQ(front->GetBegBarline()->GetID(), 501u);

    // With false the new barline closes the inserted system, and the old last barline becomes its
    // beginning. Having no system on its right marks 601 as the new end of the part.
    CSystem* back = m.InsertNewSystem(600, 601, 3, false);
    m.InsertNewMeasuresToStaff(0, nullptr, &score.Generator());
    m.InsertNewMeasuresToStaff(1, nullptr, &score.Generator());
    EXPECT_EQ(back->GetBegBarline(), last);
    EXPECT_EQ(back->GetEndBarline()->GetID(), 601u);
    EXPECT_EQ(back->GetEndBarline()->GetRightSystem(), nullptr);

    // The same end position, but with the barline on the left: 701 separates the two last systems,
    // and 601 moves on to close the new one.
    CSystem* beforeLast = m.InsertNewSystem(700, 701, 4, true);
    m.InsertNewMeasuresToStaff(0, nullptr, &score.Generator());
    m.InsertNewMeasuresToStaff(1, nullptr, &score.Generator());
    EXPECT_EQ(m.GetLastSystem(), beforeLast);
    EXPECT_EQ(beforeLast->GetEndBarline()->GetID(), 601u);
    EXPECT_EQ(beforeLast->GetBegBarline()->GetID(), 701u);
    EXPECT_EQ(m.CheckGrid(), CSystemManager::GridError::None);
    EXPECT_EQ(m.GetNumOfSystems(), 5u);
}

TEST(GridTest, StaffRemovalRenumbersRowsAndShrinksColumns)
{
    ScoreBuilder score(3, 2);
    CSystemManager& m = score.Manager();
    // The pointer is taken before the removal because the staff's row changes from 2 to 1 while
    // the object stays the same.
    vq::CStaff* bottom = score.Staff(2);
    score.Staff(1)->RemoveSelf(nullptr);
    ASSERT_EQ(m.GetNumOfStaffs(), 2);
    EXPECT_EQ(bottom->GetNumber(), 1);
    // Removing a staff must also take its measure out of the systems; otherwise the columns would
    // still hold three and the rows below would be off by one.
    EXPECT_EQ(score.System(0)->GetNumMeasures(), 2u);
    EXPECT_EQ(score.System(1)->GetStaffRef(1), bottom);
    EXPECT_EQ(m.CheckGrid(), CSystemManager::GridError::None);
}

TEST(GridTest, BarlineRemovalJoinsSystemsAndIsRefusedAtTheEnds)
{
    ScoreBuilder score(2, 3);
    score.Jump(1, vq::REPEAT_CODA);
    CSystemManager& m = score.Manager();
    // Halving the current width keeps it apart from the favourite width, so the check on the sum
    // below shows which of the two a join adds up.
    score.System(0)->SetCurrentWidthByFactor(0.5);
    const int32_t sum = score.System(0)->GetCurrentWidth() + score.System(1)->GetCurrentWidth();
    // An outer barline has a system on one side only, so there is nothing to join and Remove
    // returns false.
    EXPECT_FALSE(score.GetBarline(0)->Remove(nullptr, false));
    EXPECT_FALSE(score.GetBarline(3)->Remove(nullptr, false));
    CSystem* left = score.System(0);
    // Barline 2 is fetched before the removal, since the barlines after the removed one move down
    // by one index.
    CBarlineChunk* survivor = score.GetBarline(2);
    ASSERT_TRUE(score.GetBarline(1)->Remove(nullptr, false));
    ASSERT_EQ(m.GetNumOfSystems(), 2u);
    // The left system survives the join. Its favourite width becomes the sum of both current
    // widths, and it takes over the right system's end barline.
    EXPECT_EQ(left->GetFavouriteWidth(), sum);
    EXPECT_EQ(left->GetEndBarline(), survivor);
    EXPECT_EQ(survivor->GetLeftSystem(), left);
    EXPECT_EQ(m.CheckGrid(), CSystemManager::GridError::None);
    EXPECT_EQ(score.Staff(1)->GetNumMeasures(), 2u);
}

TEST(GridTest, EndingMarksSetTheBarlineType)
{
    struct Case
    {
        vq::BarlineType type;
        uint32_t numbers;
        bool end;
        vq::BarlineType expected;
    };
    // An end without numbers turns single and double barlines into an ending, and an end with
    // numbers turns a double one into a right repeat. A start alone turns a double one into a
    // single. Repeat types without ending numbers keep their type.
    const Case cases[] = {
        {BARLINE_DOUBLE, 0, true, vq::BARLINE_ENDING},
        {BARLINE_SINGLE, 0, true, vq::BARLINE_ENDING},
        {BARLINE_DOUBLE, 1, true, vq::BARLINE_RIGHT_REPEAT},
        {BARLINE_LEFT_REPEAT, 0, true, BARLINE_LEFT_REPEAT},
        {BARLINE_DOUBLE, 2, false, BARLINE_SINGLE},
        {vq::BARLINE_DOUBLE_REPEAT, 0, false, vq::BARLINE_DOUBLE_REPEAT},
    };
    for (const Case& c : cases) {
        CBarlineChunk barline(1, c.type);
        barline.SetAltRepeatNumDirect(c.numbers);
        barline.SetAltRepeatEndDirect(c.end);
        // The Direct setters only store the marks; the type is worked out from them by this call.
        barline.SetupAltBarlineType(nullptr);
        EXPECT_EQ(barline.GetType(), c.expected) << c.type << " " << c.numbers << " " << c.end;
    }
    CBarlineChunk barline(1);
    // Property 7 is one the barline does not hold: reading gives 0, and writing must leave the
    // type alone.
    EXPECT_EQ(barline.GetProperty(7), 0);
    barline.SetPropertyDirect(7, 5);
    EXPECT_EQ(barline.GetType(), BARLINE_SINGLE);
}

TEST(GridTest, EndingWalksStopAtTheNextEndingAndTheEnds)
{
    ScoreBuilder score(1, 4);
    score.Ending(1, 0x1, false).Ending(3, 0, true);
    EXPECT_EQ(score.GetBarline(1)->FindAltRepeatEnd(), score.GetBarline(3));
    CBarlineChunk* begin = nullptr;
    // The backward walk returns the numbers of the ending that closes here and reports the barline
    // where it began; the out pointer may be null, as further down.
    EXPECT_EQ(score.GetBarline(3)->GetAltRepeatEndNum(&begin), 0x1u);
    EXPECT_EQ(begin, score.GetBarline(1));

    // A second start at barline 2 lies between the first start and the end at barline 3. The walk
    // from barline 1 stops there and reports no end instead of taking the one that belongs to
    // barline 2.
    score.Ending(2, 0x2, false);
    EXPECT_EQ(score.GetBarline(1)->FindAltRepeatEnd(), nullptr);
    ScoreBuilder open(1, 2);
    open.Ending(1, 0x1, false);
    EXPECT_EQ(open.GetBarline(1)->FindAltRepeatEnd(), nullptr);
    // Now there is an end but its start is cleared, so the backward walk runs to the beginning of
    // the part and returns 0.
    open.Ending(2, 0, true).Ending(1, 0, false);
    EXPECT_EQ(open.GetBarline(2)->GetAltRepeatEndNum(nullptr), 0u);
}

} // namespace

namespace {

TEST(GridTest, WalksAlongCyclicBarlinesStopAfterTheSystems)
{
    ScoreBuilder score(1, 2);
    CBarlineChunk* first = score.GetBarline(0);
    CBarlineChunk* last = score.GetBarline(2);
    // A damaged chain: the last barline leads back to the first system, the first one back to the
    // last system.
    last->SetRightSystem(score.System(0));
    first->SetLeftSystem(score.System(1));
    // The ring holds a start but no end, so a forward walk that waits for an end or a null
    // neighbour would go round forever.
    first->SetAltRepeatNumDirect(0x1);
    last->SetAltRepeatEndDirect(false);
    EXPECT_EQ(first->FindAltRepeatEnd(), nullptr);
    CBarlineChunk* middle = score.GetBarline(1);
    // The same trap backwards: an end at the middle barline with no start anywhere in the ring.
    middle->SetAltRepeatEndDirect(true);
    first->SetAltRepeatNumDirect(0);
    EXPECT_EQ(middle->GetAltRepeatEndNum(nullptr), 0u);
    // Both systems now ask to stay in line with the next one, and the last one's next is the
    // first. The width sum has to stop by itself; only its sign is checked, since a ring has no
    // proper total.
    score.GetBarline(2)->SetPropertyDirect(vq::BARLINE_PARAM_BREAK_MODE,
                                           static_cast<int>(CBarlineChunk::kBreakKeepInLine));
    middle->SetPropertyDirect(vq::BARLINE_PARAM_BREAK_MODE, static_cast<int>(CBarlineChunk::kBreakKeepInLine));
    EXPECT_GT(score.System(0)->GetFavouriteWidthWithNextConnected(), 0);
    EXPECT_NE(score.Manager().CheckGrid(), CSystemManager::GridError::None);
    // Cutting the two false links is enough to make the grid valid again; the ending and break
    // marks left on the barlines do not matter to CheckGrid.
    last->SetRightSystem(nullptr);
    first->SetLeftSystem(nullptr);
    EXPECT_EQ(score.Manager().CheckGrid(), CSystemManager::GridError::None);
}

TEST(GridTest, NormalStaffGoesWithItsOssiaStaves)
{
    ScoreBuilder score(2, 2);
    CSystemManager& m = score.Manager();
    vq::CStaff* normal = score.Staff(1);
    // The last argument is the row. Two insertions at row 1 push the normal staff from 1 to 3, and
    // the third goes below it at row 4, which gives the rows normal, above, above, normal, below.
    m.InsertNewStaff(0, vq::STAFF_OSSIA_ABOVE, 1);
    m.InsertNewStaff(0, vq::STAFF_OSSIA_ABOVE, 1);
    m.InsertNewStaff(0, vq::STAFF_OSSIA_BELOW, 4);
    for (int row = 1; row < 5; ++row)
        m.InsertNewMeasuresToStaff(row, nullptr, &score.Generator());
    ASSERT_EQ(m.GetNumOfStaffs(), 5);
    EXPECT_EQ(normal->GetNumber(), 3);
    EXPECT_EQ(m.GetNumOfNoOssiaStaffs(), 2);
    EXPECT_FALSE(m.GetStaffRef(1)->IsUsefull());
    EXPECT_TRUE(normal->IsUsefull());
    // Remove takes the two staves above and the one below along with the normal staff, so 5 - 4 =
    // 1 row is left.
    normal->Remove(nullptr);
    ASSERT_EQ(m.GetNumOfStaffs(), 1);
    EXPECT_EQ(score.System(1)->GetNumMeasures(), 1u);
    EXPECT_EQ(m.CheckGrid(), CSystemManager::GridError::None);
    // A part keeps at least one staff, so the last one cannot be removed.
    EXPECT_FALSE(m.CanRemoveStaff());
    EXPECT_TRUE(m.CanAddStaff());
}

} // namespace

namespace {

TEST(GridTest, BarlineAndJumpOperationsDependOnToolAndCommand)
{
    ScoreBuilder score(1, 2);
    // Barline 1 begins an ending and ends none, which is what the two ending commands in the table
    // are told apart by.
    score.Ending(1, 0x1, false);
    CBarlineChunk* inner = score.GetBarline(1);
    CBarlineChunk* edge = score.GetBarline(0);
    struct Case
    {
        CBarlineChunk* barline;
        unsigned int tools, command, modifiers;
        bool expected;
        const char* name;
    };
    // The edge barline has no system on its left, so a command that passes between systems fails
    // there with the same tool. A modifier bit can be enough without a tool, and the symbol tool
    // needs either a fitting command or the extra bit 0x10000.
    const Case cases[] = {
        {edge, 0, 0, 1, true, "modifier bit 0"},
        {inner, 0x40, 16457, 0, true, "barline command between systems"},
        {edge, 0x40, 16457, 0, false, "barline command at the part's start"},
        {inner, 0x40, 16468, 0, true, "ending start where endings begin"},
        {inner, 0x40, 16469, 0, false, "ending end where none ends"},
        {edge, 0x10, 16470, 0, true, "symbol tool, jump command"},
        {edge, 0x10, 12345, 0, false, "symbol tool, other command"},
        {edge, 0x10 | 0x10000, 0, 0, true, "symbol tool, any chunk"},
        {edge, 0x2000, 12345, 0, true, "tool that always applies"},
        {edge, 0, 12345, 0, false, "no tool"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.barline->IsOperationRealizable(nullptr, c.tools, c.command, c.modifiers), c.expected) << c.name;

    // A jump symbol answers to its own commands and refuses the ending command that barline 1
    // accepts. As with barlines, tool bit 0x10 with command 0 counts only together with 0x10000.
    vq::CJumpChunk jump(1, vq::REPEAT_CODA);
    EXPECT_TRUE(jump.IsOperationRealizable(nullptr, 0x40, 16471, 0));
    EXPECT_FALSE(jump.IsOperationRealizable(nullptr, 0x40, 16468, 0));
    EXPECT_TRUE(jump.IsOperationRealizable(nullptr, 0x40, 16560, 0));
    EXPECT_TRUE(jump.IsOperationRealizable(nullptr, 0x10 | 0x10000, 0, 0));
    EXPECT_FALSE(jump.IsOperationRealizable(nullptr, 0x10, 0, 0));
    EXPECT_EQ(jump.GetMainCommand(nullptr), 16471);
    // Kind 42 matches none of the jump kinds used here and still yields a command, 16467, rather
    // than 0.
    EXPECT_EQ(vq::CJumpChunk(2, 42).GetMainCommand(nullptr), 16467);
    EXPECT_EQ(CBarlineChunk(3, vq::BARLINE_LEFT_REPEAT_ENDING).GetMainCommand(nullptr), 16459);
}

TEST(GridTest, SwappedMeasuresChangeCellsInBothLists)
{
    ScoreBuilder score(2, 2);
    vq::CMeasure* a = score.Measure(0, 0);
    vq::CMeasure* b = score.Measure(1, 1);
    // The cells differ in both row and column, so the staff lists and the system lists must both
    // change, as must the measures' own back pointers.
    score.Manager().SwapMeasures(score.Staff(0), 0, score.Staff(1), 1);
    EXPECT_EQ(score.Measure(0, 0), b);
    EXPECT_EQ(score.Measure(1, 1), a);
    EXPECT_EQ(b->GetStaff(), score.Staff(0));
    EXPECT_EQ(b->GetSystem(), score.System(0));
    EXPECT_EQ(score.Manager().CheckGrid(), CSystemManager::GridError::None);

    // With row 0 hidden and row 1 shown, the lookups that respect visibility must skip to row 1,
    // while GetFirstMeasure(false) still returns row 0.
    b->Show(nullptr, false);
    score.Measure(1, 0)->Show(nullptr, true);
    EXPECT_EQ(score.System(0)->GetFirstVisibleMeasure(), score.Measure(1, 0));
    EXPECT_EQ(score.Manager().GetFirstMeasure(true), score.Measure(1, 0));
    EXPECT_EQ(score.Manager().GetFirstMeasure(false), b);
    // The vector starts empty, so UpdateVisibility has to size it to the number of rows before it
    // marks the shown ones.
    std::vector<bool> rows;
    score.System(0)->UpdateVisibility(rows);
    EXPECT_EQ(rows, (std::vector<bool>{false, true}));
    EXPECT_TRUE(score.System(0)->MergeableMeasure(1));
    // The argument is a row limit: the error is in row 1, which is not above row 1 but is above
    // row 2.
    score.Measure(1, 0)->SetError(true);
    EXPECT_FALSE(score.System(0)->HasErrorsOver(1));
    EXPECT_TRUE(score.System(0)->HasErrorsOver(2));
}

} // namespace
