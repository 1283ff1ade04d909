/*
 * Keeps one device's synthesiser settings as a map from setting name to value text, and converts
 * the whole map to and from a single property string. Numbers become text on the way in, so each
 * typed Set ends in the string one. Parse and Compose undo each other as long as no name or value
 * holds a separator character, since nothing here escapes one.
 */
#include "Playback/Devices/FluidSynthSettingsManager.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Tools.h"

#include <cstdio>

namespace vq {

void CFluidSynthSettingsManager::InitializeHiddenProperties(IPropertiesOwner& owner, uint32_t nPropertyId)
{
    owner.CreateItem_string(nPropertyId, true, CString(Defaults(nPropertyId).Compose()), false);
}

CFluidSynthSettingsManager CFluidSynthSettingsManager::Defaults(uint32_t nPropertyId)
{
    CFluidSynthSettingsManager settings(nPropertyId);
    settings.Set("synth.gain", kDefaultGain);
    settings.Set("synth.midi-bank-select", std::string("gs"));
    settings.Set("synth.chorus.active", 1);
    // The f suffix matters: a plain 8.0 is a double, which converts equally well to int and float,
    // and the call would be ambiguous.
    settings.Set("synth.chorus.depth", 8.0f);
    settings.Set("synth.chorus.level", 2.0f);
    settings.Set("synth.chorus.nr", 3);
    settings.Set("synth.chorus.speed", 0.3f);
    return settings;
}

void CFluidSynthSettingsManager::Set(const std::string& key, const std::string& value)
{
    m_settings[key] = value;
}

void CFluidSynthSettingsManager::Set(const std::string& key, int nValue)
{
    Set(key, std::to_string(nValue));
}

void CFluidSynthSettingsManager::Set(const std::string& key, float fValue)
{
    // Room for any float: the largest has 39 digits before the point, and with sign, point, six
    // decimals and terminator takes 48 bytes.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(fValue));
    Set(key, std::string(buffer));
}

std::string CFluidSynthSettingsManager::Get(const std::string& key) const
{
    const auto it = m_settings.find(key);
    // A missing name and a stored empty value look the same here; Exists tells them apart.
    return it == m_settings.end() ? std::string() : it->second;
}

bool CFluidSynthSettingsManager::Exists(const std::string& key) const
{
    return m_settings.count(key) != 0;
}

void CFluidSynthSettingsManager::Parse(const std::string& text)
{
    // The text replaces the whole map, so a setting it leaves out is absent afterwards and does
    // not fall back to its default.
    m_settings.clear();
    for (const std::string& item : SplitString(text, kItemSeparator)) {
        const std::vector<std::string> fields = SplitString(item, kFieldSeparator);
        // An item without a value field is dropped; of a repeated name the last value stays.
        if (fields.size() >= 2)
            m_settings[fields[0]] = fields[1];
    }
}

std::string CFluidSynthSettingsManager::Compose() const
{
    std::vector<std::string> items;
    items.reserve(m_settings.size());
    // The map's order makes the text independent of the order of the Set calls: the defaults begin
    // with "synth.chorus.active:1", though the gain is set first.
    for (const auto& [key, value] : m_settings)
        items.push_back(key + kFieldSeparator + value);
    return JoinString(items, kItemSeparator);
}

} // namespace vq
