#pragma once
// One connected dark object of a page area: its vertical runs, column by column, each column's
// runs sorted by start row. An object the scanner makes holds at least one run.

#include "Recognition/Rect.h"
#include "Recognition/VerLine.h"

#include <map>
#include <ostream>
#include <vector>

namespace kestrin {

class VerObject
{
public:
    using Runs = std::vector<VerLine>;

    VerObject() = default;
    VerObject(int column, VerLine run) { m_columns[column].push_back(run); }

    const std::map<int, Runs>& columns() const { return m_columns; }
    // Keeps the column's runs sorted: before any run with an equal or greater start.
    void addRun(int column, VerLine run);
    // Adds all of other's runs; on equal starts this object's run comes first.
    void join(const VerObject& other);
    // Whether the run, in the column, overlaps or touches diagonally a run of the column before.
    bool touchesFromRight(VerLine run, unsigned column) const;
    // The same against the object's last column, whatever its number.
    bool isTouchedFromRight(VerLine run) const;
    void findMinimumBoundingRectangle(Rect& out) const;
    // indent spaces, then "[start, end], " for every run of the last column, and a newline.
    void printRightLine(std::wostream& os, unsigned indent) const;

private:
    static bool touches(const Runs& runs, VerLine run);

    std::map<int, Runs> m_columns;
};

} // namespace kestrin
