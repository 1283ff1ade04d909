// A notehead's rectangles, edit point, its drag and drawing.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"

namespace vq {

namespace {

// Ties the two halves of the drag together: CreateEditShapePoints gives its points this kind, and
// RealizeMoveTo turns away a point with another one.
constexpr int kEditPointKindNote = 6;

// Above is the highest selector, below the lowest.
int StaffShift(uint32_t nOldSelector, uint32_t nNewSelector)
{
    // A smaller selector is a staff further down, so 1 means downward: from the own staff
    // (0x80000) to the one below (0x10000) gives 1. This is a direction and not a count of staves,
    // as going straight from above to below also gives 1.
    return nNewSelector < nOldSelector ? 1 : nNewSelector > nOldSelector ? -1 : 0;
}

} // namespace

int CNoteChunk::GetDrawingOffsetLeft() const
{
    const CDurationChunk* pParent = GetParent();
    if (!pParent)
        return 0;
    const auto* pStem = dynamic_cast<const CStemChunk*>(pParent);
    const bool bothSides = pStem && pStem->HasLeftNotes();
    // Comes before the parent's offset is read, so that the offset is not taken while the event
    // still waits to be organized.
    CVerticalEventOrganizer::OrganizeIfWaiting(pParent->GetVE());
    // Only a head whose side is not 1, on a stem that also has left notes, gets the extra 4. Other
    // heads take the parent's offset as it is.
    return pParent->GetHorizontalOffset() + (m_nSide != 1 && bothSides ? 4 : 0);
}

int CNoteChunk::GetStaffIndex() const
{
    // The bit for the staff above is tested first, so it wins if both are set. With neither bit
    // the note is on its own staff, index 1.
    if (m_nPosition & CVisitingVe::kStaffAbove)
        return 0;
    return (m_nPosition & CVisitingVe::kStaffBelow) ? 2 : 1;
}

// Adds one rectangle for the head, two pitch steps high, and a second one for the accidental if
// there is one. Horizontal values are layout units, vertical ones extended pitch, where a larger
// value is higher.
void CNoteChunk::CalculateRect(CRectManager<CStaffRect>& pool, int32_t nWidth, int32_t nStemX, int32_t nEventX,
                               std::vector<int>& list)
{
    const int32_t w = nWidth;
    // A position read from a file may lie anywhere; its extended pitch is made in 64 bits.
    const int64_t y = int64_t{static_cast<int32_t>(m_nPosition)} * kPitchExStep;
    const int32_t below = ClampToInt32(y - kPitchExStep);
    const int32_t above = ClampToInt32(y + kPitchExStep);
    // A head on side 1 ends at the stem's x, and a head on the other side starts there.
    if (m_nSide == 1)
        TakeRect(pool, list, this, nStemX - w, below, nStemX, above, nStemX);
    else
        TakeRect(pool, list, this, nStemX, below, nStemX + w, above, nStemX);
    if (m_nAccidental == 0)
        return;
    // The accidental's offset counts quarters of a head width. Multiplying before dividing keeps
    // the fraction: width 10 and offset 3 give 7, where 3 / 4 first would give 0.
    const int32_t a = nEventX + w * m_nAccidentalOffset / 4;
    // The flag lets CreateEditShapePoints tell this rectangle from the head's.
    TakeRect(pool, list, this, a - w, ClampToInt32(y - 3 * kPitchExStep), a, ClampToInt32(y + 3 * kPitchExStep), a,
             kRectAccidental);
}

void CNoteChunk::DrawAt(CScoreDC* pDC, int32_t nStemX, int32_t nEventX, int32_t nUnit, unsigned int nColor)
{
    if (IsSelected())
        nColor |= 0x1;
    if (IsHidden())
        nColor |= 0x10;
    // The note that sounds in playback shows in the highlight colour; its stem draws the heads.
    if (IsHighlighted())
        nColor |= CScoreDC::kColorHighlighted;
    // The colour bits must be complete by now, and the call is paired with RestoreColor at the
    // end, so a return added in between would leave the colour set.
    pDC->SetDefaultColor(nColor, GetVoice());
    // A grace head is half as wide: a unit of 16 gives 9 instead of 18. The accidental's place
    // below scales with it.
    const int32_t w = IsGrace() ? nUnit * 9 / 16 : nUnit * 9 / 8;
    const int32_t accidentalX = w * m_nAccidentalOffset / 4 + nEventX;
    const CDurationChunk* pParent = GetParent();
    if (IsGrace()) {
        pDC->DrwaNoteheadGrace(nStemX, m_nPosition, m_nSide);
        if (m_nAccidental)
            pDC->DrawAccidentalGrace(accidentalX, m_nPosition, m_nAccidental);
    } else {
        // A note without a parent has no duration to ask for and is drawn as a quarter.
        pDC->DrawNotehead(nStemX, pParent ? pParent->GetDuration() : CDurationChunk::kQuarter, m_nPosition, m_nSide,
                          m_nNotehead);
        if (m_nAccidental)
            pDC->DrawAccidental(accidentalX, m_nPosition, m_nAccidental);
    }
    pDC->RestoreColor();
}

void CNoteChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    // An accidental's rectangle gets no handle, so the note is dragged by its head alone.
    if (rect.m_nKindFlags & kRectAccidental)
        return;
    // The height comes from the position and not from the rectangle. It is in extended pitch, the
    // unit in which RealizeMoveTo takes y back.
    TakeEditPoint(pool, list, this, rect.m_rect.CenterPoint().x,
                  ClampToInt32(int64_t{static_cast<int32_t>(m_nPosition)} * kPitchExStep), kESMoveVertical,
                  kEditPointKindNote);
}

