#pragma once
// Hierarchy levels of the score objects' tags: containers come before their contents, so that
// an object list sorted by level connects and renumbers parents before children. The levels are
// the record kinds' (RecordKinds.h); this is their reader for the sort.

#include "Score/File/RecordKinds.h"
#include "Score/File/ZAZTag.h"

#include <cstddef>
#include <cstdint>

namespace vq {

class CHierarchy
{
public:
    constexpr CHierarchy() = default;

    // The tag's level; a tag without one gets the number of levelled kinds, above every level
    // but the last one.
    int GetHierarchy(uint32_t tag) const
    {
        const RecordKind* pKind = FindRecordKind(tag);
        if (pKind && pKind->level != RecordKind::kNoLevel)
            return pKind->level;
        return static_cast<int>(GetCount());
    }

    // The number of kinds with a level.
    static size_t GetCount()
    {
        static const size_t count = [] {
            size_t n = 0;
            for (const RecordKind& kind : GetRecordKinds())
                n += kind.level != RecordKind::kNoLevel ? 1 : 0;
            return n;
        }();
        return count;
    }
};

// The ordering of the hierarchy sort, with the one shared table.
struct HierarchyCompare
{
    static constexpr CHierarchy hierarchy{};
};

} // namespace vq
