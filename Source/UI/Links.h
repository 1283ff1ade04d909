#pragma once
// The web addresses of the online help. The program has no web site, so every address is empty
// in every interface language; the commands that open them stay enabled and open nothing.

#include "Mac/MacMFC/String.h"

namespace vq {

class CLinks
{
public:
    static CString OnlineHelpTableOfContents() { return CString(); }
    static CString OnlineHelpSearchByKeyword() { return CString(); }
    static CString OnlineHelpIndex() { return CString(); }
    static CString OnlineHelpKeyboardShortcuts() { return CString(); }
    static CString OnlineHelpMainPage() { return CString(); }
    static CString Updates() { return CString(); }
};

} // namespace vq
