/*
 * Drives the timer core's tick and compares what reaches the fake devices, and which notices are
 * queued, with what was buffered. After Prepare no timer runs, and the test hands each tick its
 * play time. After StartTimer16 a real timer thread ticks until StopTimer16, and some tests then
 * go on by hand with TimedTick and the test clock. SetDocumentTempo gives 240 ticks a second, so
 * tick t falls due at t * 1000 / 240 ms. TakeMessages and TakeNotices empty their records, so a
 * call whose result is unused discards what the set-up produced.
 */
#include "MIDI/Timer/TimerCoreFixture.h"

#include "Support/Deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vq::test {
namespace {

using namespace std::chrono_literals;
using ClockTest = TimerCoreTest;

constexpr uint32_t kSlot1 = 1u << 24; // fake software device 0
constexpr uint32_t kMaskSlot1 = 0b10;

// Packs slot, velocity, key and status from the top byte down: Note(0x90, 60, 100) is 0x01643C90.
// The fake device reports it as "1:643C90", slot first and without leading zeros, so a note-off
// with velocity 0 reads "1:3C80".
uint32_t Note(uint32_t nStatus, uint32_t nKey, uint32_t nVelocity, uint32_t dwSlot = kSlot1)
{
    return dwSlot | nStatus | (nKey << 8) | (nVelocity << 16);
}

// Stores a play of the buffer without a timer; the test ticks it with play times.
void Prepare(HCIRCBUFFER16 hBuffer, uint32_t dwMask = kMaskSlot1, uint32_t nMeasureMs = 2000, uint32_t nBeatMs = 500,
             uint16_t wFlags = 0)
{
    // The 0 after 0xFFFFFFFF is the start time in ticks, the argument for which a later test gives
    // StartTimer16 240.
    SetTimerData16(1, nMeasureMs, nBeatMs, 0xFFFFFFFF, 0, nullptr, hBuffer, wFlags, dwMask);
}

// The leading 1 makes this an ordinary tick, which sends only what is due. A leading 0 is a forced
// tick.
void TickAt(int64_t nPlayMs)
{
    TimerProc16(1, 0, static_cast<uint32_t>(nPlayMs), 0, 0);
}

TEST_F(ClockTest, EntriesLeaveWhenTheirTickFallsDueAtTheTempo)
{
    SetDocumentTempo();
    EXPECT_EQ(wTicksPerSecond, 240);
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Put(hBuffer, 0, Note(0x90, 60, 100));
    Put(hBuffer, 240, Note(0x80, 60, 0));
    Put(hBuffer, 241, Note(0x90, 62, 100));
    Prepare(hBuffer);
    m_devices.TakeMessages();
    struct Step
    {
        int64_t nPlayMs;
        std::vector<std::string> sent;
    };
    // Tick 240 is due at exactly 1000 ms, so 999 is too early. Tick 241 falls at about 1004.2 ms:
    // it must stay at 1003 and be gone by 1005.
    const Step steps[] = {
        {0, {"1:643C90"}}, {999, {}}, {1000, {"1:3C80"}}, {1003, {}}, {1005, {"1:643E90"}}, {2000, {}},
    };
    for (const Step& step : steps) {
        TickAt(step.nPlayMs);
        EXPECT_EQ(m_devices.TakeMessages(), step.sent) << step.nPlayMs << " ms";
    }
}

TEST_F(ClockTest, TheStartPlaysTheFirstEntryAtOnceWhereverItLies)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Put(hBuffer, 120, Note(0x90, 60, 100)); // 500 ms after the start time 0
    ASSERT_EQ(StartTimer16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, kMaskSlot1), 1);
    EXPECT_EQ(timerstatus16, 1);
    // The test clock stands still: the real timer's ticks find the entry due at once.
    FinishWithin(5s, "the first entry", [&] {
        while (m_devices.ArrivalCount() == 0)
            std::this_thread::sleep_for(1ms);
    });
    StopTimer16();
    EXPECT_EQ(timerstatus16, 0);
    const std::vector<FakeMidiDevice::Arrival> arrivals = m_devices.TakeArrivals();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].dwWord & 0xFFFFFF, 0x643C90u);
    EXPECT_NE(arrivals[0].thread, std::this_thread::get_id()); // sent by the timer thread
    // The clock was set forward to the entry instead of the entry being moved: it goes out at
    // once, yet its play time is still 500 ms, that of tick 120.
    EXPECT_EQ(arrivals[0].nPlayMs, 500);
}

