#include "Playback/Engine/MidiState.h"

#include "Playback/Engine/MidiPlayback.h"

namespace vq {

void CMidiState::Detach(CMidi*)
{
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance; pPlayback && pPlayback->GetState() == this) {
        pPlayback->Stop();
        pPlayback->SetState(nullptr);
    }
    delete this;
}

void CMidiState::Reset()
{
    m_bStarted = false;
    m_bReset = true;
    m_nScoreTime = 0;
}

void CMidiState::SetStarted(bool bStarted)
{
    m_bStarted = bStarted;
    if (bStarted) {
        m_bRan = true;
        m_bReset = false;
    }
}

} // namespace vq
