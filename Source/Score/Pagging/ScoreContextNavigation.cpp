// The editing controller's paging and navigation, and the graphic-controller overlay's mode.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"

#include <algorithm>
#include <climits>

namespace vq {

namespace {

// The reverse of the mouse code's conversion: at zoom 150, 40 score units become 60 logical ones,
// with fractions dropped.
int NavigationZoomed(int nValue, double dZoom)
{
    return static_cast<int>(nValue * dZoom / 100.0);
}

// The scroll target's y: a line out of sight comes into it, a sixth of the room left above it
// when it fits.
int NavigationTargetY(int nTop, int nBottom, const CRect& visible)
{
    // A line already in full view returns the present top, which the callers read as no vertical
    // move.
    if (nTop >= visible.top && nBottom <= visible.bottom)
        return visible.top;
    const int nHeight = nBottom - nTop;
    // With a view 600 high and a line from 1000 to 1300, the target is 1000 - 300 / 6 = 950. A
    // line at least as high as the view starts at its own top instead.
    if (nHeight < visible.Height())
        return nTop - (visible.Height() - nHeight) / 6;
    return nTop;
}

} // namespace

// The index counts through the whole score, not the part, and is the same numbering as
// m_nCurrentPage. A page not in the score gives -1.
int CScoreContext::GetPageIndexInScore(const CZAZPage* pPage) const
{
    if (m_pScore == nullptr || pPage == nullptr)
        return -1;
    const auto& pages = m_pScore->GetPages();
    const auto it = std::find(pages.begin(), pages.end(), pPage);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

// Moves only the index and marks the validated state as out of date. Unlike ChangeToNextPage it
// neither reports the change nor scrolls.
void CScoreContext::NextPage()
{
    m_nValidatedLayout = 0;
    ++m_nCurrentPage;
}

void CScoreContext::PrevPage()
{
    if (m_nCurrentPage > 0) {
        m_nValidatedLayout = 0;
        --m_nCurrentPage;
    }
}

// Last in the score, not in the part. Being const it does not validate, so it goes by the index as
// it stands.
bool CScoreContext::IsCurrentPageLast() const
{
    return m_pScore != nullptr && m_nCurrentPage + 1 == static_cast<int>(m_pScore->GetPages().size());
}

bool CScoreContext::HasNextPart()
{
    ValidateIfStale();
    // The size is cast before the subtraction, so a score without parts gives -1 and not a huge
    // unsigned number.
    return m_pScore != nullptr && m_nCurrentPart < static_cast<int>(m_pScore->GetParts().size()) - 1;
}

bool CScoreContext::HasPrevPart()
{
    ValidateIfStale();
    return m_nCurrentPart > 0;
}

// A following part counts as a next page, so this is false only on the last page of the last part.
// HasNextPart runs first and validates, which the pointers used below depend on.
bool CScoreContext::HasNextPage()
{
    if (HasNextPart())
        return true;
    return m_pCurrentPart != nullptr
           && m_pCurrentPart->GetNumOfPage(m_pCurrentPage) < m_pCurrentPart->GetNumberOfPages() - 1;
}

bool CScoreContext::HasPrevPage()
{
    if (HasPrevPart())
        return true;
    return m_pCurrentPart != nullptr && m_pCurrentPart->GetNumOfPage(m_pCurrentPage) > 0;
}

// Asks the page, which asks the part, so the answer covers the rest of the score and the
// validation happens at the bottom of that chain.
bool CScoreContext::HasNextSystem()
{
    if (HasNextPage())
        return true;
    return m_pCurrentSystem != nullptr && !m_pCurrentSystem->IsLastOnPage();
}

bool CScoreContext::HasPrevSystem()
{
    if (HasPrevPage())
        return true;
    return m_pCurrentSystem != nullptr && !m_pCurrentSystem->IsFirstOnPage();
}

// The common end of the moves: callers set the indices first, and the validation then finds the
// matching page, line and staff. The order counts, since StateChanged and the scrolling both read
// the validated position.
void CScoreContext::FinishMove()
{
    m_nValidatedLayout = 0;
    if (m_pScore != nullptr && m_pScore->GetLayoutCounter() != 0)
        Validate_Correct();
    StateChanged();
    // A null view rectangle puts the line's top at the top of the view, even if the line was
    // visible already.
    ShowCurrentSystem(0, nullptr);
}

void CScoreContext::ChangeToNextSystem()
{
    // The second test is not covered by the first: a next page or part is enough for
    // HasNextSystem, even with no current line.
    if (!HasNextSystem() || m_pCurrentSystem == nullptr)
        return;
    // Page indices run on through the score, so stepping off a part's last page lands in the next
    // part without a case of its own.
    if (m_pCurrentSystem->IsLastOnPage()) {
        ++m_nCurrentPage;
        m_nCurrentSystem = 0;
    } else {
        ++m_nCurrentSystem;
    }
    FinishMove();
}

void CScoreContext::ChangeToPrevSystem()
{
    if (!HasPrevSystem() || m_pCurrentSystem == nullptr)
        return;
    if (m_pCurrentSystem->IsFirstOnPage()) {
        // The last line of the page before; validation clamps the index.
        --m_nCurrentPage;
        m_nCurrentSystem = INT_MAX;
    } else {
        --m_nCurrentSystem;
    }
    FinishMove();
}

void CScoreContext::ChangeToNextPage()
{
    if (!HasNextPage())
        return;
    ++m_nCurrentPage;
    m_nCurrentSystem = 0;
    FinishMove();
}

void CScoreContext::ChangeToPrevPage()
{
    // The index is tested as well, so it can't drop below zero whatever HasPrevPage says.
    if (!HasPrevPage() || m_nCurrentPage <= 0)
        return;
    --m_nCurrentPage;
    m_nCurrentSystem = 0;
    FinishMove();
}

void CScoreContext::ChangeToNextPart()
{
    if (!HasNextPart() || m_pCurrentPart == nullptr)
        return;
    // The page after this part's last one is taken as the next part's first: with the part on
    // indices 3 to 5, the move goes to 6.
    m_nCurrentPage = GetPageIndexInScore(m_pCurrentPart->GetLastPage()) + 1;
    m_nCurrentSystem = 0;
    FinishMove();
}

void CScoreContext::ChangeToPrevPart()
{
    if (!HasPrevPart() || m_pCurrentPart == nullptr)
        return;
    // The previous part's last page, not its first.
    m_nCurrentPage = std::max(0, GetPageIndexInScore(m_pCurrentPart->GetFirstPage()) - 1);
    m_nCurrentSystem = 0;
    FinishMove();
}

// Values count from 1, as the user sees them, while the stored indices count from 0. A return
// leaves the position untouched; a break goes on to FinishMove.
void CScoreContext::GoTo(EnumGoTo kind, int nValue)
{
    if (m_pScore == nullptr)
        return;
    switch (kind) {
    case kGoToPart: {
        // A part number outside the score leaves the position as it is.
        const auto& parts = m_pScore->GetParts();
        if (nValue < 1 || nValue > static_cast<int>(parts.size()))
            return;
        const int nPage = GetPageIndexInScore(parts[static_cast<size_t>(nValue - 1)]->GetFirstPage());
        if (nPage < 0)
            return;
        m_nCurrentPage = nPage;
        m_nCurrentSystem = 0;
        break;
    }
    case kGoToPage:
        // Page numbers below 1 lead to the first page instead of being refused as part numbers
        // are.
        m_nCurrentPage = std::max(0, nValue - 1);
        m_nCurrentSystem = 0;
        break;
    case kGoToMeasure: {
        // A measure that no line of the part shows leaves the position as it is.
        if (!ValidateIfStale() || m_pCurrentPart == nullptr)
            return;
        CZAZSystem* pLine = m_pCurrentPart->FindMeasureByNumber(nValue);
        if (pLine == nullptr || pLine->GetPage() == nullptr)
            return;
        const int nPage = GetPageIndexInScore(pLine->GetPage());
        if (nPage < 0)
            return;
        m_nCurrentPage = nPage;
        m_nCurrentSystem = pLine->GetPage()->GetNumOfSystem(pLine);
        break;
    }
    }
    FinishMove();
}

// Fills the dialog with the present position and the limits, then hands the chosen value to the
// other GoTo.
void CScoreContext::GoTo()
{
    if (!ValidateIfStale() || m_pView == nullptr || m_pCurrentPart == nullptr)
        return;
    GoToChoice choice;
    const CSystemManager* pManager = m_pCurrentPart->GetSystemManager();
    choice.aValue[kGoToPart] = m_nCurrentPart + 1;
    choice.aValue[kGoToPage] = m_nCurrentPage + 1;
    // The line's first measure stands for the current one; without a line the dialog starts at 1.
    const CSystem* pFirst = m_pCurrentSystem != nullptr ? m_pCurrentSystem->GetFirstSystem() : nullptr;
    choice.aValue[kGoToMeasure] = pFirst != nullptr ? pFirst->GetNumber() : 1;
    choice.aUpper[kGoToPart] = static_cast<int>(m_pScore->GetParts().size());
    choice.aUpper[kGoToPage] = static_cast<int>(m_pScore->GetPages().size());
    // Without a system manager the measure limits keep the defaults of GoToChoice.
    if (pManager != nullptr) {
        choice.aUpper[kGoToMeasure] = pManager->GetLastMeasureNumber();
        choice.aLower[kGoToMeasure] = pManager->GetFirstMeasureNumber();
    }
    if (!m_pView->RunGoToDialog(choice))
        return;
    // With a new window the jump is made in that window's own context, and this one stays where it
    // is.
    CScoreContext* pTarget = choice.bNewWindow ? m_pView->OpenNewWindow() : this;
    if (pTarget == nullptr)
        return;
    // Limits the array index to the three kinds.
    const int nKind = std::clamp(static_cast<int>(choice.kind), 0, 2);
    pTarget->GoTo(choice.kind, choice.aValue[nKind]);
}

// Moves the position to the staff that holds an area and scrolls it into view. The owners are
// followed from staff to line to page, and a missing one ends the call before any index changes.
void CScoreContext::ShowStaffRect(CStaffRect* pRect, bool bSamePartOnly, CRect* pVisible, bool bWholeLine)
{
    ValidateIfStale();
    if (pRect == nullptr || pRect->GetStaff() == nullptr)
        return;
    CZAZStaff* pStaff = pRect->GetStaff();
    CZAZSystem* pLine = pStaff->GetLine();
    CZAZPage* pPage = pLine != nullptr ? pLine->GetPage() : nullptr;
    if (pPage == nullptr)
        return;
    if (bSamePartOnly && pPage->GetPart() != m_pCurrentPart)
        return;
    // Read before the validation, which may rebuild the areas.
    const int nOffset = pRect->GetRect().left;
    m_nCurrentPage = GetPageIndexInScore(pPage);
    m_nCurrentSystem = pPage->GetNumOfSystem(pLine);
    m_nCurrentStaff = pLine->GetNumOfStaff(pStaff);
    // The three indices above are what the validation starts from; clearing this makes it renew
    // the current pointers to match them.
    m_nValidatedLayout = 0;
    if (m_pScore != nullptr && m_pScore->GetLayoutCounter() != 0)
        Validate_Correct();
    StateChanged();
    if (bWholeLine)
        ShowCurrentSystem(nOffset, pVisible);
    else
        ShowCurrentStaff(nOffset, pVisible);
}

void CScoreContext::ShowStaffRect(CStaffRect* pRect, bool bSamePartOnly, bool bWholeLine)
{
    if (m_pView == nullptr)
        return;
    CRect visible = m_pView->GetClientArea();
    // The client area is shifted by the scroll offset into content coordinates, the frame in which
    // the staff positions are compared with it.
    visible.OffsetRect(m_pView->GetContentScroll());
    ShowStaffRect(pRect, bSamePartOnly, &visible, bWholeLine);
}

// Needs a view rectangle and does nothing without one, unlike ShowCurrentSystem.
void CScoreContext::ShowCurrentStaff(int nOffset, CRect* pVisible)
{
    if (pVisible == nullptr || !ValidateIfStale() || m_pCurrentSystem == nullptr || m_pCurrentStaff == nullptr
        || m_pView == nullptr)
        return;
    const auto& staves = m_pCurrentSystem->GetStaves();
    if (staves.empty())
        return;
    const double dZoom = GetZoom();
    const CPoint cur = m_dc.GetStaffPos(m_pCurrentStaff);
    const CPoint first = m_dc.GetStaffPos(staves.front());
    const int nTop = first.y;
    // Twice the last staff's height is added, which leaves room under it: a position of 500 and a
    // height of 40 give 580.
    const int nBottom = m_dc.GetStaffPos(staves.back()).y + 2 * m_dc.GetStaffHeight(staves.back());
    // If the whole line fits, its first staff sets the target, so all of its staves come into
    // view; otherwise the current staff does.
    const bool bFits = nBottom - first.y < pVisible->Height();
    const CPoint base = bFits ? first : cur;
    const int nBaseTop = bFits ? nTop : cur.y;
    // A tenth of the view's width is left before the target. With base 100, offset 400 at zoom 50,
    // width 800 and staff left 60, x is 100 + 200 - 80 + 30 = 250.
    int x = base.x + NavigationZoomed(nOffset, dZoom) - pVisible->Width() / 10
            + NavigationZoomed(m_pCurrentStaff->GetStaffRect().left, dZoom);
    // A target already between the view's edges keeps the present horizontal scroll, so stepping
    // along a visible line doesn't shift it sideways.
    if (pVisible->left < x && x < pVisible->right)
        x = m_pView->GetContentScroll().x;
    const int y = NavigationTargetY(nBaseTop, nBottom, *pVisible);
    // Nothing would move, so the view is not asked to scroll.
    if (x == pVisible->left && y == pVisible->top)
        return;
    m_pView->ScrollContentTo(CPoint(x, y), 2);
}

// Always aims at the line as a whole, whether it fits or not. The rectangle is optional: with it
// the scroll is made only when needed, without it always.
void CScoreContext::ShowCurrentSystem(int nOffset, CRect* pVisible)
{
    if (!ValidateIfStale() || m_pCurrentSystem == nullptr || m_pView == nullptr)
        return;
    const auto& staves = m_pCurrentSystem->GetStaves();
    if (staves.empty())
        return;
    const double dZoom = GetZoom();
    const CPoint first = m_dc.GetStaffPos(staves.front());
    const int nTop = first.y;
    const int nBottom = m_dc.GetStaffPos(staves.back()).y + 2 * m_dc.GetStaffHeight(staves.back());
    int x = NavigationZoomed(nOffset, dZoom) + first.x;
    if (pVisible == nullptr) {
        m_pView->ScrollContentTo(CPoint(x, nTop), 2);
        return;
    }
    x -= pVisible->Width() / 10;
    if (m_pCurrentStaff != nullptr)
        x += NavigationZoomed(m_pCurrentStaff->GetStaffRect().left, dZoom);
    if (pVisible->left < x && x < pVisible->right)
        x = m_pView->GetContentScroll().x;
    const int y = NavigationTargetY(nTop, nBottom, *pVisible);
    if (x == pVisible->left && y == pVisible->top)
        return;
    m_pView->ScrollContentTo(CPoint(x, y), 2);
}

// Sets pointers and indices for staff, line and page together, so the two sets agree without a
// validation. If any owner is missing, nothing is changed.
void CScoreContext::SetCurrentFromRect(CStaffRect* pRect)
{
    if (pRect == nullptr || pRect->GetStaff() == nullptr)
        return;
    CZAZStaff* pStaff = pRect->GetStaff();
    CZAZSystem* pLine = pStaff->GetLine();
    CZAZPage* pPage = pLine != nullptr ? pLine->GetPage() : nullptr;
    if (pPage == nullptr)
        return;
    m_pHilightRect = pRect;
    m_pCurrentStaff = pStaff;
    m_pCurrentSystem = pLine;
    m_pCurrentPage = pPage;
    m_nCurrentStaff = pLine->GetNumOfStaff(pStaff);
    m_nCurrentSystem = pPage->GetNumOfSystem(pLine);
    m_nCurrentPage = GetPageIndexInScore(pPage);
}

CPoint CScoreContext::GetCurrentPagePos() const
{
    return m_dc.GetPagePos(m_nCurrentPage);
}

// Both outputs are left untouched when there is no current page, so the caller has to give them
// starting values.
void CScoreContext::GetCurrentPageDimension(int& nWidth, int& nHeight)
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return;
    const CSize size = m_pCurrentPage->GetDimensions();
    nWidth = size.cx;
    nHeight = size.cy;
}

// Null when the validation finds no current page.
CZAZPage* CScoreContext::GetCurrentPageTemplate()
{
    ValidateIfStale();
    return m_pCurrentPage;
}

std::string CScoreContext::GetCurrentPageTemplateName()
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return "?";
    return m_pCurrentPage->GetTemplateName();
}

