// Recording from real MIDI ports on a JACK server of the test's own: what a port of the test and
// an independent sequencer play lands in the record buffer with its bytes, its port and its
// times, and goes thru to a software device and a port; an external clock played into a port
// moves the core's clock.

#include "MIDI/Timer/TimerCoreFixture.h"

#include "Mac/MacMFC/WinApi/WinMidi.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Support/JackDummyServer.h"
#include "Support/JackMidiPorts.h"
#include "Support/JackTestPort.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace vq::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

// A short period: what comes in is delivered within 3 ms of when it was played.
class TimerJackRecord : public OnJackServer<TimerCoreTest, 128>
{
protected:
    void SetUp() override
    {
        OnJackServer::SetUp();
        if (HasFatalFailure())
            return;
        // The ports stamp their messages with the real clock.
        SetTimerClockForTest(nullptr);
        // 1920 ticks a whole note at 120 quarters a minute: 960 ticks a second.
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(136, 1920 << 8), 0);
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(137, 500000), 0);
        m_hRecord = NewBuffer();
    }
    void TearDown() override
    {
        StopRecord16();
        if (m_sequencer.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_sequencer.processId()), SIGTERM);
            m_sequencer.waitForFinished(5000);
        }
        TimerCoreTest::TearDown();
    }

    static int SlotOf(const std::string& name)
    {
        const int nPort = MidiOutPortOf(name);
        return nPort < 0 ? -1 : nPort + 3;
    }
    static int InPortOf(const std::string& name) { return MidiInPortOf(name); }
    // The record buffer's entries of one port, as (ms from the record start, message).
    std::vector<std::pair<double, uint32_t>> EntriesOf(int nPort)
    {
        CMidiTimerDll::EnterCriticalSection();
        std::vector<std::pair<double, uint32_t>> entries;
        TimerEvent16 event{};
        while (GetEvent16(m_hRecord, &event) != 0)
            m_entries.push_back(event);
        CMidiTimerDll::ExitCriticalSection();
        for (const TimerEvent16& e : m_entries)
            if (static_cast<int>(e.dwForward >> 24) == nPort)
                entries.emplace_back(static_cast<double>(e.nTime) / 0.96, e.dwForward & 0xFFFFFF);
        return entries;
    }

    HCIRCBUFFER16 m_hRecord = 0;
    QProcess m_sequencer;
    std::vector<TimerEvent16> m_entries;
};

