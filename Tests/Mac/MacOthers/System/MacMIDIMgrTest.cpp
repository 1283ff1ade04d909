#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Mac/MacMFC/WinApi/WinMidi.h"
#include "Support/Deadline.h"
#include "Support/JackDummyServer.h"
#include "Support/JackMidiDump.h"
#include "Support/JackTestPort.h"
#include "Support/MessageCapture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

// Held cycles for the test of an output closed while a cycle reads its queue: while the hold is
// set, a call from a thread other than the test's waits for it first. The program's definition
// comes before libjack's for every library of the process.
namespace {
std::atomic<int> g_nPeekHoldMilliseconds{0};
const std::thread::id g_mainThread = std::this_thread::get_id();
} // namespace

extern "C" size_t jack_ringbuffer_peek(jack_ringbuffer_t* pBuffer, char* pDestination, size_t nCount)
{
    using Peek = size_t (*)(jack_ringbuffer_t*, char*, size_t);
    static const auto s_pReal = reinterpret_cast<Peek>(dlsym(RTLD_NEXT, "jack_ringbuffer_peek"));
    if (const int nHold = g_nPeekHoldMilliseconds.load(); nHold > 0 && std::this_thread::get_id() != g_mainThread)
        std::this_thread::sleep_for(std::chrono::milliseconds(nHold));
    return s_pReal(pBuffer, pDestination, nCount);
}

