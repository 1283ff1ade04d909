#pragma once
// The jukebox plays a list of score files one after another, each from start to end, with a
// pause between files. Each file gets a score document of its own, opened without a window and
// played through the document's play command; the next file is loaded while one plays, and each
// document is closed when its playback stops. Its windows edit the list and the pause, start,
// stop and pause it through posted tasks and hear of its progress as its listeners.

#include "Mac/MacMFC/Threads/WeakPtrFactory.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Playback/Engine/MidiPlayback.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class CVelzaQuorn4Doc;

// Told, through posted tasks, what the jukebox does; the numbers 1026 to 1031 name the calls in
// this order.
class CJukeboxListener
{
public:
    virtual ~CJukeboxListener() = default;
    virtual void OnJukeboxStarted() = 0;
    virtual void OnJukeboxStopped() = 0;
    virtual void OnJukeboxPaused() = 0;
    virtual void OnJukeboxNextFile() = 0;
    virtual void OnJukeboxLoadingStarted() = 0;
    virtual void OnJukeboxLoadingStopped() = 0;
};

class CJukebox : public CWnd, public CMidiPlaybackListener
{
public:
    static constexpr uint32_t kMsgPlaybackStart = 1024;
    static constexpr uint32_t kMsgPlaybackStop = 1025;
    static constexpr uint32_t kMsgJukeboxStart = 1026;
    static constexpr uint32_t kMsgJukeboxStop = 1027;
    static constexpr uint32_t kMsgJukeboxPause = 1028;
    // The listeners' notifications, 1026 to 1031 in the order of CJukeboxListener's calls.
    static constexpr int kNotifyStarted = 1026;
    static constexpr int kNotifyStopped = 1027;
    static constexpr int kNotifyPaused = 1028;
    static constexpr int kNotifyNextFile = 1029;
    static constexpr int kNotifyLoadingStarted = 1030;
    static constexpr int kNotifyLoadingStopped = 1031;
    // The timer of the pause between two files.
    static constexpr uint64_t kPauseTimer = 23;

    // The one jukebox; with bCreate made when there is none.
    static CJukebox* GetInstance(bool bCreate);

    CJukebox();
    // Stops, closing its documents.
    ~CJukebox() override;
    CJukebox(const CJukebox&) = delete;
    CJukebox& operator=(const CJukebox&) = delete;

    // The entry after its last "/", or the whole entry.
    std::string GetFileName(unsigned nIndex) const;
    // Each adds the listener (or takes out every entry of it) and posts the start or the stop.
    void StartPlaying(CJukeboxListener* pListener);
    void StopPlaying(CJukeboxListener* pListener);
    // Posts a pause or resume; answers whether the jukebox will be paused after it.
    bool PauseResume();
    bool IsPaused() const { return m_pPauseState && *m_pPauseState; }
    // A jukebox exists, one of its documents plays and the controller is playing.
    static bool IsPlaying();
    static void CloseDocument(CVelzaQuorn4Doc* pDocument);
    // Calls the listeners' call that the number names, each as a posted task with bPost.
    void NotifyJukeboxListeners(int nNumber, bool bPost);
    // Opens the file at the current index (or the next that opens) and plays it.
    void PlayFirstFile();

    void OnMidiPlaybackStarted(bool bStarted) override;
    void OnMidiPlaybackStopped() override;
    virtual int64_t OnJukeboxStart(uint64_t wParam, int64_t lParam);
    virtual int64_t OnJukeboxStop(uint64_t wParam, int64_t lParam);
    virtual int64_t OnJukeboxPause(uint64_t wParam, int64_t lParam);
    virtual int64_t OnPlaybackStart(uint64_t wParam, int64_t lParam);
    virtual int64_t OnPlaybackStop(uint64_t wParam, int64_t lParam);
    void OnTimer(uint64_t nIDEvent) override;

    CVelzaQuorn4Doc* GetPlayingDocument() const { return m_pPlayingDocument; }
    CVelzaQuorn4Doc* GetNextDocument() const { return m_pNextDocument; }
    unsigned GetPlayingIndex() const { return m_nPlayingIndex; }
    bool IsLoading() const { return m_bLoading; }

    // Edited directly by the jukebox's windows.
    std::vector<std::string> m_files;
    // Seconds between two files: 0 to 5 from the window.
    int m_nPauseSeconds = 2;

private:
    CVelzaQuorn4Doc* OpenDocument();
    void PlayNextFile();
    void StartPauseTimer();
    void StopPauseTimer();
    static void CallListener(CJukeboxListener* pListener, int nNumber);

    static CJukebox* m_pInstance;

    unsigned m_nPlayingIndex = 0;
    unsigned m_nCurrentIndex = 0;
    CVelzaQuorn4Doc* m_pPlayingDocument = nullptr;
    CVelzaQuorn4Doc* m_pNextDocument = nullptr;
    std::vector<CJukeboxListener*> m_listeners;
    bool m_bLoading = false;
    // None: no pause; set: a pause runs (between files, or playback paused by the user); clear:
    // the pause between files has just elapsed.
    std::unique_ptr<bool> m_pPauseState;
    // The pause between files is counting down (the pause timer runs).
    bool m_bWaiting = false;
    WeakPtrFactory<CJukebox> m_weakFactory{this};

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