TEST_F(ClockTest, AStartWithNothingBufferedTakesTheStartTimeAsItsClock)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    ASSERT_EQ(StartTimer16(1, 2000, 500, 0xFFFFFFFF, 240, nullptr, hBuffer, 0, kMaskSlot1), 1);
    // Stopping keeps the play offset that the start computed, so the ticks below can be made by
    // hand without the timer thread interfering.
    StopTimer16();
    EXPECT_EQ(static_cast<int64_t>(TestClock()) - liTimePlayOffset, 1000); // tick 240
    m_devices.TakeMessages();
    Put(hBuffer, 240, Note(0x90, 60, 100));
    Put(hBuffer, 264, Note(0x80, 60, 0));
    TimedTick();
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90"}));
    // Ticks 240 and 264 lie 24 ticks apart, which is 100 ms, so 99 ms is one too few.
    AdvanceClock(99);
    TimedTick();
    EXPECT_TRUE(m_devices.TakeMessages().empty());
    AdvanceClock(1);
    TimedTick();
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:3C80"}));
}

TEST_F(ClockTest, TheClockPlaysOnPastTwoToTheThirtySecondMilliseconds)
{
    // The four notes go out at 75 and 25 ms before 2^32 and at 25 and 75 ms after it, so the clock
    // crosses the limit in mid-play. Arithmetic cut to 32 bits on the clock would break the even
    // 50 ms spacing.
    g_nTestClock = (uint64_t{1} << 32) - 75;
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    for (int i = 0; i < 4; ++i)
        Put(hBuffer, 12 * i, Note(0x90, 60 + i, 100)); // every 50 ms
    ASSERT_EQ(StartTimer16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, kMaskSlot1), 1);
    StopTimer16();
    TimedTick();
    for (int i = 0; i < 3; ++i) {
        AdvanceClock(50);
        TimedTick();
    }
    std::vector<int64_t> playTimes;
    for (const FakeMidiDevice::Arrival& arrival : m_devices.TakeArrivals())
        if ((arrival.dwWord & 0xF0) == 0x90)
            playTimes.push_back(arrival.nPlayMs);
    EXPECT_EQ(playTimes, (std::vector<int64_t>{0, 50, 100, 150}));
    EXPECT_GT(TestClock(), uint64_t{1} << 32);
}

TEST_F(ClockTest, NoticesTellThePositionEachTakenEntryAndOneEmptyBuffer)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Put(hBuffer, 240, Note(0x90, 60, 100), 0xABC, Note(0x80, 60, 0), 0xDEF);
    Prepare(hBuffer);
    TakeNotices();
    TickAt(1000);
    // The period notice carries the position in ticks, 240 at 1000 ms, and the taken notice
    // carries the entry's time and datum. The order matters, because the lists are compared as a
    // whole.
    EXPECT_EQ(TakeNotices(), (std::vector<TimerNotice>{{ETimerNotice::Period, 0, 240},
                                                       {ETimerNotice::TakenEvent, 240, 0xABC},
                                                       {ETimerNotice::BufferEmpty, 0, 0}}));
    EXPECT_EQ(GetBufferCounts16(hBuffer).nTaken, 1);
    // While their marks are set, neither the period nor the empty buffer is told again.
    TickAt(1100);
    TickAt(1200);
    EXPECT_TRUE(TakeNotices().empty());
    // Clearing a mark is how the receiver says it has dealt with a notice, after which the next
    // tick may send that kind again. 1300 ms is tick 312.
    SetPending_WM_PERIOD16(hBuffer, 0);
    SetPending_WM_BUFFEREMPTY16(hBuffer, 0);
    TickAt(1300);
    EXPECT_EQ(TakeNotices(),
              (std::vector<TimerNotice>{{ETimerNotice::Period, 0, 312}, {ETimerNotice::BufferEmpty, 0, 0}}));

    // Backwards the backward word and datum go.
    const HCIRCBUFFER16 hBackwards = NewBuffer();
    CBufSetDir16(hBackwards, -1);
    Put(hBackwards, 240, Note(0x90, 60, 100), 0xABC, Note(0x80, 60, 0), 0xDEF);
    Prepare(hBackwards);
    // With the period mark already set, no period notice is queued, which leaves only the taken
    // and empty notices to compare below.
    SetPending_WM_PERIOD16(hBackwards, 1);
    m_devices.TakeMessages();
    TickAt(1001);
    EXPECT_TRUE(m_devices.TakeMessages().empty()); // backwards, 1000 ms is not yet due at 1001
    TickAt(1000);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:3C80"}));
    EXPECT_EQ(TakeNotices(),
              (std::vector<TimerNotice>{{ETimerNotice::TakenEvent, 240, 0xDEF}, {ETimerNotice::BufferEmpty, 0, 0}}));
}

