#pragma once
// "Generate Automatic Drumtrack Pattern": the percussion notes of a stretch of a MIDI document
// become a drum pattern file in the user's "Style" folder, named and styled by the user, from
// one track or all of them and the measures chosen.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CDrumData;
class CMidi;
class CMidiPart;
class CMidiTrack;
class VQQtDialog;

class CDrumTrackCreateDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 274;
    static constexpr int kIdBeginEdit = 1167;
    static constexpr int kIdBeginSpin = 1168;
    static constexpr int kIdLengthEdit = 1169;
    static constexpr int kIdLengthSpin = 1170;
    static constexpr int kIdStyle = 1171;
    static constexpr int kIdName = 1172;
    static constexpr int kIdTrack = 20996;
    static constexpr unsigned int kIdsEnterName = 61467;
    static constexpr unsigned int kIdsStyleExists = 61468;
    static constexpr unsigned int kIdsNoDrumEvents = 61469;
    static constexpr unsigned int kIdsAll = 61478;
    static constexpr unsigned int kIdsAccessDenied = 61732;

    CDrumTrackCreateDialog(CMidi* pMidi, CWnd* pParent);
    ~CDrumTrackCreateDialog() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void OnChangeBegmeasure();
    void OnChangeLength();
    void OnTrackSelChange();
    // Holds the begin measure and the length inside the measures the chosen source has.
    void RecalculateMaximums();

    int m_nBegMeasure = 1;
    int m_nLength = 1;
    int m_nTrack = -1;
    CString m_strName;
    int m_nStyle = 0;
    CMidi* m_pMidi = nullptr;
    bool m_bInitialized = false;

    CComboBox m_styleCombo;
    CComboBox m_trackCombo;
    CSpinButtonCtrl m_lengthSpin;
    CSpinButtonCtrl m_beginSpin;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    CMidiTrack* SelectedTrack();
    // The pattern of the chosen measures, or false (with its message shown) when there is none.
    bool MakePattern(CDrumData& pattern);
};

} // namespace vq
