#pragma once
// The base of the graphic MIDI views (piano roll, controllers view, overview): one MIDI part as a
// grid, time from left to right in ticks, lines from top to bottom. It keeps one measure shape a
// line and measure, the time header along the top and the line header along the left, zoom,
// scrolling, the beat and measure lines, the edit and playback marks, hovering, the rubber band,
// the dragging of header borders and the answers to the update hints. The grid, headers and
// shapes are painted into a cached picture of the client area; the hover, drag and playback
// overlays are drawn over it, so a mouse move does not draw the grid again.

#include "MIDI/Model/MidiMeasureRect.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiScrView.h"

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <cstdint>
#include <list>
#include <vector>

namespace vq {

class CMidiFrame;
class CMidiMeasure;
class CMidiNote;
class CMidiRangeSelectionObject;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;

// The part of an event shape under the mouse: edges as bits, 15 inside.
enum RectFrameState : int32_t
{
    kFrameNone = 0,
    kFrameLeft = 1,
    kFrameTop = 2,
    kFrameRight = 4,
    kFrameBottom = 8,
    kFrameInside = 15,
};

class CMidiViewBase : public CMidiScrView, public CMidiPerPartView
{
    DECLARE_DYNAMIC(CMidiViewBase)

public:
    using MeasureList = std::list<CMidiMeasureRect>;

    static constexpr double kDefaultXScale = 0.175;
    static constexpr double kDefaultYScale = 0.25;
    static constexpr double kZoomStep = 1.5;
    static constexpr int kMinMargin = 5;
    static constexpr int kDefaultTopMargin = 20;
    static constexpr int kDefaultLeftMargin = 50;
    // A rubber band narrower or lower than this is a click.
    static constexpr int kMinBand = 6;
    static constexpr int kBorderSlop = 2;
    static constexpr uint64_t kAutoScrollTimer = 2;
    // The frame's status bar: eleven panes, the time under the mouse in pane 3.
    static constexpr int kStatusPanes = 11;
    static constexpr int kTimePane = 3;
    static constexpr uint32_t kAutoScrollPeriod = 30;
    static constexpr COLORREF kEventAreaColor = 0xD0E0E0;
    static constexpr COLORREF kPlayMarkColor = 0x80A000;
    static constexpr COLORREF kBeatLineColor = 0xE08080;
    static constexpr COLORREF kMeasureLineColor = 0x0000A0;
    static constexpr COLORREF kFrameColor = 0x000000;
    static constexpr COLORREF kEditMarkColor = 0x0000FF;
    static constexpr COLORREF kSelectionColor = 0xB4B4B4;
    static constexpr COLORREF kDragColor = 0x808080;
    static constexpr int kMaxFontPoints = 20;
    // Standard cursors.
    static constexpr int32_t kCursorArrow = 32512;
    static constexpr int32_t kCursorSizeNWSE = 32642;
    static constexpr int32_t kCursorSizeNESW = 32643;
    static constexpr int32_t kCursorSizeWE = 32644;
    static constexpr int32_t kCursorSizeNS = 32645;
    static constexpr int32_t kCursorSizeAll = 32646;

    CMidiViewBase();
    ~CMidiViewBase() override;

    static void RegisterActions();
    static int32_t GetCursorForFrame(RectFrameState nState);
    void SetCursor(int32_t nCursor);

