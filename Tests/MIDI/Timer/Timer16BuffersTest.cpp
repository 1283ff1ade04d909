/*
 * Checks the circular event buffer between the code that puts events and the timer that takes
 * them. Each buffer has a direction (1 forwards, -1 backwards, 0 halted) that decides where a put
 * goes and which entry a take returns. Entries already taken stay as history, so the counts
 * separate those ahead from those behind. The tests use the event time as the identity of an
 * entry, and the pending marks are checked as state kept beside the entries.
 */
#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

using BuffersTest = TimerCoreTest;

// Gives -1 when nothing could be taken, so the tests can tell an empty take from an entry at time
// 0. The entry is consumed, unlike with GetNextTime16.
int64_t TakeTime(HCIRCBUFFER16 hBuffer)
{
    TimerEvent16 event{};
    return GetEvent16(hBuffer, &event) != 0 ? event.nTime : -1;
}

TEST_F(BuffersTest, TheFirstPutCountsBothWaysAndEitherDirectionTakesIt)
{
    // Direction 0 belongs here too: the first put into an empty buffer is accepted even when
    // halted, while a halted buffer that already holds entries ignores further ones.
    for (const int64_t nDirection : {1, -1, 0}) {
        SCOPED_TRACE(nDirection);
        const HCIRCBUFFER16 hBuffer = NewBuffer();
        CBufSetDir16(hBuffer, nDirection);
        Put(hBuffer, 7, 0x643C90, 0x1234);
        const CircularBufferCounts16 counts = GetBufferCounts16(hBuffer);
        EXPECT_EQ(counts.nTotal, 2u);
        EXPECT_EQ(counts.nForward, 1u);
        EXPECT_EQ(counts.nBackward, 1u);
        TimerEvent16 event{};
        ASSERT_EQ(GetEvent16(hBuffer, &event), 1);
        EXPECT_EQ(event.nTime, 7);
        EXPECT_EQ(event.dwForward, 0x643C90u);
        EXPECT_EQ(event.dwForwardData, 0x1234u);
        EXPECT_EQ(GetEvent16(hBuffer, &event), 0); // nothing more in that direction
    }
}

TEST_F(BuffersTest, PutsBeyondTheAheadLimitAreRefusedAndLeaveTheBufferAsItWas)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    for (int i = 0; i < 1024; ++i)
        Put(hBuffer, i, 0x90);
    EXPECT_EQ(GetBufferCounts16(hBuffer).nOverflow, 0);
    EXPECT_EQ(IsBufFull16(hBuffer), 1);
    const CircularBufferCounts16 before = GetBufferCounts16(hBuffer);
    Put(hBuffer, 1024, 0x90);
    const CircularBufferCounts16 after = GetBufferCounts16(hBuffer);
    EXPECT_EQ(after.nOverflow, 1);
    EXPECT_EQ(after.nTotal, before.nTotal);
    EXPECT_EQ(after.nForward, 1024u);
    // The refused entry must not become the last put, so the time stays at 1023 instead of 1024.
    EXPECT_EQ(GetLastPutTime16(hBuffer), 1023u);
    // The next put clears the mark when it fits.
    EXPECT_EQ(TakeTime(hBuffer), 0);
    Put(hBuffer, 1024, 0x90);
    EXPECT_EQ(GetBufferCounts16(hBuffer).nOverflow, 0);
    EXPECT_EQ(GetLastPutTime16(hBuffer), 1024u);
}

TEST_F(BuffersTest, TakingForwardsKeepsAHistoryOfAThirdOfTheCapacity)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    int64_t nPut = 0;
    // Each round tops the buffer up and takes one entry. Times equal the put index, so the take
    // must return nTaken. 3000 rounds go well past the 1365 entries of history, which forces old
    // ones to be dropped and their places reused.
    for (int nTaken = 0; nTaken < 3000; ++nTaken) {
        while (IsBufFull16(hBuffer) == 0)
            Put(hBuffer, nPut++, 0x90);
        ASSERT_EQ(TakeTime(hBuffer), nTaken);
    }
    const CircularBufferCounts16 counts = GetBufferCounts16(hBuffer);
    EXPECT_EQ(counts.nBackward, 1365u);
    EXPECT_EQ(counts.nTotal, 1365u + counts.nForward);
    // Backwards the history comes back from the entry before the last taken, newest first.
    CBufSetDir16(hBuffer, -1);
    // The last entry taken forwards was 2999, so the first one backwards is 2998. 1000 takes stay
    // within the 1365 entries kept.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(TakeTime(hBuffer), 2998 - i) << i;
}

