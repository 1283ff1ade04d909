/*
 * Composes a document window's title and lays out its splitter and status bar. A title update goes
 * to the main frame first, then joins the document's title, the window number and the view title
 * into the text of this window. Creation is left to the base class.
 */
#include "UI/ChildFrame.h"

#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/Window/WindowFunctions.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"

namespace vq {

namespace {

// The length of the longest prefix of the text, at most nMax bytes, that ends on a character
// boundary: a cut inside a UTF-8 sequence would leave a broken character in the title.
size_t Utf8PrefixLength(const std::string& strText, size_t nMax)
{
    if (strText.size() <= nMax)
        return strText.size();
    // The byte at nLength is the first one cut off; while it continues a character, the cut moves
    // back. With a limit of 5, "abcdé" (6 bytes) is cut to "abcd".
    size_t nLength = nMax;
    while (nLength > 0 && (static_cast<unsigned char>(strText[nLength]) & 0xC0) == 0x80)
        --nLength;
    return nLength;
}

} // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

bool CChildFrame::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CChildFrame::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

std::string CChildFrame::ComposeTitle(const std::string& strTitle, int nWindow, const std::string& strViewTitle)
{
    constexpr size_t kMax = static_cast<size_t>(kMaxTitleLength);
    std::string strText = strTitle.substr(0, Utf8PrefixLength(strTitle, kMax));
    if (nWindow > 0) {
        const std::string strNumber = ":" + std::to_string(nWindow);
        // The number is added whole or not at all. "Song", window 2 and " : Piano" give "Song:2 :
        // Piano"; the view title is outside the limit.
        if (strText.size() + strNumber.size() <= kMax)
            strText += strNumber;
    }
    strText += strViewTitle;
    return strText;
}

void CChildFrame::PlaceSplitter(CWnd& splitter, int cx, int cy)
{
    int nSplitterHeight = cy;
    if (m_pStatusBar != nullptr) {
        static_cast<CWnd*>(m_pStatusBar)
            ->MoveWindow(0, cy - kStatusBarHeight, cx - kScrollBarExtent, kStatusBarHeight, true);
        nSplitterHeight = cy - kStatusBarHeight;
    }
    // A splitter without a window yet is skipped, though the bar has already been placed.
    if (splitter.m_hWnd != nullptr)
        splitter.MoveWindow(0, 0, cx, nSplitterHeight, true);
}

void CChildFrame::OnUpdateFrameTitle(bool bAddToTitle)
{
    // The main frame is told even when bAddToTitle is false; only this window's own title then
    // stays unchanged.
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame())
        pMDIFrame->OnUpdateFrameTitle(bAddToTitle);
    CDocument* pDocument = GetActiveDocument();
    if (!bAddToTitle)
        return;
    // Without a document the frame's own title stands in.
    const CString strTitle = pDocument != nullptr ? pDocument->GetTitle() : m_strTitle;
    const std::string strText = ComposeTitle(strTitle.GetString(), m_nWindow, m_strViewTitle.GetString());
    AfxSetWindowText(m_hWnd, strText.c_str());
}

} // namespace vq