    // The lines and their heights, in logic units.
    virtual int GetFirstLine() const { return 0; }
    virtual int GetLineCount() const { return 0; }
    virtual int GetHeaderFontHeight() const { return 0; }
    virtual int GetLineHeight(int) const { return 0; }
    // Moves the lower edge of the line by the change of its height, through the y scale.
    virtual void SetLineHeight(int nLine, int nHeight);
    virtual CMidiMeasure* GetMeasureForLine(CMidiSystem*, int) const { return nullptr; }
    virtual CString GetToolTipForRect(CMidiRect*) const;
    virtual void GenerateMeasureRect(CMidiMeasureRect&, CMidiMeasure*, int) {}
    virtual void GenerateRects();
    virtual void DrawSystemHeader(CDC* pDC, CMidiSystem* pSystem, int nLeft, int nRight, int nNumber);
    virtual void DrawTrackHeader(CDC*, int, int, int) {}
    virtual void DrawSysHeaders(CDC* pDC);
    virtual void DrawTrHeaders(CDC* pDC);
    virtual void DrawNet(CDC* pDC);
    virtual void DrawSelection(CDC* pDC);
    virtual void DrawInternal(CDC* pDC);
    virtual void DrawMeasuresInternal(CDC* pDC);
    CMidiPart* GetDisplayedPart() const override { return m_pDisplayedPart; }
    void SetDisplayedPart(CMidiPart* pPart) override;
    virtual void UpdateTitle();
    virtual void SetXZoom(double fZoom);
    virtual void SetYZoom(double fZoom);
    virtual void Zoom(double fX, double fY);
    virtual void Zoom(double fX, double fY, CPoint point);
    virtual void SetTopMargin(int nPixels);
    virtual void SetLeftMargin(int nPixels);
    virtual void SelectRect(CRect rect);
    void SetTimeType(MidiTimeType nType) override;
    virtual bool IsDragging() const { return m_drag.bActive || m_bResizing || m_bRubberBand || m_bShuttleDragging; }

    // Note drags of the piano roll and the overview, kinds named by their undo steps. Nothing
    // in the program starts one (which gesture would is not settled); a started drag runs
    // through the view's mouse moves and ends at the release, which finishes the operation its
    // starter began on the model's operator.
    static constexpr int32_t kDragVelocity = 44143;
    static constexpr int32_t kDragStartTime = 44152;
    static constexpr int32_t kDragDuration = 44153;
    static constexpr int32_t kDragMove = 44154;
    static constexpr int32_t kDragAddNote = 44186;
    struct NoteDrag
    {
        bool bActive = false;
        CMidiNote* pNote = nullptr;
        CMidiTrackEvent* pEvent = nullptr;
        int32_t nKind = 0;
        // The pitch of a note being added.
        int32_t nPitch = 0;
        // The snap reference and, for a note being added, its start.
        int64_t nAnchor = 0;
        // The value the last frame showed.
        int64_t nValue = 0;
        int64_t nLimit = 0;
        // Taken off the mouse point before the time is read when a note moves or is added.
        CPoint grabOffset{0, 0};
    };
    NoteDrag m_drag;
    // Puts the view into the drag with the mouse pressed at the point, as a gesture would.
    void StartNoteDrag(const NoteDrag& drag, CPoint press);
    virtual void SetupScrollSizes();
    virtual void OnEditUndo();
    // The narrow buttons' drop-downs are the main window's to open.
    virtual void OnEditUndoNarrow();
    virtual void OnUpdateEditUndo(CCmdUI* pCmdUI);
    virtual void OnEditRedo();
    virtual void OnEditRedoNarrow();
    virtual void OnUpdateEditRedo(CCmdUI* pCmdUI);
    virtual void OnZoom();
    virtual void OnUpdateZoom(CCmdUI* pCmdUI);
    virtual void OnShuttleOn();
    // The file settings of the shown part and its first line's track.
    virtual void OnFileSettings();
    virtual void OnUpdateShuttleOn(CCmdUI* pCmdUI);

    void ZoomIn() override;
    void ZoomOut() override;
    void ZoomToRect(CRect rect);

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnSize(uint32_t nType, int cx, int cy) override;
    bool OnScrollBy(CSize sizeScroll, bool bDoScroll = true) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnRButtonUp(uint32_t nFlags, CPoint point) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;
    void OnTimer(uint64_t nIDEvent) override;

