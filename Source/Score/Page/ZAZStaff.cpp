#include "Score/Page/ZAZStaff.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/BarlineChunkDraw.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <algorithm>

namespace vq {

namespace {

// The staff of the part at a step from the given one, or null.
const CStaff* NeighbourStaff(const CStaff* pStaff, int nStep)
{
    const CSystemManager* pManager = pStaff->GetSystemManager();
    if (!pManager)
        return nullptr;
    const int index = pManager->FindStaffPosition(pStaff);
    if (index < 0)
        return nullptr;
    return pManager->GetStaffRef(index + nStep);
}

// The barline's strokes in score units, as the drawing context widens them with the zoom.
constexpr int64_t kBarlineInkThin = 91;
constexpr int64_t kBarlineInkGap = 182;
constexpr int64_t kBarlineInkThick = 274;
// The top line of a five-line staff in extended pitches.
constexpr int64_t kBarlineInkTopLine = 0x8800800;

// The ink of a barline on one staff round its x, beyond the rectangle its layout rule gives:
// the repeat dots of the type it is drawn as, and, on the staff the numbers and endings stand
// above, the number, the ending's words and corners.
void GrowBarlineRect(CRect& rect, const CBarlineChunk* pBarline, int32_t x, int32_t nUnit, bool bAbove, bool bLineStart,
                     bool bLineEnd, bool bRepeatPart)
{
    int64_t left = rect.left;
    int64_t right = rect.right;
    int64_t top = rect.bottom;
    int type = DrawnBarlineType(pBarline->GetType(), bLineStart, bLineEnd, bRepeatPart);
    if (type == BARLINE_LEFT_REPEAT_DOUBLE || type == BARLINE_LEFT_REPEAT_ENDING)
        type = BARLINE_LEFT_REPEAT;
    const int64_t dots = kBarlineInkThick / 2 + 3 * kBarlineInkGap + kBarlineInkThin + int64_t{nUnit} * 3 / 10;
    if (type == BARLINE_LEFT_REPEAT || type == BARLINE_DOUBLE_REPEAT)
        right = std::max(right, int64_t{x} + dots);
    if (type == BARLINE_RIGHT_REPEAT || type == BARLINE_DOUBLE_REPEAT)
        left = std::min(left, int64_t{x} - dots);
    if (bAbove) {
        const uint32_t endings = pBarline->GetAltRepeatNum();
        const bool opening = endings != 0 && !bLineEnd && (bRepeatPart || !(bLineStart && OpensRepeat(pBarline)));
        const bool closing = pBarline->GetAltRepeatEnd() && !bLineStart && !bRepeatPart;
        // A number stands centred on the barline half a space above the top line: at a line's
        // start, where the rectangle begins at the barline, its left half too.
        if (!bRepeatPart && !bLineEnd && endings == 0) {
            top = std::max(top, kBarlineInkTopLine + 5 * kPitchExStep);
            left = std::min(left, int64_t{x} - nUnit);
        }
        // An ending's corners stand 4 1/4 spaces above it, its words run right of the opening
        // one, about 3 1/2 spaces a number, the closing corner reaches two spaces left.
        if (opening || closing)
            top = std::max(top, kBarlineInkTopLine + 10 * kPitchExStep);
        if (opening) {
            int count = 0;
            for (uint32_t bits = endings; bits != 0; bits &= bits - 1)
                ++count;
            right = std::max(right, int64_t{x} + int64_t{nUnit} * std::max(4, count * 7 / 2));
        }
        if (closing)
            left = std::min(left, int64_t{x} - kBarlineInkGap - 2 * int64_t{nUnit});
    }
    rect.left = ClampToInt32(left);
    rect.right = ClampToInt32(right);
    rect.bottom = ClampToInt32(top);
}

// Whether an ossia staff shows at x; other staves always do.
bool IsShownAt(const CZAZStaff& staff, int32_t x)
{
    if (!staff.IsOssia())
        return true;
    const auto& zones = staff.GetOssiaZones();
    return std::any_of(zones.begin(), zones.end(),
                       [x](const CZAZStaff::OssiaZone& zone) { return zone.start <= x && x <= zone.end; });
}

// The barline group bits of a line staff's flags: the group starts (ends) at the staff.
constexpr uint32_t kGroupFirstStaff = 0x2;
constexpr uint32_t kGroupLastStaff = 0x4;

// The staff from whose top line the barline's stroke of staff i starts at x, as the drawing
// context joins them: the nearest shown staff above that it joins (past ossia staves hidden
// there), else i itself.
size_t JoinedTop(const std::vector<CZAZStaff*>& staves, size_t i, int32_t x, bool bLineStart)
{
    if (i == 0 || !(bLineStart || !(staves[i]->GetFlags() & kGroupFirstStaff)))
        return i;
    if (IsShownAt(*staves[i - 1], x))
        return i - 1;
    for (size_t j = i - 1; j-- > 0;) {
        if (!bLineStart && (staves[j]->GetFlags() & kGroupLastStaff))
            break;
        if (IsShownAt(*staves[j], x))
            return j;
    }
    return i;
}

// Whether the barline's ink at x crosses the gap between staves k - 1 and k.
bool CrossesGapAbove(const std::vector<CZAZStaff*>& staves, size_t k, int32_t x, bool bLineStart)
{
    for (size_t i = k; i < staves.size(); ++i) {
        const bool bShown = IsShownAt(*staves[i], x);
        if (bShown && JoinedTop(staves, i, x, bLineStart) < k)
            return true;
        if (bShown)
            break;
    }
    return false;
}

// A gap in score units as steps of a staff's line distance, rounded up and one step more:
// the context rounds the line distance down to whole pixels.
int64_t GapSteps(int64_t nGap, int32_t nLineDistance)
{
    const int64_t half = std::max<int64_t>(nLineDistance / 2, 1);
    return (std::max<int64_t>(nGap, 0) + half - 1) / half + 1;
}

} // namespace

void CZAZStaff::ReachBarlineRectsOverJoins()
{
    if (!m_pLine || !m_pRectPool)
        return;
    const std::vector<CZAZStaff*>& staves = m_pLine->GetStaves();
    const auto found = std::find(staves.begin(), staves.end(), this);
    if (found == staves.end())
        return;
    const size_t k = static_cast<size_t>(found - staves.begin());
    constexpr int64_t kOwnStaff = 0x08000000;
    for (int index : m_barlineRects) {
        CStaffRect& record = (*m_pRectPool)[index];
        // Only barlines carry the barline tag, so the tag stands for the cast.
        const CChunk* pChunk = record.GetChunk();
        if (!pChunk || pChunk->GetTag() != CBarlineChunk::kTag)
            continue;
        const auto* pBarline = static_cast<const CBarlineChunk*>(pChunk);
        const bool bLineStart = (record.m_nKindFlags & kBarlineAtLineStart) != 0;
        const bool bLineEnd = (record.m_nKindFlags & kBarlineAtLineEnd) != 0;
        const bool bRepeatPart = (record.m_nKindFlags & kBarlineRepeatPart) != 0;
        if (DrawnBarlineType(pBarline->GetType(), bLineStart, bLineEnd, bRepeatPart) == BARLINE_NONE)
            continue;
        const int32_t x = record.m_nAnchorX;
        CRect& rect = record.m_rect;
        if (k > 0 && CrossesGapAbove(staves, k, x, bLineStart)) {
            const int64_t gap = int64_t{staves[k - 1]->GetBottomDistance()} + GetPlacedTopDistance();
            const int64_t top = (kOwnStaff | (int64_t{m_nTopPos} << 8)) + GapSteps(gap, m_nLineDistance) * kPitchExStep;
            rect.bottom = ClampToInt32(std::max<int64_t>(rect.bottom, top));
        }
        if (k + 1 < staves.size() && CrossesGapAbove(staves, k + 1, x, bLineStart)) {
            const int64_t gap = int64_t{m_nBottomDistance} + staves[k + 1]->GetPlacedTopDistance();
            const int64_t bottom =
                (kOwnStaff | (int64_t{m_nBottomPos} << 8)) - GapSteps(gap, m_nLineDistance) * kPitchExStep;
            rect.top = ClampToInt32(std::min<int64_t>(rect.top, bottom));
        }
    }
}

bool OpensRepeat(const CBarlineChunk* pBarline)
{
    if (!pBarline)
        return false;
    switch (pBarline->GetType()) {
    case BARLINE_LEFT_REPEAT:
    case BARLINE_DOUBLE_REPEAT:
    case BARLINE_LEFT_REPEAT_DOUBLE:
    case BARLINE_LEFT_REPEAT_ENDING:
        return true;
    default:
        return false;
    }
}

CZAZStaff::CZAZStaff(CStaff* pStaff, CZAZSystem* pLine, CStaffRect::Pool* pRectPool)
    : m_pRectPool(pRectPool), m_pStaff(pStaff), m_pLine(pLine)
{
    if (m_pStaff)
        m_nFlags = m_pStaff->GetBracketing() | kBarlineGroupMember;
}

CZAZStaff::~CZAZStaff()
{
    RemoveEditShapePoints();
    RemoveChunkRectangles(false);
    RemoveControllerRectangles();
}

void CZAZStaff::ReuseOnLine(CZAZSystem* pLine)
{
    // Everything the constructor and the measures set, as for a new staff; the lane records
    // belong to the lane drawing and go as a new staff has none.
    RemoveControllerRectangles();
    m_pLine = pLine;
    m_measures.clear();
    m_ossiaZones.clear();
    m_nTopDistance = 0;
    m_nBottomDistance = 0;
    m_nLineDistance = 0;
    m_nTopPos = kMiddleStep;
    m_nBottomPos = kMiddleStep;
    m_staffRect = CRect(0, 0, 1, 1);
    m_nFlags = kBarlineGroupMember;
    if (m_pStaff)
        m_nFlags = m_pStaff->GetBracketing() | kBarlineGroupMember;
    m_bRectsReady = false;
    m_bEditPointsReady = false;
}

void CZAZStaff::LayOutRecordsAgain()
{
    RemoveControllerRectangles();
    m_bRectsReady = false;
    m_bEditPointsReady = false;
}

void CZAZStaff::AddMesureRef(CMeasure* pMeasure)
{
    if (!pMeasure)
        return;
    // The bottom step and the line count come from the file unchecked: the steps are summed in
    // 64 bits and held where their range and every distance drawn from them stay in 32 bits.
    constexpr int64_t kStepLimit = int64_t{1} << 28;
    const int64_t bottomStep = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
    const int64_t topStep = bottomStep + 2 * int64_t{pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount)} - 2;
    const auto bottom = static_cast<int32_t>(std::clamp(bottomStep, -kStepLimit, kStepLimit));
    const auto top = static_cast<int32_t>(std::clamp(topStep, -kStepLimit, kStepLimit));
    if (m_measures.empty()) {
        m_nLineDistance = std::max<int32_t>(1, pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance));
        m_nTopDistance = pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance);
        m_nBottomDistance = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance);
        m_nBottomPos = bottom;
        m_nTopPos = top;
    } else {
        m_nBottomPos = std::min(m_nBottomPos, bottom);
        m_nTopPos = std::max(m_nTopPos, top);
    }
    // The distance comes from the first measure only, so the earlier ones already hold it.
    m_measures.push_back(pMeasure);
    pMeasure->SetCurrentLineDistance(m_nLineDistance);
}

