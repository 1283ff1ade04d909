#pragma once
// The timer core under test: loaded with its lock, two fake software devices in slots 1 and 2,
// a clock the test sets, and a sink that keeps the notices the core posts. The core's state is
// the process's own, so every test starts from the state of a fresh process and leaves no
// timer running and no device open.

#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "MIDI/Timer/TimerNotices.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Support/FakeMidiDevice.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {

struct TimerNotice
{
    ETimerNotice eNotice;
    uint64_t wParam;
    int64_t lParam;
    bool operator==(const TimerNotice&) const = default;
};

class CapturingNoticeSink : public ITimerNoticeSink
{
public:
    void OnPeriod(uint64_t w, int64_t l) override { m_notices.push_back({ETimerNotice::Period, w, l}); }
    void OnTakenEvent(uint64_t w, int64_t l) override { m_notices.push_back({ETimerNotice::TakenEvent, w, l}); }
    void OnBufferEmpty(uint64_t w, int64_t l) override { m_notices.push_back({ETimerNotice::BufferEmpty, w, l}); }
    void OnInputEvent(uint64_t w, int64_t l) override { m_notices.push_back({ETimerNotice::InputEvent, w, l}); }
    void OnEventTime(uint64_t w, int64_t l) override { m_notices.push_back({ETimerNotice::EventTime, w, l}); }
    void OnEventData(uint64_t w, int64_t l) override { m_notices.push_back({ETimerNotice::EventData, w, l}); }

    std::vector<TimerNotice> m_notices;
};

inline std::atomic<uint64_t> g_nTestClock{0};
inline uint64_t TestClock()
{
    return g_nTestClock.load();
}

// Every value of the core's state as a fresh process has it.
inline void ResetCoreState()
{
    StopRecord16();
    StopEcho16();
    echoStoredInputDevices = echoStoredOutputDevices = 0;
    liTimeRecOffset = liTimePlayDiffRec = liExternClockTime = 0;
    bExternClockOn = 0;
    StopTimer16();
    DisableSound16();
    timerstatus16 = 0;
    liTimePlayOffset = liTimePrev = 0;
    LTS_Stamp0 = LTS_Log0 = STL_Stamp0 = STL_Log0 = 0;
    wTicksPerSecond = 96;
    wTicksPerNote = 96;
    dwMicrosPerNote = 1000;
    dwFermata = dwTempoMul = dwTempoDiv = 1;
    isSMPTE = 0;
    wTimeSignNumer = wTimeSignDenom = 4;
    wTicksPerStave = 96;
    bSkipTempo = bExternClock = 0;
    liTimeOfNextBeat = liTimeOfNextStave = 0;
    liTimeOfLastMetro = -1000;
    bMetrOn = bMetrHiPlaying = bMetrLoPlaying = 0;
    nMetrDevice = 0;
    bMetrChannel = 9;
    bMetrPriVol = 120;
    bMetrSecVol = 90;
    bMetrPriPitch = bMetrSecPitch = 42;
    bMetrLeadIn = 2;
    nMeasureLength16 = nBeatLength16 = 0;
    wTimerFlags16 = 0;
    dwSoundMask16 = 1;
    wDeviceCount16 = 0;
    nEchoDevice16 = 255;
    nEchoChannel16 = 255;
}

class TimerCoreTest : public testing::Test
{
protected:
    // Play buffers of the play state's size: 1024 may wait ahead.
    static constexpr uint32_t kPlayBufferSize = 4096;

    void SetUp() override
    {
        QCoreApplication::instance()->installEventFilter(&m_filter);
        g_nTestClock = 1'000'000;
        SetTimerClockForTest(&TestClock);
        ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
        ResetCoreState();
        SetTimerNoticeSink(&m_sink);
    }
    void TearDown() override
    {
        ResetCoreState();
        QCoreApplication::sendPostedEvents();
        SetTimerNoticeSink(nullptr);
        for (HCIRCBUFFER16 hBuffer : m_buffers)
            FreeCircularBuffer16(hBuffer);
        SetTimerClockForTest(nullptr);
        QCoreApplication::instance()->removeEventFilter(&m_filter);
    }

    HCIRCBUFFER16 NewBuffer(uint32_t nSize = kPlayBufferSize)
    {
        const HCIRCBUFFER16 hBuffer = AllocCircularBuffer16(nSize);
        m_buffers.push_back(hBuffer);
        return hBuffer;
    }
    static void Put(HCIRCBUFFER16 hBuffer, int64_t nTime, uint32_t dwForward, uint64_t dwData = 0,
                    uint32_t dwBackward = 0, uint64_t dwBackData = 0)
    {
        const TimerEvent16 event{nTime, dwForward, dwBackward, dwData, dwBackData};
        PutEvent16(hBuffer, &event);
    }
    // The notices posted so far, run on this thread and taken out of the sink.
    std::vector<TimerNotice> TakeNotices()
    {
        QCoreApplication::sendPostedEvents();
        std::vector<TimerNotice> notices;
        notices.swap(m_sink.m_notices);
        return notices;
    }
    static void AdvanceClock(int64_t nMs) { g_nTestClock += static_cast<uint64_t>(nMs); }
    // A tick of the periodic timer at the test clock's time.
    static void TimedTick() { TimerProc16(1, 0, kTimedTickUser, 0, 0); }

    // The tempo state of a document: 480 ticks per whole note, 500000 µs per quarter (240 ticks
    // a second) at time 0.
    static void SetDocumentTempo()
    {
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(136, 480 << 8), 0);
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(137, 500000), 0);
    }

    GlobalEventFilter m_filter;
    FakeMidiDevice m_devices{2};
    CapturingNoticeSink m_sink;
    std::vector<HCIRCBUFFER16> m_buffers;
};

} // namespace vq::test
