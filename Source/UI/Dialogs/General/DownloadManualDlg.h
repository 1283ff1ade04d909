#pragma once
// The manual download dialog: says where the manual is expected and, when confirmed, opens the
// web address the manual is downloaded from. Its warning tells that the manual is missing.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CDownloadManualDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 362;
    static constexpr int kIdText = 2132;
    // The download address and the warning that the manual is missing ("#": its folder).
    static constexpr unsigned int kIdsDownloadAddress = 1188;
    static constexpr unsigned int kIdsManualMissing = 1312;

    explicit CDownloadManualDlg(CWnd* pParent = nullptr);
    ~CDownloadManualDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;

    // The folder in which the manual is expected; the program keeps no manual of its own, so
    // the folder is empty.
    static CString GetManualFolder();
    static void ShowWarning();

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
