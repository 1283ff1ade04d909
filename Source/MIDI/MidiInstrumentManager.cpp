/*
 * Spreads a document's instruments over the channels of the default device and counts who holds
 * them. The two jobs share no state: assignment writes device and channel straight into the
 * instruments, while realising only changes m_realized, a count per instrument address. Both run
 * on one shared manager that registers itself when constructed.
 */
#include "MIDI/MidiInstrumentManager.h"

#include "MIDI/InstrumentList.h"
#include "MIDI/Midi.h"
#include "MIDI/MidiInstrument.h"

#include <set>
#include <vector>

namespace vq {

CMidiInstrumentManager* CMidiInstrumentManager::m_pInstance = nullptr;

CMidiInstrumentManager& CMidiInstrumentManager::GetInstance()
{
    // The constructor stores the object in m_pInstance, so the result of new is not needed here.
    if (!m_pInstance)
        new CMidiInstrumentManager();
    return *m_pInstance;
}

CMidiInstrumentManager::CMidiInstrumentManager()
{
    m_pInstance = this;
}

CMidiInstrumentManager::~CMidiInstrumentManager()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

bool CMidiInstrumentManager::IsPercussionChannel(int nDevice, int nChannel) const
{
    return nDevice == GetDefaultDevice() && nChannel == kPercussionChannel;
}

bool CMidiInstrumentManager::AssignInstrumentsForMidi(CMidi* pMidi)
{
    CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    if (!pList)
        return false;
    const int nDevice = GetDefaultDevice();
    std::set<int> locked;
    for (const CMidiInstrument* pInstrument : pList->GetInstruments()) {
        // An unused locked instrument, or one locked on another device, reserves nothing.
        if (pInstrument->GetUsageCount() != 0 && pInstrument->GetLock() && pInstrument->GetDevice() == nDevice)
            locked.insert(pInstrument->GetChannel());
    }
    for (const bool bPercussion : {false, true}) {
        std::vector<int> channels;
        for (int c = 0; c < kChannels; ++c) {
            if (IsPercussionChannel(nDevice, c) == bPercussion && locked.count(c) == 0)
                channels.push_back(c);
        }
        // With every channel of the kind locked, the instruments share the first of the kind.
        if (channels.empty())
            channels.push_back(bPercussion ? kPercussionChannel : 0);
        size_t nNext = 0;
        for (CMidiInstrument* pInstrument : pList->GetInstruments()) {
            if (pInstrument->GetUsageCount() == 0 || pInstrument->GetLock()
                || pInstrument->GetPercussion() != bPercussion)
                continue;
            pInstrument->SetDevice(nDevice);
            pInstrument->SetChannel(static_cast<uint8_t>(channels[nNext]));
            // With channel 0 locked, the channels without percussion are 1 to 8 and 10 to 15, so
            // the fifteenth instrument wraps round to channel 1.
            nNext = (nNext + 1) % channels.size();
        }
    }
    return true;
}

bool CMidiInstrumentManager::IsInstrumentRealized(const CMidiInstrument* pInstrument) const
{
    return m_realized.count(pInstrument) != 0;
}

bool CMidiInstrumentManager::RealizeInstrument(CMidiInstrument* pInstrument)
{
    if (!pInstrument)
        return false;
    ++m_realized[pInstrument];
    return true;
}

void CMidiInstrumentManager::UnrealizeInstrument(CMidiInstrument* pInstrument)
{
    const auto found = m_realized.find(pInstrument);
    // The entry goes at zero because IsInstrumentRealized tests for presence, not for the count; a
    // surplus call finds nothing.
    if (found != m_realized.end() && --found->second <= 0)
        m_realized.erase(found);
}

void CMidiInstrumentManager::ForgetInstrument(const CMidiInstrument* pInstrument)
{
    // A later instrument at the same address would otherwise inherit the count.
    m_realized.erase(pInstrument);
}

} // namespace vq
