#include "Score/Symbols/Spans/SlurChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace vq {

namespace {

constexpr int kCommandLegato = 16436;
constexpr int32_t kLevelLimit = 511;
constexpr int32_t kLevelBend = 512;
constexpr int32_t kOtherBend = 375;
constexpr int32_t kStep = 256;
// Two staff steps between the stems' ends and a slur placed from them.
constexpr int32_t kClearance = 512;
// The most a slur placed from its stems bends to pass what stands inside it (two staff
// spaces), and the most steps each end moves out from its note to keep within it.
constexpr int64_t kMostBend = 1024;
constexpr int kMostEndSteps = 16;
// A thing this close to an end of the curve (in its parameter) is passed by the end itself.
constexpr double kLeastLift = 0.05;

int32_t WithStaffBits(int32_t nHeight)
{
    return (static_cast<uint32_t>(nHeight) & CSlurChunkData::kStaffBits) ? nHeight
                                                                         : nHeight + CSlurChunkData::kOwnStaff;
}

// A bend closer to its end than one staff step keeps one step, on its side (0 counts as down).
int32_t AtLeastOneStep(int32_t nBend)
{
    if (std::abs(nBend) >= kStep)
        return nBend;
    return nBend > 0 ? kStep : -kStep;
}

// How far a beam reaches beyond the end of its stem, on the stem's side.
int32_t BeamBeyond(const CStemChunk& stem, bool bDown)
{
    return stem.IsBeamed() && stem.IsStemDown() == bDown ? kStep : 0;
}

// A cubic curve's coordinate at its parameter t, from the coordinates of its ends and of its
// two control points.
double Cubic(double p0, double c1, double c2, double p3, double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * c1 + 3.0 * u * t * t * c2 + t * t * t * p3;
}

// The height of the curve through the four points at its parameter t (the middle points are
// held as offsets from the ends).
double CurveHeight(const std::array<CArcPoint, CArcChunkData::kPoints>& points, double t)
{
    return Cubic(points[0].y, static_cast<double>(points[0].y) + points[1].y,
                 static_cast<double>(points[3].y) + points[2].y, points[3].y, t);
}

// The slur's curve along its staff as its pieces draw it: x counts from the begin marker over
// the measures the slur crosses.
struct SlurCurve
{
    struct Piece
    {
        const CMeasureChunk* pPiece;
        int64_t beginX;
        int64_t before;
    };
    std::vector<Piece> pieces;
    int64_t left = 0;
    int64_t right = 0;
    // Whether the layout has placed the slur's ends apart.
    bool bKnown = false;

    // Where a position of a measure the slur crosses lies along it.
    int64_t Along(const CMeasure* pMeasure, int64_t x) const
    {
        for (const Piece& piece : pieces) {
            if (piece.pPiece->GetParentMeasureObject() == pMeasure)
                return piece.before + x - piece.beginX;
        }
        return (left + right) / 2;
    }

    // The curve's parameter where it stands at x, the control points placed as they are drawn.
    double ParameterAt(const std::array<CArcPoint, CArcChunkData::kPoints>& points, int64_t x) const
    {
        double x1 = static_cast<double>(left + points[1].x);
        double x2 = static_cast<double>(right - points[2].x);
        if (x1 > x2)
            x1 = x2 = (x1 + x2) / 2;
        x1 = std::clamp(x1, static_cast<double>(left), static_cast<double>(right));
        x2 = std::clamp(x2, static_cast<double>(left), static_cast<double>(right));
        const auto at = [&](double t) {
            return Cubic(static_cast<double>(left), x1, x2, static_cast<double>(right), t);
        };
        double low = 0.0;
        double high = 1.0;
        for (int i = 0; i < 40; ++i) {
            const double mid = (low + high) / 2;
            (at(mid) < static_cast<double>(x) ? low : high) = mid;
        }
        return (low + high) / 2;
    }
};

SlurCurve CurveAlongTheStaff(const CSlurChunkData& slur)
{
    SlurCurve curve;
    const std::vector<CSlurChunk*>& pieces = slur.GetPieces();
    if (pieces.empty())
        return curve;
    for (const CSlurChunk* pPiece : pieces)
        curve.pieces.push_back({pPiece, pPiece->GetBeginX(), pPiece->GetPrevLength()});
    const auto* pMeasure = dynamic_cast<const CMeasure*>(pieces.front()->GetParentMeasureObject());
    const int d = pMeasure ? pMeasure->GetCurrentLineDistance() : CMeasure::kDefaultLineDistance;
    const CSlurChunk* pLast = pieces.back();
    curve.left = -int64_t{slur.GetBegOffset(d)};
    curve.right = int64_t{pLast->GetPrevLength()} + pLast->GetEndX() - pLast->GetBeginX() + slur.GetEndOffset(d);
    curve.bKnown = curve.right - curve.left > 2 * d;
    return curve;
}

} // namespace

