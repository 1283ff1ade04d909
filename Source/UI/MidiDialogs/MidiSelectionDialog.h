#pragma once
// "Select": chooses events of a MIDI model by tracks, by voices (a score's model) or channels (a
// file's), and by a time range; OK replaces the model's selection and updates the views.

#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "UI/MidiDialogs/ColorListBox.h"

#include <QtCore/QString>

#include <cstdint>

class QCheckBox;

namespace Ui {
class CMidiSelectionDialog;
}

namespace vq {

class CMidi;
class CMidiTrack;
class CMidiView;
class VQQtDialog;

class CMidiSelectionDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20611;
    static constexpr int kIdSelectAll = 20483;
    static constexpr int kIdFrom = 21006;
    static constexpr int kIdTo = 21007;
    static constexpr int kIdFromArrows = 21008;
    static constexpr int kIdToArrows = 21009;
    static constexpr int kIdTracks = 21010;
    static constexpr int kIdFullTime = 21011;
    static constexpr int kIdTracksAll = 21012;
    static constexpr int kIdVoicesAll = 21013;
    static constexpr int kIdVoices = 21014;

    CMidiSelectionDialog(CMidi* pMidi, CWnd* pParent = nullptr);
    ~CMidiSelectionDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnButtonSelectAll();
    virtual void OnSetfocusEditTimeFrom();
    virtual void OnUpdateEditTimeFrom();
    virtual void OnKillfocusEditTimeFrom();
    virtual void OnSetfocusEditTimeTo();
    virtual void OnUpdateEditTimeTo();
    virtual void OnKillfocusEditTimeTo();
    virtual void OnCheckTimeFull();
    virtual void OnCheckTracksAll();
    virtual void OnSelchangeListTracks();
    virtual void OnSelchangeListVoices();
    virtual void OnCheckVoicesAll();
    void UpdateTimes();
    void UpdateTimeFrom();
    void UpdateTimeTo();

    CColorListBox m_listVoices;
    CScrollBar m_sbFrom;
    CScrollBar m_sbTo;
    CEdit m_editFrom;
    CEdit m_editTo;
    CString m_strFrom;
    CString m_strTo;
    CListBox m_listTracks;
    int m_bTracksAll = 0;
    int m_bFullTime = 0;
    int m_bVoicesAll = 0;
    CMidi* m_pMidi;
    CMidiTrack* m_pTrack = nullptr;
    int64_t m_nFrom = -1;
    int64_t m_nTo = -1;
    int64_t m_nLowest = -1;
    int64_t m_nHighest = -1;
    uint32_t m_nVoiceMask = 0xFFFFFFFFu;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiSelectionDialog* Form() const;
    CMidiView* ParentView() const;
    // The time as the model writes it, into the edit, then the range's consequences.
    void WriteTime(bool bFrom);
    // The edit's text as a time; negative when it does not read.
    int64_t ReadTime(bool bFrom) const;
    void RefuseEdit(bool bFrom);
    // A changed text that reads becomes the time; one that does not is taken back.
    void TakeEdit(bool bFrom);
    void LeaveEdit(bool bFrom);
    QCheckBox* CheckBox(int nID) const;
    void Check(int nID, bool bCheck);
    void ShowVoices(bool bShow);
    bool IsChecked(int nID) const;
    void SelectAllTracks(bool bSelect);
    int64_t Clamp(int64_t nTime) const;

    // The edits' last texts that read as times.
    QString m_strAcceptedFrom;
    QString m_strAcceptedTo;
};

} // namespace vq
