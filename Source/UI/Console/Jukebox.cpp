/*
 * Playback runs as a chain of events on two document slots, one playing and one loaded ahead. A
 * start of playback opens the following file into the second slot; a stop closes the first slot
 * and PlayNextFile moves the second into it, after the pause if one is set. m_pPauseState and
 * m_bWaiting together tell a running pause, a held one and an elapsed one apart. Requests from the
 * windows are posted, so their effect comes after the call returns.
 */
#include "UI/Console/Jukebox.h"

#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace vq {

// These numbers are messages to the jukebox itself. The listener notifications reuse 1026 to 1028
// with other meanings, but they go through CallListener and never through this map.
BEGIN_MESSAGE_MAP(CJukebox, CWnd)
ON_MESSAGE(CJukebox::kMsgJukeboxStart, OnJukeboxStart)
ON_MESSAGE(CJukebox::kMsgJukeboxStop, OnJukeboxStop)
ON_MESSAGE(CJukebox::kMsgJukeboxPause, OnJukeboxPause)
ON_MESSAGE(CJukebox::kMsgPlaybackStart, OnPlaybackStart)
ON_MESSAGE(CJukebox::kMsgPlaybackStop, OnPlaybackStop)
ON_WM_TIMER()
END_MESSAGE_MAP()

CJukebox* CJukebox::m_pInstance = nullptr;

CJukebox* CJukebox::GetInstance(bool bCreate)
{
    if (m_pInstance == nullptr && bCreate)
        m_pInstance = new CJukebox; // the program's one jukebox, kept for the session
    return m_pInstance;
}

// A jukebox constructed directly also becomes the shared instance if there is none yet; a later
// one leaves the first in place.
CJukebox::CJukebox()
{
    if (m_pInstance == nullptr)
        m_pInstance = this;
}

CJukebox::~CJukebox()
{
    // Called from a destructor, this runs CJukebox's own version even if a derived class overrides
    // it.
    OnJukeboxStop(0, 0);
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// An entry "/scores/a.mid" gives "a.mid". An index past the end gives an empty string.
std::string CJukebox::GetFileName(unsigned nIndex) const
{
    if (nIndex >= m_files.size())
        return {};
    const std::string& entry = m_files[nIndex];
    const size_t nSlash = entry.rfind('/');
    return nSlash == std::string::npos ? entry : entry.substr(nSlash + 1);
}

// A null listener just posts the start. A listener added twice is called twice for each
// notification until StopPlaying takes out both entries.
void CJukebox::StartPlaying(CJukeboxListener* pListener)
{
    if (pListener != nullptr)
        m_listeners.push_back(pListener);
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CJukebox::OnJukeboxStart, uint64_t(0), int64_t(0));
}

void CJukebox::StopPlaying(CJukeboxListener* pListener)
{
    // The listener leaves at once, before the posted stop runs, so notifications already queued
    // for it are dropped when they look it up.
    if (pListener != nullptr)
        std::erase(m_listeners, pListener);
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CJukebox::OnJukeboxStop, uint64_t(0), int64_t(0));
}

bool CJukebox::PauseResume()
{
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CJukebox::OnJukeboxPause, uint64_t(0), int64_t(0));
    // A pause during the pause between two files holds the jukebox there.
    if (m_bWaiting && m_pPlayingDocument == nullptr)
        return true;
    // The posted toggle has not run yet, so the answer is the opposite of the present state: a
    // playing jukebox answers true, one held between files answers false.
    return !IsPaused();
}

bool CJukebox::IsPlaying()
{
    return m_pInstance != nullptr && m_pInstance->m_pPlayingDocument != nullptr && CMidiPlayback::m_pInstance != nullptr
           && CMidiPlayback::m_pInstance->IsPlaying();
}

// Takes ownership and deletes, so the pointer is dead afterwards. Callers clear their member
// before the call, so that code running during the close does not find the dying document there.
void CJukebox::CloseDocument(CVelzaQuorn4Doc* pDocument)
{
    if (pDocument == nullptr)
        return;
    pDocument->OnCloseDocument();
    delete pDocument;
}

void CJukebox::CallListener(CJukeboxListener* pListener, int nNumber)
{
    switch (nNumber) {
    case kNotifyStarted:
        pListener->OnJukeboxStarted();
        break;
    case kNotifyStopped:
        pListener->OnJukeboxStopped();
        break;
    case kNotifyPaused:
        pListener->OnJukeboxPaused();
        break;
    case kNotifyNextFile:
        pListener->OnJukeboxNextFile();
        break;
    case kNotifyLoadingStarted:
        pListener->OnJukeboxLoadingStarted();
        break;
    case kNotifyLoadingStopped:
        pListener->OnJukeboxLoadingStopped();
        break;
    default:
        break;
    }
}

