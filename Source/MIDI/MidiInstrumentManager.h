#pragma once
// The one owner of the output channels of every document: it decides which device and channel
// each used instrument plays on and counts the instruments that hold a channel while they sound.
// Until the output devices exist it knows one device, the default device 0, whose channel 9 plays
// percussion; assignment gives the used instruments its channels in list order and realising
// only counts.

#include <cstdint>
#include <map>

namespace vq {

class CMidi;
class CMidiInstrument;

class CMidiInstrumentManager
{
public:
    static constexpr int kChannels = 16;
    static constexpr uint8_t kPercussionChannel = 9;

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

private:
    std::map<const CMidiInstrument*, int32_t> m_realized;
};

} // namespace vq
