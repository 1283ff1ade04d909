// Thirty seconds of the real 1 ms timer taking entries while this thread, as the user interface
// does, puts, clears, reverses and sends control words; run under the tsan and asan presets it
// shows the lock guards everything both threads touch. VQ_SOAK_SECONDS shortens or lengthens it.

#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QtGlobal>

#include <chrono>
#include <random>
#include <thread>

namespace vq::test {
namespace {

using namespace std::chrono_literals;

// Clears the marks as the playback state does when it has handled a notice.
class ClearingSink : public ITimerNoticeSink
{
public:
    explicit ClearingSink(HCIRCBUFFER16 hBuffer) : m_hBuffer(hBuffer) {}
    void OnPeriod(uint64_t, int64_t) override { SetPending_WM_PERIOD16(m_hBuffer, 0); }
    void OnTakenEvent(uint64_t, int64_t) override
    {
        SetPending_WM_TAKENEVENT16(m_hBuffer, 0);
        ++m_nTaken;
    }
    void OnBufferEmpty(uint64_t, int64_t) override { SetPending_WM_BUFFEREMPTY16(m_hBuffer, 0); }
    void OnInputEvent(uint64_t, int64_t) override {}
    void OnEventTime(uint64_t, int64_t) override {}
    void OnEventData(uint64_t, int64_t) override {}

    HCIRCBUFFER16 m_hBuffer;
    int m_nTaken = 0;
};

using TimerSoak = TimerCoreTest;

TEST_F(TimerSoak, TheTimerTakesWhileTheInterfacePutsClearsReversesAndCommands)
{
    const int nSeconds =
        qEnvironmentVariableIsSet("VQ_SOAK_SECONDS") ? qEnvironmentVariableIntValue("VQ_SOAK_SECONDS") : 30;
    SetTimerClockForTest(nullptr);
    SetDocumentTempo();
    const HCIRCBUFFER16 hBuffer = NewBuffer();
    ClearingSink sink(hBuffer);
    SetTimerNoticeSink(&sink);
    ASSERT_EQ(StartTimer16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, hBuffer, 0x06, 0b110), 1);
    std::mt19937 random(106);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    int64_t nNextTick = 0;
    int64_t nNowTick = 0;
    int nRounds = 0;
    while (std::chrono::steady_clock::now() < end) {
        ++nRounds;
        {
            // Where the play clock stands, read under the lock as the play state reads it.
            CMidiTimerDll::EnterCriticalSection();
            nNowTick = MsToTicks16(static_cast<int64_t>(TimerClockNow16()) - liTimePlayOffset);
            CMidiTimerDll::ExitCriticalSection();
            if (nNextTick < nNowTick)
                nNextTick = nNowTick;
        }
        // A quarter of a second ahead at most, as the play state fills.
        while (!CMidiTimerDll::IsBufFull(hBuffer) && CBufGetDir16(hBuffer) > 0 && nNextTick < nNowTick + 60) {
            const uint32_t nSlot = 1 + random() % 2;
            const uint32_t nKey = 20 + random() % 90;
            const uint32_t dwOn = (nSlot << 24) | 0x90 | (random() % 16) | (nKey << 8) | (100u << 16);
            Put(hBuffer, nNextTick, dwOn, static_cast<uint64_t>(nRounds), dwOn & ~0x10u);
            nNextTick += random() % 3;
        }
        switch (random() % 100) {
        case 0:
            ClearCircularBuffer16(hBuffer);
            nNextTick = 0; // refilled from where the clock stands
            break;
        case 1:
            ChangeDir16(hBuffer);
            ChangeDir16(hBuffer);
            break;
        case 2:
            MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(137, 300000 + random() % 400000), 0xFFFFFFFF);
            break;
        case 3:
            MidiMessage16(CMidiTimerDll::FormatMidiMessage(130, 1 + random() % 2, random() % 16, random() % 5), 0);
            break;
        case 4:
            MidiMessage16(
                CMidiTimerDll::FormatMidiMessage(129, 1 + random() % 2, random() % 16, random() % 2 ? 0x80 : 0), 0);
            break;
        case 5:
            MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(147, (3 + random() % 2) << 16 | 2 << 8), 0);
            break;
        case 6:
            MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(153, 0), 0b110 & ~(random() % 2 ? 0b100u : 0u));
            break;
        case 7:
            MidiMessage16(CMidiTimerDll::FromatChangeDevChanMessage(CMidiTimerDll::FormatDevChan(1, random() % 16),
                                                                    CMidiTimerDll::FormatDevChan(2, random() % 16)),
                          0);
            break;
        case 8:
            MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(157, (100 << 12) | (50 + random() % 100)),
                          0xFFFFFFFF);
            break;
        case 9:
            AllNotesOff16();
            break;
        case 10:
            MidiMessage16(0x01643C90 | ((random() % 2) << 24), 0);
            break;
        default:
            break;
        }
        QCoreApplication::sendPostedEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 800));
    }
    StopTimer16();
    QCoreApplication::sendPostedEvents();
    SetTimerNoticeSink(&m_sink);
    EXPECT_GT(nRounds, 200 * nSeconds);
    EXPECT_GT(sink.m_nTaken, 100 * nSeconds);
    size_t nFromTimer = 0;
    for (const FakeMidiDevice::Arrival& arrival : m_devices.TakeArrivals())
        nFromTimer += arrival.thread != std::this_thread::get_id() ? 1 : 0;
    EXPECT_GT(nFromTimer, 50u * static_cast<unsigned>(nSeconds));
}

} // namespace
} // namespace vq::test
