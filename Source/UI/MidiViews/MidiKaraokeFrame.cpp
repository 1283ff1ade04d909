/*
 * Opens the karaoke window over the full width and the top third of the main window's maximize
 * rectangle.
 */
#include "UI/MidiViews/MidiKaraokeFrame.h"

#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Window/WinWindows.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiKaraokeFrame, CMidiBaseFrame)

CMidiKaraokeFrame::CMidiKaraokeFrame() = default;

CMidiKaraokeFrame::~CMidiKaraokeFrame() = default;

bool CMidiKaraokeFrame::PreCreateWindow(tagCREATESTRUCTA& cs)
{
    if (!CMidiBaseFrame::PreCreateWindow(cs))
        return false;
    // If the main window is no CMDIFrameWnd, the placement set by the base class stays.
    if (const auto* pMainFrame = dynamic_cast<const CMDIFrameWnd*>(AfxGetMainWnd())) {
        const CRect area = pMainFrame->GetMaximizeRect();
        cs.x = area.left;
        cs.y = area.top;
        cs.cx = area.Width();
        cs.cy = area.Height() / 3;
    }
    return true;
}

} // namespace vq
