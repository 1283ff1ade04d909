#pragma once
// The multiple-measure rest's count (1 to 127) as a palette tool window, and as the modal
// dialog of a multiple-measure rest's properties, which Return or Enter confirm.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/EMFPalettes.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CPalCustomRestDlg : public CDialog, public CEMFPalettes::ICustomDialog
{
public:
    static constexpr uint32_t kDialogID = 146;
    static constexpr int kIdSpin = 1168;
    static constexpr int kIdCount = 1152;
    static constexpr int kMaxCount = 127;

    explicit CPalCustomRestDlg(CWnd* pParent = nullptr);
    ~CPalCustomRestDlg() override;

    int DoModal() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // CEMFPalettes::ICustomDialog: number 0 is the count.
    int GetNumber(int nIndex) const override;
    void SetNumber(int nIndex, int nValue) override;
    void Show(bool bShow) override;

    CSpinButtonCtrl m_spin;
    int32_t m_nCount = 0;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    void OnCountChanged();

    bool m_bModal = false;
};

} // namespace vq
