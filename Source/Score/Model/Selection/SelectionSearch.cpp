// What a rubber band selects on the laid-out pages: the symbol areas and the measures it meets,
// found line staff by line staff.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/NotePitch.h"

#include <algorithm>

namespace vq {

namespace {

// The band in the units of the staff's areas: x from the staff's left edge, y as the staff's
// position words times 256. False without a band.
bool BandOnStaff(const CSelection* pSelection, CZAZStaff& staff, CScoreDC& dc, CRect& band)
{
    if (!pSelection || !pSelection->HasBand())
        return false;
    const CPointEx begin = pSelection->GetBandBegin();
    const CPointEx end = pSelection->GetBandEnd();
    // A drag can run either way, so the lower and higher x are sorted out here. x is taken from
    // the page point and made relative to the staff, while the pitch below comes from the view
    // point.
    const int32_t left = std::min(begin.score.x, end.score.x) - staff.GetStaffRect().left;
    const int32_t right = std::max(begin.score.x, end.score.x) - staff.GetStaffRect().left;
    // The pitch of a y depends on the staff that is current in the drawing context, so this staff
    // is set for the two conversions and the former one put back, leaving the context as the
    // caller had it.
    CZAZStaff* pCurrent = dc.GetCurrentStaff();
    dc.SetCurrentStaff(&staff);
    const int32_t a = static_cast<int32_t>(dc.GetStaffPitchNumber(begin.logical.y) << 8);
    const int32_t b = static_cast<int32_t>(dc.GetStaffPitchNumber(end.logical.y) << 8);
    dc.SetCurrentStaff(pCurrent);
    band = CRect(left, std::min(a, b), right, std::max(a, b));
    return true;
}

// A measure's box reaches from the bottom to the top line of its own staff.
constexpr int32_t kBoxBottom = static_cast<int32_t>((NotePitch::kOwnStaff | CZAZStaff::kBottomStep) << 8);
// Both edges use the scale BandOnStaff gives y, a pitch word shifted left by eight, so a measure's
// box and the band compare directly.
constexpr int32_t kBoxTop = static_cast<int32_t>((NotePitch::kOwnStaff | CZAZStaff::kTopStep) << 8);

// Whether an area meets the band: the band's centre within the area grown by half the band.
bool Meets(const CRect& area, const CRect& band)
{
    // The test belongs to CStaffRect; a temporary record lends it to a bare rectangle, so measures
    // meet the band by the same rule as symbol areas.
    CStaffRect probe;
    probe.m_rect = area;
    return probe.ClippingRects(band);
}

} // namespace

void CZAZStaff::FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                                unsigned int nArg2)
{
    CRect band;
    if (!BandOnStaff(pSelection, *this, dc, band))
        return;
    for (int index : m_objectRects) {
        // The list holds indexes into the record pool, but the selection gets the record's
        // address, which is good only while the pool keeps that record in place.
        CStaffRect& record = (*m_pRectPool)[index];
        if (!record.IsOperationRealizable(nOperation, nArg1, nArg2))
            continue;
        if (Meets(record.GetRect(), band))
            pSelection->AddStaffRect(&record);
        else
            pSelection->RemoveStaffRect(&record);
    }
}

void CZAZStaff::FindActiveMeasures(CSelection* pSelection, CScoreDC& dc)
{
    CRect band;
    if (!BandOnStaff(pSelection, *this, dc, band))
        return;
    // Measures stand side by side from the staff's left edge, where the band's x starts too:
    // widths of 300 and 200 give boxes from 0 to 300 and 300 to 500. The sum has to grow for
    // measures that miss the band as well.
    int64_t x = 0;
    for (CMeasure* pMeasure : m_measures) {
        const int64_t width = pMeasure->GetCurrentWidth();
        const CRect box(static_cast<int32_t>(x), kBoxBottom, static_cast<int32_t>(x + width), kBoxTop);
        if (Meets(box, band))
            pSelection->AddMeasure(pMeasure);
        x += width;
    }
}

void CZAZSystem::FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                                 unsigned int nArg2)
{
    for (CZAZStaff* pStaff : m_staves)
        pStaff->FindActiveRects(pSelection, dc, nOperation, nArg1, nArg2);
}

void CZAZSystem::FindActiveMeasures(CSelection* pSelection, CScoreDC& dc)
{
    for (CZAZStaff* pStaff : m_staves)
        pStaff->FindActiveMeasures(pSelection, dc);
}

void CZAZPage::FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                               unsigned int nArg2)
{
    for (CZAZSystem* pLine : m_systems)
        pLine->FindActiveRects(pSelection, dc, nOperation, nArg1, nArg2);
}

void CZAZPage::FindActiveMeasures(CSelection* pSelection, CScoreDC& dc)
{
    for (CZAZSystem* pLine : m_systems)
        pLine->FindActiveMeasures(pSelection, dc);
}

void CPart::FindActiveRects(CSelection* pSelection, CScoreDC& dc, unsigned int nOperation, unsigned int nArg1,
                            unsigned int nArg2)
{
    // Tested once here, so no page is walked without a band.
    if (!pSelection || !pSelection->HasBand())
        return;
    for (CZAZPage* pPage : *m_pPages)
        pPage->FindActiveRects(pSelection, dc, nOperation, nArg1, nArg2);
}

void CPart::FindActiveMeasures(CSelection* pSelection, CScoreDC& dc)
{
    if (!pSelection || !pSelection->HasBand())
        return;
    for (CZAZPage* pPage : *m_pPages)
        pPage->FindActiveMeasures(pSelection, dc);
}

void CSelection::SetSelectionRect(CSelectionRect* pRect)
{
    m_pRect = pRect;
    m_bHasBand = pRect != nullptr;
    // Taking the band away only clears the flag and the pointer: the last corners, direction and
    // picture rectangle stay, so HasBand has to be asked before they are read.
    if (!pRect)
        return;
    m_bandBegin = pRect->GetSelBegin();
    m_bandEnd = pRect->GetSelEnd();
    // The direction is copied as it stands, so SetInvertion must have run on the band before.
    m_bBandInverted = pRect->IsInverted();
    m_bitmapRect = CRect(m_bandBegin.logical.x, m_bandBegin.logical.y, m_bandEnd.logical.x, m_bandEnd.logical.y);
}

} // namespace vq
