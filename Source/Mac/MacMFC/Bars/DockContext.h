#pragma once
// The docking companion of one control bar. Dragging and tracking need native window
// tracking, which this platform does not offer, so the loops do nothing; what remains are the
// decisions taken at the end of a drag and when docking is toggled.

#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class CControlBar;
class CDockBar;
class CFrameWnd;

class CDockContext
{
public:
    // The float position's x while no float position has been remembered.
    static constexpr int32_t kUnsetPosition = static_cast<int32_t>(0x80000000u);
    // Control ids of the frame's four dock bars.
    static constexpr uint32_t kFirstDockBarId = 0xE81B;
    static constexpr uint32_t kLastDockBarId = 0xE81E;

    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    virtual void StartDrag(CPoint pt);
    void OnKey(int nChar, bool bDown);
    void CancelLoop();
    virtual void StartResize(int nHitTest, CPoint pt);
    void Stretch(CPoint pt);
    virtual void ToggleDocking();
    void InitLoop();
    void DrawFocusRect(bool bRemoveRect = false);
    bool Track();
    void EndDrag();
    void EndResize();
    uint32_t CanDock();
    CDockBar* GetDockBar(uint32_t dwOverDockStyle);
    void UpdateState(bool* pFlag, bool bNewValue);

    CPoint m_ptLast{0, 0};
    CRect m_rectLast{0, 0, 0, 0};
    CSize m_sizeLast{0, 0};
    bool m_bDitherLast = false;
    CRect m_rectDragHorz{0, 0, 0, 0};
    CRect m_rectDragVert{0, 0, 0, 0};
    CRect m_rectFrameDragHorz{0, 0, 0, 0};
    CRect m_rectFrameDragVert{0, 0, 0, 0};
    CControlBar* m_pBar = nullptr;
    CFrameWnd* m_pDockSite = nullptr;
    uint32_t m_dwDockStyle = 0;
    uint32_t m_dwOverDockStyle = 0;
    uint32_t m_dwStyle = 0;
    bool m_bFlip = false;
    bool m_bForceFrame = false;
    bool m_bDragging = false;
    int m_nHitTest = 0;
    uint32_t m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    uint32_t m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos{kUnsetPosition, 0};
};

} // namespace vq
