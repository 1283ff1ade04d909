// The arrangement of a part's systems into lines and of lines into pages.
#include "Score/File/TagCast.h"
#include "Score/Model/Grid/SpanColumnIndex.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LayoutChanges.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Time/PunctuationArranger.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace vq {

namespace {

int64_t InsideWidth(const CPageInfo& info)
{
    return int64_t(info.width) - info.leftMargin - info.rightMargin;
}

// The changed columns as a running count, so that whether a span covers one is one subtraction.
class ChangedColumns
{
public:
    explicit ChangedColumns(size_t nColumns) : m_counts(nColumns + 1, 0) {}
    void Mark(size_t nColumn) { m_counts[nColumn + 1] = 1; }
    void Finish()
    {
        for (size_t i = 1; i < m_counts.size(); ++i)
            m_counts[i] += m_counts[i - 1];
    }
    bool AnyIn(size_t nFirst, size_t nLast) const { return m_counts[nLast + 1] != m_counts[nFirst]; }

private:
    std::vector<uint32_t> m_counts;
};

bool PagesHoldTheirLines(const PagesStorageType& pages)
{
    for (size_t nPage = 0; nPage < pages.size(); ++nPage) {
        const auto* pNext = nPage + 1 < pages.size() ? pages[nPage + 1] : nullptr;
        CZAZSystem* pNextFirst = pNext && !pNext->GetSystems().empty() ? pNext->GetSystems().front() : nullptr;
        if (!pages[nPage]->HoldsItsLines(pNextFirst))
            return false;
    }
    return true;
}

// Each list's entries in its order, the lists walked side by side: a large score's list nodes
// lie apart in the heap and each waits on memory, and a walk that steps every list in turn waits
// for one node of each list at once instead of for every node after the other.
std::vector<std::vector<CLongChunkData*>> TakeLists(const std::vector<const std::list<CLongChunkData*>*>& lists)
{
    using Cursor = std::list<CLongChunkData*>::const_iterator;
    std::vector<std::vector<CLongChunkData*>> taken(lists.size());
    std::vector<std::pair<Cursor, Cursor>> cursors;
    std::vector<size_t> rows;
    for (size_t row = 0; row < lists.size(); ++row) {
        if (!lists[row] || lists[row]->empty())
            continue;
        taken[row].reserve(lists[row]->size());
        cursors.emplace_back(lists[row]->begin(), lists[row]->end());
        rows.push_back(row);
    }
    while (!cursors.empty()) {
        size_t nKept = 0;
        for (size_t i = 0; i < cursors.size(); ++i) {
            taken[rows[i]].push_back(*cursors[i].first);
            if (++cursors[i].first == cursors[i].second)
                continue;
            cursors[nKept] = cursors[i];
            rows[nKept] = rows[i];
            ++nKept;
        }
        cursors.resize(nKept);
        rows.resize(nKept);
    }
    return taken;
}

const CMeasure* MeasureOf(const CMeasureChunk* pChunk)
{
    return pChunk ? TagCast<CMeasure>(pChunk->GetParentMeasureObject()) : nullptr;
}

} // namespace

