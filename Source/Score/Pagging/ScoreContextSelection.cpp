// The editing controller's hit search, selections and rubber band.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/File/SelectionMarks.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Pagging/ShadowNote.h"

namespace vq {

namespace {

// The cluster tool, checked and usable, keeps the symbol it points at highlighted.
bool ClusterKeepsHighlight()
{
    // The highlight is kept only while the insert flag is set and the cluster entry carries both
    // bits: with just kChecked or just kEnabled the masked value differs from nBits and the result
    // is false.
    const CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    const uint8_t nBits = CEMFPalettes::kChecked | CEMFPalettes::kEnabled;
    return (pPalettes->m_nFlags & CEMFPalettes::kFlagInsert) != 0
           && (CEMFPalettes::Entry(CEMFPalettes::kCluster) & nBits) == nBits;
}

// Turns a zoomed logical coordinate into score units: 150 at a zoom of 200 gives 75. The cast
// drops the fraction toward zero. DrawSelectionRectangle uses it for y as well as x.
int ContextScoreX(int nLogical, double dZoom)
{
    return static_cast<int>(nLogical * 100.0 / dZoom);
}

} // namespace

// Moves a point from the view's frame into the frame of the staves' areas. x alone is shifted; y
// stays as it came, so pitches may be read from either point. With an offset of 30 and a zoom of
// 200, score.x 130 becomes 100 and logical.x becomes 200. A page without systems or staves gives
// the point back unchanged.
CPointEx CScoreContext::ToPageFrame(const CPointEx& point)
{
    if (m_pCurrentPage == nullptr || m_pCurrentPage->GetSystems().empty()
        || m_pCurrentPage->GetSystems().front()->GetStaves().empty())
        return point;
    // Where the drawing puts a staff's zero, less the staff's own left edge: the same for every
    // line of the page.
    CZAZStaff* pStaff = m_pCurrentPage->GetSystems().front()->GetStaves().front();
    // m_dc is shared with the drawing and the hit search, so its current staff is borrowed for the
    // measurement and put back afterwards.
    CZAZStaff* pKept = m_dc.GetCurrentStaff();
    m_dc.SetCurrentStaff(pStaff);
    // Has to follow SetCurrentStaff: the origin read on the next line is the one set up for that
    // staff.
    m_dc.SetupDrawingPositionForStaff();
    const int nOffset = m_dc.GetStaffOriginX() - pStaff->GetStaffRect().left;
    if (pKept != nullptr)
        m_dc.SetCurrentStaff(pKept);
    CPointEx local = point;
    local.score.x = point.score.x - nOffset;
    // Rebuilt from the shifted score value, since the offset is in score units and cannot be taken
    // from a zoomed coordinate directly.
    local.logical.x = static_cast<int>(local.score.x * GetZoom() / 100.0);
    return local;
}

bool CScoreContext::GetAutoUnhilightRect()
{
    return !ClusterKeepsHighlight();
}

// Makes the staff under the mouse current and moves the highlight to the symbol under it. The
// result tells whether the current staff changed; a change of highlight alone gives false. The
// highlighted area left in m_pHilightRect is what InsertSpanClick and DeleteSpanClick later act
// on.
bool CScoreContext::FindActiveOnPage(const CPointEx& mouse, bool bClosest, unsigned int nOperation)
{
    if (m_pView != nullptr && m_pView->IsImagePane())
        return false;
    if (!ValidateIfStale())
        return false;
    const CPointEx point = ToPageFrame(mouse);
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    // With the active staff locked, the search for a staff is skipped, and symbols are looked for
    // on the staff that is already current.
    const bool bLocked = pPalettes->IsActiveStaffLocked();
    // While tempo or velocity is shown no symbol is searched, so pFound stays null and an old
    // highlight is taken off below, unless the cluster tool holds it.
    const bool bSymbols = !m_bTempoVisible && !m_bVelocityVisible;
    CZAZStaff* pOld = m_pCurrentStaff;
    if (!bLocked && m_pCurrentPage != nullptr) {
        CZAZStaff* pStaff = nullptr;
        CZAZSystem* pLine = nullptr;
        const bool bFound = bClosest ? m_pCurrentPage->FindClosestStaffForPoint(point.logical, m_dc, pStaff, pLine)
                                     : m_pCurrentPage->FindStaffForPoint(point.logical, m_dc, pStaff, pLine);
        // Off every staff's lines (above, below or between staves) the current staff stays and
        // is searched at the point's pitch: symbols sit at their places outside the lines too.
        if (bFound && pStaff != nullptr && pLine != nullptr) {
            // Staff, system and both indexes change together, so that the pointers and the numbers
            // name the same place.
            m_pCurrentStaff = pStaff;
            m_pCurrentSystem = pLine;
            m_nCurrentSystem = m_pCurrentPage->GetNumOfSystem(pLine);
            m_nCurrentStaff = pLine->GetNumOfStaff(pStaff);
        }
    }
    if (m_pCurrentStaff != pOld) {
        // The highlighted area was found on the staff that is being left, so it is put out before
        // the repaint and forgotten.
        if (m_pHilightRect != nullptr) {
            Hilight(m_pHilightRect, false, true);
            m_pHilightRect = nullptr;
        }
        // The active staff is drawn apart from the others.
        StateChanged();
        if (m_pView != nullptr)
            m_pView->RepaintAll(false);
    }
    if (m_pCurrentStaff == nullptr)
        return pOld != nullptr;

    // The pitch of a height depends on the staff m_dc is set to; without this the point would be
    // measured against whichever staff was used last.
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const uint32_t nPitch = m_dc.GetStaffPitchNumber(point.logical.y, false, CShadowNote::kCurrentStaffFlag);
    CStaffRect* pFound = nullptr;
    if (bSymbols) {
        m_pCurrentStaff->FindStaffRect(point.score.x, static_cast<int32_t>(nPitch),
                                       static_cast<unsigned int>(pPalettes->m_nFlags & kHitSearchMask),
                                       pPalettes->GetActiveCommand(), nOperation, pFound);
    }
    if (pFound != nullptr) {
        // Moving within one symbol finds the same area again, and nothing is redrawn.
        if (pFound != m_pHilightRect) {
            if (m_pHilightRect != nullptr)
                Hilight(m_pHilightRect, false, true);
            Hilight(pFound, true, true);
            m_pHilightRect = pFound;
        }
    } else if (m_pHilightRect != nullptr && !ClusterKeepsHighlight()) {
        // Reached when the pointer is over no symbol. The cluster tool skips this and keeps the
        // last symbol highlighted although the pointer has left it.
        Hilight(m_pHilightRect, false, true);
        m_pHilightRect = nullptr;
    }
    return m_pCurrentStaff != pOld;
}

// Follows the pointer to another page. The result compares page pointers and not indexes, so it is
// true when the validation has really put another page in m_pCurrentPage. The point itself is left
// as it came.
bool CScoreContext::FindActivePage(CPointEx& point)
{
    CZAZPage* pOld = m_pCurrentPage;
    const int nPage = m_dc.FindPageForPoint(point.score);
    if (nPage >= 0 && nPage != m_nCurrentPage) {
        m_nCurrentPage = nPage;
        // Zero cannot equal the layout counter that the next line requires to be nonzero, so the
        // state kept for the old page no longer counts as validated. A score whose counter is
        // still zero has no layout to validate against.
        m_nValidatedLayout = 0;
        if (m_pScore != nullptr && m_pScore->GetLayoutCounter() != 0)
            Validate_Correct();
    }
    return m_pCurrentPage != pOld;
}

// Ownership passes from the temporary selection to the current one, and the old current one is
// destroyed. An empty search leaves m_pTempSelection null, so afterwards m_pSelection is null too.
// Pointers to the old selection held by callers are dead after this.
void CScoreContext::HandOverTemporarySelection()
{
    delete m_pSelection;
    m_pSelection = m_pTempSelection;
    m_pTempSelection = nullptr;
}

// Replaces the selection by what the rubber band covers. The search fills m_pTempSelection, which
// is then handed over, so the old selection object lives, emptied, until the new one is complete.
// bSymbols and bMeasures choose what is searched, and both may be set.
void CScoreContext::UpdateSelectionFromRect(bool bSymbols, bool bMeasures)
{
    ValidateIfStale();
    if (m_pSelection != nullptr) {
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->ClearSelection();
        m_pSelection->Clear();
    }
    const CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    // A temporary selection that already exists is taken over as it is, without a new search.
    if (m_pTempSelection == nullptr) {
        m_pTempSelection = new CSelection;
        // The search reads the band in the areas' frame; the selection keeps the view's band.
        CSelectionRect pageBand;
        if (m_pSelectionRect != nullptr) {
            pageBand.SetSelBegin(ToPageFrame(m_pSelectionRect->GetSelBegin()));
            pageBand.SetSelEnd(ToPageFrame(m_pSelectionRect->GetSelEnd()));
            m_pTempSelection->SetSelectionRect(&pageBand);
        }
        if (bSymbols && ValidateIfStale() && m_pCurrentPart != nullptr)
            m_pCurrentPart->FindActiveRects(m_pTempSelection, m_dc,
                                            static_cast<unsigned int>(pPalettes->m_nFlags & kToolMask),
                                            pPalettes->GetActiveCommand(), 0);
        if (bMeasures && ValidateIfStale() && m_pCurrentPart != nullptr) {
            m_pCurrentPart->FindActiveMeasures(m_pTempSelection, m_dc);
            m_pTempSelection->SelectMeasuresRange(m_pCurrentPart->GetSystemManager());
        }
        if (m_pSelectionRect != nullptr)
            m_pSelectionRect->SetInvertion();
        // The search is over, so the converted band gives way to the view's own. InsertLongPedal
        // relies on this: it converts the band's ends with ToPageFrame itself, and a band already
        // converted would be shifted twice.
        m_pTempSelection->SetSelectionRect(m_pSelectionRect);
        // A search that found nothing leaves a null selection and not an empty object, which is
        // why the code here tests the pointer first.
        if (m_pTempSelection->IsEmpty()) {
            delete m_pTempSelection;
            m_pTempSelection = nullptr;
        }
    }
    HandOverTemporarySelection();
    if (m_pSelection != nullptr) {
        if (m_pSelectionRect != nullptr)
            m_pSelectionRect->SetInvertion();
        m_pSelection->GetChunks(pPalettes);
        m_pSelection->Select();
    }
    StateChanged();
}

// Builds the selection again from the marks on the symbols, which outlive the areas of a page
// layout. The bitmap rectangle and the band are not part of those marks, so they are saved before
// Clear and set on the new object at the end.
void CScoreContext::UpdateSelectionFromChunks()
{
    ValidateIfStale();
    const CRect bitmapRect = m_pSelection != nullptr ? m_pSelection->GetBitmapRect() : CRect(0, 0, 0, 0);
    // The symbols are found again from their marks; the band they were selected with stays
    // the selection's: the span commands read its ends and its direction.
    const bool bBand = m_pSelection != nullptr && m_pSelection->HasBand();
    CSelectionRect band;
    if (bBand) {
        band.SetSelBegin(m_pSelection->GetBandBegin());
        band.SetSelEnd(m_pSelection->GetBandEnd());
        // The direction is worked out after both ends are in place.
        band.SetInvertion();
    }
    if (m_pSelection != nullptr)
        m_pSelection->Clear();
    // The walk is skipped when a temporary selection is at hand or when nothing can have changed
    // since a walk that found no marks.
    if (m_pTempSelection == nullptr && !NoMarksSinceLastSearch()) {
        m_pTempSelection = new CSelection;
        const uint64_t nMarks = GetSelectionMarks();
        const bool bSearched = ValidateIfStale() && m_pCurrentPart != nullptr;
        if (bSearched)
            m_pCurrentPart->GetSystemManager()->FindSelectedChunks(*m_pTempSelection);
        if (m_pTempSelection->IsEmpty()) {
            delete m_pTempSelection;
            m_pTempSelection = nullptr;
            // An empty result is remembered with the part, layout and marks number it holds for.
            // It is noted only if the walk took place: a failed validation proves nothing about
            // the marks.
            if (bSearched)
                m_unmarked = {m_pCurrentPart, m_pScore->GetLayoutCounter(), nMarks};
        }
    }
    delete m_pSelection;
    m_pSelection = nullptr;
    if (m_pTempSelection != nullptr) {
        // A copy, unlike in HandOverTemporarySelection: the temporary selection stays, and while
        // it exists the next call copies it again without walking the measures.
        m_pSelection = new CSelection(*m_pTempSelection);
        if (bBand)
            m_pSelection->SetSelectionRect(&band);
        m_pSelection->SetBitmapRect(bitmapRect);
    }
}

// Tells whether a walk for marked symbols is sure to find none. If the marks number was 40 when
// the score was created and is 40 still, nothing was marked since. Otherwise part, layout counter
// and marks number must all equal those of the last empty walk; one difference calls for a new
// one.
bool CScoreContext::NoMarksSinceLastSearch() const
{
    // Every paint asks for the selection again: a walk of every measure that would find what
    // the last one found, or what a score never marked holds, is not made again. The walk's
    // result alone makes the new selection, whatever the old one held.
    if (m_pScore == nullptr)
        return false;
    const uint64_t nMarks = GetSelectionMarks();
    if (nMarks == m_pScore->GetSelectionMarksAtCreation())
        return true;
    return m_unmarked.pPart == m_pCurrentPart && m_unmarked.nLayout == m_pScore->GetLayoutCounter()
           && m_unmarked.nMarks == nMarks;
}

// Selects the symbols of a range of measures and returns the new selection, which the context
// still owns, or null if there are none. Select is not called here, unlike in
// SelectAllMeasuresInCurrPart. The range has no effect if a temporary selection already exists,
// since that one is handed over instead.
CSelection* CScoreContext::SelectAllInCurrPart(int nFirst, int nLast, int nStaff)
{
    ValidateIfStale();
    if (m_pSelection != nullptr)
        m_pSelection->Clear();
    if (m_pTempSelection == nullptr) {
        m_pTempSelection = new CSelection;
        if (ValidateIfStale() && m_pCurrentPart != nullptr)
            m_pCurrentPart->GetSystemManager()->FindAllChunks(*m_pTempSelection, nFirst, nLast, nStaff);
        // Every measure is collected with its symbols: a range without symbols selects nothing.
        if (m_pTempSelection->GetChunkList().empty()) {
            delete m_pTempSelection;
            m_pTempSelection = nullptr;
        }
    }
    HandOverTemporarySelection();
    StateChanged();
    return m_pSelection;
}

// Selects whole measures. The old bitmap rectangle is carried over to the new selection; without
// an old selection it is 0, 0, 0, 0. The pointer returned stays the context's property.
CSelection* CScoreContext::SelectAllMeasuresInCurrPart(int nFirst, int nLast, int nStaff)
{
    ValidateIfStale();
    const CRect bitmapRect = m_pSelection != nullptr ? m_pSelection->GetBitmapRect() : CRect(0, 0, 0, 0);
    if (m_pSelection != nullptr)
        m_pSelection->Clear();
    if (m_pTempSelection == nullptr) {
        m_pTempSelection = new CSelection;
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->GetSystemManager()->FindAllMeasures(*m_pTempSelection, nFirst, nLast, nStaff);
        if (m_pTempSelection->IsEmpty()) {
            delete m_pTempSelection;
            m_pTempSelection = nullptr;
        }
    }
    HandOverTemporarySelection();
    if (m_pSelection != nullptr) {
        m_pSelection->Select();
        m_pSelection->SetBitmapRect(bitmapRect);
    }
    StateChanged();
    return m_pSelection;
}

// Selects measures of the current staff after taking every mark and highlight off. The old
// selection is destroyed here, so the call at the end has no bitmap rectangle to carry over.
CSelection* CScoreContext::SelectAllMeasuresInCurrentStaff(int nFirst, int nLast)
{
    ValidateIfStale();
    if (m_pSelection != nullptr) {
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->ClearSelection();
        delete m_pSelection;
        m_pSelection = nullptr;
    }
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->ClearSelection();
    if (m_pScore != nullptr)
        m_pScore->UnhighlightAll();
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->UnhighlightAll();
    // Without a current staff, or one with no model staff behind it, the position passed on is -1.
    const int nStaff = m_pCurrentStaff != nullptr && m_pCurrentStaff->GetStaff() != nullptr
                           ? m_pCurrentStaff->GetStaff()->GetPosition()
                           : -1;
    return SelectAllMeasuresInCurrPart(nFirst, nLast, nStaff);
}

// Drops the rubber band and goes back to hovering. With bAll false the selections stay as they
// are; with bAll true both go, along with the marks and highlights in the part. m_pSelection is
// destroyed then, so a caller must not use a pointer to it afterwards.
void CScoreContext::CancelSelectionRect(bool bAll)
{
    ValidateIfStale();
    if (m_pTempSelection != nullptr && bAll) {
        // The highlights are taken off while the temporary selection still lists the areas; after
        // the delete they could not be found again.
        for (CStaffRect* pRect : m_pTempSelection->GetStaffRects())
            Hilight(pRect, false, false);
        delete m_pTempSelection;
        m_pTempSelection = nullptr;
    }
    if (bAll && m_pSelection != nullptr) {
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->ClearSelection();
        delete m_pSelection;
        m_pSelection = nullptr;
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->UnhighlightAll();
    }
    delete m_pSelectionRect;
    m_pSelectionRect = nullptr;
    m_nDragState = kDragHover;
    if (m_pShadowNote != nullptr)
        m_pShadowNote->m_nEraseSkip = 1;
    StateChanged();
}

// Starts a new band with its first corner only. The other corner follows from
// DrawSelectionRectangle as the mouse moves. The current selection is not touched here.
void CScoreContext::BeginSelectionRect(const CPointEx& point, int nDragState)
{
    delete m_pSelectionRect;
    m_pSelectionRect = new CSelectionRect;
    m_pSelectionRect->SetSelBegin(point);
    m_nDragState = nDragState;
}

void CScoreContext::ActivateSelectionRect(bool)
{
    if (m_pSelectionRect != nullptr)
        m_pSelectionRect->SetFirstDraw(true);
}

void CScoreContext::DeleteTemporarySelection()
{
    delete m_pTempSelection;
    m_pTempSelection = nullptr;
}

// The copy belongs to the caller, who must delete it; without a selection the result is null.
CSelection* CScoreContext::GetSelectionCopy() const
{
    return m_pSelection != nullptr ? new CSelection(*m_pSelection) : nullptr;
}

// The selection returned is the context's own, so the caller must not delete it.
// GetPartSelectionCopy is the variant that gives one away.
CSelection* CScoreContext::GetPartSelection(int nFirst, int nLast, int nStaff)
{
    SelectAllInCurrPart(nFirst, nLast, nStaff);
    return m_pSelection;
}

// The three arguments are ignored and -1 is passed for each. Besides producing the copy, the call
// replaces the context's current selection.
CSelection* CScoreContext::GetPartSelectionCopy(int, int, int)
{
    SelectAllInCurrPart(-1, -1, -1);
    return GetSelectionCopy();
}

void CScoreContext::SetSelectionBitmapRectToWholeCurrentPage()
{
    if (m_pSelection != nullptr)
        m_pSelection->SetBitmapRect(m_dc.GetPageWithoutShadowRect(m_nCurrentPage));
}

// This and the two methods below run the same search over a part, a page and a staff. They add to
// the caller's selection and leave m_pSelection alone. If the layout cannot be validated, the
// caller's selection stays as it was.
void CScoreContext::FindSelectedRectsInPart(CSelection* pSelection, unsigned int nMask, unsigned int nCommand,
                                            unsigned int nFlag)
{
    if (ValidateIfStale() && m_pCurrentPart != nullptr)
        m_pCurrentPart->FindActiveRects(pSelection, m_dc, nMask, nCommand, nFlag);
}

void CScoreContext::FindSelectedRectsOnPage(CSelection* pSelection, unsigned int nMask, unsigned int nCommand,
                                            unsigned int nFlag)
{
    if (ValidateIfStale() && m_pCurrentPage != nullptr)
        m_pCurrentPage->FindActiveRects(pSelection, m_dc, nMask, nCommand, nFlag);
}

void CScoreContext::FindSelectedRectsOnCurrStaff(CSelection* pSelection, unsigned int nMask, unsigned int nCommand)
{
    if (ValidateIfStale() && m_pCurrentStaff != nullptr)
        m_pCurrentStaff->FindActiveRects(pSelection, m_dc, nMask, nCommand, 0);
}

// The measures found are then widened to a range through the system manager, as
// UpdateSelectionFromRect does for the band.
void CScoreContext::FindSelectedMeasuresInPart(CSelection* pSelection)
{
    if (!ValidateIfStale() || m_pCurrentPart == nullptr || pSelection == nullptr)
        return;
    m_pCurrentPart->FindActiveMeasures(pSelection, m_dc);
    pSelection->SelectMeasuresRange(m_pCurrentPart->GetSystemManager());
}

void CScoreContext::FindSelectedChunksInPart(CSelection* pSelection)
{
    if (ValidateIfStale() && m_pCurrentPart != nullptr && pSelection != nullptr)
        m_pCurrentPart->GetSystemManager()->FindSelectedChunks(*pSelection);
}

void CScoreContext::FindAllChunksInPart(CSelection* pSelection, int nFirst, int nLast, int nStaff)
{
    if (ValidateIfStale() && m_pCurrentPart != nullptr && pSelection != nullptr)
        m_pCurrentPart->GetSystemManager()->FindAllChunks(*pSelection, nFirst, nLast, nStaff);
}

void CScoreContext::FindAllMeasuresInPart(CSelection* pSelection, int nFirst, int nLast, int nStaff)
{
    if (ValidateIfStale() && m_pCurrentPart != nullptr && pSelection != nullptr)
        m_pCurrentPart->GetSystemManager()->FindAllMeasures(*pSelection, nFirst, nLast, nStaff);
}

CZAZStaff* CScoreContext::FindZAZStaffForMeasure(CMeasure* pMeasure)
{
    if (!ValidateIfStale() || m_pCurrentPart == nullptr)
        return nullptr;
    return m_pCurrentPart->FindZAZStaffForMeasure(pMeasure);
}

// Outside a paint, asks for the band's area to be painted and returns true, which tells the caller
// not to draw. During a paint it returns false and the caller draws. Callers must have checked
// both m_pView and m_pSelectionRect.
bool CScoreContext::InvalidateBandOutsidePaint()
{
    if (m_pView->IsPainting())
        return false;
    // Outside a paint nothing reaches the screen: the next paint draws the band where it is.
    const auto area = [](const CPoint& a, const CPoint& b) {
        // A band may be dragged in any direction, so the corners are put in order first. From 100,
        // 50 to 40, 80 the area is 40, 50, 100, 80, and with the margin 37, 47, 103, 83. The
        // margin of 3 takes in the 2 wide border of the band.
        CRect rect(a.x, a.y, b.x, b.y);
        rect.NormalizeRect();
        rect.InflateRect(3, 3);
        return rect;
    };
    const CPointEx begin = m_pSelectionRect->GetSelBegin();
    // The area up to the previous end wipes the old band, the one up to the new end shows the new
    // band. Without the first, a shrinking band would leave its old edges behind.
    m_pView->InvalidateContent(area(begin.logical, m_pSelectionRect->GetPrevSelEnd().logical));
    m_pView->InvalidateContent(area(begin.logical, m_pSelectionRect->GetSelEnd().logical));
    return true;
}

void CScoreContext::DrawSelectionRectangle()
{
    if (m_pSelectionRect == nullptr || m_pView == nullptr)
        return;
    if (InvalidateBandOutsidePaint())
        return;
    const CRect client = m_pView->GetClientArea();
    CDC* pDC = m_pView->GetDrawingContext();
    if (pDC == nullptr)
        return;
    m_dc.BeginPainting(pDC, false, false);
    DrawSelectionRectangle(pDC, client, m_pView->GetContentScroll());
    m_dc.EndPainting();
    m_pView->ReleaseDrawingContext(pDC);
}

// The drawing goes through m_dc, so a caller must have bound it with BeginPainting; the context
// passed in is not used. A previous or current rectangle that GetDrawRects leaves unset is passed
// on as null.
void CScoreContext::DrawSelectionRectangle(CDC*, const CRect& client, const CPoint& scroll)
{
    if (m_pSelectionRect == nullptr)
        return;
    std::unique_ptr<CRect> pPrevious;
    std::unique_ptr<CRect> pCurrent;
    CRect clip;
    m_pSelectionRect->GetDrawRects(pPrevious, pCurrent, client, clip, scroll);
    const CSize border(2, 2);
    m_dc.DrawDragRect(pCurrent.get(), border, pPrevious.get(), border, &client, &clip);
}

// Moves the band's free corner to the mouse, held inside the window. client is the mouse in the
// window and content the same point in the document; both are moved by the same distance, and the
// score values are recomputed only on an axis that had to move.
void CScoreContext::DrawSelectionRectangle(const CPoint& client, CPointEx content, const CRect& clientRect)
{
    if (m_pSelectionRect == nullptr)
        return;
    const double dZoom = GetZoom();
    const auto moveX = [&content, dZoom](int dx) {
        content.logical.x += dx;
        content.score.x = ContextScoreX(content.logical.x, dZoom);
    };
    const auto moveY = [&content, dZoom](int dy) {
        content.logical.y += dy;
        content.score.y = ContextScoreX(content.logical.y, dZoom);
    };
    // Keeps x from left + 1 to right - 2. With left 0, a mouse at -5 is moved by 6 to 1; with
    // right 500, a mouse at 510 is moved by -12 to 498. The y axis works alike.
    if (clientRect.left >= client.x)
        moveX(clientRect.left - client.x + 1);
    if (clientRect.right - 2 < client.x)
        moveX(clientRect.right - client.x - 2);
    if (clientRect.top >= client.y)
        moveY(clientRect.top - client.y + 1);
    if (clientRect.bottom - 2 < client.y)
        moveY(clientRect.bottom - client.y - 2);
    // Set before the invalidation, which reads both the new end and the previous one.
    m_pSelectionRect->SetSelEnd(content);
    if (m_pView == nullptr || InvalidateBandOutsidePaint())
        return;
    CDC* pDC = m_pView->GetDrawingContext();
    if (pDC == nullptr)
        return;
    m_dc.BeginPainting(pDC, false, false);
    DrawSelectionRectangle(pDC, clientRect, m_pView->GetContentScroll());
    m_dc.EndPainting();
    m_pView->ReleaseDrawingContext(pDC);
}

} // namespace vq
