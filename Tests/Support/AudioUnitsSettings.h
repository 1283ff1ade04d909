#pragma once
// The sound devices' settings with the two plug-in lists of the "Audio Units" device declared
// (not from the store), the in-use list set as a test asks.

#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"
#include "Support/SoundSettingsOwner.h"

#include <string>

namespace vq::test {

class AudioUnitsSettings : public SoundSettingsOwner
{
public:
    // Stored, the items declared from the settings store are written through to it.
    explicit AudioUnitsSettings(bool bStored = false) : SoundSettingsOwner(bStored)
    {
        CreateItem_string(CAudioUnitsPluginsModel::kInUseProperty, false, CString(), false);
        CreateItem_string(CAudioUnitsPluginsModel::kLibraryProperty, false, CString(), false);
    }
    void SetInUse(const std::string& text)
    {
        SetHiddenPropertyValue_string(CAudioUnitsPluginsModel::kInUseProperty, CString(text));
    }
};

// The settings entry of an instrument: name|flags|type|subtype|manufacturer.
inline std::string PluginEntry(const char* pszName, int nFlags, uint32_t nType, uint32_t nSubType,
                               uint32_t nManufacturer)
{
    return std::string(pszName) + "|" + std::to_string(nFlags) + "|" + std::to_string(nType) + "|"
           + std::to_string(nSubType) + "|" + std::to_string(nManufacturer);
}

} // namespace vq::test