TEST_F(BuffersTest, EmptyBuffersAnswerTheirMarks)
{
    struct Case
    {
        int64_t nDirection;
        uint32_t nLastPutTime;
    };
    // With nothing put yet, the last put time is the end from which the direction sets out: 0
    // forwards, 0x7FFFFFFF backwards.
    for (const Case& c : {Case{1, 0}, Case{-1, 0x7FFFFFFF}}) {
        SCOPED_TRACE(c.nDirection);
        const HCIRCBUFFER16 hBuffer = NewBuffer();
        CBufSetDir16(hBuffer, c.nDirection);
        // The markers show that a failed peek leaves the caller's event alone, so its return value
        // has to be checked before the event is read.
        TimerEvent16 untouched{99, 1, 2, 3, 4};
        EXPECT_EQ(GetNextTime16(hBuffer, &untouched), kNoTime16);
        EXPECT_EQ(untouched.nTime, 99);
        EXPECT_EQ(GetLastPutTime16(hBuffer), c.nLastPutTime);
        EXPECT_EQ(GetLastPutEvent16(hBuffer, &untouched), nullptr);
        EXPECT_EQ(IsBufEmpty16(hBuffer), 1);
        EXPECT_EQ(GetEvent16(hBuffer, &untouched), 0);
    }
    EXPECT_EQ(GetNextTime16(0, nullptr), kNoTime16);
    EXPECT_EQ(GetEvent16(0, nullptr), 0);
}

TEST_F(BuffersTest, ClearingKeepsTheDirectionAndTheMarks)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    CBufSetDir16(hBuffer, -1);
    SetPending_WM_PERIOD16(hBuffer, 1);
    SetPending_WM_TAKENEVENT16(hBuffer, 1);
    Put(hBuffer, 10, 0x90);
    Put(hBuffer, 5, 0x90); // backwards puts prepend
    ClearCircularBuffer16(hBuffer);
    EXPECT_EQ(GetBufferCounts16(hBuffer).nTotal, 0u);
    EXPECT_EQ(CBufGetDir16(hBuffer), -1);
    EXPECT_EQ(IsPending_WM_PERIOD16(hBuffer), 1);
    EXPECT_EQ(GetBufferCounts16(hBuffer).nTaken, 1);
    // Puts follow the direction, so backwards they come in falling time order, and the highest
    // time is taken first.
    Put(hBuffer, 30, 0x90);
    Put(hBuffer, 20, 0x90);
    Put(hBuffer, 10, 0x90);
    EXPECT_EQ(TakeTime(hBuffer), 30);
    EXPECT_EQ(TakeTime(hBuffer), 20);
    EXPECT_EQ(TakeTime(hBuffer), 10);
}

TEST_F(BuffersTest, HaltedBuffersIgnorePutsAndTakeBackwards)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Put(hBuffer, 1, 0x90);
    Put(hBuffer, 2, 0x90);
    CBufSetDir16(hBuffer, 0);
    const CircularBufferCounts16 before = GetBufferCounts16(hBuffer);
    Put(hBuffer, 3, 0x90);
    EXPECT_EQ(GetBufferCounts16(hBuffer).nTotal, before.nTotal);
    // A put ignored because of the halt is not an overflow, so nOverflow does not reveal it.
    EXPECT_EQ(GetBufferCounts16(hBuffer).nOverflow, 0);
    TimerEvent16 peeked{};
    EXPECT_NE(GetNextTime16(hBuffer, &peeked), kNoTime16);
    EXPECT_EQ(peeked.nTime, 2);
    // Backwards only the first put's double count is there to take.
    EXPECT_EQ(TakeTime(hBuffer), 2);
    EXPECT_EQ(TakeTime(hBuffer), -1);
}

