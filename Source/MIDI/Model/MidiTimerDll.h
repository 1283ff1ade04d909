#pragma once
// The words of the timer core: bit 31 clear, a channel message for one device; bit 31 set, a
// command of type 129 to 158 in the top byte with its device, channel and data below. Only the
// packing of those words lives here until the timer core itself exists.

#include <cstdint>

namespace vq {

class CMidiTimerDll
{
public:
    // Device (7 bits) and channel (4 bits) as one 11-bit value.
    static uint32_t FormatDevChan(int nDevice, int nChannel);
    // A command for a device-channel value made by FormatDevChan, with 12 bits of data.
    static uint32_t FormatMidiDevChanMessage(uint32_t nType, uint32_t nDevChan, uint32_t nData);
    static uint32_t FormatMidiMessage(uint32_t nType, int nDevice, int nChannel, uint32_t nData);
    // A command for a whole device, with 16 bits of data.
    static uint32_t FormatMidiDeviceMessage(uint32_t nType, int nDevice, uint32_t nData);
    // A command for every device, with 24 bits of data.
    static uint32_t FormatMidiGeneralMessage(uint32_t nType, uint32_t nData);
    // Hands a word to the timer core for the devices of the mask; until the core exists the
    // playback engine keeps it with the messages it sent.
    static void MidiMessage(uint32_t nWord, uint32_t nDeviceMask);
};

} // namespace vq