CSlurChunk::CSlurChunk(uint32_t id, CSlurChunkData* pData) : TSpanPiece(id, kTag, pData) {}

bool CSlurChunk::IsSelected() const
{
    return m_pData && m_pData->IsSelected();
}

void CSlurChunk::Select()
{
    if (m_pData)
        m_pData->Select();
}

void CSlurChunk::Unselect()
{
    if (m_pData)
        m_pData->Unselect();
}

bool CSlurChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    return IsSpanOperationRealizable(nToolFlags, nCommand == static_cast<unsigned int>(kCommandLegato), nCommand,
                                     nModifiers);
}

int CSlurChunk::GetMainCommand(CStaffRect*)
{
    return kCommandLegato;
}

std::array<CArcPoint, 4> CSlurChunk::CalculateControllPoints(int32_t nLeft, int32_t nRight, int nLineDistance,
                                                             bool bForDrawing) const
{
    std::array<CArcPoint, 4> points{};
    if (!m_pData)
        return points;
    // A damaged file's lengths, offsets and control points can lie at the ends of the int range:
    // the points are summed wide and kept inside it.
    const int64_t begin = m_pData->GetBeginHeight();
    const int64_t end = m_pData->GetEndHeight();
    int64_t left = int64_t{nLeft} - GetPrevLength();
    int64_t right = int64_t{nRight} + GetNextLength();
    if (bForDrawing) {
        if (!IsFirst())
            left -= m_pData->GetBegOffset(nLineDistance);
        if (!IsLast())
            right += m_pData->GetEndOffset(nLineDistance);
    }
    points[0] = {ClampToInt32(left), ClampToInt32(begin)};
    points[3] = {ClampToInt32(right), ClampToInt32(end)};
    points[1] = {ClampToInt32(int64_t{points[0].x} + m_pData->GetPoint(1).x),
                 ClampToInt32(begin + m_pData->GetPoint(1).y)};
    points[2] = {ClampToInt32(int64_t{points[3].x} - m_pData->GetPoint(2).x),
                 ClampToInt32(end + m_pData->GetPoint(2).y)};
    if (bForDrawing) {
        if (points[1].x > points[2].x)
            points[1].x = points[2].x = static_cast<int32_t>((int64_t{points[1].x} + points[2].x) / 2);
        for (size_t n : {size_t{1}, size_t{2}, size_t{3}})
            points[n].x = std::max(points[n].x, points[0].x);
        for (size_t n : {size_t{1}, size_t{2}})
            points[n].x = std::min(points[n].x, points[3].x);
    }
    return points;
}

CSlurChunkData* CSlurChunkData::Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                       int32_t nEnd)
{
    auto* pSpan = static_cast<CSlurChunkData*>(CreateMarkedSpan(
        pOperator, [](uint32_t id) -> CLongChunkData* { return new CSlurChunkData(id); }, pBegin, nBegin, pEnd, nEnd));
    if (pSpan) {
        pSpan->CheckMeasures();
        pSpan->RecalculateSelf();
        // A slur made without a shape of its own takes it from its notes, over them, as the
        // palette's slur does, rather than the height a new slur starts from.
        pSpan->GetPositionFromStems(pOperator, false);
    }
    return pSpan;
}

CSlurChunkData::CSlurChunkData(uint32_t id)
    : TSpanData(id, kTag),
      m_nExtend(static_cast<uint8_t>(SymbolSettings::GetHiddenInt(kExtendProperty, kFactoryExtend)))
{
    m_points[0].y = kDefaultHeight;
    m_points[3].y = kDefaultHeight;
    m_points[1] = {600, kOtherBend};
    m_points[2] = {600, kOtherBend};
}

CSlurChunkData::~CSlurChunkData()
{
    const std::vector<CStemChunk*> stems = m_stems;
    m_stems.clear();
    for (CStemChunk* pStem : stems)
        pStem->DeassociateSlur(this);
}

void CSlurChunkData::Load(CZAZLoader& loader)
{
    CArcChunkData::Load(loader);
    int8_t voice = -1;
    uint8_t flag = 0;
    loader.GetNumber(voice);
    loader.GetNumber(m_nExtend);
    loader.GetNumber(flag);
    // The voice indexes four slots of each event.
    m_nVoice = voice < -1 || voice > 3 ? -1 : voice;
    m_nFlag = flag != 0 ? 1 : 0;
    m_points[0].y = WithStaffBits(m_points[0].y);
    m_points[3].y = WithStaffBits(m_points[3].y);
    loader.CheckRecordEnd();
}

void CSlurChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CArcChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<int8_t>(m_nVoice));
    saver.AddNumber(m_nExtend);
    saver.AddNumber(m_nFlag);
}

void CSlurChunkData::CheckMeasures()
{
    CheckMeasuresBeforeRecalculation();
    RecalculateSelf();
}

void CSlurChunkData::CheckMeasuresBeforeRecalculation()
{
    RebuildSpanPieces(this, m_pieces, dynamic_cast<CStaff*>(GetStaffObject()),
                      GetBeginEnd() && GetEndEnd() ? GetMarkerMeasure(this, true) : nullptr,
                      GetMarkerMeasure(this, false));
    ReassociateStems();
}

void CSlurChunkData::RecalculateSelf()
{
    if (m_pieces.empty() || !GetBeginEnd() || !GetEndEnd())
        return;
    m_points[3].x = LayOutSpanPieces(m_pieces, GetMarkerCurrentPos(GetBeginEnd()), GetMarkerCurrentPos(GetEndEnd()));
}

bool CSlurChunkData::IsUsefull()
{
    return GetBeginEnd() && GetEndEnd();
}

bool CSlurChunkData::Remove(CScoreOperator* pOperator, CStaffRect* pRect)
{
    auto* pStaff = dynamic_cast<CStaff*>(GetStaffObject());
    if (RecordsAtoms(pOperator) && pStaff && pStaff->FindLongChunkByID(GetID()) == this) {
        pOperator->BeginOperation(0);
        CArcChunkData::Remove(pOperator, pRect);
        ChangeExtendDurationValue(pOperator, GetExtendDuration(), !IsExtendDurationOff());
        const bool bRemoved = RecordSpanRemoval(*pOperator, this);
        pOperator->FinishOperation();
        return bRemoved;
    }
    if (!pStaff || !pStaff->RemoveLongSymbol(this))
        return false;
    CArcChunkData::Remove(pOperator, pRect);
    DeleteSpanMarkers(this);
    delete this;
    return true;
}

void CSlurChunkData::SetVoiceDirect(int nVoice)
{
    m_nVoice = nVoice < -1 || nVoice > 3 ? -1 : nVoice;
}

int CSlurChunkData::GetBegOffset(int nLineDistance) const
{
    return nLineDistance * 9 / -16;
}

int CSlurChunkData::GetEndOffset(int nLineDistance) const
{
    return ((nLineDistance * 9 / 8) * 3) / 4;
}

void CSlurChunkData::Reassociate()
{
    ReassociateStems();
}

void CSlurChunkData::AssociateStem(CStemChunk* pStem)
{
    if (!pStem)
        return;
    m_stems.push_back(pStem);
    FollowStemInMidi(pStem, true);
}

void CSlurChunkData::DeassociateStem(CStemChunk* pStem)
{
    m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pStem), m_stems.end());
    FollowStemInMidi(pStem, false);
}

void CSlurChunkData::DeassociateAllStems()
{
    const std::vector<CStemChunk*> stems = m_stems;
    for (CStemChunk* pStem : stems)
        pStem->DeassociateSlur(this);
    m_stems.clear();
}

void CSlurChunkData::ForEachStemBetweenMarkers(const std::function<void(CStemChunk*)>& visit) const
{
    ForEachVEBetweenMarkers(this, [this, &visit](CVerticalEventChunk* pVE) {
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            if (m_nVoice != -1 && slot != m_nVoice)
                continue;
            if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(slot));
                pStem && pStem->GetTag() == CStemChunk::kTag)
                visit(pStem);
        }
    });
}

void CSlurChunkData::ReassociateStems()
{
    DeassociateAllStems();
    ForEachStemBetweenMarkers([this](CStemChunk* pStem) { pStem->AssociateSlur(this); });
    // The end goes right behind the last stem in the end's own measure. Behind a stem of an
    // earlier measure it would pass the events before it in its own measure, which the next
    // check (the next load of a saved score) would list: the span would grow by one load.
    const int32_t nEnd = EndPlaceBehind(m_stems.empty() ? nullptr : m_stems.back());
    if (nEnd >= 0)
        GetEndEnd()->PlaceAt(nEnd);
}

int32_t CSlurChunkData::EndPlaceBehind(const CStemChunk* pLast) const
{
    const CLongChunkEnd* pEnd = GetEndEnd();
    const CVerticalEventChunk* pLastEvent = pLast ? pLast->GetVE() : nullptr;
    if (!pEnd || !pLastEvent || pLastEvent->GetMeasure() != pEnd->GetParentMeasureObject())
        return -1;
    return pLast->GetLogicalPos() + 1;
}

