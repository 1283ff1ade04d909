#pragma once
// A view with a scrollable content of a given size in device pixels. Its widget is a
// VQQtScrollArea whose scroll bars are the frame's scroll-bar controls.

#include "Mac/MacMFC/View/View.h"

#include <memory>

namespace vq {

class CBrush;
class CCursor;

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)

public:
    // Map modes this view tells apart; all others draw in pixels too.
    static constexpr int kMmText = 1;
    static constexpr int kMmAnisotropic = 8;
    static constexpr int kMmScaleToFit = -1;
    static constexpr uint32_t kWsHScroll = 0x00100000;
    static constexpr uint32_t kWsVScroll = 0x00200000;
    // Width of a scroll bar that the view must make room for itself.
    static constexpr int kScrollBarExtent = 15;

    static const CSize sizeDefault;

    CScrollView();
    ~CScrollView() override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnDestroy() override;

    void SetScrollSizes(int nMapMode, tagSIZE sizeTotal, const tagSIZE& sizePage = sizeDefault,
                        const tagSIZE& sizeLine = sizeDefault);
    void SetScaleToFitSize(tagSIZE sizeTotal);
    void GetDeviceScrollSizes(int& nMapMode, tagSIZE& sizeTotal, tagSIZE& sizePage, tagSIZE& sizeLine) const;
    CPoint GetDeviceScrollPosition() const;
    CPoint GetScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void ScrollToPosition(tagPOINT pt);
    void ScrollToDevicePosition(tagPOINT ptDev);
    void CenterOnPoint(CPoint ptCenter);
    void SetCentering(bool bCenter) { m_bCenter = bCenter; }

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void UpdateBars();
    bool GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb);
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove, bool bInsideClient);

    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    bool OnScroll(uint32_t nScrollCode, uint32_t nPos, bool bDoScroll = true) override;
    bool OnScrollBy(CSize sizeScroll, bool bDoScroll = true) override;
    bool OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt) override;
    bool DoMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt);
    virtual CSize GetWheelScrollDistance(CSize sizeDistance, bool bHorz, bool bVert);
    virtual int64_t HandleMButtonDown(uint64_t wParam, int64_t lParam);

    void CheckScrollBars(bool& bHasHorzBar, bool& bHasVertBar) const;
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void ResizeParentToFit(bool bShrinkOnly = true);
    CCursor* SetCursor(CCursor* pCursor);
    void Update() override;
    using CWnd::Update;
    void CalcWindowRect(tagRECT* lpClientRect, uint32_t nAdjustType = 0) override;
    // The client area is the scroll area's viewport.
    void GetClientRect(tagRECT* lpRect) const override;

    DECLARE_MESSAGE_MAP()

protected:
    // The window's scroll bars are the view's scroll-bar controls.
    int MacGetBarPos(int nBar) const;
    void MacSetBarPos(int nBar, int nPos);
    int MacGetBarLimit(int nBar) const;
    void MacEnableBar(int nBar, bool bEnable);
    void MacScrollWindow(int dx, int dy);

    std::unique_ptr<CWnd> m_pAnchorWindow;
    int m_nMapMode = 0;
    CSize m_totalLog{0, 0};
    CSize m_totalDev{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    bool m_bCenter = false;
    bool m_bInsideUpdate = false;
};

} // namespace vq