namespace vq::test_mac_midi_mgr {

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<unsigned char>;

TEST(MacMIDIMgrTest, ShortMessageLengthsFollowTheStatus)
{
    struct Case
    {
        uint8_t nStatus;
        uint32_t nSize;
    };
    const Case cases[] = {{0x80, 3}, {0x90, 3}, {0xBF, 3}, {0xC5, 2}, {0xDF, 2}, {0xE0, 3},
                          {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF6, 1}, {0xF8, 1}, {0xFF, 1},
                          {0xF0, 0}, {0xF4, 0}, {0xF5, 0}, {0x7F, 0}, {0x00, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CMacMIDIMgr::GetMsgSize(c.nStatus), c.nSize) << std::hex << int(c.nStatus);
}

TEST(MacMIDIMgrTest, WithoutAManagerEveryCallButTheQueriesIsAnError)
{
    ASSERT_EQ(CMacMIDIMgr::sm_manager.load(), nullptr);
    HMIDIOUT hOut = nullptr;
    HMIDIIN hIn = nullptr;
    uint32_t dwVolume = 0;
    const std::pair<const char*, std::function<MMRESULT()>> calls[] = {
        {"midiOutOpen", [&] { return midiOutOpen(&hOut, 0, nullptr, 0, 0); }},
        {"midiOutClose", [&] { return midiOutClose(hOut); }},
        {"midiOutShortMsg", [&] { return midiOutShortMsg(hOut, 0x643C90); }},
        {"midiOutReset", [&] { return midiOutReset(hOut); }},
        {"midiOutGetVolume", [&] { return midiOutGetVolume(hOut, &dwVolume); }},
        {"midiOutSetVolume", [&] { return midiOutSetVolume(hOut, 0); }},
        {"midiInOpen", [&] { return midiInOpen(&hIn, 0, nullptr, 0, kCallbackFunction); }},
        {"midiInClose", [&] { return midiInClose(hIn); }},
        {"midiInStart", [&] { return midiInStart(hIn); }},
        {"midiInStop", [&] { return midiInStop(hIn); }},
        {"midiInReset", [&] { return midiInReset(hIn); }},
    };
    for (const auto& [pszName, call] : calls)
        EXPECT_EQ(call(), kMMSysErrError) << pszName;
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    EXPECT_EQ(midiInGetNumDevs(), 0u);
    tagMIDIOUTCAPSA outCaps{};
    tagMIDIINCAPSA inCaps{};
    EXPECT_EQ(midiOutGetDevCapsA(0, &outCaps, sizeof outCaps), kMMSysErrError);
    EXPECT_EQ(midiInGetDevCaps(0, &inCaps, sizeof inCaps), kMMSysErrError);
}

// Without a reachable back end the manager still starts, with no ports, and keeps quiet on
// standard error: "none", and JACK with no server under the name it is told.
TEST(MacMIDIMgrTest, WithoutABackEndTheManagerStartsWithNoPortsAndSaysNothing)
{
    test::ScopedJackTestTurn turn; // its JACK client must not meet another program's
    const char* const apis[] = {"none", "jack"};
    const std::string noServer = "vqtest-none-" + std::to_string(getpid());
    test::ScopedEnvironment server("JACK_DEFAULT_SERVER", noServer.c_str());
    test::ScopedEnvironment noStart("JACK_NO_START_SERVER", "1");
    for (const char* pszApi : apis) {
        SCOPED_TRACE(pszApi);
        test::ScopedEnvironment api("VQ_MIDI_API", pszApi);
        test::ScopedMessageCapture log;
        testing::internal::CaptureStderr();
        {
            CMacMIDIMgr manager;
            EXPECT_EQ(CMacMIDIMgr::sm_manager.load(), &manager);
            EXPECT_TRUE(manager.Initialize());
            EXPECT_EQ(manager.GetBackEnd(), CMacMIDIMgr::EBackEnd::None);
            EXPECT_EQ(midiOutGetNumDevs(), 0u);
            EXPECT_EQ(midiInGetNumDevs(), 0u);
            HMIDIOUT hOut = nullptr;
            HMIDIIN hIn = nullptr;
            EXPECT_EQ(midiOutOpen(&hOut, 0, nullptr, 0, 0), kMMSysErrBadDeviceID);
            EXPECT_EQ(manager.OutOpenRtMidi(&hOut, 0, nullptr, 0, 0), kMMSysErrBadDeviceID);
            EXPECT_EQ(midiInOpen(
                          &hIn, 0, [](HMIDIIN, uint32_t, uint32_t, uint32_t, uint32_t) {}, 0, kCallbackFunction),
                      kMMSysErrBadDeviceID);
            EXPECT_EQ(hOut, nullptr);
            EXPECT_EQ(hIn, nullptr);
            tagMIDIOUTCAPSA caps{};
            EXPECT_EQ(midiOutGetDevCapsA(0, &caps, sizeof caps), kMMSysErrBadDeviceID);
        }
        EXPECT_EQ(CMacMIDIMgr::sm_manager.load(), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(log.Contains(QStringLiteral("MIDI ports: ")));
    }
}

TEST(MacMIDIMgrTest, CallsWithWrongArgumentsAreRefusedBeforeAnyPortIsTouched)
{
    test::ScopedEnvironment api("VQ_MIDI_API", "none");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    tagMIDIOUTCAPSA outCaps;
    std::memset(&outCaps, 0x5A, sizeof outCaps);
    tagMIDIINCAPSA inCaps{};
    HMIDIOUT hOut = nullptr;
    HMIDIIN hIn = nullptr;
    const auto proc = [](HMIDIIN, uint32_t, uint32_t, uint32_t, uint32_t) {};
    struct Case
    {
        const char* pszCall;
        std::function<MMRESULT()> call;
        MMRESULT nExpected;
    };
    const Case cases[] = {
        {"caps of 45 bytes", [&] { return midiOutGetDevCapsA(0, &outCaps, 45); }, kMMSysErrInvalidParam},
        {"caps without record", [&] { return midiOutGetDevCapsA(0, nullptr, 44); }, kMMSysErrInvalidParam},
        {"caps of 0 bytes", [&] { return midiOutGetDevCapsA(0, &outCaps, 0); }, kMMSysErrNoError},
        {"input caps of 37 bytes", [&] { return midiInGetDevCaps(0, &inCaps, 37); }, kMMSysErrInvalidParam},
        {"open with flags", [&] { return midiOutOpen(&hOut, 0, nullptr, 0, 1); }, kMMSysErrError},
        {"open without handle place", [&] { return midiOutOpen(nullptr, 0, nullptr, 0, 0); }, kMMSysErrInvalidParam},
        {"RtMidi open with flags", [&] { return manager.OutOpenRtMidi(&hOut, 0, nullptr, 0, 1); },
         kMMSysErrInvalidParam},
        {"RtMidi open without handle place", [&] { return manager.OutOpenRtMidi(nullptr, 0, nullptr, 0, 0); },
         kMMSysErrInvalidParam},
        {"message to no handle", [&] { return midiOutShortMsg(nullptr, 0x643C90); }, kMMSysErrError},
        {"close of no handle", [&] { return midiOutClose(nullptr); }, kMMSysErrError},
        {"reset", [&] { return midiOutReset(nullptr); }, kMMSysErrNoError},
        {"get volume", [&] { return midiOutGetVolume(nullptr, nullptr); }, kMMSysErrNotSupported},
        {"set volume", [&] { return midiOutSetVolume(nullptr, 0); }, kMMSysErrNotSupported},
        {"input open without callback", [&] { return midiInOpen(&hIn, 0, nullptr, 0, kCallbackFunction); },
         kMMSysErrInvalidParam},
        {"input open without function flag", [&] { return midiInOpen(&hIn, 0, proc, 0, 0); }, kMMSysErrInvalidParam},
        {"input open without handle place", [&] { return midiInOpen(nullptr, 0, proc, 0, kCallbackFunction); },
         kMMSysErrInvalidParam},
        {"input start of no handle", [&] { return midiInStart(nullptr); }, kMMSysErrInvalidParam},
        {"input stop of no handle", [&] { return midiInStop(nullptr); }, kMMSysErrInvalidParam},
        {"input reset", [&] { return midiInReset(nullptr); }, kMMSysErrNoError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.nExpected) << c.pszCall;
    for (size_t i = 0; i < sizeof outCaps; ++i)
        ASSERT_EQ(reinterpret_cast<const unsigned char*>(&outCaps)[i], 0x5A) << "byte " << i << " was written";
}

using test::TestFeeder;
using test::TestReader;

class MacMIDIMgrJackTest : public testing::Test
{
protected:
    // Synchronous: the tests count what reaches the readers, and on an asynchronous server a
    // reader run late by a loaded machine loses what the sender's cycle held.
    static void SetUpTestSuite() { s_pServer = new test::JackDummyServer(1024, true); }
    static void TearDownTestSuite()
    {
        delete s_pServer;
        s_pServer = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_pServer->IsReady()) << s_pServer->Output().toStdString();
        m_api.emplace("VQ_MIDI_API", "jack");
    }

    // The manager's number of the named output or input port; -1 when it lists none of that name
    // within 5 s (a new port shows in the server's graph a cycle or more after it was made).
    static int OutPortNumber(const std::string& name) { return WaitForPort(name, &OutPortName); }
    static int InPortNumber(const std::string& name) { return WaitForPort(name, &InPortName); }

    static bool OutPortName(uint32_t uPort, std::string& name)
    {
        tagMIDIOUTCAPSA caps{};
        if (uPort >= midiOutGetNumDevs() || midiOutGetDevCapsA(uPort, &caps, sizeof caps) != kMMSysErrNoError)
            return false;
        name = caps.szPname;
        return true;
    }
    static bool InPortName(uint32_t uPort, std::string& name)
    {
        tagMIDIINCAPSA caps{};
        if (midiInGetDevCaps(uPort, &caps, sizeof caps) != kMMSysErrNoError)
            return false;
        name = caps.szPname;
        return true;
    }
    static int WaitForPort(const std::string& name, bool (*portName)(uint32_t, std::string&))
    {
        const auto end = std::chrono::steady_clock::now() + 5s;
        do {
            std::string candidate;
            for (uint32_t i = 0; portName(i, candidate); ++i)
                if (name.compare(0, 31, candidate) == 0)
                    return static_cast<int>(i);
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < end);
        return -1;
    }

    static test::JackDummyServer* s_pServer;
    std::optional<test::ScopedEnvironment> m_api;
};

test::JackDummyServer* MacMIDIMgrJackTest::s_pServer = nullptr;

TEST_F(MacMIDIMgrJackTest, WordsSentToAPortArriveThereOnlyAndClosingOneLeavesTheOther)
{
    TestReader readerA("VQTestReaderA", "in");
    TestReader readerB("VQTestReaderB", "in");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    ASSERT_EQ(manager.GetBackEnd(), CMacMIDIMgr::EBackEnd::Jack);
    const int nPortA = OutPortNumber(readerA.Name());
    const int nPortB = OutPortNumber(readerB.Name());
    ASSERT_GE(nPortA, 0);
    ASSERT_GE(nPortB, 0);

    HMIDIOUT hA = nullptr;
    HMIDIOUT hB = nullptr;
    ASSERT_EQ(midiOutOpen(&hA, nPortA, nullptr, 0, 0), kMMSysErrNoError);
    ASSERT_EQ(midiOutOpen(&hB, nPortB, nullptr, 0, 0), kMMSysErrNoError);
    ASSERT_NE(hA, hB);
    ASSERT_TRUE(s_pServer->WaitForConnection(readerA.Name()));
    ASSERT_TRUE(s_pServer->WaitForConnection(readerB.Name()));

    // Words that are no short message leave nothing; the others leave their status's bytes.
    EXPECT_EQ(midiOutShortMsg(hA, 0x000000F0), kMidiErrBadOpenMode);
    EXPECT_EQ(midiOutShortMsg(hA, 0x000000F4), kMidiErrBadOpenMode);
    EXPECT_EQ(midiOutShortMsg(hA, 0x0000647F), kMidiErrBadOpenMode);
    EXPECT_EQ(midiOutShortMsg(hA, 0x00643C90), kMMSysErrNoError);
    EXPECT_EQ(midiOutShortMsg(hA, 0x007712C5), kMMSysErrNoError);
    EXPECT_EQ(midiOutShortMsg(hA, 0x000000F8), kMMSysErrNoError);
    EXPECT_EQ(midiOutShortMsg(hB, 0x00403080), kMMSysErrNoError);
    EXPECT_EQ(readerA.Read(3), (std::vector<Bytes>{{0x90, 0x3C, 0x64}, {0xC5, 0x12}, {0xF8}}));
    EXPECT_EQ(readerB.Read(1), (std::vector<Bytes>{{0x80, 0x30, 0x40}}));
    EXPECT_TRUE(readerA.Read(1, 200ms).empty());
    EXPECT_TRUE(readerB.Read(1, 200ms).empty());

    EXPECT_EQ(midiOutClose(hA), kMMSysErrNoError);
    EXPECT_EQ(midiOutShortMsg(hA, 0x00643C90), kMMSysErrError);
    EXPECT_EQ(midiOutClose(hA), kMMSysErrError);
    EXPECT_EQ(midiOutShortMsg(hB, 0x00003FB0), kMMSysErrNoError);
    EXPECT_EQ(readerB.Read(1), (std::vector<Bytes>{{0xB0, 0x3F, 0x00}}));
    EXPECT_TRUE(readerA.Read(1, 200ms).empty());
    EXPECT_EQ(midiOutClose(hB), kMMSysErrNoError);
}

// An output closed right after what it sent: its close waits for a process cycle to send the
// queue, and the cycle after that one may be reading the queue while the port and the queue go.
// On a busy machine a cycle is now and then cut off the processor right there; the test holds
// every cycle there for a while (RtMidi's JACK output reads its queue with
// jack_ringbuffer_peek, which the test program takes over), so that the close comes while a cycle
// reads.
TEST_F(MacMIDIMgrJackTest, AnOutputClosedWhileACycleReadsItsQueueEndsCleanly)
{
    TestReader reader("VQTestSlowCycleReader", "in");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nPort = OutPortNumber(reader.Name());
    ASSERT_GE(nPort, 0);
    for (int nRound = 0; nRound < 5; ++nRound) {
        SCOPED_TRACE(nRound);
        HMIDIOUT hOut = nullptr;
        ASSERT_EQ(midiOutOpen(&hOut, nPort, nullptr, 0, 0), kMMSysErrNoError);
        ASSERT_TRUE(s_pServer->WaitForConnection(reader.Name()));
        EXPECT_EQ(midiOutShortMsg(hOut, 0x00643C90), kMMSysErrNoError);
        EXPECT_EQ(midiOutShortMsg(hOut, 0x00003C80), kMMSysErrNoError);
        g_nPeekHoldMilliseconds = 30;
        EXPECT_EQ(midiOutClose(hOut), kMMSysErrNoError);
        g_nPeekHoldMilliseconds = 0;
        // The close sent what was queued.
        EXPECT_EQ(reader.Read(2, 5s), (std::vector<Bytes>{{0x90, 0x3C, 0x64}, {0x80, 0x3C, 0x00}}));
    }
}

TEST_F(MacMIDIMgrJackTest, PortsAreNamedInAtMostThirtyOneBytes)
{
    TestReader reader("VQTestReaderWithALongName-0123", "longports"); // 40 characters in all
    ASSERT_EQ(reader.Name().size(), 40u);
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nPort = OutPortNumber(reader.Name());
    ASSERT_GE(nPort, 0);
    tagMIDIOUTCAPSA caps;
    std::memset(&caps, 0x5A, sizeof caps);
    ASSERT_EQ(midiOutGetDevCapsA(nPort, &caps, sizeof caps), kMMSysErrNoError);
    EXPECT_EQ(std::string(caps.szPname), reader.Name().substr(0, 31));
    EXPECT_EQ(caps.wTechnology, kModMidiPort);
    EXPECT_EQ(caps.wVoices + caps.wNotes + caps.wChannelMask + caps.dwSupport, 0u);
    // A short record gets the first bytes only.
    char head[8];
    std::memset(head, 0x5A, sizeof head);
    ASSERT_EQ(midiOutGetDevCapsA(nPort, reinterpret_cast<tagMIDIOUTCAPSA*>(head), 4), kMMSysErrNoError);
    EXPECT_EQ(std::string(head, 4), reader.Name().substr(0, 4));
    EXPECT_EQ(head[4], 0x5A);
    EXPECT_EQ(midiOutGetDevCapsA(midiOutGetNumDevs(), &caps, sizeof caps), kMMSysErrBadDeviceID);
}

TEST_F(MacMIDIMgrJackTest, AnIndependentReceiverGetsTheNoteOn)
{
    const std::string client = "vqdump" + std::to_string(getpid());
    test::JackMidiDump dump(client);
    ASSERT_TRUE(dump.Started());
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    const int nPort = OutPortNumber(client + ":input");
    ASSERT_GE(nPort, 0) << dump.ReadUntil({}).toStdString();
    HMIDIOUT hOut = nullptr;
    ASSERT_EQ(midiOutOpen(&hOut, nPort, nullptr, 0, 0), kMMSysErrNoError);
    ASSERT_TRUE(s_pServer->WaitForConnection(client + ":input")) << s_pServer->Output().toStdString();
    ASSERT_EQ(midiOutShortMsg(hOut, 0x00643C90), kMMSysErrNoError);
    const QByteArray output = dump.ReadUntil("90 3c 64");
    EXPECT_TRUE(output.contains("90 3c 64")) << output.toStdString();
    EXPECT_EQ(midiOutClose(hOut), kMMSysErrNoError);
}

// What an input callback received.
struct InputRecord
{
    std::mutex mutex;
    std::vector<std::array<uint32_t, 4>> calls; // message, instance, parameter 1, parameter 2
};
InputRecord* g_pInput = nullptr;

void RecordingInputProc(HMIDIIN, uint32_t wMsg, uint32_t dwInstance, uint32_t dwParam1, uint32_t dwParam2)
{
    std::lock_guard<std::mutex> lock(g_pInput->mutex);
    g_pInput->calls.push_back({wMsg, dwInstance, dwParam1, dwParam2});
}

TEST_F(MacMIDIMgrJackTest, AnOpenedInputDeliversPackedShortMessagesWithTheirTime)
{
    TestFeeder feeder("VQTestFeeder", "out");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    EXPECT_EQ(midiInGetNumDevs(), 0u); // nothing above opens an input port
    const int nPort = InPortNumber("VQTestFeeder:out");
    ASSERT_GE(nPort, 0);

    InputRecord record;
    g_pInput = &record;
    const Bytes sentBeforeStart = {0x80, 0x3C, 0x00};
    HMIDIIN hIn = nullptr;
    ASSERT_EQ(midiInOpen(&hIn, nPort, &RecordingInputProc, 77, kCallbackFunction), kMMSysErrNoError);
    ASSERT_NE(hIn, nullptr);
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        ASSERT_EQ(record.calls.size(), 1u);
        EXPECT_EQ(record.calls[0], (std::array<uint32_t, 4>{kMimOpen, 77, 0, 0}));
        record.calls.clear();
    }
    ASSERT_TRUE(s_pServer->WaitForConnection("VQTestFeeder:out"));
    // Before the start nothing is handed on, and RtMidi has no queue to overflow onto standard
    // error.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 150; ++i)
        feeder.Send(sentBeforeStart);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        EXPECT_TRUE(record.calls.empty());
    }
    ASSERT_EQ(midiInStart(hIn), kMMSysErrNoError);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(300ms);
    // Too short for its status, too long, a timing clock (which the external clock needs), a
    // note on, and a faulty device's note on and controller with the data bytes' high bits set:
    // the short one is dropped, the long one cut to its status's length, data bytes kept to 7 bits.
    const std::vector<Bytes> sent = {{0x90, 0x3C},       {0xC5, 0x12, 0x34}, {0xF8},
                                     {0x90, 0x3C, 0x64}, {0x91, 0xBC, 0xE4}, {0xB3, 0x87, 0xFF}};
    for (const Bytes& message : sent)
        feeder.Send(message);
    std::vector<std::array<uint32_t, 4>> calls;
    for (int i = 0; i < 300; ++i) {
        {
            std::lock_guard<std::mutex> lock(record.mutex);
            calls = record.calls;
        }
        if (calls.size() >= 5)
            break;
        std::this_thread::sleep_for(10ms);
    }
    const auto nElapsed = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    const uint32_t expected[] = {0x12C5, 0xF8, 0x643C90, 0x643C91, 0x7F07B3};
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(calls[i][0], kMimData);
        EXPECT_EQ(calls[i][1], 77u);
        EXPECT_EQ(calls[i][2], expected[i]) << i;
        EXPECT_GE(calls[i][3], 300u) << i; // milliseconds since the start
        EXPECT_LE(calls[i][3], nElapsed + 5) << i;
    }
    EXPECT_EQ(midiInStop(hIn), kMMSysErrNoError);
    feeder.Send(sentBeforeStart);
    std::this_thread::sleep_for(200ms);
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        EXPECT_EQ(record.calls.size(), std::size(expected)); // nothing after the stop
    }
    EXPECT_EQ(midiInClose(hIn), kMMSysErrNoError);
    EXPECT_EQ(midiInClose(hIn), kMMSysErrError);
    g_pInput = nullptr;
}

