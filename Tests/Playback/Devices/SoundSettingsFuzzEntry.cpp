#include "Playback/Devices/SoundSettingsFuzzEntry.h"

#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

#include <cstring>
#include <string>

namespace vq::test {

namespace {

// Reading a store's text, composing it and reading that again must give a record that composes
// to the same text. (The first reading may lose what the text cannot carry back: a leading empty
// soundfont entry, a setting with an empty value.)
template <typename Store, typename Same>
bool RoundTrips(Store& first, Store& second, const std::string& text, Same same)
{
    first.Parse(text);
    const std::string composed = first.Compose();
    second.Parse(composed);
    const std::string again = second.Compose();
    first.Parse(again);
    return again == second.Compose() && same(first, second) && first.Compose() == again;
}

} // namespace

bool FuzzSoundSettings(const uint8_t* pData, size_t nSize)
{
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    CFluidSynthSettingsManager settings(8364), settingsAgain(8364);
    if (!RoundTrips(settings, settingsAgain, text,
                    [](const auto& a, const auto& b) { return a.GetSettings() == b.GetSettings(); }))
        return false;
    CFluidSynthSoundfontsManager soundfonts(8363), soundfontsAgain(8363);
    if (!RoundTrips(soundfonts, soundfontsAgain, text,
                    [](const auto& a, const auto& b) { return a.GetEntries() == b.GetEntries(); }))
        return false;
    CAudioUnitsViewSizesManager sizes, sizesAgain;
    if (!RoundTrips(sizes, sizesAgain, text, [](const auto& a, const auto& b) { return a.Compose() == b.Compose(); }))
        return false;

    for (size_t i = 0; i + 4 <= nSize; i += 4) {
        uint32_t nWord = 0;
        std::memcpy(&nWord, pData + i, 4);
        fluid::MidiEvent event;
        const bool bParsed = event.Parse(nWord);
        if (bParsed && fluid::MidiEvent::GetMessageSize(static_cast<uint8_t>(nWord & 0xFF)) == 0)
            return false;
        fluid::MidiEvent bytes;
        const size_t nLength = 1 + pData[i + 3] % 3;
        if (bytes.Parse(pData + i, nLength) && nLength != fluid::MidiEvent::GetMessageSize(pData[i]))
            return false;
    }
    return true;
}

} // namespace vq::test
