#pragma once
// The bar that holds the docked control bars on one side of a frame or inside a floating
// mini-frame. It makes no window of its own, so docking here is bookkeeping: the rows of the
// bars array, with the place holders that remember where a bar was docked.

#include "Mac/MacMFC/Bars/ControlBar.h"
#include "Mac/MacMFC/PtrArray.h"

namespace vq {

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)

public:
    // Entries below this are no pointers: 0 separates rows, 1 to 0xFFFF are place holders.
    static constexpr uintptr_t kFirstPointer = 0x10000;

    explicit CDockBar(bool bFloating = false);
    ~CDockBar() override;

    virtual bool Create(CWnd* pParentWnd, uint32_t dwStyle, uint32_t nID);
    virtual int GetDockedVisibleCount() const;
    virtual void OnNcCalcSize(bool bCalcValidRects, tagNCCALCSIZE_PARAMS* lpncsp);

    bool IsDockBar() const override;
    CSize CalcFixedLayout(bool bStretch, bool bHorz) override;
    int64_t OnSizeParent(uint64_t wParam, int64_t lParam) override;
    void OnWindowPosChanging(tagWINDOWPOS* lpWndPos) override;
    void OnNcPaint() override;
    void OnPaint() override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;

    CControlBar* GetDockedControlBar(int nPos) const;
    int GetDockedCount() const;
    // The first index other than nPosExclude whose entry is the bar (or place-holder id).
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
    void DockControlBar(CControlBar* pBar, const tagRECT* lpRect = nullptr);
    // nAddPlaceHolder: 1 leave a place holder, 0 none (and drop an old one), -1 keep existing.
    bool RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);
    void ReDockControlBar(CControlBar* pBar, const tagRECT* lpRect);
    void ShowAll(bool bShow);

    DECLARE_MESSAGE_MAP()

    bool m_bFloating = false;
    CPtrArray m_arrBars;
    bool m_bLayoutQuery = false;
    CRect m_rectLayout{0, 0, 0, 0};

private:
    // Removes the entry and, when the entries before and at its index are then both row
    // separators, one of them.
    void RemoveEntryAndSeparator(int nPos);
};

} // namespace vq
