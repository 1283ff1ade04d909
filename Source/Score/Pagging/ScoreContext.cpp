/*
 * Turns a pane's stored page, system and staff indices into pointers into the score's layout, and
 * draws pages, highlights, the note cursor and clipboard pictures from them. The setters only
 * store an index and mark the state stale; the next ValidateIfStale resolves the pointers, runs
 * the layout pass and drops areas that a newer layout has replaced. Drawing therefore validates
 * first, then copies the pointers into a draw state. Inside a paint a highlight is drawn at once,
 * outside one it only changes marks and asks the view for a repaint. Score, operator and view are
 * borrowed; selections, band, cursor and page bitmaps are owned.
 */
#include "Score/Pagging/ScoreContext.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Clipboard.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/VQQtInMemoryPainter.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/SelectedDeletions.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/ScoreLogging.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// May be null, so users of the result test it before reading a setting.
const IPropertiesOwner* GlobalSettings()
{
    return CGProperties::getInstance().m_pApp;
}

// Without a settings object a switch reads as off.
bool GlobalBool(uint32_t nID)
{
    const IPropertiesOwner* pSettings = GlobalSettings();
    return pSettings != nullptr && pSettings->GetPropertyValue_bool(nID);
}

// Where a symbol area shows, in logical pixels: its rectangle runs from its line staff's left
// edge in score units, with heights as extended pitches of that staff. Grown by a few pixels for
// anti-aliased edges; empty when the area belongs to no staff.
CRect ZoomedArea(CScoreDC& dc, const CStaffRect& area)
{
    CZAZStaff* pStaff = area.GetStaff();
    if (pStaff == nullptr)
        return CRect(0, 0, 0, 0);
    // The conversions below take no staff argument, so the drawing context must know the staff
    // before they are called.
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    const CRect& rect = area.GetRect();
    const double dZoom = dc.GetZoomF();
    // Example: x 1000 with a staff origin of 500 at zoom 50 gives 1500 * 50 / 100 = 750. The cast
    // cuts the fraction off.
    const auto zoomedX = [&dc, dZoom](int32_t x) {
        return static_cast<int>((static_cast<double>(x) + dc.GetStaffOriginX()) * dZoom / 100.0);
    };
    const int x1 = zoomedX(rect.left);
    const int x2 = zoomedX(rect.right);
    const int y1 = dc.GetScaledPosForPitchEx(rect.top);
    const int y2 = dc.GetScaledPosForPitchEx(rect.bottom);
    constexpr int kEdge = 4;
    // The corners are ordered after the conversion, because top and bottom are pitches and need
    // not grow in the direction of pixels. With the margin even an area without width comes out 8
    // pixels wide, so an empty result means that there was no staff.
    return CRect(std::min(x1, x2) - kEdge, std::min(y1, y2) - kEdge, std::max(x1, x2) + kEdge,
                 std::max(y1, y2) + kEdge);
}

} // namespace

// The cursor is given the address of m_dc. m_dc is declared before m_pShadowNote in the class, so
// it is built earlier and destroyed later; that order has to stay.
CScoreContext::CScoreContext(CScore* pScore, CScoreOperator* pOperator, IScoreContextView* pView)
    : m_pScore(pScore), m_pOperator(pOperator), m_pView(pView),
      // The title, composer, staff names and lyrics are drawn in the score's text styles.
      m_dc(pScore != nullptr ? &pScore->GetTextStyles() : nullptr), m_pSelection(new CSelection),
      m_pShadowNote(std::make_unique<CShadowNote>(&m_dc))
{
    m_pShadowNote->Init();
}

// The mode word lives in the palettes' shared instance and not in this controller, so a change
// here is seen by the mode queries of other contexts too.
void CScoreContext::SetPaletteMode(uint32_t nMode)
{
    CEMFPalettes::GetInstance()->Flags(-1, static_cast<int>(nMode));
}

uint32_t CScoreContext::GetPaletteMode()
{
    return static_cast<uint32_t>(CEMFPalettes::GetInstance()->m_nFlags);
}

// The hovered area is not deleted, as it is only borrowed. The page bitmaps need the explicit call
// because their vectors hold raw pointers.
CScoreContext::~CScoreContext()
{
    delete m_pSelection;
    delete m_pTempSelection;
    delete m_pSelectionRect;
    RemoveZoomedImages();
}

