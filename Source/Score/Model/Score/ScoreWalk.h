#pragma once

// Walks over the score's levels for the passes that hand one edit down to every part, grid,
// staff, system, measure, page or spanning symbol. Each takes the level it starts from as a
// template parameter, so that this header needs none of the model's headers: the caller has
// them. An `Any` walk visits every item too, never stopping early, and says whether any visit
// returned true.

#include <algorithm>
#include <cstddef>
#include <list>
#include <vector>

namespace vq {

class CLongChunkData;

// An `Every` walk is its `Any` walk with a visit that never reports a change.
template <class Visit>
auto NoChange(Visit& visit)
{
    return [&visit](auto&... items) {
        visit(items...);
        return false;
    };
}

// Every item of a list of pointers in list order; an empty slot (a measure's only while
// loading) is passed over.
template <class T, class Visit>
bool AnyIn(const std::vector<T*>& items, Visit visit)
{
    bool bAny = false;
    for (T* pItem : items) {
        if (pItem)
            bAny |= visit(*pItem);
    }
    return bAny;
}

template <class T, class Visit>
void EveryIn(const std::vector<T*>& items, Visit visit)
{
    AnyIn(items, NoChange(visit));
}

// The grid (CSystemManager) of every part that has one, in score order.
template <class Part, class Visit>
bool AnyManager(const std::vector<Part*>& parts, Visit visit)
{
    return AnyIn(parts, [&](Part& part) {
        auto* pManager = part.GetSystemManager();
        return pManager && visit(*pManager);
    });
}

template <class Part, class Visit>
void EveryManager(const std::vector<Part*>& parts, Visit visit)
{
    AnyManager(parts, NoChange(visit));
}

// Every staff of a grid in row order.
template <class Grid, class Visit>
bool AnyStaff(const Grid& grid, Visit visit)
{
    bool bAny = false;
    for (int row = 0; row < grid.GetNumOfStaffs(); ++row) {
        if (auto* pStaff = grid.GetStaffRef(row))
            bAny |= visit(*pStaff);
    }
    return bAny;
}

template <class Grid, class Visit>
void EveryStaff(const Grid& grid, Visit visit)
{
    AnyStaff(grid, NoChange(visit));
}

// Every measure of a grid, staff by staff, each staff's in slot order.
template <class Grid, class Visit>
void EveryMeasure(const Grid& grid, Visit visit)
{
    EveryStaff(grid, [&](auto& staff) {
        for (size_t n = 0; n < staff.GetNumMeasures(); ++n) {
            if (auto* pMeasure = staff.GetMeasureRef(n))
                visit(*pMeasure);
        }
    });
}

// Every system (column) of a grid, first to last.
template <class Grid, class Visit>
bool AnySystem(const Grid& grid, Visit visit)
{
    bool bAny = false;
    for (size_t column = 0; column < grid.GetNumOfSystems(); ++column) {
        if (auto* pSystem = grid.GetSystemRef(static_cast<int>(column)))
            bAny |= visit(*pSystem);
    }
    return bAny;
}

template <class Grid, class Visit>
void EverySystem(const Grid& grid, Visit visit)
{
    AnySystem(grid, NoChange(visit));
}

// Columns first to last: first -1 is the first system, last -1 the last one; nothing when
// last lies before first.
template <class Grid, class Visit>
void EverySystemInRange(const Grid& grid, int nFirst, int nLast, Visit visit)
{
    const int count = static_cast<int>(grid.GetNumOfSystems());
    const int last = nLast == -1 ? count - 1 : std::min(nLast, count - 1);
    for (int column = std::max(nFirst, 0); column <= last; ++column) {
        if (auto* pSystem = grid.GetSystemRef(column))
            visit(*pSystem);
    }
}

// Every measure of one system, top row first, visited as (measure, row).
template <class System, class Visit>
void EveryMeasureInColumn(const System& system, Visit visit)
{
    for (size_t row = 0; row < system.GetNumMeasures(); ++row) {
        if (auto* pMeasure = system.GetMeasureRef(static_cast<int>(row)))
            visit(*pMeasure, static_cast<int>(row));
    }
}

// Every spanning symbol of the class, over a copy of the list: a change may take a span out
// of it.
template <class Span, class Visit>
void EverySpanOf(const std::list<CLongChunkData*>& spans, Visit visit)
{
    const std::vector<CLongChunkData*> copy(spans.begin(), spans.end());
    for (CLongChunkData* pSpan : copy) {
        if (auto* pOfClass = dynamic_cast<Span*>(pSpan))
            visit(*pOfClass);
    }
}

// Every page of a part's current layout, visited as (index, page).
template <class Part, class Visit>
void EveryPage(const Part& part, Visit visit)
{
    for (int n = 0; n < part.GetNumberOfPages(); ++n) {
        if (auto* pPage = part.GetPage(n))
            visit(n, *pPage);
    }
}

// The pages of a part whose rectangle with its shadow meets the clip, visited as (index, page).
template <class Part, class DC, class Rect, class Visit>
void EveryPageInClip(const Part& part, const DC& dc, const Rect& clip, Visit visit)
{
    EveryPage(part, [&](int n, auto& page) {
        const Rect rect = dc.GetPageWithShadowRect(page.GetScorePageIndex());
        Rect common;
        if (common.IntersectRect(&rect, &clip))
            visit(n, page);
    });
}

} // namespace vq
