/*
 * Ties pooled layout records to the chunks they show, and hands drawing, highlighting and voice
 * queries on to the chunk a record holds. Initialize prepares a record, SetChunk registers it with
 * its chunk, and Free takes it out of the chunk's and the line staff's lists. Between Reuse and
 * the next SetChunk or DropFormerChunk the record is still listed by its former chunk, and the
 * value kReusedUnset in m_nReuseStamp marks that state.
 */
#include "Score/Page/StaffRect.h"

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <utility>

namespace vq {

void CStaffRect::Initialize(Pool* pPool, int32_t nIndex)
{
    m_pStaff = nullptr;
    m_pChunk = nullptr;
    m_nKindFlags = 0;
    m_pRelatedChunk = nullptr;
    m_pPool = pPool;
    m_nIndex = nIndex;
    // 0 stands for no mark, so a layout's stamp has to differ from 0 as well as from kReusedUnset.
    m_nReuseStamp = 0;
}

void CStaffRect::DropFormerChunk()
{
    if (m_nReuseStamp != kReusedUnset)
        return;
    m_nReuseStamp = 0;
    // The pointer is cleared before the call, so the record already holds no chunk while
    // RemoveRect runs.
    if (CChunk* pChunk = std::exchange(m_pChunk, nullptr))
        pChunk->RemoveRect(m_nIndex, false);
}

void CStaffRect::SetOtherChunk(CChunk* pChunk)
{
    if (m_nReuseStamp == kReusedUnset) {
        // Set by another chunk (or none), a reused record leaves the former one.
        m_nReuseStamp = 0;
        if (CChunk* pFormer = std::exchange(m_pChunk, nullptr))
            pFormer->RemoveRect(m_nIndex, false);
    }
    m_pChunk = pChunk;
    // A record made outside a pool (a symbol drawn on its own) has no index to register.
    if (pChunk && m_pPool)
        pChunk->AddRect(m_pPool, m_nIndex);
}

void CStaffRect::Free()
{
    if (m_pChunk)
        m_pChunk->RemoveRect(m_nIndex, false);
    // A record given back by its chunk leaves the line staff's lists too, so the staff never
    // gives it back a second time.
    if (m_pStaff)
        m_pStaff->RemoveRect(m_nIndex);
    m_pChunk = nullptr;
    m_pStaff = nullptr;
    // Without a pool IsReusable answers false for every stamp, so an old mark cannot bring a freed
    // record back.
    m_pPool = nullptr;
}

void CStaffRect::Draw(CScoreDC* pDC, unsigned int nFlags, const CRect* pClip, bool bFlag)
{
    if (pClip && !pDC->CheckLeftRight(m_rect, *pClip))
        return;
    if (!m_pChunk)
        return;
    // A tempo mark that is not shown draws nothing at all, whereas a hidden chunk still draws,
    // with the hidden colour bit.
    if (const auto* pMark = dynamic_cast<const CTempoMarkChunk*>(m_pChunk); pMark && !pMark->IsShown())
        return;
    if (m_pChunk->IsSelected())
        nFlags |= CScoreDC::kColorSelected;
    if (m_pChunk->IsHighlighted())
        nFlags |= CScoreDC::kColorHighlighted;
    if (m_pChunk->IsHidden())
        nFlags |= CScoreDC::kColorHidden;
    m_pChunk->Draw(pDC, this, nFlags, bFlag);
}

void CStaffRect::DrawLyric(CScoreDC* pDC, const CStaffRect* pPrev, const CStaffRect* pNext)
{
    // The cast also accepts derived classes, so the tag narrows it to plain vertical events; a
    // null chunk fails the cast.
    if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(m_pChunk);
        pVE && pVE->GetTag() == CVerticalEventChunk::kTag)
        pVE->DrawLyric(pDC, *this, pPrev, pNext);
}

void CStaffRect::DrawAll(CScoreDC* pDC, CZAZStaff* pFilter, unsigned int nFlags, bool bFlag)
{
    if (m_pChunk)
        m_pChunk->DrawAll(pDC, pFilter, nFlags, bFlag);
}

void CStaffRect::Highlight()
{
    if (m_pChunk)
        m_pChunk->Highlight();
}

void CStaffRect::Unhighlight()
{
    if (m_pChunk)
        m_pChunk->Unhighlight();
}

int CStaffRect::GetVoice() const
{
    return m_pChunk ? m_pChunk->GetVoice() : -1;
}

bool CStaffRect::IsOperationRealizable(unsigned int nToolFlags, unsigned int nCommand, unsigned int nModifiers)
{
    return m_pChunk && m_pChunk->IsOperationRealizable(this, nToolFlags, nCommand, nModifiers);
}

bool CStaffRect::ClippingRects(const CRect& rect) const
{
    // The 64-bit sums keep extreme coordinates from overflowing. With this record spanning 0 to
    // 100, a rectangle from 90 to 130 has centre 110 and half width 20, and passes as 110 <= 120;
    // one from 110 to 140 has centre 125 and fails against 115.
    const int64_t cx = (int64_t(rect.left) + rect.right) / 2;
    const int64_t cy = (int64_t(rect.top) + rect.bottom) / 2;
    const int64_t halfW = (int64_t(rect.right) - rect.left) / 2;
    const int64_t halfH = (int64_t(rect.bottom) - rect.top) / 2;
    return cx >= m_rect.left - halfW && cx <= m_rect.right + halfW && cy >= m_rect.top - halfH
           && cy <= m_rect.bottom + halfH;
}

void CStaffPropRect::Initialize(Pool* pPool, int32_t nIndex)
{
    // m_x, m_y and m_button keep their former values here; Set renews only the first two.
    m_pStaff = nullptr;
    m_pLineStaff = nullptr;
    m_pLine = nullptr;
    m_pPool = pPool;
    m_nIndex = nIndex;
}

void CStaffPropRect::Set(int32_t x, int32_t y, CStaff* pStaff, CZAZSystem* pLine, CZAZStaff* pLineStaff)
{
    m_x = x;
    m_y = y;
    m_pStaff = pStaff;
    m_pLine = pLine;
    m_pLineStaff = pLineStaff;
}

} // namespace vq
