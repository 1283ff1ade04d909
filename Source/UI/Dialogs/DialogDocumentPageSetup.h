#pragma once
// The page set-up dialog of a document: the place of its page-layout library, which the reset
// to factory settings deletes, and, until the dialog itself is built, a modal run that says so
// and leaves the page-template set as its opener gave it.

#include "Mac/MacMFC/String.h"
#include "Score/Page/PageInfoManager.h"

#include <cstdint>

namespace vq {

class CWnd;

class CDialogDocumentPageSetup
{
public:
    // The end code of Apply; an opener takes the set back after it as after OK.
    static constexpr int kIdApply = 20900;

    // The parent is not used yet: the stand-in shows only a message box.
    explicit CDialogDocumentPageSetup(CWnd* /*pParent*/ = nullptr) {}

    // The page-layout file "pages.vqp" in the folder "Pages" of the user's data folder; with
    // the flag set the folder and its missing parents are created first.
    static CString CreateFullFileName(bool bCreate);

    // Shows that the dialog is not there yet and answers Cancel (2): the set stays unchanged.
    int DoModal();

    // The set being edited and the number of parts of the score, given by the opener.
    CPageInfoManager m_pageTemplates;
    int32_t m_nParts = 0;
};

} // namespace vq
