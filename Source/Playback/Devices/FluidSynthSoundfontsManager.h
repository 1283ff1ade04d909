#pragma once
// A list of soundfont files, one per item. The program's default soundfont is stored by its bare
// name wherever it lies, so the list follows the program when it moves; every other soundfont by
// its full path.

#include "Playback/Devices/PropertyStringManager.h"

#include <cstddef>
#include <vector>

namespace vq {

class IPropertiesOwner;

class CFluidSynthSoundfontsManager : public CPropertyStringManager
{
public:
    explicit CFluidSynthSoundfontsManager(uint32_t nPropertyId) : CPropertyStringManager(nPropertyId) {}

    // Declares the four devices' lists with the default soundfont's path, and the soundfont
    // library with the default list.
    static void InitializeHiddenProperties(IPropertiesOwner& owner);

    void Default();
    void Clear();
    // The default soundfont, by its name or the path it resolves to, is stored by its name.
    // Duplicates are not checked.
    void Add(const std::string& path);
    // Removes every entry equal to the path.
    void Remove(const std::string& path);
    static bool IsDefault(const std::string& entry);
    bool IsDefault(std::size_t nIndex) const;
    // The file to load for an entry (the default name resolved); empty beyond the list.
    std::string GetSoundfont(std::size_t nIndex) const;
    std::size_t Count() const { return m_entries.size(); }
    const std::vector<std::string>& GetEntries() const { return m_entries; }

    void Parse(const std::string& text) override;
    std::string Compose() const override;

    static constexpr const char* kDefaultSoundfont = "FluidR3_GM.sf2";
    // The soundfont library the set-up offers.
    static constexpr uint32_t kLibraryPropertyId = 8392;

private:
    std::vector<std::string> m_entries;
};

} // namespace vq
