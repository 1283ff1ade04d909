#pragma once
// The print-preview view: pages of a printing view shown scaled in a frame, zoomed out (one
// or two whole pages), middle or zoomed in. Preview is not offered, so nothing creates this
// view; it keeps the framework's paging and zoom logic.

#include "Mac/MacMFC/Print/PreviewDC.h"
#include "Mac/MacMFC/View/ScrollView.h"

#include <cstdint>

namespace vq {

class CCmdUI;
class CCursor;
class CDialogBar;
class CFrameWnd;
struct CPrintInfo;
struct CPrintPreviewState;

class CPreviewView : public CScrollView
{
    DECLARE_DYNAMIC(CPreviewView)

public:
    static constexpr uint32_t kZoomOut = 0;
    static constexpr uint32_t kZoomMiddle = 1;
    static constexpr uint32_t kZoomIn = 2;
    static constexpr int kMargin = 8;
    // The frame pane the preview view takes.
    static constexpr uint32_t kPaneId = 0xE900;
    static constexpr uint32_t kIdClose = 0xE300;
    static constexpr uint32_t kIdNumPage = 0xE301;
    static constexpr uint32_t kIdNext = 0xE302;
    static constexpr uint32_t kIdPrev = 0xE303;
    static constexpr uint32_t kIdPrint = 0xE304;
    static constexpr uint32_t kIdZoomIn = 0xE305;
    static constexpr uint32_t kIdZoomOut = 0xE306;
    static constexpr unsigned int kIdsOnePage = 61506;
    static constexpr unsigned int kIdsTwoPage = 61505;
    static constexpr int32_t kIdcArrow = 0x7F00;
    static constexpr int32_t kIdcMagnify = 0x7902;
    static constexpr uint32_t kHtClient = 1;

    struct PAGE_INFO
    {
        CRect rectScreen;
        CSize sizeUnscaled;
        CSize sizeScaleRatio;   // numerator cx over denominator cy
        CSize sizeZoomOutRatio; // numerator cx over denominator cy
    };

    CPreviewView();
    ~CPreviewView() override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    bool OnEraseBkgnd(CDC* pDC) override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnSize(uint32_t nType, int cx, int cy) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    virtual void CalcScaleRatio(CSize screenSize, CSize actualSize, CSize& ratio);
    virtual void PositionPage(uint32_t nPage);
    virtual void OnDisplayPageNumber(uint32_t nPage, uint32_t nPagesDisplayed);
    virtual void OnPreviewClose();
    virtual void OnNumPageChange();
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void OnPreviewPrint();
    virtual void OnZoomIn();
    virtual void OnZoomOut();
    virtual void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    virtual void OnUpdateNextPage(CCmdUI* pCmdUI);
    virtual void OnUpdatePrevPage(CCmdUI* pCmdUI);
    virtual void OnUpdateZoomIn(CCmdUI* pCmdUI);
    virtual void OnUpdateZoomOut(CCmdUI* pCmdUI);

    void SetPrintView(CView* pPrintView);
    CSize CalcPageDisplaySize();
    void SetScaledSize(uint32_t nPage);
    void SetZoomState(uint32_t nNewState, uint32_t nPage, CPoint point);
    void DoZoom(uint32_t nPage, CPoint point);
    // The shown page under a client point; the point becomes the page's unscaled units.
    bool FindPageRect(CPoint& point, uint32_t& nPage);
    void SetCurrentPage(uint32_t nPage, bool bClearRatios);

    CView* GetOrigView() const { return m_pOrigView; }
    uint32_t GetZoomState() const { return m_nZoomState; }
    uint32_t GetCurrentPage() const { return m_nCurrentPage; }
    uint32_t GetPageCount() const { return m_nPages; }

    DECLARE_MESSAGE_MAP()

protected:
    CView* m_pPrintView = nullptr;
    CView* m_pOrigView = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CDialogBar* m_pToolBar = nullptr;
    CPreviewDC m_dcPrint;
    CPrintInfo* m_pPreviewInfo = nullptr;
    uint32_t m_nZoomState = kZoomOut;
    uint32_t m_nMaxPages = 2;
    uint32_t m_nPages = 1;
    uint32_t m_nZoomOutPages = 1;
    uint32_t m_nCurrentPage = 1;
    int m_nSecondPageOffset = 0;
    bool m_bPageNumDisplayed = false;
    CCursor* m_hMagnifyCursor = nullptr;
    PAGE_INFO* m_pPageInfo;
    PAGE_INFO m_pageInfoArray[2];

private:
    // The page range of the job; false when there is no job to page through.
    bool PageRange(uint32_t& nMin, uint32_t& nMax) const;
    void ClearRatios();
};

// Asks the frame's preview pane to close the preview.
void _AfxPreviewCloseProc(CFrameWnd* pFrameWnd);

} // namespace vq
