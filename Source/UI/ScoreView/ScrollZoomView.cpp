/*
 * Adds zooming to the scrolling view: steps, presets, fitting the page and zooming to a rectangle
 * all end in ZoomScroll. That method sets the limited zoom, lets the view update, and scrolls so
 * that a chosen score point lies in the middle. Score coordinates become content pixels when
 * multiplied by m_dZoom / 100. The percentage shown to the user is a different number, m_dZoom
 * times GetZoomFactor, which depends on the calibration and unit settings.
 */
#include "UI/ScoreView/ScrollZoomView.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Selection/SelectionRect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vq {

namespace {

// The percentages of the presets 40270 to 40283.
constexpr std::array<int, 14> kPresets{8, 10, 12, 14, 16, 20, 25, 33, 50, 100, 200, 400, 800, 1600};
constexpr int kFirstLargePreset = 10; // 200 %
constexpr int kLastSmallPreset = 8;   // 50 %
// The calibration line is 0.291 of the measured length in points.
constexpr double kCalibrationPoints = 0.291 * 72.0;
constexpr double kCmPerInch = 2.54;
// The unrestricted zoom command: far above the largest zoom.
constexpr double kZoomBeyondLargest = 100.0;

CPoint ScaledPoint(CPoint point, double dZoom)
{
    // The results are cut towards zero: 1000 at a zoom of 5 gives 50.
    return CPoint(static_cast<int>(point.x * dZoom / 100.0), static_cast<int>(point.y * dZoom / 100.0));
}

} // namespace

IMPLEMENT_DYNCREATE(CScrollZoomView, CScrView)

CScrollZoomView::CScrollZoomView() = default;

CScrollZoomView::~CScrollZoomView() = default;

double CScrollZoomView::GetZoomFactor() const
{
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    // Without settings the factor is 0, which callers have to test before dividing by it.
    if (pSettings == nullptr)
        return 0.0;
    const double dLength = pSettings->GetPropertyValue_double(kPropCalibration);
    // Any unit but centimetres counts as inches. The settings are read back unchecked, and a
    // unit the list does not know must not make the factor zero: every zoom would show as 0 %,
    // every preset would divide by zero and go to the largest zoom, and the zoom window would
    // place the score at zero divided by zero.
    if (pSettings->GetPropertyValue_int(kPropPageUnits) == 1)
        return dLength * kCalibrationPoints / kCmPerInch;
    // A calibration length of 1 gives 20.952, so a zoom of about 4.77 is shown as 100 %.
    return dLength * kCalibrationPoints;
}

void CScrollZoomView::Zoom(double dZoom, CView*, tagPOINT*)
{
    // Only the number is changed and limited here; updating and scrolling are left to the caller.
    m_dZoom = std::clamp(dZoom, kMinZoom, kMaxZoom);
}