void CZAZStaff::RestoreDistances()
{
    if (m_measures.empty())
        return;
    m_nTopDistance = m_measures.front()->GetFavouriteMeasureParam(CMeasure::kTopDistance);
    m_nBottomDistance = m_measures.front()->GetFavouriteMeasureParam(CMeasure::kBottomDistance);
}

void CZAZStaff::FinishAddingMeasures()
{
    // The steps come from the measures' unchecked parameters: their range is taken in 64 bits.
    if (int64_t{m_nTopPos} - m_nBottomPos <= 4) {
        m_nTopPos = kTopStep;
        m_nBottomPos = kBottomStep;
    }
}

int32_t CZAZStaff::GetHeight() const
{
    return static_cast<int32_t>((int64_t(m_nTopPos) - m_nBottomPos) * m_nLineDistance / 2);
}

int CZAZStaff::Number() const
{
    const CSystemManager* pManager = m_pStaff ? m_pStaff->GetSystemManager() : nullptr;
    return pManager ? pManager->FindStaffPosition(m_pStaff) : -1;
}

int CZAZStaff::NumberNoOssia() const
{
    const CSystemManager* pManager = m_pStaff ? m_pStaff->GetSystemManager() : nullptr;
    return pManager ? pManager->FindNoOssiaStaffPosition(m_pStaff) : -1;
}

