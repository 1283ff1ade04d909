#include "MIDI/Instruments/MidiInstrumentManager.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include <set>
#include <vector>

namespace vq {

CMidiInstrumentManager* CMidiInstrumentManager::m_pInstance = nullptr;

CMidiInstrumentManager& CMidiInstrumentManager::GetInstance()
{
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
            nNext = (nNext + 1) % channels.size();
        }
    }
    return true;
}

bool CMidiInstrumentManager::IsInstrumentRealized(const CMidiInstrument* pInstrument) const
{
    return m_realized.count(const_cast<CMidiInstrument*>(pInstrument)) != 0;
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
    if (found != m_realized.end() && --found->second <= 0)
        m_realized.erase(found);
}

void CMidiInstrumentManager::ForgetInstrument(const CMidiInstrument* pInstrument)
{
    m_realized.erase(const_cast<CMidiInstrument*>(pInstrument));
}

CMidiInstrumentManager::ChannelState* CMidiInstrumentManager::GetRealizedChannel(const CMidiInstrument* pInstrument)
{
    if (!pInstrument || !IsInstrumentRealized(pInstrument))
        return nullptr;
    return &m_channels[{pInstrument->GetDevice(), pInstrument->GetChannel()}];
}

void CMidiInstrumentManager::UpdatePan(int nPan, CMidiInstrument* pInstrument)
{
    if (ChannelState* pState = GetRealizedChannel(pInstrument)) {
        pState->nPan = nPan;
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
    }
}

void CMidiInstrumentManager::UpdateVolume(int nVolume, CMidiInstrument* pInstrument)
{
    if (ChannelState* pState = GetRealizedChannel(pInstrument)) {
        pState->nVolume = nVolume;
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
    }
}

void CMidiInstrumentManager::UpdateTransposition(int nTransposition, CMidiInstrument* pInstrument)
{
    if (ChannelState* pState = GetRealizedChannel(pInstrument)) {
        pState->nTransposition = nTransposition;
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
    }
}

void CMidiInstrumentManager::UpdateInstrument(int nProgram, CMidiInstrument* pInstrument)
{
    if (ChannelState* pState = GetRealizedChannel(pInstrument)) {
        pState->nProgram = nProgram;
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
    } else if (CInstrumentList* pList = pInstrument ? pInstrument->GetList() : nullptr) {
        if (CMidi* pMidi = pList->GetMidi())
            AssignInstrumentsForMidi(pMidi);
    }
}

void CMidiInstrumentManager::UpdateInstrumentsOnDevChan(int nDevice, int nChannel)
{
    // An instrument reading its channel back calls nobody, so the map stays as it is.
    for (const auto& [pInstrument, nCount] : m_realized) {
        if (pInstrument->GetDevice() == nDevice && pInstrument->GetChannel() == nChannel)
            pInstrument->UpdateFromDevice();
    }
}

bool CMidiInstrumentManager::GetChannelState(int nDevice, int nChannel, ChannelState& state) const
{
    const auto found = m_channels.find({nDevice, nChannel});
    if (found == m_channels.end())
        return false;
    state = found->second;
    return true;
}

uint32_t CMidiInstrumentManager::GetChannelColor(int nChannel)
{
    static constexpr uint32_t kFirstChannelColourID = 1284;
    static constexpr uint32_t kDefaults[kChannels] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF,
                                                      0x00FFFF, 0x0080FF, 0x808080, 0x000080, 0x008000, 0x800000,
                                                      0x808000, 0x800080, 0x008080, 0xC0C0C0};
    const int nIndex = ((nChannel % kChannels) + kChannels) % kChannels;
    const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    return pApp ? pApp->GetPropertyValue_dword(kFirstChannelColourID + static_cast<uint32_t>(nIndex))
                : kDefaults[nIndex];
}

} // namespace vq
