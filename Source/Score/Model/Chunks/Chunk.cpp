/*
 * Ties a symbol to its layout records, which live in shared pools and are known here only by
 * index. One list holds staff rectangles and a second, allocated on demand, holds edit points;
 * drawing, lookup and release all go through these lists. The rest are neutral answers that
 * derived symbols override, and the frame of saving, in which a symbol's own record is closed
 * before its sub-chunks are written.
 */
#include "Score/Model/Chunks/Chunk.h"

#include "Score/Drawing/ScoreDC.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"

#include <algorithm>

namespace vq {

CChunk::CChunk(uint32_t tag, uint32_t id) : CScoreObject(tag, id) {}

CChunk::~CChunk()
{
    // RemoveRect erases the index before it looks at the pool, so each pass shortens the list and
    // the loop ends even without a pool. The index is passed by value and outlives its list entry.
    while (!m_rects.empty())
        CChunk::RemoveRect(m_rects.front(), true);
    while (m_pEditPoints && !m_pEditPoints->indexes.empty())
        RemoveEditShapePoint(m_pEditPoints->indexes.front(), true);
}

void CChunk::CreateEditShapePoints(CRectManager<CEditShapePoint>&, std::vector<int>&, const CStaffRect&) {}

void CChunk::AddEditShapePoint(CRectManager<CEditShapePoint>* pPool, int32_t nIndex)
{
    if (!m_pEditPoints)
        m_pEditPoints = std::make_unique<EditPoints>();
    // One pool serves the whole list and the latest call sets it, so all handles of a chunk must
    // come from the same pool.
    m_pEditPoints->pPool = pPool;
    m_pEditPoints->indexes.push_back(nIndex);
}

void CChunk::RemoveEditShapePoint(int32_t nIndex, bool bFree)
{
    if (!m_pEditPoints)
        return;
    EditPointIndexes& indexes = m_pEditPoints->indexes;
    const auto found = std::find(indexes.begin(), indexes.end(), nIndex);
    if (found == indexes.end())
        return;
    indexes.remove(nIndex);
    // Giving the record back comes here again through its Free, and finds the index gone.
    if (bFree && m_pEditPoints->pPool)
        m_pEditPoints->pPool->Return(nIndex);
}

const CChunk::EditPointIndexes& CChunk::GetEditShapePointIndexes() const
{
    // A shared empty list lets callers walk the result without asking whether the chunk has
    // handles.
    static const EditPointIndexes none{};
    return m_pEditPoints ? m_pEditPoints->indexes : none;
}

void CChunk::RemoveRect(int32_t nIndex, bool bFree)
{
    const auto found = std::find(m_rects.begin(), m_rects.end(), nIndex);
    if (found == m_rects.end())
        return;
    // Only the first match goes, while RemoveEditShapePoint drops every occurrence. The record is
    // told to forget the chunk even when it is not given back to the pool.
    m_rects.erase(found);
    if (!m_pRectPool)
        return;
    (*m_pRectPool)[nIndex].ForgetChunk();
    if (bFree)
        m_pRectPool->Return(nIndex);
}

void CChunk::RemoveAllRects()
{
    m_rects.clear();
}

void CChunk::AddRect(CRectManager<CStaffRect>* pPool, int32_t nIndex)
{
    m_pRectPool = pPool;
    m_rects.push_back(nIndex);
}

void CChunk::DrawAll(CScoreDC* pDC, CZAZStaff* pFilter, unsigned int nFlags, bool bFlag)
{
    if (!m_pRectPool)
        return;
    // Drawing switches the current staff for each rectangle, so the caller's staff is kept here
    // and put back at the end.
    CZAZStaff* pRemembered = pDC->GetCurrentStaff();
    // A record's drawing may change the list (a symbol laid out again), so walk a copy.
    const TSmallList<int32_t, 2> rects = m_rects;
    for (const int32_t index : rects) {
        CStaffRect& rect = (*m_pRectPool)[index];
        pDC->SetCurrentStaff(rect.GetStaff());
        pDC->SetupDrawingPositionForStaff();
        // The current-staff bit is set or cleared, not just passed on: flags 1 become 9 on the
        // filter staff, and flags 9 become 1 on another staff.
        const bool current = !pFilter || pFilter == rect.GetStaff();
        rect.Draw(pDC, current ? nFlags | CScoreDC::kColorCurrentStaff : nFlags & ~CScoreDC::kColorCurrentStaff,
                  nullptr, bFlag);
    }
    pDC->SetCurrentStaff(pRemembered);
}

void CChunk::DrawAllOnStaff(CZAZStaff* pStaff, CScoreDC* pDC, CZAZStaff* pCurrent, unsigned int nFlags, bool bFlag)
{
    if (!m_pRectPool)
        return;
    CZAZStaff* pRemembered = pDC->GetCurrentStaff();
    // Unlike DrawAll, the context stays on pCurrent for the whole walk, and no drawing position is
    // set up for each rectangle.
    pDC->SetCurrentStaff(pCurrent);
    // A copy is walked for the same reason as in DrawAll.
    const TSmallList<int32_t, 2> rects = m_rects;
    for (const int32_t index : rects) {
        CStaffRect& rect = (*m_pRectPool)[index];
        if (rect.GetStaff() != pStaff)
            continue;
        const bool current = pCurrent == rect.GetStaff();
        rect.Draw(pDC, current ? nFlags | CScoreDC::kColorCurrentStaff : nFlags & ~CScoreDC::kColorCurrentStaff,
                  nullptr, bFlag);
    }
    pDC->SetCurrentStaff(pRemembered);
}

CStaffRect* CChunk::GetSingleStaffRect() const
{
    return m_rects.empty() || !m_pRectPool ? nullptr : &(*m_pRectPool)[m_rects.front()];
}

CStaffRect* CChunk::GetRectForStaff(const CZAZStaff* pStaff) const
{
    if (!m_pRectPool)
        return nullptr;
    for (const int32_t index : m_rects) {
        CStaffRect& rect = (*m_pRectPool)[index];
        if (!pStaff || rect.GetStaff() == pStaff)
            return &rect;
    }
    return nullptr;
}

void CChunk::Load(CZAZLoader&)
{
    // No field is read here; the ID lists must exist before a derived class fills them.
    PrepareLoadData();
}

bool CChunk::IsHidden() const
{
    return m_bHidden;
}

void CChunk::SetHiddenDirect(bool bHidden)
{
    m_bHidden = bHidden;
}

bool CChunk::RealizeMoveTo(const CEditShapePoint&, int32_t, int32_t, CScoreOperator*)
{
    // False tells the caller that the symbol did not take the move.
    return false;
}

uint32_t CChunk::GetImportantID() const
{
    return GetID();
}

bool CChunk::Remove(CScoreOperator*, CStaffRect*)
{
    return false;
}

void CChunk::ChangeVoice(CScoreOperator*, int) {}

bool CChunk::IsComplete() const
{
    return true;
}

int CChunk::GetVoice() const
{
    return -1;
}

CChunk* CChunk::FindSubChunkByID(uint32_t)
{
    return nullptr;
}

bool CChunk::IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int)
{
    return false;
}

