/*
 * Keeps the run flags of a play state, and one engine object that starts and stops whichever state
 * is set on it. Messages with the engine's numbers go through PreTranslateMessage to a handler
 * each, and all handlers end in the same observer callback. Short messages are appended to a list
 * in the order they come. The engine holds its state by a bare pointer, so a state takes itself
 * off the engine before it is deleted.
 */
#include "MIDI/Model/MidiState.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"

namespace vq {

// Stop comes before SetState(nullptr) because it reaches the state through the engine's pointer.
// The state must have been made with new, and no caller may use it after this.
void CMidiState::Detach(CMidi*)
{
    CMidiPlayback& playback = CMidiPlayback::GetInstance();
    if (playback.GetState() == this) {
        playback.Stop();
        playback.SetState(nullptr);
    }
    delete this;
}

void CMidiState::Reset()
{
    m_bRunning = false;
    m_bReset = true;
}

void CMidiState::TrackInserted(CMidiTrack*) {}

void CMidiState::TrackRemoved(CMidiTrack*) {}

void CMidiState::SetRunning(bool bRunning)
{
    m_bRunning = bRunning;
    if (bRunning) {
        // Stopping leaves m_bRan and m_bReset as they are, so a run followed by a stop reads as
        // paused until Reset.
        m_bRan = true;
        m_bReset = false;
    }
}

CMidiPlayback* CMidiPlayback::m_pInstance = nullptr;

CMidiPlayback::CMidiPlayback()
{
    m_pInstance = this;
}

CMidiPlayback::~CMidiPlayback()
{
    // A later engine may have taken over the pointer, and it must stay set then.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

CMidiPlayback& CMidiPlayback::GetInstance()
{
    if (m_pInstance == nullptr)
        new CMidiPlayback; // owned through the instance; the application deletes it at exit
    return *m_pInstance;
}

bool CMidiPlayback::PreTranslateMessage(tagMSG* pMsg)
{
    if (pMsg == nullptr)
        return false;
    switch (pMsg->message) {
    case kMsgPeriod:
        OnPeriod(pMsg->wParam, pMsg->lParam);
        return true;
    case kMsgTakenEvent:
        OnTakenEvent(pMsg->wParam, pMsg->lParam);
        return true;
    case kMsgBufferEmpty:
        OnBufferEmpty(pMsg->wParam, pMsg->lParam);
        return true;
    case kMsgInputEvent:
        OnInputEvent(pMsg->wParam, pMsg->lParam);
        return true;
    case kMsgEventData:
        OnEventData(pMsg->wParam, pMsg->lParam);
        return true;
    default:
        return false;
    }
}

void CMidiPlayback::Notify(uint32_t nMessage)
{
    if (m_onNotification)
        m_onNotification(nMessage);
}

void CMidiPlayback::OnPeriod(uint64_t, int64_t)
{
    Notify(kMsgPeriod);
}

void CMidiPlayback::OnTakenEvent(uint64_t, int64_t)
{
    Notify(kMsgTakenEvent);
}

void CMidiPlayback::OnBufferEmpty(uint64_t, int64_t)
{
    Notify(kMsgBufferEmpty);
}

void CMidiPlayback::OnInputEvent(uint64_t, int64_t)
{
    Notify(kMsgInputEvent);
}

void CMidiPlayback::OnEventData(uint64_t, int64_t)
{
    Notify(kMsgEventData);
}

void CMidiPlayback::Start()
{
    if (m_pState)
        m_pState->SetRunning(true);
}

void CMidiPlayback::Stop()
{
    if (m_pState)
        m_pState->SetRunning(false);
}

void CMidiPlayback::ShortMessage(const CMidiInstrument& instrument, uint8_t nStatus, uint8_t nData1, uint8_t nData2)
{
    m_sent.push_back({instrument.GetDevice(), instrument.GetChannel(), nStatus, nData1, nData2});
}

void CMidiPlayback::ShortMessage(uint32_t nWord)
{
    // The channel fields stay 0; a channel message in turn keeps nWord at 0.
    m_sent.push_back({0, 0, 0, 0, 0, nWord});
}

} // namespace vq
