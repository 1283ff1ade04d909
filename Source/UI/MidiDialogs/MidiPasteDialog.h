#pragma once
// "Paste Special": how the MIDI clipboard goes into a part: into new tracks, added to the
// events there, replacing them or moving them to make room; from which track or all into one;
// how many times in a row; and from which time. The start-time arrows step by the parent MIDI
// view's grid and snap towards the time the caller gave; the dialog only collects the choices.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace Ui {
class CMidiPasteDialog;
}

namespace vq {

class CMidiPart;
class CMidiTrack;
class CScrollBar;
class VQQtDialog;

class CMidiPasteDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20610;
    static constexpr int kIdStartTime = 20993;
    static constexpr int kIdStartFromTrack = 20994;
    static constexpr int kIdAllToTrack = 20995;
    static constexpr int kIdTrack = 20996;
    static constexpr int kIdAdd = 20997;
    static constexpr int kIdReplace = 20998;
    static constexpr int kIdMove = 20999;
    static constexpr int kIdStartTimeScroll = 21000;
    static constexpr int kIdRepetitions = 21001;
    static constexpr int kIdRepetitionsScroll = 21002;
    static constexpr int kIdNewTrack = 21007;
    static constexpr uint32_t kMaxArrowRepetitions = 100;

    // The dialog's modes, in the order of its radio buttons.
    enum Mode : int32_t
    {
        kModeNewTracks = 0,
        kModeAdd = 1,
        kModeReplace = 2,
        kModeMove = 3,
    };

    CMidiPasteDialog(CMidiPart* pPart, CWnd* pParent);
    ~CMidiPasteDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnSetfocusEditRepet();
    virtual void OnSetfocusEditStarttime();
    virtual void OnUpdateEditRepet();
    virtual void OnUpdateEditStarttime();
    virtual void OnKillfocusEditStarttime();
    virtual void MacRadio(int nID);

    CString m_strStartTime;
    uint32_t m_nRepetitions = 1;
    // The time that will be used, and the time the caller gave, towards which it snaps.
    int64_t m_nStartTime = 0;
    int64_t m_nReferenceTime = 0;
    int32_t m_nPasteMode = kModeAdd;
    // 0 "Start from track:", 1 "All to track:".
    int32_t m_nTrackTarget = 0;
    bool m_bTrackChoiceEnabled = true;
    CMidiTrack* m_pChosenTrack = nullptr;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiPasteDialog* Form() const;
    // The grid of a parent MIDI view, else a quarter of the part's model.
    int64_t GetArrowStep() const;
    int64_t Snap(int64_t nTime) const;
    void ShowStartTime();

    CMidiPart* m_pPart;
    CScrollBar* m_pStartTimeScroll = nullptr;
    CScrollBar* m_pRepetitionsScroll = nullptr;
};

} // namespace vq