TEST_F(ClockTest, AForcedTickSendsAFullBufferInOneCall)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Prepare(hBuffer);
    for (int i = 0; i < 1024; ++i)
        Put(hBuffer, 100000 + i, Note(0xB0, 1, i & 0x7F));
    ASSERT_EQ(IsBufFull16(hBuffer), 1);
    m_devices.TakeMessages();
    // The entries start at tick 100000, more than 416 seconds ahead, so none is due. The forced
    // tick sends them all the same, and must go on until the buffer is empty.
    GoToTime16(0, nullptr, hBuffer, 0);
    EXPECT_EQ(m_devices.TakeMessages().size(), 1024u);
    EXPECT_EQ(IsBufEmpty16(hBuffer), 1);
}

// Words from the buffer are transposed, velocity-scaled, tracked and filtered by their
// device-channel's tables; a key of 0 and a key transposed out of range are dropped.
TEST_F(ClockTest, PlainWordsAreTransposedScaledAndFilteredOnTheirWay)
{
    struct Case
    {
        const char* pszName;
        uint32_t dwWord;
        int8_t nChanTrans;
        int8_t nGlobTrans;
        // 50 halves a velocity of 100 (0x64) to 50 (0x32). Both -1 and -2 leave it unscaled.
        int32_t nScale;
        // Bit 0x01 stops program changes, 0x02 volume, 0x04 pan, and 0x80 mutes.
        uint8_t nFlags;
        std::vector<std::string> sent;
        int nSounding; // keys sounding on the device-channel afterwards
    };
    // Both transpositions add up before the range check: 60 + 12 - 5 is 67, or 0x43, while 120 +
    // 12 = 132 and 3 - 5 = -2 fall outside the keys. A dropped key is not counted as sounding, but
    // a muted note or one for an empty slot is. A note-on with velocity 0 also counts as on here,
    // although MIDI convention reads it as a note-off.
    const Case cases[] = {
        {"plain note", Note(0x92, 60, 100), 0, 0, -1, 0, {"1:643C92"}, 1},
        {"key 0", Note(0x92, 0, 100), 0, 0, -1, 0, {}, 0},
        {"channel and global transposition", Note(0x92, 60, 100), 12, -5, -1, 0, {"1:644392"}, 1},
        {"key 120 up 12", Note(0x92, 120, 100), 12, 0, -1, 0, {}, 0},
        {"key 3 down 5", Note(0x82, 3, 0), -5, 0, -1, 0, {}, 0},
        {"velocity at 50 %", Note(0x92, 60, 100), 0, 0, 50, 0, {"1:323C92"}, 1},
        {"velocity at -2 (the device's own)", Note(0x92, 60, 100), 0, 0, -2, 0, {"1:643C92"}, 1},
        {"note-on with velocity 0 is on", Note(0x92, 60, 0), 0, 0, -1, 0, {"1:3C92"}, 1},
        {"program change filtered", Note(0xC2, 5, 0), 0, 0, -1, 0x01, {}, 0},
        {"program change passes the volume filter", Note(0xC2, 5, 0), 0, 0, -1, 0x02, {"1:5C2"}, 0},
        {"volume filtered", Note(0xB2, 7, 90), 0, 0, -1, 0x02, {}, 0},
        {"pan filtered", Note(0xB2, 10, 90), 0, 0, -1, 0x04, {}, 0},
        {"pan passes the volume filter", Note(0xB2, 10, 90), 0, 0, -1, 0x02, {"1:5A0AB2"}, 0},
        {"muted", Note(0x92, 60, 100), 0, 0, -1, 0x80, {}, 1},
        {"empty slot: tracked, not sent", Note(0x92, 60, 100, 5u << 24), 0, 0, -1, 0, {}, 1},
    };
    SetDocumentTempo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const HCIRCBUFFER16 hBuffer = NewBuffer(64);
        Prepare(hBuffer);
        const uint32_t nDevice = (c.dwWord >> 24) & 0x7F;
        // The tables hold sixteen channels per device slot. The words use channel 2, so slot 1
        // gives index 18 and slot 5 gives 82.
        const uint32_t k = nDevice * 16 + 2;
        ChanTrans[k] = c.nChanTrans;
        GlobTrans = c.nGlobTrans;
        DevVol[nDevice].nScale = c.nScale;
        ChanFlags[k] = c.nFlags;
        m_devices.TakeMessages();
        Put(hBuffer, 0, c.dwWord);
        TickAt(0);
        EXPECT_EQ(m_devices.TakeMessages(), c.sent);
        EXPECT_EQ(ChanNumOn[k], c.nSounding);
        // The transpositions, scale, flags and sounding counts are shared state. Without this
        // reset, and the tempo set again after it, one case would carry over into the next.
        ResetCoreState();
        ASSERT_TRUE(CMidiTimerDll::InitializeDll(nullptr));
        SetDocumentTempo();
    }
}

