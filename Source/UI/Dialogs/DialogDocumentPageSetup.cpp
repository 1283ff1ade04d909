/*
 * Builds the path of the page-layout file and answers each modal run with a message box and
 * Cancel.
 */
#include "UI/Dialogs/DialogDocumentPageSetup.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/WinApi/NotImplemented.h"

namespace vq {

namespace {
constexpr int kIdCancel = 2;
} // namespace

CString CDialogDocumentPageSetup::CreateFullFileName(bool bCreate)
{
    CString strPath = GetDefaultUserDir("Pages");
    // Without the flag, this function itself creates no folder.
    if (bCreate)
        CreateDirectoryRecursively(strPath.GetString());
    strPath += "/pages.vqp";
    return strPath;
}

int CDialogDocumentPageSetup::DoModal()
{
    ShowNotImplementedMessage();
    return kIdCancel;
}

} // namespace vq
