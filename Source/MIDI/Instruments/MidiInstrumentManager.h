#pragma once
// The one owner of the output channels of every document: it decides which device and channel
// each used instrument plays on and counts the instruments that hold a channel while they sound.
// Until the output devices exist it knows one device, the default device 0, whose channel 9 plays
// percussion; assignment gives the used instruments its channels in list order and realising
// only counts. A realised instrument's pan, volume, transposition and program are kept per
// device and channel, and every realised instrument on that channel reads them back.

#include <cstdint>
#include <map>
#include <utility>

namespace vq {

class CMidi;
class CMidiInstrument;

class CMidiInstrumentManager
{
public:
    static constexpr int kChannels = 16;
    static constexpr uint8_t kPercussionChannel = 9;
    // A channel whose program is this holds no instrument.
    static constexpr int kFreeProgram = 255;

    // What one device channel plays with.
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

    CMidiInstrumentManager();
    ~CMidiInstrumentManager();
    CMidiInstrumentManager(const CMidiInstrumentManager&) = delete;
    CMidiInstrumentManager& operator=(const CMidiInstrumentManager&) = delete;

    int GetDefaultDevice() const { return 0; }
    bool IsPercussionChannel(int nDevice, int nChannel) const;

    // Gives every used, unlocked instrument of the document's list a channel of its kind on the
    // default device, in list order, passing over the channels that locked instruments hold;
    // more instruments than channels share them in turn. False without a list.
    bool AssignInstrumentsForMidi(CMidi* pMidi);

    bool IsInstrumentRealized(const CMidiInstrument* pInstrument) const;
    // Counts one more holder of the instrument's channel; a null instrument is ignored.
    bool RealizeInstrument(CMidiInstrument* pInstrument);
    void UnrealizeInstrument(CMidiInstrument* pInstrument);
    // An instrument that goes away holds no channel any more, however often it was realised.
    void ForgetInstrument(const CMidiInstrument* pInstrument);

    // Each stores the value in the channel of a realised instrument and lets every realised
    // instrument on that channel read it back; nothing for one that is not realised, except that
    // a program change of such an instrument assigns its document's instruments again.
    void UpdatePan(int nPan, CMidiInstrument* pInstrument);
    void UpdateVolume(int nVolume, CMidiInstrument* pInstrument);
    void UpdateTransposition(int nTransposition, CMidiInstrument* pInstrument);
    void UpdateInstrument(int nProgram, CMidiInstrument* pInstrument);
    void UpdateInstrumentsOnDevChan(int nDevice, int nChannel);
    // False for a channel that no realised instrument has set anything on.
    bool GetChannelState(int nDevice, int nChannel, ChannelState& state) const;
    // The colour of the channel in the MIDI views (0x00BBGGRR), from the settings.
    static uint32_t GetChannelColor(int nChannel);

private:
    // The channel record of a realised instrument; none for another.
    ChannelState* GetRealizedChannel(const CMidiInstrument* pInstrument);

    std::map<CMidiInstrument*, int32_t> m_realized;
    std::map<std::pair<int, int>, ChannelState> m_channels;
};

} // namespace vq
