/*
 * Packs a command type, device, channel and data into one 32-bit word, with the type in the top
 * byte, and passes finished words on to the playback engine.
 */
#include "MIDI/Model/MidiTimerDll.h"

#include "MIDI/Model/MidiState.h"

namespace vq {

uint32_t CMidiTimerDll::FormatDevChan(int nDevice, int nChannel)
{
    // Device 2 and channel 5 give (2 << 4) + 5 = 37. Masking drops higher bits, so neither number
    // can spill into the other's field.
    return ((static_cast<uint32_t>(nDevice) & 0x7F) << 4) + (static_cast<uint32_t>(nChannel) & 0xF);
}

uint32_t CMidiTimerDll::FormatMidiDevChanMessage(uint32_t nType, uint32_t nDevChan, uint32_t nData)
{
    return (nType << 24) | ((nDevChan << 12) & 0xFFF000) | (nData & 0xFFF);
}

uint32_t CMidiTimerDll::FormatMidiMessage(uint32_t nType, int nDevice, int nChannel, uint32_t nData)
{
    return (nType << 24) | (FormatDevChan(nDevice, nChannel) << 12) | (nData & 0xFFF);
}

uint32_t CMidiTimerDll::FormatMidiDeviceMessage(uint32_t nType, int nDevice, uint32_t nData)
{
    return ((nType << 24) + ((static_cast<uint32_t>(nDevice) & 0x7F) << 16)) | (nData & 0xFFFF);
}

uint32_t CMidiTimerDll::FormatMidiGeneralMessage(uint32_t nType, uint32_t nData)
{
    return (nType << 24) + (nData & 0xFFFFFF);
}

void CMidiTimerDll::MidiMessage(uint32_t nWord, uint32_t nDeviceMask)
{
    CMidiPlayback::GetInstance().TimerMessage(nWord, nDeviceMask);
}

} // namespace vq
