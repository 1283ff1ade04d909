// How a chord draws itself: stem and flag, marks, noteheads, dots, ledger lines and the lines
// that follow a voice across staves.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"

namespace vq {

namespace {

// Style of the lines that join a voice's chord written on another staff to its neighbours.
constexpr uint32_t kPropertyVoicingLineStyle = 8248;
constexpr int kSolidVoicingLine = 0;
constexpr int kDottedVoicingLine = 1;
// How far a voicing line stays off the rectangles it joins.
constexpr int32_t kVoicingLineGap = 512;

// The staff all of a chunk's notes are written on: the own staff, the side bit of the staff
// above or below, or 0 when they are spread over several.
uint32_t WrittenStaff(const CDurationChunk& chunk)
{
    if (const auto* pStem = dynamic_cast<const CStemChunk*>(&chunk)) {
        uint32_t staff = 0;
        for (const CNoteChunk* pNote : pStem->GetNotes()) {
            const uint32_t side = pNote->GetStaffSide();
            if (staff != 0 && side != staff)
                return 0;
            staff = side;
        }
        return staff;
    }
    if (const auto* pRest = dynamic_cast<const CRestChunk*>(&chunk))
        return pRest->IsVisitingUp()     ? NotePitch::kStaffAbove
               : pRest->IsVisitingDown() ? NotePitch::kStaffBelow
                                         : NotePitch::kOwnStaff;
    return NotePitch::kOwnStaff;
}

// Joins a chord written wholly on the staff above or below to the neighbours of its voice that
// stay on their own staff.
void DrawVoicingLines(CScoreDC* pDC, const CStemChunk& stem, const CStaffRect& own, unsigned int nColor)
{
    const CMeasure* pMeasure = stem.GetParentMeasure();
    const uint32_t staff = WrittenStaff(stem);
    if (!pMeasure || stem.IsBeamed() || (staff != NotePitch::kStaffAbove && staff != NotePitch::kStaffBelow))
        return;
    CDurationChunk* pPrev = nullptr;
    CDurationChunk* pNext = nullptr;
    pMeasure->FindNeighbours(&stem, stem.GetVoice(), pPrev, pNext);
    const IPropertiesOwner* pDoc = pMeasure->GetDocProperties();
    // A document that lacks the setting, or holds a value the choice does not offer, draws solid.
    const int stored = pDoc ? pDoc->GetPropertyValue_int(kPropertyVoicingLineStyle) : kSolidVoicingLine;
    const int style = stored == kDottedVoicingLine ? kDottedVoicingLine : kSolidVoicingLine;
    // Up from a neighbour below to a chord above, or down to a chord below.
    const bool above = staff == NotePitch::kStaffAbove;
    // A damaged file's rectangles can reach the ends of the range; the gap is added wide.
    const auto nearSide = [above](const CRect& rect) {
        return ClampToInt32(above ? int64_t{rect.bottom} + kVoicingLineGap : int64_t{rect.top} - kVoicingLineGap);
    };
    const auto farSide = [above](const CRect& rect) {
        return ClampToInt32(above ? int64_t{rect.top} - kVoicingLineGap : int64_t{rect.bottom} + kVoicingLineGap);
    };
    const auto neighbourRect = [](const CDurationChunk* pChunk) -> const CStaffRect* {
        return pChunk && WrittenStaff(*pChunk) == NotePitch::kOwnStaff ? pChunk->GetSingleStaffRect() : nullptr;
    };
    if (const CStaffRect* pRect = neighbourRect(pPrev))
        pDC->DrawCrossStaffVoicingLine(pRect->m_rect.right, nearSide(pRect->m_rect), own.m_rect.left,
                                       farSide(own.m_rect), style, stem.GetVoice(), nColor);
    if (const CStaffRect* pRect = neighbourRect(pNext))
        pDC->DrawCrossStaffVoicingLine(own.m_rect.right, farSide(own.m_rect), pRect->m_rect.left,
                                       nearSide(pRect->m_rect), style, stem.GetVoice(), nColor);
}

} // namespace

void CStemChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag)
{
    pRect = GetLayoutRect(pRect);
    if (!pRect || (pRect->m_nKindFlags & (kRectMarksAbove | kRectMarksBelow | kRectInk)))
        return;
    const unsigned int color = GetColorFlags(nFlags);
    pDC->SetDefaultColor(color, GetVoice());
    const CMeasure* pMeasure = GetParentMeasure();
    const int32_t unit = pMeasure ? pMeasure->GetCurrentLineDistance() : CMeasure::kDefaultLineDistance;
    const int32_t x = pRect->m_nAnchorX;
    // A beam draws the flags of its stems; a lone stem of a beam keeps its own.
    const bool beamed = IsBeamed();
    const int32_t low = m_notes.GetLowestPos();
    const int32_t high = m_notes.GetHighestPos();
    const int32_t height = GetDuration() <= kWhole ? 0 : GetHeight();
    pDC->DrawStem(x, beamed ? kQuarter : GetDuration(), low, high, height, GetGraceType(), GetTremoloStrokes(), beamed);

    const int32_t markX = HasLeftNotes() ? x - unit * 9 / 16 : x + unit * 9 / 16;
    const bool down = IsStemDown();
    // Positions and heights from a damaged file may lie at the ends of the range.
    const int32_t top = ClampToInt32(int64_t{high} + 3 + (!down ? height / kPitchExStep : 0));
    const int32_t bottom = ClampToInt32(int64_t{low} - 3 + (down ? height / kPitchExStep : 0));
    pDC->DrawStemArticulation(markX, top, bottom, m_articulation.bytes.data(), GetFermata());

    const int32_t eventX =
        x - (HasLeftNotes() ? GetNoteheadWidth(unit) : 0) - GetNoteheadWidth(unit) * GetHorizontalOffset() / 4;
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
            if (positions.empty() || positions.back() != position)
                positions.push_back(position);
            anyRight = anyRight || pNote->GetSide() != 1;
        }
        pDC->DrawStemDots(x + unit * 3 / 4 + (anyRight ? unit : 0), GetNumDots(), positions);
    }
    DrawVoicingLines(pDC, *this, *pRect, color);
    pDC->RestoreColor();
}

void CStemChunk::DrawLedgerLines(CScoreDC* pDC, int nStaff) const
{
    if (m_notes.GetCount() == 0 || nStaff < -1 || nStaff > 1)
        return;
    const size_t index = static_cast<size_t>(nStaff + 1);
    const int widthKind = GetGraceType() != 0 ? 1 : (GetDuration() <= kWhole ? 2 : 0);
    const CMeasure* pMeasure = GetParentMeasure();
    const int32_t bottom =
        pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep) : CMeasure::kDefaultBottomLineStep;
    const int32_t lines =
        pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : CMeasure::kDefaultLineCount;
    // The staff draws every measure's ledger lines from its own start: the stem line is where the
    // stem's rectangle on that staff puts it, not where it stands in its measure.
    const CStaffRect* pRect = pDC->GetCurrentStaff() ? GetRectForStaff(pDC->GetCurrentStaff()) : nullptr;
    const int32_t x = pRect ? pRect->m_nAnchorX : GetCurrentPos(-1);
    pDC->DrawLedgerLines(x, m_leftLow[index], m_leftHigh[index], m_rightLow[index], m_rightHigh[index], widthKind,
                         bottom, bottom + 2 * lines - 2);
}

} // namespace vq
