// The order in which a part's systems sound: repeats, endings and the jump symbols, and what
// damaged repeat counts and ending masks make of it.

#include "Score/Time/PlaybackOrder.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

// The order as letters, A for the first system; every entry's pass must count the entries of
// its system before it.
std::string Play(ScoreBuilder& score, CPlaybackOrder* pOrder = nullptr)
{
    // A caller that wants to query the order afterwards passes its own; otherwise a local one
    // serves for the letters alone.
    CPlaybackOrder local;
    CPlaybackOrder& order = pOrder ? *pOrder : local;
    CPlaybackOrderGenerator(&score.Manager()).Generate(order);
    std::string letters;
    // Counts the entries met so far for each system. The increment below happens after the
    // comparison, so a system's first entry must have pass 0 and its next pass 1.
    std::vector<int> seen(score.Manager().GetNumOfSystems(), 0);
    for (int i = 0; i < order.GetCount(); ++i) {
        const PlaybackOrderData& entry = order.GetAt(i);
        EXPECT_EQ(entry.pSystem, score.System(entry.nSystemIndex));
        EXPECT_EQ(entry.nPass, seen[static_cast<size_t>(entry.nSystemIndex)]++);
        letters += static_cast<char>('A' + entry.nSystemIndex);
    }
    return letters;
}

struct Case
{
    // Barlines are counted from 0 at the left edge of the first system, so barline n stands after
    // n systems. Marks at 0 and 2 therefore enclose A and B.
    const char* name;
    int systems;
    std::function<void(ScoreBuilder&)> marks;
    std::string expected;
};

