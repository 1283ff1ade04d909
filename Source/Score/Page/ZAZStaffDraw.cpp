// A line staff draws its measures' staff lines, then its symbols through their rectangles,
// its barlines and its lyrics.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr unsigned int kDrawActive = 8;
constexpr unsigned int kDrawPrintedBlack = 128;

// The drawing context knows the segments of an ossia staff as plain data.
std::vector<CZAZOssiaEnds> OssiaEnds(const std::vector<CZAZStaff::OssiaZone>& zones)
{
    std::vector<CZAZOssiaEnds> ends;
    ends.reserve(zones.size());
    for (const CZAZStaff::OssiaZone& zone : zones)
        ends.push_back({zone.start, zone.end, static_cast<int32_t>(zone.id)});
    return ends;
}

} // namespace

void CZAZStaff::SetupRect(CScoreDC& dc)
{
    dc.SetCurrentStaff(this);
    const int64_t zoom = std::max(dc.GetZoom(), 1);
    const int64_t y = dc.GetStaffTopLineY();
    const int64_t bottom = y + (int64_t{m_nTopPos} - m_nBottomPos) / 2 * dc.GetDrawingLineSpacing();
    m_staffRect =
        CRect(dc.GetCurrentX(), ClampToInt32(y * 100 / zoom), dc.GetCurrentX(), ClampToInt32(bottom * 100 / zoom));
}

void CZAZStaff::CalculateSelf(CScoreDC& dc, const std::vector<CZAZSystemReferenceData>&)
{
    if (!m_pLine)
        return;
    const int count = static_cast<int>(m_pLine->GetStaves().size());
    const int index = m_pLine->GetNumOfStaff(this);
    dc.CalculateStaff(index, this, m_pLine->GetLeftIndent(), ClampToInt32(GetPlacedTopDistance()), m_nLineDistance,
                      m_nBottomDistance, count, !(m_nFlags & 0x2), !(m_nFlags & 0x4), index == 0, index + 1 == count,
                      IsOssia(), static_cast<int>(m_ossiaZones.size()), m_nTopPos, m_nBottomPos);
    // The line's furniture draws a bracket from a staff flagged 0x20; what stands over the
    // staff's start keeps clear of its hook.
    if (m_nFlags & 0x20)
        dc.MarkOpensBracket(this);
}

unsigned int CZAZStaff::GetDrawFlags(const CScoreDC&, const CLineDrawState* pState) const
{
    if (!pState || pState->bPrinting)
        return GetGlobalBool(kPropPrintColors, false) ? kDrawActive : kDrawPrintedBlack;
    const bool bActive = pState->bAllStavesActive || pState->pActiveStaff == this
                         || (pState->pActiveLine != nullptr && pState->pActiveLine == m_pLine);
    unsigned int flags = bActive ? kDrawActive : 0;
    if (pState->bNudgeMode)
        flags |= CScoreDC::kEditPointMode;
    if (pState->bHiddenSymbolsMode)
        flags |= CScoreDC::kHiddenSymbolsMode;
    return flags;
}

void CZAZStaff::Draw(CScoreDC& dc, const CLineDrawState* pState, const std::vector<CZAZSystemReferenceData>& references,
                     const CRect* pClip)
{
    dc.PushCurrentX();
    dc.SetCurrentStaff(this);
    dc.SetupDrawingPositionForStaff();
    if (!m_bRectsReady) {
        CalculateChunkRectangles(references, false);
        ReachBarlineRectsOverJoins();
    }
    // A layout pass made since the records were laid out holds no ends of its own.
    dc.SetOssiaDataForStaff(OssiaEnds(m_ossiaZones));
    SetupRect(dc);
    if (IsOssia())
        dc.SetupOssiaDrawingRegion(OssiaEnds(m_ossiaZones));
    if (pState && pState->bNudgeMode && pState->pCurrentStaff == this)
        DrawEditShapePointConnections(dc);
    const unsigned int flags = GetDrawFlags(dc, pState);
    dc.SetDefaultColor(flags, -1);
    dc.PushCurrentX();
    // A measure's lines and background start where the measure does: the staff's x plus the
    // widths of the measures before it on the line.
    const int32_t nStaffX = dc.GetStaffOriginX();
    int64_t left = nStaffX;
    for (CMeasure* pMeasure : m_measures) {
        dc.SetStaffOriginX(ClampToInt32(left));
        const int32_t width = pMeasure->GetCurrentWidth();
        // A measure far from the area drawn (one of its own widths away) puts nothing in it.
        if (!pClip || dc.CheckLeftRight(CRect(0, 0, width, 1), *pClip))
            pMeasure->Draw(&dc, flags, this, false);
        left += width;
        dc.SetCurrentX(ClampToInt32(int64_t(dc.GetCurrentX()) + width));
        m_staffRect.right = ClampToInt32(int64_t(m_staffRect.right) + width);
    }
    dc.SetStaffOriginX(nStaffX);
    dc.PopCurrentX();
    for (const CMeasure* pMeasure : m_measures)
        pMeasure->DrawLedgerLines(&dc);
    dc.PopCurrentX();
    dc.RestoreColor();
    if (IsOssia())
        dc.FinishOssiaDrawing();
}

