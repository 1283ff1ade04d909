// Where a chord's noteheads, stem line, stem ends and flag sit, what it claims for spacing, and
// the rectangles and edit point it registers.

#include "Score/Model/Measure.h"
#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpNoteStemAtoms.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

constexpr int kSideLeft = 1;
constexpr int kSideRight = 0;
constexpr int kEditPointKindStem = 5;
constexpr int kTremoloByte = 7;

int32_t StepOf(const CNoteChunk* pNote)
{
    return static_cast<int32_t>(pNote->GetPosition() & ~CNoteChunk::kSelectorMask);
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

bool CStemChunk::IsStemDown() const
{
    if (GetDuration() <= kWhole)
        return true;
    return GetHeight() <= 0;
}

bool CStemChunk::HasLeftNotes() const
{
    return std::any_of(m_leftLow.begin(), m_leftLow.end(), [](int32_t low) { return low != kNotFound; });
}

bool CStemChunk::HasRightNotes() const
{
    return std::any_of(m_rightLow.begin(), m_rightLow.end(), [](int32_t low) { return low != kNotFound; });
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
    const int32_t w = GetNoteheadWidth(nUnit);
    const int32_t x = GetVE() ? GetVE()->GetCurrentPos() : 0;
    return x + (HasLeftNotes() ? w : 0) + w * GetHorizontalOffset() / 4;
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

void CStemChunk::CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit, int32_t nMeasureX,
                                          std::vector<int>& list)
{
    const int32_t w = GetNoteheadWidth(nUnit);
    const int32_t x = GetCurrentPos(nUnit) + nMeasureX;
    const int32_t left = HasLeftNotes() ? x - w : x;
    const int32_t right = HasRightNotes() || HasFlag() ? x + w : x;
    const int32_t up = GetUpEnd(false);
    const int32_t down = GetDownEnd(false);
    const int stem = TakeRect(pool, list, this, left, down, right, up, x);
    const int32_t eventX = x - (HasLeftNotes() ? w : 0) - w * GetHorizontalOffset() / 4;
    for (CNoteChunk* pNote : m_notes)
        pNote->CalculateRect(pool, nUnit, x, eventX, list);
    UniteRect(pool, nUnite, pool[stem].m_rect);
    if (HasTopArticulation())
        TakeRect(pool, list, this, left, ClampToInt32(int64_t{up} + 512), right, ClampToInt32(int64_t{up} + 1536), x,
                 kRectMarksAbove);
    if (HasBottomArticulation())
        TakeRect(pool, list, this, left, ClampToInt32(int64_t{down} - 1280), right, ClampToInt32(int64_t{down} - 256),
                 x, kRectMarksBelow);
}

void CStemChunk::CreateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list, const CStaffRect& rect)
{
    if (IsBeamed() || GetDuration() <= kWhole)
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