TEST_F(TimerJackRecord, APortsAndASequencersMessagesLandWithTheirTimesAndGoThru)
{
    TestFeeder feeder("VQRecordFeeder", "out");
    TestReader reader("VQRecordReader", "in");
    TestReader witness("VQRecordWitness", "in");
    // The sequencer: middle C at the start of each half second (24000 samples), held a quarter.
    const std::string sequencer = "vqrecseq" + std::to_string(getpid());
    m_sequencer.setProcessChannelMode(QProcess::MergedChannels);
    m_sequencer.start(QStringLiteral(VQ_JACK_MIDISEQ),
                      {QString::fromStdString(sequencer), "24000", "0", "60", "12000"});
    ASSERT_TRUE(m_sequencer.waitForStarted(5000));
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nSlot = SlotOf(reader.Name());
    const int nFeeder = InPortOf(feeder.Name());
    const int nSequencer = InPortOf(sequencer + ":out");
    ASSERT_GE(nSlot, 3);
    ASSERT_GE(nFeeder, 0);
    ASSERT_GE(nSequencer, 0);
    ASSERT_TRUE(witness.ConnectFrom(sequencer + ":out"));

    // Thru to the first software device and the reader's port, which playback holds open.
    const uint32_t dwOutputs = 0b10 | (1u << nSlot);
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, 0, 0, dwOutputs);
    ASSERT_EQ(StartEcho16(0, dwOutputs), 1);
    const auto recordStart = std::chrono::steady_clock::now();
    ASSERT_EQ(StartRecord16(1, nullptr, 0, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 0, (1u << nFeeder) | (1u << nSequencer)),
              1);
    EXPECT_EQ(echoOutputDevices, dwOutputs) << "thru while recording";
    ASSERT_TRUE(s_pServer->WaitForConnection(feeder.Name()));
    ASSERT_TRUE(s_pServer->WaitForConnection(sequencer + ":out"));
    ASSERT_TRUE(s_pServer->WaitForConnection(reader.Name()));
    m_devices.TakeMessages();

    const Bytes played[] = {{0x90, 0x3C, 0x64}, {0xB0, 0x07, 0x5A}, {0x80, 0x3C, 0x00}};
    std::vector<double> sentMs;
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& message : played) {
        feeder.Send(message);
        sentMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(150ms);
    }
    std::this_thread::sleep_for(1200ms);
    StopRecord16();

    const auto fromFeeder = EntriesOf(nFeeder);
    ASSERT_EQ(fromFeeder.size(), 3u);
    EXPECT_EQ(fromFeeder[0].second, 0x643C90u);
    EXPECT_EQ(fromFeeder[1].second, 0x5A07B0u);
    EXPECT_EQ(fromFeeder[2].second, 0x003C80u);
    for (size_t i = 1; i < fromFeeder.size(); ++i)
        EXPECT_NEAR(fromFeeder[i].first - fromFeeder[0].first, sentMs[i] - sentMs[0], 5.0) << i;

    // The sequencer's loop of middle C on and off, at the times its own witness port saw them
    // arrive (the dummy driver's half second is a loaded machine's, not the wall clock's).
    const auto fromSequencer = EntriesOf(nSequencer);
    ASSERT_GE(fromSequencer.size(), 4u);
    // The witness is a client of its own, which may take the sequencer's last recorded message in
    // its own cycle after the recorder's: wait until it has seen as many since the start, and the
    // two that may have come before the recorder's connection (the sequencer plays on).
    const auto witnessedSinceStart = [&witness, recordStart] {
        const auto times = witness.ArrivalTimes();
        return static_cast<size_t>(
            std::count_if(times.begin(), times.end(), [recordStart](auto at) { return at >= recordStart; }));
    };
    const auto witnessDeadline = std::chrono::steady_clock::now() + 10s;
    while (witnessedSinceStart() < fromSequencer.size() + 2 && std::chrono::steady_clock::now() < witnessDeadline)
        std::this_thread::sleep_for(5ms);
    const std::vector<Bytes> witnessed = witness.Read(0, 0ms);
    const auto arrivals = witness.ArrivalTimes();
    ASSERT_GE(witnessed.size(), fromSequencer.size());
    // The recording started after the witness: its first entry is one of the witness's since the
    // start. The recorder's connection to the sequencer is made in the server's own time, so a
    // message or two the witness saw after the start may have come before it: the recording lines
    // up with the first of them from which every message and its time agree.
    size_t nFirst = 0;
    while (nFirst < witnessed.size() && arrivals[nFirst] < recordStart)
        ++nFirst;
    ASSERT_LE(nFirst + fromSequencer.size(), witnessed.size());
    const auto agreesFrom = [&](size_t nAt) {
        for (size_t i = 0; i < fromSequencer.size(); ++i) {
            const double witnessMs =
                std::chrono::duration<double, std::milli>(arrivals[nAt + i] - arrivals[nAt]).count();
            if ((fromSequencer[i].second & 0xFF) != witnessed[nAt + i][0]
                || std::abs(fromSequencer[i].first - fromSequencer[0].first - witnessMs) > 5.0)
                return false;
        }
        return true;
    };
    for (size_t nAt = nFirst; nAt <= nFirst + 2 && nAt + fromSequencer.size() <= witnessed.size(); ++nAt)
        if (agreesFrom(nAt)) {
            nFirst = nAt;
            break;
        }
    for (size_t i = 0; i < fromSequencer.size(); ++i) {
        const uint32_t dwMessage = fromSequencer[i].second;
        const Bytes& bytes = witnessed[nFirst + i];
        EXPECT_EQ(dwMessage & 0xFF, bytes[0]) << i;
        EXPECT_EQ((dwMessage >> 8) & 0xFF, 60u) << i;
        const double witnessMs =
            std::chrono::duration<double, std::milli>(arrivals[nFirst + i] - arrivals[nFirst]).count();
        EXPECT_NEAR(fromSequencer[i].first - fromSequencer[0].first, witnessMs, 5.0) << i;
    }

    // Thru: the test's messages reached the device and the port as they came, in their order
    // among the sequencer's.
    const auto inOrder = [](const auto& heard, const auto& expected) {
        size_t nAt = 0;
        for (const auto& message : heard)
            if (nAt < expected.size() && message == expected[nAt])
                ++nAt;
        return nAt == expected.size();
    };
    const std::vector<std::string> atDevice = m_devices.TakeMessages();
    EXPECT_TRUE(inOrder(atDevice, std::vector<std::string>{"1:643C90", "1:5A07B0", "1:3C80"}))
        << testing::PrintToString(atDevice);
    const std::vector<Bytes> atPort = reader.Read(1000, 200ms);
    EXPECT_TRUE(inOrder(atPort, std::vector<Bytes>(std::begin(played), std::end(played))))
        << testing::PrintToString(atPort);
    StopEcho16();
    DisableSound16();
}

