#pragma once
// The custom time signature's numerator and denominator (1 to 64) as a palette tool window.
// The denominator steps over odd values other than 1 in the direction of the change.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/EMFPalettes.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CPalCustomTimeSignatureDlg : public CDialog, public CEMFPalettes::ICustomDialog
{
public:
    static constexpr uint32_t kDialogID = 147;
    static constexpr int kIdNumeratorSpin = 1168;
    static constexpr int kIdDenominatorSpin = 1169;
    static constexpr int kIdNumerator = 1152;
    static constexpr int kIdDenominator = 1153;
    static constexpr int kMaxValue = 64;

    explicit CPalCustomTimeSignatureDlg(CWnd* pParent = nullptr);
    ~CPalCustomTimeSignatureDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The denominator a spin change to nValue settles on, from the denominator before it.
    int ValidateDenominator(int nValue) const;

    // CEMFPalettes::ICustomDialog: number 0 is the numerator, 1 the denominator.
    int GetNumber(int nIndex) const override;
    void SetNumber(int nIndex, int nValue) override;
    void Show(bool bShow) override;

    CSpinButtonCtrl m_numeratorSpin;
    CSpinButtonCtrl m_denominatorSpin;
    int32_t m_nNumerator = 0;
    int32_t m_nDenominator = 0;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    void OnNumberChanged();
    void OnDenominatorChanged(int nValue);
};

} // namespace vq