// An input whose callback echoes every message to an output port, as the timer core echoes
// input, while it is closed or its manager deleted: the closing waits for the delivering
// thread, which must not wait for the closing in turn.
HMIDIOUT g_hEcho = nullptr;
std::atomic<int> g_nEchoed{0};
void EchoingInputProc(HMIDIIN, uint32_t wMsg, uint32_t, uint32_t dwParam1, uint32_t)
{
    if (wMsg != kMimData)
        return;
    std::this_thread::sleep_for(2ms); // widens the window in which a close meets a callback
    midiOutShortMsg(g_hEcho, dwParam1);
    ++g_nEchoed;
}

TEST_F(MacMIDIMgrJackTest, ClosingAnInputWhoseCallbackEchoesDoesNotHang)
{
    TestReader reader("VQTestEchoReader", "in");
    TestFeeder feeder("VQTestEchoFeeder", "out");
    for (const bool bDeleteManager : {false, true}) {
        SCOPED_TRACE(bDeleteManager ? "deleting the manager" : "closing the input");
        auto pManager = std::make_unique<CMacMIDIMgr>();
        ASSERT_TRUE(pManager->Initialize());
        const int nOutPort = OutPortNumber(reader.Name());
        ASSERT_GE(nOutPort, 0);
        ASSERT_EQ(midiOutOpen(&g_hEcho, nOutPort, nullptr, 0, 0), kMMSysErrNoError);
        const int nPort = InPortNumber("VQTestEchoFeeder:out");
        ASSERT_GE(nPort, 0);
        HMIDIIN hIn = nullptr;
        ASSERT_EQ(midiInOpen(&hIn, nPort, &EchoingInputProc, 0, kCallbackFunction), kMMSysErrNoError);
        ASSERT_EQ(midiInStart(hIn), kMMSysErrNoError);
        std::atomic<bool> bFeeding{true};
        std::thread feeding([&] {
            const Bytes note = {0x90, 0x3C, 0x64};
            while (bFeeding) {
                feeder.Send(note);
                std::this_thread::sleep_for(1ms);
            }
        });
        g_nEchoed = 0;
        test::FinishWithin(10s, "the first echoes", [] {
            while (g_nEchoed < 20)
                std::this_thread::sleep_for(1ms);
        });
        test::FinishWithin(10s, bDeleteManager ? "deleting the manager" : "midiInClose", [&] {
            if (bDeleteManager)
                pManager.reset();
            else
                EXPECT_EQ(midiInClose(hIn), kMMSysErrNoError);
        });
        bFeeding = false;
        feeding.join();
        pManager.reset();
        g_hEcho = nullptr;
    }
}

