#pragma once
// The points of the controller lanes a line staff shows over its staff: one record per chord
// on the velocity lane and one per tempo symbol on the tempo lane, pooled like the staff
// rectangles. Unlike a staff rectangle a lane record does not register with its chunk: the
// lanes are rebuilt from the staff's rectangles whenever they are needed.

#include "Mac/MacMFC/Rect.h"
#include "Score/Page/RectManager.h"

#include <algorithm>
#include <cstdint>

namespace vq {

class CChunk;
class CZAZStaff;

template <class Self>
class CControllerRect
{
public:
    using Pool = CRectManager<Self>;

    void Initialize(Pool* pPool, int32_t nIndex)
    {
        m_pPool = pPool;
        m_nIndex = nIndex;
        m_pStaff = nullptr;
        m_pChunk = nullptr;
    }
    void Set(CChunk* pChunk, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nAnchorX)
    {
        m_rect = CRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        m_nAnchorX = nAnchorX;
        m_pChunk = pChunk;
    }
    void SetChunk(CChunk* pChunk) { m_pChunk = pChunk; }
    void SetStaff(CZAZStaff* pStaff) { m_pStaff = pStaff; }
    void Free() { m_pPool = nullptr; }

    const CRect& GetRect() const { return m_rect; }
    CChunk* GetChunk() const { return m_pChunk; }
    CZAZStaff* GetStaff() const { return m_pStaff; }
    Pool* GetPool() const { return m_pPool; }
    int32_t GetIndex() const { return m_nIndex; }
    int32_t GetAnchorX() const { return m_nAnchorX; }

protected:
    CRect m_rect{0, 0, 0, 0};
    CZAZStaff* m_pStaff = nullptr;
    CChunk* m_pChunk = nullptr;
    Pool* m_pPool = nullptr;
    int32_t m_nIndex = -1;
    int32_t m_nAnchorX = 0;
};

class CVelocityControllerRect : public CControllerRect<CVelocityControllerRect>
{
public:
    CVelocityControllerRect() = default;
    CVelocityControllerRect(const CRect& rect, int32_t nAnchorX)
    {
        m_rect = rect;
        m_nAnchorX = nAnchorX;
    }
};

class CTempoControllerRect : public CControllerRect<CTempoControllerRect>
{};

} // namespace vq
