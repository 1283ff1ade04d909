/*
 * Gives the pieces of a span their shared behaviour, mostly by asking the span data. The hidden
 * flag and the offsets live in that data, while extents and neighbour lengths are kept per piece
 * and set from outside. Queries accept a piece without data and then answer with plain values.
 */
#include "Score/Symbols/Spans/LongChunk.h"

#include "Score/IntRange.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/SpanPieces.h"

namespace vq {

CLongChunk::CLongChunk(uint32_t id, uint32_t tag) : CMeasureChunk(id, tag)
{
    SetLogicalPos(kPiecePosition);
}

void CLongChunk::Load(CZAZLoader&) {}

void CLongChunk::Save(CZAZSaver&, bool) {}

bool CLongChunk::IsHidden() const
{
    const CLongChunkData* data = GetLongChunkData();
    return data && data->IsHidden();
}

void CLongChunk::SetHiddenDirect(bool bHidden)
{
    // The flag belongs to the span, so hiding one piece hides them all.
    if (CLongChunkData* data = GetLongChunkData())
        data->SetHiddenDirect(bHidden);
}

bool CLongChunk::IsLongChunk() const
{
    return true;
}

int CLongChunk::GetBegOffset(int nLineDistance) const
{
    const CLongChunkData* data = GetLongChunkData();
    return data && IsFirst() ? data->GetBegOffset(nLineDistance) : 0;
}

int CLongChunk::GetEndOffset(int nLineDistance) const
{
    const CLongChunkData* data = GetLongChunkData();
    return data && IsLast() ? data->GetEndOffset(nLineDistance) : 0;
}

int CLongChunk::GetLineDistanceFor(const CStaffRect& rect) const
{
    // The staff of the rectangle comes first, then the parent measure, then the fixed default if
    // the parent is no measure.
    if (const CZAZStaff* pStaff = rect.GetStaff())
        return pStaff->GetLineDistance();
    const auto* pMeasure = dynamic_cast<const CMeasure*>(GetParentMeasureObject());
    return pMeasure ? pMeasure->GetCurrentLineDistance() : CMeasure::kDefaultLineDistance;
}

int CLongChunk::GetPrevLengthWithOffset(int nLineDistance) const
{
    const CLongChunkData* data = GetLongChunkData();
    // The first piece applies the begin offset through GetBegOffset; later ones see the begin
    // moved instead. A length of 300 with an offset of 20 becomes 280.
    if (!data || IsFirst())
        return m_nPrevLength;
    // A length laid out from a damaged file may lie at the end of the int range.
    return ClampToInt32(int64_t{m_nPrevLength} - data->GetBegOffset(nLineDistance));
}

int CLongChunk::GetNextLengthWithOffset(int nLineDistance) const
{
    const CLongChunkData* data = GetLongChunkData();
    if (!data || IsLast())
        return m_nNextLength;
    // Added here, because a positive offset moves the end further away: 300 and 20 give 320.
    return ClampToInt32(int64_t{m_nNextLength} + data->GetEndOffset(nLineDistance));
}

void CLongChunk::HighlightAssociated(bool bHighlight)
{
    if (CLongChunkData* data = GetLongChunkData())
        data->HighlightAssociated(bHighlight);
}

void CLongChunk::SetExtent(int32_t nBeginX, int32_t nEndX)
{
    m_nBeginX = nBeginX;
    m_nEndX = nEndX;
}

void CLongChunk::SetLengths(int32_t nPrevLength, int32_t nNextLength)
{
    // Kept without offsets, which depend on the line distance and are worked in at each query.
    m_nPrevLength = nPrevLength;
    m_nNextLength = nNextLength;
}

} // namespace vq
