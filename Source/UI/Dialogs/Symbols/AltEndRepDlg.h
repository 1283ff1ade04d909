#pragma once
// The alternative-ending dialog: which endings (1 to 8) an ending that begins at a barline
// carries, exchanged as a bit mask; bits above the eighth pass through untouched.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CAltEndRepDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 215;
    static constexpr int kEndings = 8;
    // The check box of ending n (1 to 8) has id kIdFirstEnding + n - 1.
    static constexpr int kIdFirstEnding = 1040;

    explicit CAltEndRepDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    // Bit i set: ending i + 1 is chosen.
    uint32_t m_nEndingNumbers = 0;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