TEST_F(TimerJackRecord, AnExternalClockPlayedIntoAPortMovesTheClockAndTimesTheEntries)
{
    TestFeeder feeder("VQClockFeeder", "out");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nFeeder = InPortOf(feeder.Name());
    ASSERT_GE(nFeeder, 0);
    SetTimerData16(1, 2000, 500, 20, 0, nullptr, 0, 0x01, 0b10);

    // Start, twelve clocks 20 ms apart, a note, twelve more, stop.
    const auto send = [&](const Bytes& message) {
        feeder.Send(message);
        std::this_thread::sleep_for(20ms);
    };
    int64_t nClock = 0;
    int bOn = 0;
    std::vector<std::pair<double, uint32_t>> entries;
    // A server that misses a cycle (an xrun; a loaded machine's dummy driver has them) drops
    // what was sent in it, so only a play without one shows what the core made of every message.
    for (int nAttempt = 0; nAttempt < 5; ++nAttempt) {
        m_entries.clear();
        ASSERT_EQ(StartRecord16(1, nullptr, 0, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 1, 1u << nFeeder), 1);
        ASSERT_TRUE(s_pServer->WaitForConnection(feeder.Name()));
        const int nXruns = feeder.Xruns();
        send({0xFA});
        for (int i = 0; i < 12; ++i)
            send({0xF8});
        send({0x90, 0x40, 0x50});
        for (int i = 0; i < 12; ++i)
            send({0xF8});
        send({0xFC});
        const auto end = std::chrono::steady_clock::now() + 3s;
        entries.clear();
        while (entries.size() < 2 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(20ms);
            entries = EntriesOf(nFeeder);
        }
        CMidiTimerDll::EnterCriticalSection();
        nClock = liExternClockTime;
        bOn = bExternClockOn;
        CMidiTimerDll::ExitCriticalSection();
        StopRecord16();
        if (feeder.Xruns() == nXruns)
            break;
        std::printf("The JACK server missed a cycle while the clock played; it is played again\n");
    }
    EXPECT_EQ(nClock, 480);
    EXPECT_EQ(bOn, 0);
    // The note started the recording at the clock's 240 ms; the stop came 240 ms of the clock
    // later, whatever the wall clock said.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (std::pair<double, uint32_t>{0.0, 0x504090u}));
    EXPECT_NEAR(entries[1].first, 240.0, 1.0);
    EXPECT_EQ(entries[1].second, 0xFCu);
}

} // namespace
} // namespace vq::test
