#pragma once
// The sound devices' settings declared as the program declares them, the global properties
// owner while it lives; a stored set writes through to the settings store. The previous owner
// comes back afterwards.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

#include <string>

namespace vq::test {

// The device of that kind gets these settings (added to the defaults) and soundfonts, in the
// settings of the owner in force.
inline void StoreSoundDevice(IPropertiesOwner& owner, int nKind, const std::string& settings,
                             const std::string& soundfonts)
{
    const CFluidSynthDevice::DeviceProperties& properties = CFluidSynthDevice::kProperties.at(nKind);
    CFluidSynthSettingsManager stored = CFluidSynthSettingsManager::Defaults(properties.nSettings);
    CFluidSynthSettingsManager added(properties.nSettings);
    added.Parse(settings);
    for (const auto& [key, value] : added.GetSettings())
        stored.Set(key, value);
    stored.Save();
    owner.SetHiddenPropertyValue_string(properties.nSoundfonts, CString(soundfonts));
}

class SoundSettingsOwner : public IPropertiesOwner
{
public:
    explicit SoundSettingsOwner(bool bStored)
    {
        InitializeHiddenProperties(bStored);
        CFluidSynthSoundfontsManager::InitializeHiddenProperties(*this);
        for (const CFluidSynthDevice::DeviceProperties& properties : CFluidSynthDevice::kProperties)
            CFluidSynthSettingsManager::InitializeHiddenProperties(*this, properties.nSettings);
        CreateItem_string(CAudioUnitsViewSizesManager::kPropertyId, true,
                          CString(CAudioUnitsViewSizesManager::Defaults().Compose()), false);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~SoundSettingsOwner() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    SoundSettingsOwner(const SoundSettingsOwner&) = delete;
    SoundSettingsOwner& operator=(const SoundSettingsOwner&) = delete;

    // The device of that kind gets these settings (added to the defaults) and soundfonts.
    void SetDevice(int nKind, const std::string& settings, const std::string& soundfonts)
    {
        StoreSoundDevice(*this, nKind, settings, soundfonts);
    }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

} // namespace vq::test