// Ports opened and closed while messages stream through them, a hundred times: closing an input
// used to take its JACK port away under a process cycle now and then (a crash in a libjack
// thread). Every round's sent note reaches the reader, and every closed input stops delivering.
std::atomic<int> g_nDelivered{0};
void CountingInputProc(HMIDIIN, uint32_t wMsg, uint32_t, uint32_t, uint32_t)
{
    if (wMsg == kMimData)
        ++g_nDelivered;
}

TEST_F(MacMIDIMgrJackTest, PortsClosedUnderStreamingTrafficAHundredTimesEndCleanly)
{
    TestReader reader("VQTestStressReader", "in");
    TestFeeder feeder("VQTestStressFeeder", "out");
    CMacMIDIMgr manager;
    ASSERT_TRUE(manager.Initialize());
    std::atomic<bool> bFeeding{true};
    std::thread feeding([&] {
        const Bytes clock = {0xF8};
        while (bFeeding) {
            feeder.Send(clock);
            std::this_thread::sleep_for(1ms);
        }
    });
    const int nOutPort = OutPortNumber(reader.Name());
    ASSERT_GE(nOutPort, 0);
    int nRoundsDelivering = 0;
    test::FinishWithin(120s, "a hundred rounds", [&] {
        for (int nRound = 0; nRound < 100; ++nRound) {
            SCOPED_TRACE(nRound);
            HMIDIOUT hOut = nullptr;
            ASSERT_EQ(midiOutOpen(&hOut, nOutPort, nullptr, 0, 0), kMMSysErrNoError);
            const int nInPort = InPortNumber("VQTestStressFeeder:out");
            ASSERT_GE(nInPort, 0);
            HMIDIIN hIn = nullptr;
            g_nDelivered = 0;
            ASSERT_EQ(midiInOpen(&hIn, nInPort, &CountingInputProc, 0, kCallbackFunction), kMMSysErrNoError);
            ASSERT_EQ(midiInStart(hIn), kMMSysErrNoError);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(midiOutShortMsg(hOut, 0x00643C90), kMMSysErrNoError);
            // The close comes while messages stream in: once the connection delivers (a cycle or
            // more after the open), at a different point of the cycle each round.
            const auto limit = std::chrono::steady_clock::now() + 500ms;
            while (g_nDelivered == 0 && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(nRound % 7));
            EXPECT_EQ(midiInClose(hIn), kMMSysErrNoError);
            const int nAfterClose = g_nDelivered;
            nRoundsDelivering += nAfterClose > 0 ? 1 : 0;
            EXPECT_EQ(midiOutClose(hOut), kMMSysErrNoError);
            std::this_thread::sleep_for(5ms);
            EXPECT_EQ(g_nDelivered, nAfterClose) << "a closed input delivered";
        }
    });
    bFeeding = false;
    feeding.join();
    // Sends right after an open may come before the port is connected; most rounds' arrive.
    EXPECT_GT(reader.Read(300, 2s).size(), 0u);
    EXPECT_GT(nRoundsDelivering, 50);
}

// Unset, the manager takes ALSA's sequencer and, where the machine has none, JACK; the libraries'
// complaints on the way go to the log.
TEST_F(MacMIDIMgrJackTest, UnsetTheManagerFallsBackFromAlsaToJackQuietly)
{
    m_api.reset();
    test::ScopedEnvironment api("VQ_MIDI_API", nullptr);
    const bool bAlsa = QFile::exists(QStringLiteral("/dev/snd/seq"));
    test::ScopedMessageCapture log;
    testing::internal::CaptureStderr();
    {
        CMacMIDIMgr manager;
        EXPECT_TRUE(manager.Initialize());
        EXPECT_EQ(manager.GetBackEnd(), bAlsa ? CMacMIDIMgr::EBackEnd::Alsa : CMacMIDIMgr::EBackEnd::Jack);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(log.Contains(bAlsa ? QStringLiteral("MIDI ports: ALSA") : QStringLiteral("MIDI ports: JACK")));
}

} // namespace

} // namespace vq::test_mac_midi_mgr
