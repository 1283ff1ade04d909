/*
 * Keeps the draggable points of shapes in a pool, where they refer to each other by index. A point
 * is first bound to its pool by Initialize, then placed by Set, which also registers it with its
 * chunk. Free undoes these ties, and the pairing of two points is kept mutual throughout.
 */
#include "Score/EditShapePoint.h"

#include "Score/Chunk.h"
#include "Score/ZAZStaff.h"

namespace vq {

void CEditShapePoint::Initialize(Pool* pPool, int32_t nIndex)
{
    m_pManager = pPool;
    m_nIndex = nIndex;
    m_pStaff = nullptr;
    m_pChunk = nullptr;
    m_nDrawnX = 0;
    m_nDrawnY = 0;
    m_nFlags = 0;
    m_nOffset = 0;
    m_nPair = -1;
}

void CEditShapePoint::Set(int32_t x, int32_t y, ESMoveType moveType, CChunk* pChunk, int32_t nChunkIndex)
{
    m_x = x;
    m_y = y;
    m_moveType = moveType;
    m_pChunk = pChunk;
    m_nChunkIndex = nChunkIndex;
    // Registration needs the pool, so Initialize must have run before; otherwise the chunk does
    // not learn of the point.
    if (pChunk && m_pManager)
        pChunk->AddEditShapePoint(m_pManager, m_nIndex);
}

void CEditShapePoint::Free()
{
    // The chunk and the staff drop the index while the pointers to them still stand; these are
    // cleared last.
    if (m_pChunk)
        m_pChunk->RemoveEditShapePoint(m_nIndex, false);
    if (m_pStaff)
        m_pStaff->RemoveEditShapePoint(m_nIndex);
    // The partner's link is cut only if it points back here, so a newer pairing of that point
    // survives.
    if (CEditShapePoint* pPair = GetPair(); pPair && pPair->m_nPair == m_nIndex)
        pPair->m_nPair = -1;
    m_nPair = -1;
    m_pChunk = nullptr;
    m_pStaff = nullptr;
}

void CEditShapePoint::ConnectWith(int32_t nIndex)
{
    if (!m_pManager || nIndex == m_nIndex)
        return;
    CEditShapePoint& other = (*m_pManager)[nIndex];
    // Former partners are released before the new link is made. With pairs 1-2 and 3-4, connecting
    // 1 with 3 leaves 2 and 4 unpaired.
    if (CEditShapePoint* pOld = GetPair(); pOld && pOld->m_nPair == m_nIndex)
        pOld->m_nPair = -1;
    if (CEditShapePoint* pOld = other.GetPair(); pOld && pOld->m_nPair == nIndex)
        pOld->m_nPair = -1;
    m_nPair = nIndex;
    other.m_nPair = m_nIndex;
}

CEditShapePoint* CEditShapePoint::GetPair() const
{
    return m_nPair < 0 || !m_pManager ? nullptr : &(*m_pManager)[m_nPair];
}

int TakeEditPoint(CEditShapePoint::Pool& pool, EditPointIndexList& list, CChunk* pChunk, int32_t x, int32_t y,
                  int nMoveType, int nKind)
{
    const int32_t index = pool.Take();
    pool[index].Set(x, y, static_cast<ESMoveType>(nMoveType), pChunk, nKind);
    list.push_back(index);
    return index;
}

int TakeStaffRelativeEditPoint(CEditShapePoint::Pool& pool, EditPointIndexList& list, CChunk* pChunk, int32_t x,
                               int32_t y, int nMoveType, int nKind, int32_t nOffset)
{
    const int index = TakeEditPoint(pool, list, pChunk, x, y, nMoveType, nKind);
    // The flag is added to those already set, and tells that the offset stored next applies.
    pool[index].SetFlags(pool[index].GetFlags() | CEditShapePoint::kStaffRelativeX);
    pool[index].SetOffset(nOffset);
    return index;
}

} // namespace vq
