/*
 * Ties a drag handle to its chunk, its line staff and its partner, and turns drags into moves of
 * the chunk. Initialize readies a pool record, setting it registers it with a chunk, and Free
 * undoes chunk, staff and partner links alike. Partners are held as pool indexes and looked up
 * through the manager. A drag enters at MovePointTo, which either hands an offset to the staff or
 * goes to RealizeMovePointTo, where the x becomes what the chunk expects.
 */
#include "Score/Page/EditShapePoint.h"

#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Spans/LongChunk.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vq {

namespace {

int32_t ClampedSum(int32_t a, int32_t b)
{
    // Added in 64 bits, so the sum cannot overflow before it is clamped: 2147483000 + 1000 gives
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t ClampedDifference(int32_t a, int32_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) - b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

void CEditShapePoint::Initialize(Pool* pPool, int32_t nIndex)
{
    // A handle taken from the free ones is one reused with no chunk and no partner.
    m_pManager = pPool;
    m_nIndex = nIndex;
    m_pChunk = nullptr;
    // Cleared before Reuse, which would otherwise follow a stale pair index into the pool.
    m_nPair = -1;
    Reuse();
    // Reuse leaves the kReusedUnset stamp; zero keeps SetOtherChunk from treating this handle as
    // one with a former chunk.
    m_nReuseStamp = 0;
}

void CEditShapePoint::SetOtherChunk(CChunk* pChunk)
{
    if (m_nReuseStamp == kReusedUnset) {
        // Set by another chunk (or none), a reused handle leaves the former one.
        m_nReuseStamp = 0;
        if (CChunk* pFormer = std::exchange(m_pChunk, nullptr))
            pFormer->RemoveEditShapePoint(m_nIndex, false);
    }
    m_pChunk = pChunk;
    if (pChunk && m_pManager)
        pChunk->AddEditShapePoint(m_pManager, m_nIndex);
}

void CEditShapePoint::Free()
{
    if (m_pChunk)
        m_pChunk->RemoveEditShapePoint(m_nIndex, false);
    if (m_pStaff)
        m_pStaff->RemoveEditShapePoint(m_nIndex);
    // The partner is unpaired only if it still points back here, so a pairing it has with another
    // handle survives.
    if (CEditShapePoint* pPair = GetPair(); pPair && pPair->m_nPair == m_nIndex)
        pPair->m_nPair = -1;
    m_nPair = -1;
    m_pChunk = nullptr;
    m_pStaff = nullptr;
    m_nReuseStamp = 0;
}

void CEditShapePoint::ConnectWithPaired(int32_t nIndex)
{
    if (!m_pManager || nIndex == m_nIndex)
        return;
    CEditShapePoint& other = (*m_pManager)[nIndex];
    // Both old partners are released before the new link is written. With 3-5 and 7-9 paired,
    // connecting 3 to 7 leaves 5 and 9 at -1.
    if (CEditShapePoint* pOld = GetPair(); pOld && pOld->m_nPair == m_nIndex)
        pOld->m_nPair = -1;
    if (CEditShapePoint* pOld = other.GetPair(); pOld && pOld->m_nPair == nIndex)
        pOld->m_nPair = -1;
    m_nPair = nIndex;
    other.m_nPair = m_nIndex;
}

EditShapeKey CEditShapePoint::GetKey() const
{
    return {m_pChunk ? m_pChunk->GetImportantID() : 0, GetMoveType(), m_nChunkIndex};
}

bool CEditShapePoint::ReadyForMultiMove() const
{
    return m_pChunk && m_pChunk->IsSelected();
}

void CEditShapePoint::MovePointTo(int32_t x, int32_t y, CScoreOperator* pOperator)
{
    if (!ReadyForMultiMove()) {
        RealizeMovePointTo(x, y, pOperator);
        return;
    }
    // The staff gets an offset, not a target: a handle at x 40 dragged to 55 passes 15. A selected
    // symbol's handle without a staff does not move.
    if (m_pStaff)
        m_pStaff->DoMultiMoveBy(pOperator, ClampedDifference(x, m_x), ClampedDifference(y, m_y), m_nChunkIndex,
                                GetMoveType());
}

void CEditShapePoint::BeginDraging()
{
    auto* pSpan = dynamic_cast<CLongChunk*>(m_pChunk);
    if (pSpan != nullptr && pSpan->GetLongChunkData() != nullptr)
        pSpan->HighlightAssociated(true);
}

void CEditShapePoint::MovePointBy(int32_t dx, int32_t dy, CScoreOperator* pOperator)
{
    // Skips the selection test of MovePointTo, so a move by an offset is not spread over the staff
    // again.
    RealizeMovePointTo(ClampedSum(m_x, dx), ClampedSum(m_y, dy), pOperator);
}

bool CEditShapePoint::RealizeMovePointTo(int32_t x, int32_t y, CScoreOperator* pOperator)
{
    CChunk* pChunk = m_pChunk;
    if (!pChunk)
        return false;
    // A span's attachments are lit while it is dragged; they go dark while it moves, so that the
    // light follows the symbols it ends up attached to.
    auto* pSpan = dynamic_cast<CLongChunk*>(pChunk);
    if (pSpan && !pSpan->GetLongChunkData())
        pSpan = nullptr;
    if (pSpan)
        pSpan->HighlightAssociated(false);
    bool bMoved = false;
    if (IsStaffRelative()) {
        bMoved = pChunk->RealizeMoveTo(*this, x, y, pOperator);
    } else if (m_pStaff) {
        // From the staff's frame to the page's: x 120 on a staff whose left is 50 is looked up at
        // 170.
        const int32_t pageX = ClampedSum(x, m_pStaff->GetStaffRect().left);
        int32_t nPos = 0;
        if (const auto* pMeasureChunk = dynamic_cast<const CMeasureChunk*>(pChunk);
            pMeasureChunk && pChunk->IsMeasureChunk()) {
            // A measure chunk keeps to its parent measure; other chunks take the position in
            // whichever measure is found at that x. If the lookup fails, nothing moves.
            const auto* pMeasure = dynamic_cast<const CMeasure*>(pMeasureChunk->GetParentMeasureObject());
            if (pMeasure && m_pStaff->GetLocalPosInMeasure(pMeasure, pageX, nPos))
                bMoved = pChunk->RealizeMoveTo(*this, nPos, y, pOperator);
        } else {
            CMeasure* pMeasure = nullptr;
            if (m_pStaff->FindMeasureForScreenX(pageX, pMeasure, nPos, false))
                bMoved = pChunk->RealizeMoveTo(*this, nPos, y, pOperator);
        }
    }
    // Lit again even when the move was refused. The span is used after RealizeMoveTo, so that call
    // must leave the chunk alive.
    if (pSpan)
        pSpan->HighlightAssociated(true);
    return bMoved;
}

int TakeStaffRelativeEditPoint(CEditShapePoint::Pool& pool, EditPointIndexList& list, CChunk* pChunk, int32_t x,
                               int32_t y, int nMoveType, int nKind, int32_t nOffset)
{
    const int index = TakeEditPoint(pool, list, pChunk, x, y, nMoveType, nKind);
    // Flag and offset follow the take because Reuse zeroes both and Set touches neither.
    pool[index].SetFlags(pool[index].GetFlags() | CEditShapePoint::kStaffRelativeX);
    pool[index].SetOffset(nOffset);
    return index;
}

} // namespace vq