void CJukebox::NotifyJukeboxListeners(int nNumber, bool bPost)
{
    for (CJukeboxListener* pListener : m_listeners) {
        if (!bPost) {
            CallListener(pListener, nNumber);
            continue;
        }
        // A listener that left (and may be gone), or a jukebox gone, before the task runs hears
        // nothing.
        auto task = [wpSelf = m_weakFactory.GetWeakPtr(), pListener, nNumber]() {
            const std::shared_ptr<CJukebox> spSelf = wpSelf.lock();
            if (!spSelf
                || std::find(spSelf->m_listeners.begin(), spSelf->m_listeners.end(), pListener)
                       == spSelf->m_listeners.end())
                return;
            CallListener(pListener, nNumber);
        };
        // Qt's event queue takes ownership of the event and deletes it after delivery.
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>(std::move(task)),
                                    Qt::NormalEventPriority);
    }
}

// Tries files from m_nCurrentIndex on until one opens, and leaves the index on that file. If file
// 0 fails and file 1 opens, the index ends at 1; if none opens, it ends at the list's size and the
// result is null.
CVelzaQuorn4Doc* CJukebox::OpenDocument()
{
    m_bLoading = true;
    CVelzaQuorn4Doc* pOpened = nullptr;
    while (pOpened == nullptr && m_nCurrentIndex < m_files.size()) {
        CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
        const uint32_t nFlags = pApp != nullptr ? pApp->m_nAppFlags : 0;
        if (pApp != nullptr)
            pApp->m_nAppFlags |= CVelzaQuorn4Doc::kFlagPlayOnly;
        const bool bWorkSync = CProgressInterface::sWorkSyncAndDontShowProgress;
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
        auto* pDocument = new CVelzaQuorn4Doc;
        // The jukebox deletes the document itself in CloseDocument, so the document must not
        // delete itself on closing.
        pDocument->m_bAutoDelete = false;
        const std::string& path = m_files[m_nCurrentIndex];
        const bool bOpened = pDocument->OnOpenDocument(path.c_str());
        // The flag is cleared only if it was clear before this attempt; a program that already ran
        // with it keeps it.
        if (pApp != nullptr && (nFlags & CVelzaQuorn4Doc::kFlagPlayOnly) == 0)
            pApp->m_nAppFlags &= ~CVelzaQuorn4Doc::kFlagPlayOnly;
        CProgressInterface::sWorkSyncAndDontShowProgress = bWorkSync;
        if (bOpened) {
            pOpened = pDocument;
        } else {
            qCDebug(lcUi, "jukebox: skipped %s, it does not open", path.c_str());
            CloseDocument(pDocument);
            ++m_nCurrentIndex;
        }
    }
    m_bLoading = false;
    return pOpened;
}

void CJukebox::PlayFirstFile()
{
    if (m_pPlayingDocument != nullptr)
        return;
    NotifyJukeboxListeners(kNotifyLoadingStarted, true);
    m_pPlayingDocument = OpenDocument();
    m_nPlayingIndex = m_nCurrentIndex;
    NotifyJukeboxListeners(kNotifyLoadingStopped, true);
    if (m_pPlayingDocument != nullptr) {
        m_pPlayingDocument->OnPlay();
    } else {
        // Nothing in the list opened: the stop unregisters from the playback controller, and the
        // listeners are told so that they can look at the state again.
        OnJukeboxStop(0, 0);
        NotifyJukeboxListeners(kNotifyNextFile, true);
    }
}

void CJukebox::OnMidiPlaybackStarted(bool bStarted)
{
    OnPlaybackStart(bStarted ? 1 : 0, 0);
}

void CJukebox::OnMidiPlaybackStopped()
{
    OnPlaybackStop(0, 0);
}

int64_t CJukebox::OnJukeboxStart(uint64_t, int64_t)
{
    if (m_pPlayingDocument != nullptr)
        return 0;
    // Registered once however often it starts: each entry would hear every start and stop.
    CMidiPlayback& playback = CMidiPlayback::GetInstance();
    playback.UnregisterPlaybackListener(this);
    playback.RegisterPlaybackListener(this);
    StopPauseTimer();
    // A pause left over from before would make OnPlaybackStop ignore the end of the first file.
    m_pPauseState.reset();
    m_nPlayingIndex = 0;
    m_nCurrentIndex = 0;
    PlayFirstFile();
    return 0;
}

int64_t CJukebox::OnJukeboxStop(uint64_t, int64_t)
{
    if (m_pPauseState) {
        StopPauseTimer();
        m_pPauseState.reset();
    }
    // Must come before OnStop below, or the jukebox could take its own stop for the end of a file
    // and go on to the next.
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance)
        pPlayback->UnregisterPlaybackListener(this);
    CVelzaQuorn4Doc* pNext = m_pNextDocument;
    m_pNextDocument = nullptr;
    CloseDocument(pNext);
    if (CVelzaQuorn4Doc* pPlaying = m_pPlayingDocument) {
        if (CMidiPlayback::m_pInstance != nullptr && CMidiPlayback::m_pInstance->IsPlaying())
            pPlaying->OnStop();
        m_pPlayingDocument = nullptr;
        CloseDocument(pPlaying);
    }
    return 0;
}

