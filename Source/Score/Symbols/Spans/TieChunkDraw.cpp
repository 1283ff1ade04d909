#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <vector>

namespace vq {

void CTieChunk::CalculateChunkRectangle(int32_t nMeasureX, int32_t nLineWidth, CStaffRect& rect)
{
    if (!m_pData)
        return;
    const int32_t left = nMeasureX + GetBeginX();
    const auto [low, high] = m_pData->GetCurveBand();
    rect.Set(this, left, low, nMeasureX + GetEndX(), high, left);
    m_nLineWidth = nLineWidth;
    m_nLineBefore = m_nLineAfter = -1;
}

// Read from the records the piece holds now, never from an index kept since its layout: when a
// piece's line goes, its record goes back to the pool and its index may be handed to another
// symbol's record on another line, which would then count as this piece there.
CZAZStaff* CTieChunk::GetLineStaff() const
{
    const CStaffRect::Pool* pPool = GetRectPool();
    const auto& indexes = GetRectIndexes();
    return pPool && !indexes.empty() ? (*pPool)[indexes.back()].GetStaff() : nullptr;
}

int32_t CTieChunk::GetRectWidth(const CZAZStaff* pLine) const
{
    const CStaffRect::Pool* pPool = GetRectPool();
    const auto& indexes = GetRectIndexes();
    if (!pPool || !pLine)
        return 0;
    // The list ends with the record laid out last.
    for (auto it = indexes.end(); it != indexes.begin();) {
        const CStaffRect& rect = (*pPool)[*--it];
        if (rect.GetStaff() == pLine)
            return rect.m_rect.Width();
    }
    return 0;
}

void CTieChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(GetParentMeasureObject());
    if (!pDC || !pRect || !m_pData || !pMeasure)
        return;
    if (m_nLineBefore < 0 || m_nLineAfter < 0) {
        m_pData->CalculatePrevLengthInStaff(this);
        m_pData->CalculateNextLengthInStaff(this);
    }
    const CRect& r = pRect->m_rect;
    LinePlace place;
    place.left = r.left;
    place.right = r.right;
    // The layout pass leaves the width to the line staff the rectangle lies on.
    const CZAZStaff* pLineStaff = pRect->GetStaff();
    place.lineWidth = pLineStaff && pLineStaff->GetLine() ? pLineStaff->GetLine()->GetWidth() : m_nLineWidth;
    place.lineDistance = pDC->GetLineDistance();
    place.ownLineDistance = pMeasure->GetCurrentLineDistance();
    place.measureLineDistance = pMeasure->GetCurrentLineDistance();
    place.beginZoneWidth = pMeasure->GetCurrentBeginZoneWidth();
    place.before = m_nLineBefore < 0 ? 0 : m_nLineBefore;
    place.after = m_nLineAfter < 0 ? 0 : m_nLineAfter;
    place.width = r.Width();
    pDC->SetDefaultColor(nFlags, m_pData->GetVoice());
    CArcChunkData::DrawCurve(pDC, CalculateDrawingPoints(place), r.left, r.right);
    pDC->RestoreColor(1);
}

void CTieChunkData::CalculatePrevLengthInStaff(const CTieChunk* pPiece)
{
    CZAZStaff* pLine = pPiece ? pPiece->GetLineStaff() : nullptr;
    int32_t before = 0;
    for (CTieChunk* pOther : m_pieces) {
        if (pOther->GetLineStaff() != pLine)
            continue;
        pOther->SetLengthBeforeInLine(before);
        before += pOther->GetRectWidth(pLine);
    }
}

void CTieChunkData::CalculateNextLengthInStaff(const CTieChunk* pPiece)
{
    CZAZStaff* pLine = pPiece ? pPiece->GetLineStaff() : nullptr;
    int32_t after = 0;
    for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it) {
        if ((*it)->GetLineStaff() != pLine)
            continue;
        (*it)->SetLengthAfterInLine(after);
        after += (*it)->GetRectWidth(pLine);
    }
}

} // namespace vq