bool CNoteChunk::RealizeMoveTo(const CEditShapePoint& point, int32_t, int32_t y, CScoreOperator* pOperator)
{
    if (point.GetChunkIndex() != kEditPointKindNote)
        return false;
    MoveToPitchEx(pOperator, y);
    return true;
}

// Turns the dragged height back into a position word, selector bits included, and applies it to
// this note or to the whole selection. A negative height, an unchanged position or a parent that
// is not a stem changes nothing.
void CNoteChunk::MoveToPitchEx(CScoreOperator* pOperator, int32_t nPitchEx)
{
    if (nPitchEx < 0)
        return;
    const auto nNew = static_cast<uint32_t>(nPitchEx / kPitchExStep);
    const uint32_t nOld = m_nPosition;
    auto* pStem = dynamic_cast<CStemChunk*>(GetParent());
    if (nNew == nOld || !pStem)
        return;
    COperationScope scope(RecordsAtoms(pOperator) ? pOperator : nullptr, 0);
    // A selected note moves with the rest of the selection, by the same steps.
    CMeasure* pMeasure = pStem->GetParentMeasure();
    if (IsSelected() && pMeasure && pMeasure->GetStaff()) {
        // The selectors are masked off so that a change of staff does not count as steps, and the
        // casts make a downward move negative: from 0x88004 to 0x88002 is -2.
        const int steps = static_cast<int>(nNew & ~kSelectorMask) - static_cast<int>(nOld & ~kSelectorMask);
        pMeasure->GetStaff()->MassPitchChange(pOperator, steps, StaffShift(nOld & kSelectorMask, nNew & kSelectorMask));
        return;
    }
    SetPitch(pOperator, nNew, false);
    // Flip needs both positions, which is why the old one was copied before SetPitch. The slurs
    // follow once pitch and stem are settled.
    pStem->Flip(pOperator, nOld, nNew);
    pStem->UpdateSlursPosition(pOperator);
    // A note moved onto the staff above or below needs the event's stand-in there.
    const uint32_t side = GetStaffSide();
    if (CVerticalEventChunk* pVE = pStem->GetVE();
        pVE && (side == NotePitch::kStaffAbove || side == NotePitch::kStaffBelow))
        pVE->GetVisitingVe(side, true);
    // The user hears where the dragged note landed.
    PlaySelf();
}

} // namespace vq
