/*
 * Resolves an instrument by the id kept in the part slot; for an id of 0 the output pointer is
 * left untouched, so callers must start it at null.
 */
#include "MIDI/Operations/OpMidiInstrumentBase.h"

#include "Score/Operations/Core/MidiLookup.h"

namespace vq {

void COpMidiInstrumentBase::SetInstrument(uint32_t nInstrumentID)
{
    m_nIDs[kPartSlot] = nInstrumentID;
}

bool COpMidiInstrumentBase::FindPointers(IMidiLookup* pMidi, const IDArray& ids, CMidiInstrument*& pInstrument) const
{
    if (!pMidi || !pMidi->HasInstrumentList())
        return false;
    if (ids[kPartSlot] == 0)
        return true;
    pInstrument = pMidi->LookupInstrument(ids[kPartSlot]);
    return pInstrument != nullptr;
}

} // namespace vq
