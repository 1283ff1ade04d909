#pragma once
// What the editing controller asks of the view that owns it. The score view implements it in
// the window layer; the controller, below that layer, reaches its view only through this.

#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CDC;
class CScore;
class CScoreContext;
class CSelectionRect;
struct CPointEx;
struct CGuitarChunkData;
struct GoToChoice;
struct TempoChoice;
struct tagRECT;

class IScoreContextView
{
public:
    virtual ~IScoreContextView() = default;

    // The page-image pane, as opposed to the score pane.
    virtual bool IsImagePane() const = 0;
    virtual bool IsInPrintPreview() const { return false; }
    // A device context on the view's window, prepared with the scroll origin and clipped to
    // the area beside the rulers; each one taken is handed back. While the view paints, its
    // paint context.
    virtual CDC* GetDrawingContext() = 0;
    virtual void ReleaseDrawingContext(CDC* pDC) = 0;
    // Whether the view is inside its paint, so that a drawing context draws on the screen.
    virtual bool IsPainting() const = 0;
    // Repaint a rectangle of the content (logical pixels), or everything.
    virtual void InvalidateContent(const tagRECT& rect) = 0;
    virtual void RepaintAll(bool bErase) = 0;
    // Stops one of the view's window timers.
    virtual void KillViewTimer(unsigned int) {}
    // A change that alters drawn pages: cached page pictures are stale.
    virtual void BumpVisualGeneration() = 0;
    virtual void UpdateRulers() {}
    // The other pane of the score window; this view itself in a window of one pane.
    virtual IScoreContextView* GetOtherPaneView() { return this; }
    // Every view of the document updates itself (no hint).
    virtual void UpdateAllViews() {}
    // The client rectangle of the view and its scroll position, logical pixels.
    virtual CRect GetClientArea() const { return CRect(0, 0, 0, 0); }
    virtual CPoint GetContentScroll() const { return CPoint(0, 0); }
    // Scrolls so that the point becomes the kind's place (2: the top-left corner).
    virtual void ScrollContentTo(const CPoint&, int) {}
    // Sets the palettes' cursor for the active tool on the window.
    virtual void RedrawCursor(bool) {}
    // Runs the Go To dialog on the slots; true on OK, with the choice written back.
    virtual bool RunGoToDialog(GoToChoice&) { return false; }
    // A new window of the same document; its controller, or null when none was made.
    virtual CScoreContext* OpenNewWindow() { return nullptr; }

    // --- What the mouse handlers of the controller ask.
    virtual void StartViewTimer(unsigned int, unsigned int) {}
    virtual void ShowStatusPosition(const CPointEx&) {}
    // Scroll positions and their limits in content pixels; bar 0 horizontal, 1 vertical.
    virtual int GetContentScrollPos(int) const { return 0; }
    virtual int GetContentScrollLimit(int) const { return 0; }
    // Scrolls this pane and the other one to the position of the bar.
    virtual void ScrollBothPanesTo(int, int) {}
    // The next paint leaves out the cursor, the hover mark and the band once.
    virtual void SkipNextOverlays() {}
    virtual void UpdateWindowNow() {}
    virtual void ZoomToBand(CSelectionRect*) {}
    virtual void ZoomToScorePoint(const CPoint&, double) {}

    // --- What the measure-symbol insertion asks; each dialog answers false on Cancel.
    // The alternative-ending numbers (bit i: ending i + 1), preset and written back.
    virtual bool RunAltEndingDialog(uint32_t&) { return false; }
    // The note value, dots and beats per minute of a new metronome mark.
    virtual bool RunTempoDialog(TempoChoice&) { return false; }
    // The chord chosen for a new guitar chord and the number that goes with it.
    virtual bool RunGuitarChordDialog(CGuitarChunkData&, int32_t&) { return false; }
    // Posts the notice about dynamics on a grand staff, shown once the insertion has returned.
    virtual void PostGrandStaffNotice() {}
};

} // namespace vq