bool CZAZStaff::IsOssia() const
{
    return m_pStaff && m_pStaff->IsOssia();
}

bool CZAZStaff::IsTabulature() const
{
    const CClefChunk* pClef = m_measures.empty() ? nullptr : m_measures.front()->GetBeginingClef();
    return pClef && pClef->GetClefType() == CLEF_TABULATURE;
}

int32_t CZAZStaff::GetClefSize(int nMeasure) const
{
    if (nMeasure < 0 || static_cast<size_t>(nMeasure) >= m_measures.size())
        return 0;
    return m_measures[static_cast<size_t>(nMeasure)]->GetClefSize(m_nLineDistance);
}

int32_t CZAZStaff::GetKeySize(int nMeasure) const
{
    if (nMeasure < 0 || static_cast<size_t>(nMeasure) >= m_measures.size())
        return 0;
    return m_measures[static_cast<size_t>(nMeasure)]->GetKeySize(m_nLineDistance, nMeasure == 0);
}

void CZAZStaff::SetupBracketing(const CStaff* pUp, const CStaff* pDown)
{
    static constexpr uint32_t kGroups[3][3] = {{0x1, 0x2, 0x4}, {0x10, 0x20, 0x40}, {0x100, 0x200, 0x400}};
    for (const auto& group : kGroups) {
        SetupBracketingTop(pUp, group[0], group[1]);
        SetupBracketingBottom(pDown, group[0], group[2]);
    }
}

