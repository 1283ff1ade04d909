// The window class's scroll bars.

#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Window/WndInternal.h"

namespace vq {

using namespace wnd_impl;

// Scroll bars.

int CWnd::SetScrollPos(int nBar, int nPos, bool bRedraw)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    // Without a control for nBar nothing moves and the answer is 1, not a position.
    if (pBar == nullptr)
        return 1;
    return pBar->SetScrollPos(nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    const CScrollBar* pBar = GetScrollBarCtrl(nBar);
    // Zero stands both for a bar at position 0 and for a missing control, so the result alone
    // cannot tell the two apart.
    return pBar != nullptr ? pBar->GetScrollPos() : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, bool bRedraw)
{
    // Without a control the range is dropped, and the caller gets no sign of it.
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    // A missing control makes the question go to the window handle instead. The ::vq:: in that
    // call is needed, because inside the class the plain name finds the members and hides the free
    // function.
    if (const CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::vq::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::GetScrollLimit(int nBar)
{
    // Both start at 0, so the limit is 0 if the call below writes nothing.
    int nMin = 0;
    int nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    // The limit is the upper end of the range as it stands: 10 to 200 gives 200, with no page size
    // taken off.
    return nMax;
}

bool CWnd::SetScrollInfo(int nBar, tagSCROLLINFO* lpScrollInfo, bool bRedraw)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == nullptr)
        return false;
    // True tells only that nBar has a control; the outcome of the bar's own call is not passed on.
    pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    return true;
}

bool CWnd::GetScrollInfo(int nBar, tagSCROLLINFO* lpScrollInfo, uint32_t nMask)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    // Both pointers are tested before the structure is touched, so this early false leaves it
    // unchanged.
    if (pBar == nullptr || lpScrollInfo == nullptr)
        return false;
    // The size and mask overwrite whatever the caller put there, so nMask alone decides what is
    // asked for.
    lpScrollInfo->cbSize = sizeof(tagSCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return pBar->GetScrollInfo(lpScrollInfo, nMask) != 0;
}

void CWnd::EnableScrollBarCtrl(int nBar, bool bEnable)
{
    constexpr int kBothBars = 3;
    // Bar 0 and bar 1 are visited in turn, and 3 selects both. With nBar 1 the first round is
    // skipped and the second acts; a value such as 2 matches neither, and nothing happens.
    for (int nEach : {0, 1}) {
        if (nBar != kBothBars && nEach != nBar)
            continue;
        // A bar with a control is enabled or disabled through that control's window, while a bar
        // without one is shown or hidden on this window.
        if (CScrollBar* pBar = GetScrollBarCtrl(nEach)) {
            // Disabling also empties the range. Enabling does not bring the old range back, so the
            // caller must set it again.
            if (!bEnable)
                pBar->SetScrollRange(0, 0, true);
            ::vq::EnableWindow(pBar->m_hWnd, bEnable);
        } else {
            ::vq::ShowScrollBar(m_hWnd, nEach, bEnable ? 1 : 0);
        }
    }
}

int CWnd::ScrollWindowEx(int dx, int dy, const tagRECT* lpRectScroll, const tagRECT* lpRectClip, CRgn* prgnUpdate,
                         tagRECT* lpRectUpdate, uint32_t flags)
{
    return ::vq::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, prgnUpdate, lpRectUpdate, flags);
}

CCursor* CWnd::SetCursor(CCursor* pCursor)
{
    return ::vq::SetCursor(pCursor, m_hWnd);
}

