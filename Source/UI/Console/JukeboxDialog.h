#pragma once
// "Jukebox": the playlist dialog. The user adds, removes and orders the jukebox's files, chooses
// the pause between two files and starts the list with "Play this list". The list and the pause
// are the jukebox's own and live as long as the program.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Playback/Engine/MidiPlayback.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CJukeboxDialog : public CDialog, public CMidiPlaybackListener
{
    DECLARE_DYNAMIC(CJukeboxDialog)

public:
    static constexpr uint32_t kDialogID = 364;
    static constexpr int kIdAdd = 2012;
    static constexpr int kIdMoveUp = 2017;
    static constexpr int kIdMoveDown = 2018;
    static constexpr int kIdRemove = 3;
    static constexpr int kIdList = 2039;
    static constexpr int kIdPause = 2174;
    static constexpr int kMaxPause = 5;
    // MIDI files and all files; MIDI files chosen.
    static constexpr uint32_t kFilters = 55;
    static constexpr uint32_t kSelectedFilter = 2;

    explicit CJukeboxDialog(CWnd* pParent = nullptr);
    ~CJukeboxDialog() override;
    CJukeboxDialog(const CJukeboxDialog&) = delete;
    CJukeboxDialog& operator=(const CJukeboxDialog&) = delete;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnMidiPlaybackStarted(bool bStarted) override;
    void OnMidiPlaybackStopped() override;
    virtual void OnBnClickedAdd();
    virtual void OnBnClickedRemove();
    virtual void OnBnClickedMoveUp();
    virtual void OnBnClickedMoveDown();
    virtual void OnMidiPlaybackStart();
    virtual void OnMidiPlaybackStop();

    // The list anew from the jukebox, with the row selected (none for -1).
    void RefreshFileList(int nSelection);
    void RefreshPlayButton();
    int GetPause() const { return m_nPause; }

private:
    VQQtDialog* CreateQtDialog();
    void Unregister();

    CListBox m_list;
    CButton m_btnPlay;
    int m_nPause = 2;
};

} // namespace vq
