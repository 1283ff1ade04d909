// The arrangement of a part's systems into lines and of lines into pages.
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZPage.h"

#include <algorithm>

namespace vq {

namespace {

int64_t InsideWidth(const CPageInfo& info)
{
    return int64_t(info.width) - info.leftMargin - info.rightMargin;
}

} // namespace

void CSystemManager::ArrangeToPages(PagesStorageType& pages, CPageInfoManager& templates, bool bLongView, CPart* pPart)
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
    // The spans follow the measures they cover, which a new arrangement may have moved.
    for (int staff = 0; staff < static_cast<int>(GetNumOfStaffs()); ++staff) {
        if (CStaff* pStaff = GetStaffRef(staff))
            pStaff->CheckLongSymbols();
    }
    for (int staff = 0; staff < static_cast<int>(GetNumOfStaffs()); ++staff) {
        if (CStaff* pStaff = GetStaffRef(staff))
            pStaff->RecalculateLongSymbols();
    }
    for (CZAZSystem* pMade : made)
        pMade->CreateBegEndZones();
    if (pScore)
        pScore->RebuildPageReferences();
}

} // namespace vq