// Moves no child window: the three leading arguments are ignored, and the one effect is to answer
// a query through lpRectParam.
void CWnd::RepositionBars(uint32_t, uint32_t, uint32_t, uint32_t nFlags, tagRECT* lpRectParam,
                          const tagRECT* lpRectClient, bool bStretch)
{
    constexpr uint32_t kRepositionQuery = 1;
    constexpr uint32_t kLayoutOnly = 0x8000;
    CRect rectClient;
    // A rectangle from the caller takes precedence over the window's client area.
    if (lpRectClient != nullptr)
        rectClient = *lpRectClient;
    else
        GetClientRect(&rectClient);
    // The layout flag is masked out first, so 0x8001 counts as a query just as 1 does, while 0 or
    // 2 leaves lpRectParam untouched. With bStretch the answer is the whole rectangle, with
    // nothing taken off for bars; otherwise it is all zeros.
    if ((nFlags & ~kLayoutOnly) == kRepositionQuery && lpRectParam != nullptr)
        *lpRectParam = bStretch ? static_cast<tagRECT>(rectClient) : tagRECT{0, 0, 0, 0};
}

QIcon* CWnd::GetIcon(bool bBigIcon) const
{
    constexpr uint32_t kMsgGetIcon = 127;
    // The icon travels as the integer result of the message and is turned back into a pointer
    // here; wParam 1 asks for the big icon, 0 for the small one.
    return PointerOf<QIcon*>(static_cast<uint64_t>(::vq::SendMessage(m_hWnd, kMsgGetIcon, bBigIcon ? 1 : 0, 0)));
}

QIcon* CWnd::SetIcon(QIcon* hIcon, bool bBigIcon)
{
    constexpr uint32_t kMsgSetIcon = 128;
    // The icon goes out in lParam, and the message's answer is returned as an icon pointer, which
    // need not be hIcon.
    return PointerOf<QIcon*>(static_cast<uint64_t>(
        ::vq::SendMessage(m_hWnd, kMsgSetIcon, bBigIcon ? 1 : 0, reinterpret_cast<int64_t>(hIcon))));
}

// The argument type picks the result: this overload reports success, the void* one below reports
// false. A bare nullptr fits both equally and does not compile.
bool CWnd::ExecuteDlgInit(const char*)
{
    return true;
}

bool CWnd::ExecuteDlgInit(void*)
{
    return false;
}

// True here does not mean that a window exists, since no handle is made.
bool CWnd::CreateDlg(const char*, CWnd*)
{
    return true;
}

CPoint CWnd::GetCaretPos()
{
    return CPoint(0, 0);
}

CDC* CWnd::GetWindowDC()
{
    return nullptr;
}

CDC* CWnd::GetDCEx(CRgn*, uint32_t)
{
    return nullptr;
}

// The result is null and the paint structure is left unwritten, so a caller must test the result
// before it draws or reads the structure.
CDC* CWnd::BeginPaint(tagPAINTSTRUCT*)
{
    return nullptr;
}

void CWnd::EndPaint(tagPAINTSTRUCT*) {}

bool CWnd::GetWindowPlacement(tagWINDOWPLACEMENT*) const
{
    return false;
}

bool CWnd::SetWindowPlacement(const tagWINDOWPLACEMENT*)
{
    return false;
}

void CWnd::ActivateTopParent() {}

void CWnd::CancelToolTips(bool) {}

bool CWnd::PrepareForHelp()
{
    return false;
}

CWnd* CWnd::GetSafeOwner(CWnd*, QWidget**)
{
    return nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return nullptr;
}

bool CWnd::SetMenu(CMenu*)
{
    return false;
}

void CWnd::DrawMenuBar() {}

CMenu* CWnd::GetSystemMenu(bool) const
{
    return nullptr;
}

bool CWnd::HiliteMenuItem(CMenu*, uint32_t, uint32_t)
{
    return false;
}

void CWnd::DragAcceptFiles(bool) {}

uint32_t CWnd::ArrangeIconicWindows()
{
    return 0;
}

int CWnd::SetWindowRgn(void*, bool)
{
    return 0;
}

int CWnd::GetWindowRgn(void*) const
{
    return 0;
}

// The rectangle keeps its coordinates; no offset between the two windows is applied.
void CWnd::MapWindowPoints(CWnd*, tagRECT*) const {}

