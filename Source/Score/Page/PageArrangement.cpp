// The arrangement of a part's systems into lines and of lines into pages.
#include "Score/File/TagCast.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LayoutChanges.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>
#include <cstdint>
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
    // Whether the span covers a changed column, by its pieces and markers as they stand; a span
    // whose measures cannot be told is checked.
    const auto covers = [&columnOf, &changed](const CStaff* pStaff, CLongChunkData* pSpan) {
        const CMeasure* measures[] = {MeasureOf(pSpan->GetFirstMeasureAssociation()),
                                      MeasureOf(pSpan->GetLastMeasureAssociation()), MeasureOf(pSpan->GetBeginEnd()),
                                      MeasureOf(pSpan->GetEndEnd())};
        size_t first = SIZE_MAX;
        size_t last = 0;
        bool bAny = false;
        for (const CMeasure* pMeasure : measures) {
            if (!pMeasure)
                continue;
            const size_t column = columnOf(pMeasure->GetSystem());
            if (column == SIZE_MAX || pMeasure->GetStaff() != pStaff)
                return true;
            first = std::min(first, column);
            last = std::max(last, column);
            bAny = true;
        }
        return !bAny || changed.AnyIn(first, last);
    };

    // The spans follow the measures they cover, which a new arrangement may have moved. Each
    // staff's list as the check found it, and which of its spans were checked: the spans left
    // alone keep their pieces, so the same ones are recalculated, unless the list changed
    // meanwhile, when every span of the staff is.
    m_nSpansChecked = 0;
    std::vector<std::vector<CLongChunkData*>> lists(pChanges ? nRows : 0);
    std::vector<std::vector<bool>> picks(pChanges ? nRows : 0);
    for (size_t row = 0; row < nRows; ++row) {
        CStaff* pStaff = GetStaffRef(static_cast<int>(row));
        if (!pStaff)
            continue;
        if (!pChanges) {
            m_nSpansChecked += pStaff->GetLongSymbols().size();
            pStaff->CheckLongSymbols();
            continue;
        }
        const auto& list = pStaff->GetLongSymbols();
        lists[row].assign(list.begin(), list.end());
        picks[row].resize(list.size());
        std::vector<CLongChunkData*> spans;
        for (size_t i = 0; i < lists[row].size(); ++i) {
            if (covers(pStaff, lists[row][i])) {
                spans.push_back(lists[row][i]);
                picks[row][i] = true;
            }
        }
        m_nSpansChecked += spans.size();
        pStaff->CheckLongSymbols(spans, !spans.empty() || edited[row]);
    }
    for (size_t row = 0; row < nRows; ++row) {
        CStaff* pStaff = GetStaffRef(static_cast<int>(row));
        if (!pStaff)
            continue;
        const auto& list = pStaff->GetLongSymbols();
        if (!pChanges || !std::equal(list.begin(), list.end(), lists[row].begin(), lists[row].end())) {
            pStaff->RecalculateLongSymbols();
            continue;
        }
        std::vector<CLongChunkData*> spans;
        for (size_t i = 0; i < lists[row].size(); ++i) {
            if (picks[row][i])
                spans.push_back(lists[row][i]);
        }
        pStaff->RecalculateLongSymbols(spans);
    }

    m_checkedPlaces.clear();
    m_checkedPlaces.reserve(n);
    for (size_t i = 0; i < n; ++i)
        m_checkedPlaces.emplace(m_systems[i]->GetID(), places[i]);
}

void CSystemManager::ArrangeToPages(PagesStorageType& pages, CPageInfoManager& templates, bool bLongView, CPart* pPart,
                                    const CLayoutChanges* pChanges)
{
    const size_t nHeld = pages.size();
    // The staves of the lines being replaced are kept for the new lines that show the same
    // measures; the rest go once the new lines are made.
    CLineStaffStock stock;
    for (CZAZPage* pPage : pages) {
        for (CZAZSystem* pOld : pPage->GetSystems())
            pOld->GiveStavesTo(stock);
    }
    pages.TotalClear();
    pages.reserve(nHeld + 1);
    CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    CStaffPropRect::Pool* pPropPool = pScore ? &pScore->GetStaffPropRects() : nullptr;

    const size_t n = m_systems.size();
    // Summed in 64 bits: the page width is clamped, but a Long View line still takes every
    // system however wide they are together.
    int64_t totalWidth = 0;
    for (const CSystem* pSystem : m_systems)
        totalWidth += pSystem->GetFavouriteWidth();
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
    // Whether the open line ends after system i, for the available width.
    const auto lineEnds = [&](size_t i, bool bIgnorePageBreaks) {
        if (i + 1 >= n)
            return true;
        const CSystem* pNext = m_systems[i + 1];
        const int64_t needed = int64_t(pLine->GetLeftIndent()) + pLine->GetFavouriteWidth() + pLine->GetRightIndent();
        if (needed + pNext->GetFavouriteWidthWithNextConnected() > available && !pNext->KeepInLineWithPrev())
            return true;
        return pNext->BreakPageBefore() && !bIgnorePageBreaks;
    };
    for (size_t i = 0; i < n; ++i) {
        if (!pLine) {
            pLine = new CZAZSystem(pPropPool);
            pLine->SetStaffStock(&stock);
            made.push_back(pLine);
        }
        pLine->AddSystemRef(m_systems[i]);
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
    for (CZAZSystem* pMade : made)
        pMade->CreateBegEndZones();
    if (pScore)
        pScore->RebuildPageReferences();
}

} // namespace vq