// Builds a one-part score for each case, sets its marks and compares the whole order as letters.
TEST(PlaybackOrder, ExpandsRepeatsEndingsAndJumps)
{
    // A repeat count is the total number of plays: 3 gives AB three times, 1 plays it straight
    // through, and 0 leaves the section out, so that just C sounds.
    const Case cases[] = {
        {"straight", 3, [](ScoreBuilder&) {}, "ABC"},
        {"repeat", 3, [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).Barline(2, BARLINE_RIGHT_REPEAT); },
         "ABABC"},
        {"repeat three times", 3,
         [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).RepeatCount(0, 3).Barline(2, BARLINE_RIGHT_REPEAT); },
         "ABABABC"},
        {"two endings", 5,
         [](ScoreBuilder& s) {
             // The second argument is a mask of passes, bit 0 for the first. C has mask 1 and
             // sounds in the first pass, D has mask 2 and sounds in the second; mask 0 at barline
             // 4 closes the endings, and E follows once.
             s.Barline(0, BARLINE_LEFT_REPEAT).Ending(2, 1, false).Ending(3, 2, true).Ending(4, 0, true);
         },
         "ABCABDE"},
        {"an ending for two passes", 3,
         [](ScoreBuilder& s) {
             // Mask 3 covers the first two passes and mask 4 the third, so the endings alone make
             // the section play three times: AB, AB, AC.
             s.Barline(0, BARLINE_LEFT_REPEAT).Ending(1, 3, false).Ending(2, 4, true).Ending(3, 0, true);
         },
         "ABABAC"},
        {"end repeat without begin", 3, [](ScoreBuilder& s) { s.Barline(2, BARLINE_RIGHT_REPEAT); }, "ABABC"},
        {"later end repeat without begin played through", 4,
         [](ScoreBuilder& s) {
             // An end repeat with no begin goes back to the start of the piece if it is the first
             // one, as in the case before. Here B has already been repeated, and the second end
             // repeat is passed over.
             s.Barline(1, BARLINE_LEFT_REPEAT).Barline(2, BARLINE_RIGHT_REPEAT).Barline(3, BARLINE_RIGHT_REPEAT);
         },
         "ABBCD"},
        {"repeat count 1", 3,
         [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).RepeatCount(0, 1).Barline(2, BARLINE_RIGHT_REPEAT); },
         "ABC"},
        {"repeat count 0", 3,
         [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).RepeatCount(0, 0).Barline(2, BARLINE_RIGHT_REPEAT); },
         "C"},
        {"D.C. al Fine", 3, [](ScoreBuilder& s) { s.Jump(1, REPEAT_FINE).Jump(3, REPEAT_DC_AL_FINE); }, "ABCA"},
        {"To Coda waits for the D.C. al Coda", 3,
         [](ScoreBuilder& s) { s.Jump(1, REPEAT_TO_CODA).Jump(2, REPEAT_DC_AL_CODA).Jump(2, REPEAT_CODA); }, "ABAC"},
        {"D.S. al Coda", 4,
         [](ScoreBuilder& s) {
             // A, B and C play first, passing To Coda without effect. The D.S. after C returns to
             // the segno before B, and this time To Coda after B leads to the coda sign before D.
             s.Jump(1, REPEAT_SEGNO).Jump(2, REPEAT_TO_CODA).Jump(3, REPEAT_DS_AL_CODA).Jump(3, REPEAT_CODA);
         },
         "ABCBD"},
        {"D.C. ends at its own system", 3, [](ScoreBuilder& s) { s.Jump(2, REPEAT_DC); }, "ABAB"},
        {"D.S. plays to the end", 3, [](ScoreBuilder& s) { s.Jump(1, REPEAT_SEGNO).Jump(2, REPEAT_DS); }, "ABBC"},
        {"D.S. without segno ends playing", 3, [](ScoreBuilder& s) { s.Jump(1, REPEAT_DS); }, "A"},
        {"second D.S. is passed over", 4,
         [](ScoreBuilder& s) { s.Jump(1, REPEAT_SEGNO).Jump(2, REPEAT_DS).Jump(3, REPEAT_DS); }, "ABBCD"},
        {"D.C. al Fine inside a repeat", 3,
         [](ScoreBuilder& s) {
             // The repeat is finished before the D.C. at the same barline is taken: A, BC, BC,
             // then A again up to the Fine, which had no effect the first time.
             s.Jump(1, REPEAT_FINE).Barline(1, BARLINE_LEFT_REPEAT).Barline(3, BARLINE_RIGHT_REPEAT);
             s.Jump(3, REPEAT_DC_AL_FINE);
         },
         "ABCBCA"},
        // With a D.C. al Coda inside the repeat, the D.S. after C waits for C's second play.
        {"jumps inside a repeat", 4,
         [](ScoreBuilder& s) {
             s.Barline(0, BARLINE_LEFT_REPEAT).Jump(1, REPEAT_DC_AL_CODA).Barline(2, BARLINE_RIGHT_REPEAT);
             s.Jump(2, REPEAT_SEGNO).Jump(3, REPEAT_CODA).Jump(3, REPEAT_DS);
         },
         "ABA"
         "ABABC"
         "C"
         "CD"},
        // A coda sign on the section's own first barline: the pass goes on there.
        {"To Coda back to the section start", 3,
         [](ScoreBuilder& s) {
             s.Barline(0, BARLINE_LEFT_REPEAT).Jump(0, REPEAT_CODA).Jump(1, REPEAT_TO_CODA);
             s.Barline(2, BARLINE_RIGHT_REPEAT);
         },
         "AABABC"},
        // The D.C. al Coda replay ends before the section: the pass ends there.
        {"D.C. al Coda leaving the section", 5,
         [](ScoreBuilder& s) {
             // C and D play through once with the D.C. passed over. In the second pass it is taken
             // after C, A is replayed, and the order goes on with E after the section.
             s.Jump(1, REPEAT_CODA).Barline(2, BARLINE_LEFT_REPEAT).Jump(3, REPEAT_DC_AL_CODA);
             s.Barline(4, BARLINE_RIGHT_REPEAT);
         },
         "ABCDCAE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new score, so marks from one case cannot reach the next.
        ScoreBuilder score(1, c.systems);
        c.marks(score);
        EXPECT_EQ(Play(score), c.expected);
    }
}

TEST(PlaybackOrder, PartWithoutSystemsIsEmpty)
{
    CSystemManager empty(nullptr);
    CPlaybackOrder order;
    CPlaybackOrderGenerator(&empty).Generate(order);
    EXPECT_TRUE(order.IsEmpty());
    // With no entries there is no index to return. An order that has entries gives its last one
    // for a time past the end, as the last test shows.
    EXPECT_EQ(order.FindSystemForTime(0), -1);
    EXPECT_EQ(order.GetTotalTime(), 0);
}

