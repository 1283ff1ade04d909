// The drag handles of a line staff's symbols. The staff keeps the index of every handle it
// took, including the lyric handle that belongs to no chunk, so that each one goes back to the
// score's pool when the staff rebuilds its handles or goes.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

// A line staff asks this of each of its records when it builds its handles, so the call is
// spared there.
[[gnu::always_inline]] inline void CreateRecordEditShapePoints(CStaffRect& rect, CEditShapePoint::Pool& pool,
                                                               std::vector<int>& list)
{
    CZAZStaff* pStaff = rect.GetStaff();
    CChunk* pChunk = rect.GetChunk();
    if (!pStaff || !pChunk)
        return;
    if (pChunk->GetTag() == CBarlineChunk::kTag && pStaff->IsOssia())
        return;
    pChunk->CreateEditShapePoints(pool, list, rect);
}

} // namespace

void CStaffRect::CalculateEditShapePoints(CEditShapePoint::Pool& pool, std::vector<int>& list)
{
    CreateRecordEditShapePoints(*this, pool, list);
}

void CZAZStaff::CalculateEditShapePoints()
{
    if (!m_pEditPointPool) {
        const CSystemManager* pManager = m_pStaff ? m_pStaff->GetSystemManager() : nullptr;
        const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
        CScore* pScore = pPart ? pPart->GetScore() : nullptr;
        if (pScore)
            m_pEditPointPool = &pScore->GetEditShapePoints();
    }
    // A staff laid out while another one lays out its handles again gives its own back first,
    // as the pool's run is in use.
    if (!m_pRectPool || !m_pEditPointPool || m_pEditPointPool->IsReusing()) {
        RemoveEditShapePoints();
        if (m_pRectPool && m_pEditPointPool)
            m_pEditPointPool->WithoutReuse([this] { BuildEditShapePoints(); });
        return;
    }
    // The handles of the previous layout are taken again in place where the same symbols ask
    // for them in the same order (all of them when nothing changed); those nobody took go back
    // to the pool. The result is that of giving them all back first: the same handles and
    // pairs, and each chunk's list ends with this staff's handles in the order they were taken.
    CEditShapePoint::Pool& pool = *m_pEditPointPool;
    m_bEditPointsReady = false;
    // Nothing asks the run for the handles it took: the staff's list holds them in that order.
    static thread_local std::vector<int> previous;
    previous.clear();
    CEditShapePoint::Pool::ReuseRun run;
    run.nStamp = pool.NewReuseStamp();
    run.pPrevious = &previous;
    for (int index : m_editPoints)
        pool[index].MarkReusable(run.nStamp);
    previous.swap(m_editPoints);
    m_editPoints.clear();
    pool.BeginReuse(&run);
    BuildEditShapePoints();
    pool.EndReuse();
    // Every handle taken again leaves the marked ones; when all were, none is left to give back.
    if (run.nReused == previous.size())
        return;
    for (int index : previous) {
        if (CEditShapePoint& point = pool[index]; point.IsReusable(run.nStamp)) {
            // Unlinked first, so that giving it back does not search the staff's new list.
            point.SetStaff(nullptr);
            pool.Return(index);
        }
    }
}

void CZAZStaff::BuildEditShapePoints()
{
    // The list is empty here and keeps its room from the staff's last handles.
    CEditShapePoint::Pool& pool = *m_pEditPointPool;
    for (const std::vector<int>* pList : {&m_objectRects, &m_barlineRects}) {
        for (int index : *pList)
            CreateRecordEditShapePoints((*m_pRectPool)[index], pool, m_editPoints);
    }
    if (!m_lyricRects.empty()) {
        const CStaffRect& first = (*m_pRectPool)[m_lyricRects.front()];
        if (const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(first.GetChunk()))
            pVE->CreateLyricEditShapePoints(pool, m_editPoints, first);
    }
    for (int index : m_editPoints)
        pool[index].SetStaff(this);
    DropSpareRoom(m_editPoints);
    m_bEditPointsReady = true;
}

