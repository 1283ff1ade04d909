#pragma once
// The piano roll of one MIDI track, on top of its window's splitter: a keyboard down the left
// with one row a pitch (127 at the top), the track's notes as bars in those rows, and its
// program changes as triangles in the strip above. Clicking the keyboard sounds the key; the
// next and previous page commands step through the document's tracks.

#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiViewBase.h"

#include <cstdint>

namespace vq {

class CMidi;
class CMidiInstrument;
class CMidiNote;
class CMidiPChRect;
class CMidiProgramChange;
class CMidiTrack;
class CScoreOperator;

class CMidiPianoRoll : public CMidiViewBase, public CMidiPerTrackView
{
    DECLARE_DYNCREATE(CMidiPianoRoll)

public:
    // The top pane opens at this share of the splitter.
    static constexpr double kTopPaneShare = 0.6;
    static constexpr int kKeyboardWidth = 100;
    static constexpr double kInitialXScale = 0.25;
    static constexpr double kInitialYScale = 0.1;
    static constexpr double kMinYScale = 0.02;
    static constexpr int kRowHeight = 256;
    static constexpr int kRows = 128;
    // A bar is never lower than twice this, in logic units.
    static constexpr int kMinHalfHeight = 3;
    // The strip's triangles are this share of the top margin high.
    static constexpr double kMarkHeightShare = 0.55;
    // An empty track shows these pitches.
    static constexpr int kEmptyLowest = 48;
    static constexpr int kEmptyHighest = 72;
    static constexpr int kMaxSpan = 126;
    static constexpr COLORREF kBlackKey = 0x000000;

    CMidiPianoRoll();
    ~CMidiPianoRoll() override;

    static void RegisterActions();

    // The row's top in logic units for a pitch.
    static int GetLogicYPosForPitch(int nPitch) { return 0x7F00 - kRowHeight * nPitch; }
    static bool IsBlackKey(int nPitch);

    int GetFirstLine() const override { return 0; }
    int GetLineCount() const override { return kRows; }
    int GetHeaderFontHeight() const override { return kRowHeight; }
    int GetLineHeight(int) const override { return kRowHeight; }
    CMidiMeasure* GetMeasureForLine(CMidiSystem* pSystem, int nLine) const override;
    CString GetToolTipForRect(CMidiRect* pShape) const override;
    void GenerateRects() override;
    void DrawTrackHeader(CDC* pDC, int nTop, int nBottom, int nLine) override;
    void DrawTrHeaders(CDC* pDC) override;
    void DrawSelection(CDC* pDC) override;
    void DrawInternal(CDC* pDC) override;
    void SetDisplayedPart(CMidiPart* pPart) override;
    void SelectRect(CRect rect) override;

    virtual void DrawProgramChanges(CDC* pDC);
    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override;
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void OnUpdateNextPage(CCmdUI* pCmdUI);
    virtual void OnUpdatePrevPage(CCmdUI* pCmdUI);
    virtual void OnRecord();
    virtual void OnUpdateRecord(CCmdUI* pCmdUI);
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
    virtual void OnEditProgramChange();
    virtual void OnUpdateEditProgramChange(CCmdUI* pCmdUI);
    void OnNoteSnap(unsigned int nID) override;

    // The track's program change exactly at the time (the operator comes back null), or a new
    // one there with the instrument in force, in a step "Insert midi event" left open on the
    // operator handed back; the created flag tells which. Null without model or track.
    static CMidiProgramChange* GetProgramChangeForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                       CScoreOperator*& pOperator, int64_t nTime, bool* pCreated);
    CMidiInstrument* GetSelectedInstrument() const;
    int GetPitchFromYPos(int y) const;
    // The mark's box in client pixels; empty for none.
    CRect GetClientPChRect(const CMidiPChRect* pMark) const;
    // Zooms the rows so that the track's pitches fill the pane, the highest half a row down.
    void AutoViewSetup();
    void PlayKeyPitch(CPoint point);

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnRButtonUp(uint32_t nFlags, CPoint point) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    const MeasureList& GetProgramChangeStrip() const { return m_strip; }

    int GetLastSoundedKey() const { return m_nLastKey; }

private:
    void GenerateMeasure(CMidiMeasureRect& notes, CMidiMeasureRect& strip, CMidiMeasure* pMeasure);
    void ShowOtherTrack(CMidiTrack* pTrack);
    void DragTo(CPoint point);
    // A program change's start drag: its mark's box moved to the drag's value, drawn inverted.
    void DrawProgramChangeDragFrame(int64_t nPrevious, CSize offset);
    double StripYScale() const { return m_nRulerTop * kMarkHeightShare / kRowHeight; }

    bool m_bKeyDown = false;
    int m_nLastKey = -1;
    // AutoViewSetup waits for a pane tall enough to show rows.
    bool m_bAutoViewPending = false;
    MeasureList m_strip;
};

} // namespace vq
