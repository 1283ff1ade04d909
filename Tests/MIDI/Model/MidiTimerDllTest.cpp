/*
 * Checks how message type, device, channel and data are packed into one 32-bit word, with
 * oversized values cut to their field so they cannot spill into a neighbour.
 */
#include "MIDI/Model/MidiTimerDll.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(MidiTimerDllWords, PackTypeDeviceChannelAndData)
{
    struct Case
    {
        const char* pszName;
        uint32_t nWord;
        uint32_t nExpected;
    };
    const Case cases[] = {
        {"message", CMidiTimerDll::FormatMidiMessage(0x89, 7, 10, 0x120), 0x8907A120},
        {"message data cut to 12 bits", CMidiTimerDll::FormatMidiMessage(130, 0, 3, 0x1FFF), 0x82003FFF},
        {"device and channel cut", CMidiTimerDll::FormatDevChan(200, 20), 0x484},
        {"device-channel message", CMidiTimerDll::FormatMidiDevChanMessage(156, 0x484, 0x12345), 0x9C484345},
        {"device message", CMidiTimerDll::FormatMidiDeviceMessage(140, 0x85, 0x123456), 0x8C053456},
        {"general message", CMidiTimerDll::FormatMidiGeneralMessage(137, 500000), 0x8907A120},
        {"general message cut to 24 bits", CMidiTimerDll::FormatMidiGeneralMessage(147, 0x7030200), 0x93030200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nWord, c.nExpected) << c.pszName;
}

} // namespace
} // namespace vq
