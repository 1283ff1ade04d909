/*
 * Lists the output and input devices and turns the user's stored choice of outputs into a bit
 * mask. An entry's number is its id plus one, and that number is used both in messages to the
 * timer core and as the bit position in masks. A device whose capabilities cannot be read still
 * gets an entry, so positions in the lists keep matching ids. The stored choice is matched by name
 * against a fresh enumeration, so it does not depend on the ids staying the same.
 */
#include "MIDI/Timer/MidiDev.h"

#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Tools.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vq {

namespace {

constexpr int32_t kInternalID = -1;
// Id 30 has number 31, the highest bit of a 32-bit mask.
constexpr int32_t kLastMaskID = 30;
constexpr uint32_t kLeftVolumeCode = 131;
constexpr uint32_t kRightVolumeCode = 132;
constexpr uint32_t kScaleCode = 133;
constexpr uint32_t kSoundSetValue = 7;
constexpr const char* kDevicesSection = "Midi Devs";
constexpr const char* kOutputNamesEntry = "OutDevNames";
// "Soundfont A" and "Soundfont B" play until the user chooses.
constexpr uint32_t kDefaultSoftwareDevices = 2;

} // namespace

uint32_t CMidiDev::GetInternalDeviceNumber(int32_t nID)
{
    return nID == kInternalID ? 0 : static_cast<uint32_t>(nID) + 1;
}

uint32_t CMidiDev::GetInternalDeviceMask(int32_t nID)
{
    // Masking the number keeps the shift within 32 bits: id 2 has number 3 and mask 8, while id 31
    // wraps round to mask 1.
    return 1u << (GetInternalDeviceNumber(nID) & 31);
}

bool CMidiDev::IsInInternalDeviceMask(int32_t nID, uint32_t dwMask)
{
    return (dwMask & GetInternalDeviceMask(nID)) != 0;
}

CMidiOutDev::CMidiOutDev(int32_t nID) : CMidiDev(nID)
{
    if (nID == kInternalID) {
        std::strcpy(m_caps.szPname, "Internal Playback");
    } else if (CMidiTimerDll::MidiOutGetDevCapsA(static_cast<uint32_t>(nID), &m_caps, sizeof m_caps)
               != kMMSysErrNoError) {
        // Drops anything a failed query may have written, leaving an empty name.
        m_caps = {};
    }
    // Channels start with sound set index 0, so this one entry must exist for IsPercussionChannel
    // to find it.
    m_soundSets.push_back({m_caps.dwSupport & 0xFFFF, kSoundSetValue, kDefaultPercussionMask});
}

std::vector<CMidiOutDev> CMidiOutDev::EnumerateDevices()
{
    std::vector<CMidiOutDev> devices;
    // With this entry in front, the list index equals the internal device number.
    devices.emplace_back(kInternalID);
    const uint32_t nCount = CMidiTimerDll::MidiOutGetNumDevs();
    for (uint32_t i = 0; i < nCount; ++i)
        devices.emplace_back(static_cast<int32_t>(i));
    return devices;
}

void CMidiOutDev::SendSoundChange() const
{
    const int nDevice = static_cast<int>(GetInternalDeviceNumber());
    // The louder side counts: 0xFFFF and 0x8000 give 100, 0x8000 on both sides gives 50.
    const uint32_t nPercent = std::max(m_dwVolume1, m_dwVolume2) * 100 / 0xFFFF;
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiDeviceMessage(kLeftVolumeCode, nDevice, m_dwVolume1), 0);
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiDeviceMessage(kRightVolumeCode, nDevice, m_dwVolume2), 0);
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiDeviceMessage(kScaleCode, nDevice, nPercent), 0);
}

bool CMidiOutDev::IsPercussionChannel(int nChannel) const
{
    if (nChannel < 0 || nChannel > 15)
        return false;
    const uint16_t nSet = m_channels[nChannel].nSoundSet;
    // A channel may name a set that does not exist; it then counts as not percussion.
    if (nSet >= m_soundSets.size())
        return false;
    return (m_soundSets[nSet].dwPercussionMask & (1u << nChannel)) != 0;
}

CMidiInpDev::CMidiInpDev(int32_t nID) : CMidiDev(nID)
{
    if (midiInGetDevCaps(static_cast<uint32_t>(nID), &m_caps, sizeof m_caps) != kMMSysErrNoError)
        m_caps = {};
}

uint32_t GetOutputDeviceMaskFromSettings()
{
    std::vector<CMidiOutDev> devices = CMidiOutDev::EnumerateDevices();
    // The mask has bits for ids 0 to 30 only: a later device's shift would wrap onto bit 0 or 1.
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [](const CMidiOutDev& device) {
                                     return device.GetID() == kInternalID || device.GetID() > kLastMaskID;
                                 }),
                  devices.end());
    if (devices.empty())
        return 0;
    std::vector<std::string> names;
    const std::string stored =
        CAppProfile::Current().GetProfileString(kDevicesSection, kOutputNamesEntry, "").ToStdString();
    for (std::string& name : SplitString(stored, '\n')) {
        // Lists stored with CR LF line ends would otherwise never match a device name.
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        names.push_back(std::move(name));
    }
    if (stored.empty()) {
        const CMidiTimerDll::CustomProcedures custom = CMidiTimerDll::GetCustomProcedures();
        const uint32_t nSoftware = custom.pfnGetNumDevs != nullptr ? custom.pfnGetNumDevs() : 0;
        // Software devices come first in the enumeration, so the leading entries are theirs.
        // Without custom procedures the count is 0 and no names are added.
        for (uint32_t i = 0; i < std::min(nSoftware, kDefaultSoftwareDevices) && i < devices.size(); ++i)
            names.emplace_back(devices[i].GetCaps().szPname);
    }
    uint32_t dwMask = 0;
    // Ids 0 and 2 chosen give 2 | 8 = 10. Devices sharing a stored name are all included.
    for (const CMidiOutDev& device : devices)
        if (std::find(names.begin(), names.end(), device.GetCaps().szPname) != names.end())
            dwMask |= device.GetInternalDeviceMask();
    return dwMask != 0 ? dwMask : devices.back().GetInternalDeviceMask();
}

std::vector<CMidiInpDev> CMidiInpDev::EnumerateDevices()
{
    std::vector<CMidiInpDev> devices;
    const uint32_t nCount = midiInGetNumDevs();
    // There is no internal entry here, so the list index is the id itself.
    for (uint32_t i = 0; i < nCount; ++i)
        devices.emplace_back(static_cast<int32_t>(i));
    return devices;
}

} // namespace vq