void CSlurChunkData::PlaceEndBehindStems(CScoreOperator* pOperator)
{
    const CStemChunk* pLast = nullptr;
    ForEachStemBetweenMarkers([&pLast](CStemChunk* pStem) { pLast = pStem; });
    const int32_t nEnd = EndPlaceBehind(pLast);
    if (nEnd >= 0 && nEnd != GetEndEnd()->GetLogicalPos())
        GetEndEnd()->MoveQuietly(pOperator, nEnd);
}

void CSlurChunkData::SetExtendDurationValue(int nValue, bool bOn)
{
    m_nExtend = static_cast<uint8_t>((nValue & ~kExtendOff) | (bOn ? 0 : kExtendOff));
}

void CSlurChunkData::ChangeExtendDurationValue(CScoreOperator* pOperator, int nValue, bool bOn)
{
    const SlurExtendDurationValueTraits::Value extension{nValue, bOn};
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpSlurExtendDurationValue>(this, 0, extension));
    else
        COpSlurExtendDurationValue::DoIt(this, 0, extension);
}

int CSlurChunkData::GetNumVerticalEvents() const
{
    int count = 0;
    const CVerticalEventChunk* pLast = nullptr;
    for (const CStemChunk* pStem : m_stems) {
        if (pStem->GetVE() != pLast)
            ++count;
        pLast = pStem->GetVE();
    }
    return count;
}

bool CSlurChunkData::IsFirst(const CVerticalEventChunk* pVE) const
{
    return pVE && !m_stems.empty() && m_stems.front()->GetVE() == pVE;
}

bool CSlurChunkData::IsLast(const CVerticalEventChunk* pVE) const
{
    return pVE && !m_stems.empty() && m_stems.back()->GetVE() == pVE;
}

void CSlurChunkData::SetYPosition(CScoreOperator* pOperator, bool bBegin, int32_t nHeight)
{
    const size_t n = bBegin ? 0 : 3;
    SetPoint(pOperator, static_cast<int32_t>(n), {m_points[n].x, nHeight});
}

void CSlurChunkData::SetDirection(CScoreOperator* pOperator, bool bUp)
{
    std::array<CArcPoint, kPoints> points = m_points;
    for (size_t n : {size_t{1}, size_t{2}}) {
        const int32_t bend = std::abs(points[n].y);
        points[n].y = bUp ? bend : -bend;
    }
    SetPoints(pOperator, points);
}

void CSlurChunkData::OptimizeShape(CScoreOperator* pOperator)
{
    std::array<CArcPoint, kPoints> points = m_points;
    const int64_t begin = points[0].y;
    const int64_t end = points[3].y;
    const bool up = points[1].y >= 0;
    if (std::llabs(begin - end) <= kLevelLimit) {
        for (size_t n : {size_t{1}, size_t{2}})
            points[n].y = points[n].y >= 0 ? kLevelBend : -kLevelBend;
    } else if (begin - end > kLevelLimit) {
        if (up) {
            points[2].y = static_cast<int32_t>((begin - end) * 3 / 4);
            points[1].y = kOtherBend;
        } else {
            points[1].y = static_cast<int32_t>((end - begin) * 3 / 4);
            points[2].y = -kOtherBend;
        }
    } else if (up) {
        points[1].y = static_cast<int32_t>((end - begin) * 3 / 4);
        points[2].y = kOtherBend;
    } else {
        points[2].y = static_cast<int32_t>((begin - end) * 3 / 4);
        points[1].y = -kOtherBend;
    }
    SetPoints(pOperator, points);
}

