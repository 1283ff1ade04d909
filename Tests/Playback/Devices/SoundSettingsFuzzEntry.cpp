#include "Playback/Devices/SoundSettingsFuzzEntry.h"

#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vq::test {

namespace {

// What a store's text carries back: a soundfont list keeps its named entries (empty ones may go:
// a leading one is not written, a trailing one not read), settings keep the keys that have a
// value, editor sizes keep everything.
std::vector<std::string> Named(const std::vector<std::string>& entries)
{
    std::vector<std::string> named;
    for (const std::string& entry : entries)
        if (!entry.empty())
            named.push_back(entry);
    return named;
}

std::map<std::string, std::string> Valued(const std::map<std::string, std::string>& settings)
{
    std::map<std::string, std::string> valued;
    for (const auto& [key, value] : settings)
        if (!value.empty())
            valued.emplace(key, value);
    return valued;
}

// The record read from the text, composed and read again, keeps what its text carries.
template <typename Store, typename Kept>
bool RoundTrips(Store& first, Store& second, const std::string& text, Kept kept)
{
    first.Parse(text);
    second.Parse(first.Compose());
    return kept(first) == kept(second);
}

} // namespace

bool FuzzSoundSettings(const uint8_t* pData, size_t nSize)
{
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    CFluidSynthSettingsManager settings(8364), settingsAgain(8364);
    if (!RoundTrips(settings, settingsAgain, text, [](const auto& store) { return Valued(store.GetSettings()); }))
        return false;
    CFluidSynthSoundfontsManager soundfonts(8363), soundfontsAgain(8363);
    if (!RoundTrips(soundfonts, soundfontsAgain, text, [](const auto& store) { return Named(store.GetEntries()); }))
        return false;
    CAudioUnitsViewSizesManager sizes, sizesAgain;
    if (!RoundTrips(sizes, sizesAgain, text, [](const auto& store) { return store.Compose(); }))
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