void CWnd::MapWindowPoints(CWnd*, tagPOINT*, uint32_t) const {}

void CWnd::CenterWindow(CWnd*) {}

void CWnd::SetRedraw(bool) {}

// The rectangle is not written, so its contents mean nothing after this call.
bool CWnd::GetUpdateRect(tagRECT*, bool)
{
    return false;
}

int CWnd::GetUpdateRgn(CRgn*, bool)
{
    return 0;
}

void CWnd::InvalidateRgn(CRgn*, bool) {}

void CWnd::ValidateRect(const tagRECT*) {}

void CWnd::ValidateRgn(CRgn*) {}

bool CWnd::LockWindowUpdate()
{
    return false;
}

void CWnd::UnlockWindowUpdate() {}

void CWnd::ShowOwnedPopups(bool) {}

void CWnd::ScrollWindow(int, int, const tagRECT*, const tagRECT*) {}

bool CWnd::DrawAnimatedRects(int, const tagRECT*, const tagRECT*)
{
    return false;
}

bool CWnd::DrawCaption(CDC*, const tagRECT*, uint32_t)
{
    return false;
}

CWnd* CWnd::ChildWindowFromPoint(CPoint) const
{
    return nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(CPoint, uint32_t) const
{
    return nullptr;
}

CWnd* CWnd::WindowFromPoint(CPoint)
{
    return nullptr;
}

CWnd* CWnd::FindWindow(const char*, const char*)
{
    return nullptr;
}

CWnd* CWnd::FindWindowEx(QWidget*, QWidget*, const char*, const char*)
{
    return nullptr;
}

bool CWnd::IsChild(const CWnd*) const
{
    return false;
}

// The null result says nothing about the previous parent, and the parent stays as it was.
CWnd* CWnd::SetParent(CWnd*)
{
    return nullptr;
}

bool CWnd::FlashWindow(bool)
{
    return false;
}

bool CWnd::ChangeClipboardChain(QWidget*)
{
    return false;
}

QWidget* CWnd::SetClipboardViewer()
{
    return nullptr;
}

bool CWnd::OpenClipboard()
{
    return false;
}

CWnd* CWnd::GetOpenClipboardWindow()
{
    return nullptr;
}

CWnd* CWnd::GetClipboardOwner()
{
    return nullptr;
}

CWnd* CWnd::GetClipboardViewer()
{
    return nullptr;
}

void CWnd::CreateCaret(CBitmap*) {}

void CWnd::CreateSolidCaret(int, int) {}

void CWnd::CreateGrayCaret(int, int) {}

void CWnd::SetCaretPos(CPoint) {}

void CWnd::HideCaret() {}

void CWnd::ShowCaret() {}

void CWnd::Print(CDC*, uint32_t) const {}

void CWnd::PrintClient(CDC*, uint32_t) const {}

bool CWnd::SetWindowContextHelpId(uint32_t)
{
    return false;
}

uint32_t CWnd::GetWindowContextHelpId() const
{
    return 0;
}

bool CWnd::DragDetect(CPoint) const
{
    return false;
}

bool CWnd::EnableToolTips(bool)
{
    return false;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd*, bool) const
{
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd*, bool) const
{
    return nullptr;
}

int CWnd::DlgDirList(char*, int, int, uint32_t)
{
    return 0;
}

int CWnd::DlgDirListComboBox(char*, int, int, uint32_t)
{
    return 0;
}

bool CWnd::DlgDirSelect(char*, int, int)
{
    return false;
}

bool CWnd::DlgDirSelectComboBox(char*, int, int)
{
    return false;
}

bool CWnd::GrayCtlColor(CDC*, CWnd*, uint32_t, CBrush*, uint32_t)
{
    return false;
}

// False leaves the command to the caller.
bool CWnd::HandleFloatingSysCommand(uint32_t, int64_t)
{
    return false;
}

} // namespace vq