void CZAZStaff::SetupBracketingTop(const CStaff* pUp, uint32_t nMember, uint32_t nFirst)
{
    if (!(m_nFlags & nMember) || (m_nFlags & nFirst))
        return;
    // The group's real first staff is not shown above this one on the line: this staff begins
    // the group here.
    for (const CStaff* pStaff = m_pStaff; pStaff; pStaff = NeighbourStaff(pStaff, -1)) {
        if (pStaff == pUp && pStaff != m_pStaff)
            return;
        if (pStaff->GetBracketing() & nFirst)
            break;
    }
    m_nFlags |= nFirst;
}

void CZAZStaff::SetupBracketingBottom(const CStaff* pDown, uint32_t nMember, uint32_t nLast)
{
    if (!(m_nFlags & nMember) || (m_nFlags & nLast))
        return;
    for (const CStaff* pStaff = m_pStaff; pStaff; pStaff = NeighbourStaff(pStaff, 1)) {
        if (pStaff == pDown && pStaff != m_pStaff)
            return;
        if (pStaff->GetBracketing() & nLast)
            break;
    }
    m_nFlags |= nLast;
}

int CZAZStaff::FindMeasure(const CMeasure* pMeasure) const
{
    const auto it = std::find(m_measures.begin(), m_measures.end(), pMeasure);
    return it == m_measures.end() ? -1 : static_cast<int>(it - m_measures.begin());
}

CMeasure* CZAZStaff::FindMeasure(int32_t x, int32_t* pPosInMeasure, bool bClamp) const
{
    if (m_measures.empty())
        return nullptr;
    int64_t sum = 0;
    for (size_t i = 0; i < m_measures.size(); ++i) {
        const int64_t width = m_measures[i]->GetCurrentWidth();
        const bool bLast = i + 1 == m_measures.size();
        if (x >= sum && (x < sum + width || (bLast && x == sum + width))) {
            if (pPosInMeasure)
                *pPosInMeasure = static_cast<int32_t>(x - sum);
            return m_measures[i];
        }
        sum += width;
    }
    if (!bClamp)
        return nullptr;
    if (x < 0) {
        if (pPosInMeasure)
            *pPosInMeasure = x;
        return m_measures.front();
    }
    if (pPosInMeasure)
        *pPosInMeasure = static_cast<int32_t>(x + m_measures.back()->GetCurrentWidth() - sum);
    return m_measures.back();
}

bool CZAZStaff::FindMeasureForScreenX(int32_t x, CMeasure*& pMeasure, int32_t& nPos, bool bClamp) const
{
    pMeasure = FindMeasure(x - m_staffRect.left, &nPos, bClamp);
    return pMeasure != nullptr;
}

bool CZAZStaff::GetLocalPosInMeasure(const CMeasure* pMeasure, int32_t x, int32_t& nPos) const
{
    int64_t sum = 0;
    for (const CMeasure* pEach : m_measures) {
        if (pEach == pMeasure) {
            nPos = static_cast<int32_t>(x - m_staffRect.left - sum);
            return true;
        }
        sum += pEach->GetCurrentWidth();
    }
    return false;
}

