// The part's operations that combine its grid with its page layout.
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Page/ZAZPage.h"

#include <algorithm>

namespace vq {

// Lays out this part alone and passes its recorded layout changes to the manager. The check value
// decides whether that record may narrow the work.
void CPart::RearrangePages(bool bLongView, SpanCheck check)
{
    // Each kind of check asks its own question of the record: kChangedBySteps needs IsLimited,
    // while kMovedOnly is content with IsKnown. With any other check, or when the question is
    // answered no, the manager gets a null pointer instead of the record.
    const bool bLimited = (check == SpanCheck::kChangedBySteps && m_layoutChanges.IsLimited())
                          || (check == SpanCheck::kMovedOnly && m_layoutChanges.IsKnown());
    if (m_pManager)
        m_pManager->ArrangeToPages(*m_pPages, m_pageTemplates, bLongView, this, bLimited ? &m_layoutChanges : nullptr);
    // The manager reads the record through a pointer, so it may be emptied only after the
    // arranging. From here it collects changes for the next layout.
    m_layoutChanges.Reset();
}

// A part in a score leaves the layout to the score; only a part without one arranges itself, never
// in long view.
void CPart::RearrangePages()
{
    if (m_pScore)
        m_pScore->RearrangePages(this);
    else
        RearrangePages(false);
}

void CPart::InvalidateContexts()
{
    if (m_pScore)
        m_pScore->InvalidateLayout();
}

int CPart::GetNumberOfPages() const
{
    return static_cast<int>(m_pPages->size());
}

CZAZPage* CPart::GetPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetNumberOfPages())
        return nullptr;
    return (*m_pPages)[static_cast<size_t>(nIndex)];
}

CZAZPage* CPart::GetFirstPage() const
{
    return m_pPages->empty() ? nullptr : m_pPages->front();
}

CZAZPage* CPart::GetLastPage() const
{
    return m_pPages->empty() ? nullptr : m_pPages->back();
}

// Gives -1 for null or for a page that is not among this part's pages, which GetPrevPage and
// GetNextPage rely on.
int CPart::GetNumOfPage(const CZAZPage* pPage) const
{
    const auto it = std::find(m_pPages->begin(), m_pPages->end(), pPage);
    return it == m_pPages->end() ? -1 : static_cast<int>(it - m_pPages->begin());
}

CZAZPage* CPart::GetPrevPage(const CZAZPage* pPage) const
{
    const int index = GetNumOfPage(pPage);
    return index > 0 ? GetPage(index - 1) : nullptr;
}

CZAZPage* CPart::GetNextPage(const CZAZPage* pPage) const
{
    const int index = GetNumOfPage(pPage);
    // The test keeps an unknown page, index -1, from yielding page 0 as its successor. For the
    // last page, index + 1 equals the page count and GetPage answers null.
    return index >= 0 ? GetPage(index + 1) : nullptr;
}

void CPart::AddPagesToRef(std::vector<CZAZPage*>& pages) const
{
    pages.insert(pages.end(), m_pPages->begin(), m_pPages->end());
}

CZAZSystem* CPart::FindZAZSystemForMeasureNum(int nNumber) const
{
    for (const CZAZPage* pPage : *m_pPages) {
        if (CZAZSystem* pLine = pPage->FindMeasureByNumber(nNumber))
            return pLine;
    }
    return nullptr;
}

// The index is the place in the grid, counted from 0 as in SetNumMeasuresPerSystem. Null when no
// page holds it.
CZAZSystem* CPart::FindZAZSystemForMeasureIdx(int nIndex) const
{
    for (const CZAZPage* pPage : *m_pPages) {
        if (CZAZSystem* pLine = pPage->FindMeasureByIndex(nIndex))
            return pLine;
    }
    return nullptr;
}

CZAZSystem* CPart::FindSystem(const CSystem* pSystem) const
{
    for (const CZAZPage* pPage : *m_pPages) {
        if (CZAZSystem* pLine = pPage->FindSystem(pSystem))
            return pLine;
    }
    return nullptr;
}

