#pragma once
// The About box: the program's name, its version and the maker. Start-up shows it every time;
// with the self-closing flag it ends itself after a while.

#include "Mac/MacMFC/Dialog/Dialog.h"

namespace vq {

class VQQtDialog;

class CAboutDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 104;
    static constexpr uint64_t kCloseTimerID = 19;
    static constexpr uint32_t kCloseAfterMs = 15000;
    static constexpr const char* kVersion = "4.0";

    CAboutDlg(int bSelfClosing, CWnd* pParent);

    bool OnInitDialog() override;
    void OnTimer(uint64_t nIDEvent) override;

private:
    VQQtDialog* CreateQtDialog();

    int m_bSelfClosing;
};

} // namespace vq
