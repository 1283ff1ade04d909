// Twenty seconds of an independent sequencer's loop on a real port, echoed to a software device
// and a port, while a score plays through the playback controller on another device: the JACK
// threads, the 1 ms timer and this thread (the user interface filling the play buffer) share the
// core the whole time. Run under the tsan preset it shows the lock guards what they share; the
// normal runs leave it out (its own ctest entry in the tsan build, or --gtest_filter=MidiSoak.*).
// VQ_SOAK_SECONDS shortens or lengthens it.

#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/WinApi/WinMidi.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/StateFixture.h"
#include "Support/EventLoop.h"
#include "Support/JackMidiPorts.h"
#include "Support/JackTestPort.h"
#include "Support/ScaleScore.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace vq::test {
namespace {

using namespace std::chrono_literals;

bool IsNote(uint32_t dwMessage)
{
    const uint32_t nStatus = dwMessage & 0xF0;
    return nStatus == 0x80 || nStatus == 0x90;
}

uint32_t WordOf(const std::vector<unsigned char>& bytes)
{
    uint32_t dwMessage = 0;
    for (size_t i = 0; i < bytes.size() && i < 3; ++i)
        dwMessage |= uint32_t(bytes[i]) << (8 * i);
    return dwMessage;
}

// Whether the shorter run is the longer one's end: what was echoed from some moment on.
bool IsTailOf(const std::vector<uint32_t>& tail, const std::vector<uint32_t>& whole)
{
    return tail.size() <= whole.size()
           && std::equal(tail.begin(), tail.end(), whole.end() - std::ptrdiff_t(tail.size()));
}

class MidiSoak : public OnJackServer<StateTest, 128>
{
protected:
    void SetUp() override
    {
        OnJackServer::SetUp();
        SetTimerClockForTest(nullptr);
    }
    void TearDown() override
    {
        StopSequencer();
        CloseInput();
        StopEcho16();
        m_pPlayback.reset();
        m_mirrored.reset();
        StateTest::TearDown();
    }
    void StopSequencer()
    {
        if (m_sequencer.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_sequencer.processId()), SIGTERM);
            m_sequencer.waitForFinished(5000);
        }
    }

    void CloseInput()
    {
        if (m_hInput == nullptr)
            return;
        midiInStop(m_hInput);
        midiInReset(m_hInput);
        midiInClose(m_hInput);
        m_hInput = nullptr;
    }

    QProcess m_sequencer;
    HMIDIIN m_hInput = nullptr;
    std::unique_ptr<MirroredScore> m_mirrored;
    std::unique_ptr<CMidiPlayback> m_pPlayback;
};

