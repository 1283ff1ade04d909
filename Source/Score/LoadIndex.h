#pragma once
// The first position of every id of a load-time id list. A container offered each object its
// list names looks the position up here, so that connecting a list of thousands of ids stays
// linear instead of searching the list once for every object.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vq {

class CLoadIndex
{
public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    void Build(const std::vector<uint32_t>& ids)
    {
        m_first.clear();
        m_first.reserve(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            m_first.emplace(ids[i], i);
    }
    // An id appended to the list: it keeps an earlier position.
    void Add(uint32_t id, size_t nPosition) { m_first.emplace(id, nPosition); }
    size_t Find(uint32_t id) const
    {
        const auto found = m_first.find(id);
        return found == m_first.end() ? kNotListed : found->second;
    }
    void Clear() { m_first = {}; }

private:
    std::unordered_map<uint32_t, size_t> m_first;
};

} // namespace vq
