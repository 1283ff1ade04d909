/*
 * Feeds bytes to the reader of a channel event and writes back what was read, once for each of two
 * time types. The result is false when one of the checks fails, and true for input that is merely
 * refused.
 */
#include "MIDI/MidiEventFuzzEntry.h"

#include "MIDI/MidiDurationEvent.h"
#include "MIDI/MidiEvent.h"
#include "MIDI/MidiFileHelper.h"
#include "Score/Operations/OpMidiStructureAtoms.h"

#include <climits>
#include <memory>

namespace vq::test {

bool FuzzMidiEvent(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0 || nSize > size_t(INT_MAX))
        return true;
    static constexpr int32_t kStatuses[] = {0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0};
    // The first byte modulo 6 picks the kind, so 7 gives 0xA0; the rest is the event's data.
    const int32_t nStatus = kStatuses[pData[0] % 6];
    std::unique_ptr<CMidiTrackEvent> pMade(COpMidiEventIns::CreateMidiEvent(1, nStatus, 0));
    auto* pEvent = dynamic_cast<CMidiEvent*>(pMade.get());
    if (!pEvent)
        return false;
    CMidiFileHelper in(static_cast<int>(nSize - 1), pData + 1);
    // A read that fails must not have consumed any byte.
    if (!pEvent->Read(in))
        return in.GetOffset() == 0;
    CMidiFileHelper out(0, nullptr);
    for (const MidiTimeType nType : {kMidiPlayTime, kMidiDisplayTime}) {
        // Both passes append to one buffer, so each checks its own status byte from nStart.
        const int nStart = out.GetOffset();
        if (!pEvent->Write(out, nType))
            return false;
        // A note read from a velocity of 0 is a note-off record.
        if (out.GetOffset() <= nStart || (out.GetData()[nStart] & 0xF0) != (pEvent->GetStatus(1) & 0xF0))
            return false;
        if (auto* pDuration = dynamic_cast<CMidiDurationEvent*>(pEvent); pDuration && !pDuration->WriteEnd(out, nType))
            return false;
    }
    return true;
}

} // namespace vq::test
