#include "Score/Page/StaffInk.h"

#include "Score/IntRange.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/FreeSymbolRects.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/SpanPieceRects.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>

namespace vq {

namespace {

// Extended pitches: the staff a pitch refers to in the high bits, 256 to a step below them.
constexpr int64_t kStaffReferenceMask = CMeasureSimplePosChunk::kStaffReferenceMask;
constexpr int64_t kOwnStaff = CMeasureSimplePosChunk::kOwnStaff;
constexpr int64_t kPitchMask = 0xFFFFFF;
// Two steps to a line distance.
constexpr int64_t kPitchPerLineDistance = 512;
// Past this many columns a line is damaged: its ink is read over the first ones only.
constexpr int64_t kMostColumns = 1 << 16;

class InkColumns
{
public:
    InkColumns(const CZAZStaff& staff, StaffInkReach& reach)
        : m_reach(reach), m_top(int64_t{staff.GetTopPos()} << 8), m_bottom(int64_t{staff.GetBottomPos()} << 8),
          m_nUnit(std::max(1, staff.GetLineDistance()))
    {}

    // A rectangle of extended pitches from left to right; one that refers to another staff at
    // either end (a note of a chord drawn on the next staff) belongs to that staff's gap.
    void Add(int64_t left, int64_t right, int64_t low, int64_t high)
    {
        if ((low & kStaffReferenceMask) != kOwnStaff || (high & kStaffReferenceMask) != kOwnStaff)
            return;
        low &= kPitchMask;
        high &= kPitchMask;
        if (low > high)
            std::swap(low, high);
        const int64_t above = (high - m_top) * m_nUnit / kPitchPerLineDistance;
        const int64_t below = (m_bottom - low) * m_nUnit / kPitchPerLineDistance;
        if (above <= 0 && below <= 0)
            return;
        if (left > right)
            std::swap(left, right);
        const int64_t width = m_reach.nColumnWidth;
        const int64_t first = std::clamp<int64_t>(left / width, 0, kMostColumns);
        const int64_t last = std::clamp<int64_t>(right / width, 0, kMostColumns);
        if (static_cast<int64_t>(m_reach.above.size()) <= last) {
            m_reach.above.resize(static_cast<size_t>(last + 1), 0);
            m_reach.below.resize(static_cast<size_t>(last + 1), 0);
        }
        const auto up = static_cast<int32_t>(std::min<int64_t>(above, INT32_MAX));
        const auto down = static_cast<int32_t>(std::min<int64_t>(below, INT32_MAX));
        for (auto column = static_cast<size_t>(first); column <= static_cast<size_t>(last); ++column) {
            m_reach.above[column] = std::max(m_reach.above[column], up);
            m_reach.below[column] = std::max(m_reach.below[column], down);
        }
    }
    void Add(const CRect& rect) { Add(rect.left, rect.right, rect.top, rect.bottom); }

    void AddEvent(const CVerticalEventChunk& event, int64_t x, bool bShowHidden)
    {
        // Heads, dots and marks stand within two line distances of the event's place.
        const int64_t left = x - 2 * int64_t{m_nUnit};
        const int64_t right = x + 2 * int64_t{m_nUnit};
        for (const CDurationChunk* pVoice : event.GetVoices()) {
            if (!pVoice || (!bShowHidden && pVoice->IsHidden()))
                continue;
            if (pVoice->GetTag() == CStemChunk::kTag) {
                int64_t low = 0;
                int64_t high = 0;
                static_cast<const CStemChunk*>(pVoice)->GetInkReach(low, high);
                Add(left, right, low, high);
            } else if (pVoice->GetTag() == CRestChunk::kTag) {
                const auto* pRest = static_cast<const CRestChunk*>(pVoice);
                if (pRest->IsOnTabulature())
                    continue;
                // The shorter rests' glyphs hang below their down end; a fermata stands past it.
                int64_t high = pRest->GetUpEnd(false);
                int64_t low = int64_t{pRest->GetDownEnd(false)} - 512;
                if (pRest->GetFermata() < 0)
                    high += 1536;
                else if (pRest->GetFermata() > 0)
                    low -= 1536;
                Add(left, right, low, high);
            }
        }
    }

private:
    StaffInkReach& m_reach;
    int64_t m_top;
    int64_t m_bottom;
    int32_t m_nUnit;
};

} // namespace

StaffInkReach MeasureStaffInk(const CZAZStaff& staff, int32_t nColumnWidth)
{
    StaffInkReach reach;
    reach.nColumnWidth = std::max(1, nColumnWidth);
    InkColumns columns(staff, reach);
    const bool bShowHidden = ShowHiddenSymbols();
    const int32_t nUnit = staff.GetLineDistance();
    int64_t x = 0;
    for (CMeasure* pMeasure : staff.GetMeasures()) {
        const int32_t measureX = ClampToInt32(x);
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            const uint32_t tag = pChunk ? pChunk->GetTag() : 0;
            // A clef stays within its staff; a beam runs between its stems' ends and a tie
            // beside its heads, which the events reach.
            if (!pChunk || tag == CClefChunk::kTag || tag == CBeamChunk::kTag || tag == CTieChunk::kTag
                || (!bShowHidden && pChunk->IsHidden()))
                continue;
            // Only these classes carry these tags, so the tag stands for the cast.
            if (tag == CVerticalEventChunk::kTag) {
                columns.AddEvent(*static_cast<const CVerticalEventChunk*>(pChunk),
                                 int64_t{measureX} + pChunk->GetCurrentPos(), bShowHidden);
                continue;
            }
            std::optional<CRect> shape = SpanPieceShape(pChunk, measureX, nUnit);
            if (!shape)
                shape = FreeSymbolShape(*pMeasure, pChunk, measureX, nUnit);
            if (shape)
                columns.Add(*shape);
        }
        x += pMeasure->GetCurrentWidth();
    }
    return reach;
}

int64_t GapForInk(const StaffInkReach& upper, const StaffInkReach& lower, int32_t nClearance)
{
    const auto at = [](const std::vector<int32_t>& reach, size_t column) {
        return column < reach.size() ? int64_t{reach[column]} : 0;
    };
    int64_t most = 0;
    const size_t count = std::max(upper.below.size(), lower.above.size());
    for (size_t column = 0; column < count; ++column) {
        const int64_t below = std::max(
            {at(upper.below, column), column > 0 ? at(upper.below, column - 1) : 0, at(upper.below, column + 1)});
        most = std::max(most, at(lower.above, column) + below);
    }
    return most + nClearance;
}

} // namespace vq
