#pragma once
// The FluidSynth settings of one sound-font device: setting names and their value texts,
// "name:value" items in name order. The device applies each by the type FluidSynth gives it.

#include "Playback/Devices/PropertyStringManager.h"

#include <map>

namespace vq {

class IPropertiesOwner;

class CFluidSynthSettingsManager : public CPropertyStringManager
{
public:
    explicit CFluidSynthSettingsManager(uint32_t nPropertyId) : CPropertyStringManager(nPropertyId) {}

    // Declares the hidden string property with the default settings as its default; a stored
    // value wins.
    static void InitializeHiddenProperties(IPropertiesOwner& owner, uint32_t nPropertyId);
    // The default settings: gain, bank-select mode and chorus.
    static CFluidSynthSettingsManager Defaults(uint32_t nPropertyId);

    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, int nValue);
    // Six digits after the point (0.3 gives "0.300000").
    void Set(const std::string& key, float fValue);
    // The value, or the empty text.
    std::string Get(const std::string& key) const;
    bool Exists(const std::string& key) const;
    const std::map<std::string, std::string>& GetSettings() const { return m_settings; }

    void Parse(const std::string& text) override;
    std::string Compose() const override;

    static constexpr char kFieldSeparator = ':';
    // FluidSynth's own default. At five times that a full score of sixteen staves at mf and f
    // already passes full scale; at this gain it keeps some 12 dB below it. A gain the user
    // stored is kept.
    static constexpr float kDefaultGain = 0.2f;

private:
    std::map<std::string, std::string> m_settings;
};

} // namespace vq