// The middle of the client area in score coordinates. With a scroll of 100, a width of 300 and a
// zoom of 5, the edges are 2000 and 8000 and the centre is 5000. With bWithoutRulers the ruler
// strips are first taken off the client size.
CPoint CScrollZoomView::GetVisibleCentre(bool bWithoutRulers) const
{
    CRect client;
    GetClientRect(&client);
    if (bWithoutRulers) {
        client.right -= m_nRulerLeft;
        client.bottom -= m_nRulerTop;
    }
    const CPoint scroll = GetScrollPosition();
    const CPoint topLeft(static_cast<int>(scroll.x * 100 / m_dZoom), static_cast<int>(scroll.y * 100 / m_dZoom));
    const CPoint bottomRight(static_cast<int>((client.right + scroll.x) * 100 / m_dZoom),
                             static_cast<int>((client.bottom + scroll.y) * 100 / m_dZoom));
    return CPoint((topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2);
}

void CScrollZoomView::ZoomIn()
{
    // The centre is worked out before ZoomScroll changes m_dZoom, since the conversion from pixels
    // needs the old zoom.
    ZoomScroll(m_dZoom * kZoomStep, GetVisibleCentre(false), 0, true);
}

void CScrollZoomView::ZoomOut()
{
    ZoomScroll(m_dZoom / kZoomStep, GetVisibleCentre(false), 0, true);
}

void CScrollZoomView::ZoomScroll(double dZoom, CPoint centre, int nKind, bool)
{
    Zoom(dZoom, nullptr, nullptr);
    CRect client;
    GetClientRect(&client);
    const CPoint logical = ScaledPoint(centre, m_dZoom);
    const CPoint page = ScaledPoint(CPoint(GetCurrentPageDimension().cx, GetCurrentPageDimension().cy), m_dZoom);
    // The order matters: the update runs with the new zoom, and the scroll limits are read after
    // it so that sizes it sets are taken into account.
    OnUpdate(nullptr, 0, nullptr);
    const int xMax = GetScrollLimit2(kSbHorz);
    const int yMax = GetScrollLimit2(kSbVert);
    const int x = logical.x - client.Width() / 2;
    // For kind 1 half the page height is subtracted instead of half the window's. A centre at
    // mid-page therefore puts the top of the page at the top of the view.
    const int y = logical.y - (nKind == 1 ? page.y : client.Height()) / 2;
    // The lower limit of 0 is needed because OnHScroll2 takes the position as unsigned.
    OnHScroll2(kSbThumbTrack, std::clamp(x, 0, std::max(0, xMax)));
    OnVScroll2(kSbThumbTrack, std::clamp(y, 0, std::max(0, yMax)));
}

void CScrollZoomView::ZoomedScroll(CPoint point, int nKind, bool)
{
    CRect client;
    GetClientRect(&client);
    const int xMax = GetScrollLimit2(kSbHorz);
    const int yMax = GetScrollLimit2(kSbVert);
    int x = point.x;
    int y = point.y;
    // The point is already in content pixels. Kind 2 puts it at the top left; any other kind
    // centres it.
    if (nKind != 2) {
        x -= client.Width() / 2;
        y -= client.Height() / 2;
    }
    OnHScroll2(kSbThumbTrack, std::clamp(x, 0, std::max(0, xMax)));
    OnVScroll2(kSbThumbTrack, std::clamp(y, 0, std::max(0, yMax)));
}

void CScrollZoomView::ZoomToRect(CSelectionRect* pBand, int nKind)
{
    if (pBand == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const double dVisibleWidth = client.Width() - m_nRulerLeft;
    const double dVisibleHeight = client.Height() - m_nRulerTop;
    const CPoint begin = pBand->GetSelBegin().score;
    const CPoint end = pBand->GetSelEnd().score;
    // A band too small to be meant as a rectangle zooms in by a fixed factor around its middle.
    if (!pBand->IsBigEnoughToZoom()) {
        ZoomToPoint(CPoint((begin.x + end.x) / 2, (begin.y + end.y) / 2), kSqrt2);
        return;
    }
    CRect rect(begin.x, begin.y, end.x, end.y);
    // The band may have been drawn in any direction, so the corners are put in order before the
    // size is used.
    rect.NormalizeRect();
    double dZoom = 0.0;
    // A band without width gives an infinite ratio, so the height alone decides; one without
    // height uses the width alone. Otherwise the smaller ratio wins so that the whole band fits:
    // 4000 by 2000 in 800 by 600 gives 0.2 and 0.3, hence a zoom of 20.
    const double dWidthRatio = rect.Width() != 0 ? dVisibleWidth / rect.Width() : HUGE_VAL;
    if (rect.Height() == 0)
        dZoom = dWidthRatio * 100.0;
    else
        dZoom = std::min(dWidthRatio, dVisibleHeight / rect.Height()) * 100.0;
    CPoint centre(static_cast<int>((begin.x + end.x) * 0.5), static_cast<int>((begin.y + end.y) * 0.5));
    if (nKind == 1)
        centre.y = begin.y;
    ZoomScroll(dZoom, centre, nKind, true);
}

void CScrollZoomView::ZoomToPoint(CPoint point, double dFactor)
{
    const CPoint c = GetVisibleCentre(false);
    // Keeps the point at the same place in the window. With the point at 1000, the centre at 600
    // and a factor of 2, the new centre is 800: the distance halves from 400 to 200 while the
    // scale doubles.
    const CPoint centre(static_cast<int>(point.x * (1.0 - 1.0 / dFactor) + c.x / dFactor),
                        static_cast<int>(point.y * (1.0 - 1.0 / dFactor) + c.y / dFactor));
    ZoomScroll(m_dZoom * dFactor, centre, 0, true);
}

void CScrollZoomView::OnRangeZoom(unsigned int nID)
{
    if (nID == kCmdFitWidth || nID == kCmdFitHeight) {
        const CPoint origin = GetCurrentPageOrigin(false);
        const CSize size = GetCurrentPageDimension();
        CPointEx begin;
        CPointEx end;
        // The page is fitted through a band that is only a line across its middle, so ZoomToRect
        // looks at one direction alone.
        if (nID == kCmdFitWidth) {
            begin.score = CPoint(origin.x, origin.y + size.cy / 2);
            end.score = CPoint(origin.x + size.cx, origin.y + size.cy / 2);
        } else {
            begin.score = CPoint(origin.x + size.cx / 2, origin.y);
            end.score = CPoint(origin.x + size.cx / 2, origin.y + size.cy);
        }
        begin.logical = ScaledPoint(begin.score, m_dZoom);
        end.logical = ScaledPoint(end.score, m_dZoom);
        CSelectionRect band;
        band.SetSelBegin(begin);
        band.SetSelEnd(end);
        ZoomToRect(&band, nID == kCmdFitWidth ? 1 : 0);
        return;
    }
    double dZoom = 0.0;
    if (nID == kCmdZoomLast) {
        // The limit in Zoom turns this into kMaxZoom.
        dZoom = kZoomBeyondLargest;
    } else if (nID >= kCmdZoomFirst && nID <= kCmdZoomLastPreset) {
        const double dFactor = GetZoomFactor();
        if (dFactor <= 0.0)
            return;
        // Converts the shown percentage back to the internal zoom; a factor of 0 has been turned
        // away above.
        dZoom = kPresets[nID - kCmdZoomFirst] / dFactor;
    } else {
        return;
    }
    ZoomScroll(dZoom, GetVisibleCentre(true), 0, true);
}

void CScrollZoomView::OnUpdateRangeZoom(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    const double dFactor = GetZoomFactor();
    // Rounding up makes a product just below a whole number, such as 32.9999, match its preset of
    // 33.
    const int nPercent = static_cast<int>(std::ceil(m_dZoom * dFactor));
    const auto found = std::find(kPresets.begin(), kPresets.end(), nPercent);
    // When the zoom matches no preset, the radio mark is not touched.
    if (found != kPresets.end())
        pCmdUI->SetRadio(pCmdUI->m_nID == kCmdZoomFirst + static_cast<unsigned int>(found - kPresets.begin()) ? 1 : 0);
    if (pCmdUI->m_nID > kCmdZoomLastPreset) {
        pCmdUI->Enable(1);
        return;
    }
    const double dSmallest = dFactor * kMinZoom;
    const double dLargest = dFactor * kMaxZoom;
    unsigned int nFirst = kCmdZoomFirst;
    // The presets ascend, so counting those out of reach moves the ends of the enabled range. With
    // a smallest zoom of 11 % the presets 8 and 10 drop out and nFirst rises by 2; the loop below
    // lowers nLast in the same way.
    for (int i = 0; i <= kLastSmallPreset; ++i)
        nFirst += kPresets[static_cast<size_t>(i)] < dSmallest ? 1 : 0;
    unsigned int nLast = kCmdZoomLastPreset;
    for (size_t i = kFirstLargePreset; i < kPresets.size(); ++i)
        nLast -= kPresets[i] > dLargest ? 1 : 0;
    // The 100 % command stays enabled even when it lies outside the reachable range.
    pCmdUI->Enable(pCmdUI->m_nID == kCmdZoom100 || (pCmdUI->m_nID >= nFirst && pCmdUI->m_nID <= nLast) ? 1 : 0);
}

void CScrollZoomView::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    // The loop includes kCmdZoomLast, so the presets, the fit commands in that range and the
    // largest zoom share one handler and one update method, told apart by ID.
    for (unsigned int nID = kCmdZoomFirst; nID <= kCmdZoomLast; ++nID) {
        pManager->RegisterAction<CScrollZoomView>(nID,
                                                  VQQtActionManager::CreateCallback(nID, &CScrollZoomView::OnRangeZoom),
                                                  &CScrollZoomView::OnUpdateRangeZoom);
    }
}

} // namespace vq
