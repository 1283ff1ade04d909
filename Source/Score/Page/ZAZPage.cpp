/*
 * Stacks a part's lines on a page, draws the page with its title, composer and number, and finds
 * lines by position, measure or system. AddSystem fits a new line and either takes ownership or
 * refuses it, which tells the caller to go on to another page; AddKeptSystem takes a line as it
 * stands. The lines' heights are summed in m_nSystemsHeight, which has to be renewed by
 * UpdateSystemsHeight when a line's height changes. The title and composer heights count against
 * the same inside height, so they need to be set before lines are added. CalculateSelf registers
 * the geometry under the score page index that the drawing calls use later.
 */
#include "Score/Page/ZAZPage.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"

#include <algorithm>
#include <limits>

namespace vq {

CZAZPage::CZAZPage(const CPageInfo& info, int nPageNumber, CPart* pPart)
    : m_pageInfo(info), m_nPageNumber(nPageNumber), m_pPart(pPart)
{
    m_systems.reserve(10);
}

CZAZPage::~CZAZPage()
{
    // The page owns its lines, so those that are to outlive it must first leave through
    // TakeSystems.
    for (CZAZSystem* pLine : m_systems)
        delete pLine;
}

// Page sizes and margins come from the file; a damaged one may hold values whose difference
// leaves the 32-bit range.
int32_t CZAZPage::GetInsideWidth() const
{
    return ClampToInt32(int64_t(m_pageInfo.width) - m_pageInfo.leftMargin - m_pageInfo.rightMargin);
}

int32_t CZAZPage::GetInsideHeight() const
{
    return ClampToInt32(int64_t(m_pageInfo.height) - m_pageInfo.topMargin - m_pageInfo.bottomMargin);
}

bool CZAZPage::AddSystem(CZAZSystem* pLine)
{
    // Width, staves and the gap to the line above are settled before the height is compared, since
    // they can change it. A refused line has therefore been altered already, but it is neither
    // listed nor owned here, and the caller keeps it.
    pLine->CorrectWidth(GetInsideWidth());
    CScore* pScore = m_pPart ? m_pPart->GetScore() : nullptr;
    pLine->CreateZAZStaffs(pScore ? &pScore->GetStaffRects() : nullptr);
    // Called with false as well, so a line that moves away from the top of a page with a header
    // loses the setting.
    pLine->KeepTextsUnderTheHeader(m_systems.empty() && m_nTitleHeight + m_nComposerHeight > 0);
    // The staves and the line part by the ink they last measured: a line the page already had
    // in the last arrangement is placed as tall as it was laid out.
    pLine->RoomStavesAsMeasured();
    pLine->PartFromLineAbove(m_systems.empty() ? nullptr : m_systems.back());
    const int64_t inside = GetInsideHeight();
    if (!m_systems.empty()) {
        // With an inside height of 60000, a title of 4572, a composer block of 3048 and 45000 of
        // lines, 7380 is left: a line that tall is taken, one of 7381 is refused.
        const int64_t needed = int64_t(m_nSystemsHeight) + pLine->GetHeight() + m_nComposerHeight + m_nTitleHeight;
        // A page break before the line counts only when the page already has lines; otherwise each
        // new page would refuse it in turn.
        if (needed > inside || pLine->BreakPageBefore())
            return false;
    }
    // CorrectHeight is given the excess, not the wanted height: a line of 8000 on an inside height
    // of 7500 passes 500.
    if (pLine->GetHeight() > inside)
        pLine->CorrectHeight(static_cast<int32_t>(pLine->GetHeight() - inside));
    m_systems.push_back(pLine);
    m_nSystemsHeight += pLine->GetHeight();
    pLine->SetPage(this);
    pLine->CalculateBegZones();
    pLine->CalculateEndZones();
    return true;
}

void CZAZPage::AddKeptSystem(CZAZSystem* pLine)
{
    // There is no test of fit here; HoldsItsLines tells whether the arrangement still stands at
    // the present heights.
    m_systems.push_back(pLine);
    m_nSystemsHeight += pLine->GetHeight();
    pLine->SetPage(this);
}

bool CZAZPage::HoldsItsLines(CZAZSystem* pNextFirst) const
{
    // Sums the lines' present heights rather than reading m_nSystemsHeight, so the answer does not
    // depend on UpdateSystemsHeight having run. The tests follow AddSystem, or a kept page would
    // differ from one laid out anew.
    const int64_t inside = GetInsideHeight();
    const int64_t header = int64_t{m_nComposerHeight} + m_nTitleHeight;
    int64_t height = 0;
    for (size_t i = 0; i < m_systems.size(); ++i) {
        height += m_systems[i]->GetHeight();
        if (i > 0 && height + header > inside)
            return false;
    }
    // The next page's first line must still have a reason to be there. With 1000 inside, a header
    // of 100 and 700 of lines, a next line of 200 would fit, so the answer is false; one of 201
    // would not, so it is true.
    return m_systems.empty() || !pNextFirst || pNextFirst->BreakPageBefore()
           || height + pNextFirst->GetHeight() + header > inside;
}

void CZAZPage::UpdateSystemsHeight()
{
    int64_t height = 0;
    for (CZAZSystem* pLine : m_systems)
        height += pLine->GetHeight();
    m_nSystemsHeight = ClampToInt32(height);
}

ZAZSystemStorageType CZAZPage::TakeSystems()
{
    ZAZSystemStorageType lines;
    // The swap leaves the page's own list empty, so its destructor deletes none of the lines
    // handed over.
    lines.swap(m_systems);
    m_nSystemsHeight = 0;
    return lines;
}

void CZAZPage::SetHeightToSystemHeight()
{
    if (m_systems.empty())
        return;
    // Only the first line counts, so the inside height becomes exactly that line plus the title
    // and composer blocks.
    m_pageInfo.height = m_systems.front()->GetHeight() + m_nComposerHeight + m_nTitleHeight + m_pageInfo.bottomMargin
                        + m_pageInfo.topMargin;
}

void CZAZPage::CalculateSelf(CScoreDC& dc)
{
    const bool bFront = m_pageInfo.position == kPageFront || m_pageInfo.position == kPageRight;
    // The index is -1 until SetScorePageIndex is called, so that has to come before this.
    dc.CalculatePage(m_nScorePageIndex, m_pageInfo.width, m_pageInfo.height, m_pageInfo.leftMargin,
                     m_pageInfo.topMargin, m_pageInfo.rightMargin, m_pageInfo.bottomMargin, m_nTitleHeight,
                     m_nComposerHeight, bFront);
    for (CZAZSystem* pLine : m_systems)
        pLine->CalculateSelf(dc);
}

void CZAZPage::Draw(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip)
{
    DrawFurniture(dc, pState && pState->bPrinting);
    dc.SetCurrentX(m_pageInfo.leftMargin);
    if (pState && pState->pContext) {
        // The controller's current page and line point into the layout: read them only once
        // it is up to date.
        CScoreContext* pContext = pState->pContext;
        pContext->ValidateIfStale();
        if (pContext->GetCurrentPage() == this) {
            // The current line is fetched again after each validation instead of being kept,
            // because a pointer taken before a rebuild could be stale.
            if (pState->bSystemHighlight && pContext->ValidateIfStale() && pContext->GetCurrentSystem())
                pContext->GetCurrentSystem()->DrawSystemHighlight(dc);
            if (pState->bSpacing && pContext->ValidateIfStale() && pContext->GetCurrentSystem())
                pContext->GetCurrentSystem()->DrawSpacing(dc);
        }
    } else if (pState && pState->pCurrentPage == this && pState->pCurrentLine) {
        // Without a controller the state itself names the current page and line; with one, these
        // two fields are ignored.
        if (pState->bSystemHighlight)
            pState->pCurrentLine->DrawSystemHighlight(dc);
        if (pState->bSpacing)
            pState->pCurrentLine->DrawSpacing(dc);
    }
    for (CZAZSystem* pLine : m_systems)
        pLine->Draw(dc, pState, pClip);
}

void CZAZPage::DrawFurniture(CScoreDC& dc, bool bPrintPreview)
{
    const CScore* pScore = m_pPart ? m_pPart->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    // Without a document the defaults apply; for the show property that is 2, which prints no page
    // number.
    const auto docInt = [pDoc](uint32_t nID, int32_t nDefault) {
        return pDoc ? pDoc->GetPropertyValue_int(nID) : nDefault;
    };
    dc.PageRectangle(m_nScorePageIndex, false);
    const bool bPrinting = dc.IsPrinting();
    const bool bShowMargins = GetGlobalBool(kPropShowMargins, false);
    const bool bCentred = m_pPart && m_pPart->GetPageTemplates().GetMode() == CPageInfoManager::kCenterOnPage;
    // The margin frame stays off paper: on screen it follows the application property, and in a
    // print preview it appears only when the templates centre the music on the page.
    if ((!bPrinting && !bPrintPreview && bShowMargins) || (bPrintPreview && !bPrinting && bCentred))
        dc.DrawMargins(m_nScorePageIndex);
    const int32_t show = docInt(kPropPageNumbersShow, 2);
    // 0 numbers every page and 1 leaves out the part's page 0, whatever number that page would
    // print; other values number none.
    if (show == 0 || (show == 1 && m_nPageNumber != 0)) {
        const int alignment = GetPageNumberAlignment(docInt(kPropPageNumbersHorizontal, 2));
        const bool bTop = docInt(kPropPageNumbersVertical, 1) == 0;
        // Page numbers count from 0 and the first printed number is added: page 3 with a first
        // number of 5 prints 8.
        dc.DrawPageNumber(m_nScorePageIndex, bTop, bTop ? m_pageInfo.topMargin : m_pageInfo.bottomMargin,
                          m_pageInfo.leftMargin, m_pageInfo.rightMargin, alignment,
                          m_nPageNumber + docInt(kPropFirstPageNumber, 1));
    }
    if (m_nTitleHeight != 0 && m_pPart)
        dc.DrawTitle(GetTitleText(), m_pPart->GetParam(CPart::kTitlePosition) + m_nTitleHeight);
    if (m_nComposerHeight != 0 && pScore) {
        // A score was reached through the part, so m_pPart is not null here. The title's height is
        // added to put the composer below it: 4572 + 3048 = 7620 before the part's own offset.
        dc.DrawComposer(pScore->GetComposer(),
                        m_nComposerHeight + m_nTitleHeight + m_pPart->GetParam(CPart::kComposerPosition));
    }
}

void CZAZPage::DrawImage(CScoreDC& dc, CBitmap* pBitmap, const CRect* pClip, const CString& strAltText)
{
    dc.PageRectangle(m_nScorePageIndex, true);
    if (pBitmap)
        dc.DrawPageImage(m_nScorePageIndex, pBitmap, pClip);
    else
        dc.DrawPageImageAltText(m_nScorePageIndex, strAltText, pClip);
}

int CZAZPage::GetPageNumberAlignment(int32_t nPosition) const
{
    // Choices 3 and 4 mirror between facing pages: 3 goes right on a left page and left on others,
    // 4 the reverse. Every position but kPageLeft counts as not left, and an unknown choice falls
    // to the middle.
    const bool bLeftPage = m_pageInfo.position == kPageLeft;
    switch (nPosition) {
    case 0:
        return -1;
    case 1:
        return 1;
    case 3:
        return bLeftPage ? 1 : -1;
    case 4:
        return bLeftPage ? -1 : 1;
    default:
        return 0;
    }
}

CString CZAZPage::GetTitleText() const
{
    const CScore* pScore = m_pPart ? m_pPart->GetScore() : nullptr;
    if (!pScore)
        return CString();
    CString text = pScore->GetTitle();
    // The part's name is added only where it tells parts apart: "Suite" with a part "Violin" gives
    // "Suite - Violin", but a score of one part stays "Suite".
    if (pScore->GetParts().size() >= 2 && !m_pPart->GetName().IsEmpty()) {
        text += " - ";
        text += m_pPart->GetName();
    }
    return text;
}

int32_t CZAZPage::GetSystemPosOnPage(const CZAZSystem* pLine) const
{
    // With a top margin of 1000, blocks of 4572 and 3048 and a first line of 5000, the second line
    // starts at 13620. A line that is not on the page gets the position below the last one.
    int64_t y = int64_t(m_pageInfo.topMargin) + m_nTitleHeight + m_nComposerHeight;
    for (CZAZSystem* pEach : m_systems) {
        if (pEach == pLine)
            break;
        y += pEach->GetHeight();
    }
    return ClampToInt32(y);
}

int CZAZPage::GetNumOfSystem(const CZAZSystem* pLine) const
{
    const auto it = std::find(m_systems.begin(), m_systems.end(), pLine);
    return it == m_systems.end() ? -1 : static_cast<int>(it - m_systems.begin());
}

bool CZAZPage::IsFirst(const CZAZSystem* pLine) const
{
    return !m_systems.empty() && m_systems.front() == pLine;
}

bool CZAZPage::IsLast(const CZAZSystem* pLine) const
{
    return !m_systems.empty() && m_systems.back() == pLine;
}

bool CZAZPage::IsFirstInPart() const
{
    return m_pPart && m_pPart->IsFirstPage(this);
}

CZAZPage* CZAZPage::GetPrevPage() const
{
    return m_pPart ? m_pPart->GetPrevPage(this) : nullptr;
}

CZAZPage* CZAZPage::GetNextPage() const
{
    return m_pPart ? m_pPart->GetNextPage(this) : nullptr;
}

CZAZSystem* CZAZPage::GetPrevZAZSystem(const CZAZSystem* pLine, bool bAcrossPages) const
{
    // Null asks for the page's last line, which is how the following page's call below enters this
    // one.
    if (!pLine)
        return m_systems.empty() ? nullptr : m_systems.back();
    const int index = GetNumOfSystem(pLine);
    if (index < 0)
        return nullptr;
    if (index > 0)
        return m_systems[static_cast<size_t>(index) - 1];
    if (!bAcrossPages)
        return nullptr;
    const CZAZPage* pPrev = GetPrevPage();
    // Only the adjacent page is asked, so an empty page there ends the search with null.
    return pPrev ? pPrev->GetPrevZAZSystem(nullptr, false) : nullptr;
}

CZAZSystem* CZAZPage::GetNextZAZSystem(const CZAZSystem* pLine, bool bAcrossPages) const
{
    // Mirrors GetPrevZAZSystem: null asks for the first line, and a crossing reaches no further
    // than the next page.
    if (!pLine)
        return m_systems.empty() ? nullptr : m_systems.front();
    const int index = GetNumOfSystem(pLine);
    if (index < 0)
        return nullptr;
    if (static_cast<size_t>(index) + 1 < m_systems.size())
        return m_systems[static_cast<size_t>(index) + 1];
    if (!bAcrossPages)
        return nullptr;
    const CZAZPage* pNext = GetNextPage();
    return pNext ? pNext->GetNextZAZSystem(nullptr, false) : nullptr;
}

CZAZStaff* CZAZPage::FindZAZStaffForMeasure(const CMeasure* pMeasure) const
{
    for (const CZAZSystem* pLine : m_systems) {
        if (CZAZStaff* pStaff = pLine->FindZAZStaffForMeasure(pMeasure))
            return pStaff;
    }
    return nullptr;
}

bool CZAZPage::FindClosestStaffForPoint(const CPoint& point, const CScoreDC& dc, CZAZStaff*& pStaff,
                                        CZAZSystem*& pLine) const
{
    int64_t best = std::numeric_limits<int64_t>::max();
    for (CZAZSystem* pEach : m_systems) {
        CZAZStaff* pFound = nullptr;
        const int64_t distance = pEach->FindClosestStaffForPoint(point, dc, pFound);
        // The strict comparison lets the upper line win a tie.
        if (pFound && distance < best) {
            best = distance;
            pStaff = pFound;
            pLine = pEach;
        }
    }
    // True comes back even when no staff was found, so callers must preset the outputs and test
    // those instead.
    return true;
}

void CZAZPage::RemoveAllRectsForChunk(const CChunk* pChunk)
{
    for (CZAZSystem* pLine : m_systems)
        pLine->RemoveAllRectsForChunk(pChunk);
}

CZAZSystem* CZAZPage::FindMeasureByNumber(int nNumber) const
{
    for (CZAZSystem* pLine : m_systems) {
        const CSystem* pFirst = pLine->GetFirstSystem();
        const CSystem* pLast = pLine->GetLastSystem();
        // Both ends are included, and a line without a first or last system is passed over. If a
        // number occurs on several lines, the topmost is returned.
        if (pFirst && pLast && pFirst->GetBeginingBarlineNumber() <= nNumber
            && pLast->GetBeginingBarlineNumber() >= nNumber)
            return pLine;
    }
    return nullptr;
}

CZAZSystem* CZAZPage::FindMeasureByIndex(int nIndex) const
{
    for (CZAZSystem* pLine : m_systems) {
        const CSystem* pFirst = pLine->GetFirstSystem();
        const CSystem* pLast = pLine->GetLastSystem();
        // Goes by the system's position rather than its printed barline number, which need not
        // agree with it.
        if (pFirst && pLast && pFirst->GetPosition() <= nIndex && pLast->GetPosition() >= nIndex)
            return pLine;
    }
    return nullptr;
}

CZAZSystem* CZAZPage::FindSystem(const CSystem* pSystem) const
{
    for (CZAZSystem* pLine : m_systems) {
        // Compares pointers against every system on the line, so it relies on neither numbers nor
        // positions being in order.
        for (const CZAZSystemReferenceData& reference : pLine->GetReferences()) {
            if (reference.system == pSystem)
                return pLine;
        }
    }
    return nullptr;
}

void CZAZPage::CreateRectangles()
{
    for (CZAZSystem* pLine : m_systems)
        pLine->CreateRectangles(false);
}

void PagesStorageType::TotalClear()
{
    for (CZAZPage* pPage : *this)
        delete pPage;
    // Emptying the list lets the destructor call this again after an explicit call without
    // deleting a page twice.
    clear();
}

void PagesStorageType::RemoveAllRectsForChunk(const CChunk* pChunk)
{
    for (CZAZPage* pPage : *this)
        pPage->RemoveAllRectsForChunk(pChunk);
}

} // namespace vq
