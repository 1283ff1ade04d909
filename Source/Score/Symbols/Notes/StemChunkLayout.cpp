// Where a chord's noteheads, stem line, stem ends and flag sit, what it claims for spacing, and
// the rectangles and edit point it registers.

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

constexpr int kSideLeft = 1;
constexpr int kSideRight = 0;
constexpr int kEditPointKindStem = 5;
constexpr int kTremoloByte = 7;

// The placement bytes of the articulation record and what each moves the mark cursors by, in
// staff steps, at most (an accidental of an ornament included).
constexpr size_t kStemInkTenuto = 4;
constexpr size_t kStemInkStaccato = 0;
constexpr size_t kStemInkAccent = 1;
constexpr size_t kStemInkStrongAccent = 2;
constexpr size_t kStemInkTurn = 3;
constexpr size_t kStemInkUpperMordent = 5;
constexpr size_t kStemInkLowerMordent = 6;
constexpr size_t kStemInkBowing = 8;
constexpr size_t kStemInkSforzando = 9;
// Where the ornaments are kept off a five-line staff.
constexpr int64_t kStemInkOrnamentFloor = 0x8800B;
constexpr int64_t kStemInkOrnamentCeiling = 0x87FFD;
// How far a mark's ink reaches from the step it is drawn at (the fermata's arc, an "sf").
constexpr int64_t kStemInkMarkReach = 3;

// The steps the marks above and below a chord reach, from the first free steps the drawing
// starts at; an empty range (first > last) where nothing is drawn.
struct StemMarkReach
{
    int64_t aboveLow = 1;
    int64_t aboveHigh = 0;
    int64_t belowLow = 1;
    int64_t belowHigh = 0;
};

StemMarkReach StemMarksReach(const CStemArticulation& marks, int nFermata, int64_t a, int64_t b)
{
    const auto placed = [&marks](size_t byte) { return static_cast<int>(marks.bytes[byte]); };
    int64_t up = 0;
    int64_t down = 0;
    bool ornamentAbove = false;
    bool ornamentBelow = false;
    // The drawing steps a tenuto or staccato that would stand on a line of the staff off it,
    // outward into the space.
    for (const size_t byte : {kStemInkTenuto, kStemInkStaccato}) {
        if (placed(byte) < 0 && NotePitch::IsOnFiveLineStaffLine(a + up))
            ++up;
        else if (placed(byte) > 0 && NotePitch::IsOnFiveLineStaffLine(b - down))
            ++down;
        up += placed(byte) < 0 ? 2 : 0;
        down += placed(byte) > 0 ? 2 : 0;
    }
    up += placed(kStemInkBowing) < 0 ? 2 : 0;
    down += placed(kStemInkBowing) > 0 ? 2 : 0;
    for (const size_t byte : {kStemInkAccent, kStemInkStrongAccent}) {
        up += placed(byte) < 0 ? 2 : 0;
        down += placed(byte) > 0 ? 3 : 0;
    }
    for (const size_t byte : {kStemInkUpperMordent, kStemInkLowerMordent}) {
        ornamentAbove = ornamentAbove || placed(byte) < 0;
        ornamentBelow = ornamentBelow || placed(byte) > 0;
        up += placed(byte) < 0 ? 5 : 0;
        down += placed(byte) > 0 ? 5 : 0;
    }
    up += placed(kStemInkTurn) < 0 ? 7 : 0;
    down += placed(kStemInkTurn) > 0 ? 7 : 0;
    down += nFermata > 0 ? 4 : 0;
    down += placed(kStemInkSforzando) != 0 ? 2 : 0;
    StemMarkReach reach;
    if (up > 0 || nFermata < 0) {
        reach.aboveLow = a - kStemInkMarkReach;
        reach.aboveHigh = (ornamentAbove ? std::max(a, kStemInkOrnamentFloor) : a) + up + kStemInkMarkReach;
    }
    if (down > 0) {
        reach.belowHigh = b + kStemInkMarkReach;
        reach.belowLow = (ornamentBelow ? std::min(b, kStemInkOrnamentCeiling) : b) - down - kStemInkMarkReach;
    }
    return reach;
}