CMeasure* CZAZStaff::GetNextMeasure(const CMeasure* pMeasure) const
{
    if (!pMeasure)
        return m_measures.empty() ? nullptr : m_measures.front();
    const int index = FindMeasure(pMeasure);
    if (index < 0 || static_cast<size_t>(index) + 1 >= m_measures.size())
        return nullptr;
    return m_measures[static_cast<size_t>(index) + 1];
}

CMeasure* CZAZStaff::GetPrevMeasure(const CMeasure* pMeasure) const
{
    if (!pMeasure)
        return m_measures.empty() ? nullptr : m_measures.front();
    const int index = FindMeasure(pMeasure);
    if (index <= 0)
        return nullptr;
    return m_measures[static_cast<size_t>(index) - 1];
}

int CZAZStaff::TakeRect(std::vector<int>& list, CChunk* pChunk, const CRect& rect, int32_t nKind, int32_t nAnchorX)
{
    const auto [index, record] = m_pRectPool->TakeRecord();
    record.Set(pChunk, rect.left, rect.top, rect.right, rect.bottom, nAnchorX);
    record.m_nKindFlags = nKind;
    record.SetStaff(this);
    list.push_back(index);
    return index;
}

int CZAZStaff::AddObjectRect(CChunk* pChunk, const CRect& rect)
{
    return TakeRect(m_objectRects, pChunk, rect, 0, rect.left);
}

int CZAZStaff::AddBarlineRect(CChunk* pChunk, const CRect& rect)
{
    return TakeRect(m_barlineRects, pChunk, rect, CStaffRect::kBarlineRect, rect.left);
}

void CZAZStaff::CalculateBarlineRect(const CMeasure* pMeasure, bool bBeginning, int32_t x, bool bLineStart,
                                     bool bLineEnd, const CZAZSystemReferenceData& reference)
{
    const CSystem* pSystem = pMeasure->GetSystem();
    CBarlineChunk* pBarline = pSystem ? (bBeginning ? pSystem->GetBegBarline() : pSystem->GetEndBarline()) : nullptr;
    if (!pBarline || (pBarline->IsHidden() && !ShowHiddenSymbols()))
        return;
    const int32_t unit = m_nLineDistance;
    int32_t kind = CStaffRect::kBarlineRect;
    if (bLineStart)
        kind |= kBarlineAtLineStart;
    if (bLineEnd)
        kind |= kBarlineAtLineEnd;
    // A damaged score's widths reach the ends of the range: the edges are made in 64 bits.
    const int32_t left = ClampToInt32(int64_t{x} - (bLineStart ? 0 : unit));
    const int32_t right = ClampToInt32(int64_t{unit} + (bBeginning ? reference.begWidth : x));
    const bool bNumbered = m_pLine && m_pLine->GetFirstNonOssiaStaff() == this;
    CRect rect(left, kStaffRectBottom, right, kStaffRectTop);
    GrowBarlineRect(rect, pBarline, x, unit, bNumbered, bLineStart, bLineEnd, false);
    TakeRect(m_barlineRects, pBarline, rect, kind, x);
    if (m_pLine && m_pLine->GetFirstStaff() == this)
        pBarline->CalculateJumpsRectangles(*m_pRectPool, x, m_objectRects, unit, bLineStart, bLineEnd);
    if (!bLineStart)
        return;
    if (OpensRepeat(pBarline)) {
        const int32_t at = ClampToInt32(int64_t{x} + reference.timeEnd);
        CRect repeat(ClampToInt32(int64_t{at} - unit), kStaffRectBottom, ClampToInt32(int64_t{at} + unit),
                     kStaffRectTop);
        GrowBarlineRect(repeat, pBarline, at, unit, bNumbered, bLineStart, bLineEnd, true);
        TakeRect(m_barlineRects, pBarline, repeat, kind | kBarlineRepeatPart, at);
    }
}