TEST_F(MidiSoak, ASequencersLoopIsEchoedWhileAScorePlaysThroughTheController)
{
    const int nSeconds =
        qEnvironmentVariableIsSet("VQ_SOAK_SECONDS") ? qEnvironmentVariableIntValue("VQ_SOAK_SECONDS") : 20;
    TestReader reader("VQSoakReader", "in");
    TestReader witness("VQSoakWitness", "in");
    // A quarter-second loop of C#4 and D#4, each held 1/16 s (the server runs at 48 kHz): keys
    // the scale never plays.
    const std::string sequencer = "vqsoakseq" + std::to_string(getpid());
    m_sequencer.setProcessChannelMode(QProcess::MergedChannels);
    m_sequencer.start(QStringLiteral(VQ_JACK_MIDISEQ),
                      {QString::fromStdString(sequencer), "12000", "0", "61", "3000", "6000", "63", "3000"});
    ASSERT_TRUE(m_sequencer.waitForStarted(5000));
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nReaderPort = MidiOutPortOf(reader.Name());
    const int nSequencer = MidiInPortOf(sequencer + ":out");
    ASSERT_GE(nReaderPort, 0);
    ASSERT_GE(nSequencer, 0);
    ASSERT_TRUE(witness.ConnectFrom(sequencer + ":out"));

    // The score: a note every half second for two seconds longer than the loop runs, on the
    // first software device; the echo goes to the second and to the reader's port.
    const int nScoreNotes = 2 * nSeconds + 4;
    m_mirrored = FallingScale(nScoreNotes);
    OnFirstFakeDevice(*m_mirrored);
    m_pPlayback = std::make_unique<CMidiPlayback>();
    const uint32_t dwEcho = 0b100 | (1u << (nReaderPort + 3));
    m_devices.TakeArrivals();
    CMidi& midi = m_mirrored->Midi();
    midi.StartPlayback();
    ASSERT_TRUE(m_pPlayback->IsPlaying());
    // The echo after the start: playback's sound closes the slots outside its mask.
    ASSERT_EQ(StartEcho16(0, dwEcho), 1);
    ASSERT_TRUE(s_pServer->WaitForConnection(reader.Name()));
    // The sequencer's port opened on the echo's input callback, as the echo's start opens the
    // ports it counts (the port manager counts no input ports, so it opens none itself).
    ASSERT_EQ(
        midiInOpen(&m_hInput, uint32_t(nSequencer), &midiInputEchoHandler, uint32_t(nSequencer), kCallbackFunction),
        kMMSysErrNoError);
    ASSERT_EQ(midiInStart(m_hInput), kMMSysErrNoError);

    const auto start = std::chrono::steady_clock::now();
    PumpEventsUntil([] { return false; }, nSeconds * 1000);
    // The loop ends; the echo stops while the score still plays.
    StopSequencer();
    PumpEventsUntil([] { return false; }, 300);
    CloseInput();
    EXPECT_TRUE(m_pPlayback->IsPlaying());
    EXPECT_EQ(StopEcho16(), 1);
    ASSERT_TRUE(PumpEventsUntil([this] { return !m_pPlayback->IsPlaying(); }, kGenerousWaitMs))
        << "the music ends by itself";
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<uint32_t> atEchoDevice;
    std::vector<uint32_t> scoreKeys;
    size_t nEchoOnPlayback = 0;
    for (const FakeMidiDevice::Arrival& a : m_devices.TakeArrivals()) {
        const uint32_t dwMessage = a.dwWord & 0xFFFFFF;
        if (!IsNote(dwMessage))
            continue;
        const uint32_t nKey = (dwMessage >> 8) & 0x7F;
        if (a.nSlot == 2) {
            atEchoDevice.push_back(dwMessage);
        } else if (nKey == 61 || nKey == 63) {
            ++nEchoOnPlayback;
        } else if ((dwMessage & 0xF0) == 0x90 && (dwMessage >> 16) != 0) {
            scoreKeys.push_back(nKey);
        }
    }
    std::vector<uint32_t> witnessed;
    for (const std::vector<unsigned char>& bytes : witness.Read(0, 0ms))
        witnessed.push_back(WordOf(bytes));
    std::vector<uint32_t> atReader;
    for (const std::vector<unsigned char>& bytes : reader.Read(0, 0ms))
        if (IsNote(WordOf(bytes)))
            atReader.push_back(WordOf(bytes));
    RecordProperty("witnessed", int(witnessed.size()));
    RecordProperty("echoedToDevice", int(atEchoDevice.size()));
    RecordProperty("echoedToPort", int(atReader.size()));
    RecordProperty("scoreNotes", int(scoreKeys.size()));
    RecordProperty("seconds", std::to_string(dSeconds));

    // The loop plays four messages a quarter second; a loaded machine's dummy driver runs slower
    // than the wall clock, so half of that at least. Everything that arrived while the echo was on
    // reached both of its outputs in its order, and nothing of it reached the score's device.
    EXPECT_GE(atEchoDevice.size(), size_t(8 * nSeconds));
    EXPECT_TRUE(IsTailOf(atEchoDevice, witnessed)) << atEchoDevice.size() << " of " << witnessed.size();
    EXPECT_TRUE(IsTailOf(atReader, atEchoDevice)) << atReader.size() << " of " << atEchoDevice.size();
    EXPECT_GE(atReader.size() + 8, atEchoDevice.size()) << "the port from its connection on";
    EXPECT_EQ(nEchoOnPlayback, 0u);
    // Every note of the score, in its order.
    ASSERT_EQ(scoreKeys.size(), size_t(nScoreNotes));
    for (size_t i = 0; i < scoreKeys.size(); ++i)
        EXPECT_EQ(int(scoreKeys[i]), kScaleKeys[i % std::size(kScaleKeys)]) << i;
}

} // namespace
} // namespace vq::test