    // Logic units <-> client pixels.
    CPoint LogicToScreen(CPoint point) const;
    CRect LogicToScreen(const CRect& rect) const;
    CPoint ScreenToLogic(CPoint point) const;
    CRect ScreenToLogic(const CRect& rect) const;
    int GetLineFromScreenPoint(int y) const;
    CMidiSystem* GetSystemForXPos(int x) const;
    void ScrollToTime(int64_t nTime, bool bForward, int nKind, int nMargin);
    void RedrawPlaybackMark(int64_t nTime, bool bForward, int nKind);
    void DrawPlaybackMark(int64_t nTime, CDC* pDC);
    void SetEditMark(int64_t nTime);
    void CallFrameSyncronize();
    // Moves or stretches an event as an edit of the caller's open operation; whether it changed.
    bool HandleUserOperation(CMidiTrackEvent* pEvent, uint32_t nOperation, int64_t nValue);
    // The release of a note drag: the event moved or stretched by the drag's value, the open
    // operation finished; an unchanged event is selected and marks the edit point.
    void EndNoteDrag();
    void ClearNoteDrag();
    // A start or duration drag at the logic x: the snapped time, taken when the limit lets it
    // (a start below a note's end, an end above its start).
    void DragTime(int64_t x);
    // After the drag changed its note's velocity or pitch: the measure laid out, the views rebuilt.
    void NoteChangedByDrag();
    // The snapped time under the point less the grab offset, at least 0.
    int64_t GrabbedTime(CPoint at) const;
    // The point of a drag less the view's scroll overshoot there.
    CPoint DragPoint(CPoint point) const;
    void DrawInvertedFrame(const CRect& oldFrame, const CRect& newFrame, const CRect& clip, CSize offset);
    void DrawInvertedZoomedFrame(const CRect& oldFrame, const CRect& newFrame, CSize offset);
    // The drag frame the next paint draws, in client pixels, and the one it replaces.
    bool HasPendingFrame() const { return m_bPendingFrame; }
    const CRect& GetPendingFrame() const { return m_newFrame; }
    const CRect& GetReplacedFrame() const { return m_oldFrame; }
    // The logic frame of the dragged event's tie chain: the hovered shape's when it shows the
    // event, else the event's shape on the lines; empty when no shape shows it.
    CRect GetDraggedChainFrame() const;
    // A start, duration or move drag's frame after the drag took its value: the old frame at
    // the previous value (nothing while the first move is pending), the new at the drag's value,
    // drawn inverted; the view scrolls by the offset.
    void DrawNoteDragFrame(int64_t nPrevious, CSize offset);
    void PopupToolTip(const CString& strText, bool);
    // How far a drag at the point scrolls the view: one direction, horizontal first.
    CSize GetScrollOutside(CPoint point) const;

    double GetXScale() const { return m_fXScale; }
    double GetYScale() const { return m_fYScale; }
    int GetTopMargin() const { return m_nRulerTop; }
    int GetLeftMargin() const { return m_nRulerLeft; }
    int64_t GetTotalTicks() const { return m_nTotalTicks; }
    int64_t GetPlaybackMarkTime() const { return m_nPlaybackMark; }
    const std::vector<MeasureList>& GetLineShapes() const { return m_lines; }
    CMidiRect* GetHoveredShape() const { return m_pHovered; }
    int GetRowBorder() const { return m_nRowBorder; }
    int GetColumnBorder() const { return m_nColumnBorder; }
    // How often the cached picture was painted again, in part or whole.
    int GetCacheRenders() const { return m_nCacheRenders; }
    static bool IsShuttleOn() { return m_bShuttle; }
    static void SetShuttle(bool bOn) { m_bShuttle = bOn; }
    static bool IsZoomMode();

    static bool m_bShuttle;

    // The paste commands of the overview and the piano roll: a MIDI clipboard with something
    // in it, and the display time for those that change events.
    virtual void OnUpdateHasClipboard(CCmdUI* pCmdUI);
    virtual void OnUpdateHasClipboardAndTimeType(CCmdUI* pCmdUI);

protected:
    // Where the paste commands paste: the edit mark, never before 0.
    int64_t GetPasteTime() const;
    // The client size and the event area (client less the two header strips).
    CRect ClientRect() const;
    CRect EventArea() const;
    CSize TotalPixels() const;
    int PixelX(int64_t nTick) const { return static_cast<int>(static_cast<double>(nTick) * m_fXScale); }
    int PixelY(int64_t nUnits) const { return static_cast<int>(static_cast<double>(nUnits) * m_fYScale); }
    // The frame window's other pane keeps in step (nothing outside a piano-roll window).
    CMidiFrame* GetMidiFrame() const;
    // Marks a client rectangle of the cached picture for painting again.
    void InvalidateCache(const CRect* pRect = nullptr);
    void InvalidateShape(const CMidiRect* pShape);
    void Repaint();
    void ZoomClick(CPoint point, double fFactor);
    void ResizeFonts(CDC* pDC);
    void DrawSelectionRect(CDC* pDC, CPoint point);
    // The first measure shape of the first shown line whose pixel range reaches x, found by
    // bisection; the end when none.
    MeasureList::const_iterator FirstVisibleMeasure(const MeasureList& list, int x) const;
    void ForgetHover();
    void StopAutoScroll();
    // Links a note's new bar to the bars of its tied (in display time also added) neighbours
    // that this view has made already.
    void LinkToChain(CMidiRect* pShape, CMidiNote* pNote);
    // Unselects the document, then selects all of the part or track; hint 10.
    void SelectAllOf(CMidiRangeSelectionObject* pObject);
    // "Snap notes": the selected notes of the track (or else the part) to the grid, in one
    // step of the model's operator, the notation rebuilt where there is one.
    void SnapSelectedNotes(CMidiTrack* pTrack, CMidiPart* pPart);
    // A horizontal wheel turn scrolls 20 lines; false for a vertical one.
    bool ScrollHorizontalWheel(uint32_t nFlags, int16_t zDelta);
    void UndoOrRedo(bool bUndo);
    const MeasureList* FirstLine() const;

