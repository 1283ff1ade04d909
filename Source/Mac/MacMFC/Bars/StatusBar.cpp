/*
 * Keeps the panes of a status bar as an array in m_pData with m_nCount entries, reached by index
 * or by command id. Style and text changes go through SetPaneText, which owns the text copies and
 * hands the text to the default window procedure. The window's own text messages are served from
 * the first pane with id 0. Creation and drawing are stubs, and CStatusBarCtrl answers its queries
 * with empty results.
 */
#include "Mac/MacMFC/Bars/StatusBar.h"

#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kWmSetText = 0x000C;
constexpr uint32_t kWmGetText = 0x000D;
constexpr uint32_t kWmGetTextLength = 0x000E;
constexpr uint32_t kSbSetMinHeight = 0x0408;
constexpr uint32_t kHtClient = 1;
constexpr uint32_t kHtBottomRight = 17;
constexpr uint32_t kSwpFrameChange = 0x33; // no move, no size, no activation, frame changed
constexpr uint32_t kPreCreateClearBits = 0x7F80;
constexpr int kTopInsetReduction = 2;

bool SameText(const char* pszOld, const char* pszNew)
{
    // Null and the empty string count as the same text, since SetPaneText stores an empty text as
    // null.
    const bool bOldEmpty = pszOld == nullptr || *pszOld == '\0';
    if (pszNew == nullptr)
        return bOldEmpty;
    return bOldEmpty ? *pszNew == '\0' : std::strcmp(pszOld, pszNew) == 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_NCCALCSIZE()
ON_MESSAGE(kWmSetText, OnSetText)
ON_MESSAGE(kWmGetText, OnGetText)
ON_MESSAGE(kWmGetTextLength, OnGetTextLength)
ON_MESSAGE(kSbSetMinHeight, OnSetMinHeight)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    m_cyTopBorder = 2;
}

CStatusBar::~CStatusBar()
{
    auto* pPanes = static_cast<AFX_STATUSPANE*>(m_pData);
    for (int i = 0; pPanes != nullptr && i < m_nCount; ++i) {
        std::free(pPanes[i].pszText);
        pPanes[i].pszText = nullptr;
    }
}

