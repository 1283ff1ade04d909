// Drag handles drawn through the score drawing context. The context knows positions only; the
// handle keeps where it was drawn, which the line staff's hit test reads.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/EditShapePoint.h"

namespace vq {

void CScoreDC::DrawEditShapePoint(CEditShapePoint* pPoint)
{
    if (!pPoint)
        return;
    const CPoint drawn = DrawHandle(pPoint->GetX(), pPoint->GetY());
    pPoint->m_nDrawnX = drawn.x;
    pPoint->m_nDrawnY = drawn.y;
}

void CScoreDC::DrawEditShapePointConnection(CEditShapePoint* pPoint)
{
    const CEditShapePoint* pPair = pPoint ? pPoint->GetPair() : nullptr;
    if (!pPair)
        return;
    DrawEditShapePointConnection(pPoint->GetX(), pPoint->GetY(), pPair->GetX(), pPair->GetY());
}

} // namespace vq