// Leaves the indices alone, so that a later validation can find the position again.
void CScoreContext::ClearCurrentPointers()
{
    m_pCurrentPart = nullptr;
    m_pCurrentPage = nullptr;
    m_pCurrentSystem = nullptr;
    m_pCurrentStaff = nullptr;
    // The hovered symbol's area may be gone with the layout as well.
    m_pHilightRect = nullptr;
}

// Zero in m_nValidatedLayout is the mark for "validate again" that the index setters and SetZoom
// write. Validated at 7, the state turns stale when the counter reaches 8, or at once when the
// mark is set.
bool CScoreContext::IsStale() const
{
    return m_pScore == nullptr || m_nValidatedLayout != m_pScore->GetLayoutCounter() || m_nValidatedLayout == 0;
}

bool CScoreContext::ValidateIfStale()
{
    // When the layout number is current, the page pointer still has to be tested: Validate_Correct
    // can fail and clear the pointers without touching that number.
    const bool bValid = IsStale() ? Validate_Correct() : m_pCurrentPage != nullptr;
    // Checked whatever the validation answered. The answer was taken before this, so emptying the
    // selections does not alter it.
    if (GetSelectedDeletions() != m_nSelectedDeletionsSeen)
        ForgetSelectionOfDeletedObjects();
    return bValid;
}

// Resolves from the outside in: page, its part, system, staff. True promises a current page; the
// staff may still be null.
bool CScoreContext::Validate_Correct()
{
    if (m_pScore == nullptr)
        return false;
    const auto& pages = m_pScore->GetPages();
    const int nPages = static_cast<int>(pages.size());
    // With 4 pages an index of 9 becomes 3; with no pages it becomes -1, which the next test
    // catches.
    if (m_nCurrentPage >= nPages)
        m_nCurrentPage = nPages - 1;
    // The pointers point into a layout that changes rebuild: after a failure none of them may
    // survive to be read.
    if (m_nCurrentPage < 0) {
        // Leaves a usable index behind, so that once pages exist the next validation starts at the
        // first one.
        m_nCurrentPage = 0;
        ClearCurrentPointers();
        return false;
    }
    m_pCurrentPage = pages[static_cast<size_t>(m_nCurrentPage)];
    m_pCurrentPart = m_pCurrentPage->GetPart();
    // A negative part number is stored as 0, so the index can't go below the first part.
    m_nCurrentPart = std::max(0, m_pScore->GetPartNum(m_pCurrentPart));

    const auto& lines = m_pCurrentPage->GetSystems();
    const int nLines = static_cast<int>(lines.size());
    // Must come before the clamp below: std::clamp is undefined when its upper bound, here nLines
    // - 1, is less than its lower one.
    if (nLines == 0) {
        ClearCurrentPointers();
        return false;
    }
    m_nCurrentSystem = std::clamp(m_nCurrentSystem, 0, nLines - 1);
    m_pCurrentSystem = lines[static_cast<size_t>(m_nCurrentSystem)];

    const int nStaves = m_pCurrentSystem != nullptr ? static_cast<int>(m_pCurrentSystem->GetStaves().size()) : 0;
    // A page with fewer staves moves the index to the last one: index 3 with 2 staves becomes 1.
    // Without staves it becomes -1 and the pointer null, and the validation still succeeds.
    if (m_nCurrentStaff >= nStaves)
        m_nCurrentStaff = nStaves - 1;
    m_pCurrentStaff = m_nCurrentStaff >= 0 && m_nCurrentStaff < nStaves
                          ? m_pCurrentSystem->GetStaves()[static_cast<size_t>(m_nCurrentStaff)]
                          : nullptr;

    RunLayoutPass();
    // Recorded only on the path that succeeds. The failures above keep the old number, so a state
    // that was stale stays stale and is tried again.
    m_nValidatedLayout = m_pScore->GetLayoutCounter();

    // The validated number is also zeroed by zooming and by index moves, while m_nLayoutSeen is
    // not, which tells the two cases apart. With layout 12 seen, a zoom validates to 12 again and
    // the areas and selections stay good; at 13 they are dropped.
    if (m_nLayoutSeen != m_nValidatedLayout) {
        // A new layout rebuilt every symbol area: the hovered one and those of the selections
        // may be gone or belong to other symbols now, so none of them is read again. The
        // selections keep their symbols and measures, and the next paint rebuilds them from
        // the model's marks.
        m_nLayoutSeen = m_nValidatedLayout;
        // The pointer is cleared before the model is called, so nothing can reach the old area
        // through it.
        if (m_pHilightRect != nullptr) {
            // The hovered symbol may be gone with its area: its mark goes through the model.
            m_pHilightRect = nullptr;
            m_pScore->UnhighlightAll();
            StateChanged();
        }
        if (m_pSelection != nullptr)
            m_pSelection->Clear();
        if (m_pTempSelection != nullptr)
            m_pTempSelection->Clear();
        return true;
    }
    // The layout is the same, so the area can still be used to remove its mark. Hilight may call
    // ValidateIfStale; with the layout number recorded above it finds the state current and does
    // not come back here.
    if (m_pHilightRect != nullptr && m_pHilightRect->GetStaff() != nullptr)
        Hilight(m_pHilightRect, false, true);
    m_pHilightRect = nullptr;
    return true;
}

