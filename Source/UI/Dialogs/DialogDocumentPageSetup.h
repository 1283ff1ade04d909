#pragma once
// The page set-up dialog of a document. Of it, only the place of its page-layout library is
// here: the reset to factory settings deletes that file.

#include "Mac/MacMFC/String.h"

namespace vq {

class CDialogDocumentPageSetup
{
public:
    // The page-layout file "pages.vqp" in the folder "Pages" of the user's data folder; with
    // the flag set the folder and its missing parents are created first.
    static CString CreateFullFileName(bool bCreate);
};

} // namespace vq
