// The spans of a part's staves by the columns they cover.

#include "Score/Model/Grid/SpanColumnIndex.h"

#include "Score/Model/Staff/Staff.h"

#include <algorithm>

namespace vq {

void CSpanColumnIndex::Reset(const std::vector<CSystem*>& columns, size_t nRows)
{
    m_columns = columns;
    // Cleared before resizing, since resize alone would keep surviving rows with entries for the
    // old columns. Every row is unindexed until Index fills it.
    m_rows.clear();
    m_rows.resize(nRows);
}

bool CSpanColumnIndex::Holds(size_t nRow, const CStaff* pStaff) const
{
    if (nRow >= m_rows.size() || !pStaff)
        return false;
    const Row& row = m_rows[nRow];
    // The edit count tells whether the staff's span list changed since the row was indexed; the
    // pointer catches another staff now standing at this row.
    return row.bIndexed && row.pStaff == pStaff && row.nEdits == pStaff->GetLongSymbolEdits();
}

void CSpanColumnIndex::Add(Row& row, const Entry& entry)
{
    // A range that is unknown, reversed or past the last column goes to the list that Picks always
    // returns, so the span is not missed. A range of 2 to 4 puts a copy in columns 2, 3 and 4.
    if (!entry.range.IsKnown() || entry.range.nLast >= row.byColumn.size() || entry.range.nFirst > entry.range.nLast) {
        row.unknown.push_back(entry);
        return;
    }
    for (uint32_t column = entry.range.nFirst; column <= entry.range.nLast; ++column)
        row.byColumn[column].push_back(entry);
}

void CSpanColumnIndex::Remove(Row& row, const Entry& entry)
{
    const auto drop = [&entry](std::vector<Entry>& entries) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&entry](const Entry& each) { return each.pSpan == entry.pSpan; }),
                      entries.end());
    };
    // The same test as in Add, so the entry must carry the range it was added under; with a newer
    // range, old copies would stay behind.
    if (!entry.range.IsKnown() || entry.range.nLast >= row.byColumn.size() || entry.range.nFirst > entry.range.nLast) {
        drop(row.unknown);
        return;
    }
    for (uint32_t column = entry.range.nFirst; column <= entry.range.nLast; ++column)
        drop(row.byColumn[column]);
}

void CSpanColumnIndex::Index(size_t nRow, const CStaff& staff, const RangeOf& rangeOf)
{
    std::vector<Entry> entries;
    entries.reserve(staff.GetLongSymbols().size());
    uint32_t nOrdinal = 0;
    // The ordinal is the span's place in the staff's list, by which Picks restores that order.
    for (CLongChunkData* pSpan : staff.GetLongSymbols())
        entries.push_back(Entry{pSpan, nOrdinal++, rangeOf(pSpan)});
    Index(nRow, staff, entries);
}

void CSpanColumnIndex::Index(size_t nRow, const CStaff& staff, const std::vector<Entry>& entries)
{
    if (nRow >= m_rows.size())
        return;
    Row& row = m_rows[nRow];
    row.pStaff = &staff;
    row.nEdits = staff.GetLongSymbolEdits();
    row.bIndexed = true;
    // The width comes from the last Reset, which has to run first.
    row.byColumn.assign(m_columns.size(), {});
    row.unknown.clear();
    for (const Entry& entry : entries)
        Add(row, entry);
}

std::vector<CSpanColumnIndex::Entry> CSpanColumnIndex::Picks(size_t nRow, const std::vector<uint32_t>& changed) const
{
    std::vector<Entry> picks;
    if (nRow >= m_rows.size())
        return picks;
    const Row& row = m_rows[nRow];
    picks = row.unknown;
    for (const uint32_t column : changed) {
        if (column < row.byColumn.size())
            picks.insert(picks.end(), row.byColumn[column].begin(), row.byColumn[column].end());
    }
    // A span over several changed columns is found once for each.
    std::sort(picks.begin(), picks.end(), [](const Entry& a, const Entry& b) { return a.nOrdinal < b.nOrdinal; });
    // Works only on sorted entries, as unique drops just neighbours. With columns 2 and 3 changed,
    // a span over 2 to 4 is collected twice and returned once.
    picks.erase(std::unique(picks.begin(), picks.end(),
                            [](const Entry& a, const Entry& b) { return a.nOrdinal == b.nOrdinal; }),
                picks.end());
    return picks;
}

void CSpanColumnIndex::Update(size_t nRow, const std::vector<Entry>& picks, const RangeOf& rangeOf)
{
    if (nRow >= m_rows.size())
        return;
    Row& row = m_rows[nRow];
    for (const Entry& pick : picks) {
        // The pick's old range finds the copies to drop; only then is the span filed under its new
        // range. The row's edit count stays as Index took it.
        Remove(row, pick);
        Add(row, Entry{pick.pSpan, pick.nOrdinal, rangeOf(pick.pSpan)});
    }
}

} // namespace vq
