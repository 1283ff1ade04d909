#pragma once
// Hierarchy levels of the score objects' tags: containers come before their contents, so that
// an object list sorted by level connects and renumbers parents before children.

#include "Score/File/ZAZTag.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace vq {

class CHierarchy
{
public:
    struct Entry
    {
        uint32_t tag;
        int level;
    };

    // The table in its order of definition. Levels 38 to 41 are not used; "pdv~" shares level
    // 77 with every tag outside the table and "lpv~" lies above it.
    static constexpr std::array<Entry, 77> kTable = {{
        {ZAZTag("scor"), 0},  {ZAZTag("part"), 1},  {ZAZTag("staf"), 2},  {ZAZTag("syst"), 3},  {ZAZTag("brln"), 4},
        {ZAZTag("meas"), 5},  {ZAZTag("vert"), 6},  {ZAZTag("stem"), 7},  {ZAZTag("tstm"), 7},  {ZAZTag("rest"), 8},
        {ZAZTag("note"), 9},  {ZAZTag("tnot"), 9},  {ZAZTag("clef"), 10}, {ZAZTag("bea~"), 11}, {ZAZTag("bea-"), 12},
        {ZAZTag("temp"), 13}, {ZAZTag("dyns"), 14}, {ZAZTag("pedl"), 15}, {ZAZTag("brth"), 16}, {ZAZTag("fing"), 17},
        {ZAZTag("slu~"), 18}, {ZAZTag("slu-"), 19}, {ZAZTag("slu["), 20}, {ZAZTag("slu]"), 21}, {ZAZTag("tie~"), 22},
        {ZAZTag("tie-"), 23}, {ZAZTag("gli~"), 24}, {ZAZTag("gli-"), 25}, {ZAZTag("dyn~"), 26}, {ZAZTag("dyn-"), 27},
        {ZAZTag("dyn["), 28}, {ZAZTag("dyn]"), 29}, {ZAZTag("cre~"), 30}, {ZAZTag("cre-"), 31}, {ZAZTag("cre["), 32},
        {ZAZTag("cre]"), 33}, {ZAZTag("acc~"), 34}, {ZAZTag("acc-"), 35}, {ZAZTag("acc["), 36}, {ZAZTag("acc]"), 37},
        {ZAZTag("al8~"), 42}, {ZAZTag("al8-"), 43}, {ZAZTag("al8["), 44}, {ZAZTag("al8]"), 45}, {ZAZTag("tri~"), 46},
        {ZAZTag("tri-"), 47}, {ZAZTag("tri["), 48}, {ZAZTag("tri]"), 49}, {ZAZTag("tup~"), 50}, {ZAZTag("tup-"), 51},
        {ZAZTag("tup["), 52}, {ZAZTag("tup]"), 53}, {ZAZTag("ped~"), 54}, {ZAZTag("ped-"), 55}, {ZAZTag("ped^"), 56},
        {ZAZTag("oss~"), 57}, {ZAZTag("oss-"), 58}, {ZAZTag("oss["), 59}, {ZAZTag("oss]"), 60}, {ZAZTag("guch"), 61},
        {ZAZTag("tmsg"), 62}, {ZAZTag("kysg"), 63}, {ZAZTag("repe"), 64}, {ZAZTag("arpg"), 65}, {ZAZTag("text"), 66},
        {ZAZTag("chpr"), 67}, {ZAZTag("kepr"), 68}, {ZAZTag("ctrl"), 69}, {ZAZTag("bend"), 70}, {ZAZTag("meta"), 71},
        {ZAZTag("sysx"), 72}, {ZAZTag("expr"), 73}, {ZAZTag("tre-"), 74}, {ZAZTag("tre~"), 75}, {ZAZTag("pchg"), 76},
        {ZAZTag("pdv~"), 77}, {ZAZTag("lpv~"), 78},
    }};

    // Built entirely at compile time, so the shared instance needs no start-up work.
    constexpr CHierarchy() : m_sorted(kTable)
    {
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    }

    // The tag's level; a tag outside the table gets the number of entries, above every level
    // but the last one.
    constexpr int GetHierarchy(uint32_t tag) const
    {
        const auto found = std::lower_bound(m_sorted.begin(), m_sorted.end(), tag,
                                            [](const Entry& entry, uint32_t wanted) { return entry.tag < wanted; });
        if (found != m_sorted.end() && found->tag == tag)
            return found->level;
        return static_cast<int>(m_sorted.size());
    }

    constexpr size_t GetCount() const { return m_sorted.size(); }

private:
    std::array<Entry, 77> m_sorted;
};

// The ordering of the hierarchy sort, with the one shared table.
struct HierarchyCompare
{
    static constexpr CHierarchy hierarchy{};
};

} // namespace vq