TEST_F(ClockTest, TheMetronomeClicksBarLinesAndBeatsEachAfterTheLastClicksEnd)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    // 4/4 with 12 ms measures and 3 ms beats, both clicks on.
    Prepare(hBuffer, kMaskSlot1, 12, 3, 0x06);
    ASSERT_EQ(nMetrDevice, 1u);
    m_devices.TakeMessages();
    struct Step
    {
        int64_t nPlayMs;
        std::vector<std::string> sent;
    };
    // A click needs more than 3 ms since the one before: 3 is too short, 5 is enough. A beat that
    // has to wait is not lost but sounds at a later tick. The end of the previous click goes out
    // just ahead of the new one. Velocity 0x78 marks the primary click and 0x5A the secondary.
    const Step steps[] = {
        {1, {"1:782A99"}},            // bar line: primary click
        {4, {}},                      // the beat at 3 is due, but the last click is 3 ms away
        {6, {"1:2A89", "1:5A2A99"}},  // the beat: the primary ends first
        {7, {}},                      // the next beat, at 6, waits: the last click was 1 ms ago
        {11, {"1:2A89", "1:5A2A99"}}, // the last click 5 ms before: the beat at 9
        {13, {}},                     // bar line at 12, but the last click 2 ms ago
        {16, {"1:2A89", "1:782A99"}}, // the bar line: the secondary ends first
    };
    for (const Step& step : steps) {
        TimerProc16(1, 0, static_cast<uint32_t>(step.nPlayMs), 0, 0);
        EXPECT_EQ(m_devices.TakeMessages(), step.sent) << step.nPlayMs << " ms";
    }
    // Forced ticks never click.
    TimerProc16(0, 0, 40, 0, 0);
    // Beats at 3 ms steps put one at 39, and the last click was at 16, so it is the forced tick
    // and not the timing that keeps this silent.
    EXPECT_TRUE(m_devices.TakeMessages().empty());
}

TEST_F(ClockTest, ATempoWordInTheBufferRetimesTheEntriesAfterIt)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Put(hBuffer, 1200, CMidiTimerDll::FormatMidiGeneralMessage(137, 250000)); // twice as fast
    Put(hBuffer, 1440, Note(0x90, 60, 100));
    Prepare(hBuffer);
    m_devices.TakeMessages();
    TakeNotices();
    TickAt(5000);
    // The tempo word takes effect at its own position: 5000 ms and tick 1200 become the new origin
    // for converting times. The 240 ticks to the note now last 500 ms, which makes it due at 5500
    // instead of 6000.
    EXPECT_EQ(LTS_Stamp0, 5000);
    EXPECT_EQ(LTS_Log0, 1200);
    EXPECT_EQ(wTicksPerSecond, 480);
    EXPECT_EQ(TakeNotices(), (std::vector<TimerNotice>{{ETimerNotice::Period, 0, 1200},
                                                       {ETimerNotice::TakenEvent, 1200, 0},
                                                       {ETimerNotice::EventTime, 0, 1200},
                                                       {ETimerNotice::EventData, 256, 250000}}));
    TickAt(5499);
    // This also covers the tick at 5000 ms: the tempo word itself sent nothing to the device.
    EXPECT_TRUE(m_devices.TakeMessages().empty());
    TickAt(5500);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90"}));
}

TEST_F(ClockTest, ATickFromInsideATickOrUnderAHeldLockDoesNothing)
{
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    Put(hBuffer, 0, Note(0x90, 60, 100));
    Prepare(hBuffer);
    m_devices.TakeMessages();
    // Another thread holds the lock: the tick skips.
    std::atomic<bool> bHeld{false};
    std::atomic<bool> bRelease{false};
    // The lock is recursive, so holding it on the test's own thread would not keep the tick out. A
    // second thread has to hold it.
    std::thread holder([&] {
        CMidiTimerDll::EnterCriticalSection();
        bHeld = true;
        while (!bRelease)
            std::this_thread::sleep_for(1ms);
        CMidiTimerDll::ExitCriticalSection();
    });
    while (!bHeld)
        std::this_thread::sleep_for(1ms);
    // The tick must give up rather than wait, because the holder lets go only after this call
    // returns. The entry stays in the buffer, and the tick after the join sends it.
    TickAt(0);
    EXPECT_TRUE(m_devices.TakeMessages().empty());
    bRelease = true;
    holder.join();
    TickAt(0);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90"}));
}

} // namespace
} // namespace vq::test
