#pragma once
// Which scanning software to use, with a check box that saves the choice and stops the dialog
// from opening again. "Select Scanner" ends it with OK; the radio choices are not part of the
// result.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CSelectScannerDlg : public CDialog
{
    DECLARE_DYNAMIC(CSelectScannerDlg)

public:
    static constexpr uint32_t kDialogID = 372;
    static constexpr int kIdNeverShowAgain = 4;

    explicit CSelectScannerDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    // The check box "Save these choices and don't open again."; unchecked when the dialog opens
    // unless the caller sets it.
    int m_neverShowAgain = 0;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
