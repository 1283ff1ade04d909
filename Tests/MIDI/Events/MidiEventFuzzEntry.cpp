#include "MIDI/Events/MidiEventFuzzEntry.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"

#include <climits>
#include <iterator>
#include <memory>

namespace vq::test {

namespace {

constexpr int32_t kFuzzStatuses[] = {0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0xF7, 0xFF};
constexpr size_t kLengthBytes = 4;

// The written record must start with the byte its class stands for: the channel status (a note
// read from velocity 0 is a note-off record, so only the high nibble is compared), 0xF0 or 0xF7
// for system events, 0xFF for meta events.
bool StartsWithItsStatus(const CMidiFileHelper& out, int nStart, const CMidiTrackEvent& event, int32_t nStatus)
{
    if (out.GetOffset() <= nStart)
        return false;
    const uint8_t nFirst = out.GetData()[nStart];
    if (nStatus < 0xF0)
        return (nFirst & 0xF0) == (event.GetStatus(1) & 0xF0);
    return nFirst == nStatus;
}

} // namespace

bool FuzzMidiEvent(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0 || nSize > size_t(INT_MAX))
        return true;
    const int32_t nStatus = kFuzzStatuses[pData[0] % std::size(kFuzzStatuses)];
    size_t nUsed = 1;
    int32_t nSubType = 0;
    int32_t nLength = 0;
    if (nStatus >= 0xF0) {
        // A meta type, then the body length as the file reader hands it over (any 32-bit value,
        // negative ones included).
        const size_t nHeader = (nStatus == 0xFF ? 1 : 0) + kLengthBytes;
        if (nSize < nUsed + nHeader)
            return true;
        if (nStatus == 0xFF)
            nSubType = pData[nUsed++];
        uint32_t nRaw = 0;
        for (size_t i = 0; i < kLengthBytes; ++i)
            nRaw = (nRaw << 8) | pData[nUsed++];
        nLength = static_cast<int32_t>(nRaw);
    }
    std::unique_ptr<CMidiTrackEvent> pMade(COpMidiEventIns::CreateMidiEvent(1, nStatus, nSubType));
    if (!pMade)
        return false;
    CMidiFileHelper in(static_cast<int>(nSize - nUsed), pData + nUsed);
    bool bRead = false;
    if (auto* pEvent = dynamic_cast<CMidiEvent*>(pMade.get()))
        bRead = pEvent->Read(in);
    else if (auto* pMeta = dynamic_cast<CMidiMetaEvent*>(pMade.get()))
        bRead = pMeta->Read(nLength, in);
    else if (auto* pSysEx = dynamic_cast<CMidiSysExEvent*>(pMade.get()))
        bRead = pSysEx->Read(nLength, in);
    else
        return false;
    if (!bRead)
        return nStatus >= 0xF0 || in.GetOffset() == 0;
    CMidiFileHelper out(0, nullptr);
    for (const MidiTimeType nType : {kMidiPlayTime, kMidiDisplayTime}) {
        const int nStart = out.GetOffset();
        if (!pMade->Write(out, nType) || !StartsWithItsStatus(out, nStart, *pMade, nStatus))
            return false;
        if (auto* pDuration = dynamic_cast<CMidiDurationEvent*>(pMade.get());
            pDuration && !pDuration->WriteEnd(out, nType))
            return false;
    }
    return true;
}

} // namespace vq::test
