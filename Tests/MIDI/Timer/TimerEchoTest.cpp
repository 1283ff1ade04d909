// MIDI thru in the timer core: the echo's start opens the output slots it names, its input
// callback forwards each data message unchanged to them, and its stop silences and closes what it
// opened and leaves playback's slots sounding.

#include "MIDI/Timer/TimerCoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

class TimerEcho : public TimerCoreTest
{
protected:
    // Messages as an input port delivers them: a note-on, a timing clock, a program change.
    static void Receive(const std::vector<uint32_t>& messages)
    {
        midiInputEchoHandler(nullptr, kMimOpen, 0, 0, 0);
        for (const uint32_t dwMessage : messages)
            midiInputEchoHandler(nullptr, kMimData, 0, dwMessage, 5);
    }
    // Which of the messages were on which slot.
    static std::vector<std::string> SlotsOf(const std::vector<std::string>& messages)
    {
        std::vector<std::string> names;
        for (const std::string& line : messages)
            if (names.empty() || names.back() != line.substr(0, 1))
                names.push_back(line.substr(0, 1));
        return names;
    }
};

TEST_F(TimerEcho, ForwardsWhatArrivesUnchangedToTheSlotsItOpened)
{
    struct Case
    {
        uint32_t dwOutputs;
        std::vector<std::string> heard;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {0b010, {"1:643C90", "1:F8", "1:5C1"}, {"open 0"}},
        {0b110, {"1:643C90", "2:643C90", "1:F8", "2:F8", "1:5C1", "2:5C1"}, {"open 0", "open 1"}},
        // The placeholder of slot 0 sounds nothing, and slots beyond the devices stay empty.
        {0b1001, {}, {}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwOutputs);
        m_devices.TakeCalls();
        ASSERT_EQ(StartEcho16(0b10, c.dwOutputs), 1);
        EXPECT_EQ(echoOutputDevices, c.dwOutputs);
        EXPECT_EQ(echoStoredInputDevices, 0b10u);
        EXPECT_EQ(echoStoredOutputDevices, c.dwOutputs);
        EXPECT_EQ(m_devices.TakeCalls(), c.opened);
        Receive({0x643C90, 0xF8, 0x05C1});
        EXPECT_EQ(m_devices.TakeMessages(), c.heard);

        ASSERT_EQ(StopEcho16(), 1);
        EXPECT_EQ(echoOutputDevices, 0u);
        EXPECT_FALSE(m_devices.IsOpen(0));
        EXPECT_FALSE(m_devices.IsOpen(1));
        m_devices.TakeMessages();
        Receive({0x643C90});
        EXPECT_TRUE(m_devices.TakeMessages().empty()) << "off";
    }

    // A slot that does not open fails the start and stays empty.
    m_devices.SetOpenFails(1, true);
    EXPECT_EQ(StartEcho16(0, 0b100), 0);
    EXPECT_FALSE(m_devices.IsOpen(1));
    EXPECT_EQ(echoOutputDevices, 0u);
}

TEST_F(TimerEcho, ItsStopSilencesItsOwnSlotsAndLeavesPlaybacksSounding)
{
    // Playback sounds a note on slot 1; the echo opens slot 2 besides and sends there too.
    EnableSound16(0b010);
    MidiMessage16((1u << 24) | 0x643C90, 0b010);
    ASSERT_EQ(StartEcho16(0, 0b110), 1);
    Receive({0x643E90});
    m_devices.TakeMessages();
    m_devices.TakeCalls();

    StopEcho16();
    const std::vector<std::string> messages = m_devices.TakeMessages();
    EXPECT_EQ(SlotsOf(messages), std::vector<std::string>{"2"}) << "slot 1 hears nothing of it";
    for (const char* pszNotesOff : {"2:7BB0", "2:7BBF"})
        EXPECT_NE(std::find(messages.begin(), messages.end(), pszNotesOff), messages.end()) << pszNotesOff;
    const std::vector<std::string> calls = m_devices.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "close 1"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "close 0"), calls.end());
    EXPECT_TRUE(m_devices.IsOpen(0));
    EXPECT_FALSE(m_devices.IsOpen(1));
    MidiMessage16((1u << 24) | 0x3C80, 0b010);
    EXPECT_EQ(m_devices.TakeMessages(), std::vector<std::string>{"1:3C80"}) << "playback plays on";

    // A slot the echo opened that playback has since enabled sound on is playback's too.
    ASSERT_EQ(StartEcho16(0, 0b100), 1);
    EnableSound16(0b110);
    StopEcho16();
    EXPECT_TRUE(m_devices.IsOpen(1));
    EXPECT_EQ(SlotsOf(m_devices.TakeMessages()), std::vector<std::string>{});
}

} // namespace
} // namespace vq::test
