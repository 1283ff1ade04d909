#pragma once
// The spans of a part's staves by the columns they cover, as the last check of the spans left
// them, so that a relayout after an edit finds the spans over its changed columns without
// walking every staff's list. A staff's entries stand while its list is unchanged (the staff
// counts every change of it) and the part has the same columns; otherwise the staff is indexed
// afresh from its list.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

class CLongChunkData;
class CStaff;
class CSystem;

class CSpanColumnIndex
{
public:
    // The columns a span covers; unknown ones (no measures, or measures the part cannot place)
    // make the span picked at every relayout.
    struct Range
    {
        static constexpr uint32_t kUnknown = UINT32_MAX;
        uint32_t nFirst = kUnknown;
        uint32_t nLast = kUnknown;
        bool IsKnown() const { return nFirst != kUnknown; }
    };
    using RangeOf = std::function<Range(CLongChunkData*)>;
    struct Entry
    {
        CLongChunkData* pSpan = nullptr;
        // The span's place in its staff's list.
        uint32_t nOrdinal = 0;
        Range range;
    };

    // Whether the index was made over these columns; a change of them empties it.
    bool IsOver(const std::vector<CSystem*>& columns) const { return columns == m_columns; }
    void Reset(const std::vector<CSystem*>& columns, size_t nRows);
    // Whether the row's entries stand for the staff's list as it is now.
    bool Holds(size_t nRow, const CStaff* pStaff) const;
    // Indexes the row afresh from the staff's list, each span with its range.
    void Index(size_t nRow, const CStaff& staff, const RangeOf& rangeOf);
    // Indexes the row from the entries of a walk over the staff's list as it is now.
    void Index(size_t nRow, const CStaff& staff, const std::vector<Entry>& entries);
    // The entries over the changed columns (ascending) and those of unknown range, each once,
    // in the list's order.
    std::vector<Entry> Picks(size_t nRow, const std::vector<uint32_t>& changed) const;
    // The picked spans' ranges as they are after their check; the list itself is unchanged.
    void Update(size_t nRow, const std::vector<Entry>& picks, const RangeOf& rangeOf);
    size_t GetRows() const { return m_rows.size(); }

private:
    struct Row
    {
        const CStaff* pStaff = nullptr;
        uint32_t nEdits = 0;
        bool bIndexed = false;
        std::vector<std::vector<Entry>> byColumn;
        std::vector<Entry> unknown;
    };
    void Add(Row& row, const Entry& entry);
    void Remove(Row& row, const Entry& entry);

    std::vector<CSystem*> m_columns;
    std::vector<Row> m_rows;
};

} // namespace vq
