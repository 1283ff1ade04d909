#include "Playback/Engine/MidiState.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Playback/Engine/MidiPlayState.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Score/Time/PlaybackOrder.h"

#include <memory>

namespace vq {

CMidiState::CMidiState(CMidi* pMidi) : m_pMidi(pMidi)
{
    Reset();
}

CMidiState::~CMidiState() = default;

void CMidiState::Detach(CMidi* pMidi)
{
    if (pMidi != m_pMidi)
        return;
    if (m_pPlayState)
        m_pPlayState->Detach(pMidi);
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance; pPlayback && pPlayback->GetState() == this) {
        pPlayback->Stop();
        pPlayback->SetState(nullptr);
    }
    delete this;
}

void CMidiState::CreatePlayState()
{
    if (!m_pPlayState)
        m_pPlayState = std::make_unique<CMidiPlayState>(this);
}

CMidiPart* CMidiState::GetPart(int nPart) const
{
    if (!m_pMidi || nPart < 0 || nPart >= m_pMidi->GetNumParts())
        return nullptr;
    return m_pMidi->GetPart(nPart);
}

int64_t CMidiState::GetFirstPlayTimeForScoreTime(int nPart, int64_t nScoreTime) const
{
    if (nScoreTime < 0)
        return 0;
    CMidiPart* pPart = GetPart(nPart);
    const std::unique_ptr<CPlaybackOrder> pOrder(pPart && !m_bShuttle ? pPart->GetPlaybackOrder() : nullptr);
    if (!pOrder || pOrder->IsEmpty())
        return nScoreTime;
    CMidiSystem* pSystem = pPart->GetSystemForTime(nScoreTime, false);
    for (int i = 0; pSystem && i < pOrder->GetCount(); ++i) {
        if (pOrder->GetMidiSystem(i) == pSystem)
            return pOrder->GetTimeForSystem(i) + (nScoreTime - pSystem->GetStartTime());
    }
    return 0;
}

int64_t CMidiState::GetScoreTimeForPlayTime(int nPart, int64_t nPlayTime) const
{
    CMidiPart* pPart = GetPart(nPart);
    const std::unique_ptr<CPlaybackOrder> pOrder(pPart && !m_bShuttle ? pPart->GetPlaybackOrder() : nullptr);
    if (!pOrder || pOrder->IsEmpty())
        return nPlayTime;
    const int nPosition = pOrder->FindSystemForTime(static_cast<long>(nPlayTime));
    const CMidiSystem* pSystem = nPosition >= 0 ? pOrder->GetMidiSystem(nPosition) : nullptr;
    if (!pSystem)
        return 0;
    return nPlayTime + pSystem->GetStartTime() - pOrder->GetTimeForSystem(nPosition);
}

void CMidiState::UpdateTimesFromPlayTime(int64_t nPlayTime, bool bResetEnds)
{
    m_partScoreTimes.clear();
    m_nCurrentScoreTime = nPlayTime;
    const int nParts = m_pMidi ? m_pMidi->GetNumParts() : 0;
    if (bResetEnds) {
        m_partEndTimes.clear();
        for (int i = 0; i < nParts; ++i) {
            CMidiPart* pPart = GetPart(i);
            const std::unique_ptr<CPlaybackOrder> pOrder(m_bShuttle ? nullptr : pPart->GetPlaybackOrder());
            m_partEndTimes.push_back((pOrder ? int64_t(pOrder->GetTotalTime()) : pPart->GetTotalTicks()) + 1);
        }
    }
    if (nParts > 0) {
        for (int i = 0; i < nParts; ++i)
            m_partScoreTimes.push_back(GetScoreTimeForPlayTime(i, nPlayTime));
        m_nCurrentScoreTime = m_partScoreTimes.front();
    }
    m_nCurrentPlayTime = nPlayTime;
}

int64_t CMidiState::GetPlayEndTime(int nPart) const
{
    if (nPart < 0 || size_t(nPart) >= m_partEndTimes.size())
        return 0;
    return m_partEndTimes[size_t(nPart)] - 1;
}

void CMidiState::UpdateTimesFromScoreTime(int64_t nScoreTime, bool bResetEnds)
{
    UpdateTimesFromPlayTime(GetFirstPlayTimeForScoreTime(0, nScoreTime), bResetEnds);
}

void CMidiState::Reset()
{
    if (m_pMidi) {
        m_nStartTime = m_pMidi->GetPlayStartTime();
        if (m_nStartTime < 1)
            m_nStartTime = -1;
        m_nEndScoreTime = m_pMidi->GetPlayEndTime();
        m_nEndPlayTime = m_pMidi->IsPlayWhole() ? -1 : GetFirstPlayTimeForScoreTime(0, m_nEndScoreTime);
        if (m_pMidi->IsPlayWhole())
            m_nEndScoreTime = -1;
    }
    UpdateTimesFromPlayTime(GetFirstPlayTimeForScoreTime(0, m_nStartTime), true);
    if (m_pPlayState)
        m_pPlayState->Reset();
    m_bStopped = true;
    m_bStarted = false;
    m_bReset = true;
}

void CMidiState::TrackInserted(CMidiTrack* pTrack)
{
    if (m_pMidi && m_pPlayState)
        m_pPlayState->TrackInserted(pTrack);
}

void CMidiState::TrackRemoved(CMidiTrack* pTrack)
{
    if (m_pMidi && m_pPlayState)
        m_pPlayState->TrackRemoved(pTrack);
}

void CMidiState::EventRemoved(CMidiTrackEvent* pEvent)
{
    if (m_pMidi && m_pPlayState)
        m_pPlayState->EventRemoved(pEvent);
}

void CMidiState::JumpToScoreTime(int64_t nScoreTime)
{
    UpdateTimesFromScoreTime(nScoreTime, false);
}

int64_t CMidiState::GetCurrentScoreTime(int nPart) const
{
    if (nPart < 0 || size_t(nPart) >= m_partScoreTimes.size())
        return m_nCurrentScoreTime;
    return m_partScoreTimes[size_t(nPart)];
}

void CMidiState::SetPartScoreTime(int nPart, int64_t nScoreTime)
{
    if (nPart >= 0 && size_t(nPart) < m_partScoreTimes.size())
        m_partScoreTimes[size_t(nPart)] = nScoreTime;
    if (nPart == 0 || m_partScoreTimes.empty() || m_partScoreTimes.front() < 0)
        m_nCurrentScoreTime = nScoreTime;
}

void CMidiState::OnBufferEmpty()
{
    if (m_pPlayState && !m_pPlayState->OnBufferEmpty())
        m_bStopped = true;
}

void CMidiState::SetStarted(bool bStarted)
{
    m_bStarted = bStarted;
    if (bStarted) {
        m_bRan = true;
        m_bReset = false;
        m_bStopped = false;
        if (m_pMidi)
            m_bLoop = m_pMidi->IsLoop();
    }
}

} // namespace vq
