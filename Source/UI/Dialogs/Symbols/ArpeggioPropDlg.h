#pragma once
// The arpeggio dialog: over how much of the chord's duration its notes are spread, in five
// slider steps from not played to the full duration, for this arpeggio or all of them, and
// whether new files take it as their default.

#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CArpeggioPropDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 340;
    static constexpr int kIdSlider = 1156;
    static constexpr int kIdApplyToAll = 1158;
    static constexpr int kIdDefault = 1164;
    static constexpr int kIdResetDefaults = 1165;
    static constexpr int kIdApplyToFuture = 1178;
    // The hidden setting new arpeggios take their spread from, and its factory value.
    static constexpr uint32_t kDefaultProperty = 1062;
    static constexpr int kFactoryDefault = 32;

    explicit CArpeggioPropDlg(CWnd* pParent = nullptr);
    ~CArpeggioPropDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnResetDefaults();
    virtual void OnDefault();
    bool OnInitDialog() override;

    // The arpeggio's spread in 128ths of the duration: 0, 32, 64, 96 or 128 are slider positions
    // 0 to 4, anything else position 2.
    void SetValue(int nValue);
    int GetValue() const;

    int32_t m_nPosition = 0;
    CSliderCtrl m_slider;
    int32_t m_nApplyToAll = 0;
    int32_t m_nApplyToFuture = 0;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
