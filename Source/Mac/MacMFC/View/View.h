#pragma once
// A view: the window that shows a document inside a frame. It joins its document when
// created and leaves it when destroyed, routes commands on to the document, draws through
// OnDraw with a device context prepared by OnPrepareDC, and carries the printing hooks.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CCmdUI;
class CDocument;
class CPreviewView;
class CSplitterWnd;
struct CPrintInfo;
struct CPrintPreviewState;
struct CRuntimeClass;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    // The initial-update message a frame sends to its descendants.
    static constexpr uint32_t kMsgInitialUpdate = 0x0364;
    // The extended client-edge style that replaces a view's border.
    static constexpr uint32_t kWsBorder = 0x00800000;
    static constexpr uint32_t kWsExClientEdge = 0x200;

    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Only the document calls this, when it adds or removes the view.
    void MacSetDocument(CDocument* pDocument) { m_pDocument = pDocument; }

    bool IsView() const override;
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                CWnd* pParentWnd, uint32_t nID, CCreateContext* pContext = nullptr) override;
    using CWnd::CreateEx;
    bool CreateEx(uint32_t dwExStyle, const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle,
                  const tagRECT& rect, CWnd* pParentWnd, uint32_t nID, void* lpParam = nullptr) override;
    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    void CalcWindowRect(tagRECT* lpClientRect, uint32_t nAdjustType = 0) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    int OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message) override;
    void PostNcDestroy() override;

    static CSplitterWnd* GetParentSplitter(const CWnd* pWnd, bool bAnyState);

    // Printing hooks and view operations, with the behaviour of a plain view.
    virtual void Mac_SetupPrintPage(CPrintInfo* pInfo);
    virtual bool Mac_IsPrintToPDF();
    virtual CString Mac_CreatePrintToPDFFilePath();
    virtual bool IsSelected(const CObject* pDocItem) const;
    virtual bool OnScroll(uint32_t nScrollCode, uint32_t nPos, bool bDoScroll = true);
    virtual bool OnScrollBy(CSize sizeScroll, bool bDoScroll = true);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    virtual void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(uint32_t nState, CFrameWnd* pFrameWnd);
    virtual void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint);
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, CPoint point, CPreviewView* pView);
    virtual void OnUpdateSplitCmd(CCmdUI* pCmdUI);
    virtual bool OnSplitCmd(uint32_t nID);
    virtual void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);
    virtual bool OnNextPaneCmd(uint32_t nID);
    virtual void OnFilePrint();
    virtual void OnFilePrintPreview();

    // Asks the user for the job (or directs it to a PDF file); false when cancelled.
    bool DoPreparePrinting(CPrintInfo* pInfo);
    bool DoPrintPreview(uint32_t nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    // Prints the pages of the job's range; false when the printer could not start.
    bool MacPrintJob(CPrintInfo* pInfo);

    void OnDraw(CDC* pDC) override = 0;

    DECLARE_MESSAGE_MAP()

protected:
    void MacBindToParent(CWnd* pParentWnd, uint32_t nID);
    // The handler of the initial-update message.
    int64_t OnInitialUpdateMsg(uint64_t wParam, int64_t lParam);
    // Queues a refresh of every command's enabled and checked state after the current event.
    void PostCommandStateRefresh();

    CDocument* m_pDocument = nullptr;
};

} // namespace vq
