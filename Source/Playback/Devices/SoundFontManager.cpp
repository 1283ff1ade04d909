/*
 * Keeps the loaded soundfonts in the order they were added, unique by id though not by name, with
 * both lookups sharing one linear search.
 */
#include "Playback/Devices/SoundFontManager.h"

#include <algorithm>

namespace vq {

bool SoundFontManager::Add(const SoundFont& soundFont)
{
    if (Get(soundFont.id) != nullptr)
        return false;
    m_soundFonts.push_back(soundFont);
    return true;
}

const SoundFont* SoundFontManager::Get(int nId) const
{
    return Find([nId](const SoundFont& soundFont) { return soundFont.id == nId; });
}

const SoundFont* SoundFontManager::Get(const std::string& name) const
{
    return Find([&name](const SoundFont& soundFont) { return soundFont.name == name; });
}

bool SoundFontManager::Remove(const std::string& name)
{
    const SoundFont* pFound = Get(name);
    if (pFound == nullptr)
        return false;
    // Copied first because erasing shifts the vector's elements: a reference into it could take on
    // another id while the comparison is still running.
    const SoundFont found = *pFound;
    m_soundFonts.erase(std::remove(m_soundFonts.begin(), m_soundFonts.end(), found), m_soundFonts.end());
    return true;
}

const SoundFont* SoundFontManager::Find(const std::function<bool(const SoundFont&)>& accepts) const
{
    const auto it = std::find_if(m_soundFonts.begin(), m_soundFonts.end(), accepts);
    return it == m_soundFonts.end() ? nullptr : &*it;
}

} // namespace vq
