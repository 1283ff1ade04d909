#pragma once
// The controllers view: the lower pane of the piano-roll window. It shows one lane of one track
// over time: the note velocities as bars, or the tempo of the part or one controller of the track
// as a line of steps, with a value scale in the line header and the lane chooser in its corner.

#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiViewBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CGrCtControllerCmb;
class CMeasure;

class CMidiControllersView : public CMidiViewBase, public CMidiPerTrackView
{
    DECLARE_DYNCREATE(CMidiControllersView)

public:
    static constexpr int kLaneHeight = 128;
    static constexpr int kHeaderWidth = 100;
    static constexpr double kInitialXScale = 0.25;
    static constexpr double kMinYScale = 0.01;
    static constexpr COLORREF kLaneBackground = 0xFFFFFF;
    static constexpr COLORREF kVelocityColor = 0x00AA00;
    static constexpr COLORREF kValueColor = 0x0080FF;
    static constexpr int kPenWidth = 3;
    static constexpr int kScaleFontHeight = 14;
    // The lane kinds, as the chooser's rows: then controller n at n + 1.
    static constexpr int kLaneVelocity = 0;
    static constexpr int kLaneTempo = 1;
    static constexpr int kTempoStart = 120;
    static constexpr int kControllerStart = 85;
    static constexpr int kLowestTempo = 20;
    static constexpr int kHighestTempo = 300;

    CMidiControllersView();
    ~CMidiControllersView() override;

    static void RegisterActions();

    // The lane's y of a tempo, not clamped: 20 at 127, 300 at 0.
    static int TempoToY(int64_t nBPM) { return static_cast<int>(127 - 127 * (nBPM - kLowestTempo) / 280); }
    // The step of a scale over the span in the height, and the values it marks with their y.
    static int ScaleStep(int nSpan, int nHeight);
    struct ScaleMark
    {
        int nValue;
        int y;
    };
    static std::vector<ScaleMark> ScaleMarks(int nTop, int nBottom, int nLow, int nHigh);

    int GetFirstLine() const override { return 0; }
    int GetLineCount() const override { return 1; }
    int GetHeaderFontHeight() const override { return kLaneHeight; }
    int GetLineHeight(int) const override { return kLaneHeight; }
    CMidiMeasure* GetMeasureForLine(CMidiSystem* pSystem, int nLine) const override;
    void GenerateRects() override;
    void GenerateMeasureRect(CMidiMeasureRect& shape, CMidiMeasure* pMeasure, int nLine) override;
    void DrawTrackHeader(CDC* pDC, int nTop, int nBottom, int nLine) override;
    void DrawSelection(CDC*) override {}
    void DrawInternal(CDC* pDC) override;
    void SetDisplayedPart(CMidiPart* pPart) override;
    void SetTopMargin(int nPixels) override;
    void SetLeftMargin(int nPixels) override;
    void SetupScrollSizes() override;

    CMidiTrack* GetDisplayedTrack() const override { return m_pDisplayedTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override;
    virtual void OnControllerCmbChange();
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void OnUpdateNextPage(CCmdUI* pCmdUI);
    virtual void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnNoteSnap(unsigned int nID) override;

    void DrawScale(CDC* pDC, int nTop, int nBottom, int nLow, int nHigh);
    // The position (0..32768) in the score measure of a fraction of its time signature's
    // length: between the last vertical event at or before that time and the first after it,
    // the measure's start and end standing in where there is none; 0 without a signature.
    static int FindXPositionForTempo(const CMeasure* pMeasure, double fFraction);

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    int GetLaneKind() const { return m_nLaneKind; }
    // Per system of the shown part: the value in force at its end.
    const std::vector<int32_t>& GetLaneValues() const { return m_laneValues; }
    CGrCtControllerCmb* GetControllerCmb() const { return m_pPicker.get(); }
    // The level of a value in the lane: its y for a tempo, 127 − value for a controller.
    int LevelOf(int nValue) const { return m_nLaneKind == kLaneTempo ? TempoToY(nValue) : 127 - nValue; }

    // Drawing values with the mouse. Nothing in the program starts one (which gesture would,
    // and which operation it opens, is not settled); a started drawing follows the mouse from
    // the last point, and the release finishes every operation open on the model's operator.
    // Points are the view's logic points: ticks across, the lane's 0..127 down.
    void StartValueDrawing(CPoint lastMouse, int nTempoLevel);
    bool IsDrawingValues() const { return m_bDrawingValues; }
    void OnVelocityChange(CPoint from, CPoint to);
    // Removes the lane's control events after a and up to b; whether one went.
    bool UpdateOtherController(CPoint a, CPoint b);
    void InsertOtherSymbol(CPoint point);
    void OnTempoChange(CPoint from, CPoint to);
    // Removes the tempo events from a up to b, both included; whether one went.
    bool UpdateTempoController(CPoint a, CPoint b);
    void InsertTempoSymbol(CPoint point);

private:
    // The measure shape of line 0 over the logic x, or none.
    const CMidiMeasureRect* MeasureShapeAt(int x) const;
    // The time in the shape's measure of the logic x: its share of the shape's width.
    static int64_t TimeInShape(const CMidiMeasureRect& shape, int x);
    // Removes the events of the measures between the two points the test accepts.
    bool RemoveBetween(CPoint a, CPoint b, bool bTempo, bool bIncludeStart);
    void UpdateDocument(int64_t lHint);

    bool m_bDrawingValues = false;
    CPoint m_ptLastMouse{0, 0};
    // The y that tempo steps drawn leftwards take.
    int m_nTempoLevel = 0;

    // One entry a system of the shown part, each the lane's starting value.
    void RemakeLaneValues();
    void PlacePicker();
    void ShowOtherTrack(CMidiTrack* pTrack);

    std::unique_ptr<CGrCtControllerCmb> m_pPicker;
    std::vector<int32_t> m_laneValues;
    int32_t m_nLaneKind = kLaneVelocity;
    const CMidiSystem* m_pLastSystem = nullptr;
};

} // namespace vq
