// A notehead's rectangles, edit point and drawing.

#include "Score/LayoutPools.h"
#include "Score/NoteChunk.h"
#include "Score/ScoreDC.h"
#include "Score/StemChunk.h"
#include "Score/VerticalEventChunk.h"

namespace vq {

namespace {

constexpr int kEditPointKindNote = 6;
constexpr int kMoveVertical = 1;

} // namespace

int CNoteChunk::GetDrawingOffsetLeft() const
{
    const CDurationChunk* pParent = GetParent();
    if (!pParent)
        return 0;
    const auto* pStem = dynamic_cast<const CStemChunk*>(pParent);
    // Only a stem chunk can have left notes. With them, a head whose side is not 1 moves 4 further
    // right: a parent offset of 10 gives 14.
    const bool bothSides = pStem && pStem->HasLeftNotes();
    return pParent->GetHorizontalOffset() + (m_nSide != 1 && bothSides ? 4 : 0);
}

// The flag for the staff above is tested first and wins if both are set; a position with neither
// belongs to the middle staff, 1.
int CNoteChunk::GetStaffIndex() const
{
    if (m_nPosition & CVisitingVe::kStaffAbove)
        return 0;
    return (m_nPosition & CVisitingVe::kStaffBelow) ? 2 : 1;
}

void CNoteChunk::CalculateRect(CRectManager<CStaffRect>& pool, int32_t nUnit, int32_t nStemX, int32_t nEventX,
                               std::vector<int>& list)
{
    // Integer division truncates: a unit of 16 gives a width of 18, or 9 for a grace note.
    const int32_t w = IsGrace() ? nUnit * 9 / 16 : nUnit * 9 / 8;
    const int32_t y = static_cast<int32_t>(m_nPosition) * kPitchExStep;
    if (m_nSide == 1)
        TakeRect(pool, list, this, nStemX - w, y - kPitchExStep, nStemX, y + kPitchExStep, nStemX);
    else
        TakeRect(pool, list, this, nStemX, y - kPitchExStep, nStemX + w, y + kPitchExStep, nStemX);
    if (m_nAccidental == 0)
        return;
    // The accidental's offset counts quarters of the head width. With w 18, nEventX 100 and offset
    // -4 the right edge is 82 and the left edge 64.
    const int32_t a = nEventX + w * m_nAccidentalOffset / 4;
    TakeRect(pool, list, this, a - w, y - 3 * kPitchExStep, a, y + 3 * kPitchExStep, a, kRectAccidental);
}

void CNoteChunk::DrawAt(CScoreDC* pDC, int32_t nStemX, int32_t nEventX, int32_t nUnit, unsigned int nColor)
{
    if (IsSelected())
        nColor |= 0x1;
    if (IsHidden())
        nColor |= 0x10;
    // The colour set here must be undone by RestoreColor at the end, so an early return in between
    // would leave it set.
    pDC->SetDefaultColor(nColor, GetVoice());
    // The same width and offset formula as in CalculateRect keeps the drawn accidental on its
    // rectangle.
    const int32_t w = IsGrace() ? nUnit * 9 / 16 : nUnit * 9 / 8;
    const int32_t accidentalX = w * m_nAccidentalOffset / 4 + nEventX;
    const CDurationChunk* pParent = GetParent();
    if (IsGrace()) {
        pDC->DrwaNoteheadGrace(nStemX, m_nPosition, m_nSide);
        if (m_nAccidental)
            pDC->DrawAccidentalGrace(accidentalX, m_nPosition, m_nAccidental);
    } else {
        pDC->DrawNotehead(nStemX, pParent ? pParent->GetDuration() : CDurationChunk::kQuarter, m_nPosition, m_nSide,
                          m_nNotehead);
        if (m_nAccidental)
            pDC->DrawAccidental(accidentalX, m_nPosition, m_nAccidental);
    }
    pDC->RestoreColor();
}

void CNoteChunk::CreateEditShapePoints(IEditPointPool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    // A note with an accidental has two rectangles, and skipping this one leaves a single edit
    // point, on the head.
    if (rect.m_nKindFlags & kRectAccidental)
        return;
    list.push_back(pool.Take(this, rect.m_rect.CenterPoint().x, static_cast<int32_t>(m_nPosition) * kPitchExStep,
                             kMoveVertical, kEditPointKindNote));
}

} // namespace vq
