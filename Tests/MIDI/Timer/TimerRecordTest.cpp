// Recording in the timer core: what the record callback is given lands in the record buffer in
// ticks from the record start, with one notice per drain; the first message starts the timer;
// an external MIDI clock moves the core's clock; the recording echo sends to the echo's device
// and channel.

#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// A port the test stands in for; the callback only needs it to be non-null.
const HMIDIIN kPort = reinterpret_cast<HMIDIIN>(static_cast<uintptr_t>(0x10));

struct Entry
{
    int64_t nTime;
    uint32_t dwWord;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << "{" << entry.nTime << ", 0x" << std::hex << entry.dwWord << std::dec << "}";
}

class TimerRecord : public TimerCoreTest
{
protected:
    void SetUp() override
    {
        TimerCoreTest::SetUp();
        SetDocumentTempo(); // 240 ticks a second
        m_hPlay = NewBuffer();
        m_hRecord = NewBuffer();
    }

    // Everything the record buffer holds, taken out.
    std::vector<Entry> Drain()
    {
        std::vector<Entry> entries;
        TimerEvent16 event{};
        while (GetEvent16(m_hRecord, &event) != 0) {
            EXPECT_EQ(event.dwForward, event.dwBackward);
            entries.push_back({event.nTime, event.dwForward});
        }
        return entries;
    }
    int InputNotices()
    {
        int nCount = 0;
        for (const TimerNotice& notice : TakeNotices())
            nCount += notice.eNotice == ETimerNotice::InputEvent ? 1 : 0;
        return nCount;
    }
    // A message as port 2 delivers it, at ms from the port's start.
    static void Receive(uint32_t dwMessage, uint32_t nTime) { midiInputHandler(kPort, kMimData, 2, dwMessage, nTime); }
    static void Inject(uint32_t dwMessage)
    {
        MidiMessage16(CMidiTimerDll::FormatMidiGeneralMessage(158, dwMessage), 0);
    }

    HCIRCBUFFER16 m_hPlay = 0;
    HCIRCBUFFER16 m_hRecord = 0;
};

TEST_F(TimerRecord, MessagesLandInTicksFromTheRecordStartWithOneNoticeAtATime)
{
    // Record from tick 480 (2 s) to tick 600 (2.5 s); no period, so no timer runs.
    SetTimerData16(0, 2000, 500, 0xFFFFFFFF, 0, nullptr, m_hPlay, 0, 0b10);
    ASSERT_EQ(StartRecord16(0, nullptr, m_hPlay, m_hRecord, 480, 600, 1, 0), 1);
    EXPECT_EQ(liTimePlayDiffRec, 1'000'000) << "the open notice's clock time";

    // The port's clock runs from its own start; the first message is the record start.
    Receive(0x643C90, 300);
    Receive(0x403E90, 400);
    // Past the end: a stop at the end time.
    Receive(0x003C80, 900);
    EXPECT_EQ(Drain(), (std::vector<Entry>{{480, 0x02643C90}, {504, 0x02403E90}, {600, 0xFC}}));
    EXPECT_EQ(InputNotices(), 1) << "until the record state takes the input";
    EXPECT_EQ(liTimeRecOffset, 300 - 2000);

    SetPending_WM_INPUTEVENT16(m_hRecord, 0);
    Receive(0x0540C0, 350);
    EXPECT_EQ(Drain(), (std::vector<Entry>{{492, 0x020540C0}}));
    EXPECT_EQ(InputNotices(), 1);

    // System messages without an external clock are not recorded; the open notice is not either.
    Receive(0xF8, 360);
    Receive(0xFE, 360);
    midiInputHandler(kPort, kMimOpen, 2, 0, 0);
    EXPECT_TRUE(Drain().empty());

    // After the stop neither an injected message nor a late one from a port goes into the buffer,
    // which its owner may free.
    StopRecord16();
    SetPending_WM_INPUTEVENT16(m_hRecord, 0);
    Inject(0x643C90);
    Receive(0x643C90, 370);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(InputNotices(), 0);
}

TEST_F(TimerRecord, WithoutInputPortsAndWithoutWaitingTheTimerStartsAtOnceAndOnlyInjectedMessagesCount)
{
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, m_hPlay, 0, 0b10);
    ASSERT_EQ(StartRecord16(1, nullptr, m_hPlay, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0), 1);
    EXPECT_EQ(timerstatus16, 1) << "started by the record start";
    StopTimer16();
    EXPECT_TRUE(Drain().empty()) << "the start stores nothing";

    AdvanceClock(250);
    Inject(0x643C90);
    // An internal call (no port) moves the offsets but stores nothing.
    midiInputHandler(nullptr, kMimData, 0, 0x643C90, 260);
    EXPECT_EQ(Drain(), (std::vector<Entry>{{60, 0x643C90}}));
    EXPECT_EQ(InputNotices(), 1);
}

