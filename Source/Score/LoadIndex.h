#pragma once
// The first position of every id of a load-time id list. A container offered each object its
// list names looks the position up here, so that connecting a list of thousands of ids stays
// linear instead of searching the list once for every object.
//
// Most lists are short (a stem's notes, a barline's jumps): up to kInline ids are kept in the
// index itself and searched in place, so a loaded score does not pay a heap block for each of
// its hundred thousand stems. Longer lists are kept sorted by id and searched by halves.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CLoadIndex
{
public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    void Build(const std::vector<uint32_t>& ids)
    {
        Clear();
        if (ids.size() <= kInline) {
            for (size_t i = 0; i < ids.size(); ++i)
                Add(ids[i], i);
            return;
        }
        m_sorted.reserve(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            m_sorted.push_back({ids[i], i});
        // Stable, so that of two equal ids the earlier position comes first and stays.
        std::stable_sort(m_sorted.begin(), m_sorted.end(), ByID);
        m_sorted.erase(
            std::unique(m_sorted.begin(), m_sorted.end(), [](const Entry& a, const Entry& b) { return a.id == b.id; }),
            m_sorted.end());
    }
    // An id appended to the list: it keeps an earlier position.
    void Add(uint32_t id, size_t nPosition)
    {
        if (m_sorted.empty()) {
            for (size_t i = 0; i < m_nInline; ++i) {
                if (m_inline[i].id == id)
                    return;
            }
            if (m_nInline < kInline) {
                m_inline[m_nInline++] = {id, nPosition};
                return;
            }
            m_sorted.assign(m_inline.begin(), m_inline.begin() + static_cast<ptrdiff_t>(m_nInline));
            std::sort(m_sorted.begin(), m_sorted.end(), ByID);
            m_nInline = 0;
        }
        const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), Entry{id, 0}, ByID);
        if (at == m_sorted.end() || at->id != id)
            m_sorted.insert(at, {id, nPosition});
    }
    size_t Find(uint32_t id) const
    {
        if (m_sorted.empty()) {
            for (size_t i = 0; i < m_nInline; ++i) {
                if (m_inline[i].id == id)
                    return m_inline[i].position;
            }
            return kNotListed;
        }
        const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), Entry{id, 0}, ByID);
        return at == m_sorted.end() || at->id != id ? kNotListed : at->position;
    }
    void Clear()
    {
        m_sorted = {};
        m_nInline = 0;
    }

private:
    static constexpr size_t kInline = 2;
    struct Entry
    {
        uint32_t id;
        size_t position;
    };
    static bool ByID(const Entry& a, const Entry& b) { return a.id < b.id; }

    std::array<Entry, kInline> m_inline{};
    size_t m_nInline = 0;
    std::vector<Entry> m_sorted;
};

} // namespace vq
