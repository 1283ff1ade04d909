#pragma once
// "Metronome Settings": whether the recording metronome sounds, its two clicks' pitch, volume
// and switch, the port and channel of the clicks, the lead-in measures and the synchronised
// start. Nothing changes until OK, which stores every value at once.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace Ui {
class CMidiMetronomeDialog;
}

namespace vq {

class VQQtDialog;

class CMidiMetronomeDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20618;
    static constexpr int kIdChannel = 20905;
    static constexpr int kIdMetronome = 21032;
    static constexpr int kIdStep = 21033;
    static constexpr int kIdPort = 21034;
    static constexpr int kIdSynchro = 21035;
    static constexpr int kIdLeadInEdit = 21036;
    static constexpr int kIdLeadInSpin = 21037;
    static constexpr int kIdPrimaryOn = 21038;
    static constexpr int kIdPrimaryPitch = 21039;
    static constexpr int kIdPrimaryVolumeEdit = 21040;
    static constexpr int kIdPrimaryVolumeSpin = 21041;
    static constexpr int kIdSecondaryOn = 21042;
    static constexpr int kIdSecondaryPitch = 21043;
    static constexpr int kIdSecondaryVolumeEdit = 21044;
    static constexpr int kIdSecondaryVolumeSpin = 21045;
    // The General MIDI drum names of the pitch lists.
    static constexpr int kDrumSet = 8;

    explicit CMidiMetronomeDialog(CWnd* pParent = nullptr);
    ~CMidiMetronomeDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnSelchangeComboChannel();
    virtual void OnSelchangeComboPort();
    virtual void OnSelchangeComboPrimaryPitch();
    virtual void OnSelchangeComboSecondPitch();
    virtual void OnCheckSynchroOn();
    virtual void OnCheckStepOn();
    virtual void OnCheckMetronomeOn();

    void UpdateEditLeadIn();
    void UpdateSynchroOn();
    void UpdateMetroOn();
    void UpdateStepOn();

    CButton m_btnStep;
    CSpinButtonCtrl m_spinSecondaryVolume;
    CSpinButtonCtrl m_spinPrimaryVolume;
    CSpinButtonCtrl m_spinLeadIn;
    CEdit m_editSecondaryVolume;
    CEdit m_editPrimaryVolume;
    CEdit m_editLeadIn;
    CComboBox m_cbSecondaryPitch;
    CComboBox m_cbPrimaryPitch;
    CComboBox m_cbChannel;
    CButton m_btnSynchro;
    CButton m_btnSecondaryOn;
    CButton m_btnPrimaryOn;
    CButton m_btnMetronome;
    CComboBox m_cbPort;

    int m_bMetronome = 1;
    int m_bPrimary = 1;
    int m_bSecondary = 1;
    int m_bSynchro = 0;
    int m_nLeadIn = 2;
    int m_nPrimaryVolume = 120;
    int m_nSecondaryVolume = 90;
    int m_nChannel = 9;
    int m_nDevice = 0;
    int m_nPrimaryPitch = 42;
    int m_nSecondaryPitch = 42;
    int m_bStep = 0;

private:
    VQQtDialog* CreateQtDialog();
    // Both pitch lists for the current device and channel, with the current pitches selected.
    void FillPitchCombos();
    static void SelectPitch(CComboBox& combo, int nPitch);
    static int SelectedData(const CComboBox& combo, int nDefault);
};

} // namespace vq