// No range check here: an index past the end is cut back by the next validation. Until then
// GetCurrentPage still answers the old page.
void CScoreContext::SetCurrentPageIndex(int nPage)
{
    m_nCurrentPage = nPage;
    m_nValidatedLayout = 0;
    StateChanged();
}

void CScoreContext::SetCurrentSystemIndex(int nSystem)
{
    m_nCurrentSystem = nSystem;
    m_nValidatedLayout = 0;
    StateChanged();
}

// Tells the view that what it shows has changed. While a job runs nothing is passed on, since the
// view must not be called then.
void CScoreContext::StateChanged()
{
    if (m_pView != nullptr && !m_bInJob)
        m_pView->BumpVisualGeneration();
}

void CScoreContext::SetSystemDlgMode(bool bOn, bool bSpacing)
{
    m_bSystemDlgMode = bOn ? 1 : 0;
    // Spacing counts only while the dialog mode is on: (false, true) leaves both flags 0.
    m_bSpacingDlgMode = bOn && bSpacing ? 1 : 0;
    StateChanged();
}

// Either overlay also takes the full colour from the staves and suppresses the note cursor,
// through GetActiveStaves and IsGrCtVisible.
void CScoreContext::SetOverlaysVisible(bool bVelocity, bool bTempo)
{
    m_bVelocityVisible = bVelocity;
    m_bTempoVisible = bTempo;
    StateChanged();
}

bool CScoreContext::IsInPrintPreview() const
{
    return m_pView != nullptr && m_pView->IsInPrintPreview();
}

// The first condition that applies decides, so the order of the tests is their precedence. With
// the zoom tool chosen and the active staff locked the answer is kStaff, because the lock is asked
// before the palette mode.
CScoreContext::ActiveStaves CScoreContext::GetActiveStaves()
{
    // Comes first so that printed output and copied pictures show all staves alike, whatever
    // overlay, lock or tool is on in the window.
    if (IsInPrintPreview() || m_bCopyingBitmap)
        return ActiveStaves::kAll;
    if (m_bTempoVisible || m_bVelocityVisible)
        return ActiveStaves::kNone;
    // A locked staff stays the only active one, whatever else would widen it.
    if (CEMFPalettes::GetInstance()->IsActiveStaffLocked())
        return ActiveStaves::kStaff;
    // With the setting off the tests below are not reached, so the system dialog narrows the
    // colour to its line only while the setting is on.
    if (!GlobalBool(kPropShowActiveStaff))
        return ActiveStaves::kAll;
    if (m_bSystemDlgMode != 0)
        return ActiveStaves::kLine;
    if ((GetPaletteMode() & (kModeZoom | kModeHand)) != 0)
        return ActiveStaves::kAll;
    if (MirrorIsPlaying(m_pScore))
        return ActiveStaves::kAll;
    return ActiveStaves::kStaff;
}

bool CScoreContext::DrawStaffAsActive(const CZAZStaff* pStaff)
{
    switch (GetActiveStaves()) {
    case ActiveStaves::kAll:
        return true;
    case ActiveStaves::kNone:
        return false;
    case ActiveStaves::kLine:
        ValidateIfStale();
        return pStaff != nullptr && pStaff->GetLine() == m_pCurrentSystem;
    case ActiveStaves::kStaff:
        break;
    }
    // Without the null test a null staff would count as active whenever there is no current staff.
    return pStaff != nullptr && pStaff == m_pCurrentStaff;
}

