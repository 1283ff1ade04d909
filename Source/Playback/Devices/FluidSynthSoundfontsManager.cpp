/*
 * Keeps an ordered list of soundfont entries and translates between the stored form and the file
 * to load. Add folds the default soundfont to its bare name and GetSoundfont expands that name to
 * a path again, so code that needs a file must go through GetSoundfont, not the raw entries. Parse
 * and Compose carry the entries to and from the property text without either translation.
 */
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Tools.h"
#include "Playback/Devices/FluidSynthDevice.h"

#include <algorithm>

namespace vq {

void CFluidSynthSoundfontsManager::InitializeHiddenProperties(IPropertiesOwner& owner)
{
    // The devices' lists are declared with the resolved path, the library's with the bare name
    // that Default stores. GetSoundfont takes both: it resolves the name and returns a path as it
    // is.
    const CString strDefaultPath = CFluidSynthDevice::GetDefaultSoundfontPath(kDefaultSoundfont);
    for (const CFluidSynthDevice::DeviceProperties& properties : CFluidSynthDevice::kProperties)
        owner.CreateItem_string(properties.nSoundfonts, true, strDefaultPath, false);
    CFluidSynthSoundfontsManager library(kLibraryPropertyId);
    library.Default();
    owner.CreateItem_string(kLibraryPropertyId, true, CString(library.Compose()), false);
}

void CFluidSynthSoundfontsManager::Default()
{
    m_entries.assign(1, kDefaultSoundfont);
}

void CFluidSynthSoundfontsManager::Clear()
{
    m_entries.clear();
}

void CFluidSynthSoundfontsManager::Add(const std::string& path)
{
    // The default soundfont resolves to the system's General MIDI soundfont where the program's
    // folder has none; the lists the set-up shows give that path back, which stays the default.
    if (IsDefault(FileName(path.c_str()).ToStdString())
        || path == CFluidSynthDevice::GetDefaultSoundfontPath(CString(kDefaultSoundfont)).GetString())
        m_entries.emplace_back(kDefaultSoundfont);
    else
        m_entries.push_back(path);
}

void CFluidSynthSoundfontsManager::Remove(const std::string& path)
{
    // The comparison is with the stored text, so a default soundfont put in by Add is removed by
    // its bare name, not by the path it was added with.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
}

bool CFluidSynthSoundfontsManager::IsDefault(const std::string& entry)
{
    return entry == kDefaultSoundfont;
}

bool CFluidSynthSoundfontsManager::IsDefault(std::size_t nIndex) const
{
    // The range test comes first, so an index beyond the list is simply not the default.
    return nIndex < m_entries.size() && IsDefault(m_entries[nIndex]);
}

std::string CFluidSynthSoundfontsManager::GetSoundfont(std::size_t nIndex) const
{
    if (nIndex >= m_entries.size())
        return {};
    if (!IsDefault(nIndex))
        return m_entries[nIndex];
    // The name is resolved at each call and the result is not written back, so the entry keeps its
    // bare name.
    return CFluidSynthDevice::GetDefaultSoundfontPath(FileName(m_entries[nIndex].c_str())).ToStdString();
}

void CFluidSynthSoundfontsManager::Parse(const std::string& text)
{
    // Entries are taken as they stand: a default soundfont written as a path stays a path, unlike
    // one given to Add.
    m_entries = SplitString(text, kItemSeparator);
}

std::string CFluidSynthSoundfontsManager::Compose() const
{
    return JoinString(m_entries, kItemSeparator);
}

} // namespace vq