int CChunk::GetSubCommand1(CStaffRect*)
{
    return 0;
}

int CChunk::GetSubCommand2(CStaffRect*)
{
    return 0;
}

int CChunk::GetSubCommand3(CStaffRect*)
{
    return 0;
}

int CChunk::GetSubCommand4(CStaffRect*)
{
    return 0;
}

bool CChunk::IsSimpleMeasureChunk() const
{
    return false;
}

bool CChunk::IsMeasureChunk() const
{
    return false;
}

void CChunk::Save(CZAZSaver& saver, bool bCopyOnly)
{
    saver.StartObject(GetTag(), GetID(), this);
    // A save that only learns the order of the records needs no contents: none of them writes
    // a record (one started inside another fails the stream). A note's contents still run,
    // as they bring its pitches up to date with the clef and accidentals in force.
    if (!saver.IsOrderOnly() || GetTag() == CNoteChunk::kTag || GetTag() == CTabulatureNoteChunk::kTag)
        SaveContents(saver, bCopyOnly);
    saver.FinishObject();
    // The sub-chunks come after FinishObject because records must not nest. They are visited in an
    // order-only save too, so that their records take their places in the order.
    SaveSubChunks(saver, bCopyOnly);
}

void CChunk::SaveSubChunks(CZAZSaver&, bool) {}

void CChunk::PrepareLoadData()
{
    m_IDLists.resize(kLoadListCount);
}

bool CChunk::IsSelectedForMove() const
{
    return IsSelected();
}

bool CChunk::IsLongChunkEnd() const
{
    return false;
}

void CChunk::SaveContents(CZAZSaver&, bool) {}

} // namespace vq