void CZAZStaff::DrawEditShapePointConnections(CScoreDC& dc)
{
    const std::vector<int>& points = GetEditPoints();
    if (!m_pEditPointPool)
        return;
    for (int index : points) {
        CEditShapePoint& point = (*m_pEditPointPool)[index];
        if (point.GetPair())
            dc.DrawEditShapePointConnection(&point);
    }
}

void CZAZStaff::DrawObjects(CScoreDC& dc, const CLineDrawState* pState, const CRect* pClip)
{
    if (!m_pRectPool)
        return;
    const unsigned int flags = GetDrawFlags(dc, pState);
    dc.SetCurrentStaff(this);
    dc.SetupDrawingPositionForStaff();
    // A symbol's drawing may lay it out again; walk a copy. A stem draws its notes with it;
    // the event's own rectangle stands for its column and would draw its stems a second time.
    const std::vector<int> rects = m_objectRects;
    for (int index : rects) {
        CStaffRect& record = (*m_pRectPool)[index];
        const bool bWhole = record.GetChunk() && record.GetChunk()->GetTag() != CVerticalEventChunk::kTag;
        record.Draw(&dc, flags, pClip, bWhole);
    }
}

void CZAZStaff::DrawBarlines(CScoreDC& dc, const CRect* pClip)
{
    if (!m_pRectPool)
        return;
    const std::vector<int> rects = m_barlineRects;
    for (int index : rects)
        (*m_pRectPool)[index].Draw(&dc, pClip ? kDrawActive : kDrawPrintedBlack, pClip, false);
}

void CZAZStaff::DrawLyric(CScoreDC& dc)
{
    if (!m_pRectPool || m_lyricRects.empty())
        return;
    dc.SetCurrentStaff(this);
    const std::vector<int> rects = m_lyricRects;
    for (size_t i = 0; i < rects.size(); ++i) {
        const CStaffRect* pPrev = i > 0 ? &(*m_pRectPool)[rects[i - 1]] : nullptr;
        const CStaffRect* pNext = i + 1 < rects.size() ? &(*m_pRectPool)[rects[i + 1]] : nullptr;
        (*m_pRectPool)[rects[i]].DrawLyric(&dc, pPrev, pNext);
    }
}

int32_t CZAZStaff::GetLyricBasePos() const
{
    return m_measures.empty() ? 0 : m_measures.front()->GetFavouriteMeasureParam(CMeasure::kLyricPosition);
}

int CZAZStaff::FindStaffRectForVerticalEvent(const CChunk* pVE) const
{
    for (int index : m_objectRects) {
        const CChunk* pChunk = (*m_pRectPool)[index].GetChunk();
        if (pChunk == pVE && pChunk->GetTag() == CVerticalEventChunk::kTag)
            return index;
    }
    return -1;
}

int CZAZStaff::FindStaffRectForLyricVE(const CChunk* pVE) const
{
    for (int index : m_lyricRects) {
        if ((*m_pRectPool)[index].GetChunk() == pVE)
            return index;
    }
    return -1;
}

} // namespace vq