// Whether the chord has any mark the layout reads: a placement byte (0 to 6), the bowing, the
// forced accent or sforzando, or a fermata. Without one it has no marks above or below and
// they reach nowhere, which one look at the bytes tells. The tremolo byte counts for nothing.
bool HasAnyMark(const CStemArticulation& marks, int nFermata)
{
    static_assert(kTremoloByte == 7 && kStemInkBowing == 8 && kStemInkSforzando == 9);
    uint64_t first = 0;
    std::memcpy(&first, marks.bytes.data(), sizeof first);
    constexpr std::array<uint8_t, 8> kKept{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0};
    uint64_t kept = 0;
    std::memcpy(&kept, kKept.data(), sizeof kept);
    return nFermata != 0 || (first & kept) != 0 || marks.bytes[kStemInkBowing] != 0
           || marks.bytes[kStemInkSforzando] != 0;
}

// A rectangle (extended pitches, larger y higher) grown to hold another.
void GrowBox(CRect& box, bool& bEmpty, int64_t left, int64_t bottom, int64_t right, int64_t top)
{
    const CRect other(ClampToInt32(left), ClampToInt32(bottom), ClampToInt32(right), ClampToInt32(top));
    if (bEmpty) {
        box = other;
        bEmpty = false;
        return;
    }
    box.left = std::min(box.left, other.left);
    box.top = std::min(box.top, other.top);
    box.right = std::max(box.right, other.right);
    box.bottom = std::max(box.bottom, other.bottom);
}

int32_t StepOf(const CNoteChunk* pNote)
{
    return static_cast<int32_t>(pNote->GetPosition() & ~CNoteChunk::kSelectorMask);
}

// The steps the drawn marks of the chord reach; empty ranges for a chord without marks.
StemMarkReach DrawnMarksReach(const CStemChunk& stem, bool bMarked)
{
    if (!bMarked)
        return {};
    const bool stemDown = stem.IsStemDown();
    const int32_t height = stem.GetDuration() <= CStemChunk::kWhole ? 0 : stem.GetHeight();
    return StemMarksReach(stem.GetArticulation(), stem.GetFermata(),
                          int64_t{stem.GetNotes().GetHighestPos()} + 3 + (!stemDown ? height / kPitchExStep : 0),
                          int64_t{stem.GetNotes().GetLowestPos()} - 3 + (stemDown ? height / kPitchExStep : 0));
}

} // namespace

void CStemChunk::ResetSides()
{
    m_bHasSeconds = false;
    m_leftHigh.fill(0);
    m_rightHigh.fill(0);
    m_leftLow.fill(kNotFound);
    m_rightLow.fill(kNotFound);
}

void CStemChunk::ManageNoteSides()
{
    ResetSides();
    const bool down = IsStemDown();
    // Upwards from the bottom note, or downwards from the top one for a down-stem, without a
    // copy of the list for each chord.
    const size_t count = m_notes.GetCount();
    int64_t previous = 0;
    bool previousDisplaced = false;
    for (size_t i = 0; i < count; ++i) {
        CNoteChunk* pNote = m_notes.GetNoteOnPos(down ? count - 1 - i : i);
        const int64_t position = pNote->GetPosition();
        // Two notes on one step count as a second as well.
        const bool displaced = std::llabs(position - previous) < 2 && !previousDisplaced;
        const bool left = down ? displaced : !displaced;
        pNote->SetSide(static_cast<uint8_t>(left ? kSideLeft : kSideRight));
        if (displaced)
            m_bHasSeconds = true;
        const int staff = pNote->GetStaffIndex();
        auto& high = left ? m_leftHigh : m_rightHigh;
        auto& low = left ? m_leftLow : m_rightLow;
        high[staff] = std::max(high[staff], StepOf(pNote));
        low[staff] = std::min(low[staff], StepOf(pNote));
        previous = position;
        previousDisplaced = displaced;
    }
    if (GetVE())
        GetVE()->ManageStemPositions();
}

void CStemChunk::OnNotePitchAccidentalChange()
{
    m_notes.SortChunks();
    ManageNoteSides();
    OnPositionChange();
}

void CStemChunk::OnPositionChange()
{
    if (CBeamChunkData* pBeam = GetBeam()) {
        pBeam->SortStems();
        pBeam->AssociateStemsInMeasures();
    }
    if (GetVE())
        GetVE()->OnChangeAccidentalPitch();
}