void CSystemManager::CheckSpans(const std::vector<CZAZSystem*>& lines, const CLayoutChanges* pChanges)
{
    const size_t n = m_systems.size();
    const size_t nRows = GetNumOfStaffs();
    std::unordered_map<const CSystem*, size_t> columns;
    columns.reserve(n);
    for (size_t i = 0; i < n; ++i)
        columns.emplace(m_systems[i], i);
    std::vector<CheckedPlace> places(n);
    for (size_t i = 0; i < n; ++i) {
        const CSystem* pSystem = m_systems[i];
        places[i] = CheckedPlace{pSystem->GetCurrentWidth(), pSystem->GetCurrentBeginZoneWidth(),
                                 pSystem->GetCurrentEndingZoneWidth(), false, false};
    }
    for (const CZAZSystem* pLine : lines) {
        const auto& references = pLine->GetReferences();
        if (references.empty())
            continue;
        if (const auto first = columns.find(references.front().system); first != columns.end())
            places[first->second].bFirstOnLine = true;
        if (const auto last = columns.find(references.back().system); last != columns.end())
            places[last->second].bLastOnLine = true;
    }

    // A change of events counts for the whole column: a span of one staff may hold stems of
    // another (a beam across staves). The staves whose own events changed make their span
    // MIDI again.
    ChangedColumns changed(n);
    std::vector<bool> edited(nRows, false);
    if (pChanges) {
        for (size_t i = 0; i < n; ++i) {
            const CSystem* pSystem = m_systems[i];
            const auto kept = m_checkedPlaces.find(pSystem->GetID());
            if (kept == m_checkedPlaces.end() || !(kept->second == places[i]))
                changed.Mark(i);
            if (!pChanges->HasSystem(pSystem->GetID()))
                continue;
            changed.Mark(i);
            for (size_t row = 0; row < nRows; ++row) {
                const CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
                if (!pMeasure || pChanges->HasMeasure(pMeasure->GetID()))
                    edited[row] = true;
            }
        }
        changed.Finish();
    }

    // The column of a measure: the index its column keeps, where that still is its place.
    const auto columnOf = [this, &columns](const CSystem* pSystem) -> size_t {
        const int nIndex = pSystem ? pSystem->GetIndex() : -1;
        if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_systems.size()
            && m_systems[static_cast<size_t>(nIndex)] == pSystem)
            return static_cast<size_t>(nIndex);
        const auto found = columns.find(pSystem);
        return found != columns.end() ? found->second : SIZE_MAX;
    };
    // The columns of a span by its pieces and markers as they stand; unknown where a measure
    // cannot be placed or the span has none.
    using Range = CSpanColumnIndex::Range;
    const auto rangeOf = [&columnOf](const CStaff* pStaff, CLongChunkData* pSpan) -> Range {
        const CMeasure* measures[] = {MeasureOf(pSpan->GetFirstMeasureAssociation()),
                                      MeasureOf(pSpan->GetLastMeasureAssociation()), MeasureOf(pSpan->GetBeginEnd()),
                                      MeasureOf(pSpan->GetEndEnd())};
        Range range;
        for (const CMeasure* pMeasure : measures) {
            if (!pMeasure)
                continue;
            const size_t column = columnOf(pMeasure->GetSystem());
            if (column == SIZE_MAX || column >= Range::kUnknown || pMeasure->GetStaff() != pStaff)
                return Range{};
            const auto nColumn = static_cast<uint32_t>(column);
            range.nFirst = range.IsKnown() ? std::min(range.nFirst, nColumn) : nColumn;
            range.nLast = range.nLast == Range::kUnknown ? nColumn : std::max(range.nLast, nColumn);
        }
        return range;
    };
    // Whether the span covers a changed column; a span whose columns cannot be told is checked.
    const auto covers = [&changed](const Range& range) {
        return !range.IsKnown() || changed.AnyIn(range.nFirst, range.nLast);
    };
    std::vector<uint32_t> changedColumns;
    for (size_t i = 0; pChanges && i < n; ++i) {
        if (changed.AnyIn(i, i))
            changedColumns.push_back(static_cast<uint32_t>(i));
    }
    // The index holds the ranges the last check left; a change of the columns or of a staff's
    // list makes it anew from the lists.
    if (!pChanges || !m_spanIndex.IsOver(m_systems) || m_spanIndex.GetRows() != nRows)
        m_spanIndex.Reset(m_systems, nRows);

    // The spans follow the measures they cover, which a new arrangement may have moved. Each
    // staff's list count as the check found it, and which of its spans were checked: the spans
    // left alone keep their pieces, so the same ones are recalculated, unless the list changed
    // meanwhile, when every span of the staff is.
    m_nSpansChecked = 0;
    m_nSpansMissedByIndex = 0;
    // The columns drawn again: the changed ones and those of every checked span, before and
    // after its check.
    m_redrawn.assign(pChanges ? n : 0, false);
    for (const uint32_t column : changedColumns)
        m_redrawn[column] = true;
    const auto redraw = [this](const Range& range) {
        for (uint32_t column = range.nFirst; range.IsKnown() && column <= range.nLast && column < m_redrawn.size();
             ++column)
            m_redrawn[column] = true;
    };
    std::vector<uint32_t> edits(nRows, 0);
    // A full check's lists, taken together before it: a staff's list that the checks of the
    // staves above it left as it was is the one taken, and the recalculation after the check
    // reads these again, where walking the lists of a large score once more waits on memory for
    // every node.
    std::vector<std::vector<CLongChunkData*>> checked;
    std::vector<uint32_t> taken(nRows, 0);
    std::vector<const std::list<CLongChunkData*>*> lists(pChanges ? 0 : nRows, nullptr);
    if (!pChanges) {
        for (size_t row = 0; row < nRows; ++row) {
            if (const CStaff* pStaff = GetStaffRef(static_cast<int>(row))) {
                lists[row] = &pStaff->GetLongSymbols();
                taken[row] = pStaff->GetLongSymbolEdits();
            }
        }
        checked = TakeLists(lists);
    }
    std::vector<bool> indexed(nRows, false);
    std::vector<std::vector<CSpanColumnIndex::Entry>> picks(pChanges ? nRows : 0);
    // The rows the index did not hold: every span with its range as the walk found it.
    std::vector<std::vector<CSpanColumnIndex::Entry>> walked(pChanges ? nRows : 0);
    for (size_t row = 0; row < nRows; ++row) {
        CStaff* pStaff = GetStaffRef(static_cast<int>(row));
        if (!pStaff)
            continue;
        edits[row] = pStaff->GetLongSymbolEdits();
        if (!pChanges) {
            if (lists[row] != &pStaff->GetLongSymbols() || edits[row] != taken[row])
                checked[row].assign(pStaff->GetLongSymbols().begin(), pStaff->GetLongSymbols().end());
            m_nSpansChecked += checked[row].size();
            pStaff->CheckLongSymbols(checked[row], true);
            continue;
        }
        indexed[row] = m_spanIndex.Holds(row, pStaff);
        if (indexed[row]) {
            picks[row] = m_spanIndex.Picks(row, changedColumns);
        } else {
            uint32_t nOrdinal = 0;
            walked[row].reserve(pStaff->GetLongSymbols().size());
            for (CLongChunkData* pSpan : pStaff->GetLongSymbols()) {
                walked[row].push_back(CSpanColumnIndex::Entry{pSpan, nOrdinal++, rangeOf(pStaff, pSpan)});
                if (covers(walked[row].back().range))
                    picks[row].push_back(walked[row].back());
            }
        }
        if (s_bVerifySpanIndex && indexed[row]) {
            // Every span the walk over the list would check must be among the index's picks.
            for (CLongChunkData* pSpan : pStaff->GetLongSymbols()) {
                const auto picked = [pSpan](const CSpanColumnIndex::Entry& entry) { return entry.pSpan == pSpan; };
                if (covers(rangeOf(pStaff, pSpan)) && std::none_of(picks[row].begin(), picks[row].end(), picked))
                    ++m_nSpansMissedByIndex;
            }
        }
        std::vector<CLongChunkData*> spans;
        spans.reserve(picks[row].size());
        for (const CSpanColumnIndex::Entry& entry : picks[row]) {
            spans.push_back(entry.pSpan);
            redraw(entry.range);
        }
        m_nSpansChecked += spans.size();
        pStaff->CheckLongSymbols(spans, !spans.empty() || edited[row]);
    }
    for (size_t row = 0; row < nRows; ++row) {
        CStaff* pStaff = GetStaffRef(static_cast<int>(row));
        if (!pStaff)
            continue;
        const auto rangeOfRow = [&rangeOf, pStaff](CLongChunkData* pSpan) { return rangeOf(pStaff, pSpan); };
        if (!pChanges) {
            // The index is made again by the next limited check, which walks the lists. A list
            // the checks left as it was is the one they took.
            if (pStaff->GetLongSymbolEdits() == edits[row])
                pStaff->RecalculateLongSymbols(checked[row]);
            else
                pStaff->RecalculateLongSymbols();
            continue;
        }
        if (pStaff->GetLongSymbolEdits() != edits[row]) {
            pStaff->RecalculateLongSymbols();
            m_spanIndex.Index(row, *pStaff, rangeOfRow);
            // A list that changed on the way: the staff's every span may be drawn otherwise.
            for (CLongChunkData* pSpan : pStaff->GetLongSymbols())
                redraw(rangeOfRow(pSpan));
            continue;
        }
        std::vector<CLongChunkData*> spans;
        spans.reserve(picks[row].size());
        for (const CSpanColumnIndex::Entry& entry : picks[row])
            spans.push_back(entry.pSpan);
        pStaff->RecalculateLongSymbols(spans);
        for (CLongChunkData* pSpan : spans)
            redraw(rangeOfRow(pSpan));
        // The walk's ranges stand for the spans left alone; the checked ones take theirs anew.
        if (!indexed[row])
            m_spanIndex.Index(row, *pStaff, walked[row]);
        m_spanIndex.Update(row, picks[row], rangeOfRow);
    }

    m_checkedPlaces.clear();
    m_checkedPlaces.reserve(n);
    for (size_t i = 0; i < n; ++i)
        m_checkedPlaces.emplace(m_systems[i]->GetID(), places[i]);
}

