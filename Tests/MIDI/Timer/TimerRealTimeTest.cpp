// The core on the real 1 ms timer and the real clock. These run in a ctest entry of their own
// that runs alone (Tests/CMakeLists.txt): a machine busy with other suites wakes the timer late.

#include "MIDI/Timer/TimerCoreFixture.h"

#include "Support/Deadline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace vq::test {
namespace {

using namespace std::chrono_literals;

class TimerRealTime : public TimerCoreTest
{
protected:
    void SetUp() override
    {
        TimerCoreTest::SetUp();
        SetTimerClockForTest(nullptr);
        // 480 ticks per whole note at 120000 µs per quarter: 1000 ticks a second, a tick a
        // millisecond.
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(136, 480 << 8), 0);
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(137, 120000), 0);
        ASSERT_EQ(wTicksPerSecond, 1000);
    }

    // The play clock starts at the first entry, which plays at the first tick, however long the
    // timer's thread takes to start: a silent entry for the placeholder slot takes that tick.
    static void PutLeadIn(HCIRCBUFFER16 hBuffer) { Put(hBuffer, 0, 0x00000090); }

    // Plays the buffer and returns the note-ons that arrived, at most 10 s later.
    std::vector<FakeMidiDevice::Arrival> Play(HCIRCBUFFER16 hBuffer, size_t nCount)
    {
        m_devices.TakeArrivals();
        EXPECT_EQ(StartTimer16(1, 4000, 1000, 0xFFFFFFFF, 0, nullptr, hBuffer, 0, 0b10), 1);
        std::vector<FakeMidiDevice::Arrival> notes;
        FinishWithin(20s, "the entries", [&] {
            const auto end = std::chrono::steady_clock::now() + 10s;
            while (notes.size() < nCount && std::chrono::steady_clock::now() < end) {
                for (const FakeMidiDevice::Arrival& arrival : m_devices.TakeArrivals())
                    if ((arrival.dwWord & 0xF0) == 0x90)
                        notes.push_back(arrival);
                std::this_thread::sleep_for(5ms);
            }
        });
        StopTimer16();
        return notes;
    }

    // Each note arrives in order, on the timer's thread, within 3 ms of its due time on the play
    // clock, and its distance from the first on the steady clock is its due distance.
    static void ExpectOnTime(const std::vector<FakeMidiDevice::Arrival>& notes, const std::vector<int64_t>& due)
    {
        ASSERT_EQ(notes.size(), due.size());
        int nLate = 0;
        int64_t nWorst = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ((notes[i].dwWord >> 8) & 0xFF, i % 100 + 10) << "entry " << i << " out of order";
            EXPECT_NE(notes[i].thread, std::this_thread::get_id());
            const int64_t nLatePlay = notes[i].nPlayMs - due[i];
            const int64_t nLateSteady =
                std::chrono::duration_cast<std::chrono::milliseconds>(notes[i].at - notes[0].at).count()
                - (due[i] - due[0]);
            const int64_t nOff = std::max<int64_t>(std::llabs(nLatePlay), std::llabs(nLateSteady));
            nWorst = std::max(nWorst, nOff);
            if (nOff > 3)
                ++nLate;
        }
        EXPECT_EQ(nLate, 0) << "worst " << nWorst << " ms";
    }
};

TEST_F(TimerRealTime, TwoHundredEntriesTenMillisecondsApartArriveOnTime)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    PutLeadIn(hBuffer);
    std::vector<int64_t> due;
    for (int i = 0; i < 200; ++i) {
        Put(hBuffer, 10 + 10 * i, 0x01640090 | ((i % 100 + 10) << 8));
        due.push_back(10 + 10 * i);
    }
    ExpectOnTime(Play(hBuffer, 200), due);
}

TEST_F(TimerRealTime, ATempoWordRetimesTheEntriesAfterItsTick)
{
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    PutLeadIn(hBuffer);
    std::vector<int64_t> due;
    for (int i = 0; i < 200; ++i) {
        const int64_t nTick = 10 + 10 * i;
        if (nTick == 1200)
            Put(hBuffer, 1200, CMidiTimerDll::FormatMidiGeneralMessage(137, 240000)); // half the speed
        Put(hBuffer, nTick, 0x01640090 | ((i % 100 + 10) << 8));
        // Anchored at (1200 ms, tick 1200): later ticks take 2 ms each.
        due.push_back(nTick <= 1200 ? nTick : 1200 + 2 * (nTick - 1200));
    }
    ExpectOnTime(Play(hBuffer, 200), due);
    EXPECT_EQ(LTS_Log0, 1200);
    EXPECT_EQ(LTS_Stamp0, 1200);
    EXPECT_EQ(wTicksPerSecond, 500);
}

} // namespace
} // namespace vq::test