int8_t CStemChunk::GetEngravedPlacement(size_t nByte) const
{
    constexpr int8_t kAbove = -1;
    constexpr int8_t kBelow = 1;
    if (nByte != kStemInkStaccato && nByte != kStemInkTenuto && nByte != kStemInkAccent)
        return kAbove;
    // Voices sharing a staff keep their marks apart: each on its own stem's side.
    bool shared = false;
    if (const CVerticalEventChunk* pVE = GetVE()) {
        for (const CDurationChunk* pVoice : pVE->GetVoices())
            shared = shared || (pVoice != nullptr && pVoice != this);
    }
    const bool down = IsStemDown();
    return (down != shared) ? kAbove : kBelow;
}

bool CStemChunk::IsStemDown() const
{
    if (GetDuration() <= kWhole)
        return true;
    return GetHeight() <= 0;
}

int32_t CStemChunk::GetNoteheadWidth(int32_t nUnit) const
{
    return GetGraceType() != 0 ? nUnit * 9 / 16 : nUnit * 9 / 8;
}

int32_t CStemChunk::GetCurrentPos(int32_t nUnit) const
{
    if (nUnit < 0) {
        const CMeasure* pMeasure = GetParentMeasure();
        nUnit = pMeasure ? pMeasure->GetCurrentLineDistance() : 0;
    }
    // A damaged file's event may stand at the end of the range: the notehead offsets are added
    // in 64 bits and the position held in the 32-bit range.
    const int64_t w = GetNoteheadWidth(nUnit);
    const int64_t x = GetVE() ? GetVE()->GetCurrentPos() : 0;
    CVerticalEventOrganizer::OrganizeIfWaiting(GetVE());
    return ClampToInt32(x + (HasLeftNotes() ? w : 0) + w * GetHorizontalOffset() / 4);
}

// Note positions and stem heights are read from files unchecked, so the extended pitches
// made of them are summed in 64 bits and held in the 32-bit range: a damaged chord lies far
// off its staff instead of overflowing.
int32_t CStemChunk::GetUpEnd(bool bOwnHeight) const
{
    const int64_t end = int64_t{m_notes.GetHighestPos()} * kPitchExStep;
    if (bOwnHeight)
        return ClampToInt32(end + (m_nHeight > 0 ? m_nHeight : 0));
    return ClampToInt32(end + (!IsStemDown() && GetDuration() >= kHalf ? GetHeight() : 0));
}

int32_t CStemChunk::GetDownEnd(bool bOwnHeight) const
{
    const int64_t end = int64_t{m_notes.GetLowestPos()} * kPitchExStep;
    if (bOwnHeight)
        return ClampToInt32(end + (m_nHeight <= 0 ? m_nHeight : 0));
    return ClampToInt32(end + (IsStemDown() && GetDuration() >= kHalf ? GetHeight() : 0));
}

int32_t CStemChunk::GetNoteheadMarksEnd(bool bAbove) const
{
    if (!HasAnyMark(m_articulation, GetFermata()) || IsStemDown() != bAbove || m_notes.GetCount() == 0)
        return bAbove ? 0 : INT32_MAX;
    const StemMarkReach reach = StemMarksReach(m_articulation, GetFermata(), int64_t{m_notes.GetHighestPos()} + 3,
                                               int64_t{m_notes.GetLowestPos()} - 3);
    // Where the cursor stops past the last mark: the ink ends a step short of it, without the
    // room the layout's rectangles give a mark's ink.
    if (bAbove)
        return reach.aboveLow <= reach.aboveHigh ? ClampToInt32((reach.aboveHigh - kStemInkMarkReach) * kPitchExStep)
                                                 : 0;
    return reach.belowLow <= reach.belowHigh ? ClampToInt32((reach.belowLow + kStemInkMarkReach) * kPitchExStep)
                                             : INT32_MAX;
}

int32_t CStemChunk::GetDrawnMarksEnd(bool bAbove) const
{
    const StemMarkReach reach = DrawnMarksReach(*this, HasAnyMark(m_articulation, GetFermata()));
    if (bAbove)
        return reach.aboveLow <= reach.aboveHigh ? ClampToInt32((reach.aboveHigh - kStemInkMarkReach) * kPitchExStep)
                                                 : 0;
    return reach.belowLow <= reach.belowHigh ? ClampToInt32((reach.belowLow + kStemInkMarkReach) * kPitchExStep)
                                             : INT32_MAX;
}

