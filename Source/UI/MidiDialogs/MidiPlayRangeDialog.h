#pragma once
// "Set Playback Range": the one modeless tool window that holds playback of a document's MIDI
// model to a span of whole measures, looped or not, and plays it. The range lives in the model;
// the window shows measures counted from 1 and follows the active document through UpdateMidi.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace Ui {
class CMidiPlayRangeDialog;
}

namespace vq {

class CMidi;
class VQQtDialog;

class CMidiPlayRangeDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 168;
    static constexpr int kIdFromBeginning = 1024;
    static constexpr int kIdToEnd = 1025;
    static constexpr int kIdClose = 1026;
    static constexpr int kIdCancelRange = 1027;
    static constexpr int kIdLoop = 1040;
    static constexpr int kIdFrom = 1152;
    static constexpr int kIdTo = 1153;
    static constexpr int kIdFromSpin = 1168;
    static constexpr int kIdToSpin = 1169;

    // The dialog while it is open, else null.
    static inline CMidiPlayRangeDialog* m_pInstance = nullptr;

    CMidiPlayRangeDialog(CMidi* pMidi, CWnd* pParent = nullptr);
    ~CMidiPlayRangeDialog() override;

    // Shows the range of the model; null closes the dialog.
    void UpdateMidi(CMidi* pMidi);
    // Checks the fields, stores the range in the model and rewinds; false when a check failed.
    bool UpdateFields();
    void InstallEditHandlers() {}
    CMidi* GetMidi() const { return m_pMidi; }

    virtual void OnPlay();
    virtual void OnCloseButton();
    virtual void OnCancelButton();
    virtual void OnFromBegining();
    virtual void OnToEnd();
    bool OnInitDialog() override;
    // Destroys the window and, once the event queue gets to it, the dialog.
    void OnClose() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // OK (Enter) plays.
    void OnOK() override { OnPlay(); }
    // Escape closes without storing, as the window's close box does.
    void OnCancel() override { OnClose(); }

    int m_nFrom = 0;
    int m_nTo = 0;
    int m_bLoop = 0;
    int m_nLowest = 0;
    int m_nHighest = 0;

private:
    VQQtDialog* CreateQtDialog();
    void Rewind();
    void ShowNumber(int nID, int nValue);

    CMidi* m_pMidi;
    CSpinButtonCtrl m_spinTo;
    CSpinButtonCtrl m_spinFrom;
    bool m_bClosing = false;
};

} // namespace vq