// Gives null for a bar without panes or an index outside 0 to m_nCount - 1; the methods that take
// an index rely on this for their range check.
const AFX_STATUSPANE* CStatusBar::GetPanePtr(int nIndex) const
{
    if (m_pData == nullptr || nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    return static_cast<const AFX_STATUSPANE*>(m_pData) + nIndex;
}

AFX_STATUSPANE* CStatusBar::GetPanePtr(int nIndex)
{
    return const_cast<AFX_STATUSPANE*>(static_cast<const CStatusBar*>(this)->GetPanePtr(nIndex));
}

AFX_STATUSPANE* CStatusBar::TextPane()
{
    const int nIndex = CommandToIndex(0);
    return nIndex >= 0 ? GetPanePtr(nIndex) : nullptr;
}

bool CStatusBar::CreateEx(CWnd*, uint32_t, uint32_t, uint32_t)
{
    return false;
}

bool CStatusBar::SetIndicators(const uint32_t*, int)
{
    return false;
}

int CStatusBar::CommandToIndex(uint32_t nIDFind) const
{
    // With duplicate ids the lowest index wins. The pane is used unchecked, which needs m_pData to
    // be set whenever m_nCount is above 0.
    for (int i = 0; i < m_nCount; ++i) {
        if (GetPanePtr(i)->nID == nIDFind)
            return i;
    }
    return -1;
}

uint32_t CStatusBar::GetItemID(int nIndex) const
{
    const AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    return pPane != nullptr ? pPane->nID : 0;
}

void CStatusBar::GetItemRect(int, tagRECT*) const {}

uint32_t CStatusBar::GetPaneStyle(int nIndex) const
{
    const AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    return pPane != nullptr ? pPane->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, uint32_t nStyle)
{
    AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    if (pPane == nullptr || pPane->nStyle == nStyle)
        return;
    pPane->nStyle = nStyle;
    // The flag gets SetPaneText past its same-text shortcut, so the unchanged text is sent again
    // with the new style, which must already be stored by then.
    pPane->nFlags |= AFX_STATUSPANE::kNeedsUpdate;
    const CString strText(pPane->pszText != nullptr ? pPane->pszText : "");
    SetPaneText(nIndex, strText.GetString(), true);
}

void CStatusBar::GetPaneInfo(int nIndex, uint32_t& nID, uint32_t& nStyle, int& cxWidth) const
{
    const AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    // A bad index leaves the three outputs untouched, so callers need to set them beforehand.
    if (pPane == nullptr)
        return;
    nID = pPane->nID;
    nStyle = pPane->nStyle;
    cxWidth = pPane->cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, uint32_t nID, uint32_t nStyle, int cxWidth)
{
    AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    if (pPane == nullptr)
        return;
    bool bChanged = false;
    pPane->nID = nID;
    if (pPane->nStyle != nStyle) {
        // A change of the stretch bit sets bChanged instead of resending the text. From 0x100 to
        // 0x04000100 the XOR is 0x04000000, which lacks the stretch bit, so there the text goes
        // out again at once.
        if (((pPane->nStyle ^ nStyle) & SBPS_STRETCH) != 0) {
            bChanged = true;
        } else {
            pPane->nStyle = nStyle;
            pPane->nFlags |= AFX_STATUSPANE::kNeedsUpdate;
            const CString strText(pPane->pszText != nullptr ? pPane->pszText : "");
            SetPaneText(nIndex, strText.GetString(), true);
        }
        pPane->nStyle = nStyle;
    }
    if (cxWidth != pPane->cxText) {
        pPane->cxText = cxWidth;
        bChanged = true;
    }
    if (bChanged)
        UpdateAllPanes(true, false);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString strText;
    GetPaneText(nIndex, strText);
    return strText;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    const AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    rString = (pPane != nullptr && pPane->pszText != nullptr) ? pPane->pszText : "";
}

bool CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, bool bUpdate)
{
    AFX_STATUSPANE* pPane = GetPanePtr(nIndex);
    if (pPane == nullptr)
        return false;
    // Equal text is skipped unless the pane is still marked, for example by an earlier call with
    // bUpdate false; then it has to be sent all the same.
    if ((pPane->nFlags & AFX_STATUSPANE::kNeedsUpdate) == 0 && SameText(pPane->pszText, lpszNewText))
        return true;

    // The new text may be the pane's own, so it is copied before the old one goes.
    char* pszCopy = nullptr;
    if (lpszNewText != nullptr && *lpszNewText != '\0') {
        const size_t nLength = std::strlen(lpszNewText);
        pszCopy = static_cast<char*>(std::malloc(nLength + 1));
        // The old text is still in place here, so a failed allocation leaves the pane as it was.
        if (pszCopy == nullptr)
            return false;
        std::memcpy(pszCopy, lpszNewText, nLength + 1);
    }
    std::free(pPane->pszText);
    pPane->pszText = pszCopy;

    if (bUpdate) {
        pPane->nFlags &= ~AFX_STATUSPANE::kNeedsUpdate;
        // The style's low 16 bits share the value with the index, so an index must stay below 256
        // to keep clear of SBPS_NOBORDERS. Style 0x04000200 at index 2 gives 0x0202; the disabled
        // bit is cut off by the mask and shows as a null text instead.
        const uint64_t wParam = (pPane->nStyle & 0xFFFF) | static_cast<uint32_t>(nIndex);
        const char* pszSent = (pPane->nStyle & SBPS_DISABLED) != 0 ? nullptr : pPane->pszText;
        DefWindowProc(kMsgSetText, wParam, reinterpret_cast<int64_t>(pszSent));
    } else {
        pPane->nFlags |= AFX_STATUSPANE::kNeedsUpdate;
    }
    return true;
}

void CStatusBar::UpdateAllPanes(bool, bool) {}

bool CStatusBar::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    // Matches just a bottom bar whose only border is the top one: 0x8200 becomes 0x8000, so the
    // base class sees a bar without borders.
    if ((m_dwStyle & 0xFF00) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        m_dwStyle &= ~kPreCreateClearBits;
    return CControlBar::PreCreateWindow(cs);
}

CSize CStatusBar::CalcFixedLayout(bool, bool)
{
    return CSize(0, 0);
}

void CStatusBar::CalcInsideRect(CRect&, bool) const {}

void CStatusBar::OnBarStyleChange(uint32_t dwOldStyle, uint32_t dwNewStyle)
{
    // The XOR leaves the bits that differ. Only a border change affects the frame around the
    // client area, so other style changes need no recalculation.
    if (((dwOldStyle ^ dwNewStyle) & CBRS_BORDER_ANY) != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, kSwpFrameChange);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd*, bool) {}

void CStatusBar::DrawItem(tagDRAWITEMSTRUCT*) {}