void CStemChunk::GetDrawnEnds(int32_t& nUp, int32_t& nDown) const
{
    const bool down = IsStemDown();
    const int32_t height = GetDuration() >= kHalf ? GetHeight() : 0;
    nUp = ClampToInt32(int64_t{m_notes.GetHighestPos()} * kPitchExStep + (!down ? height : 0));
    nDown = ClampToInt32(int64_t{m_notes.GetLowestPos()} * kPitchExStep + (down ? height : 0));
}

int32_t CStemChunk::GetUpFlagEnd() const
{
    if (GetDuration() < 5)
        return 0;
    if (!IsStemDown())
        return GetUpEnd(false);
    return ClampToInt32(int64_t{GetDownEnd(false)} + ((GetDuration() - 5) / 2) * kPitchExStep + 1536);
}

int32_t CStemChunk::GetDownFlagEnd() const
{
    if (GetDuration() < 5)
        return 0;
    if (IsStemDown())
        return GetDownEnd(false);
    return ClampToInt32(int64_t{GetUpEnd(false)} - ((GetDuration() - 5) / 2) * kPitchExStep - 1536);
}

int32_t CStemChunk::GetEndPitchExNormal() const
{
    const int32_t own = GetDuration() <= kWhole ? 0 : m_nHeight;
    const int32_t end = IsStemDown() ? m_notes.GetLowestPos() : m_notes.GetHighestPos();
    return ClampToInt32(int64_t{end} * kPitchExStep + own);
}

void CStemChunk::SetBeamPos(int32_t nPitchEx, bool bBeamInverted)
{
    const int32_t end = IsStemDown() ? m_notes.GetLowestPos() : m_notes.GetHighestPos();
    m_nBeamHeight = ClampToInt32(int64_t{nPitchEx} - int64_t{end} * kPitchExStep);
    ManageNoteSides();
    const bool down = IsStemDown();
    if (down == bBeamInverted)
        return;
    // The stem reaches the beam's far line on the other side of an inverted beam.
    int32_t correction = std::max(GetDuration(), kQuarter) * 375 - 1688;
    if (GetGraceType() != 0)
        correction /= 2;
    m_nBeamHeight = ClampToInt32(int64_t{m_nBeamHeight} + (down ? -correction : correction));
}

int CStemChunk::CalculateLeftSize() const
{
    int size = 0;
    for (const CNoteChunk* pNote : m_notes) {
        if (pNote->GetAccidental() == 0)
            continue;
        int above = 0, below = 0, width = 0;
        pNote->GetAccidentalSizes(above, below, width);
        size = std::max(size, width - pNote->GetAccidentalOffset());
    }
    return size;
}

int CStemChunk::CalculateRightSize() const
{
    int size = GetHorizontalOffset();
    if (HasLeftNotes())
        size += 4;
    if (HasRightNotes() || HasFlag())
        size += 4;
    return size;
}

void CStemChunk::GetInkReach(int64_t& nLow, int64_t& nHigh) const
{
    int32_t up = 0;
    int32_t down = 0;
    GetDrawnEnds(up, down);
    nLow = std::min<int64_t>(down, int64_t{m_notes.GetLowestPos()} * kPitchExStep - kPitchExStep);
    nHigh = std::max<int64_t>(up, int64_t{m_notes.GetHighestPos()} * kPitchExStep + kPitchExStep);
    if (GetDuration() > kQuarter || GetTremoloStrokes() > 0) {
        nLow = std::min<int64_t>(nLow, int64_t{down} - 512);
        nHigh = std::max<int64_t>(nHigh, int64_t{up} + 512);
    }
    const bool marked = HasAnyMark(m_articulation, GetFermata());
    const StemMarkReach reach = DrawnMarksReach(*this, marked);
    if (marked && HasTopArticulation())
        nHigh = std::max<int64_t>(nHigh, int64_t{up} + 1536);
    if (reach.aboveLow <= reach.aboveHigh)
        nHigh = std::max(nHigh, reach.aboveHigh * kPitchExStep);
    if (marked && HasBottomArticulation())
        nLow = std::min<int64_t>(nLow, int64_t{down} - 1280);
    if (reach.belowLow <= reach.belowHigh)
        nLow = std::min(nLow, reach.belowLow * kPitchExStep);
}

void CStemChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit, int32_t nMeasureX,
                                          std::vector<int>& list)
{
    // What GetCurrentPos(nUnit) gives, with the notehead width and the sides read once.
    const int32_t w = GetNoteheadWidth(nUnit);
    const bool hasLeft = HasLeftNotes();
    const int32_t offset = w * GetHorizontalOffset() / 4;
    int32_t pos = 0;
    if (nUnit >= 0) {
        // The event took the record it unites with just before its voices, anchored where it
        // stands on the line: its position need not be worked out again for each voice.
        const CVerticalEventChunk* pVE = GetVE();
        const CStaffRect& unite = pool[nUnite];
        int32_t eventPos = 0;
        if (pVE)
            eventPos = unite.GetChunk() == pVE ? unite.m_nAnchorX - nMeasureX : pVE->GetCurrentPos();
        pos = eventPos + (hasLeft ? w : 0) + offset;
    } else
        pos = GetCurrentPos(nUnit);
    const int32_t x = pos + nMeasureX;
    const int32_t left = hasLeft ? x - w : x;
    const int32_t right = HasRightNotes() || HasFlag() ? x + w : x;
    int32_t up = 0;
    int32_t down = 0;
    GetDrawnEnds(up, down);
    const CRect& stemRect = pool[TakeRect(pool, list, this, left, down, right, up, x)].m_rect;
    const int32_t eventX = x - (hasLeft ? w : 0) - offset;
    // A note of this stem has the stem's notehead width.
    for (CNoteChunk* pNote : m_notes)
        pNote->CalculateRect(pool, pNote->GetParent() == this ? w : pNote->GetNoteheadWidth(nUnit), x, eventX, list);
    UniteRect(pool, nUnite, stemRect);

    // The marks stack outward from the chord and may be lifted off the staff: their rectangles
    // reach as far as the marks are drawn, and as wide as the widest mark centred where the
    // drawing centres them.
    const int64_t markX = hasLeft ? int64_t{x} - nUnit * 9 / 16 : int64_t{x} + nUnit * 9 / 16;
    const int64_t markHalf = int64_t{nUnit} * 13 / 8;
    const bool marked = HasAnyMark(m_articulation, GetFermata());
    const StemMarkReach reach = DrawnMarksReach(*this, marked);
    CRect ink;
    bool inkEmpty = true;
    if (marked && HasTopArticulation()) {
        CRect marks(left, ClampToInt32(int64_t{up} + 512), right, ClampToInt32(int64_t{up} + 1536));
        bool unused = false;
        if (reach.aboveLow <= reach.aboveHigh)
            GrowBox(marks, unused, markX - markHalf, reach.aboveLow * kPitchExStep, markX + markHalf,
                    reach.aboveHigh * kPitchExStep);
        TakeRect(pool, list, this, marks.left, marks.top, marks.right, marks.bottom, x, kRectMarksAbove);
    } else if (reach.aboveLow <= reach.aboveHigh) {
        GrowBox(ink, inkEmpty, markX - markHalf, reach.aboveLow * kPitchExStep, markX + markHalf,
                reach.aboveHigh * kPitchExStep);
    }
    if (marked && HasBottomArticulation()) {
        CRect marks(left, ClampToInt32(int64_t{down} - 1280), right, ClampToInt32(int64_t{down} - 256));
        bool unused = false;
        if (reach.belowLow <= reach.belowHigh)
            GrowBox(marks, unused, markX - markHalf, reach.belowLow * kPitchExStep, markX + markHalf,
                    reach.belowHigh * kPitchExStep);
        TakeRect(pool, list, this, marks.left, marks.top, marks.right, marks.bottom, x, kRectMarksBelow);
    } else if (reach.belowLow <= reach.belowHigh) {
        GrowBox(ink, inkEmpty, markX - markHalf, reach.belowLow * kPitchExStep, markX + markHalf,
                reach.belowHigh * kPitchExStep);
    }

    // A flag, a grace note's slash and tremolo strokes reach past the notehead width beside the
    // stem line.
    if (GetDuration() > kQuarter || GetTremoloStrokes() > 0)
        GrowBox(ink, inkEmpty, int64_t{x} - nUnit / 2, int64_t{down} - 512, int64_t{x} + nUnit * 3 / 2,
                int64_t{up} + 512);
    // Whole notes and breves are wider than a notehead, the breve by more than a space.
    if (GetDuration() <= kWhole && m_notes.GetCount() > 0)
        GrowBox(ink, inkEmpty, int64_t{x} - w - nUnit / 2, int64_t{m_notes.GetLowestPos()} * kPitchExStep - 512,
                int64_t{x} + w + nUnit * 3 / 2, int64_t{m_notes.GetHighestPos()} * kPitchExStep + 512);
    // The dots stand right of the chord, in the spaces of its notes.
    if (GetNumDots() > 0 && m_notes.GetCount() > 0) {
        bool anyRight = false;
        int64_t lowest = INT64_MAX;
        int64_t highest = INT64_MIN;
        for (const CNoteChunk* pNote : m_notes) {
            anyRight = anyRight || pNote->GetSide() != kSideLeft;
            const int64_t position = static_cast<int32_t>(pNote->GetPosition() | 1u);
            lowest = std::min(lowest, position);
            highest = std::max(highest, position);
        }
        const int64_t first = int64_t{x} + nUnit * 3 / 4 + (anyRight ? nUnit : 0);
        const int64_t last = first + int64_t{nUnit} * 3 * (GetNumDots() - 1) / 4;
        GrowBox(ink, inkEmpty, first - nUnit / 4, lowest * kPitchExStep - kPitchExStep, last + nUnit / 4,
                highest * kPitchExStep + kPitchExStep);
    }
    if (!inkEmpty)
        TakeRect(pool, list, this, ink.left, ink.top, ink.right, ink.bottom, x, kRectInk);
}

void CStemChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    // The rectangle of the ink past the notes adds no second handle.
    if (IsBeamed() || GetDuration() <= kWhole || (rect.m_nKindFlags & kRectInk))
        return;
    TakeEditPoint(pool, list, this, rect.m_nAnchorX, GetEndPitchExNormal(), kESMoveVertical, kEditPointKindStem);
}

void CStemChunk::RealizeMoveTo(int32_t nPitchEx)
{
    const int64_t low = int64_t{m_notes.GetLowestPos()} * kPitchExStep;
    const int64_t high = int64_t{m_notes.GetHighestPos()} * kPitchExStep;
    if (nPitchEx < low)
        SetHeight(nullptr, ClampToInt32(nPitchEx - low));
    else if (nPitchEx > high)
        SetHeight(nullptr, ClampToInt32(nPitchEx - high));
}

void CStemChunk::SetHeight(CScoreOperator* pOperator, int32_t nHeight)
{
    RecordOrApply<COpStemHeight>(pOperator, GetParentMeasure() != nullptr, this, 0, nHeight);
}

bool CStemChunk::CanOverlapWith(const CStemChunk& other) const
{
    if (IsStemDown() == other.IsStemDown())
        return false;
    // Both chords are read from the top, each from its first note not above the other's top.
    auto own = m_notes.GetCount();
    auto theirs = other.m_notes.GetCount();
    const auto entry = [](const CNoteChunksStorageType& notes, int32_t nTop, size_t& n) {
        while (n > 0 && static_cast<int32_t>(notes.GetNoteOnPos(n - 1)->GetPosition()) > nTop)
            --n;
    };
    entry(m_notes, other.m_notes.GetHighestPos(), own);
    entry(other.m_notes, m_notes.GetHighestPos(), theirs);
    if (own == 0 || theirs == 0)
        return false;
    bool result = false;
    while (own > 0 && theirs > 0) {
        result = m_notes.GetNoteOnPos(--own)->CanOverlapWith(*other.m_notes.GetNoteOnPos(--theirs));
        if (!result)
            break;
    }
    return result;
}

int CStemChunk::GetTremoloStrokes() const
{
    return m_articulation.bytes[kTremoloByte];
}

} // namespace vq
