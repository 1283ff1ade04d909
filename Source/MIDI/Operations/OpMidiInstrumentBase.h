#pragma once
// Base of the instrument atoms: their first id names an instrument of the document's
// instrument list, which they resolve instead of the part-to-event chain.

#include "MIDI/Operations/MidiAtomOperation.h"

#include <cstdint>

namespace vq {

class CMidiInstrument;

class COpMidiInstrumentBase : public CMidiAtomOperation
{
public:
    void SetInstrument(uint32_t nInstrumentID);
    // False without a MIDI model or instrument list, or when the id finds no instrument; an id
    // of 0 asks for nothing and succeeds.
    bool FindPointers(IMidiLookup* pMidi, const IDArray& ids, CMidiInstrument*& pInstrument) const;

protected:
    CMidiInstrument* m_pInstrument = nullptr;
};

} // namespace vq