// Copies the current pointers as they stand, so the caller validates first. pCurrentStaff and
// pContext are not filled here; DrawScore sets them itself.
void CScoreContext::FillLineDrawState(CLineDrawState& state, bool bPrinting)
{
    state.bPrinting = bPrinting;
    state.bNudgeMode = IsInNudgeMode();
    state.bHiddenSymbolsMode = IsInHiddenSymbolsMode();
    state.bVelocityLane = m_bVelocityVisible;
    state.bTempoLane = m_bTempoVisible;
    state.pCurrentPage = m_pCurrentPage;
    state.pCurrentLine = m_pCurrentSystem;
    state.bSystemHighlight = m_bSystemDlgMode != 0;
    state.bSpacing = m_bSpacingDlgMode != 0;
    state.bPropertiesMode = IsInPropertiesMode();
    // Which staves draw in full colour: every one, the whole current line, one staff or none.
    state.bAllStavesActive = false;
    // Both are reset before the switch, so a state that is used again carries no active line or
    // staff over from an earlier paint.
    state.pActiveLine = nullptr;
    state.pActiveStaff = nullptr;
    switch (GetActiveStaves()) {
    case ActiveStaves::kAll:
        state.bAllStavesActive = true;
        break;
    case ActiveStaves::kNone:
        break;
    case ActiveStaves::kLine:
        state.pActiveLine = m_pCurrentSystem;
        break;
    case ActiveStaves::kStaff:
        state.pActiveStaff = m_pCurrentStaff;
        break;
    }
}

bool CScoreContext::IsShadowNoteWanted() const
{
    if (IsGrCtVisible())
        return false;
    const CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    if ((pPalettes->m_nFlags & CEMFPalettes::kFlagInsert) == 0)
        return false;
    const uint32_t nCommand = pPalettes->GetActiveCommand();
    if (nCommand >= CEMFPalettes::kNoteBreve && nCommand <= CEMFPalettes::kNoteShortest)
        return true;
    const uint8_t nBits = CEMFPalettes::kChecked | CEMFPalettes::kEnabled;
    // Both bits are needed: a cluster entry that is checked but not enabled gives a masked value
    // different from nBits and is refused.
    return (CEMFPalettes::Entry(CEMFPalettes::kCluster) & nBits) == nBits;
}

// Works in two frames: the converted point is tested against the staff, the unconverted mouse
// position is where the cursor is drawn.
void CScoreContext::UpdateShadowNote(const CPointEx& mouse)
{
    const CPointEx point = ToPageFrame(mouse);
    CShadowNote& note = *m_pShadowNote;
    // The old state is saved before it is overwritten, because a cursor that moves or disappears
    // must also have its last place repainted.
    const bool bWasVisible = note.m_bVisible;
    const CPoint last = note.m_ptLastLogical;
    note.m_bVisible = false;
    if (IsShadowNoteWanted() && point.logical.x >= 0 && point.logical.y >= 0 && m_pCurrentStaff != nullptr) {
        const CRect& staff = m_pCurrentStaff->GetStaffRect();
        // The cursor is drawn at the mouse, its x measured in the page's frame as the staff's.
        note.m_ptLogical = mouse.logical;
        note.m_ptScore = point.score;
        // Only the horizontal range is tested, so the cursor stays visible above and below the
        // staff.
        note.m_bVisible = point.score.x >= staff.left && point.score.x <= staff.right;
    }
    if (m_pView == nullptr || (!note.m_bVisible && !bWasVisible))
        return;
    if (m_pView->IsPainting()) {
        if (note.m_bVisible) {
            CDC* pDC = m_pView->GetDrawingContext();
            note.EraseAndDraw(pDC, m_pCurrentStaff->GetStaffRect().left, m_pCurrentStaff,
                              m_pCurrentStaff->IsTabulature());
            m_pView->ReleaseDrawingContext(pDC);
        }
    } else {
        // Outside a paint nothing reaches the screen: the next paint draws the cursor.
        const int nReach = 4 + static_cast<int>(2400 * GetZoom() / 100.0);
        const auto around = [nReach](const CPoint& p) {
            return CRect(p.x - nReach, p.y - 4 * nReach, p.x + nReach, p.y + 4 * nReach);
        };
        if (bWasVisible)
            m_pView->InvalidateContent(around(last));
        if (note.m_bVisible)
            m_pView->InvalidateContent(around(note.m_ptLogical));
    }
    // The last place is updated only while the cursor shows, so it keeps naming the spot where the
    // cursor was last visible.
    if (note.m_bVisible) {
        note.m_ptLastLogical = note.m_ptLogical;
        note.m_ptLastScore = note.m_ptScore;
    }
}

