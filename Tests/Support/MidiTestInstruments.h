#pragma once
// Instruments of a test document's list on a fixed channel: locked, so that the assignment an
// event's instrument change starts leaves the channel as the test set it.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Support/MidiTestDocument.h"

#include <cstdint>

namespace vq::test {

inline CMidiInstrument* MakeLockedInstrument(MidiTestDocument& document, uint8_t nChannel, uint8_t nProgram = 0)
{
    CMidiInstrument* pInstrument = document.GetInstrumentList()->MakeInstrument();
    pInstrument->SetChannel(nChannel);
    pInstrument->SetDevice(0);
    pInstrument->SetLock(true);
    pInstrument->SetBasicInstrument(nProgram);
    pInstrument->SetTransposition(0);
    return pInstrument;
}

} // namespace vq::test
