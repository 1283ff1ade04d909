/*
 * Turns one measure's piece of a beam into geometry: a bounding rectangle, edit handles and the
 * lines and hooks drawn. Rectangle and drawing both start from GetBeamLine, which describes the
 * straight line of the whole beam, and use the piece's previous length to find where the piece
 * lies along it. The stem records must have been calculated before either runs, since they say how
 * many levels lie on each side of a stem. A handle that is moved writes back to the end heights in
 * the shared data, which the next layout reads again.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"

#include <algorithm>

namespace vq {

CBeamChunk::BeamLine CBeamChunk::GetBeamLine(const CMeasure& measure) const
{
    // The slope stays 0 for a tablature beam, so its height holds along the whole length.
    BeamLine line;
    line.small = IsTabulatureBeam() || m_pData->IsGrace();
    line.upward = m_pData->IsInverted();
    if (IsTabulatureBeam()) {
        // Horizontal, five steps outside the tablature lines.
        const int32_t lines = measure.GetFavouriteMeasureParam(CMeasure::kLineCount);
        // Steps are half line distances. With bottom step 0 and 6 lines the top line is at step
        // 10, so the beam lies at 0 + 12 + 3 = 15, or at -5 when inverted; times 256 gives the
        // extended pitch.
        const int32_t bottom = measure.GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
        line.height = ClampToInt32((line.upward ? int64_t{bottom} - 5 : int64_t{bottom} + 2 * lines + 3) * 256);
        return line;
    }
    // The ends come from the file unchecked; their difference is made in 64 bits.
    line.slope = ClampToInt32(int64_t{m_pData->GetRightPitchEx()} - m_pData->GetLeftPitchEx());
    line.height = m_pData->GetLeftPitchEx();
    return line;
}

void CBeamChunk::CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect)
{
    const int32_t left = nMeasureX + GetBeginX();
    const int32_t right = nMeasureX + GetEndX();
    const auto* pMeasure = dynamic_cast<const CMeasure*>(GetParentMeasureObject());
    // With no data or measure there is no line to follow, so the rectangle spans the full staff
    // height.
    if (!m_pData || !pMeasure) {
        rect.Set(this, left, kStaffRectBottom, right, kStaffRectTop, left);
        return;
    }
    // The rectangle holds the levels drawn over the piece: the beam line's heights at the
    // piece's two ends, widened by as many levels as any stem of the piece draws.
    const BeamLine line = GetBeamLine(*pMeasure);
    // The length is -1 until it is calculated; at least 1 keeps the division in heightAt defined.
    const int64_t total = std::max(m_pData->GetTotalLength(), 1);
    auto heightAt = [&](int64_t along) {
        return int64_t{line.height} + int64_t{line.slope} * std::clamp<int64_t>(along, 0, total) / total;
    };
    // Both ends are measured from the start of the beam. With height 1000, slope 400 and total
    // 200, a piece from 50 to 150 runs from 1100 to 1300.
    const int64_t from = GetPrevLength();
    const int64_t a = heightAt(from);
    const int64_t b = heightAt(from + int64_t{right} - left);
    int levels = 1;
    for (const DrawRecord& record : m_records)
        levels = std::max({levels, record.left, record.right});
    const int64_t low = CScoreDC::GetBeamLevelsBand(levels, std::min(a, b), line.upward, line.small).first;
    const int64_t high = CScoreDC::GetBeamLevelsBand(levels, std::max(a, b), line.upward, line.small).second;
    // Heights without a staff reference lie on the beam's own staff.
    const int64_t own = (line.height & CBeamChunkData::kStaffBits) == 0 ? CBeamChunkData::kOwnStaff : 0;
    rect.Set(this, left, ClampToInt32(low + own), right, ClampToInt32(high + own), left);
}

void CBeamChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    // A tablature beam takes its height from the measure and ignores the stored ends, so handles
    // would move nothing.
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
    // Record 0 is the nearest stem before the piece and the last one the nearest after it, so stem
    // number i, counted from 1, has record i. Records that do not match the stem list are not
    // drawn.
    if (!pDC || !pRect || !m_pData || !pMeasure || m_records.size() != m_stems.size() + 2)
        return;
    const CRect& r = pRect->m_rect;
    const BeamLine line = GetBeamLine(*pMeasure);
    const int32_t total = std::max(m_pData->GetTotalLength(), 1);
    // The x at which the whole beam would start if its earlier pieces lay directly to the left;
    // slope and total are counted from there.
    const int32_t origin = r.left - GetPrevLength();
    const int32_t measureX = r.left - GetBeginX();
    const int32_t lineDistance = pDC->GetLineDistance();
    const int32_t hook = line.small ? lineDistance * 9 / 16 : lineDistance * 9 / 8;
    unsigned int color = nFlags;
    if (IsTabulatureBeam() && !GetGlobalBool(kPropertyPrintNoteValues, true)) {
        if (pDC->IsPrinting() || !(nFlags & CScoreDC::kColorCurrentStaff))
            return;
        color |= CScoreDC::kColorHidden;
    }
    pDC->SetDefaultColor(color, m_pData->GetVoice());
    auto lines = [&](int nCount, int32_t from, int32_t to) {
        if (nCount > 0)
            pDC->DrawBeam(nCount, total, line.slope, origin, from, to, line.height, line.upward, line.small);
    };

    const size_t count = m_stems.size();
    const DrawRecord& before = m_records.front();
    const DrawRecord& after = m_records.back();
    auto stemX = [&](size_t i) { return measureX + m_records[i].x; };
    for (size_t i = 1; i < count; ++i) {
        const DrawRecord& a = m_records[i];
        const DrawRecord& b = m_records[i + 1];
        lines(std::min(a.right, b.left), stemX(i), stemX(i + 1));
        // Right 2 against left 1 draws one line across the gap and then a hook of count 2 at the
        // left stem.
        if (a.right > b.left)
            lines(a.right, stemX(i), stemX(i) + hook);
        if (b.left > a.right)
            lines(b.left, stemX(i + 1) - hook, stemX(i + 1));
    }
    // A piece starting at x 0 begins behind the measure's begin zone.
    const int32_t leftEdge = r.left != 0 ? r.left : pMeasure->GetCurrentBeginZoneWidth();
    // A piece without stems carries the levels that both outside neighbours share across the
    // measure.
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
    // The returns above come before SetDefaultColor, so a colour that was set is restored here.
    pDC->RestoreColor(1);
}

} // namespace vq