    double m_fXScale = kDefaultXScale;
    double m_fYScale = kDefaultYScale;
    double m_fXMin = 0.01;
    double m_fXMax = 400;
    double m_fYMin = 0.1;
    double m_fYMax = 100;
    int64_t m_nTotalTicks = 0;
    std::vector<MeasureList> m_lines;
    CMidiRect* m_pHovered = nullptr;
    CMidiRect* m_pPrevHovered = nullptr;
    RectFrameState m_nHoverFrame = kFrameNone;
    int m_nRowBorder = -1;
    int m_nColumnBorder = -1;
    bool m_bResizing = false;
    bool m_bFirstMove = false;
    bool m_bRubberBand = false;
    CPoint m_ptPress{0, 0};
    CPoint m_ptCurrent{0, 0};
    COLORREF m_crEventArea = kEventAreaColor;
    bool m_bShuttleDragging = false;
    bool m_bLeftChanged = true;
    bool m_bTopChanged = true;
    bool m_bXChanged = true;
    bool m_bYChanged = true;
    int m_nLineFontPoints = kMaxFontPoints;
    int m_nTimeFontPoints = kMaxFontPoints;
    CFont m_lineFont;
    CFont m_timeFont;
    int m_nLineFontHeight = 0;
    int m_nTimeFontHeight = 0;
    CPen m_playPen;
    CPen m_beatPen;
    CPen m_measurePen;
    CPen m_framePen;
    CPen m_editPen;
    bool m_bPendingFrame = false;
    CRect m_oldFrame;
    CRect m_newFrame;
    CRect m_frameClip;
    CSize m_frameOffset{0, 0};
    int64_t m_nPlaybackMark = -1;
    CPoint m_ptLastMouse{0, 0};
    bool m_bTimer = false;

    // For the views of one track (m_bPerTrack): a new part shows its first track (with a tempo
    // track in the document the first after it, else track 0); a track shows its own part.
    void ShowPartFirstTrack(CMidiPart* pPart);
    // Shows the track and its part; answers whether the track changed.
    bool ShowTrack(CMidiTrack* pTrack);
    // The document's track after (or before) the shown one; null without either.
    CMidiTrack* NeighbourTrack(bool bNext) const;
    // The page commands: enabled when there is such a track.
    void EnableNeighbourTrack(CCmdUI* pCmdUI, bool bNext) const;
    // Hint 4: whether it removes the shown track. Then the track to show instead, the next,
    // else the previous one; without either the view lets go of its part and its frame goes
    // once the update that brought the hint is over (null then).
    bool IsShownTrackRemoved(CObject* pHint) const;
    CMidiTrack* TrackAfterRemoval();
    CMidiTrack* m_pDisplayedTrack = nullptr;
    bool m_bPerTrack = false;
    CMidiPart* m_pDisplayedPart = nullptr;

private:
    // Hint 7: the next part, else the previous one; without either the frame goes once the
    // update that brought the hint is over. Answers whether a part is still shown.
    bool OnPartRemoving(CObject* pHint);

    QImage m_cache;
    QRect m_dirty;
    int m_nCacheRenders = 0;
};

} // namespace vq