// Uses the place that UpdateShadowNote left in the note and does not compute a new one.
void CScoreContext::DrawShadowNote()
{
    CShadowNote& note = *m_pShadowNote;
    if (!note.m_bVisible || m_pCurrentStaff == nullptr || m_pView == nullptr)
        return;
    // The repaint has removed the cursor.
    note.m_nEraseSkip = 1;
    CDC* pDC = m_pView->GetDrawingContext();
    if (pDC == nullptr)
        return;
    note.EraseAndDraw(pDC, m_pCurrentStaff->GetStaffRect().left, m_pCurrentStaff, m_pCurrentStaff->IsTabulature());
    m_pView->ReleaseDrawingContext(pDC);
}

void CScoreContext::DrawScore(CDC* pDC, const CRect& clip)
{
    if (pDC == nullptr || m_pScore == nullptr)
        return;
    // Has to come before the draw state is filled, which copies pointers that an edit may have
    // left behind.
    if (!ValidateIfStale())
        return;
    const bool bPreview = IsInPrintPreview();
    const bool bPrintColors = GlobalBool(kPropPrintColors);
    // Uses the same three conditions as bPrinting, but the colour setting can switch it off: a
    // preview with print colours on counts as printing and is not monochrome.
    const bool bMonochrome = !bPrintColors && (pDC->IsPrinting() || bPreview || m_bCopyingBitmap);
    const bool bPrinting = pDC->IsPrinting() || bPreview || m_bCopyingBitmap;
    // The early returns are all above this line, so each BeginPainting here meets its EndPainting.
    m_dc.BeginPainting(pDC, bMonochrome, bPrinting);
    const IPropertiesOwner* pSettings = GlobalSettings();
    m_dc.SetVoiceColours(pSettings != nullptr
                         && (pSettings->GetHiddenPropertyValue_dword(kHiddenVoiceColours) & 3) != 0);
    CLineDrawState state;
    FillLineDrawState(state, bPrinting);
    state.pCurrentStaff = m_pCurrentStaff;
    state.pContext = this;
    m_pScore->DrawPages(m_dc, &state, clip);
    m_dc.EndPainting();
}

void CScoreContext::DrawImages(CDC* pDC, const CRect& clip)
{
    if (pDC == nullptr || m_pScore == nullptr)
        return;
    if (!ValidateIfStale())
        return;
    // An empty list means "not made yet", as after a zoom change. For a pane that shows no images
    // the call leaves it empty.
    if (m_zoomedImages.empty())
        RecreateZoomedImages();
    m_dc.BeginPainting(pDC, false, false);
    m_pScore->DrawImagePages(m_dc, clip, m_zoomedImages);
    m_dc.EndPainting();
}

void CScoreContext::Hilight(CStaffRect* pRect, bool bOn, bool bActiveStaffOnly)
{
    if (pRect == nullptr || m_pView == nullptr)
        return;
    const bool bActive = GlobalBool(kPropShowActiveStaff) && bActiveStaffOnly;
    // The drawing is limited to the current staff only when both the setting and the caller ask
    // for it.
    CZAZStaff* pFilter = bActive ? m_pCurrentStaff : nullptr;
    if (!m_pView->IsPainting()) {
        // Outside a paint the window's context draws nowhere that is shown: change the marks
        // and let the next paint draw the symbol's area.
        if (bOn)
            pRect->Highlight();
        else
            pRect->Unhighlight();
        m_pView->BumpVisualGeneration();
        // An empty rectangle stands for "area unknown", after a failed validation or for an area
        // without a staff, and then the whole view is repainted. ZoomedArea relies on the drawing
        // context's positions, so the validation comes first.
        const CRect area = ValidateIfStale() ? ZoomedArea(m_dc, *pRect) : CRect(0, 0, 0, 0);
        if (area.IsRectEmpty())
            m_pView->RepaintAll(false);
        else
            m_pView->InvalidateContent(area);
        return;
    }
    // Drawing over the paint changes no page picture unless the mark itself changes: a hovered
    // symbol highlighted again at every paint leaves the pictures as they are.
    const bool bWasOn = pRect->GetChunk() != nullptr && pRect->GetChunk()->IsHighlighted();
    CDC* pDC = m_pView->GetDrawingContext();
    // Returns before the mark is touched, so without a context the mark and the picture still
    // agree.
    if (pDC == nullptr)
        return;
    m_dc.BeginPainting(pDC, false, false);
    if (bOn) {
        pRect->Highlight();
        pRect->DrawAll(&m_dc, pFilter, 0, true);
    } else {
        // The mark goes first, then the background passes wipe the coloured shape, and the last
        // draw puts the symbol back in its normal look. Without that last draw the symbol would be
        // missing from the paint.
        pRect->Unhighlight();
        for (int i = 0; i < kUnhighlightPasses; ++i)
            pRect->DrawAll(&m_dc, pFilter, CScoreDC::kColorPageBackground, true);
        pRect->DrawAll(&m_dc, pFilter, 0, true);
    }
    m_dc.EndPainting();
    m_pView->ReleaseDrawingContext(pDC);
    const bool bIsOn = pRect->GetChunk() != nullptr && pRect->GetChunk()->IsHighlighted();
    if (bIsOn != bWasOn)
        m_pView->BumpVisualGeneration();
}

