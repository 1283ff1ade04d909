/*
 * Shares the channels of the enabled output devices among instruments and keeps one record of
 * program, pan, volume and transposition per channel. Assignment only writes device and channel
 * into the instruments, choosing between one channel each, sharing among those without notes, and
 * merging by staff or program. Realising then claims the channel: it fills the record, sends the
 * state and enters the instrument in m_realized, which counts claims, and m_channelUsers, which
 * maps channels to instruments. Later changes to a realized instrument go into the record first
 * and are read back by the channel's users. An instrument must be realized before its changes
 * reach a record.
 */
#include "MIDI/Instruments/MidiInstrumentManager.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/PlaybackHost.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

namespace vq {

namespace {

// The timer core moves what it buffered for one device-channel to another.
constexpr uint32_t kRerouteCode = 156;
// Channels count from 0, so this is MIDI channel 10, the General MIDI drum channel.
constexpr uint8_t kPercussionFallback = 9;

// Instruments that no channel event uses are left out of assignment and take up no channel.
bool IsUsed(const CMidiInstrument* p)
{
    return p->GetUsageCount() != 0;
}

bool HasNotes(const CMidiInstrument* p)
{
    return p->GetNoteUsageCount() != 0;
}

// Points at the list's own vector, not a copy, so it must not be held across a change to the list.
// Null without a document or list.
const std::vector<CMidiInstrument*>* Instruments(CMidi* pMidi)
{
    CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    return pList ? &pList->GetInstruments() : nullptr;
}

// Changes only the instrument's fields: nothing is sent and no channel record or user entry is
// touched.
void Give(CMidiInstrument* pInstrument, int nDevice, uint8_t nChannel)
{
    pInstrument->SetDevice(nDevice);
    pInstrument->SetChannel(nChannel);
}

} // namespace

CMidiInstrumentManager* CMidiInstrumentManager::m_pInstance = nullptr;

CMidiInstrumentManager& CMidiInstrumentManager::GetInstance()
{
    // The result of new is not assigned here because the constructor itself stores the object in
    // m_pInstance.
    if (!m_pInstance)
        new CMidiInstrumentManager();
    return *m_pInstance;
}

CMidiInstrumentManager::CMidiInstrumentManager() : m_devices(CMidiOutDev::EnumerateDevices())
{
    m_pInstance = this;
    m_dwDeviceMask = GetOutputDeviceMaskFromSettings();
    // An empty setting would leave no device enabled, so bit 0 is set and device 0 plays.
    if (m_dwDeviceMask == 0)
        m_dwDeviceMask = 1;
    CMidiTimerDll::EnableSound(m_dwDeviceMask);
    CMidiTimerDll::StartEcho(0, m_dwDeviceMask);
}

CMidiInstrumentManager::~CMidiInstrumentManager()
{
    // Only the current instance clears the pointer; destroying an older object must not unregister
    // the one that replaced it.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// Devices.

bool CMidiInstrumentManager::IsEnabled(int nDevice) const
{
    return nDevice >= 0 && nDevice < static_cast<int>(m_devices.size()) && nDevice < 32
           && (m_dwDeviceMask & (1u << nDevice)) != 0;
}

void CMidiInstrumentManager::SetDeviceMask(uint32_t dwMask)
{
    m_dwDeviceMask = dwMask;
    CMidiTimerDll::EnableSound(dwMask);
}

int CMidiInstrumentManager::GetDefaultDevice() const
{
    // The lowest set bit wins: mask 0b1100 gives device 2, and an empty mask gives -1, which
    // GetLockedInstruments has to allow for.
    for (int nDevice = 0; nDevice < 32; ++nDevice)
        if ((m_dwDeviceMask & (1u << nDevice)) != 0)
            return nDevice;
    return -1;
}

bool CMidiInstrumentManager::GetDefaultDrumDeviceAndChannel(int& nDevice, uint8_t& nChannel) const
{
    return FirstChannel(nDevice, nChannel, true);
}

void CMidiInstrumentManager::GetPorts(int& nMelodic, int& nPercussion) const
{
    nMelodic = 0;
    nPercussion = 0;
    for (int nDevice = 0; nDevice < static_cast<int>(m_devices.size()); ++nDevice) {
        if (!IsEnabled(nDevice))
            continue;
        // The conditional picks which counter to increment. One enabled device with 16 channels,
        // one of them for percussion, adds 15 and 1.
        for (int nChannel = 0; nChannel < kChannels; ++nChannel)
            ++(m_devices[nDevice].IsPercussionChannel(nChannel) ? nPercussion : nMelodic);
    }
}

void CMidiInstrumentManager::SendSoundChange() const
{
    for (int nDevice = 0; nDevice < static_cast<int>(m_devices.size()); ++nDevice)
        if (IsEnabled(nDevice))
            m_devices[nDevice].SendSoundChange();
}

// Only sound sets are taken over, matched by internal device number. The channel records of the
// existing entries survive, and devices without a match stay as they are.
void CMidiInstrumentManager::SetDevices(const std::vector<CMidiOutDev>& devices)
{
    for (const CMidiOutDev& device : devices)
        for (CMidiOutDev& entry : m_devices)
            if (entry.GetInternalDeviceNumber() == device.GetInternalDeviceNumber())
                entry.m_soundSets = device.m_soundSets;
}

bool CMidiInstrumentManager::OpenDevices(const std::vector<CMidiOutDev>& devices, uint32_t dwMask)
{
    GetPlaybackHost().SetupTimePositionsInAllDocs();
    m_devices = devices;
    // The echo is stopped before the device mask changes and started again with the new mask
    // below; if it does not stop, the mask stays as it was.
    if (!CMidiTimerDll::StopEcho())
        return false;
    SetDevices(devices);
    SetDeviceMask(dwMask);
    // A chosen device that did not open is a failure the user must hear of; the others play.
    bool bAllOpened = true;
    // Bit n of the mask stands for slot n; mask 0b0110 checks slots 1 and 2. Slot 0 is not
    // checked. A failure does not end the method: the echo still starts and only the result tells
    // of it.
    for (int nSlot = 1; nSlot < kTimerDeviceSlots; ++nSlot) {
        if ((dwMask >> nSlot) & 1u)
            bAllOpened = bAllOpened && DeviceTable16[nSlot] != nullptr;
    }
    if (!CMidiTimerDll::StartEcho(0, dwMask))
        return false;
    GetPlaybackHost().ReopenConsole();
    return bAllOpened;
}

bool CMidiInstrumentManager::IsPercussionChannel(int nDevice, int nChannel) const
{
    // A device or channel out of range is simply not percussion, so callers may pass an unassigned
    // device such as -1.
    if (nDevice < 0 || nDevice >= static_cast<int>(m_devices.size()) || nChannel < 0 || nChannel >= kChannels)
        return false;
    return m_devices[nDevice].IsPercussionChannel(nChannel);
}

uint32_t CMidiInstrumentManager::GetChannelColor(int nChannel)
{
    static constexpr uint32_t kFirstChannelColourID = 1284;
    static constexpr uint32_t kDefaults[kChannels] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF,
                                                      0x00FFFF, 0x0080FF, 0x808080, 0x000080, 0x008000, 0x800000,
                                                      0x808000, 0x800080, 0x008080, 0xC0C0C0};
    // The double remainder brings any number into range, negative ones too: with 16 channels, 17
    // becomes 1 and -1 becomes 15.
    const int nIndex = ((nChannel % kChannels) + kChannels) % kChannels;
    // The defaults serve only while there is no application object. Otherwise the channel's
    // property applies, with ids following each other: channel 3 reads 1284 + 3 = 1287.
    const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    return pApp ? pApp->GetPropertyValue_dword(kFirstChannelColourID + static_cast<uint32_t>(nIndex))
                : kDefaults[nIndex];
}

// Channels.

bool CMidiInstrumentManager::Scan(int nFromDevice, int nFromChannel, int& nDevice, uint8_t& nChannel, bool bPercussion,
                                  const ChannelInstruments* pLocked, bool bFreeOnly) const
{
    // From the given channel on, over the enabled devices in list order.
    for (int d = std::max(nFromDevice, 0); d < static_cast<int>(m_devices.size()); ++d, nFromChannel = 0) {
        // A disabled device is skipped whole, and the outer loop has the next one start at channel
        // 0.
        if (!IsEnabled(d))
            continue;
        // The given start channel holds for the first device looked at. Starting past its last
        // channel is allowed: this loop then does nothing and the search moves on to the next
        // device.
        for (int c = nFromChannel; c < kChannels; ++c) {
            if (m_devices[d].IsPercussionChannel(c) != bPercussion)
                continue;
            // Channels held by locked instruments are passed over, so automatic assignment does
            // not place others on them.
            if (pLocked && pLocked->count({d, static_cast<uint8_t>(c)}) != 0)
                continue;
            // A channel counts as free while its record holds kFreeProgram, which
            // SetChannelInstrument writes when it is given no instrument.
            if (bFreeOnly && m_devices[d].m_channels[c].nProgram != kFreeProgram)
                continue;
            nDevice = d;
            nChannel = static_cast<uint8_t>(c);
            return true;
        }
    }
    // Failure still sets the outputs, to (0, 0). AssignNormal, AssignInstrumentsMerge and
    // RealizeInstrument use this as their fallback place, so it must not leave the old values.
    nDevice = 0;
    nChannel = 0;
    return false;
}

bool CMidiInstrumentManager::FirstChannel(int& nDevice, uint8_t& nChannel, bool bPercussion) const
{
    return Scan(0, 0, nDevice, nChannel, bPercussion, nullptr);
}

bool CMidiInstrumentManager::NextChannel(int& nDevice, uint8_t& nChannel, bool bPercussion) const
{
    // The start goes in by value and the result comes back by reference, so using the same
    // variables for both is fine. The + 1 keeps the current channel from being found again.
    return Scan(nDevice, nChannel + 1, nDevice, nChannel, bPercussion, nullptr);
}

bool CMidiInstrumentManager::FirstChannel(int& nDevice, uint8_t& nChannel, bool bPercussion,
                                          const ChannelInstruments& locked) const
{
    return Scan(0, 0, nDevice, nChannel, bPercussion, &locked);
}

bool CMidiInstrumentManager::NextChannel(int& nDevice, uint8_t& nChannel, bool bPercussion,
                                         const ChannelInstruments& locked) const
{
    return Scan(nDevice, nChannel + 1, nDevice, nChannel, bPercussion, &locked);
}

bool CMidiInstrumentManager::FindFreeChannel(int& nDevice, uint8_t& nChannel, bool bPercussion) const
{
    // Locked channels are not barred here; only the free mark in the record counts.
    return Scan(0, 0, nDevice, nChannel, bPercussion, nullptr, true);
}

// The pointer leads into m_devices and is valid only until that vector is replaced, as OpenDevices
// does. Out of range gives null.
CMidiOutDev::Channel* CMidiInstrumentManager::GetRecord(int nDevice, int nChannel)
{
    if (nDevice < 0 || nDevice >= static_cast<int>(m_devices.size()) || nChannel < 0 || nChannel >= kChannels)
        return nullptr;
    return &m_devices[nDevice].m_channels[nChannel];
}

// Claims the channel for the instrument, or frees it when the instrument is null. Freeing changes
// only the program in the record; removing the user entry is up to the caller.
bool CMidiInstrumentManager::SetChannelInstrument(int nDevice, uint8_t nChannel, CMidiInstrument* pInstrument)
{
    CMidiOutDev::Channel* pRecord = GetRecord(nDevice, nChannel);
    if (!pRecord)
        return false;
    if (!pInstrument) {
        pRecord->nProgram = kFreeProgram;
        return true;
    }
    // The fields must be set before InitInstrumentState, which sends on the device and channel
    // stored in the instrument.
    Give(pInstrument, nDevice, nChannel);
    pRecord->nProgram = static_cast<uint8_t>(pInstrument->GetCurrentInstrument() & 0xFF);
    pRecord->nTransposition = static_cast<int8_t>(pInstrument->GetTransposition());
    pRecord->nVolume = pInstrument->GetVolume();
    pRecord->nPan = pInstrument->GetPan();
    pInstrument->InitInstrumentState();
    // The claim count starts afresh at 1, whatever it was before; RealizeInstrument adds to it for
    // later claims.
    m_realized[pInstrument] = 1;
    // The old entry goes first so that the instrument stands under one channel only; with two,
    // UnrealizeInstrument could free the wrong one.
    RemoveChannelUser(pInstrument);
    m_channelUsers.emplace(DevChan{nDevice, nChannel}, pInstrument);
    return true;
}

// Assignment.

bool CMidiInstrumentManager::AssignInstrumentsForMidi(CMidi* pMidi)
{
    const std::vector<CMidiInstrument*>* pInstruments = Instruments(pMidi);
    if (!pInstruments)
        return false;
    // Melodic and percussion instruments are settled separately, each against the channels of its
    // kind: n and q count the used instruments, m and p those among them that have notes.
    int nM = 0, nP = 0;
    GetPorts(nM, nP);
    int n = 0, m = 0, q = 0, p = 0;
    for (const CMidiInstrument* pInstrument : *pInstruments) {
        if (!IsUsed(pInstrument))
            continue;
        const bool bPercussion = pInstrument->GetPercussion();
        ++(bPercussion ? q : n);
        if (HasNotes(pInstrument))
            ++(bPercussion ? p : m);
    }
    bool bResult = true;
    // With 15 melodic channels, 12 used instruments get one each. With 20 used and 14 with notes,
    // 14 + 1 still fits, the extra channel being shared by the six without notes. With 20 used and
    // 15 with notes, 16 does not fit and instruments are merged.
    if (n <= nM)
        AssignInstrumentsNormal(pMidi);
    else if (m + (n > m ? 1 : 0) <= nM)
        AssignInstrumentsWithNotesNormal(pMidi);
    else
        bResult = AssignInstrumentsMerge(pMidi) && bResult;
    // In the merge branch the call stands left of &&, so the drums are assigned even after the
    // melodic merge has failed.
    if (q <= nP)
        AssignDrumsNormal(pMidi);
    else if (p + (q > p ? 1 : 0) <= nP)
        AssignDrumsWithNotesNormal(pMidi);
    else
        bResult = AssignDrumsMerge(pMidi) && bResult;
    return bResult;
}

// Besides collecting the used locked instruments of one kind by their channel, this corrects them
// in place: a disabled device becomes the default one, and a channel number out of range becomes
// the device's first channel of that kind.
CMidiInstrumentManager::ChannelInstruments CMidiInstrumentManager::GetLockedInstruments(CMidi* pMidi, bool bPercussion)
{
    ChannelInstruments locked;
    const std::vector<CMidiInstrument*>* pInstruments = Instruments(pMidi);
    if (!pInstruments)
        return locked;
    for (CMidiInstrument* pInstrument : *pInstruments) {
        if (!IsUsed(pInstrument) || !pInstrument->GetLock() || pInstrument->GetPercussion() != bPercussion)
            continue;
        if (!IsEnabled(pInstrument->GetDevice()))
            pInstrument->SetDevice(GetDefaultDevice());
        const int nDevice = pInstrument->GetDevice();
        // With no device enabled the instrument keeps device -1, which has no channels to look up.
        if (nDevice >= 0 && pInstrument->GetChannel() >= kChannels) {
            // Stands when the device has no channel of the wanted kind: 9 for percussion, 0
            // otherwise.
            uint8_t nChannel = bPercussion ? kPercussionFallback : 0;
            for (int c = 0; c < kChannels; ++c) {
                if (m_devices[nDevice].IsPercussionChannel(c) == pInstrument->GetPercussion()) {
                    nChannel = static_cast<uint8_t>(c);
                    break;
                }
            }
            pInstrument->SetChannel(nChannel);
        }
        locked.emplace(DevChan{nDevice, pInstrument->GetChannel()}, pInstrument);
    }
    return locked;
}

// Gives unlocked, used instruments of one kind a channel each, in list order. With bWithNotes,
// only those with notes take a channel of their own and the rest share one afterwards. Locked
// instruments keep their place, and their channels are barred from the search.
void CMidiInstrumentManager::AssignNormal(CMidi* pMidi, bool bPercussion, bool bWithNotes)
{
    const std::vector<CMidiInstrument*>* pInstruments = Instruments(pMidi);
    if (!pInstruments)
        return;
    const ChannelInstruments locked = GetLockedInstruments(pMidi, bPercussion);
    int nDevice = 0;
    uint8_t nChannel = 0;
    FirstChannel(nDevice, nChannel, bPercussion, locked);
    bool bWrapped = false;
    // Past the last channel, (0, 0) once, then the channels again from the first: instruments
    // beyond the channel count share channels in turn.
    auto advance = [&] {
        if (bWrapped) {
            bWrapped = false;
            FirstChannel(nDevice, nChannel, bPercussion, locked);
        } else if (!NextChannel(nDevice, nChannel, bPercussion, locked)) {
            bWrapped = true;
        }
    };
    for (CMidiInstrument* pInstrument : *pInstruments) {
        if (!IsUsed(pInstrument) || pInstrument->GetLock() || pInstrument->GetPercussion() != bPercussion)
            continue;
        if (bWithNotes && !HasNotes(pInstrument))
            continue;
        // The cursor moves on after each gift, so when the loop ends it already stands on the next
        // unassigned channel. The second pass relies on this, and it is the one extra channel that
        // AssignInstrumentsForMidi allows for.
        Give(pInstrument, nDevice, nChannel);
        advance();
    }
    if (!bWithNotes)
        return;
    // The instruments without notes share the channel that follows.
    for (CMidiInstrument* pInstrument : *pInstruments) {
        if (IsUsed(pInstrument) && !pInstrument->GetLock() && pInstrument->GetPercussion() == bPercussion
            && !HasNotes(pInstrument))
            Give(pInstrument, nDevice, nChannel);
    }
}

void CMidiInstrumentManager::AssignInstrumentsNormal(CMidi* pMidi)
{
    AssignNormal(pMidi, false, false);
}

void CMidiInstrumentManager::AssignInstrumentsWithNotesNormal(CMidi* pMidi)
{
    AssignNormal(pMidi, false, true);
}

void CMidiInstrumentManager::AssignDrumsNormal(CMidi* pMidi)
{
    AssignNormal(pMidi, true, false);
}

void CMidiInstrumentManager::AssignDrumsWithNotesNormal(CMidi* pMidi)
{
    AssignNormal(pMidi, true, true);
}

// Puts all used, unlocked drum instruments on one channel. Fails if no drum instrument is locked
// and no enabled device has a percussion channel.
bool CMidiInstrumentManager::AssignDrumsMerge(CMidi* pMidi)
{
    const std::vector<CMidiInstrument*>* pInstruments = Instruments(pMidi);
    if (!pInstruments)
        return false;
    const ChannelInstruments locked = GetLockedInstruments(pMidi, true);
    int nDevice = 0;
    uint8_t nChannel = 0;
    if (!locked.empty()) {
        // Joining a locked drum channel avoids claiming another one; the key of the map entry is
        // its device and channel.
        std::tie(nDevice, nChannel) = locked.begin()->first;
    } else if (!FirstChannel(nDevice, nChannel, true)) {
        return false;
    }
    for (CMidiInstrument* pInstrument : *pInstruments)
        if (IsUsed(pInstrument) && !pInstrument->GetLock() && pInstrument->GetPercussion())
            Give(pInstrument, nDevice, nChannel);
    return true;
}

// Fits more melodic instruments with notes than there are channels by letting similar ones share.
// It tries groupings from the finest down, takes the first with no more groups than channels left,
// and gives each group one channel. Returns false once the channels run out, with those handled so
// far already moved.
bool CMidiInstrumentManager::AssignInstrumentsMerge(CMidi* pMidi)
{
    const std::vector<CMidiInstrument*>* pInstruments = Instruments(pMidi);
    if (!pInstruments)
        return false;
    const ChannelInstruments locked = GetLockedInstruments(pMidi, false);
    int nMelodic = 0, nPercussion = 0;
    GetPorts(nMelodic, nPercussion);
    // Channels of locked instruments are not available to the groups.
    const int nFree = nMelodic - static_cast<int>(locked.size());

    struct Entry
    {
        int s;
        int p;
        int t;
        CMidiInstrument* pInstrument;
    };
    std::vector<Entry> entries;
    std::set<int> programs;
    for (CMidiInstrument* pInstrument : *pInstruments) {
        if (!IsUsed(pInstrument) || pInstrument->GetLock() || pInstrument->GetPercussion() || !HasNotes(pInstrument))
            continue;
        const int p = pInstrument->GetCurrentInstrument();
        const std::optional<int> nStaff = pInstrument->GetStaffNumberNoOssia();
        // An instrument without a staff uses its negated program as s: program 40 gives -40.
        // Staffless instruments with the same program thus fall together even when grouped by
        // staff alone.
        entries.push_back({nStaff ? *nStaff : -p, p, pInstrument->GetTransposition(), pInstrument});
        programs.insert(p);
    }
    // At least 1, because no instrument with notes may be left and the next line divides by this.
    const int nDistinctPrograms = std::max(1, static_cast<int>(programs.size()));
    // How many staff classes each program can have: 12 free channels and 5 programs give k = 2, so
    // staff numbers from 0 up fold into at most 2 * 5 = 10 groups. The lower bound of 1 keeps e.s
    // % k from dividing by zero.
    const int k = std::max(1, nFree / nDistinctPrograms);
    using Key = std::pair<int, int>;
    // The five groupings, from the finest: staff and program, staves folded by k and program,
    // staff, program and transposition, program.
    const std::function<Key(const Entry&)> groupings[] = {
        [](const Entry& e) { return Key{e.s, e.p}; }, [k](const Entry& e) { return Key{e.s % k, e.p}; },
        [](const Entry& e) { return Key{e.s, 0}; },   [](const Entry& e) { return Key{e.p, e.t}; },
        [](const Entry& e) { return Key{e.p, 0}; },
    };
    std::multimap<Key, CMidiInstrument*> chosen;
    for (const auto& key : groupings) {
        std::multimap<Key, CMidiInstrument*> grouping;
        std::set<Key> keys;
        // The instruments go into a multimap, which keeps those with equal keys next to each
        // other; the set only counts the distinct keys.
        for (const Entry& e : entries) {
            grouping.emplace(key(e), e.pInstrument);
            keys.insert(key(e));
        }
        if (static_cast<int>(keys.size()) <= nFree) {
            chosen = std::move(grouping);
            break;
        }
        // Keeps the finest grouping in reserve in case none fits. Later groupings find chosen
        // filled and replace it only if they fit.
        if (chosen.empty())
            chosen = std::move(grouping);
    }

    int nDevice = 0;
    uint8_t nChannel = 0;
    if (!FirstChannel(nDevice, nChannel, false, locked))
        return false;
    bool bFirst = true;
    Key last{};
    for (const auto& [key, pInstrument] : chosen) {
        // Comparing with the previous key alone is enough because the multimap is sorted. Keys (0,
        // 40), (0, 40), (1, 5) give the first two one channel and the third the next.
        if (!bFirst && key != last && !NextChannel(nDevice, nChannel, false, locked))
            return false;
        Give(pInstrument, nDevice, nChannel);
        last = key;
        bFirst = false;
    }
    // Moves past the last group's channel for the instruments without notes, which share the one
    // that follows. If there was no group, they share the first channel; if none follows, Scan has
    // set (0, 0).
    if (!bFirst)
        NextChannel(nDevice, nChannel, false, locked);
    for (CMidiInstrument* pInstrument : *pInstruments)
        if (IsUsed(pInstrument) && !pInstrument->GetLock() && !pInstrument->GetPercussion() && !HasNotes(pInstrument))
            Give(pInstrument, nDevice, nChannel);
    return true;
}

// Realisation.

bool CMidiInstrumentManager::IsInstrumentRealized(const CMidiInstrument* pInstrument) const
{
    // The map is keyed by non-const pointers, hence the cast; the lookup changes nothing.
    return m_realized.count(const_cast<CMidiInstrument*>(pInstrument)) != 0;
}

void CMidiInstrumentManager::RealizeMidiInstruments(CMidi* pMidi)
{
    CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    if (!pList)
        return;
    // The assignment must be brought up to date first, since the loop claims the channels it finds
    // in the instruments.
    pList->UpdateInstrumentAssignment();
    for (CMidiInstrument* pInstrument : pList->GetInstruments()) {
        // An instrument already realized is passed over and its claim count does not grow, unlike
        // in RealizeInstrument.
        if (!IsUsed(pInstrument) || IsInstrumentRealized(pInstrument))
            continue;
        // An instrument left without a device sounds nowhere: device 0 swallows what it is sent.
        if (GetRecord(pInstrument->GetDevice(), pInstrument->GetChannel()))
            SetChannelInstrument(pInstrument->GetDevice(), pInstrument->GetChannel(), pInstrument);
        else
            SetChannelInstrument(0, 0, pInstrument);
    }
}

// Each successful call adds one claim, to be given back with one UnrealizeInstrument. Only the
// first claim picks a channel and sends the state.
bool CMidiInstrumentManager::RealizeInstrument(CMidiInstrument* pInstrument)
{
    if (!pInstrument)
        return false;
    const auto found = m_realized.find(pInstrument);
    if (found != m_realized.end()) {
        ++found->second;
        return true;
    }
    int nDevice = 0;
    uint8_t nChannel = 0;
    // A locked instrument keeps its own channel even if others use it. If that channel does not
    // exist, (0, 0) is used.
    if (pInstrument->GetLock()) {
        if (GetRecord(pInstrument->GetDevice(), pInstrument->GetChannel())) {
            nDevice = pInstrument->GetDevice();
            nChannel = pInstrument->GetChannel();
        }
    } else {
        // The result needs no check: if no channel is free, the search leaves (0, 0), and the
        // instrument goes there.
        FindFreeChannel(nDevice, nChannel, pInstrument->GetPercussion());
    }
    return SetChannelInstrument(nDevice, nChannel, pInstrument);
}

void CMidiInstrumentManager::UnrealizeMidiInstruments(CMidi* pMidi)
{
    // The loop runs over a copy of the list's vector, so it does not depend on that vector staying
    // unchanged. Each instrument loses one claim, so one that was realized twice stays realized.
    if (const std::vector<CMidiInstrument*>* pInstruments = Instruments(pMidi))
        for (CMidiInstrument* pInstrument : std::vector<CMidiInstrument*>(*pInstruments))
            UnrealizeInstrument(pInstrument);
}

// The map is keyed by channel, so finding an instrument takes a full walk. Its pointer is compared
// and not followed.
void CMidiInstrumentManager::RemoveChannelUser(const CMidiInstrument* pInstrument)
{
    for (auto it = m_channelUsers.begin(); it != m_channelUsers.end();) {
        if (it->second == pInstrument)
            it = m_channelUsers.erase(it);
        else
            ++it;
    }
}

void CMidiInstrumentManager::UnrealizeInstrument(CMidiInstrument* pInstrument)
{
    const auto found = m_realized.find(pInstrument);
    if (found == m_realized.end())
        return;
    // While other claims remain, the instrument keeps its channel.
    if (--found->second > 0)
        return;
    m_realized.erase(found);
    // Device -1 means that no channel was found. The channel is looked up in the map, and that
    // must happen before RemoveChannelUser erases the entry.
    DevChan key{-1, 0};
    for (const auto& [devChan, pUser] : m_channelUsers)
        if (pUser == pInstrument)
            key = devChan;
    RemoveChannelUser(pInstrument);
    // The channel is freed only after its last user has left: with two instruments on (0, 3),
    // unrealizing the first keeps it taken.
    if (key.first >= 0 && m_channelUsers.count(key) == 0)
        SetChannelInstrument(key.first, key.second, nullptr);
}

// Drops the instrument whatever its claim count. The pointer serves only as a key, so the object
// behind it is not read.
void CMidiInstrumentManager::ForgetInstrument(const CMidiInstrument* pInstrument)
{
    m_realized.erase(const_cast<CMidiInstrument*>(pInstrument));
    RemoveChannelUser(pInstrument);
}

bool CMidiInstrumentManager::ChangeInstrumentDevChan(CMidiInstrument* pInstrument, int nDevice, int nChannel)
{
    if (!pInstrument || nDevice < 0 || nDevice >= static_cast<int>(m_devices.size()) || nChannel < 0
        || nChannel >= kChannels)
        return false;
    const bool bRealized = IsInstrumentRealized(pInstrument);
    const DevChan from{pInstrument->GetDevice(), pInstrument->GetChannel()};
    const DevChan to{nDevice, static_cast<uint8_t>(nChannel)};
    // Only a realized instrument can have something sounding or buffered, so an unrealized one
    // just gets its new fields.
    if (bRealized && from != to) {
        CMidiTimerDll::MidiMessage(
            CMidiTimerDll::FormatMidiDevChanMessage(kRerouteCode, CMidiTimerDll::FormatDevChan(from.first, from.second),
                                                    CMidiTimerDll::FormatDevChan(to.first, to.second)),
            0);
        // Must come before Give: the message goes out on the instrument's stored channel, which is
        // still the old one, where its notes are sounding.
        pInstrument->AllNotesOff();
        RemoveChannelUser(pInstrument);
        m_channelUsers.emplace(to, pInstrument);
    }
    // The new channel decides the own percussion flag. For an instrument tied to a staff,
    // GetPercussion goes on answering from the template.
    pInstrument->SetPercussion(m_devices[nDevice].IsPercussionChannel(nChannel));
    Give(pInstrument, to.first, to.second);
    // Sent after Give so that the program, pan, volume and other state reach the new channel.
    if (bRealized)
        pInstrument->InitInstrumentState();
    return true;
}

// Keeping channel partners in step.

CMidiOutDev::Channel* CMidiInstrumentManager::GetRealizedRecord(const CMidiInstrument* pInstrument)
{
    // An unrealized instrument has no claim on a channel, so the Update methods must not write its
    // values into a record that may belong to others.
    if (!pInstrument || !IsInstrumentRealized(pInstrument))
        return nullptr;
    return GetRecord(pInstrument->GetDevice(), pInstrument->GetChannel());
}

void CMidiInstrumentManager::UpdatePan(int nPan, CMidiInstrument* pInstrument)
{
    if (CMidiOutDev::Channel* pRecord = GetRealizedRecord(pInstrument)) {
        // The record is written before the channel's users are refreshed, because they read their
        // values back from it. UpdateVolume and UpdateTransposition keep the same order.
        pRecord->nPan = nPan;
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
        GetPlaybackHost().UpdateConsole(IPlaybackHost::kPanHint);
    }
}

void CMidiInstrumentManager::UpdateVolume(int nVolume, CMidiInstrument* pInstrument)
{
    if (CMidiOutDev::Channel* pRecord = GetRealizedRecord(pInstrument)) {
        pRecord->nVolume = nVolume;
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
        GetPlaybackHost().UpdateConsole(IPlaybackHost::kVolumeHint);
    }
}

void CMidiInstrumentManager::UpdateTransposition(int nTransposition, CMidiInstrument* pInstrument)
{
    if (CMidiOutDev::Channel* pRecord = GetRealizedRecord(pInstrument)) {
        // The record keeps the semitones in 8 signed bits, so only -128 to 127 fit.
        pRecord->nTransposition = static_cast<int8_t>(nTransposition);
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
        GetPlaybackHost().UpdateConsole(IPlaybackHost::kTranspositionHint);
    }
}

void CMidiInstrumentManager::UpdateInstrument(int nProgram, CMidiInstrument* pInstrument)
{
    if (!pInstrument)
        return;
    if (CMidiOutDev::Channel* pRecord = GetRealizedRecord(pInstrument)) {
        pRecord->nProgram = static_cast<uint8_t>(nProgram & 0xFF);
        // Instruments sharing the channel take over the program as well, since a MIDI channel
        // plays one program at a time.
        UpdateInstrumentsOnDevChan(pInstrument->GetDevice(), pInstrument->GetChannel());
    } else if (CInstrumentList* pList = pInstrument->GetList()) {
        // Without a claimed channel the document's channels are shared out again, because merging
        // groups instruments by program and a new program may change the groups.
        if (CMidi* pMidi = pList->GetMidi())
            AssignInstrumentsForMidi(pMidi);
    }
    GetPlaybackHost().UpdateConsole(IPlaybackHost::kProgramHint);
}

// The instrument that made the change is among those refreshed. Its pan, volume, program and
// transposition then equal the record's.
void CMidiInstrumentManager::UpdateInstrumentsOnDevChan(int nDevice, int nChannel)
{
    const auto range = m_channelUsers.equal_range({nDevice, static_cast<uint8_t>(nChannel)});
    // Reading the channel back calls nobody, so the map stays as it is.
    for (auto it = range.first; it != range.second; ++it)
        it->second->UpdateFromDevice();
}

bool CMidiInstrumentManager::GetChannelState(int nDevice, int nChannel, ChannelState& state) const
{
    // On failure the state is left untouched, so the caller must check the result before using it,
    // as UpdateFromDevice does.
    if (nDevice < 0 || nDevice >= static_cast<int>(m_devices.size()) || nChannel < 0 || nChannel >= kChannels)
        return false;
    const CMidiOutDev::Channel& record = m_devices[nDevice].m_channels[nChannel];
    state.nProgram = record.nProgram;
    state.nPan = record.nPan;
    state.nVolume = record.nVolume;
    state.nTransposition = record.nTransposition;
    return true;
}

} // namespace vq
