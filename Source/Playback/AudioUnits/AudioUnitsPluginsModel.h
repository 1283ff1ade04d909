#pragma once
// A list of audio-component instruments kept in a hidden string property: the library (8374) or
// the plug-ins in use (1824, the main one first). The property holds the entries joined by ";",
// each "name|flags|type|subtype|manufacturer" in decimal; malformed entries are skipped when read.
// Only music devices ('aumu') are added from the installed components.

#include "Playback/Setup/NativePluginsModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vq {

class CMacAudioComponent;

class CAudioUnitsPluginsModel : public CNativePluginsModel
{
public:
    static constexpr uint32_t kLibraryProperty = 8374;
    static constexpr uint32_t kInUseProperty = 1824;

    class AUPlugin : public Plugin
    {
    public:
        AUPlugin(const CString& strName, uint8_t nFlags, uint32_t nType, uint32_t nSubType, uint32_t nManufacturer)
            : Plugin(strName, nFlags), m_nType(nType), m_nSubType(nSubType), m_nManufacturer(nManufacturer)
        {}
        std::unique_ptr<Plugin> Clone() const override { return std::make_unique<AUPlugin>(*this); }

        uint32_t m_nType;
        uint32_t m_nSubType;
        uint32_t m_nManufacturer;

        AUPlugin(const AUPlugin&) = default;
        AUPlugin& operator=(const AUPlugin&) = delete;
    };

    CAudioUnitsPluginsModel(uint32_t nPropertyId, QObject* pParent);

    void ParseProperties(const std::string& text) override;
    std::string ComposeProperties() const override;
    QString GetToolTip(int nRow) const override;

    // The index-th installed component of the type (0: any type).
    bool AddMacPlugin(uint32_t nIndex, uint32_t nType);
    bool AddMacPlugin(const CMacAudioComponent& component);
    // The first installed component of that description.
    bool AddMacPlugin(uint32_t nType, uint32_t nSubType, uint32_t nManufacturer);

    const AUPlugin* GetAUPlugin(int nRow) const { return static_cast<const AUPlugin*>(GetPlugin(nRow)); }
};

} // namespace vq
