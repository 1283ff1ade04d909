// Drawing again only the part of a page picture that a relayout changed.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Rgn.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace vq {

namespace {

// What a symbol may draw beyond its measure (an accidental, a dynamic's text), in staff spaces.
constexpr int kRedrawEdgeSpaces = 4;

} // namespace

bool CScoreContext::GetChangedPageArea(uint32_t nDrawnLayout, int nPage, CRect& area)
{
    area.SetRectEmpty();
    if (m_pScore == nullptr || !ValidateIfStale())
        return false;
    CPart* pPart = m_pScore->GetPartRearrangedSince(nDrawnLayout);
    const auto& parts = m_pScore->GetParts();
    if (pPart == nullptr || std::find(parts.begin(), parts.end(), pPart) == parts.end())
        return false;
    CSystemManager* pManager = pPart->GetSystemManager();
    const auto& pages = m_pScore->GetPages();
    if (pManager == nullptr || !pManager->IsRedrawKnown() || nPage < 0 || static_cast<size_t>(nPage) >= pages.size())
        return false;
    const CZAZPage* pPage = pages[static_cast<size_t>(nPage)];
    if (pPage->GetPart() != pPart)
        return true;
    const CRect page = m_dc.GetPageWithShadowRect(nPage);
    const double dZoom = m_dc.GetZoomF();
    for (CZAZSystem* pLine : pPage->GetSystems()) {
        if (pLine->GetStaves().empty())
            continue;
        // The staves of a line share their columns' places: the first one's measures give them.
        CZAZStaff* pStaff = pLine->GetStaves().front();
        m_dc.SetCurrentStaff(pStaff);
        m_dc.SetupDrawingPositionForStaff();
        const int nEdge = kRedrawEdgeSpaces * std::max(m_dc.GetDrawingLineSpacing(), 1);
        const auto deviceX = [this, dZoom](int64_t x) {
            return static_cast<int>((static_cast<double>(x) + m_dc.GetStaffOriginX()) * dZoom / 100.0);
        };
        int64_t x = 0;
        for (const CMeasure* pMeasure : pStaff->GetMeasures()) {
            const int32_t nWidth = pMeasure ? pMeasure->GetCurrentWidth() : 0;
            const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
            if (pSystem == nullptr || pSystem->GetIndex() < 0) {
                // A measure the grid cannot place: the whole page.
                area = page;
                return true;
            }
            if (pManager->IsColumnRedrawn(static_cast<size_t>(pSystem->GetIndex()))) {
                const CRect column(deviceX(x) - nEdge, page.top, deviceX(x + nWidth) + nEdge, page.bottom);
                area = area.IsRectEmpty() ? column
                                          : CRect(std::min(area.left, column.left), page.top,
                                                  std::max(area.right, column.right), page.bottom);
            }
            x += nWidth;
        }
    }
    if (!area.IsRectEmpty() && !area.IntersectRect(&area, &page))
        area.SetRectEmpty();
    return true;
}

void CScoreContext::RedrawPageArea(CDC* pPageDC, const CRect& page, const CRect& area)
{
    if (pPageDC == nullptr || area.IsRectEmpty())
        return;
    // In the picture's own pixels.
    CRect inPicture = area;
    inPicture.OffsetRect(-page.left, -page.top);
    if (QPainter* pPainter = pPageDC->GetPainter()) {
        pPainter->save();
        pPainter->setCompositionMode(QPainter::CompositionMode_Source);
        pPainter->fillRect(QRect(inPicture.left, inPicture.top, inPicture.Width(), inPicture.Height()),
                           Qt::transparent);
        pPainter->restore();
    }
    CRgn region;
    region.CreateRectRgnIndirect(&inPicture);
    pPageDC->SelectClipRgn(&region);
    // The symbols are picked by their areas widened by their own widths, measures likewise
    // (CScoreDC::CheckLeftRight); the clip keeps what they draw inside the area.
    DrawScore(pPageDC, area);
    pPageDC->SelectClipRgn(nullptr);
}

} // namespace vq
