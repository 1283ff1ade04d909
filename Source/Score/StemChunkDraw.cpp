// How a chord draws itself: stem and flag, marks, noteheads, dots and ledger lines.

#include "Score/Measure.h"
#include "Score/NoteChunk.h"
#include "Score/ScoreDC.h"
#include "Score/StemChunk.h"

namespace vq {

namespace {} // namespace

void CStemChunk::DrawAt(CScoreDC* pDC, const CStaffRectData* pRect, unsigned int nFlags, bool bFlag)
{
    // The marks are drawn below together with the chord's body, so a rectangle that stands only
    // for marks draws nothing here. Leaving before SetDefaultColor also keeps it paired with
    // RestoreColor.
    if (!pRect || (pRect->nKindFlags & (kRectMarksAbove | kRectMarksBelow)))
        return;
    const unsigned int color = GetColorFlags(nFlags);
    pDC->SetDefaultColor(color, GetVoice());
    const CMeasure* pMeasure = GetParentMeasure();
    const int32_t unit = pMeasure ? pMeasure->GetCurrentLineDistance() : CMeasure::kDefaultLineDistance;
    const int32_t x = pRect->nAnchorX;
    // A beam draws the flags of its stems; a lone stem of a beam keeps its own.
    const bool beamed = IsBeamed();
    const int32_t low = m_notes.GetLowestPos();
    const int32_t high = m_notes.GetHighestPos();
    const int32_t height = GetDuration() <= kWhole ? 0 : GetHeight();
    // A beamed stem is passed as a quarter, which has no flag, whatever its real duration.
    pDC->DrawStem(x, beamed ? kQuarter : GetDuration(), low, high, height, GetGraceType(), GetTremoloStrokes(), beamed);

    const int32_t markX = HasLeftNotes() ? x - unit * 9 / 16 : x + unit * 9 / 16;
    const bool down = IsStemDown();
    // The marks clear the outer notes by 3 steps, and the stem's length is added on its own side
    // only. With low 4, high 10 and an upward height worth 6 steps, top is 19 and bottom 1. A
    // downward height has to be negative to push bottom further down.
    const int32_t top = high + 3 + (!down ? height / kPitchExStep : 0);
    const int32_t bottom = low - 3 + (down ? height / kPitchExStep : 0);
    pDC->DrawStemArticulation(markX, top, bottom, m_articulation.bytes.data(), GetFermata());

    // The offset counts quarters of a notehead: with a width of 12, left notes and an offset of 2,
    // eventX is x - 12 - 6.
    const int32_t eventX =
        x - (HasLeftNotes() ? GetNoteheadWidth(unit) : 0) - GetNoteheadWidth(unit) * GetHorizontalOffset() / 4;
    // The flag governs the noteheads alone; stem, marks and dots are drawn either way.
    if (bFlag) {
        for (CNoteChunk* pNote : m_notes)
            pNote->DrawAt(pDC, x, eventX, unit, color);
    }

    if (GetNumDots() > 0) {
        std::vector<uint32_t> positions;
        bool anyRight = false;
        for (const CNoteChunk* pNote : m_notes) {
            // A note on a line puts its dot into the space above.
            const uint32_t position = pNote->GetPosition() | 1u;
            // Notes at 4 and 5 both give 5 and share one dot. Only the last entry is compared, so
            // this relies on equal positions being neighbours in the note list.
            if (positions.empty() || positions.back() != position)
                positions.push_back(position);
            anyRight = anyRight || pNote->GetSide() != 1;
        }
        // With a unit of 16 the dots start 12 right of the stem, or 28 when a note has a side
        // other than 1.
        pDC->DrawStemDots(x + unit * 3 / 4 + (anyRight ? unit : 0), GetNumDots(), positions);
    }
    pDC->RestoreColor();
}

void CStemChunk::DrawLedgerLines(CScoreDC* pDC, int nStaff) const
{
    if (m_notes.GetCount() == 0 || nStaff < -1 || nStaff > 1)
        return;
    // Staves -1, 0 and 1 map to entries 0, 1 and 2 of the ledger arrays.
    const size_t index = static_cast<size_t>(nStaff + 1);
    // Grace is tested first, so a grace chord gets kind 1 even with a whole-note duration.
    const int widthKind = GetGraceType() != 0 ? 1 : (GetDuration() <= kWhole ? 2 : 0);
    const CMeasure* pMeasure = GetParentMeasure();
    const int32_t bottom =
        pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep) : CMeasure::kDefaultBottomLineStep;
    const int32_t lines =
        pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : CMeasure::kDefaultLineCount;
    // Neighbouring staff lines are 2 steps apart: 5 lines with the bottom one at 2 put the top one
    // at 10.
    pDC->DrawLedgerLines(GetCurrentPos(-1), m_leftLow[index], m_leftHigh[index], m_rightLow[index], m_rightHigh[index],
                         widthKind, bottom, bottom + 2 * lines - 2);
}

} // namespace vq
