#include "UI/Dialogs/DialogDocumentPageSetup.h"

#include "Mac/MacMFC/FileTools.h"

namespace vq {

CString CDialogDocumentPageSetup::CreateFullFileName(bool bCreate)
{
    CString strPath = GetDefaultUserDir("Pages");
    if (bCreate)
        CreateDirectoryRecursively(strPath.GetString());
    strPath += "/pages.vqp";
    return strPath;
}

} // namespace vq
