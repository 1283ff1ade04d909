// A rest's extents, rectangles, edit point and drawing.

#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

constexpr int kEditPointKindRest = 6;

} // namespace

namespace {

// How far right of the rest the first dot stands, by the rest's value.
int32_t RestDotGap(int nValue, int32_t nUnit)
{
    // With nUnit 256 the gap is 192 from breve to half, 128 from quarter to 6, 0 for 7, and 64 for
    // 8 and the shortest.
    if (nValue >= CDurationChunk::kBreve && nValue <= CDurationChunk::kHalf)
        return nUnit * 3 / 4;
    if (nValue >= CDurationChunk::kQuarter && nValue <= 6)
        return nUnit / 2;
    if (nValue == 7)
        return 0;
    if (nValue == 8 || nValue == CDurationChunk::kShortest)
        return nUnit / 4;
    return nUnit;
}

// The space the dots stand in: above the rest's step, two more for the shortest values.
uint32_t RestDotPosition(uint32_t nPosition, int nValue)
{
    // A rest of value 4 at 0x88004 has its dots at 0x88005, one of value 7 at 0x88007.
    return nPosition + 1 + (nValue >= 7 ? 2 : 0);
}

} // namespace

int CRestChunk::GetWidth() const
{
    // In the rectangle 8 becomes two notehead widths and 4 becomes one; values outside the list
    // get half a notehead.
    switch (GetDuration()) {
    case kBreve:
        return 6;
    case kWhole:
    case kHalf:
        return 8;
    case 4:
    case 5:
    case 6:
        return 4;
    case 7:
    case 8:
    case 9:
        return 6;
    default:
        return 2;
    }
}

int32_t CRestChunk::GetUpEnd(bool) const
{
    // One entry for each value from kQuarter up, in extended pitch units of 256 to a step. The
    // range check below guards the index; other values reach 512, two steps.
    static constexpr int32_t kAbove[] = {768, 512, 512, 1024, 1024, 1024};
    const int value = GetDuration();
    const int64_t base = int64_t{static_cast<int32_t>(m_nPosition)} * kPitchExStep;
    return ClampToInt32(base + (value >= kQuarter && value <= kShortest ? kAbove[value - kQuarter] : 512));
}

int32_t CRestChunk::GetDownEnd(bool) const
{
    const int value = GetDuration();
    // A position read from a file may lie anywhere; its extended pitch is made in 64 bits.
    const int64_t base = int64_t{static_cast<int32_t>(m_nPosition)} * kPitchExStep;
    // Whole and half rests end at their own position, so with the 512 of GetUpEnd their rectangle
    // lies entirely above it.
    if (value == kWhole || value == kHalf)
        return ClampToInt32(base);
    if (value >= 6 && value <= 8)
        return ClampToInt32(base - 768);
    return ClampToInt32(base - (value == kShortest ? 1280 : 512));
}

bool CRestChunk::IsOnTabulature() const
{
    // A rest without an event answers false and is treated as standing on an ordinary staff.
    return GetVE() && GetVE()->GetClef()->GetEffectiveType() == CLEF_TABULATURE;
}

// Takes one main rectangle and, off tablature, a fermata rectangle where needed and one for the
// ink. The main one alone is united into nUnite. Draw returns at once for the fermata and ink
// kinds, so a rest with several rectangles is still painted once.
void CRestChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit, int32_t nMeasureX,
                                          std::vector<int>& list)
{
    const int32_t w = nUnit * 9 / 8;
    const int32_t x = nMeasureX + (GetVE() ? GetVE()->GetCurrentPos() : 0);
    const CMeasure* pMeasure = GetParentMeasure();
    if (IsOnTabulature()) {
        const int32_t lines = pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : 0;
        const int32_t first = pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep) : 0;
        // On tablature the rest's own position plays no part: the place comes from the own-staff
        // bit and the measure's bottom line step.
        const int32_t p = static_cast<int32_t>(kStaffOwn) | first;
        // Voice 0 is raised by five steps to keep clear of the other voices. With six lines its
        // rectangle runs from bottom to bottom + 3840, that of another voice from bottom - 1280 to
        // bottom + 2560.
        const int32_t lift = GetVoice() == 0 ? 1280 : 0;
        const int half = nUnit * 9 / 16;
        const int64_t bottom = int64_t{p} * kPitchExStep;
        const int index = TakeRect(pool, list, this, x - half, ClampToInt32(bottom - 1280 + lift), x + half,
                                   ClampToInt32(int64_t{lines} * 512 + bottom - 512 + lift), x);
        UniteRect(pool, nUnite, pool[index].m_rect);
        return;
    }
    // The offset counts in quarters of a notehead width, the same unit GetWidth uses.
    int32_t left = x + w * GetHorizontalOffset() / 4;
    // A whole rest alone in its event is centred on it. With nUnit 256 w is 288 and the rest is
    // 576 wide, so without an offset it runs from x - 288 to x + 288.
    if (GetDuration() == kWhole && GetVE() && GetVE()->GetVoicesCount(false) == 1)
        left -= w;
    const int32_t right = left + w * GetWidth() / 4;
    const int32_t up = GetUpEnd(false);
    const int32_t down = GetDownEnd(false);
    const int index = TakeRect(pool, list, this, left, down, right, up, left);
    UniteRect(pool, nUnite, pool[index].m_rect);
    // The sign of the fermata picks its side, negative above and positive below. Its rectangle
    // starts two steps beyond the rest's end and is four steps high.
    if (GetFermata() < 0)
        TakeRect(pool, list, this, left, up + 512, right, up + 1536, left, kRectMarksAbove);
    else if (GetFermata() > 0)
        TakeRect(pool, list, this, left, down - 1536, right, down - 512, left, kRectMarksBelow);
    // The glyphs of the shorter rests hang below their down end, and the dots stand right of
    // the rest: where the drawing puts them.
    // Some rest glyphs are a little wider than the rest's width.
    int64_t inkRight = int64_t{right} + nUnit / 4;
    int64_t inkDown = int64_t{down} - 2 * kPitchExStep;
    int64_t inkUp = int64_t{up} + kPitchExStep;
    if (GetNumDots() > 0) {
        const int64_t first = int64_t{right} + RestDotGap(GetDuration(), nUnit);
        // Replaces the glyph margin set above. With nUnit 256 two dots end at first + 192 + 64:
        // three quarters of a unit from dot to dot and a quarter for the last dot itself.
        inkRight = first + int64_t{nUnit} * 3 * (GetNumDots() - 1) / 4 + nUnit / 4;
        const int64_t dot = int64_t{static_cast<int32_t>(RestDotPosition(m_nPosition, GetDuration()))} * kPitchExStep;
        // The dots can extend the ink up or down but never shrink what the glyph already claims.
        inkDown = std::min(inkDown, dot - kPitchExStep);
        inkUp = std::max(inkUp, dot + kPitchExStep);
    }
    TakeRect(pool, list, this, left, ClampToInt32(inkDown), ClampToInt32(inkRight), ClampToInt32(inkUp), left,
             kRectInk);
}

void CRestChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    pRect = GetLayoutRect(pRect);
    if (!pRect || (pRect->m_nKindFlags & (kRectMarksAbove | kRectMarksBelow | kRectInk)))
        return;
    unsigned int color = GetColorFlags(nFlags);
    if (IsOnTabulature()) {
        // With note values switched off, a tablature rest is left out of print and off staves
        // other than the current one; on the current staff it appears in the hidden colour.
        if (!GetGlobalBool(kPropertyPrintNoteValues, true)) {
            if (pDC->IsPrinting() || !(nFlags & CScoreDC::kColorCurrentStaff))
                return;
            color |= CScoreDC::kColorHidden;
        }
        // The colour is set after the early returns, so each path that sets it also reaches
        // RestoreColor.
        pDC->SetDefaultColor(color, GetVoice());
        pDC->DrawTabulatureRest(pRect->m_nAnchorX, GetDuration(), GetNumDots(), GetVoice() == 0);
        pDC->RestoreColor();
        return;
    }
    pDC->SetDefaultColor(color, GetVoice());
    const int value = GetDuration();
    pDC->DrawRest(pRect->m_rect.left, value, m_nPosition);
    if (GetNumDots() > 0) {
        const CMeasure* pMeasure = GetParentMeasure();
        // A rest outside a measure has no line distance of its own and takes the default one. The
        // dots use the same gap and position helpers as the ink rectangle, so a change to either
        // helper moves both.
        const int32_t unit = pMeasure ? pMeasure->GetCurrentLineDistance() : CMeasure::kDefaultLineDistance;
        pDC->DrawStemDots(ClampToInt32(int64_t{pRect->m_rect.right} + RestDotGap(value, unit)), GetNumDots(),
                          {RestDotPosition(m_nPosition, value)});
    }
    if (GetFermata() != 0) {
        // The shift by 8 turns extended pitch into steps. A whole rest at step p ends at p + 2 and
        // p, so the fermata is given p + 4 above and p - 4 below.
        pDC->DrawStemArticulation(pRect->m_rect.CenterPoint().x, (GetUpEnd(false) >> 8) + 2,
                                  (GetDownEnd(false) >> 8) - 4, nullptr, GetFermata());
    }
    pDC->RestoreColor();
}

void CRestChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    // The rectangle of the ink past the rest adds no second handle.
    if (IsOnTabulature() || (rect.m_nKindFlags & kRectInk))
        return;
    // The handle's height is the rest's own position, not the middle of its rectangle, since a
    // drag hands RealizeMoveTo a height that becomes the new position.
    TakeEditPoint(pool, list, this, rect.m_rect.CenterPoint().x,
                  ClampToInt32(int64_t{static_cast<int32_t>(m_nPosition)} * kPitchExStep), kESMoveVertical,
                  kEditPointKindRest);
}

void CRestChunk::RealizeMoveTo(int32_t nPitchEx)
{
    // The shift drops the part below a full step: 0x88004FF gives 0x88004. It goes to the direct
    // setter, with no operator involved.
    SetBasePitchDirect(static_cast<uint32_t>(nPitchEx >> 8));
}

void CRestChunk::SetBasePitchDirect(uint32_t nPosition)
{
    // Stored before the event is called, so that the voices are arranged around the new place.
    m_nPosition = nPosition;
    if (GetVE())
        GetVE()->ManageStemPositions();
}

void CRestChunk::SetBasePitch(CScoreOperator* pOperator, uint32_t nPosition)
{
    RecordOrApply<COpRestBasePitch>(pOperator, GetParentMeasure() != nullptr, this, 0, static_cast<int32_t>(nPosition));
}

void CRestChunk::RecordOwnState(CScoreOperator& scoreOperator)
{
    // Sets the position to the value it already has: the rest stays where it is, and the operator
    // is handed its present place.
    SetBasePitch(&scoreOperator, m_nPosition);
}

} // namespace vq