TEST_F(TimerRecord, AnExternalClockMovesTheClockOnlyBetweenStartAndStop)
{
    // Clock length 20 ms; the play buffer holds one note, which a timing clock's forced tick sends.
    SetTimerData16(1, 2000, 500, 20, 0, nullptr, m_hPlay, 0x01, 0b10);
    ASSERT_EQ(bExternClock, 1);
    Put(m_hPlay, 10'000, 0x01643C91);
    ASSERT_EQ(StartRecord16(1, nullptr, m_hPlay, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0), 1);
    m_devices.TakeMessages();

    struct Step
    {
        const char* pszWhat;
        std::vector<uint32_t> messages;
        int64_t nClockAfter;
        bool bOn;
    };
    const Step steps[] = {
        {"clocks before the start", {0xF8, 0xF8, 0xF8}, 0, false},
        {"start", {0xFA}, 0, true},
        {"ten clocks", std::vector<uint32_t>(10, 0xF8), 200, true},
        {"fourteen more", std::vector<uint32_t>(14, 0xF8), 480, true},
        {"stop", {0xFC}, 480, false},
        {"clocks after the stop", {0xF8, 0xF8}, 480, false},
        {"continue and a clock", {0xFB, 0xF8}, 500, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        for (const uint32_t dwMessage : step.messages)
            Receive(dwMessage, 0);
        EXPECT_EQ(liExternClockTime, step.nClockAfter);
        EXPECT_EQ(bExternClockOn != 0, step.bOn);
        if (step.nClockAfter == 0 && step.bOn) {
            EXPECT_TRUE(m_devices.TakeMessages().empty()) << "no tick before the first clock";
        }
    }
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C91"})) << "the forced tick sent it early";
    // The stop was the first message that is not a clock: the record start at 480 ms.
    EXPECT_EQ(liTimeRecOffset, 480);
    Receive(0x643C90, 0);
    EXPECT_EQ(Drain(), (std::vector<Entry>{{0, 0x020000FC}, {5, 0x02643C90}})) << "20 ms = 4.8 ticks";
    StopRecord16();
    EXPECT_EQ(bExternClockOn, 0);
}

TEST_F(TimerRecord, TheRecordingEchoSendsChannelMessagesOnItsChannelAndOthersUnchanged)
{
    struct Case
    {
        uint32_t nDevice;
        uint32_t nChannel;
        uint16_t wFlags;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {255, 3, 0x40, {"1:643C93", "2:643C93", "1:FC", "2:FC"}},
        {255, 255, 0x40, {"1:643C90", "2:643C90", "1:FC", "2:FC"}},
        {2, 255, 0x40, {"2:643C90", "2:FC"}},
        {255, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDevice * 1000 + c.nChannel);
        SetTimerData16(0, 2000, 500, 0xFFFFFFFF, 0, nullptr, m_hPlay, c.wFlags, 0b110);
        nEchoDevice16 = c.nDevice;
        nEchoChannel16 = c.nChannel;
        ASSERT_EQ(StartRecord16(0, nullptr, m_hPlay, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0), 1);
        m_devices.TakeMessages();
        Receive(0x643C90, 0);
        Receive(0xF0, 1); // a system exclusive status is neither echoed nor recorded
        Receive(0xFC, 2);
        EXPECT_EQ(m_devices.TakeMessages(), c.heard);
        EXPECT_EQ(Drain(), (std::vector<Entry>{{0, 0x02643C90}, {0, 0x020000FC}}));
        StopRecord16();
        DisableSound16();
    }
}

TEST_F(TimerRecord, AnEchoThatRanGoesThruDuringTheRecordingAndResumesAfterIt)
{
    ASSERT_EQ(StartEcho16(0, 0b10), 1);
    ASSERT_EQ(StartRecord16(0, nullptr, m_hPlay, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0), 1);
    EXPECT_EQ(echoOutputDevices, 0b10u);
    // The echo's stop closed its slot; thru reaches the slots that are open.
    EnableSound16(0b10);
    m_devices.TakeMessages();
    Receive(0x643C90, 0);
    EXPECT_EQ(m_devices.TakeMessages(), (std::vector<std::string>{"1:643C90"}));
    DisableSound16();
    StopRecord16();
    EXPECT_EQ(echoOutputDevices, 0b10u) << "resumed";
    EXPECT_TRUE(m_devices.IsOpen(0));
    StopEcho16();

    // An echo stopped before the recording stays stopped after it, though its masks are kept.
    ASSERT_EQ(StartRecord16(0, nullptr, m_hPlay, m_hRecord, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0), 1);
    StopRecord16();
    EXPECT_EQ(echoOutputDevices, 0u);
    EXPECT_FALSE(m_devices.IsOpen(0));
}

TEST_F(TimerRecord, TheTickStopsAnExternalClockOncePastTheRecordEnd)
{
    SetTimerData16(1, 2000, 500, 20, 0, nullptr, m_hPlay, 0x01, 0b10);
    ASSERT_EQ(StartRecord16(1, nullptr, m_hPlay, m_hRecord, 0xFFFFFFFF, 24, 1, 0), 1); // end at 100 ms
    Receive(0xFA, 0);
    Receive(0x643C90, 0);
    // Each clock's tick runs at the clock's time before the clock moves on.
    for (int i = 0; i < 6; ++i)
        Receive(0xF8, 0);
    EXPECT_EQ(bExternClockOn, 1) << "the last tick at 100 ms";
    Receive(0xF8, 0);
    EXPECT_EQ(bExternClockOn, 0) << "the tick at 120 ms stopped it";
    Receive(0xF8, 0);
    EXPECT_EQ(liExternClockTime, 140);
    EXPECT_EQ(Drain(), (std::vector<Entry>{{0, 0x02643C90}}));
}

} // namespace
} // namespace vq::test