CZAZStaff* CPart::FindZAZStaffForMeasure(const CMeasure* pMeasure) const
{
    for (const CZAZPage* pPage : *m_pPages) {
        if (CZAZStaff* pStaff = pPage->FindZAZStaffForMeasure(pMeasure))
            return pStaff;
    }
    return nullptr;
}

// Works line by line: it shares a line's width among nCount systems, lays out again and steps on
// by nCount. With systems 0 to 7 and a count of 4, the rounds look up systems 0 and 4.
void CPart::SetNumMeasuresPerSystem(CScoreOperator* pOperator, int nFirst, int nLast, int nCount)
{
    if (!m_pManager)
        return;
    // An empty grid gives -1 here, so the loop does not run.
    const int last = std::min(nLast, static_cast<int>(m_pManager->GetNumOfSystems()) - 1);
    int d = std::max(nFirst, 0);
    while (d <= last) {
        const CZAZSystem* pLine = FindZAZSystemForMeasureIdx(d);
        if (!pLine)
            break;
        const int g = std::max(nCount, 1);
        // The division rounds down, so the shares never add up to more than the line: a width of
        // 1000 for 3 systems gives 333 each, 999 together.
        const int32_t width = pLine->GetWidth() / g;
        CSystem* pSystem = pLine->GetFirstSystem();
        for (int i = 0; i < g && pSystem; ++i) {
            CSystem* pNext = pSystem->GetNextSystem();
            pSystem->Resize(pOperator, width);
            pSystem = pNext;
        }
        // The next round finds its line through the pages, so they must already reflect the new
        // widths. pLine is looked up afresh after this.
        RearrangePages();
        d += g;
    }
}

void CPart::AddEmptyPages(CScoreOperator* pOperator, int nGroups, int nMeasuresPerLine)
{
    if (!m_pManager)
        return;
    // A width no page holds twice, so that each group begins a line of its own.
    constexpr int32_t kFillLine = 429496729;
    // Read before anything is appended, so each new system copies the layout of the former last
    // one; with an empty grid there is nothing to copy.
    const CSystem* pLast = m_pManager->GetNumOfSystems() > 0
                               ? m_pManager->GetSystemRef(static_cast<int>(m_pManager->GetNumOfSystems()) - 1)
                               : nullptr;
    const auto takeLayout = [pLast, pOperator](CSystem* pTarget) {
        if (pLast)
            pLast->CopyPropertiesTo(pTarget, pOperator, true, false);
    };
    // With an undo history every system comes as its insertion atoms.
    const auto append = [this, pOperator](int32_t nWidth) {
        const int index = static_cast<int>(m_pManager->GetNumOfSystems());
        if (RecordsAtoms(pOperator))
            return m_pManager->InsertNewSystem(pOperator, index, false);
        return m_pManager->InsertNewSystem(index, nWidth, BARLINE_SINGLE);
    };
    for (int group = 0; group < nGroups; ++group) {
        CSystem* pSystem = append(kFillLine);
        if (!pSystem)
            return;
        // The recorded insertion takes no width, so the width is set here for both ways of
        // appending.
        pSystem->Resize(pOperator, kFillLine);
        pSystem->ShowAllMeasures(pOperator);
        takeLayout(pSystem);
        RearrangePages();
        // The layout just made has fitted the lone system to its line, so its current width is the
        // room to share: 1000 for 4 measures gives 250, and the loop below appends the other 3. A
        // count of 0 or less leaves one measure at full width.
        const int32_t width = pSystem->GetCurrentWidth() / std::max(nMeasuresPerLine, 1);
        pSystem->Resize(pOperator, width);
        for (int more = 1; more < nMeasuresPerLine; ++more) {
            CSystem* pMore = append(width);
            if (!pMore)
                return;
            pMore->Resize(pOperator, width);
            takeLayout(pMore);
        }
    }
    // Places the measures appended since the last layout inside the loop.
    RearrangePages();
}

} // namespace vq
