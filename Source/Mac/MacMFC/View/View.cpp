/*
 * Ties a window to a document and to the frame or splitter around it. Create binds the view to its
 * parent and then runs OnCreate, which adds the view to the document named in the creation
 * context; the destructor removes it again. Commands the view does not handle go on to the
 * document, and activation is reported to the nearest parent frame. Drawing and printing both end
 * in OnDraw, while many of the other handlers are empty defaults for subclasses.
 */
#include "Mac/MacMFC/View/View.h"

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Frame/PushRoutingFrame.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Splitter/SplitterWnd.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtCore/QCoreApplication>
#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

constexpr int kSbHorz = 0;
constexpr int kSbVert = 1;
constexpr int kMaNoActivate = 3;
constexpr int kMaNoActivateAndEat = 4;
constexpr uint32_t kIdSplit = 0xE135;
constexpr uint32_t kIdNextPane = 0xE150;
constexpr uint32_t kIdPrevPane = 0xE151;
// A pane id holds the column in its low four bits and the row in the next four, which
// GetScrollBarCtrl relies on.
constexpr uint32_t kIdFirstPane = 0xE900;
constexpr uint32_t kIdLastPane = 0xE9FF;
constexpr uint32_t kIdFirstHScroll = 0xEA00;
constexpr uint32_t kIdFirstVScroll = 0xEA10;

// The nearest frame among the window's parents; the view may have no widget of its own.
CFrameWnd* ParentFrameOf(const CWnd* pWnd)
{
    // The search starts at the parent, so a window is never its own result.
    for (CWnd* pParent = pWnd->GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsFrameWnd())
            return dynamic_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_COMMAND_EX(kIdSplit, OnSplitCmd)
ON_UPDATE_COMMAND_UI(kIdSplit, OnUpdateSplitCmd)
ON_COMMAND_EX(kIdNextPane, OnNextPaneCmd)
ON_UPDATE_COMMAND_UI(kIdNextPane, OnUpdateNextPaneMenu)
ON_COMMAND_EX(kIdPrevPane, OnNextPaneCmd)
ON_UPDATE_COMMAND_UI(kIdPrevPane, OnUpdateNextPaneMenu)
ON_MESSAGE(kMsgInitialUpdate, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    // The document must not keep a pointer to a deleted view.
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

bool CView::IsView() const
{
    return true;
}

bool CView::OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers come first; the document sees only what they leave unhandled.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    if (m_pDocument == nullptr)
        return false;
    CPushRoutingView push(this);
    return m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CView::Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                   CWnd* pParentWnd, uint32_t nID, CCreateContext* pContext)
{
    NOT_IMPLEMENTED_WARN("VQMacView HIView API");
    // Comes before OnCreate, so that the parent is already known to the handlers that run there.
    MacBindToParent(pParentWnd, nID);

    QWidget* hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    tagCREATESTRUCTA cs = MakeCreateStruct(pContext, hwndParent, rect, dwStyle, lpszWindowName, lpszClassName);
    // A view whose creation failed must not be taken for a working one.
    return OnCreate(&cs) == 0;
}

// A view has no widget of its own until its subclass makes one; it starts as its parent's
// child under the given id.
void CView::MacBindToParent(CWnd* pParentWnd, uint32_t nID)
{
    m_hWnd = nullptr;
    m_hControlWidget = nullptr;
    m_hWindowWidget = nullptr;
    if (pParentWnd != nullptr)
        pParentWnd->MacSetChild(static_cast<int>(nID), this);
    m_pParentWnd = pParentWnd;
}

// Makes nothing and reports success; the real work is in Create.
bool CView::CreateEx(uint32_t, const char*, const char*, uint32_t, const tagRECT&, CWnd*, uint32_t, void*)
{
    return true;
}

bool CView::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr || cs.lpszClass[0] == '\0') {
        AfxEndDeferRegisterClass(8);
        cs.lpszClass = "AfxFrameOrView70s";
    }
    // A plain border is traded for the extended client edge. Only the border bit is cleared; the
    // other style bits stay.
    if ((static_cast<uint32_t>(cs.style) & kWsBorder) != 0) {
        cs.dwExStyle |= kWsExClientEdge;
        cs.style = static_cast<int32_t>(static_cast<uint32_t>(cs.style) & ~kWsBorder);
    }
    return true;
}

void CView::CalcWindowRect(tagRECT*, uint32_t) {}

// Panes of a splitter share bars: one horizontal bar for each column and one vertical bar for each
// row. Pane 0xE912 is row 1, column 2, so its horizontal bar is 0xEA02 and its vertical bar
// 0xEA11. A view outside a splitter gets the bars of its frame. The result is null for an id
// outside the pane range, for an unknown bar number, or when there is no frame.
CScrollBar* CView::GetScrollBarCtrl(int nBar) const
{
    if (CSplitterWnd* pSplitter = GetParentSplitter(this, true)) {
        const uint32_t nID = static_cast<uint32_t>(GetDlgCtrlID());
        if (nID < kIdFirstPane || nID > kIdLastPane)
            return nullptr;
        int nChildID = 0;
        if (nBar == kSbHorz)
            nChildID = static_cast<int>(kIdFirstHScroll + (nID & 0xF));
        else if (nBar == kSbVert)
            nChildID = static_cast<int>(kIdFirstVScroll + ((nID - kIdFirstPane) >> 4));
        else
            return nullptr;
        return dynamic_cast<CScrollBar*>(pSplitter->GetDlgItem(nChildID));
    }
    CFrameWnd* pFrame = ParentFrameOf(this);
    if (pFrame == nullptr)
        return nullptr;
    if (nBar == kSbHorz)
        return pFrame->MacGetScroll(false);
    if (nBar == kSbVert)
        return pFrame->MacGetScroll(true);
    return nullptr;
}

