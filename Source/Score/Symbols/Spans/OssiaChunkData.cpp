/*
 * Keeps an ossia span and its pieces in step with two markers. The markers are the source:
 * CheckMeasures rebuilds the pieces over the measures from one to the other, and RecalculateSelf
 * then turns the marker positions into x values and lays the pieces out between them. Setting a
 * marker triggers that rebuild once the pair is complete, except during loading, when it waits for
 * an explicit CheckMeasures. Selecting a piece is passed on to the span, so the pieces of one
 * ossia are selected together.
 */
#include "Score/Symbols/Spans/OssiaChunkData.h"

#include "Score/File/ZAZLoader.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

namespace vq {

namespace {

constexpr unsigned int kOssiaTool = 0x100;

} // namespace

COssiaChunk::COssiaChunk(uint32_t id, COssiaChunkData* pData) : TSpanPiece(id, kTag, pData) {}

bool COssiaChunk::IsSelected() const
{
    return m_pData && m_pData->IsSelected();
}

void COssiaChunk::Select()
{
    if (m_pData)
        m_pData->Select();
}

void COssiaChunk::Unselect()
{
    if (m_pData)
        m_pData->Unselect();
}

bool COssiaChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int, unsigned int nModifiers)
{
    return (nToolFlags & kOssiaTool) && !(nModifiers & 0x1u);
}

int COssiaChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

int COssiaChunk::GetBasePitchEx() const
{
    return COssiaChunkData::kBasePitchEx;
}

COssiaChunkData::COssiaChunkData(uint32_t id) : TSpanData(id, kTag) {}

// The pieces go first, while the span they point to still exists.
COssiaChunkData::~COssiaChunkData()
{
    DeleteSpanPieces(m_pieces);
    if (GetBeginEnd())
        DetachEnd(GetBeginEnd());
    if (GetEndEnd())
        DetachEnd(GetEndEnd());
}

void COssiaChunkData::Load(CZAZLoader& loader)
{
    // Set before the base loads and left set on return, so that a marker connected later in the
    // load does not rebuild the pieces. CheckMeasures clears it.
    m_bLoading = true;
    CLongChunkData::Load(loader);
    loader.CheckRecordEnd();
}

void COssiaChunkData::CheckMeasures()
{
    m_bLoading = false;
    // With one marker missing, both measures are passed as null rather than half a range.
    const bool bBoth = GetBeginEnd() && GetEndEnd();
    RebuildSpanPieces(this, m_pieces, dynamic_cast<CStaff*>(GetStaffObject()),
                      bBoth ? GetMarkerMeasure(this, true) : nullptr, bBoth ? GetMarkerMeasure(this, false) : nullptr);
    RecalculateSelf();
}

void COssiaChunkData::RecalculateSelf()
{
    // The last piece is read below, so there must be at least one.
    if (m_pieces.empty())
        return;
    // A marker at a measure's very beginning or end leaves that measure whole, its zones included.
    const CLongChunkEnd* pBegin = GetBeginEnd();
    const CLongChunkEnd* pEnd = GetEndEnd();
    const auto* pLast = dynamic_cast<const CMeasure*>(m_pieces.back()->GetParentMeasureObject());
    // Each x is relative to its own marker's measure: begin to the first piece's, end to the last
    // piece's. An end marker at 0x7FFF in a last measure 500 wide gives 500, and a begin marker at
    // 0 gives 0.
    const int32_t begin = pBegin && pBegin->GetLogicalPos() != kMeasureBegin ? pBegin->GetCurrentPos() : 0;
    const int32_t end =
        pEnd && pEnd->GetLogicalPos() != kMeasureEnd ? pEnd->GetCurrentPos() : (pLast ? pLast->GetCurrentWidth() : 0);
    LayOutSpanPieces(m_pieces, begin, end);
}

bool COssiaChunkData::IsUsefull()
{
    return true;
}

void COssiaChunkData::SetEnd(CLongChunkEnd* pMarker)
{
    // Markers of another span type are ignored, here and in RemoveEnd.
    if (!pMarker || !IsOwnMarkerTag(pMarker->GetTag()))
        return;
    CLongChunkData::SetEnd(pMarker);
    if (!m_bLoading && GetBeginEnd() && GetEndEnd())
        CheckMeasures();
}

void COssiaChunkData::RemoveEnd(CLongChunkEnd* pMarker)
{
    if (pMarker && IsOwnMarkerTag(pMarker->GetTag()))
        CLongChunkData::RemoveEnd(pMarker);
}

bool COssiaChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    return SpanPieces::RemoveSpan(this, pOperator, 0, [] {});
}

void COssiaChunkData::ValidateEnsPositions(CScoreOperator* pOperator)
{
    CLongChunkEnd* pBegin = GetBeginEnd();
    CLongChunkEnd* pEnd = GetEndEnd();
    for (CLongChunkEnd* pMarker : {pBegin, pEnd}) {
        if (!pMarker)
            continue;
        // Position 1637 snaps to 0 while 1638 stays; 31131 snaps to 0x7FFF while 31130 stays. A
        // marker already at the end is not moved again.
        const int32_t x = pMarker->GetLogicalPos();
        if (x < kSnapBegin && x != kMeasureBegin)
            pMarker->MoveTo(pOperator, kMeasureBegin);
        else if (x >= kSnapEnd && x != kMeasureEnd)
            pMarker->MoveTo(pOperator, kMeasureEnd);
    }
    // A loaded ossia may lack a marker; then there is no order to restore.
    if (!pBegin || !pEnd || pBegin->GetParentMeasureObject() != pEnd->GetParentMeasureObject())
        return;
    // Read again here, because the snapping above may have moved either marker.
    const int32_t begin = pBegin->GetLogicalPos();
    const int32_t end = pEnd->GetLogicalPos();
    if (begin < end)
        return;
    // Crossed markers change places and move one unit further apart: begin 20000 and end 12000
    // become 11999 and 20001. Equal ones at 5000 become 4999 and 5001, so the stretch gets a
    // width.
    pBegin->MoveTo(pOperator, end - 1);
    pEnd->MoveTo(pOperator, begin + 1);
}

bool COssiaChunkData::HasBasePitchEx() const
{
    return true;
}

int COssiaChunkData::GetBasePitchEx() const
{
    return kBasePitchEx;
}

// The height is the constant kBasePitchEx, so a new one is dropped.
void COssiaChunkData::SetBasePitchExDirect(int) {}

void COssiaChunkData::CopyParametersFrom(CScoreOperator*, CLongChunkData*) {}

COssiaChunkData* COssiaChunkData::Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                         int32_t x2)
{
    auto* pData = new COssiaChunkData(SpanPieces::NewID(pOperator, pFirst));
    return SpanPieces::PlaceNewSpan(pData, pOperator, pFirst, x1, pSecond, x2) ? pData : nullptr;
}

} // namespace vq
