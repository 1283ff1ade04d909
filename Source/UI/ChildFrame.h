#pragma once
// The document window of the main frame: a frame of one view (or split view) of a document in
// a sub-window of the MDI area, and the base of every document window of the program. It adds
// a view title to the window title, a text a view puts after the document's name, such as the
// part or track it shows.

#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/String.h"

#include <string>

namespace vq {

class CChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)

public:
    CChildFrame();
    ~CChildFrame() override;

    bool PreCreateWindow(tagCREATESTRUCTA& cs) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnUpdateFrameTitle(bool bAddToTitle) override;

    // The window title of a document (or frame) title, a window number (none at 0 or below)
    // and a view title: the title is cut to kMaxTitleLength bytes on a character boundary,
    // the number is left out when it would not fit, and the view title follows in full.
    static std::string ComposeTitle(const std::string& strTitle, int nWindow, const std::string& strViewTitle);

    // Lays a frame out that is a splitter over a status bar: the bar takes the bottom rows (short
    // of the corner a scroll bar leaves), the splitter the rest; the whole area without a bar.
    void PlaceSplitter(CWnd& splitter, int cx, int cy);

    // Written whole by whoever sets it, separator included (" : Piano"); empty for none.
    CString m_strViewTitle;

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