void CScoreContext::Hilight(CMeasure* pMeasure, bool bOn)
{
    // Setting a mark that is already there does nothing. Without this test a paint that marks the
    // same measure again would ask for another full repaint each time.
    if (pMeasure == nullptr || pMeasure->IsMeasureHighlighted() == bOn)
        return;
    if (bOn)
        pMeasure->HighlightMeasure();
    else
        pMeasure->UnhighlightMeasure();
    StateChanged();
    // The mark is drawn with the page: a paint that has already drawn it repaints once more.
    if (m_pView != nullptr && m_pView->IsPainting())
        m_pView->RepaintAll(false);
}

void CScoreContext::HilightCurrent()
{
    if (m_pHilightRect != nullptr)
        Hilight(m_pHilightRect, true, true);
}

void CScoreContext::CopyBitmapFromSelection(CRect* pRect)
{
    if (pRect == nullptr)
        return;
    // Stays set until the end of the method: it makes DrawScore treat the picture as printing and
    // GetActiveStaves answer kAll. An early return added below would have to clear it.
    m_bCopyingBitmap = true;
    // The corners may come in either order: (300,200)-(100,50) becomes (100,50)-(300,200), so
    // width and height are not negative.
    CRect rect(std::min(pRect->left, pRect->right), std::min(pRect->top, pRect->bottom),
               std::max(pRect->left, pRect->right), std::max(pRect->top, pRect->bottom));
    const int nWidth = rect.Width();
    const int nHeight = rect.Height();
    // Four bytes a pixel: 200 by 150 needs 120000. Each factor is widened first, so the product
    // isn't computed in int.
    const size_t nBytes = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 4;
    // Zeroed bytes are fully transparent in the premultiplied format used below.
    std::vector<unsigned char> buffer(nBytes, 0);
    if (nBytes != 0) {
        CDC dc;
        auto* pPainter = new VQQtInMemoryPainter(buffer.data(), nWidth, nHeight);
        dc.Attach(pPainter);
        // Moves the rectangle's top left corner to the buffer's origin: with left at 100, x 100
        // lands in column 0.
        dc.SetViewportOrg(CPoint(-rect.left, -rect.top));
        DrawScore(&dc, rect);
        // Detached before the delete, so the context never holds a painter that is gone.
        dc.Detach();
        delete pPainter;
    }
    // A QImage built over a buffer only borrows its bytes; copy() gives the result its own.
    const QImage image =
        nBytes != 0 ? QImage(buffer.data(), nWidth, nHeight, nWidth * 4, QImage::Format_ARGB32_Premultiplied).copy()
                    : QImage();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Only a successful open is followed by the close.
    if (OpenClipboard(nullptr) != 0) {
        EmptyClipboard();
        if (SetClipboardData(kClipboardImage, &pixmap) == nullptr)
            qCWarning(lcScore) << "the picture of the selection did not reach the clipboard";
        CloseClipboard();
    }
    m_bCopyingBitmap = false;
}