void CZAZStaff::RemoveEditShapePoints()
{
    m_bEditPointsReady = false;
    if (!m_pEditPointPool)
        return;
    // Unlinked first, so that giving a point back does not edit the list being walked.
    std::vector<int> indexes;
    indexes.swap(m_editPoints);
    for (int index : indexes) {
        (*m_pEditPointPool)[index].SetStaff(nullptr);
        m_pEditPointPool->Return(index);
    }
    // The list keeps its room for the staff's next handles.
    if (m_editPoints.empty()) {
        indexes.clear();
        m_editPoints.swap(indexes);
    }
}

void CZAZStaff::RemoveEditShapePoint(int nIndex)
{
    m_editPoints.erase(std::remove(m_editPoints.begin(), m_editPoints.end(), nIndex), m_editPoints.end());
}

const std::vector<int>& CZAZStaff::GetEditPoints()
{
    if (!m_bEditPointsReady)
        CalculateEditShapePoints();
    return m_editPoints;
}

void CZAZStaff::DrawEditShapePoints(CScoreDC* pDC)
{
    if (!pDC)
        return;
    const std::vector<int>& points = GetEditPoints();
    if (!m_pEditPointPool)
        return;
    for (int index : points)
        pDC->DrawEditShapePoint(&(*m_pEditPointPool)[index]);
}

CEditShapePoint* CZAZStaff::FindEditShapePoint(const CPoint& point)
{
    const std::vector<int>& points = GetEditPoints();
    if (!m_pEditPointPool)
        return nullptr;
    for (int index : points) {
        CEditShapePoint& each = (*m_pEditPointPool)[index];
        if (std::llabs(static_cast<int64_t>(point.x) - each.m_nDrawnX) <= kEditPointHitDistance
            && std::llabs(static_cast<int64_t>(point.y) - each.m_nDrawnY) <= kEditPointHitDistance)
            return &each;
    }
    return nullptr;
}

CEditShapePoint* CZAZStaff::FindEditShapePoint(const EditShapeKey& key)
{
    const std::vector<int>& points = GetEditPoints();
    if (!m_pEditPointPool)
        return nullptr;
    for (int index : points) {
        if (CEditShapePoint& each = (*m_pEditPointPool)[index]; each.GetKey() == key)
            return &each;
    }
    return nullptr;
}

CEditShapePoint* CZAZStaff::FindEditShapePoint(ESMoveType moveType, int32_t nChunkIndex)
{
    const std::vector<int>& points = GetEditPoints();
    if (!m_pEditPointPool)
        return nullptr;
    for (int index : points) {
        CEditShapePoint& each = (*m_pEditPointPool)[index];
        if (each.GetMoveType() == moveType && each.GetChunkIndex() == nChunkIndex)
            return &each;
    }
    return nullptr;
}

void CZAZStaff::DoMultiMoveBy(CScoreOperator* pOperator, int32_t dx, int32_t dy, int32_t nChunkIndex,
                              ESMoveType moveType)
{
    const std::vector<int> indexes = GetEditPoints();
    if (!m_pEditPointPool)
        return;
    // A move may give handles back to the pool (a symbol that goes takes its handles along), so
    // the walk runs over a copy and skips a handle the staff no longer lists. A move that lays
    // the staff out again leaves its handles to be made again: they are, before the next one is
    // looked up, as a layout made them before.
    for (int index : indexes) {
        const std::vector<int>& listed = GetEditPoints();
        if (std::find(listed.begin(), listed.end(), index) == listed.end())
            continue;
        CEditShapePoint& each = (*m_pEditPointPool)[index];
        if (each.GetChunkIndex() == nChunkIndex && each.GetMoveType() == moveType && each.ReadyForMultiMove())
            each.MovePointBy(dx, dy, pOperator);
    }
}

} // namespace vq
