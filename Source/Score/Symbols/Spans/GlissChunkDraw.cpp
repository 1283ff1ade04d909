/*
 * Gives a glissando piece its rectangle and draws its share of the line. Draw rebuilds the ends of
 * the whole line from the lengths before and after the piece, so that the slope agrees across
 * measures, and passes the rectangle's edges along as limits.
 */
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"

namespace vq {

namespace {

// The rectangle lies between these extended pitches whatever the notes' heights.
constexpr int32_t kGlissChunkDrawRectBottom = 0x801000;
constexpr int32_t kGlissChunkDrawRectTop = 0x801200;

int32_t LineHeight(const CNoteChunk* pNote)
{
    // Position 10, for example, gives 2304.
    return static_cast<int32_t>(pNote->GetPosition() * 256u) - 256;
}

} // namespace

void CGlissChunk::CalculateChunkRectangle(int32_t nMeasureX, CStaffRect& rect)
{
    const int32_t left = nMeasureX + GetBeginX();
    rect.Set(this, left, kGlissChunkDrawRectBottom, nMeasureX + GetEndX(), kGlissChunkDrawRectTop, left);
}

void CGlissChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int, bool)
{
    const CGlissChunkData* pData = GetData();
    if (!pDC || !pRect || !pData || !pData->GetBeginNote() || !pData->GetEndNote())
        return;
    // Each piece draws the part of the one line that falls inside its rectangle.
    const int32_t d = pRect->GetStaff() ? pRect->GetStaff()->GetLineDistance() : pDC->GetLineDistance();
    const CRect& rect = pRect->GetRect();
    // With rect.left at 500, 200 units of earlier pieces, an inset of 0.3 and a line distance of
    // 8, the line starts at 500 - 200 + 2 = 302.
    pDC->DrawGlissando(rect.left - GetPrevLength() + static_cast<int32_t>(pData->GetBeginInset() * d),
                       LineHeight(pData->GetBeginNote()),
                       rect.right + GetNextLength() - static_cast<int32_t>(pData->GetEndInset() * d),
                       LineHeight(pData->GetEndNote()), rect.left, rect.right);
}

} // namespace vq