void CZAZStaff::CalculateChunkRectangles(const std::vector<CZAZSystemReferenceData>& references, bool bOnlyLyrics)
{
    // The handles are made again from the new records when first asked for; the old ones stay
    // listed until then, to be taken again in place.
    m_bEditPointsReady = false;
    // A staff laid out while another one lays out its records again gives its own back first,
    // as the pool's run is in use.
    if (bOnlyLyrics || !m_pRectPool || m_pRectPool->IsReusing()) {
        RemoveChunkRectangles(bOnlyLyrics);
        if (m_pRectPool)
            m_pRectPool->WithoutReuse([&] { BuildChunkRectangles(references, bOnlyLyrics); });
        return;
    }
    // The records of the previous layout are laid out again in place where the same symbols
    // take them in the same order (a kept staff whose symbols did not change takes every one
    // again); those nobody took go back to the pool. The result is that of giving them all
    // back first: the records on the lists, and each chunk's list ends with the records of
    // this staff in the order they were taken.
    static thread_local std::vector<int> previous;
    static thread_local std::vector<int> taken;
    previous.clear();
    taken.clear();
    CStaffRect::Pool::ReuseRun run;
    run.nStamp = m_pRectPool->NewReuseStamp();
    run.pPrevious = &m_takenOrder;
    run.pTaken = &taken;
    for (std::vector<int>* pList : {&m_objectRects, &m_barlineRects, &m_lyricRects}) {
        for (int index : *pList)
            (*m_pRectPool)[index].MarkReusable(run.nStamp);
        previous.insert(previous.end(), pList->begin(), pList->end());
        pList->clear();
    }
    m_bRectsReady = false;
    m_pRectPool->BeginReuse(&run);
    BuildChunkRectangles(references, false);
    m_pRectPool->EndReuse();
    // Every record taken again leaves the marked ones; when all were, none is left to give back.
    if (run.nReused != previous.size()) {
        for (int index : previous) {
            if ((*m_pRectPool)[index].IsReusable(run.nStamp))
                ReturnRect(index);
        }
    }
    // Copied rather than swapped: the copy has the room of this staff's records, where the
    // scratch list has that of the longest staff so far.
    m_takenOrder.assign(taken.begin(), taken.end());
}

void CZAZStaff::BuildChunkRectangles(const std::vector<CZAZSystemReferenceData>& references, bool bOnlyLyrics)
{
    const CSystemManager* pManager = m_pStaff ? m_pStaff->GetSystemManager() : nullptr;
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    const IPropertiesOwner* pDoc = pScore ? pScore->GetDocProperties() : nullptr;
    const bool bLyricsShown = !pDoc || pDoc->GetPropertyValue_int(kPropLyricAppearance) == 0;
    int32_t x = 0;
    const size_t count = std::min(m_measures.size(), references.size());
    // Room for the usual few rectangles a symbol takes, so the lists seldom grow on the way. A
    // list laid out before keeps the room of its last entries, which a layout again mostly
    // needs as they were.
    size_t chunks = 0;
    for (size_t i = 0; i < count; ++i)
        chunks += m_measures[i]->GetChunks().GetCount();
    if (m_lyricRects.capacity() == 0)
        m_lyricRects.reserve(chunks);
    if (!bOnlyLyrics && m_objectRects.capacity() == 0)
        m_objectRects.reserve(3 * chunks + 4 * count);
    if (!bOnlyLyrics && m_barlineRects.capacity() == 0)
        m_barlineRects.reserve(2 * count + 2);
    for (size_t i = 0; i < count; ++i) {
        CMeasure* pMeasure = m_measures[i];
        if (!bOnlyLyrics) {
            if (i == 0)
                CalculateBarlineRect(pMeasure, true, 0, true, false, references[0]);
            pMeasure->CalculateChunksRectangles(*m_pRectPool, x, m_nLineDistance, m_objectRects, m_lyricRects, i == 0,
                                                i + 1 == count, references[i]);
        } else if (bLyricsShown) {
            pMeasure->CalculateLyricRectangles(*m_pRectPool, x, m_nLineDistance, m_lyricRects);
        }
        x = ClampToInt32(int64_t{x} + pMeasure->GetCurrentWidth());
        if (!bOnlyLyrics)
            CalculateBarlineRect(pMeasure, false, ClampToInt32(int64_t{x} - references[i].endWidth), false,
                                 i + 1 == count, references[i]);
    }
    if (!bOnlyLyrics) {
        // The sort puts the staff on the object records as it reads them.
        SortObjectRects();
        for (int index : m_barlineRects)
            (*m_pRectPool)[index].SetStaff(this);
    }
    for (int index : m_lyricRects)
        (*m_pRectPool)[index].SetStaff(this);
    if (IsOssia()) {
        CalculateOssiaZones();
        RemoveOssiaInvisibleRectangles();
    }
    for (std::vector<int>* pList : {&m_objectRects, &m_barlineRects, &m_lyricRects})
        DropSpareRoom(*pList);
    if (!bOnlyLyrics)
        m_bRectsReady = true;
}

