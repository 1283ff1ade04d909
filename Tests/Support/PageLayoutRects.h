#pragma once
// A page laid out through the drawing context's own pass, and its layout rectangles placed on
// the device: what the tests that hold drawn ink against registered rectangles share.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"

#include <QtCore/QRect>

#include <memory>

namespace vq::test {

// Lays the page out at the zoom on a fresh one-page context.
inline std::unique_ptr<CScoreDC> LayOutPage(CZAZPage& page, double zoom)
{
    auto pDC = std::make_unique<CScoreDC>();
    pDC->SetZoom(zoom);
    pDC->BeginCalculations(CScoreDC::kOnePage);
    page.CalculateSelf(*pDC);
    pDC->FinishCalculations();
    return pDC;
}

// A layout rectangle in device units, on the context's current staff: x from the staff, y from
// extended pitches (the larger the higher).
inline QRect DeviceRect(CScoreDC& dc, const CStaffRect& rect)
{
    const double z = dc.GetZoomF() / 100.0;
    const int x0 = dc.GetStaffOriginX();
    const int left = static_cast<int>((x0 + rect.m_rect.left) * z);
    const int right = static_cast<int>((x0 + rect.m_rect.right) * z);
    const int top = dc.GetScaledPosForPitchEx(rect.m_rect.bottom);
    const int bottom = dc.GetScaledPosForPitchEx(rect.m_rect.top);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace vq::test
