// A clef's rectangle, edit point, drawing and how far it may be dragged.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vq {

namespace {

// The middle line, without staff bits.
constexpr int32_t kClefChunkDrawMiddleLine = 0x800400;
constexpr int kEditPointKindClef = 1;
// The staff bits of a step on the own staff.
constexpr int32_t kClefChunkDrawOwnStaff = 0x80000;

struct ClefLook
{
    int glyph;
    int32_t referenceLine;
};

constexpr std::array<ClefLook, CClefChunk::kTypeCount> kLooks = {{
    {1, 2},
    {2, 6},
    {4, 2},
    {4, 4},
    {4, 6},
    {6, 2},
    {7, 2},
    {8, 6},
    {9, 6},
    {10, 4},
    {11, 6},
    {4, 0},
}};

// The ink of a clef round its x and reference line, in hundredths of a staff space (up is
// positive): the glyph and, for the octave clefs, their "8", normal and small.
struct ClefInk
{
    int left;
    int right;
    int bottom;
    int top;
};

struct ClefInkPair
{
    ClefInk normal;
    ClefInk small;
};

// By the drawn glyph (1 to 11): treble, bass, -, C, -, treble with "8" above and below, bass
// with "8" above and below, percussion, tablature.
constexpr std::array<ClefInkPair, 11> kClefInks = {{
    {{0, 275, -270, 445}, {0, 185, -190, 290}},
    {{0, 285, -260, 110}, {0, 200, -175, 75}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}},
    {{0, 290, -210, 210}, {0, 210, -140, 140}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}},
    {{-15, 275, -270, 455}, {-40, 185, -190, 305}},
    {{0, 315, -275, 445}, {0, 255, -200, 290}},
    {{-15, 285, -260, 255}, {-30, 200, -175, 230}},
    {{0, 285, -310, 110}, {0, 215, -235, 75}},
    {{0, 265, -110, 110}, {0, 265, -110, 110}},
    {{0, 200, -345, 175}, {0, 200, -345, 175}},
}};

// The letter of a pitch class, with "#" for a black key.
CString ReadableNoteShort(int32_t nPitch)
{
    static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return CString(kNames[((nPitch % 12) + 12) % 12]);
}

} // namespace

int CClefChunk::GetGlyph() const
{
    return kLooks[static_cast<size_t>(GetEffectiveType() - 1)].glyph;
}

int32_t CClefChunk::GetReferenceLine() const
{
    return kBottomLine + kLooks[static_cast<size_t>(GetEffectiveType() - 1)].referenceLine;
}

void CClefChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int32_t nX, int32_t nUnit,
                                          std::vector<int>& list, int32_t nFlags)
{
    const bool lineStart = (nFlags & kRectLineStart) != 0;
    if (!lineStart) {
        if (GetLogicalPos() == 0 && (nFlags & kRectZeroClefInBeginZone))
            return;
        nX += GetCurrentPos();
    }
    const int32_t width = lineStart ? nUnit * 7 / 2 : nUnit * 7 / 4;
    // The glyph reaches above and below the staff and, small, past its width; the rectangle
    // holds it, so that a hit on any of it finds the clef.
    const int glyph = GetGlyph();
    const ClefInk ink = glyph >= 1 && glyph <= static_cast<int>(kClefInks.size())
                            ? (lineStart ? kClefInks[static_cast<size_t>(glyph - 1)].normal
                                         : kClefInks[static_cast<size_t>(glyph - 1)].small)
                            : ClefInk{0, 0, 0, 0};
    const int64_t reference = int64_t{kClefChunkDrawOwnStaff | GetReferenceLine()} * kPitchExStep;
    const int64_t left = std::min<int64_t>(nX, int64_t{nX} + int64_t{nUnit} * ink.left / 100);
    const int64_t right = std::max<int64_t>(int64_t{nX} + width, int64_t{nX} + int64_t{nUnit} * ink.right / 100);
    const int64_t bottom =
        std::min<int64_t>(kStaffRectBottom, reference + int64_t{ink.bottom} * 2 * kPitchExStep / 100);
    const int64_t top = std::max<int64_t>(kStaffRectTop, reference + int64_t{ink.top} * 2 * kPitchExStep / 100);
    TakeRect(pool, list, this, ClampToInt32(left), ClampToInt32(bottom), ClampToInt32(right), ClampToInt32(top), nX,
             nFlags);
}

void CClefChunk::Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool)
{
    if (!pRect)
        return;
    pDC->SetDefaultColor(nFlags, GetVoice());
    const CMeasure* pMeasure = GetMeasure();
    if (GetEffectiveType() == CLEF_TABULATURE && !m_stringPitches.empty() && pMeasure) {
        const int32_t lines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        int32_t position = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
        for (int i = 0; i < lines; ++i, position += 2)
            pDC->DrawSpecialTabClef(pRect->m_nAnchorX, position, ReadableNoteShort(GetMidiPitchForTabulatureString(i)));
    } else {
        pDC->DrawClef(GetGlyph(), pRect->m_nAnchorX, GetReferenceLine(), !(pRect->m_nKindFlags & kRectLineStart));
    }
    pDC->RestoreColor();
}

void CClefChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    if (rect.m_nKindFlags & kRectLineStart)
        return;
    TakeEditPoint(pool, list, this, rect.m_nAnchorX, kClefChunkDrawMiddleLine, kESMoveHorizontal, kEditPointKindClef);
}

bool CClefChunk::CanBeMovedTo(int nPosition, int* pAlternative)
{
    CMeasure* pMeasure = GetMeasure();
    const int position = GetLogicalPos();
    if (!pMeasure || nPosition == position)
        return true;
    const int32_t w = pMeasure->GetNoteheadWidthInLogicalUnits_Current();
    const int32_t margin = w + w / 4;
    const bool right = nPosition > position;
    const uint32_t tags[] = {CVerticalEventChunk::kTag, kTag};
    for (uint32_t tag : tags) {
        const CMeasureChunk* pNeighbour = right ? pMeasure->GetNextChunk(this, tag) : pMeasure->GetPrevChunk(this, tag);
        if (!pNeighbour)
            continue;
        const int32_t bound = right ? pNeighbour->GetLogicalPos() - margin : pNeighbour->GetLogicalPos() + margin;
        if (right ? bound < nPosition : bound > nPosition) {
            // A neighbour closer than the margin already leaves no way on: the clef stays rather
            // than going back past the notes behind it, which would then read in its clef.
            if (pAlternative)
                *pAlternative = right ? std::max(bound, position) : std::min(bound, position);
            return false;
        }
    }
    return true;
}

} // namespace vq
