// A key signature's rectangle and drawing, with the naturals that cancel the key before it.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

namespace vq {

namespace {} // namespace

void CKeySignatureChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit,
                                                  std::vector<int>& list, int32_t nFlags, CChunk* pClef)
{
    const bool lineStart = (nFlags & kRectLineStart) != 0;
    if (!lineStart && m_pPrev && m_pPrev->m_nKind == m_nKind && m_pPrev->GetCount() == GetCount())
        return;
    const int32_t width = GetWidth(nUnit, !lineStart);
    if (width == 0)
        return;
    const int index = TakeRect(pool, list, this, nX, kStaffRectBottom, nX + width, kStaffRectTop, nX, nFlags);
    pool[index].m_pRelatedChunk = pClef;
}

void CKeySignatureChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pRect)
        return;
    const auto* pClef = dynamic_cast<const CClefChunk*>(pRect->m_pRelatedChunk);
    const int32_t type = pClef ? pClef->GetEffectiveType() : CLEF_TREBLE;
    if (type == CLEF_PERCUSSION || type == CLEF_TABULATURE)
        return;
    pDC->SetDefaultColor(nFlags | (IsHidden() ? CScoreDC::kColorHidden : 0), -1);
    const auto& positions = CClefChunk::GetKeyPitches(type, m_nKind == kFlats);
    int naturals = 0;
    const int32_t* pNaturals = nullptr;
    if (!(pRect->m_nKindFlags & kRectLineStart) && m_pPrev) {
        if (m_pPrev->m_nKind == m_nKind && m_pPrev->GetCount() > GetCount()) {
            naturals = m_pPrev->GetCount() - GetCount();
            pNaturals = positions.data() + GetCount();
        } else if (m_pPrev->m_nKind != m_nKind) {
            naturals = m_pPrev->GetCount();
            pNaturals = CClefChunk::GetKeyPitches(type, m_pPrev->m_nKind == kFlats).data();
        }
    }
    pDC->DrawKeySignature(pRect->m_nAnchorX, m_nKind, naturals, pNaturals, GetCount(), positions.data());
    pDC->RestoreColor();
}

} // namespace vq