void CZAZStaff::DropSpareRoom(std::vector<int>& list)
{
    if (list.capacity() - list.size() > list.size() / 8)
        list.shrink_to_fit();
}

void CZAZStaff::ReturnRect(int nIndex)
{
    (*m_pRectPool)[nIndex].SetStaff(nullptr);
    m_pRectPool->Return(nIndex);
}

namespace {

constexpr uint32_t kOssiaTag = ZAZTag("oss~");

bool IsOssiaSymbol(const CChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == kOssiaTag;
}

} // namespace

void CZAZStaff::CalculateOssiaZones()
{
    m_ossiaZones.clear();
    for (int index : m_objectRects) {
        const CStaffRect& record = (*m_pRectPool)[index];
        if (!IsOssiaSymbol(record.GetChunk()))
            continue;
        const auto* pLong = dynamic_cast<const CLongChunk*>(record.GetChunk());
        const CLongChunkData* pData = pLong ? pLong->GetLongChunkData() : nullptr;
        m_ossiaZones.push_back({record.GetRect().left, record.GetRect().right, pData ? pData->GetID() : 0u});
    }
}

void CZAZStaff::RemoveOssiaInvisibleRectangles()
{
    const auto visible = [this](const CRect& rect) {
        for (const OssiaZone& zone : m_ossiaZones) {
            const bool bLeftIn = rect.left >= zone.start && rect.left <= zone.end;
            const bool bRightIn = rect.right >= zone.start && rect.right <= zone.end;
            const bool bSpans = rect.left <= zone.start && rect.right >= zone.end;
            if (bLeftIn || bRightIn || bSpans)
                return true;
        }
        return false;
    };
    auto it = std::remove_if(m_objectRects.begin(), m_objectRects.end(), [&](int index) {
        const CStaffRect& record = (*m_pRectPool)[index];
        if (IsOssiaSymbol(record.GetChunk()) || visible(record.GetRect()))
            return false;
        ReturnRect(index);
        return true;
    });
    m_objectRects.erase(it, m_objectRects.end());
}

uint32_t CZAZStaff::IsPointInOssia(int32_t x) const
{
    for (const OssiaZone& zone : m_ossiaZones) {
        if (x >= zone.start && x <= zone.end)
            return zone.id;
    }
    return 0;
}

void CZAZStaff::SortObjectRects()
{
    // Each record gets the staff as its area is read. Areas are computed once; equal areas keep
    // their order through the place in the list, which spares the stable sort its buffer.
    // Areas of rectangles that are not inverted fit 32 bits, and so do places: area and place
    // then make one integer key, which sorts several times faster than pairs compared field by
    // field. The arrays are kept for the next staff.
    struct Keyed
    {
        int64_t area;
        size_t place;
        int index;
    };
    static thread_local std::vector<uint64_t> packed;
    static thread_local std::vector<int> original;
    const auto areaOf = [](const CRect& rect) {
        const int64_t width = std::min<int64_t>(int64_t(rect.right) - rect.left, kMaxAreaSide);
        const int64_t height = std::min<int64_t>(int64_t(rect.bottom) - rect.top, kMaxAreaSide);
        return width * height;
    };
    const size_t count = m_objectRects.size();
    packed.resize(count);
    bool bPackable = count <= UINT32_MAX;
    for (size_t i = 0; i < count; ++i) {
        CStaffRect& record = (*m_pRectPool)[m_objectRects[i]];
        record.SetStaff(this);
        const int64_t area = areaOf(record.GetRect());
        bPackable = bPackable && area >= 0 && area <= int64_t{UINT32_MAX};
        packed[i] = (static_cast<uint64_t>(area) << 32) | i;
    }
    original.assign(m_objectRects.begin(), m_objectRects.end());
    if (bPackable) {
        // The keys are distinct (each holds its place), so one order only puts them strictly
        // rising: the last sort's, when it does, is the one the sort gives.
        bool bSorted = m_sortedPlaces.size() == count;
        for (size_t i = 0; bSorted && i < count; ++i) {
            const uint32_t place = m_sortedPlaces[i];
            bSorted = place < count && (i == 0 || packed[m_sortedPlaces[i - 1]] < packed[place]);
        }
        if (bSorted) {
            for (size_t i = 0; i < count; ++i)
                m_objectRects[i] = original[m_sortedPlaces[i]];
            return;
        }
        std::sort(packed.begin(), packed.end());
        m_sortedPlaces.resize(count);
        for (size_t i = 0; i < count; ++i) {
            m_sortedPlaces[i] = static_cast<uint32_t>(packed[i] & UINT32_MAX);
            m_objectRects[i] = original[m_sortedPlaces[i]];
        }
        return;
    }
    m_sortedPlaces.clear();
    static thread_local std::vector<Keyed> keyed;
    keyed.clear();
    keyed.reserve(original.size());
    for (int index : original)
        keyed.push_back({areaOf((*m_pRectPool)[index].GetRect()), keyed.size(), index});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.area < b.area || (a.area == b.area && a.place < b.place);
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_objectRects[i] = keyed[i].index;
}