int CView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The cast is unchecked, so lpCreateParams must be null or point to a CCreateContext.
    auto* pContext = lpCreateStruct != nullptr ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = ParentFrameOf(this);
    // Clears the frame's active view before the base class tears the window down, or the frame
    // would go on pointing to it.
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, true);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // Must come before OnDraw, because a subclass sets up the context here, for instance for its
    // scroll position.
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, uint32_t nHitTest, uint32_t message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class refuses activation, the frame's active view stays as it was.
    if (nResult == kMaNoActivate || nResult == kMaNoActivateAndEat)
        return nResult;
    if (CFrameWnd* pFrame = ParentFrameOf(this))
        pFrame->SetActiveView(this, true);
    return nResult;
}

void CView::PostCommandStateRefresh()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp == nullptr)
        return;
    // Posting delays the update until the event loop runs again, after the current activation or
    // destruction is over. The task captures nothing of the view, so it may run after the view is
    // gone. Qt deletes the event after delivery.
    QCoreApplication::postEvent(pApp, new VQQtTaskEventTmpl<void>([] { VQQtActionManager::Get()->UpdateCommandUI(); }),
                                Qt::NormalEventPriority);
}

void CView::PostNcDestroy()
{
    PostCommandStateRefresh();
    // The view must have been allocated with new, and nothing may touch it after this call.
    delete this;
}

// Only the direct parent counts as the splitter. With bAnyState false, a minimized window anywhere
// up the parent chain also makes the result null.
CSplitterWnd* CView::GetParentSplitter(const CWnd* pWnd, bool bAnyState)
{
    if (pWnd == nullptr)
        return nullptr;
    CWnd* pParent = pWnd->GetParent();
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(pParent);
    if (pSplitter == nullptr)
        return nullptr;
    if (!bAnyState) {
        for (CWnd* pAncestor = pParent; pAncestor != nullptr; pAncestor = pAncestor->GetParent()) {
            if (pAncestor->IsIconic())
                return nullptr;
        }
    }
    return pSplitter;
}

void CView::Mac_SetupPrintPage(CPrintInfo*) {}

bool CView::Mac_IsPrintToPDF()
{
    return false;
}

CString CView::Mac_CreatePrintToPDFFilePath()
{
    return CString();
}

bool CView::IsSelected(const CObject*) const
{
    return false;
}

bool CView::OnScroll(uint32_t, uint32_t, bool)
{
    return false;
}

bool CView::OnScrollBy(CSize, bool)
{
    return false;
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    // kMaxPage stands for an unknown page count, in which case only page 1 continues. With a
    // maximum of 5 the flag is 1 on whichever page is current; with kMaxPage it is 1 on page 1 and
    // 0 on page 2. A missing print dialog counts as unknown.
    const int nMaxPage = pInfo->m_pPD != nullptr ? pInfo->m_pPD->maxPage() : CPrintInfo::kMaxPage;
    pInfo->m_bContinuePrinting = (nMaxPage != CPrintInfo::kMaxPage || pInfo->m_nCurPage == 1) ? 1 : 0;
}

void CView::OnInitialUpdate()
{
    // No sender and no hint: by default this just invalidates the whole view.
    OnUpdate(nullptr, 0, nullptr);
}

int64_t CView::OnInitialUpdateMsg(uint64_t, int64_t)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnActivateView(bool bActivate, CView*, CView*)
{
    // Focus is taken only inside the active top-level window, so activating a view in the
    // background does not steal it. The command refresh below follows deactivation as well.
    if (bActivate && IsTopParentActive())
        SetFocus();
    PostCommandStateRefresh();
}

void CView::OnActivateFrame(uint32_t, CFrameWnd*) {}

void CView::OnUpdate(CView*, int64_t, CObject*)
{
    Invalidate(true);
}

bool CView::OnPreparePrinting(CPrintInfo*)
{
    return true;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    // By default a page gets the same drawing as the screen; paging is left to subclasses.
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrintPreview(CDC*, CPrintInfo*, CPoint, CPreviewView*) {}
void CView::OnUpdateSplitCmd(CCmdUI*) {}

bool CView::OnSplitCmd(uint32_t)
{
    // False means not handled, so OnCmdMsg passes the command on to the document.
    return false;
}

void CView::OnUpdateNextPaneMenu(CCmdUI*) {}

bool CView::OnNextPaneCmd(uint32_t)
{
    return false;
}

} // namespace vq
