#pragma once
// The overview of a MIDI part: one line a track, its name in the line header, and in every
// measure a miniature piano roll of the track's notes, scaled to the octaves the track uses.
// Clicking a track's name selects that track; the pages are the document's parts. Made for a
// file opened to be converted, it starts the conversion.

#include "UI/MidiViews/MidiViewBase.h"

#include <utility>
#include <vector>

namespace vq {

class CMidiOverView : public CMidiViewBase
{
    DECLARE_DYNCREATE(CMidiOverView)

public:
    static constexpr double kInitialScale = 0.25;
    static constexpr COLORREF kEventArea = 0xFFFFFF;
    static constexpr int kLineHeight = 256;
    static constexpr int kMinHalfHeight = 3;

    // A line's pitches: low at its bottom edge, high at its top, scale logic units a semitone.
    struct PitchWindow
    {
        double scale = 256.0 / 12;
        int low = -2;
        int high = 14;
    };

    CMidiOverView();
    ~CMidiOverView() override;

    static void RegisterActions();
    // The window of a track whose notes span lowest to highest (-1 for none).
    static PitchWindow MakePitchWindow(int nLowest, int nHighest);

    int GetFirstLine() const override { return m_bShowTrack0 ? 0 : 1; }
    int GetLineCount() const override;
    int GetHeaderFontHeight() const override { return 128; }
    int GetLineHeight(int) const override { return kLineHeight; }
    CMidiMeasure* GetMeasureForLine(CMidiSystem* pSystem, int nLine) const override;
    CString GetToolTipForRect(CMidiRect* pShape) const override;
    void GenerateMeasureRect(CMidiMeasureRect& shape, CMidiMeasure* pMeasure, int nLine) override;
    void GenerateRects() override;
    void DrawTrackHeader(CDC* pDC, int nTop, int nBottom, int nLine) override;
    void SetDisplayedPart(CMidiPart* pPart) override;
    void SelectRect(CRect rect) override;

    virtual void OnViewTrack0();
    virtual void OnUpdateViewTrack0(CCmdUI* pCmdUI);
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void OnUpdateNextPage(CCmdUI* pCmdUI);
    virtual void OnUpdatePrevPage(CCmdUI* pCmdUI);
    virtual void OnDeleteTrack();
    virtual void OnUpdateDeleteTrack(CCmdUI* pCmdUI);
    virtual void OnEditSelectAll();
    virtual void OnEditPastespecial();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditCut();
    virtual void OnEditDelete();
    virtual void OnEditVelocityDuration();
    virtual void OnUpdateHasSel(CCmdUI* pCmdUI);
    virtual void OnUpdateHasSelAndTimeType(CCmdUI* pCmdUI);
    void OnNoteSnap(unsigned int nID) override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    // On a track's name: its "Track Properties".
    void OnRButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    // A line's pitch at a client y, and the client y of a pitch, by the line's window.
    int GetPitchFromYPos(int y, int nLine) const;
    int GetYPosFromPitch(int nPitch, int nLine) const;

    bool IsTrack0Shown() const { return m_bShowTrack0; }
    // Shows or hides track 0; the lines are built again only when that changes.
    void SetDisplay0Track(bool bShow);
    // Whether the window was opened to convert its document; asked once, by its frame.
    bool TakeConversionRequest() { return std::exchange(m_bConvertWhenShown, false); }
    const std::vector<PitchWindow>& GetPitchWindows() const { return m_windows; }

private:
    bool m_bConvertWhenShown = false;
    // The only selected track among the shown ones; null for none or several.
    CMidiTrack* GetOnlySelectedTrack() const;
    // The track of a line header point; null outside the header or below the tracks.
    CMidiTrack* GetHeaderTrack(CPoint point) const;
    // The bottom of the line's first measure shape, in logic units; 0 without one.
    int LineBottom(int nLine) const;
    void DragTo(CPoint point);

    std::vector<PitchWindow> m_windows;
    bool m_bShowTrack0 = false;
};

} // namespace vq
