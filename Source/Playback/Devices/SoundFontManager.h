#pragma once
// What one synthesiser has loaded: each soundfont by the id the synthesiser gave it and the path
// it came from.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vq {

struct SoundFont
{
    int id = -1;
    std::string name;

    // The synthesiser's id names a soundfont; the path does not.
    bool operator==(const SoundFont& other) const { return id == other.id; }
};

class SoundFontManager
{
public:
    // False, and nothing added, when a soundfont with the same id is listed.
    bool Add(const SoundFont& soundFont);
    const SoundFont* Get(int nId) const;
    const SoundFont* Get(const std::string& name) const;
    // Removes every soundfont with the id of the first one of that name; false when none has it.
    bool Remove(const std::string& name);
    std::size_t Count() const { return m_soundFonts.size(); }
    const SoundFont* Last() const { return m_soundFonts.empty() ? nullptr : &m_soundFonts.back(); }
    const SoundFont* Find(const std::function<bool(const SoundFont&)>& accepts) const;

private:
    std::vector<SoundFont> m_soundFonts;
};

} // namespace vq
