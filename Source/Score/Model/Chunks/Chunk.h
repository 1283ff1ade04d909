#pragma once
// Base of every notation symbol: a score object with a hidden flag that saves itself as one ZAZ
// record, followed by the records of its sub-chunks, and answers the queries that drawing and
// editing ask of every symbol.

#include "Score/File/ScoreObject.h"
#include "Score/Model/Chunks/SmallList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vq {

template <class T>
class CRectManager;
class CEditShapePoint;
class CScoreDC;
class CScoreOperator;
class CStaffRect;
class CZAZSaver;
class CZAZStaff;

class CChunk : public CScoreObject
{
public:
    // Load-time id lists every chunk prepares; classes fill the ones they use.
    static constexpr size_t kLoadListCount = 3;

    CChunk(uint32_t tag, uint32_t id);
    // Frees every rectangle and edit point the chunk still holds, so no line staff keeps a
    // record of it.
    ~CChunk() override;

    // Prepares the load-time id lists; classes read their fields after their base's.
    void Load(CZAZLoader& loader) override;

    virtual bool IsHidden() const;
    virtual void SetHiddenDirect(bool bHidden);
    virtual uint32_t GetImportantID() const;
    virtual void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) = 0;
    virtual bool Remove(CScoreOperator* pOperator, CStaffRect* pRect);
    // Forgets a rectangle index of the chunk, and frees the record when asked; an index the
    // chunk does not hold changes nothing.
    virtual void RemoveRect(int32_t nIndex, bool bFree);
    // Empties the list without touching the pool.
    virtual void RemoveAllRects();
    virtual void AddRect(CRectManager<CStaffRect>* pPool, int32_t nIndex);
    // A listed record laid out again goes last, as if given back and added anew.
    void MoveRectToEnd(int32_t nIndex) { MoveIndexToEnd(m_rects, nIndex); }
    // Adds the chunk's drag handles for one of its rectangles to the pool and the list; a
    // symbol without handles adds none.
    virtual void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                                       const CStaffRect& rect);
    // Moves the symbol so that the handle lies at (x, y), as undoable atoms on the operator;
    // answers whether the symbol took the move. A symbol without handles takes none.
    virtual bool RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator);
    // Remembers the pool and appends the index; called by the edit point when it is set.
    void AddEditShapePoint(CRectManager<CEditShapePoint>* pPool, int32_t nIndex);
    // Forgets every occurrence of the index, and frees the record when asked.
    void RemoveEditShapePoint(int32_t nIndex, bool bFree);
    // A listed handle laid out again goes last, as if given back and added anew.
    void MoveEditShapePointToEnd(int32_t nIndex)
    {
        if (m_pEditPoints)
            MoveIndexToEnd(m_pEditPoints->indexes, nIndex);
    }
    virtual void ChangeVoice(CScoreOperator* pOperator, int nVoice);
    // False for a symbol that lacks what it needs (a stem without notes); such chunks are
    // removed by the removal of incomplete symbols.
    virtual bool IsComplete() const;
    // 0 to 3, or -1 for a chunk that belongs to no voice.
    virtual int GetVoice() const;
    virtual CChunk* FindSubChunkByID(uint32_t id);
    virtual bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers);
    // The palette command that stands for the symbol.
    virtual int GetMainCommand(CStaffRect* pRect) = 0;
    virtual int GetSubCommand1(CStaffRect* pRect);
    virtual int GetSubCommand2(CStaffRect* pRect);
    virtual int GetSubCommand3(CStaffRect* pRect);
    virtual int GetSubCommand4(CStaffRect* pRect);
    virtual bool IsSimpleMeasureChunk() const;
    virtual bool IsMeasureChunk() const;
    // The chunk's record, then its sub-chunks' records. Copy only is set by the clipboard, whose
    // containers then write only what is marked to copy.
    virtual void Save(CZAZSaver& saver, bool bCopyOnly);
    virtual void SaveSubChunks(CZAZSaver& saver, bool bCopyOnly);
    // Makes the load-time id lists exactly kLoadListCount lists.
    virtual void PrepareLoadData();
    virtual bool IsSelectedForMove() const;
    virtual bool IsLongChunkEnd() const;
    // The record's fields after the id: each class writes its base's fields first.
    virtual void SaveContents(CZAZSaver& saver, bool bCopyOnly);

    // Draws every rectangle of the chunk on its line staff; the current-staff bit (8) is set for
    // the rectangles on the filter staff, or for all without a filter.
    void DrawAll(CScoreDC* pDC, CZAZStaff* pFilter, unsigned int nFlags, bool bFlag);
    // Draws only the rectangles on the given line staff.
    void DrawAllOnStaff(CZAZStaff* pStaff, CScoreDC* pDC, CZAZStaff* pCurrent, unsigned int nFlags, bool bFlag);
    CStaffRect* GetSingleStaffRect() const;
    // The first rectangle on the line staff; with no staff the first one.
    CStaffRect* GetRectForStaff(const CZAZStaff* pStaff) const;
    const TSmallList<int32_t, 2>& GetRectIndexes() const { return m_rects; }
    CRectManager<CStaffRect>* GetRectPool() const { return m_pRectPool; }
    // Most chunks with handles have one or two; an event has two for each of its rectangles.
    using EditPointIndexes = TSmallList<int32_t, 4>;
    const EditPointIndexes& GetEditShapePointIndexes() const;
    CRectManager<CEditShapePoint>* GetEditShapePointPool() const
    {
        return m_pEditPoints ? m_pEditPoints->pPool : nullptr;
    }

private:
    // Moves the index to the end of the list, or appends it when the list lacks it. Nearly every
    // chunk lists one or two: alone the index is last already, and of two it at most changes
    // places with the other, without a search.
    template <class Indexes>
    static void MoveIndexToEnd(Indexes& indexes, int32_t nIndex)
    {
        int32_t* pIndexes = indexes.data();
        const size_t nSize = indexes.size();
        if (nSize == 1 || (nSize == 2 && pIndexes[1] == nIndex))
            return;
        if (nSize == 2 && pIndexes[0] == nIndex) {
            std::swap(pIndexes[0], pIndexes[1]);
            return;
        }
        MoveIndexToEndBySearch(indexes, nIndex);
    }
    // The rest of MoveIndexToEnd, out of the layout's way.
    template <class Indexes>
    [[gnu::noinline]] static void MoveIndexToEndBySearch(Indexes& indexes, int32_t nIndex)
    {
        const auto found = std::find(indexes.begin(), indexes.end(), nIndex);
        if (found == indexes.end())
            indexes.push_back(nIndex);
        else
            std::rotate(found, found + 1, indexes.end());
    }

    // Only the symbols of a line staff whose shape is being edited have edit shape points: the
    // rest of a score's chunks pay one pointer for them. A first layout gives hundreds of
    // thousands of chunks their handles, so the handles' list comes from the score objects'
    // pool with its first few indexes in place.
    struct EditPoints
    {
        static void* operator new(std::size_t nSize) { return CScoreObjectPool::Allocate(nSize); }
        static void operator delete(void* p, std::size_t nSize) noexcept { CScoreObjectPool::Free(p, nSize); }

        EditPointIndexes indexes;
        CRectManager<CEditShapePoint>* pPool = nullptr;
    };

    // First, so that it fills the space after the base's fields.
    bool m_bHidden = false;
    TSmallList<int32_t, 2> m_rects;
    CRectManager<CStaffRect>* m_pRectPool = nullptr;
    std::unique_ptr<EditPoints> m_pEditPoints;
};

} // namespace vq