// Toggles between four cases: a countdown between files is held, a held one plays the next file at
// once, a paused document resumes and a playing one pauses.
int64_t CJukebox::OnJukeboxPause(uint64_t, int64_t)
{
    if (m_pPauseState) {
        // Both values are read before StopPauseTimer, which clears m_bWaiting.
        const bool bBetweenFiles = m_pPlayingDocument == nullptr;
        const bool bWaiting = m_bWaiting;
        StopPauseTimer();
        // Paused in the pause between two files: held there, nothing counting down.
        if (bBetweenFiles && bWaiting)
            return 0;
        // Resumed there: the next file plays at once.
        if (bBetweenFiles) {
            *m_pPauseState = false;
            PlayNextFile();
            return 0;
        }
        m_pPauseState.reset();
    } else {
        m_pPauseState = std::make_unique<bool>(true);
    }
    // Stops or restarts the document; its stop finds the pause set and keeps it.
    if (m_pPlayingDocument != nullptr)
        m_pPlayingDocument->OnPlayOnOff();
    return 0;
}

int64_t CJukebox::OnPlaybackStart(uint64_t wParam, int64_t)
{
    // A start reported as failed counts as the end of that file, so the list moves on.
    if (wParam == 0)
        return OnPlaybackStop(0, 0);
    NotifyJukeboxListeners(kNotifyNextFile, true);
    // The next file is already loaded, as when a paused document starts again; loading once more
    // would skip a file.
    if (m_pNextDocument != nullptr)
        return 0;
    ++m_nCurrentIndex;
    m_pNextDocument = OpenDocument();
    NotifyJukeboxListeners(kNotifyLoadingStopped, true);
    if (m_pNextDocument != nullptr && m_pPlayingDocument == nullptr)
        PlayNextFile();
    return 0;
}

int64_t CJukebox::OnPlaybackStop(uint64_t, int64_t)
{
    // Pausing also stops playback. The document is kept, because the resume needs it.
    if (IsPaused())
        return 0;
    CVelzaQuorn4Doc* pPlaying = m_pPlayingDocument;
    m_pPlayingDocument = nullptr;
    CloseDocument(pPlaying);
    // Set only while OpenDocument is still running, so the playing file ended before the next one
    // was ready.
    if (m_bLoading)
        NotifyJukeboxListeners(kNotifyLoadingStarted, true);
    PlayNextFile();
    return 0;
}

// With a pause of 2 seconds this runs twice for each change of file. The first call finds no pause
// state, sets it to true, starts the timer and returns; OnTimer sets it to false and calls again,
// and that call plays. With 0 seconds the first call plays.
void CJukebox::PlayNextFile()
{
    if (m_pPlayingDocument != nullptr)
        return;
    if (m_nPauseSeconds > 0) {
        if (!m_pPauseState) {
            m_pPauseState = std::make_unique<bool>(true);
            StartPauseTimer();
            return;
        }
        if (*m_pPauseState)
            return;
    }
    // Cleared so that the next change of file starts a pause of its own.
    m_pPauseState.reset();
    m_pPlayingDocument = m_pNextDocument;
    // m_nCurrentIndex runs ahead to the loaded file, and the playing index catches up here. While
    // file 0 plays they are 0 and 1; once file 1 takes over, both are 1 until its start loads
    // another.
    m_nPlayingIndex = m_nCurrentIndex;
    m_pNextDocument = nullptr;
    if (m_pPlayingDocument != nullptr) {
        m_pPlayingDocument->OnPlay();
    } else {
        OnJukeboxStop(0, 0);
        NotifyJukeboxListeners(kNotifyNextFile, true);
    }
}

void CJukebox::StartPauseTimer()
{
    // Two seconds become 2000 milliseconds. If no timer can be had, m_bWaiting stays false and the
    // pause counts as held, so the next toggle plays the file.
    m_bWaiting = SetTimer(kPauseTimer, uint32_t(m_nPauseSeconds) * 1000u, nullptr) != 0;
}

void CJukebox::StopPauseTimer()
{
    KillTimer(kPauseTimer);
    m_bWaiting = false;
}

void CJukebox::OnTimer(uint64_t)
{
    // Window timers repeat until killed, and this pause should elapse once.
    StopPauseTimer();
    if (m_pPauseState) {
        *m_pPauseState = false;
        PlayNextFile();
    }
}

} // namespace vq
