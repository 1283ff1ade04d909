/*
 * Computes the rectangles of crescendo and diminuendo spans, written as text or as hairpins, and
 * draws them on a score device. CalculateChunkRectangle sets the horizontal ends that Draw later
 * reads back from the rectangle, so it has to run first. The vertical place is taken from the base
 * pitch both times.
 */
#include "Score/DynamicChunkData.h"
#include "Score/ScoreDC.h"
#include "Score/StaffRect.h"

namespace vq {

namespace {

// How far the text spans reach above and below their base pitch.
constexpr int32_t kTextAbove = 256;
constexpr int32_t kTextBelow = 512;

// Bit 0 marks a selected chunk; the caller's other flags pass through unchanged.
unsigned int ColorFlags(unsigned int nFlags, const CLongChunkData& data)
{
    return nFlags | (data.IsSelected() ? 1u : 0u);
}

bool ShowsDashes(unsigned int nFlags)
{
    return (nFlags & (CScoreDC::kEditPointMode | CScoreDC::kHiddenSymbolsMode)) != 0;
}

} // namespace

void CDynamicCommonChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    // Both ends are shifted by the same offset: with nXOffset 1000 and a begin of 200, left is
    // 1200. The end offset depends on the symbol width and moves only the right edge.
    const int32_t left = nXOffset + GetBeginX();
    const int32_t right = nXOffset + GetEndX() + CLongChunk::GetEndOffset(nSymbolWidth);
    const int32_t base = GetBasePitchEx();
    rect.Set(this, left, base - kTextAbove, right, base + kTextBelow, left);
}

void CHarpinChunk::CalculateChunkRectangle(int32_t nXOffset, int32_t nSymbolWidth, CStaffRect& rect)
{
    const int32_t left = nXOffset + GetBeginX();
    const int32_t right = nXOffset + GetEndX() + CLongChunk::GetEndOffset(nSymbolWidth);
    const int32_t base = GetBasePitchEx();
    // The cast is unchecked, so a hairpin chunk must carry CHairpinChunkData.
    const int32_t opening = static_cast<const CHairpinChunkData*>(GetData())->GetOpening();
    rect.Set(this, left, base - opening, right, base + opening, left);
}

void CDynamicCommonChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    const unsigned int color = ColorFlags(nFlags, *m_pData);
    pDC->SetDefaultColor(color, m_pData->GetVoice(), 0);
    const int32_t l = pRect->left;
    const int32_t r = pRect->right;
    // The points s and e extend the piece by its neighbours' lengths, while l and r stay the
    // bounds of this piece.
    const int32_t s = l - GetPrevLength();
    const int32_t e = r + GetNextLengthWithOffset(pDC->GetLineDistance());
    const bool dashes = ShowsDashes(nFlags);
    // A name of its own takes precedence over the crescendo or diminuendo wording chosen by the
    // subtype.
    const CString text = m_pData->GetUncommonName();
    if (!text.IsEmpty())
        pDC->DrawCrescUncommon(l, GetBasePitchEx(), text, color, dashes, s, l, r, e);
    else
        pDC->DrawCresc(l, GetBasePitchEx(), m_pData->GetSubType() == CDynamicCommonChunkData::kCrescendo, color, dashes,
                       s, l, r, e);
    pDC->RestoreColor(1);
}

void CHarpinChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pDC || !pRect)
        return;
    const CDynamicCommonChunkData* pData = GetData();
    pDC->SetDefaultColor(ColorFlags(nFlags, *pData), pData->GetVoice(), 0);
    const int32_t l = pRect->left;
    const int32_t r = pRect->right;
    // Only a piece that is not the last adds the end offset to its far end.
    const int32_t c = IsLast() ? 0 : pData->GetEndOffset(pDC->GetLineDistance());
    const int32_t opening = static_cast<const CHairpinChunkData*>(pData)->GetOpening();
    // The opening lies evenly about the base pitch: base 500 and opening 100 pass 600 and 400.
    pDC->DrawHarpin(l - GetPrevLength(), l, r, r + c + GetNextLength(),
                    pData->GetSubType() == CDynamicCommonChunkData::kCrescendo, GetBasePitchEx() + opening,
                    GetBasePitchEx() - opening);
    pDC->RestoreColor(1);
}

} // namespace vq
