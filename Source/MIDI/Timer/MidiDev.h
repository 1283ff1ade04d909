#pragma once
// The device entries of playback: every output device of the timer core (software devices
// first, then the MIDI ports) and every MIDI input port gets an id, an internal device number
// (id + 1; 0 is the internal playback entry, id −1), a mask bit, its capabilities, volumes and
// per-channel state. Plain values, rebuilt whenever a list is enumerated.

#include "Mac/MacMFC/WinApi/WinMidi.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidiDev
{
public:
    explicit CMidiDev(int32_t nID) : m_nID(nID) {}

    int32_t GetID() const { return m_nID; }
    uint32_t GetInternalDeviceNumber() const { return GetInternalDeviceNumber(m_nID); }
    uint32_t GetInternalDeviceMask() const { return GetInternalDeviceMask(m_nID); }
    bool IsInInternalDeviceMask(uint32_t dwMask) const { return IsInInternalDeviceMask(m_nID, dwMask); }

    // The internal entry (id −1) is number 0, mask 1; shifts are taken modulo 32, so id 255
    // also gives mask 1.
    static uint32_t GetInternalDeviceNumber(int32_t nID);
    static uint32_t GetInternalDeviceMask(int32_t nID);
    static bool IsInInternalDeviceMask(int32_t nID, uint32_t dwMask);

protected:
    int32_t m_nID;
};

class CMidiOutDev : public CMidiDev
{
public:
    // Support flags (low 16 bits), the value 7, and the channels (bit n) played as percussion.
    struct SoundSet
    {
        uint32_t dwSupport;
        uint32_t dwValue;
        uint32_t dwPercussionMask;
    };
    struct Channel
    {
        uint16_t nSoundSet = 0;
        uint8_t nProgram = kFreeProgram;
        int32_t nVolume = 100;
        int32_t nPan = 64;
        int8_t nTransposition = 0;
    };
    static constexpr uint8_t kFreeProgram = 255;
    static constexpr uint32_t kDefaultPercussionMask = 1u << 9; // MIDI channel 10

    // Id −1 is the internal playback entry ("Internal Playback"); other ids read their
    // capabilities from the timer core, all zero when it cannot give them.
    explicit CMidiOutDev(int32_t nID);

    // The internal playback entry first, then one entry per output device of the core.
    static std::vector<CMidiOutDev> EnumerateDevices();

    // Sends the core the device's two volume values and the larger in percent of 0xFFFF
    // (commands 131, 132 and 133).
    void SendSoundChange() const;
    bool IsPercussionChannel(int nChannel) const;

    const tagMIDIOUTCAPSA& GetCaps() const { return m_caps; }

    tagMIDIOUTCAPSA m_caps{};
    uint32_t m_dwVolume1 = 0xFFFF;
    uint32_t m_dwVolume2 = 0xFFFF;
    std::vector<SoundSet> m_soundSets;
    Channel m_channels[16];
};

// The output devices the user chose, as a device mask: the stored names (profile "Midi Devs",
// entry "OutDevNames", one name a line) of the enumerated devices; with none stored, the first
// two software sound devices. When no name matches, the last device alone; 0 without a device.
uint32_t GetOutputDeviceMaskFromSettings();

class CMidiInpDev : public CMidiDev
{
public:
    explicit CMidiInpDev(int32_t nID);

    // One entry per MIDI input port the port layer reports.
    static std::vector<CMidiInpDev> EnumerateDevices();

    const tagMIDIINCAPSA& GetCaps() const { return m_caps; }

    tagMIDIINCAPSA m_caps{};
};

} // namespace vq
