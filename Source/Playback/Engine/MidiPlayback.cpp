#include "Playback/Engine/MidiPlayback.h"

#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Playback/Engine/MidiState.h"

namespace vq {

CMidiPlayback* CMidiPlayback::m_pInstance = nullptr;

CMidiPlayback::CMidiPlayback()
{
    m_pInstance = this;
    SetMidiEngineFactory([]() -> IMidiEngine* { return &CMidiPlayback::GetInstance(); });
}

CMidiPlayback::~CMidiPlayback()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

CMidiPlayback& CMidiPlayback::GetInstance()
{
    if (m_pInstance == nullptr)
        new CMidiPlayback; // owned through the instance; the application deletes it at exit
    return *m_pInstance;
}

IMidiState* CMidiPlayback::CreateState(CMidi* pMidi)
{
    return new CMidiState(pMidi);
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
    if (auto* pState = dynamic_cast<CMidiState*>(m_pState))
        pState->SetStarted(true);
}

void CMidiPlayback::Stop()
{
    if (auto* pState = dynamic_cast<CMidiState*>(m_pState))
        pState->SetStarted(false);
}

bool CMidiPlayback::IsPlaying() const
{
    return m_pState && m_pState->IsStarted();
}

} // namespace vq