void CScoreContext::RecreateSystemRectanglesForTempoController()
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return;
    for (CZAZSystem* pLine : m_pCurrentPage->GetSystems())
        pLine->RecreateRectangles();
    StateChanged();
}

void CScoreContext::SetZoom(double dZoom)
{
    // Marks the state stale, so the next validation makes the layout pass for the new zoom. The
    // score's layout itself has not moved, so the selections survive.
    m_nValidatedLayout = 0;
    m_dc.SetZoom(dZoom);
    // The bitmaps belong to the old zoom. Only an image pane gets new ones at once.
    RemoveZoomedImages();
    if (m_pView != nullptr && m_pView->IsImagePane())
        RecreateZoomedImages();
}

// Frees the bitmaps through the raw pointers and leaves the list empty, which DrawImages takes as
// the sign to fill it again.
void CScoreContext::RemoveZoomedImages()
{
    for (auto& part : m_zoomedImages) {
        for (CBitmap*& pBitmap : part) {
            if (pBitmap == nullptr)
                continue;
            pBitmap->DeleteObject();
            delete pBitmap;
            pBitmap = nullptr;
        }
    }
    m_zoomedImages.clear();
}

void CScoreContext::RecreateZoomedImages()
{
    // Must come before the refill, since the list owns its bitmaps through raw pointers.
    RemoveZoomedImages();
    if (m_pScore != nullptr && m_pView != nullptr && m_pView->IsImagePane())
        m_pScore->CreateEmptyZoomedImages(m_zoomedImages);
}

// The short check needs an operator with an undo manager; otherwise all spans are checked. Without
// a score or current part nothing is rearranged.
void CScoreContext::RearrangePages()
{
    // The controller's edits and the history's steps go through the operator, whose atoms say
    // what they change: the spans are checked again only there.
    if (m_pScore != nullptr && m_pCurrentPart != nullptr)
        m_pScore->RearrangePages(m_pCurrentPart, m_pOperator != nullptr && m_pOperator->HasUndoManager()
                                                     ? SpanCheck::kChangedBySteps
                                                     : SpanCheck::kAll);
    // Rearranging can rebuild the pages, so the pointers are resolved again before the caller
    // reads them.
    ValidateIfStale();
}

void CScoreContext::InvalidateView()
{
    if (m_pView == nullptr)
        return;
    m_pView->UpdateRulers();
    m_pView->RepaintAll(true);
    IScoreContextView* pOther = m_pView->GetOtherPaneView();
    // A view that names itself as its other pane is not repainted twice.
    if (pOther != nullptr && pOther != m_pView) {
        pOther->UpdateRulers();
        pOther->RepaintAll(true);
    }
}

void CScoreContext::UpdateView()
{
    if (m_pView != nullptr)
        m_pView->UpdateAllViews();
}

bool CScoreContext::HasCurrentPageImage()
{
    CString strFile;
    int nPage = 0;
    return GetCurrentPageImage(strFile, nPage);
}

// Without a valid current page the answer is false and neither argument is written.
bool CScoreContext::GetCurrentPageImage(CString& strFile, int& nPage)
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return false;
    return m_pCurrentPage->GetAssociatedImageData(strFile, nPage);
}

void CScoreContext::GetWorkspaceDimension(int& nWidth, int& nHeight)
{
    // The answer is not tested: without a page the size comes from whatever extent the drawing
    // context holds. An extent of 2000 at zoom 75 gives 1500.
    ValidateIfStale();
    const CSize extent = m_dc.GetLayoutExtent();
    nWidth = static_cast<int>(extent.cx * GetZoom() / 100.0);
    nHeight = static_cast<int>(extent.cy * GetZoom() / 100.0);
}

CSize CScoreContext::GetCurrentPageDimension()
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return CSize(0, 0);
    return m_pCurrentPage->GetDimensions();
}

CPoint CScoreContext::GetCurrentPageOrigin(bool bZoomed)
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return CPoint(0, 0);
    // The validation above has already brought m_nCurrentPage into range, so it can be passed on
    // as an index.
    return bZoomed ? m_dc.GetPageZoomedOrigin(m_nCurrentPage) : m_dc.GetPageOrigin(m_nCurrentPage);
}

CString CScoreContext::GetCurrentPageTemplateSizeDescription()
{
    if (!ValidateIfStale() || m_pCurrentPage == nullptr)
        return CString("?");
    return m_pCurrentPage->GetTemplateSizeDescription();
}

} // namespace vq
