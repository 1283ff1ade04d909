#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/GlobalSettings.h"
#include "Score/Model/Measure.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"

#include <algorithm>

namespace vq {

namespace {

constexpr unsigned int kBeamDrawCurrentStaff = 8;
// The band a beam piece claims, low on the staff, so that its rectangle never hides a note's.
constexpr int32_t kRectBottom = 0x800c00;
constexpr int32_t kRectTop = 0x800e00;

} // namespace

void CBeamChunk::CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect)
{
    const int32_t left = nMeasureX + GetBeginX();
    rect.Set(this, left, kRectBottom, nMeasureX + GetEndX(), kRectTop, left);
}

void CBeamChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    if (!m_pData || IsTabulatureBeam())
        return;
    if (IsFirst())
        TakeEditPoint(pool, list, this, rect.m_rect.left, m_pData->GetLeftPitchEx(), kESMoveVertical, kLeftEndPoint);
    if (IsLast())
        TakeEditPoint(pool, list, this, rect.m_rect.right, m_pData->GetRightPitchEx(), kESMoveVertical, kRightEndPoint);
}

void CBeamChunk::RealizeMoveTo(CScoreOperator* pOperator, int nKind, int32_t nPitchEx)
{
    if (!m_pData)
        return;
    if (nKind == kLeftEndPoint)
        m_pData->SetLeftPitchEx(pOperator, nPitchEx);
    else if (nKind == kRightEndPoint)
        m_pData->SetRightPitchEx(pOperator, nPitchEx);
}

void CBeamChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(GetParentMeasureObject());
    if (!pDC || !pRect || !m_pData || !pMeasure || m_records.size() != m_stems.size() + 2)
        return;
    const CRect& r = pRect->m_rect;
    const bool tablature = IsTabulatureBeam();
    const bool small = tablature || m_pData->IsGrace();
    const bool inverted = m_pData->IsInverted();
    const int32_t total = std::max(m_pData->GetTotalLength(), 1);
    const int32_t origin = r.left - GetPrevLength();
    const int32_t measureX = r.left - GetBeginX();
    const int32_t lineDistance = pDC->GetLineDistance();
    const int32_t hook = small ? lineDistance * 9 / 16 : lineDistance * 9 / 8;
    // The ends come from the file unchecked; their difference is made in 64 bits.
    int32_t slope = ClampToInt32(int64_t{m_pData->GetRightPitchEx()} - m_pData->GetLeftPitchEx());
    int32_t height = m_pData->GetLeftPitchEx();
    unsigned int color = nFlags;
    if (tablature) {
        // Horizontal, five steps outside the tablature lines.
        const int32_t lines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        const int32_t bottom = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
        slope = 0;
        height = ClampToInt32((inverted ? int64_t{bottom} - 5 : int64_t{bottom} + 2 * lines + 3) * 256);
        if (!GetGlobalBool(kPropertyPrintNoteValues, true)) {
            if (pDC->IsPrinting() || !(nFlags & kBeamDrawCurrentStaff))
                return;
            color |= CScoreDC::kColorHidden;
        }
    }
    pDC->SetDefaultColor(color, m_pData->GetVoice());
    auto lines = [&](int nCount, int32_t from, int32_t to) {
        if (nCount > 0)
            pDC->DrawBeam(nCount, total, slope, origin, from, to, height, inverted, small);
    };

    const size_t count = m_stems.size();
    const DrawRecord& before = m_records.front();
    const DrawRecord& after = m_records.back();
    auto stemX = [&](size_t i) { return measureX + m_records[i].x; };
    for (size_t i = 1; i < count; ++i) {
        const DrawRecord& a = m_records[i];
        const DrawRecord& b = m_records[i + 1];
        lines(std::min(a.right, b.left), stemX(i), stemX(i + 1));
        if (a.right > b.left)
            lines(a.right, stemX(i), stemX(i) + hook);
        if (b.left > a.right)
            lines(b.left, stemX(i + 1) - hook, stemX(i + 1));
    }
    const int32_t leftEdge = r.left != 0 ? r.left : pMeasure->GetCurrentBeginZoneWidth();
    if (count == 0) {
        lines(std::min(before.right, after.left), leftEdge, r.right);
    } else {
        const DrawRecord& first = m_records[1];
        const DrawRecord& last = m_records[count];
        lines(std::min(before.right, first.left), leftEdge, stemX(1));
        lines(std::min(last.right, after.left), stemX(count), r.right);
        if (last.right > after.left)
            lines(last.right, stemX(count), stemX(count) + hook);
        if (first.left > before.right)
            lines(first.left, stemX(1) - hook, stemX(1));
    }
    pDC->RestoreColor(1);
}

} // namespace vq
