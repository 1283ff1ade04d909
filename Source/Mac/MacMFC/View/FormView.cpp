#include "Mac/MacMFC/View/FormView.h"

#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

constexpr uint32_t kDefaultFormStyle = 0x50800000; // child, visible, border
constexpr uint32_t kWsCaption = 0x00C00000;
constexpr uint32_t kWsExClientEdgeBit = 0x200;
constexpr uint32_t kSwpNoZOrderNoActivate = 0x0004 | 0x0010;

} // namespace

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
ON_WM_SETFOCUS()
ON_WM_CREATE()
END_MESSAGE_MAP()

CFormView::CFormView(const char*) {}

CFormView::CFormView(uint32_t nIDTemplate)
    : m_lpszTemplateName(reinterpret_cast<const char*>(static_cast<uintptr_t>(nIDTemplate)))
{}

bool CFormView::Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                       CWnd* pParentWnd, uint32_t nID, CCreateContext* pContext)
{
    m_pCreateContext = pContext;
    if (dwStyle == 0)
        dwStyle = kDefaultFormStyle;
    QWidget* hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    tagCREATESTRUCTA cs = MakeCreateStruct(pContext, hwndParent, rect, dwStyle, lpszWindowName, lpszClassName);
    if (!PreCreateWindow(cs)) {
        m_pCreateContext = nullptr;
        return false;
    }

    MacBindToParent(pParentWnd, nID);
    const int nResult = OnCreate(&cs);
    m_pCreateContext = nullptr;
    // A form whose view could not be made is not a form.
    if (nResult != 0)
        return false;

    ModifyStyle(0, static_cast<uint32_t>(cs.style) & kWsCaption, 0);
    ModifyStyleEx(0, cs.dwExStyle & kWsExClientEdgeBit, 0);
    SetDlgCtrlID(static_cast<int>(nID));

    CRect rectWindow;
    GetClientRect(&rectWindow);
    SetScrollSizes(kMmText, CSize(rectWindow.Width(), rectWindow.Height()));

    if (!ExecuteDlgInit(m_lpszTemplateName))
        return false;

    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kSwpNoZOrderNoActivate);
    if ((dwStyle & kWsVisible) != 0)
        ShowWindow(5);
    return true;
}

int CFormView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (lpCreateStruct != nullptr)
        lpCreateStruct->lpCreateParams = m_pCreateContext;
    return CScrollView::OnCreate(lpCreateStruct);
}

void CFormView::OnInitialUpdate()
{
    UpdateData(false);
    CScrollView::OnInitialUpdate();
}

bool CFormView::SaveFocusControl()
{
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus != nullptr && m_hWnd != nullptr && m_hWnd->isAncestorOf(pFocus)) {
        m_hWndFocus = pFocus;
        return true;
    }
    return false;
}

void CFormView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (!SaveFocusControl())
        CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnActivateFrame(uint32_t nState, CFrameWnd*)
{
    if (nState == 0)
        SaveFocusControl();
}

void CFormView::OnSetFocus(CWnd*) {}

void CFormView::OnDraw(CDC*) {}

bool CFormView::PreTranslateMessage(tagMSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return true;
    CFrameWnd* pTopLevel = GetTopLevelFrame();
    if (pTopLevel != nullptr && pTopLevel->m_bHelpMode)
        return false;
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsFrameWnd() && pParent->PreTranslateMessage(pMsg))
            return true;
    }
    return false;
}

} // namespace vq
