#pragma once
// The one owner of the output devices and of the MIDI channels of every document. It decides
// which device and channel each used instrument plays on (grouping instruments onto shared
// channels when there are more than channels), gives channels to instruments while they sound
// and takes them back, and keeps the program, volume, pan and transposition of each channel in
// the device entries' channel records, so that the instruments sharing a channel stay in step.
//
// Devices are addressed by their internal device number, the index in the device list (0 the
// internal playback entry); the device mask has one bit per number.

#include "MIDI/Timer/MidiDev.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vq {

class CMidi;
class CMidiInstrument;

class CMidiInstrumentManager
{
public:
    static constexpr int kChannels = 16;
    // A channel whose program is this holds no instrument.
    static constexpr int kFreeProgram = CMidiOutDev::kFreeProgram;

    // (internal device number, channel)
    using DevChan = std::pair<int, uint8_t>;
    // Instruments by the channel they hold or are locked to.
    using ChannelInstruments = std::multimap<DevChan, CMidiInstrument*>;

    // What one device channel plays with (a copy of its channel record).
    struct ChannelState
    {
        int nProgram = kFreeProgram;
        int nPan = 64;
        int nVolume = 100;
        int nTransposition = 0;
    };

    // Set by the constructor and cleared by the destructor.
    static CMidiInstrumentManager* m_pInstance;
    // The manager, made on first use.
    static CMidiInstrumentManager& GetInstance();

    // Enumerates the devices, enables sound on the stored device mask (the internal entry alone
    // when none is stored) and starts echoing input.
    CMidiInstrumentManager();
    ~CMidiInstrumentManager();
    CMidiInstrumentManager(const CMidiInstrumentManager&) = delete;
    CMidiInstrumentManager& operator=(const CMidiInstrumentManager&) = delete;

    // Devices.
    const std::vector<CMidiOutDev>& GetDevices() const { return m_devices; }
    // The entry of an internal device number, whose volumes the console sets; null past the list.
    CMidiOutDev* GetDevice(int nDevice)
    {
        return nDevice >= 0 && nDevice < static_cast<int>(m_devices.size()) ? &m_devices[static_cast<size_t>(nDevice)]
                                                                            : nullptr;
    }
    uint32_t GetDeviceMask() const { return m_dwDeviceMask; }
    void SetDeviceMask(uint32_t dwMask);
    // The lowest enabled device; -1 with an empty mask.
    int GetDefaultDevice() const;
    bool GetDefaultDrumDeviceAndChannel(int& nDevice, uint8_t& nChannel) const;
    // The melodic and percussion channels of the enabled devices.
    void GetPorts(int& nMelodic, int& nPercussion) const;
    void SendSoundChange() const;
    // Each given device's sound sets go to the entry of the same number.
    void SetDevices(const std::vector<CMidiOutDev>& devices);
    // A new device list and mask, with input echo stopped meanwhile and the console reopened;
    // false when the echo could not be stopped or started again, or a chosen device did not open.
    bool OpenDevices(const std::vector<CMidiOutDev>& devices, uint32_t dwMask);
    bool IsPercussionChannel(int nDevice, int nChannel) const;
    // The colour of the channel in the MIDI views (0x00BBGGRR), from the settings.
    static uint32_t GetChannelColor(int nChannel);

    // Channels of a kind over the enabled devices in list order, passing over those the
    // instruments hold; (0, 0) and false when there is none (more).
    bool FirstChannel(int& nDevice, uint8_t& nChannel, bool bPercussion) const;
    bool NextChannel(int& nDevice, uint8_t& nChannel, bool bPercussion) const;
    bool FirstChannel(int& nDevice, uint8_t& nChannel, bool bPercussion, const ChannelInstruments& locked) const;
    bool NextChannel(int& nDevice, uint8_t& nChannel, bool bPercussion, const ChannelInstruments& locked) const;
    // The first channel of the kind that no instrument holds.
    bool FindFreeChannel(int& nDevice, uint8_t& nChannel, bool bPercussion) const;
    // Gives the channel to the instrument (realised once, its state sent); null frees it.
    bool SetChannelInstrument(int nDevice, uint8_t nChannel, CMidiInstrument* pInstrument);

    // Assignment: every used instrument of the document gets a device and channel, by the
    // strategy the counts of instruments and channels call for. False when the grouping ran out
    // of channels.
    bool AssignInstrumentsForMidi(CMidi* pMidi);
    void AssignInstrumentsNormal(CMidi* pMidi);
    void AssignInstrumentsWithNotesNormal(CMidi* pMidi);
    bool AssignInstrumentsMerge(CMidi* pMidi);
    void AssignDrumsNormal(CMidi* pMidi);
    void AssignDrumsWithNotesNormal(CMidi* pMidi);
    bool AssignDrumsMerge(CMidi* pMidi);
    // The used locked instruments of the kind, moved onto an enabled device and a channel.
    ChannelInstruments GetLockedInstruments(CMidi* pMidi, bool bPercussion);

    // Realisation: instruments hold channels while they may sound.
    bool IsInstrumentRealized(const CMidiInstrument* pInstrument) const;
    void RealizeMidiInstruments(CMidi* pMidi);
    bool RealizeInstrument(CMidiInstrument* pInstrument);
    void UnrealizeMidiInstruments(CMidi* pMidi);
    void UnrealizeInstrument(CMidiInstrument* pInstrument);
    // An instrument that goes away holds no channel any more, however often it was realised.
    void ForgetInstrument(const CMidiInstrument* pInstrument);
    // Moves the instrument (and what the timer core holds for its channel) to another channel.
    bool ChangeInstrumentDevChan(CMidiInstrument* pInstrument, int nDevice, int nChannel);

    // Each stores the value in the channel of a realised instrument and lets every realised
    // instrument on that channel read it back; nothing for one that is not realised, except that
    // a program change of such an instrument assigns its document's instruments again.
    void UpdatePan(int nPan, CMidiInstrument* pInstrument);
    void UpdateVolume(int nVolume, CMidiInstrument* pInstrument);
    void UpdateTransposition(int nTransposition, CMidiInstrument* pInstrument);
    void UpdateInstrument(int nProgram, CMidiInstrument* pInstrument);
    void UpdateInstrumentsOnDevChan(int nDevice, int nChannel);
    // The channel's record; false for a channel of no device.
    bool GetChannelState(int nDevice, int nChannel, ChannelState& state) const;

private:
    bool IsEnabled(int nDevice) const;
    // The first channel of the kind from the given one on, passing over the locked ones (and,
    // when asked, those an instrument holds).
    bool Scan(int nFromDevice, int nFromChannel, int& nDevice, uint8_t& nChannel, bool bPercussion,
              const ChannelInstruments* pLocked, bool bFreeOnly = false) const;
    CMidiOutDev::Channel* GetRecord(int nDevice, int nChannel);
    CMidiOutDev::Channel* GetRealizedRecord(const CMidiInstrument* pInstrument);
    void AssignNormal(CMidi* pMidi, bool bPercussion, bool bWithNotes);
    void RemoveChannelUser(const CMidiInstrument* pInstrument);

    std::vector<CMidiOutDev> m_devices;
    uint32_t m_dwDeviceMask = 1;
    std::map<CMidiInstrument*, int32_t> m_realized;
    ChannelInstruments m_channelUsers;
};

} // namespace vq
