#include "Recognition/VerObject.h"

#include <algorithm>
#include <climits>

namespace kestrin {

void VerObject::addRun(int column, VerLine run)
{
    Runs& runs = m_columns[column];
    const auto at =
        std::find_if(runs.begin(), runs.end(), [&](const VerLine& existing) { return existing.start >= run.start; });
    runs.insert(at, run);
}

void VerObject::join(const VerObject& other)
{
    for (const auto& [column, theirs] : other.m_columns) {
        const Runs mine = std::move(m_columns[column]);
        Runs merged;
        merged.reserve(mine.size() + theirs.size());
        // std::merge takes from the first range on equal keys.
        std::merge(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(merged),
                   [](const VerLine& a, const VerLine& b) { return a.start < b.start; });
        m_columns[column] = std::move(merged);
    }
}

bool VerObject::touches(const Runs& runs, VerLine run)
{
    // The runs of one column are disjoint and sorted by start, so their ends are sorted too: the
    // first run that ends at or below the row above the run is the only one that can touch it.
    const auto first = std::lower_bound(runs.begin(), runs.end(), run.start - 1,
                                        [](const VerLine& r, int row) { return r.end < row; });
    return first != runs.end() && run.end >= first->start - 1;
}

bool VerObject::touchesFromRight(VerLine run, unsigned column) const
{
    if (column == 0 || m_columns.empty())
        return false;
    // While an object is being scanned its last column is the one before, so that is tried first.
    const int previous = static_cast<int>(column) - 1;
    if (m_columns.rbegin()->first == previous)
        return touches(m_columns.rbegin()->second, run);
    const auto found = m_columns.find(previous);
    return found != m_columns.end() && touches(found->second, run);
}

bool VerObject::isTouchedFromRight(VerLine run) const
{
    return !m_columns.empty() && touches(m_columns.rbegin()->second, run);
}

void VerObject::findMinimumBoundingRectangle(Rect& out) const
{
    if (m_columns.empty()) {
        out = Rect{};
        return;
    }
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const auto& [column, runs] : m_columns)
        for (const VerLine& run : runs) {
            top = std::min(top, run.start);
            bottom = std::max(bottom, run.end);
        }
    const int first = m_columns.begin()->first;
    const int last = m_columns.rbegin()->first;
    out = Rect{first, top, last - first + 1, bottom - top + 1};
}

void VerObject::printRightLine(std::wostream& os, unsigned indent) const
{
    if (m_columns.empty())
        return;
    os << std::wstring(indent, L' ');
    for (const VerLine& run : m_columns.rbegin()->second)
        os << L"[" << run.start << L", " << run.end << L"], ";
    os << L"\n";
    os.flush();
}

} // namespace kestrin
