// Rectangles and drawing of tablature stems and their fret numbers.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

namespace vq {

namespace {

// A frame stands this far above and below the fret number's rectangle.
constexpr int32_t kFrameMargin = 170;
// A beamed stem draws a crotchet's sign; the beam adds its lines.
constexpr int kBeamedSignValue = 4;

} // namespace

int32_t CTabulatureNoteChunk::GetLinePitchEx() const
{
    const CTabulatureStemChunk* pStem = GetTabulatureStem();
    // A note without a stem falls back on the default bottom line, with the same staff bit that
    // GetDownEnd adds.
    const int32_t bottom = pStem ? pStem->GetDownEnd(false) : (CMeasure::kDefaultBottomLineStep << 8) | 0x8000000;
    // String 0 lies on the bottom line and each further string two steps higher, so string 3 is
    // six steps up.
    return bottom + 2 * kPitchExStep * m_nString;
}

void CTabulatureNoteChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list,
                                                 const CStaffRect& rect)
{
    // A fret number is dragged up or down to another string.
    TakeEditPoint(pool, list, this, rect.m_rect.CenterPoint().x, GetLinePitchEx(), kESMoveVertical, kEditPointString);
}

void CTabulatureNoteChunk::DrawAt(CScoreDC* pDC, int32_t x, int32_t nHalfWidth, unsigned int nFlags) const
{
    unsigned int color = nFlags;
    // Selection and hiding are added from the note's own state, so a note can be coloured
    // differently from its stem.
    if (IsSelected())
        color |= CScoreDC::kColorSelected;
    if (IsHidden())
        color |= CScoreDC::kColorHidden;
    pDC->SetDefaultColor(color, GetVoice());
    if (m_nEditState != kNotEdited) {
        const int32_t line = GetLinePitchEx();
        // The upper edge goes first here, while the rectangles below are given their low edge
        // first. The frame is drawn before the number.
        pDC->DrawTabulatureNoteFrame(x - nHalfWidth, line + kPitchExStep + kFrameMargin, x + nHalfWidth,
                                     line - kPitchExStep - kFrameMargin);
    }
    pDC->DrawTabulatureNote(x, GetPitch(), m_nFret);
    pDC->RestoreColor();
}

void CTabulatureStemChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit,
                                                    int32_t nMeasureX, std::vector<int>& list)
{
    // Without an event the stem stands at the measure's left edge.
    const int32_t x = nMeasureX + (GetVE() ? GetVE()->GetCurrentPos() : 0);
    // Integer division rounds down: a unit of 100 gives 56 here, while GetNoteHalfWidth gives 84
    // for the notes.
    const int32_t half = nUnit * 9 / 16;
    // The sign's box is four steps high and starts one step clear of the staff: below the bottom
    // line by default, above the top line for voice 0.
    int32_t low = GetDownEnd(false) - 5 * kPitchExStep;
    int32_t high = GetDownEnd(false) - kPitchExStep;
    if (GetVoice() == 0) {
        low = GetUpEnd(false) + kPitchExStep;
        high = GetUpEnd(false) + 5 * kPitchExStep;
    }
    // The index is kept rather than a reference, so it stays valid if the pool grows while the
    // notes take their rectangles.
    const int index = TakeRect(pool, list, this, x - half, low, x + half, high, x);
    const int32_t noteHalf = GetNoteHalfWidth(nUnit);
    for (CTabulatureNoteChunk* pNote : m_notes) {
        const int32_t line = pNote->GetLinePitchEx();
        // One step either way fills the two-step distance between strings, so rectangles on
        // neighbouring strings touch without overlapping.
        TakeRect(pool, list, pNote, x - noteHalf, line - kPitchExStep, x + noteHalf, line + kPitchExStep, x);
    }
    // Only the sign's rectangle is united; the notes' rectangles are left out.
    UniteRect(pool, nUnite, pool[index].m_rect);
}

void CTabulatureStemChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bSubChunks)
{
    pRect = GetLayoutRect(pRect);
    if (!pRect)
        return;
    const int32_t x = pRect->m_nAnchorX;
    const unsigned int color = GetColorFlags(nFlags);
    pDC->SetDefaultColor(color, GetVoice());
    if (bSubChunks) {
        const CMeasure* pMeasure = GetParentMeasure();
        const int32_t unit = pMeasure ? pMeasure->GetCurrentLineDistance() : CMeasure::kDefaultLineDistance;
        // The notes get the plain nFlags, not the stem's colour, because DrawAt adds each note's
        // own bits and restores the colour itself.
        for (const CTabulatureNoteChunk* pNote : m_notes)
            pNote->DrawAt(pDC, x, GetNoteHalfWidth(unit), nFlags);
    }
    const CBeamChunkData* pBeam = GetBeam();
    // A beam with a single stem does not count, so that stem keeps the sign of its own duration.
    const int value = pBeam && pBeam->GetNumStems() >= 2 ? kBeamedSignValue : GetDuration();
    if (GetGlobalBool(kPropertyPrintNoteValues, true)) {
        // The last argument is true for voice 0, matching the side that CalculateChunkRectangles
        // chose for the sign.
        pDC->DrawTabulatureDuration(x, value, GetNumDots(), GetVoice() == 0);
    } else if (!pDC->IsPrinting() && (nFlags & CScoreDC::kColorCurrentStaff)) {
        // Hidden rhythm signs show only on the staff being edited.
        pDC->SetDefaultColor(color | CScoreDC::kColorHidden, GetVoice());
        pDC->DrawTabulatureDuration(x, value, GetNumDots(), GetVoice() == 0);
        pDC->RestoreColor();
    }
    pDC->RestoreColor();
}

} // namespace vq
