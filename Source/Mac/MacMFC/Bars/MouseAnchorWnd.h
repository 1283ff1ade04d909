#pragma once
// The anchor window of middle-button auto-scrolling. It cannot be created here, so no timer
// ever reaches it.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CScrollView;

class _AFX_MOUSEANCHORWND : public CWnd
{
public:
    // Pan cursor ids; the last three stand for the kinds of panning.
    static constexpr uint32_t kFirstPanCursor = 30999;
    static constexpr uint32_t kPanBoth = 31011;
    static constexpr uint32_t kPanHorz = 31009;
    static constexpr uint32_t kPanVert = 31010;
    static constexpr uint64_t kTimerId = 10;

    explicit _AFX_MOUSEANCHORWND(CPoint& ptAnchor);

    bool Create(CScrollView* pParent);
    void SetBitmap(uint32_t nID);
    bool PreTranslateMessage(tagMSG* pMsg) override;
    void OnPaint() override;
    void OnTimer(uint64_t nIDEvent) override;

    DECLARE_MESSAGE_MAP()

    CRect m_rectDrag{0, 0, 0, 0};
    CPoint m_ptAnchor{0, 0};
    int32_t m_bQuitTracking = 0;
    uint32_t m_nAnchorID = 0;
    void* m_hAnchorCursor = nullptr;
};

} // namespace vq
