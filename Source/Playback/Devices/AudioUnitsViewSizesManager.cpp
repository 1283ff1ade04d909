/*
 * Converts a stored property string into a map of window sizes by name and back again. Parse
 * replaces the whole map and skips malformed items one by one, while Compose writes the map out in
 * its sorted order. Setting a size changes the map alone, so it reaches the text at the next
 * Compose.
 */
#include "Playback/Devices/AudioUnitsViewSizesManager.h"

#include "Mac/MacMFC/Tools.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

namespace vq {

namespace {

// A decimal number at the start of the field (white space and a sign allowed, the rest
// ignored), within the signed 32-bit range.
std::optional<int> ReadNumber(const std::string& field)
{
    const char* pBegin = field.c_str();
    char* pEnd = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long nValue = std::strtoll(pBegin, &pEnd, 10);
    // An unmoved pEnd means no digits, as in an empty field. 3000000000 fits a long long but not
    // an int and is refused as well.
    if (pEnd == pBegin || errno == ERANGE || nValue < std::numeric_limits<int>::min()
        || nValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(nValue);
}

} // namespace

CAudioUnitsViewSizesManager CAudioUnitsViewSizesManager::Defaults()
{
    CAudioUnitsViewSizesManager sizes;
    sizes.SetSize("Garritan: ARIA Player", CSize(870, 585));
    sizes.SetSize("UVI: UVIWorkstation", CSize(721, 650));
    return sizes;
}

void CAudioUnitsViewSizesManager::SetSize(const std::string& name, const CSize& size)
{
    if (!name.empty())
        m_sizes[name] = size;
}

CSize CAudioUnitsViewSizesManager::GetSize(const std::string& name) const
{
    const auto it = m_sizes.find(name);
    return it == m_sizes.end() ? CSize(0, 0) : it->second;
}

bool CAudioUnitsViewSizesManager::ContainsSize(const std::string& name) const
{
    return m_sizes.count(name) != 0;
}

void CAudioUnitsViewSizesManager::Parse(const std::string& text)
{
    m_sizes.clear();
    for (const std::string& item : SplitString(text, kItemSeparator)) {
        const std::vector<std::string> fields = SplitString(item, kFieldSeparator);
        if (fields.size() != 3 || fields[0].empty())
            continue;
        const std::optional<int> nWidth = ReadNumber(fields[1]);
        const std::optional<int> nHeight = ReadNumber(fields[2]);
        // Both numbers must be readable; a name that comes twice keeps its last size.
        if (nWidth && nHeight)
            m_sizes[fields[0]] = CSize(*nWidth, *nHeight);
    }
}

std::string CAudioUnitsViewSizesManager::Compose() const
{
    std::vector<std::string> items;
    items.reserve(m_sizes.size());
    for (const auto& [name, size] : m_sizes)
        items.push_back(name + kFieldSeparator + std::to_string(size.cx) + kFieldSeparator + std::to_string(size.cy));
    return JoinString(items, kItemSeparator);
}

} // namespace vq