void CZAZStaff::FreeList(std::vector<int>& list)
{
    // Each record leaves the staff's lists as it is freed; take the list out first.
    std::vector<int> indexes;
    indexes.swap(list);
    // Giving a record back reads the record, its chunk and the chunk's list of records, all
    // scattered over the model; whole lines go at once, so those are fetched a few records
    // ahead.
    constexpr size_t kRecordsAhead = 8;
    constexpr size_t kChunksAhead = 4;
    constexpr size_t kListsAhead = 2;
    const size_t count = indexes.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kRecordsAhead < count)
            __builtin_prefetch(&(*m_pRectPool)[indexes[i + kRecordsAhead]]);
        if (i + kChunksAhead < count) {
            if (const CChunk* pChunk = (*m_pRectPool)[indexes[i + kChunksAhead]].GetChunk()) {
                __builtin_prefetch(pChunk);
                __builtin_prefetch(&pChunk->GetRectIndexes());
            }
        }
        if (i + kListsAhead < count) {
            if (const CChunk* pChunk = (*m_pRectPool)[indexes[i + kListsAhead]].GetChunk())
                __builtin_prefetch(pChunk->GetRectIndexes().data());
        }
        ReturnRect(indexes[i]);
    }
    // The list keeps its room for the staff's next layout.
    if (list.empty()) {
        indexes.clear();
        list.swap(indexes);
    }
}

void CZAZStaff::RemoveChunkRectangles(bool bOnlyLyrics)
{
    if (!m_pRectPool)
        return;
    if (!bOnlyLyrics) {
        FreeList(m_objectRects);
        FreeList(m_barlineRects);
        m_bRectsReady = false;
    }
    FreeList(m_lyricRects);
}

void CZAZStaff::RemoveRect(int nIndex)
{
    for (std::vector<int>* pList : {&m_objectRects, &m_barlineRects, &m_lyricRects})
        pList->erase(std::remove(pList->begin(), pList->end(), nIndex), pList->end());
}

void CZAZStaff::RemoveAllRectsForChunk(const CChunk* pChunk)
{
    auto it = std::remove_if(m_objectRects.begin(), m_objectRects.end(), [&](int index) {
        if ((*m_pRectPool)[index].GetChunk() != pChunk)
            return false;
        ReturnRect(index);
        return true;
    });
    m_objectRects.erase(it, m_objectRects.end());
}

bool CZAZStaff::FindStaffRect(int32_t x, int32_t y, unsigned int nOperation, unsigned int nArg1, unsigned int nArg2,
                              CStaffRect*& pRect)
{
    const int64_t localX = int64_t(x) - m_staffRect.left;
    const int64_t localY = int64_t(y) << 8;
    for (const std::vector<int>* pList : {&m_objectRects, &m_barlineRects}) {
        for (int index : *pList) {
            CStaffRect& record = (*m_pRectPool)[index];
            const CRect& rect = record.GetRect();
            if (localX >= rect.left && localX <= rect.right && localY >= rect.top && localY <= rect.bottom
                && record.IsOperationRealizable(nOperation, nArg1, nArg2)) {
                pRect = &record;
                return true;
            }
        }
    }
    pRect = nullptr;
    return false;
}

} // namespace vq
