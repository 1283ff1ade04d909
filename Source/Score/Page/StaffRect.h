#pragma once
// Layout records of the staves and lines: the rectangle of a symbol (or of one part of it) on a
// line staff, which the staff draws and hit tests search, and the staff-property button of a
// part staff on a line. Both live in the score's pools.

#include "Mac/MacMFC/Rect.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/RectManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq {

class CChunk;
class CEditShapePoint;
class CScoreDC;
class CStaff;
class CZAZStaff;
class CZAZSystem;

class CStaffRect
{
public:
    using Pool = CRectManager<CStaffRect>;
    static constexpr int32_t kLyricRect = 0x10;
    static constexpr int32_t kBarlineRect = 0x20;

    void Initialize(Pool* pPool, int32_t nIndex);
    // The normalised rectangle of the two corners and where the chunk anchors its symbol.
    // The chunk learns of the record, so that it can give it back when it goes.
    void Set(CChunk* pChunk, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nAnchorX)
    {
        m_rect = CRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        m_nAnchorX = nAnchorX;
        SetChunk(pChunk);
    }
    void SetChunk(CChunk* pChunk)
    {
        // A reused record set by its former chunk goes to the end of the chunk's list, where a
        // record taken anew would be put.
        if (m_nReuseStamp == kReusedUnset && pChunk && pChunk == m_pChunk) {
            m_nReuseStamp = 0;
            pChunk->MoveRectToEnd(m_nIndex);
            return;
        }
        SetOtherChunk(pChunk);
    }
    void SetStaff(CZAZStaff* pStaff) { m_pStaff = pStaff; }
    // The chunk forgets the record; called by the pool when the record is given back.
    void Free();
    // A line staff laying out again marks the records it holds; a marked record still in use
    // is taken again (Reuse) in place of a free one, and keeps its place in its chunk's list
    // when the same chunk sets it, as if it were given back and taken anew.
    void MarkReusable(uint32_t nStamp) { m_nReuseStamp = nStamp; }
    bool IsReusable(uint32_t nStamp) const { return m_pPool && m_nReuseStamp == nStamp; }
    void Reuse()
    {
        // As Initialize, but still listed by its chunk until a chunk sets it.
        m_pStaff = nullptr;
        m_nKindFlags = 0;
        m_pRelatedChunk = nullptr;
        m_nReuseStamp = kReusedUnset;
    }
    // A reused record that no chunk set again leaves its former chunk, as a new record has none.
    void DropFormerChunk();
    // The chunk gave the record up; the record only forgets it.
    void ForgetChunk() { m_pChunk = nullptr; }

    // Draws the chunk's part of the record with the colour flags of the line staff, plus the
    // chunk's selected, highlighted and hidden bits; nothing outside the clip, when given.
    void Draw(CScoreDC* pDC, unsigned int nFlags, const CRect* pClip, bool bFlag);
    // A lyric record between its neighbours on the line (either may be null).
    void DrawLyric(CScoreDC* pDC, const CStaffRect* pPrev, const CStaffRect* pNext);
    // Every record of the chunk, on whatever line staff it lies.
    void DrawAll(CScoreDC* pDC, CZAZStaff* pFilter, unsigned int nFlags, bool bFlag);
    // The chunk's drag handles for this record; none for a record on no line staff, nor for a
    // barline on an ossia staff, whose barlines belong to the staff it accompanies.
    void CalculateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list);
    void Highlight();
    void Unhighlight();

    int GetVoice() const;
    bool IsOperationRealizable(unsigned int nToolFlags, unsigned int nCommand, unsigned int nModifiers);
    // Whether the rectangle's centre lies in this one grown by half its size, edges included.
    bool ClippingRects(const CRect& rect) const;
    // Larger y is higher.
    bool IsInUpperPart(int32_t y) const { return (m_rect.top + m_rect.bottom) / 2 < y; }

    const CRect& GetRect() const { return m_rect; }
    CChunk* GetChunk() const { return m_pChunk; }
    CZAZStaff* GetStaff() const { return m_pStaff; }
    Pool* GetPool() const { return m_pPool; }
    int32_t GetIndex() const { return m_nIndex; }

    CRect m_rect{0, 0, 0, 0};
    int32_t m_nAnchorX = 0;
    int32_t m_nKindFlags = 0;
    CChunk* m_pRelatedChunk = nullptr;

private:
    // SetChunk for a record that is new, or reused and set by another chunk than its former one.
    void SetOtherChunk(CChunk* pChunk);

    CZAZStaff* m_pStaff = nullptr;
    CChunk* m_pChunk = nullptr;
    Pool* m_pPool = nullptr;
    int32_t m_nIndex = 0;
    // The stamp of the layout that may take the record again; kReusedUnset from its reuse
    // until a chunk sets it.
    uint32_t m_nReuseStamp = 0;
    static constexpr uint32_t kReusedUnset = UINT32_MAX;
};

class CStaffPropRect
{
public:
    using Pool = CRectManager<CStaffPropRect>;

    void Initialize(Pool* pPool, int32_t nIndex);
    void Set(int32_t x, int32_t y, CStaff* pStaff, CZAZSystem* pLine, CZAZStaff* pLineStaff);
    void Free() { m_pPool = nullptr; }

    CStaff* m_pStaff = nullptr;
    CZAZStaff* m_pLineStaff = nullptr;
    CZAZSystem* m_pLine = nullptr;
    Pool* m_pPool = nullptr;
    int32_t m_nIndex = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    CRect m_button{0, 0, 0, 0};
};

} // namespace vq
