#pragma once
// The first position of every id of a load-time id list. A container offered each object its
// list names looks the position up here, so that connecting a list of thousands of ids stays
// linear instead of searching the list once for every object.
//
// Most lists are short (a stem's notes, a barline's jumps): up to kLinear ids are searched in
// the list itself, so the index costs a loaded object no more than one pointer. Longer lists
// get a table sorted by id, searched by halves.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CLoadIndex
{
public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    template <class Ids>
    void Build(const Ids& ids)
    {
        Clear();
        if (ids.size() <= kLinear)
            return;
        m_pSorted = std::make_unique<std::vector<Entry>>();
        m_pSorted->reserve(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            m_pSorted->push_back({ids[i], static_cast<uint32_t>(i)});
        // Stable, so that of two equal ids the earlier position comes first and stays.
        std::stable_sort(m_pSorted->begin(), m_pSorted->end(), ByID);
        m_pSorted->erase(std::unique(m_pSorted->begin(), m_pSorted->end(),
                                     [](const Entry& a, const Entry& b) { return a.id == b.id; }),
                         m_pSorted->end());
    }
    // The list's last id was just appended: it keeps an earlier position.
    template <class Ids>
    void Added(const Ids& ids)
    {
        if (ids.empty())
            return;
        if (!m_pSorted) {
            if (ids.size() > kLinear)
                Build(ids);
            return;
        }
        const Entry entry{ids[ids.size() - 1], static_cast<uint32_t>(ids.size() - 1)};
        const auto at = std::lower_bound(m_pSorted->begin(), m_pSorted->end(), entry, ByID);
        if (at == m_pSorted->end() || at->id != entry.id)
            m_pSorted->insert(at, entry);
    }
    // The first position of the id in the list this index was built on.
    template <class Ids>
    size_t Find(const Ids& ids, uint32_t id) const
    {
        if (!m_pSorted) {
            const auto at = std::find(ids.begin(), ids.end(), id);
            return at == ids.end() ? kNotListed : static_cast<size_t>(at - ids.begin());
        }
        const auto at = std::lower_bound(m_pSorted->begin(), m_pSorted->end(), Entry{id, 0}, ByID);
        return at == m_pSorted->end() || at->id != id ? kNotListed : at->position;
    }
    void Clear() { m_pSorted.reset(); }

private:
    static constexpr size_t kLinear = 8;
    // A load-time list holds far fewer than 2^32 ids (CLoadIDLists::kMaxIDs), so a position
    // takes four bytes: a staff's and a system's tables of their measures stay until the parts
    // finish, at the load's highest use of memory.
    struct Entry
    {
        uint32_t id;
        uint32_t position;
    };
    static bool ByID(const Entry& a, const Entry& b) { return a.id < b.id; }

    std::unique_ptr<std::vector<Entry>> m_pSorted;
};

} // namespace vq