void CStatusBar::OnNcCalcSize(bool, tagNCCALCSIZE_PARAMS* lpncsp)
{
    // Starting from an empty rectangle, the base class call yields plain insets, which are then
    // added to the proposed rectangle. The base version is named because this class's own override
    // does nothing. A top inset of 4 moves the top by 2.
    CRect rect(0, 0, 0, 0);
    CControlBar::CalcInsideRect(rect, true);
    if (lpncsp == nullptr)
        return;
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top - kTopInsetReduction;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

uint32_t CStatusBar::OnNcHitTest(CPoint point)
{
    // Everything except the bottom right size corner is reported as client area, whatever the base
    // class finds.
    return CControlBar::OnNcHitTest(point) == kHtBottomRight ? kHtBottomRight : kHtClient;
}

void CStatusBar::OnNcPaint()
{
    EraseNonClient();
}

void CStatusBar::OnPaint()
{
    Default();
}

void CStatusBar::OnSize(uint32_t, int, int)
{
    Default();
}

void CStatusBar::OnWindowPosChanging(tagWINDOWPOS* lpWndPos)
{
    // The base class sees a bar without borders during this call. The whole style word is put
    // back, so a change made to m_dwStyle meanwhile is lost.
    const uint32_t dwStyle = m_dwStyle;
    m_dwStyle &= ~CBRS_BORDER_ANY;
    CControlBar::OnWindowPosChanging(lpWndPos);
    m_dwStyle = dwStyle;
}

int64_t CStatusBar::OnSetText(uint64_t, int64_t lParam)
{
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    SetPaneText(nIndex, reinterpret_cast<const char*>(lParam));
    return 0;
}

int64_t CStatusBar::OnGetText(uint64_t wParam, int64_t lParam)
{
    const auto nMaxLen = static_cast<size_t>(wParam);
    auto* lpszDest = reinterpret_cast<char*>(lParam);
    if (nMaxLen == 0 || lpszDest == nullptr)
        return 0;
    const AFX_STATUSPANE* pPane = TextPane();
    const char* pszText = (pPane != nullptr && pPane->pszText != nullptr) ? pPane->pszText : "";
    // The result counts the terminator: a text of 5 bytes in a large enough buffer returns 6, and
    // an empty text returns 1.
    const size_t nCopied = CopyTextToBuffer(lpszDest, nMaxLen, pszText, std::strlen(pszText));
    return static_cast<int64_t>(nCopied) + 1;
}

int64_t CStatusBar::OnGetTextLength(uint64_t, int64_t)
{
    const AFX_STATUSPANE* pPane = TextPane();
    // Unlike the result of OnGetText, this length leaves out the terminator.
    return (pPane != nullptr && pPane->pszText != nullptr) ? static_cast<int64_t>(std::strlen(pPane->pszText)) : 0;
}

int64_t CStatusBar::OnSetMinHeight(uint64_t wParam, int64_t)
{
    // The value is stored for GetMinHeight; CalcFixedLayout returns an empty size whatever it is.
    m_nMinHeight = static_cast<int32_t>(wParam);
    return 0;
}

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

CStatusBarCtrl::CStatusBarCtrl() = default;
CStatusBarCtrl::~CStatusBarCtrl() = default;

bool CStatusBarCtrl::Create(uint32_t, const tagRECT&, CWnd*, uint32_t)
{
    return false;
}

bool CStatusBarCtrl::CreateEx(CWnd* pParentWnd, uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, uint32_t nID)
{
    bool bResult = Create(dwStyle, rect, pParentWnd, nID);
    // The extended style needs an existing window, so Create goes first; when such a style is
    // given, ModifyStyleEx decides the result.
    if (bResult && dwExStyle != 0)
        bResult = ModifyStyleEx(0, dwExStyle);
    return bResult;
}

bool CStatusBarCtrl::SetIcon(int, void*)
{
    return false;
}

// The queries below are window messages of the common control; the message shim answers 0.
CString CStatusBarCtrl::GetText(int, int* pType) const
{
    if (pType != nullptr)
        *pType = 0;
    return CString();
}

int CStatusBarCtrl::GetText(char*, int, int* pType) const
{
    if (pType != nullptr)
        *pType = 0;
    return 0;
}

int CStatusBarCtrl::GetTextLength(int, int* pType) const
{
    if (pType != nullptr)
        *pType = 0;
    return 0;
}

bool CStatusBarCtrl::GetBorders(int*) const
{
    return false;
}

bool CStatusBarCtrl::GetBorders(int&, int&, int&) const
{
    return false;
}

CString CStatusBarCtrl::GetTipText(int) const
{
    return CString();
}

} // namespace vq