int CScoreContext::GetCurrentPartIndexInScore()
{
    ValidateIfStale();
    return m_nCurrentPart;
}

int CScoreContext::GetNumberOfPartsInScore() const
{
    return m_pScore != nullptr ? static_cast<int>(m_pScore->GetParts().size()) : 0;
}

// The result is 0 without a part too, the same value as for its first page; GetNumberOfPagesInPart
// returns 0 only in the first case or for a part with no pages.
int CScoreContext::GetCurrentPageIndexInPart()
{
    if (!ValidateIfStale() || m_pCurrentPart == nullptr)
        return 0;
    return m_pCurrentPart->GetNumOfPage(m_pCurrentPage);
}

int CScoreContext::GetNumberOfPagesInPart()
{
    if (!ValidateIfStale() || m_pCurrentPart == nullptr)
        return 0;
    return m_pCurrentPart->GetNumberOfPages();
}

void CScoreContext::GrCtSetMode(uint8_t nMode)
{
    // The lowest bit is masked out, so kGrCtFilled and the mode one above it both count as in
    // front. The old mode has to be read before the assignment below replaces it.
    const bool bWasInFront = (GrCtGetMode() & 0xFE) == kGrCtFilled;
    const bool bInFront = (nMode & 0xFE) == kGrCtFilled;
    // Only the mode bits come from the argument; the data bits stay as they were.
    m_nGrCtMode = static_cast<uint8_t>((m_nGrCtMode & kGrCtDataMask) | (nMode & kGrCtModeMask));
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    // The overlay takes the mouse in front: no tool meanwhile. The tool comes back only when
    // the overlay leaves the front; moving between the back modes keeps the user's tool.
    if (bInFront && !bWasInFront) {
        // The tool flags, the active command and the palette state are all read before the two
        // calls that clear them. Going from one front mode to the other enters neither branch, so
        // the first saved state is not overwritten by the cleared one.
        m_nGrCtSavedFlags = static_cast<uint32_t>(pPalettes->m_nFlags & kToolMask);
        // Without an active tool nothing is saved, and a restore would bring back an older one.
        m_bGrCtStateStored = pPalettes->GetActiveCommand() != 0;
        pPalettes->StoreState();
        pPalettes->Flags(static_cast<int>(kToolMask), 0);
        pPalettes->UncheckAll(1);
    } else if (!bInFront && bWasInFront) {
        if (m_bGrCtStateStored)
            pPalettes->RestoreState();
        else
            pPalettes->Flags(static_cast<int>(kToolMask), static_cast<int>(m_nGrCtSavedFlags));
    }
    if (m_pView != nullptr)
        m_pView->RedrawCursor(false);
}

} // namespace vq