void CSlurChunkData::GetPositionFromStems(CScoreOperator* pOperator, bool bBelow)
{
    if (m_stems.empty())
        return;
    SetDirection(pOperator, !bBelow);
    // The marks at the end notes' heads on the slur's side stay inside it.
    // An end note whose stem points to the slur's side has the slur end a step beyond the
    // stem's tip (its beam's, when beamed), not at its head through its stem; and beyond the
    // marks on that side, at the heads or past the stem.
    auto endOf = [bBelow](const CStemChunk* pStem) -> int64_t {
        if (bBelow)
            return std::min<int64_t>(std::min(GetChunkDownEnd(pStem) - kClearance,
                                              pStem->GetDownEnd(false) - kStep - BeamBeyond(*pStem, true)),
                                     pStem->GetDrawnMarksEnd(false));
        return std::max<int64_t>(
            std::max(GetChunkUpEnd(pStem) + kClearance, pStem->GetUpEnd(false) + kStep + BeamBeyond(*pStem, false)),
            pStem->GetDrawnMarksEnd(true));
    };
    const int64_t begin = endOf(m_stems.front());
    const int64_t end = endOf(m_stems.back());
    SetYPosition(pOperator, true, ClampToInt32(begin));
    SetYPosition(pOperator, false, ClampToInt32(end));
    OptimizeShape(pOperator);
    // What stands between the ends (rests, the heads, stems, beams and marks of other notes)
    // stays inside the arc, a step clear of it: both bends grow until the curve passes over
    // (or under) each of them where it stands. Where that would bend the arc further than
    // kMostBend, the end nearer the notes moves out a step at a time, so that a slur from a low
    // note over high ones does not climb steeply away from the staff.
    const int sign = bBelow ? -1 : 1;
    std::array<CArcPoint, kPoints> points = m_points;
    const SlurCurve curve = CurveAlongTheStaff(*this);
    // The curve's parameter at each thing inside it and the height (the depth, below) it clears.
    std::vector<std::pair<double, int64_t>> inside;
    ForEachVEBetweenMarkers(this, [&](CVerticalEventChunk* pVE) {
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(slot);
            if (!pChunk || (m_nVoice != -1 && slot != m_nVoice) || pChunk == m_stems.front()
                || pChunk == m_stems.back())
                continue;
            int64_t reach = bBelow ? pChunk->GetDownEnd(false) - kStep : pChunk->GetUpEnd(false) + kStep;
            int32_t width = 0;
            if (const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk)) {
                // Its heads, its stem's end with the beam there, and the marks stacked outward.
                const int64_t heads =
                    bBelow ? int64_t{GetChunkDownEnd(pStem)} - kStep : int64_t{GetChunkUpEnd(pStem)} + kStep;
                const int64_t stem = bBelow ? int64_t{pStem->GetDownEnd(false)} - BeamBeyond(*pStem, true)
                                            : int64_t{pStem->GetUpEnd(false)} + BeamBeyond(*pStem, false);
                const int64_t marks = pStem->GetDrawnMarksEnd(!bBelow);
                reach = bBelow ? std::min({heads, stem, marks}) - kStep : std::max({heads, stem, marks}) + kStep;
                const CMeasure* pMeasure = pStem->GetParentMeasure();
                width = pStem->GetNoteheadWidth(pMeasure ? pMeasure->GetCurrentLineDistance() : 0);
            }
            const int64_t x = curve.bKnown ? curve.Along(pVE->GetMeasure(), GetChunkCurrentPos(pChunk)) : 0;
            // Where the layout has not placed the events the curve's middle passes them all.
            for (const int64_t at : {x - width, x, x + width})
                inside.emplace_back(curve.bKnown ? curve.ParameterAt(points, at) : 0.5, sign * reach);
        }
    });
    const auto growth = [&inside, sign](const std::array<CArcPoint, kPoints>& shape) {
        int64_t grow = 0;
        for (const auto& [t, need] : inside) {
            const double lift = 3.0 * t * (1.0 - t);
            const double height = sign * CurveHeight(shape, t);
            if (lift >= kLeastLift && height < static_cast<double>(need))
                grow = std::max(grow, static_cast<int64_t>((static_cast<double>(need) - height) / lift) + 1);
        }
        return grow;
    };
    int64_t grow = growth(points);
    for (int n = 0; n < kMostEndSteps && grow > kMostBend; ++n) {
        const int64_t away = sign * (int64_t{points[3].y} - points[0].y);
        for (size_t end : {size_t{0}, size_t{3}}) {
            if ((end == 0 && away >= 0) || (end == 3 && away <= 0))
                points[end].y = ClampToInt32(points[end].y + sign * kStep);
        }
        grow = growth(points);
    }
    if (grow <= 0 && points == m_points)
        return;
    for (size_t n : {size_t{1}, size_t{2}})
        points[n].y = ClampToInt32(points[n].y + sign * std::max<int64_t>(grow, 0));
    SetPoints(pOperator, points);
}

void CSlurChunkData::MoveControlHandle(int nHandle, int32_t nDeltaX, int32_t nY, CScoreOperator* pOperator)
{
    if (nHandle == 1)
        SetPoint(pOperator, 1, {std::max(0, m_points[1].x + nDeltaX), AtLeastOneStep(nY - m_points[0].y)});
    else if (nHandle == 2)
        SetPoint(pOperator, 2, {std::max(0, m_points[2].x - nDeltaX), AtLeastOneStep(nY - m_points[3].y)});
}

} // namespace vq
