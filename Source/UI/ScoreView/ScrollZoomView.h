#pragma once
// Zooming on the scrolling base: the zoom z (a length of l score units is l * z / 100 pixels
// long), the percentage the user sees (z times a screen calibration from the settings), fixed
// zoom steps, presets, fitting the page, a dragged rectangle, and scrolling a point of the
// content to the centre or the top-left corner.

#include "ResourceTables/CommandIds.h"
#include "UI/ScoreView/ScrView.h"

namespace vq {

class CCmdUI;
class CSelectionRect;

class CScrollZoomView : public CScrView
{
    DECLARE_DYNCREATE(CScrollZoomView)

public:
    static constexpr double kMinZoom = 6223.0 / 28800.0;
    static constexpr double kMaxZoom = 127.0 / 9.0;
    // One zoom step: the fourth root of two.
    static constexpr double kZoomStep = 1.189207115002721;
    static constexpr double kSqrt2 = 1.4142135623730951;
    // Global settings: the unit of the calibration length (0 inches, 1 centimetres) and the
    // length the user measured.
    static constexpr uint32_t kPropPageUnits = 48;
    static constexpr uint32_t kPropCalibration = 49;
    static constexpr unsigned int kCmdZoomFirst = cmd::kZoom8;
    static constexpr unsigned int kCmdZoom100 = cmd::kZoom100;
    static constexpr unsigned int kCmdZoomLastPreset = cmd::kZoom1600;
    static constexpr unsigned int kCmdFitWidth = cmd::kZoomFitPageWidth;
    static constexpr unsigned int kCmdFitHeight = cmd::kZoomFitPageHeight;
    static constexpr unsigned int kCmdZoomLast = 40286;

    CScrollZoomView();
    ~CScrollZoomView() override;

    double GetZoom() const { return m_dZoom; }
    double GetZoomFactor() const;
    double GetEffectiveZoom() const { return m_dZoom * GetZoomFactor(); }

    virtual CSize GetCurrentPageDimension() { return CSize(0, 0); }
    virtual CPoint GetCurrentPageOrigin(bool /*bZoomed*/) { return CPoint(0, 0); }
    virtual void Zoom(double dZoom, CView* pSender, tagPOINT* pPoint);
    virtual void ZoomScroll(double dZoom, CPoint centre, int nKind, bool bBoth);
    virtual void ZoomedScroll(CPoint point, int nKind, bool bBoth);
    virtual void ZoomToRect(CSelectionRect* pBand, int nKind);
    virtual void ZoomToPoint(CPoint point, double dFactor);
    virtual void OnRangeZoom(unsigned int nID);
    virtual void OnUpdateRangeZoom(CCmdUI* pCmdUI);
    void ZoomIn() override;
    void ZoomOut() override;

    // The zoom commands, for the active view when it zooms.
    static void RegisterActions();

    // The score point at the centre of the visible area; without the ruler strips when asked.
    CPoint GetVisibleCentre(bool bWithoutRulers) const;

protected:
    double m_dZoom = 1.0;
};

} // namespace vq
