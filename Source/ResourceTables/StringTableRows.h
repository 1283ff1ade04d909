#pragma once
// The rows of the string table, generated at build time from Strings.tsv.

#include <span>

namespace vq {

struct StringTableRow
{
    unsigned int id;
    const char* text; // UTF-8, the source text of translation
    bool translate;   // false for names that must read the same in every language
};

// All rows, sorted by id, each id once.
std::span<const StringTableRow> GetStringTableRows();

} // namespace vq
