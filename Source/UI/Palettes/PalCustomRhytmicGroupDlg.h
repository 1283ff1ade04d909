#pragma once
// The custom rhythmic group's divisions and value (1 to 64) as a palette tool window; a number
// outside that range is refused with the framework's range message.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/EMFPalettes.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CPalCustomRhytmicGroupDlg : public CDialog, public CEMFPalettes::ICustomDialog
{
public:
    static constexpr uint32_t kDialogID = 148;
    static constexpr int kIdDivisionsSpin = 1168;
    static constexpr int kIdValueSpin = 1169;
    static constexpr int kIdDivisions = 1152;
    static constexpr int kIdValue = 1153;
    static constexpr int kMaxValue = 64;

    explicit CPalCustomRhytmicGroupDlg(CWnd* pParent = nullptr);
    ~CPalCustomRhytmicGroupDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // CEMFPalettes::ICustomDialog: number 0 is the divisions, 1 the value.
    int GetNumber(int nIndex) const override;
    void SetNumber(int nIndex, int nValue) override;
    void Show(bool bShow) override;

    CSpinButtonCtrl m_divisionsSpin;
    CSpinButtonCtrl m_valueSpin;
    int32_t m_nDivisions = 0;
    int32_t m_nValue = 0;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    void OnNumberChanged();
};

} // namespace vq
