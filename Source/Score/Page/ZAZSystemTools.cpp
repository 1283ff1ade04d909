// A line's merges with its neighbours, its voice tables, the hit tests of its staves and the
// view's marks drawn over it (highlight, spacing, staff-property buttons).

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Notes/NotePitch.h"

#include <algorithm>

namespace vq {

namespace {

// Pairs systems by position: the first of this line with the first of the neighbour, and so on. It
// stops at the first merge that fails and leaves the ones already made, so false can mean a partly
// merged line. A line without references gives true if it has a neighbour.
bool MergeLines(const std::vector<CZAZSystemReferenceData>& references, const CZAZSystem* pNeighbour, bool bUp,
                CScoreOperator* pOperator)
{
    if (!pNeighbour)
        return false;
    for (size_t i = 0; i < references.size(); ++i) {
        CSystem* pOther = pNeighbour->GetSystem(static_cast<int>(i));
        CSystem* pOwn = references[i].system;
        const bool bMerged =
            bUp ? pOwn->MergeWithSystemUp(pOther, pOperator) : pOwn->MergeWithSystemDown(pOther, pOperator);
        if (!bMerged)
            return false;
    }
    return true;
}

} // namespace

bool CZAZSystem::MergeWithPrevSystem(CScoreOperator* pOperator)
{
    // The references are copied: merging removes systems the line refers to.
    const std::vector<CZAZSystemReferenceData> references = m_references;
    return MergeLines(references, GetPrevZAZSystem(), true, pOperator);
}

bool CZAZSystem::MergeWithNextSystem(CScoreOperator* pOperator)
{
    const std::vector<CZAZSystemReferenceData> references = m_references;
    return MergeLines(references, GetNextZAZSystem(), false, pOperator);
}

// Rows of the table are staff rows, not positions on the line. Rows that are not on the line stay
// 0, just like unused voices, and staves numbered beyond the table are left out.
void CZAZSystem::GetVoiceUsage(int table[kVoiceTableRows][4]) const
{
    for (int row = 0; row < kVoiceTableRows; ++row)
        std::fill(table[row], table[row] + 4, 0);
    for (const CZAZStaff* pStaff : m_staves) {
        const int row = pStaff->Number();
        if (row < 0 || row >= kVoiceTableRows)
            continue;
        for (int voice = 0; voice < 4; ++voice)
            table[row][voice] = pStaff->ContainsVoice(voice) ? 1 : 0;
    }
}

// Reads the table in the layout GetVoiceUsage fills: 0 asks for removal, anything else keeps the
// voice. If row 2 comes back as 1, 0, 0, 0, voices 1, 2 and 3 are removed there, whether they held
// music or not.
void CZAZSystem::RemoveVoice(CScoreOperator* pOperator, const int table[kVoiceTableRows][4], bool bToTheEnd)
{
    for (CZAZStaff* pStaff : m_staves) {
        const int row = pStaff->Number();
        if (row < 0 || row >= kVoiceTableRows)
            continue;
        for (int voice = 0; voice < 4; ++voice) {
            if (table[row][voice] == 0)
                pStaff->RemoveVoice(pOperator, voice, bToTheEnd);
        }
    }
}

void CZAZSystem::RelinkStaves(CScoreOperator* pOperator, const int* pOrder, int nCount, int nScope)
{
    for (const CZAZSystemReferenceData& reference : m_references)
        reference.system->RelinkStaves(pOrder, nCount, pOperator, nScope);
}

void CZAZSystem::CalculateStaffs(CScoreDC& dc)
{
    for (CZAZStaff* pStaff : m_staves)
        pStaff->SetupRect(dc);
}

bool CZAZSystem::FindStaffForPoint(const CPoint& point, CScoreDC& dc, CZAZStaff*& pStaff) const
{
    // Brings x back to unzoomed units, in which the staff rectangles are compared: at zoom 200, x
    // 500 becomes 250. The lower bound of 1 avoids a division by zero.
    const int64_t x = int64_t(point.x) * 100 / std::max(dc.GetZoom(), 1);
    for (CZAZStaff* pEach : m_staves) {
        const CRect& rect = pEach->GetStaffRect();
        if (x < rect.left || x > rect.right)
            continue;
        // The pitch lookup works on the context's current staff, so it is set for each candidate.
        // The context keeps the last one tried.
        dc.SetCurrentStaff(pEach);
        // The low 16 bits hold the step and a higher bit tells whether the point belongs to this
        // staff. Both the bit and the step range must fit; if no staff does, pStaff is left
        // untouched.
        const uint32_t word = dc.GetStaffPitchNumber(point.y);
        const uint32_t step = word & 0xFFFF;
        if ((word & NotePitch::kOwnStaff) && step >= uint32_t(CZAZStaff::kBottomStep)
            && step <= uint32_t(CZAZStaff::kTopStep)) {
            pStaff = pEach;
            return true;
        }
    }
    return false;
}

// Gives the position on the line, not the staff's row, or -1. The point is compared as it is,
// without the zoom step of FindStaffForPoint.
int CZAZSystem::GetStaffForPoint(const CPoint& point) const
{
    for (size_t k = 0; k < m_staves.size(); ++k) {
        if (m_staves[k]->GetStaffRect().PtInRect(point))
            return static_cast<int>(k);
    }
    return -1;
}

// The line holds indices into a shared pool, so the pointer returned refers to the pool's own
// entry and changes made through it last.
CStaffPropRect* CZAZSystem::FindPropStaffRect(const CPoint& point) const
{
    if (!m_pStaffPropRectPool)
        return nullptr;
    for (int32_t index : m_staffPropRects) {
        CStaffPropRect& rect = (*m_pStaffPropRectPool)[index];
        if (rect.m_button.PtInRect(point))
            return &rect;
    }
    return nullptr;
}

CStaffPropRect* CZAZSystem::FindPropStaffRect(const CStaff* pStaff) const
{
    if (!m_pStaffPropRectPool)
        return nullptr;
    for (int32_t index : m_staffPropRects) {
        CStaffPropRect& rect = (*m_pStaffPropRectPool)[index];
        if (rect.m_pStaff == pStaff)
            return &rect;
    }
    return nullptr;
}

void CZAZSystem::DrawStaffPropRects(CScoreDC& dc)
{
    if (m_staves.empty() || !m_pStaffPropRectPool)
        return;
    dc.SetCurrentStaff(m_staves.front());
    for (int32_t index : m_staffPropRects) {
        CStaffPropRect& rect = (*m_pStaffPropRectPool)[index];
        // Drawing also records where the button ended up, and the search by point tests that
        // rectangle. Until the line has been drawn, the search has no current position to work
        // with.
        rect.m_button = dc.DrawStaffPropRect(rect.m_x, rect.m_y);
    }
}

namespace {

// Needs at least one staff; both callers check first. Left and top come from the first staff,
// right and bottom from the last, and those in between are not looked at.
CRect SpanOfStaves(const ZAZStaffStorageType& staves)
{
    const CRect& first = staves.front()->GetStaffRect();
    const CRect& last = staves.back()->GetStaffRect();
    return CRect(first.left, first.top, last.right, last.bottom);
}

} // namespace

void CZAZSystem::DrawSystemHighlight(CScoreDC& dc) const
{
    if (m_staves.empty())
        return;
    dc.SetCurrentStaff(m_staves.front());
    dc.DrawSystemRect(SpanOfStaves(m_staves));
}

void CZAZSystem::DrawSpacing(CScoreDC& dc) const
{
    if (m_staves.empty())
        return;
    dc.SetCurrentStaff(m_staves.front());
    dc.DrawSpacings(SpanOfStaves(m_staves));
}

// A line without a page has nothing to pass the call on to.
void CZAZSystem::InvalidateContexts()
{
    if (m_pPage)
        m_pPage->InvalidateContexts();
}

} // namespace vq
