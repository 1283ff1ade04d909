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

namespace vq {

namespace {

constexpr int kCommandLegato = 16436;
constexpr int32_t kLevelLimit = 511;
constexpr int32_t kLevelBend = 512;
constexpr int32_t kOtherBend = 375;
constexpr int32_t kStep = 256;
// Two staff steps between the stems' ends and a slur placed from them.
constexpr int32_t kClearance = 512;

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
    RebuildSpanPieces(this, m_pieces, dynamic_cast<CStaff*>(GetStaffObject()),
                      GetBeginEnd() && GetEndEnd() ? GetMarkerMeasure(this, true) : nullptr,
                      GetMarkerMeasure(this, false));
    ReassociateStems();
    RecalculateSelf();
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
    auto endOf = [bBelow](const CStemChunk* pStem) {
        if (bBelow)
            return std::min(GetChunkDownEnd(pStem) - kClearance, pStem->GetNoteheadMarksEnd(false));
        return std::max(GetChunkUpEnd(pStem) + kClearance, pStem->GetNoteheadMarksEnd(true));
    };
    const int64_t begin = endOf(m_stems.front());
    const int64_t end = endOf(m_stems.back());
    // What stands between the ends (rests, the heads of other notes and the marks at them) stays
    // inside the arc, a step clear of it: the arc bends further out until its middle passes it;
    // the ends stay at their notes.
    const int sign = bBelow ? -1 : 1;
    int64_t beyond = INT64_MIN;
    ForEachVEBetweenMarkers(this, [&](CVerticalEventChunk* pVE) {
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            const CDurationChunk* pChunk = pVE->GetVoiceChunk(slot);
            if (!pChunk || (m_nVoice != -1 && slot != m_nVoice) || pChunk == m_stems.front()
                || pChunk == m_stems.back())
                continue;
            int64_t reach = bBelow ? pChunk->GetDownEnd(false) : pChunk->GetUpEnd(false);
            if (const auto* pStem = dynamic_cast<const CStemChunk*>(pChunk))
                reach = bBelow ? std::min(GetChunkDownEnd(pStem), pStem->GetNoteheadMarksEnd(false))
                               : std::max(GetChunkUpEnd(pStem), pStem->GetNoteheadMarksEnd(true));
            beyond = std::max(beyond, sign * (reach + sign * kStep));
        }
    });
    SetYPosition(pOperator, true, ClampToInt32(begin));
    SetYPosition(pOperator, false, ClampToInt32(end));
    OptimizeShape(pOperator);
    // The arc's middle lies halfway between the ends and three eighths of its two bends out.
    std::array<CArcPoint, kPoints> points = m_points;
    const int64_t middle = sign * (begin + end) / 2 + sign * (int64_t{points[1].y} + points[2].y) * 3 / 8;
    if (beyond == INT64_MIN || beyond <= middle)
        return;
    for (size_t n : {size_t{1}, size_t{2}})
        points[n].y = ClampToInt32(points[n].y + sign * (((beyond - middle) * 4 + 2) / 3));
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