TEST_F(BuffersTest, ChangingDirectionDropsTheNextEntryAndReplaysTheLastTaken)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    for (int64_t t = 1; t <= 5; ++t)
        Put(hBuffer, t, 0x90);
    EXPECT_EQ(TakeTime(hBuffer), 1);
    EXPECT_EQ(TakeTime(hBuffer), 2);
    // The dropped entry becomes the last one taken, and backwards play starts with the entry
    // before that. With 1 and 2 taken and 3 dropped, 2 plays again. CBufSetDir16 drops nothing, so
    // after it the last entry taken would not be replayed.
    ChangeDir16(hBuffer); // takes 3 away
    EXPECT_EQ(CBufGetDir16(hBuffer), -1);
    EXPECT_EQ(TakeTime(hBuffer), 2);
    EXPECT_EQ(TakeTime(hBuffer), 1);
    // Back again the same way: the last taken, 1, plays first.
    ChangeDir16(hBuffer);
    EXPECT_EQ(TakeTime(hBuffer), 1);
    EXPECT_EQ(TakeTime(hBuffer), 2);
}

TEST_F(BuffersTest, PeekingConvertsTheDueTimeWithTheClocksMapping)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    SetDocumentTempo(); // 240 ticks a second from (0 ms, 0 ticks)
    Put(hBuffer, 240, 0x90);
    Put(hBuffer, 480, 0x90);
    // 240 ticks at 240 ticks a second are 1000 ms, and tick 480 falls at 2000 ms.
    EXPECT_EQ(GetNextTime16(hBuffer, nullptr), 1000u);
    EXPECT_EQ(TakeTime(hBuffer), 240);
    EXPECT_EQ(GetNextTime16(hBuffer, nullptr), 2000u);
    EXPECT_EQ(GetBufferCounts16(hBuffer).nForward, 1u); // peeking removes nothing
}

// The mark has two thresholds: it sets when the count reaches 30 and clears only on a call made at
// 21 or below. The gap keeps it from flipping back and forth while the count hovers around one
// value.
TEST_F(BuffersTest, TheTakenMarkFollowsTheCountOfOutstandingNotices)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    for (int i = 1; i <= 30; ++i) {
        SetPending_WM_TAKENEVENT16(hBuffer, 1);
        EXPECT_EQ(IsPending_WM_TAKENEVENT16(hBuffer), i == 30 ? 1 : 0) << i;
    }
    SetPending_WM_TAKENEVENT16(hBuffer, 1); // 31: stays set
    EXPECT_EQ(IsPending_WM_TAKENEVENT16(hBuffer), 1);
    // Counting down: set while the count before the call is above 21.
    while (GetBufferCounts16(hBuffer).nTaken > 22) {
        SetPending_WM_TAKENEVENT16(hBuffer, 0);
        EXPECT_EQ(IsPending_WM_TAKENEVENT16(hBuffer), 1) << GetBufferCounts16(hBuffer).nTaken;
    }
    SetPending_WM_TAKENEVENT16(hBuffer, 0); // from 22
    EXPECT_EQ(IsPending_WM_TAKENEVENT16(hBuffer), 1);
    SetPending_WM_TAKENEVENT16(hBuffer, 0); // from 21
    EXPECT_EQ(IsPending_WM_TAKENEVENT16(hBuffer), 0);
}

TEST_F(BuffersTest, AFreedPlayBufferIsForgottenByTheTimer)
{
    const HCIRCBUFFER16 hBuffer = AllocCircularBuffer16(64);
    ASSERT_NE(hBuffer, 0u);
    Put(hBuffer, 0, 0x01643C90);
    // Makes this buffer the one the timer plays, which is the link that freeing has to cut.
    GoToTime16(0, nullptr, hBuffer, 1);
    // Also empties the notice queue, so the final check sees only what the tick after the free
    // adds.
    EXPECT_FALSE(TakeNotices().empty());
    FreeCircularBuffer16(hBuffer);
    TimedTick(); // reaches no buffer: nothing to take, nothing to tell
    EXPECT_TRUE(TakeNotices().empty());
}

} // namespace
} // namespace vq::test