// Counts and ending numbers come from the file: a byte and 32 bits. No section plays more than
// the 32 passes a mask holds.
TEST(PlaybackOrder, DamagedSectionsStopAt32Passes)
{
    // An expected order left blank checks the limit alone; the other cases compare the letters
    // too.
    const Case cases[] = {
        {"count 255", 2,
         [](ScoreBuilder& s) {
             s.Barline(0, BARLINE_LEFT_REPEAT).RepeatCount(0, 255).Barline(1, BARLINE_RIGHT_REPEAT);
         },
         std::string(32, 'A') + "B"},
        {"negative count", 2,
         [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).RepeatCount(0, -7).Barline(1, BARLINE_RIGHT_REPEAT); },
         "B"},
        {"ending 32", 3,
         [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).Ending(1, 0x80000000u, false).Ending(2, 0, true); },
         std::string(31, 'A') + "ABC"},
        {"nested repeat of 200 inside endings", 4,
         [](ScoreBuilder& s) {
             // Two nested repeats of 200 sit inside endings that claim all 32 passes. The exact
             // order is left open; what counts is that no system exceeds the limit.
             s.Barline(0, BARLINE_LEFT_REPEAT);
             s.Ending(1, 0xFFFFFFFFu, false).Barline(1, BARLINE_LEFT_REPEAT).RepeatCount(1, 200);
             s.Ending(2, 0xFFFFFFFFu, false).Barline(2, BARLINE_LEFT_REPEAT).RepeatCount(2, 200);
             s.Ending(3, 0, true);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder score(1, c.systems);
        c.marks(score);
        const std::string order = Play(score);
        // Checked for each system by itself, since the limit applies to the plays of a system and
        // not to the length of the order.
        for (int system = 0; system < c.systems; ++system)
            EXPECT_LE(std::count(order.begin(), order.end(), 'A' + system), 32);
        if (!c.expected.empty()) {
            EXPECT_EQ(order, c.expected);
        }
    }
}

TEST(PlaybackOrder, CommitDuplicateWidensNestedPasses)
{
    // This system lies in the nested section and sounds in pass 1 of the outer one. With a nested
    // count of 3, that pass is widened to three, giving bits 1, 2 and 3.
    CMeasurePlayData inside;
    inside.m_nPassMask = 0b10;
    inside.m_nNestedEndings = 0b10;
    inside.m_nNestedRepeatCount = 3;
    inside.CommitDuplicate(0b10, 2);
    // Pass 1 becomes passes 1 to 3, all played.
    EXPECT_EQ(inside.m_nPassMask, 0b1110u);

    // Nothing is set here, so the default mask has to count as played in every pass. Of passes 0,
    // 1 and 2, pass 1 becomes 1 and 2 and the old pass 2 moves to 3; bit 2 stays clear, which
    // leaves bits 0, 1 and 3.
    CMeasurePlayData outside;
    outside.CommitDuplicate(0b10, 3);
    // Played in every pass, but only in the first of the two that pass 1 became.
    EXPECT_EQ(outside.m_nPassMask, 0b1011u);

    // With no pass to widen and a count of 0, the mask must come out empty, not as the default.
    CMeasurePlayData none;
    none.CommitDuplicate(0, 0);
    EXPECT_EQ(none.m_nPassMask, 0u);

    // GetMaxRepeat gives a number of passes, the highest set bit plus one, while GetLastPlay gives
    // that bit's index. Hence an empty mask yields 0 from the one and -1 from the other.
    EXPECT_EQ(CPlaybackOrderGenerator::GetMaxRepeat(0), 0);
    EXPECT_EQ(CPlaybackOrderGenerator::GetMaxRepeat(0x80000000u), 32);
    EXPECT_EQ(CPlaybackOrderGenerator::GetLastPlay(0), -1);
    EXPECT_EQ(CPlaybackOrderGenerator::GetLastPlay(0b100), 2);
}

TEST(PlaybackOrder, FindsSystemsAndTimes)
{
    ScoreBuilder score(1, 5);
    // The D.C. stands after C, and the replay ends there, so D and E are left unplayed for the
    // searches below.
    score.Jump(3, REPEAT_DC);
    CPlaybackOrder order;
    ASSERT_EQ(Play(score, &order), "ABCABC");
    // B stands at entries 1 and 4; the first is returned.
    EXPECT_EQ(order.FindSystem(score.System(1)), 1);
    EXPECT_EQ(order.FindSystem(score.System(4)), -1);
    // D and E are never played: the nearest played system is C on their left.
    EXPECT_EQ(order.FindNearestSystem(score.System(4), true, true), 2);
    EXPECT_EQ(order.FindNearestSystem(score.System(3), true, true), 2);
    // With the last flag off, no neighbour on the left is accepted for an unplayed system.
    EXPECT_EQ(order.FindNearestSystem(score.System(4), true, false), -1);
    EXPECT_EQ(order.FindNearestSystem(nullptr, true, true), -1);
    // Systems without a MIDI mirror last 0.
    EXPECT_EQ(order.FindSystemForTime(1000), order.GetCount() - 1);
    // Entry 3 is A's second play. Its time is 0 because the three entries before it last 0.
    EXPECT_EQ(order.GetTimeForSystem(3), 0);
}

} // namespace
