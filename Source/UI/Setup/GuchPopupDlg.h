#pragma once
// A brief "Ready" acknowledgement of the chord dialogs: a frameless modal window that closes by
// itself after a fixed time.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CGuchPopupDlg : public CDialog
{
public:
    static constexpr uint32_t kIDD = 214;
    static constexpr uint64_t kTimerId = 18;
    static constexpr int kMinDuration = 100;
    static constexpr int kMaxDuration = 5000;

    explicit CGuchPopupDlg(CWnd* pParent = nullptr);

    bool OnInitDialog() override;
    void OnTimer(uint64_t nIDEvent) override;

    // Milliseconds the pop-up stays.
    int m_nDuration = 0;

private:
    VQQtDialog* CreateQtDialog();

    uint64_t m_nTimer = 0;
};

// Shows the pop-up for the time given, limited to 100 .. 5000 ms; 1 when it closed on its
// timer, 2 when no timer could be started.
int GuchPopup(int nMilliseconds);

} // namespace vq
