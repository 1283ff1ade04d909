#include "Score/Page/StaffInk.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/TextDataDrawer.h"
#include "Score/IntRange.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/FreeSymbolRects.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/SpanPieceRects.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Setup/ETextStyleMgr.h"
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
// The room taken at once is held to this many columns: a damaged line's measures can claim any
// width while its ink stays near the start.
constexpr int64_t kMostColumnsAtOnce = 1 << 11;

class InkColumns
{
public:
    // nColumns: how many columns the staff's measures cover, the room the reach takes at once
    // when the first ink passes the lines, rather than growing a column at a time.
    InkColumns(const CZAZStaff& staff, StaffInkReach& reach, int64_t nColumns)
        : m_reach(reach), m_top(int64_t{staff.GetTopPos()} << 8), m_bottom(int64_t{staff.GetBottomPos()} << 8),
          m_nUnit(std::max(1, staff.GetLineDistance())),
          m_nColumns(std::clamp<int64_t>(nColumns, 1, kMostColumnsAtOnce))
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
            if (m_reach.above.capacity() == 0) {
                const auto room = static_cast<size_t>(std::max(m_nColumns, last + 1));
                m_reach.above.reserve(room);
                m_reach.below.reserve(room);
            }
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

    // The event's syllables, centred a little right of its place and one verse under the
    // other from the staff's lyric line; a hyphen or an extender reaches on to the next
    // syllable.
    void AddLyrics(const CVerticalEventChunk& event, int64_t x, int32_t nBase, int32_t nVerseHeight)
    {
        const int64_t centre = x + int64_t{m_nUnit} * 9 / 16;
        const auto verses = static_cast<uint32_t>(std::min<size_t>(event.GetLyricLineCount(), kMostVerses));
        uint32_t drawn = 0;
        int64_t half = 0;
        bool bJoined = false;
        for (uint32_t i = 0; i < verses; ++i) {
            const CLyricSyllabe syllable = event.GetLyric(i);
            if (syllable.IsEmpty() || syllable.GetText().IsEmpty())
                continue;
            drawn = i + 1;
            // A syllable no view measured yet: about half a verse's height a letter.
            const int64_t width = syllable.GetWidth() > 0 ? syllable.GetWidth()
                                                          : int64_t{syllable.GetText().GetLength()} * nVerseHeight / 2;
            half = std::max(half, width / 2);
            bJoined = bJoined || syllable.GetSeparator() == '-' || syllable.GetSeparator() == '_';
        }
        if (drawn == 0)
            return;
        // A letter rises about three quarters of the verse's height over its base line and
        // hangs a quarter under it.
        const int64_t verse = int64_t{nVerseHeight} * kPitchPerLineDistance / m_nUnit;
        const int64_t high = int64_t{nBase} + verse * 3 / 4;
        const int64_t low = int64_t{nBase} - verse * (drawn - 1) - verse / 4;
        if (m_bLyricJoin)
            Add(m_lyricJoinFrom, centre, m_lyricLow, m_lyricHigh);
        Add(centre - half, centre + half, low, high);
        m_bLyricJoin = bJoined;
        m_lyricJoinFrom = centre;
        m_lyricLow = low;
        m_lyricHigh = high;
    }

private:
    static constexpr size_t kMostVerses = 64;

    bool m_bLyricJoin = false;
    int64_t m_lyricJoinFrom = 0;
    int64_t m_lyricLow = 0;
    int64_t m_lyricHigh = 0;
    StaffInkReach& m_reach;
    int64_t m_top;
    int64_t m_bottom;
    int32_t m_nUnit;
    int64_t m_nColumns;
};

} // namespace

StaffInkReach MeasureStaffInk(const CZAZStaff& staff, int32_t nColumnWidth)
{
    StaffInkReach reach;
    reach.nColumnWidth = std::max(1, nColumnWidth);
    int64_t nWidth = 0;
    for (const CMeasure* pMeasure : staff.GetMeasures())
        nWidth += pMeasure->GetCurrentWidth();
    InkColumns columns(staff, reach, nWidth / reach.nColumnWidth + 1);
    const bool bShowHidden = ShowHiddenSymbols();
    const int32_t nUnit = staff.GetLineDistance();
    // Lyrics are drawn unless the document keeps them off the page; their verses' height is
    // read once the staff has any.
    const CStaff* pPartStaff = staff.GetStaff();
    const CSystemManager* pManager = pPartStaff ? pPartStaff->GetSystemManager() : nullptr;
    CScore* pOwner = pManager && pManager->GetPart() ? pManager->GetPart()->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pOwner ? pOwner->GetDocProperties() : nullptr;
    const bool bLyricsShown = !pDoc || pDoc->GetPropertyValue_int(CZAZSystem::kPropLyricAppearance) == 0;
    int32_t nVerseHeight = -1;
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
                const auto& event = *static_cast<const CVerticalEventChunk*>(pChunk);
                const int64_t eventX = int64_t{measureX} + pChunk->GetCurrentPos();
                columns.AddEvent(event, eventX, bShowHidden);
                if (bLyricsShown && event.GetLyricLineCount() > 0) {
                    if (nVerseHeight < 0)
                        nVerseHeight = CTextDataDrawer::LineHeightOfStyle(pOwner ? &pOwner->GetTextStyles() : nullptr,
                                                                          CETextStyleMgr::kLyricStyle, 100);
                    columns.AddLyrics(event, eventX, staff.GetLyricBasePos(), nVerseHeight);
                }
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

int64_t GapForInk(const StaffInkReach& upper, const StaffInkReach& lower, int32_t nClearance, int64_t nShift)
{
    const int64_t upperWidth = std::max(1, upper.nColumnWidth);
    const int64_t lowerWidth = std::max(1, lower.nColumnWidth);
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); };
    const auto lastLower = static_cast<int64_t>(lower.above.size()) - 1;
    int64_t most = 0;
    for (const int32_t above : lower.above)
        most = std::max<int64_t>(most, above);
    for (size_t column = 0; column < upper.below.size(); ++column) {
        const int64_t below = upper.below[column];
        if (below <= 0)
            continue;
        most = std::max(most, below);
        // The lower staff's columns under this one and the columns beside it.
        const auto nColumn = static_cast<int64_t>(column);
        const int64_t first = std::max<int64_t>(0, floorDiv((nColumn - 1) * upperWidth - nShift, lowerWidth));
        const int64_t last = std::min(lastLower, floorDiv((nColumn + 2) * upperWidth - 1 - nShift, lowerWidth));
        for (int64_t each = first; each <= last; ++each)
            most = std::max(most, below + lower.above[static_cast<size_t>(each)]);
    }
    return most + nClearance;
}

} // namespace vq
