// A key signature's rectangle and drawing, with the naturals that cancel the key before it.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vq {

namespace {

// The staff bits of a step on the own staff.
constexpr int64_t kKeyDrawOwnStaff = 0x80000;
// How far an accidental's ink reaches above and below its step, in hundredths of a space: the
// flat's bowl sits low and its stem rises high.
constexpr int kKeyInkSharpReach = 145;
constexpr int kKeyInkFlatTop = 180;
constexpr int kKeyInkFlatBottom = 75;
constexpr int kKeyInkNaturalReach = 140;

} // namespace

void CKeySignatureChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit,
                                                  std::vector<int>& list, int32_t nFlags, CChunk* pClef)
{
    const bool lineStart = (nFlags & kRectLineStart) != 0;
    if (!lineStart && m_pPrev && m_pPrev->m_nKind == m_nKind && m_pPrev->GetCount() == GetCount())
        return;
    const int32_t width = GetWidth(nUnit, !lineStart);
    if (width == 0)
        return;
    // The accidentals at the top of the staff rise above it, those at the bottom hang below:
    // the rectangle holds them all.
    int64_t top = kStaffRectTop;
    int64_t bottom = kStaffRectBottom;
    const auto* pClefChunk = dynamic_cast<const CClefChunk*>(pClef);
    const int32_t type = pClefChunk ? pClefChunk->GetEffectiveType() : CLEF_TREBLE;
    if (type != CLEF_PERCUSSION && type != CLEF_TABULATURE) {
        const auto reach = [&](const std::array<int32_t, 7>& row, int nFirst, int nCount, bool bFlats, bool bNaturals) {
            const int up = bNaturals ? kKeyInkNaturalReach : bFlats ? kKeyInkFlatTop : kKeyInkSharpReach;
            const int down = bNaturals ? kKeyInkNaturalReach : bFlats ? kKeyInkFlatBottom : kKeyInkSharpReach;
            for (int i = std::max(0, nFirst); i < nFirst + nCount && i < static_cast<int>(row.size()); ++i) {
                const int64_t step = (int64_t{row[static_cast<size_t>(i)]} | kKeyDrawOwnStaff) * kPitchExStep;
                top = std::max(top, step + int64_t{up} * 2 * kPitchExStep / 100);
                bottom = std::min(bottom, step - int64_t{down} * 2 * kPitchExStep / 100);
            }
        };
        const auto& row = CClefChunk::GetKeyPitches(type, m_nKind == kFlats);
        reach(row, 0, GetCount(), m_nKind == kFlats, false);
        if (!lineStart && m_pPrev) {
            if (m_pPrev->m_nKind == m_nKind && m_pPrev->GetCount() > GetCount())
                reach(row, GetCount(), m_pPrev->GetCount() - GetCount(), false, true);
            else if (m_pPrev->m_nKind != m_nKind)
                reach(CClefChunk::GetKeyPitches(type, m_pPrev->m_nKind == kFlats), 0, m_pPrev->GetCount(), false, true);
        }
    }
    const int index = TakeRect(pool, list, this, nX, ClampToInt32(bottom), nX + width, ClampToInt32(top), nX, nFlags);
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