void CSystemManager::NoteRedraw(const PagesStorageType& pages, bool bLimited)
{
    const size_t n = m_systems.size();
    std::vector<DrawnPlace> places(n);
    std::vector<bool> placed(n, false);
    for (size_t nPage = 0; nPage < pages.size(); ++nPage) {
        const auto& lines = pages[nPage]->GetSystems();
        for (size_t nLine = 0; nLine < lines.size(); ++nLine) {
            CZAZSystem* pLine = lines[nLine];
            // The line's place and the place of each of its staves.
            uint64_t nShape = 1469598103934665603ull;
            const auto mix = [&nShape](int64_t v) { nShape = (nShape ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
            mix(pLine->GetTopPosOnPage());
            mix(pLine->GetHeight());
            mix(pLine->GetLeftIndent());
            mix(pLine->GetTopOffset());
            for (const CZAZStaff* pStaff : pLine->GetStaves()) {
                mix(pStaff->GetTopDistance());
                mix(pStaff->GetFullHeight());
            }
            int64_t nOffset = 0;
            for (const CZAZSystemReferenceData& reference : pLine->GetReferences()) {
                const CSystem* pSystem = reference.system;
                const int nIndex = pSystem ? pSystem->GetIndex() : -1;
                if (nIndex < 0 || static_cast<size_t>(nIndex) >= n || m_systems[static_cast<size_t>(nIndex)] != pSystem)
                    continue;
                const auto column = static_cast<size_t>(nIndex);
                places[column] = DrawnPlace{nPage, nLine, nShape, nOffset, pSystem->GetCurrentWidth()};
                placed[column] = true;
                nOffset += pSystem->GetCurrentWidth();
            }
        }
    }
    bool bKnown = bLimited && m_drawnColumns == m_systems && m_nDrawnPages == pages.size() && m_drawnPlaces.size() == n
                  && m_redrawn.size() == n;
    for (size_t i = 0; bKnown && i < n; ++i) {
        const DrawnPlace& was = m_drawnPlaces[i];
        const DrawnPlace& is = places[i];
        if (!placed[i] || was.nPage != is.nPage || was.nLine != is.nLine || was.nLineShape != is.nLineShape)
            bKnown = false;
        else if (was.nOffset != is.nOffset || was.nWidth != is.nWidth)
            m_redrawn[i] = true;
    }
    m_bRedrawKnown = bKnown;
    if (!bKnown)
        m_redrawn.clear();
    m_drawnColumns = m_systems;
    m_drawnPlaces = std::move(places);
    m_nDrawnPages = pages.size();
}

CSystemManager::LaidColumn CSystemManager::ReadLaidColumn(size_t nColumn) const
{
    const CSystem* pSystem = m_systems[nColumn];
    LaidColumn column;
    column.pSystem = pSystem;
    column.nFavouriteWidth = pSystem->GetFavouriteWidth();
    column.nWidthWithNext = pSystem->GetFavouriteWidthWithNextConnected();
    column.bKeepWithPrevious = pSystem->KeepInLineWithPrev();
    column.bPageBreak = pSystem->BreakPageBefore();
    for (int nParam = CSystem::kDistanceAbove; nParam <= CSystem::kTopOffset; ++nParam)
        column.params[nParam] = pSystem->GetFavouriteSystemParam(nParam);
    column.nBeginZone = pSystem->GetCurrentBeginZoneWidth();
    column.nEndingZone = pSystem->GetCurrentEndingZoneWidth();
    return column;
}

size_t CSystemManager::CountKeptLines(const PagesStorageType& pages, CPageInfoManager& templates, CPart* pPart,
                                      const CLayoutChanges& changes) const
{
    const size_t n = m_systems.size();
    if (m_laidColumns.size() != n)
        return 0;
    // A column's events, its place on the line and the break after it: what a line reads of
    // its own columns and of the next line's first.
    const auto stands = [&](size_t nColumn) {
        return nColumn >= n
               || (!changes.HasSystem(m_systems[nColumn]->GetID())
                   && m_laidColumns[nColumn] == ReadLaidColumn(nColumn));
    };
    const bool bTitle = pPart && pPart->GetParam(CPart::kShowTitle);
    const bool bComposer = pPart && pPart->GetParam(CPart::kShowComposer);
    templates.ResetPageTemplateCounter();
    size_t nKept = 0;
    size_t nColumn = 0;
    for (size_t nPage = 0; nPage < pages.size(); ++nPage) {
        const CZAZPage* pPage = pages[nPage];
        const CPageInfo info = templates.GetNextPageTemplate();
        if (!(info == pPage->GetPageInfo()) || info.position != pPage->GetPageInfo().position
            || pPage->GetPageNumber() != static_cast<int>(nPage)
            || (nPage == 0
                && (pPage->GetTitleHeight() != (bTitle ? CZAZPage::kTitleHeight : 0)
                    || pPage->GetComposerHeight() != (bComposer ? CZAZPage::kComposerHeight : 0))))
            return nKept;
        for (const CZAZSystem* pLine : pPage->GetSystems()) {
            if (nKept >= m_laidLines.size() || m_laidLines[nKept] != pLine)
                return nKept;
            const auto& references = pLine->GetReferences();
            if (references.empty() || nColumn + references.size() > n)
                return nKept;
            for (const CZAZSystemReferenceData& reference : references) {
                if (reference.system != m_systems[nColumn] || !stands(nColumn))
                    return nKept;
                ++nColumn;
            }
            if (!stands(nColumn))
                return nKept;
            ++nKept;
        }
    }
    return nKept;
}

void CSystemManager::ArrangeToPages(PagesStorageType& pages, CPageInfoManager& templates, bool bLongView, CPart* pPart,
                                    const CLayoutChanges* pChanges)
{
    PartingChange change = ArrangeLines(pages, templates, bLongView, pPart, pChanges);
    // Lines that grew or shrank on pages that still hold them as they were filled only move
    // the lines below them on their page.
    if (change != PartingChange::kNone && PagesHoldTheirLines(pages)) {
        for (CZAZPage* pPage : pages)
            pPage->UpdateSystemsHeight();
        if (bLongView)
            pages.back()->SetHeightToSystemHeight();
        change = PartingChange::kNone;
    }
    if (change != PartingChange::kNone) {
        // The pages were filled with the heights the lines had before their staves parted by
        // what they draw: they are filled again, each staff keeping the room just measured (a
        // line showing the same measures takes over the same staves). The leading pages that
        // hold their lines at the new heights are what a filling with them makes, so their
        // lines stay and the filling starts at the first page that does not; nothing changed in
        // the music since the first filling, so only the spans over columns that moved are
        // checked again.
        size_t nHeld = 0;
        for (size_t nPage = 0; !bLongView && nPage + 1 < pages.size(); ++nPage) {
            const auto& next = pages[nPage + 1]->GetSystems();
            if (!pages[nPage]->HoldsItsLines(next.empty() ? nullptr : next.front()))
                break;
            pages[nPage]->UpdateSystemsHeight();
            nHeld += pages[nPage]->GetSystems().size();
        }
        CLayoutChanges moved;
        moved.Reset();
        const std::vector<bool> redrawn = m_redrawn;
        const size_t nChecked = m_nSpansChecked;
        ArrangeLines(pages, templates, bLongView, pPart, pChanges ? pChanges : &moved, &nHeld);
        // The first filling checked what changed; the second what moved of those spans again.
        m_nSpansChecked = std::max(m_nSpansChecked, nChecked);
        for (size_t i = 0; i < std::min(redrawn.size(), m_redrawn.size()); ++i) {
            if (redrawn[i])
                m_redrawn[i] = true;
        }
    }
    NoteRedraw(pages, pChanges != nullptr);
    CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    if (pScore)
        pScore->RebuildPageReferences();
}

CSystemManager::PartingChange CSystemManager::ArrangeLines(PagesStorageType& pages, CPageInfoManager& templates,
                                                           bool bLongView, CPart* pPart, const CLayoutChanges* pChanges,
                                                           const size_t* pHeld)
{
    const size_t nHeld = pages.size();
    // After steps that said where they reached, the leading lines whose columns neither
    // changed nor moved stay as they are, with their staves and records; an edit near the end
    // of a long score lays out its last pages only.
    const size_t nKeep = pHeld                    ? *pHeld
                         : pChanges && !bLongView ? CountKeptLines(pages, templates, pPart, *pChanges)
                                                  : 0;
    std::vector<CZAZSystem*> kept;
    std::vector<size_t> keptPages;
    kept.reserve(nKeep);
    keptPages.reserve(nKeep);
    // The staves of the other lines being replaced are kept for the new lines that show the
    // same measures; the rest go once the new lines are made.
    CLineStaffStock stock;
    for (size_t nPage = 0; nPage < pages.size(); ++nPage) {
        for (CZAZSystem* pOld : pages[nPage]->TakeSystems()) {
            if (kept.size() < nKeep) {
                kept.push_back(pOld);
                keptPages.push_back(nPage);
                continue;
            }
            pOld->GiveStavesTo(stock);
            delete pOld;
        }
    }
    pages.TotalClear();
    pages.reserve(nHeld + 1);
    CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    CStaffPropRect::Pool* pPropPool = pScore ? &pScore->GetStaffPropRects() : nullptr;

    const size_t n = m_systems.size();
    // What each system asks of a line: its favourite width, or the room its notes need where
    // that is more (content the spacing had to squeeze into its width), so a line that cannot
    // hold its measures at their room ends earlier. Measured once each, and only for the
    // systems laid out anew: kept lines keep theirs.
    std::vector<int32_t> rooms(n, -1);
    const auto roomOf = [&](size_t i) {
        if (rooms[i] < 0) {
            CSystem* pSystem = m_systems[i];
            const int64_t needed =
                CPunctuationArranger(pSystem, nullptr, false, 0, static_cast<int>(pSystem->GetNumMeasures()) - 1)
                    .RoomsWidth();
            rooms[i] = ClampToInt32(std::max<int64_t>(pSystem->GetFavouriteWidth(), needed));
        }
        return rooms[i];
    };
    // Summed in 64 bits: the page width is clamped, but a Long View line still takes every
    // system however wide they are together.
    int64_t totalWidth = 0;
    for (size_t i = 0; i < n; ++i)
        totalWidth += bLongView ? roomOf(i) : m_systems[i]->GetFavouriteWidth();
    if (n > 0) {
        totalWidth += int64_t(m_systems.front()->GetFavouriteSystemParam(CSystem::kLeftIndent))
                      + m_systems.front()->GetFavouriteSystemParam(CSystem::kRightIndent);
    }

    templates.ResetPageTemplateCounter();
    CPageInfo info = templates.GetNextPageTemplate();
    if (bLongView)
        info.width = ClampToInt32(totalWidth + info.leftMargin + info.rightMargin);
    auto* pFirstPage = new CZAZPage(info, 0, pPart);
    if (pPart && pPart->GetParam(CPart::kShowTitle))
        pFirstPage->SetTitleHeight(CZAZPage::kTitleHeight);
    if (pPart && pPart->GetParam(CPart::kShowComposer))
        pFirstPage->SetComposerHeight(CZAZPage::kComposerHeight);
    pages.push_back(pFirstPage);

    std::vector<CZAZSystem*> made;
    int64_t available = bLongView ? std::max(totalWidth, InsideWidth(info)) : InsideWidth(info);
    int nNextPage = 1;
    CZAZSystem* pLine = nullptr;
    // The kept lines go back on their pages, which come from the same templates in turn.
    size_t nFirstColumn = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
        while (pages.size() <= keptPages[k]) {
            info = templates.GetNextPageTemplate();
            pages.push_back(new CZAZPage(info, nNextPage++, pPart));
            available = InsideWidth(info);
        }
        CZAZSystem* pKept = kept[k];
        pKept->CorrectWidth(pages.back()->GetInsideWidth());
        pages.back()->AddKeptSystem(pKept);
        made.push_back(pKept);
        nFirstColumn += pKept->GetReferences().size();
    }
    // Whether the open line ends after system i, for the available width.
    const auto lineEnds = [&](size_t i, bool bIgnorePageBreaks) {
        if (i + 1 >= n)
            return true;
        const CSystem* pNext = m_systems[i + 1];
        const int64_t needed = int64_t(pLine->GetLeftIndent()) + pLine->GetRoomWidth() + pLine->GetRightIndent();
        // The next system with those kept in line with it, each with the room it asks for.
        int64_t next = pNext->GetFavouriteWidthWithNextConnected();
        for (size_t j = i + 1; j < n; ++j) {
            next += int64_t{roomOf(j)} - m_systems[j]->GetFavouriteWidth();
            if (!m_systems[j]->KeepInLineWithNext())
                break;
        }
        if (needed + next > available && !pNext->KeepInLineWithPrev())
            return true;
        return pNext->BreakPageBefore() && !bIgnorePageBreaks;
    };
    for (size_t i = nFirstColumn; i < n; ++i) {
        if (!pLine) {
            pLine = new CZAZSystem(pPropPool);
            pLine->SetStaffStock(&stock);
            made.push_back(pLine);
        }
        pLine->AddSystemRef(m_systems[i], roomOf(i));
        if (!lineEnds(i, bLongView))
            continue;
        if (pages.back()->AddSystem(pLine)) {
            pLine = nullptr;
            continue;
        }
        // The page is full: the line goes on with a new page, which may be wider.
        info = templates.GetNextPageTemplate();
        pages.push_back(new CZAZPage(info, nNextPage++, pPart));
        available = InsideWidth(info);
        if (!lineEnds(i, false))
            continue;
        if (!pages.back()->AddSystem(pLine)) {
            // An empty page takes every line; kept for safety.
            made.erase(std::remove(made.begin(), made.end(), pLine), made.end());
            delete pLine;
        }
        pLine = nullptr;
    }
    if (pLine) {
        made.erase(std::remove(made.begin(), made.end(), pLine), made.end());
        delete pLine;
    }
    for (CZAZSystem* pMade : made)
        pMade->SetStaffStock(nullptr);
    stock.Release();

    if (bLongView)
        pages.back()->SetHeightToSystemHeight();
    CheckSpans(made, pChanges);
    PartingChange change = PartingChange::kNone;
    for (size_t k = 0; k < made.size(); ++k) {
        CZAZSystem* pMade = made[k];
        const auto& references = pMade->GetReferences();
        const bool bRedrawn = std::any_of(references.begin(), references.end(), [this](const auto& reference) {
            return reference.system->GetIndex() >= 0
                   && IsColumnRedrawn(static_cast<size_t>(reference.system->GetIndex()));
        });
        if (k < kept.size()) {
            // A kept line lays out again only under a span that its check may have changed.
            if (!bRedrawn)
                continue;
            for (CZAZStaff* pStaff : pMade->GetStaves())
                pStaff->LayOutRecordsAgain();
        }
        pMade->CreateBegEndZones();
        // A line remade of the staves that showed the same columns, none of them changed nor
        // drawn otherwise, keeps the rooms they were measured with.
        const bool bAsMeasured = pChanges && k >= kept.size() && !bRedrawn && pMade->AreStavesPartedAsMeasured();
        const int32_t nHeight = pMade->GetHeight();
        if (bAsMeasured || !pMade->PartStavesByInk())
            continue;
        // The first line of a page is squeezed onto it as when the page took it, from the
        // distances its measures are set to, so that the line stands the same however it was
        // squeezed before its rooms were known.
        const CZAZPage* pPage = pMade->GetPage();
        if (pPage && pMade->GetHeight() > pPage->GetInsideHeight()) {
            pMade->RestoreDistances();
            if (pMade->GetHeight() > pPage->GetInsideHeight())
                pMade->CorrectHeight(pMade->GetHeight() - pPage->GetInsideHeight());
        }
        if (pMade->GetHeight() != nHeight)
            change = k < kept.size() ? PartingChange::kKeptLines : std::max(change, PartingChange::kNewLines);
    }
    // Each line parts from the line above it on its page by the ink their facing staves just
    // measured.
    for (size_t k = 0; k < made.size(); ++k) {
        CZAZSystem* pMade = made[k];
        const CZAZPage* pPage = pMade->GetPage();
        if (pMade->PartFromLineAbove(pPage ? pPage->GetPrevZAZSystem(pMade, false) : nullptr))
            change = k < kept.size() ? PartingChange::kKeptLines : std::max(change, PartingChange::kNewLines);
    }
    m_laidColumns.clear();
    m_laidLines.clear();
    if (!bLongView) {
        m_laidColumns.reserve(n);
        for (size_t i = 0; i < n; ++i)
            m_laidColumns.push_back(ReadLaidColumn(i));
        m_laidLines.assign(made.begin(), made.end());
    }
    return change;
}

} // namespace vq
