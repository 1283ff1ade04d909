#pragma once
// "Choose track to record": the track that takes a recording or, for two-hand notation, a
// left-hand and a right-hand track with the pitch between the hands; "Add Track" puts a new
// named track into the document's MIDI model on the spot (an undoable step that stays when the
// dialog is cancelled).

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace Ui {
class CMidiNewTrackDlg;
}

namespace vq {

class CMidi;
class CMidiTrack;
class CVelzaQuorn4Doc;
class VQQtDialog;

class CMidiNewTrackDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 347;
    static constexpr int kIdTwoHands = 1158;
    static constexpr int kIdName = 1185;
    static constexpr int kIdSplitPitch = 2036;
    static constexpr int kIdNewTrackLabel = 2086;
    static constexpr int kIdLeftLabel = 2087;
    static constexpr int kIdRightLabel = 2088;
    static constexpr int kIdLeftList = 2089;
    static constexpr int kIdSplitLabel = 2090;
    static constexpr int kIdRightList = 20891;
    static constexpr uint32_t kIdsNewTrack = 44187;

    CMidiNewTrackDialog(CVelzaQuorn4Doc* pDocument, CWnd* pParent = nullptr);
    ~CMidiNewTrackDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnBnClickedNew();
    virtual void OnLbnSelchangeListViewTrack1();
    virtual void OnLbnSelchangeListViewTrack2();
    virtual void OnCbnSelendokComboSplit();
    virtual void OnBnClickedCheckSplit();

    void SetTracks();
    static CMidiTrack* GetFirstTrack(CMidi* pMidi, bool bSkipTempoTracks);
    int GetSplitPitch() const;
    CMidiTrack* GetLeftTrack() const;
    CMidiTrack* GetRightTrack() const;

    CVelzaQuorn4Doc* m_pDocument = nullptr;
    bool m_bTwoHands = false;
    bool m_bSplitOn = false;
    CMidiTrack* m_pLeftTrack = nullptr;
    CMidiTrack* m_pRightTrack = nullptr;
    int m_nSplitPitch = 60;
    CListBox m_leftList;
    CListBox m_rightList;
    CComboBox m_splitCombo;
    CStatic m_splitLabel;
    CStatic m_leftLabel;
    CStatic m_rightLabel;
    CStatic m_newTrackLabel;
    CString m_strNewTrack;
    CButton m_twoHands;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiNewTrackDlg* Form() const;
    CMidi* Midi() const;
    // The split state on the combo and the right list; with the split off the right list
    // follows the left.
    void ApplySplit();
    static CMidiTrack* TrackOf(const CListBox& list);
};

} // namespace vq
