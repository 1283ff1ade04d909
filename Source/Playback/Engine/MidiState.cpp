#include "Playback/Engine/MidiState.h"

#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/PlaybackHost.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Playback/Engine/MidiPlayState.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiRecState.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Time/PlaybackOrder.h"

#include <algorithm>
#include <memory>

namespace vq {

CMidiState::CMidiState(CMidi* pMidi) : m_pMidi(pMidi)
{
    Reset();
    // Shown by the consoles before anything plays: the model's tempo at the start, not the
    // engine's default.
    ResetCurrentTempo();
}

CMidiState::~CMidiState()
{
    UnrealizeTrackInstruments();
}

void CMidiState::CreateRecState()
{
    if (!m_pRecState)
        m_pRecState = std::make_unique<CMidiRecState>(this);
    if (!KeepsRecState())
        m_pRecState.reset();
}

void CMidiState::Detach(CMidi* pMidi)
{
    if (pMidi != m_pMidi)
        return;
    // The model and its document are going: their views and consoles are not told.
    m_bDetaching = true;
    if (m_pPlayState)
        m_pPlayState->Detach(pMidi);
    if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance; pPlayback && pPlayback->GetState() == this) {
        pPlayback->Stop();
        pPlayback->SetState(nullptr);
    }
    UnrealizeTrackInstruments();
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
    // While recording, play time is score time.
    const std::unique_ptr<CPlaybackOrder> pOrder(pPart && !m_bShuttle && !m_bRecording ? pPart->GetPlaybackOrder()
                                                                                       : nullptr);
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
    const std::unique_ptr<CPlaybackOrder> pOrder(pPart && !m_bShuttle && !m_bRecording ? pPart->GetPlaybackOrder()
                                                                                       : nullptr);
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
            const std::unique_ptr<CPlaybackOrder> pOrder(m_bShuttle || m_bRecording ? nullptr
                                                                                    : pPart->GetPlaybackOrder());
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
        // Playback starts at the selected measures when they lie after the range's start.
        const int64_t nSelectionStart = GetSelectionStart();
        if (nSelectionStart > m_nStartTime)
            m_nStartTime = nSelectionStart;
    }
    UpdateTimesFromPlayTime(GetFirstPlayTimeForScoreTime(0, m_nStartTime), true);
    if (m_pPlayState)
        m_pPlayState->Reset();
    if (m_pRecState)
        m_pRecState->Reset();
    ResetCurrentSystem();
    m_bStopped = true;
    m_bStarted = false;
    m_bReset = true;
    UpdateConsoles();
    UpdateAllViews(IPlaybackHost::kPlayStateHint, nullptr);
}

void CMidiState::ResetCurrentSystem()
{
    // The systems of an edited model may be new: the search for the playing system starts over.
    m_pCurrentSystem = nullptr;
    m_nExtraMeasures = 0;
    for (int nPart = 0; m_pMidi && nPart < m_pMidi->GetNumParts() && !m_pCurrentSystem; ++nPart)
        m_pCurrentSystem = m_pMidi->GetPart(nPart)->GetFirstSystem();
}

void CMidiState::UpdateAllViews(uint32_t nHint, CObject* pHint) const
{
    if (IMidiDocument* pDocument = m_pMidi && !m_bDetaching ? m_pMidi->GetDocument() : nullptr)
        pDocument->UpdateAllViews(nHint, pHint);
}

CPlayTimeHint CMidiState::MakeTimeHint(bool bRunning) const
{
    CPlayTimeHint hint(m_pMidi, m_partScoreTimes, m_nCurrentPlayTime, bRunning);
    hint.m_bShuttle = m_bShuttle;
    hint.m_bForward = !m_pPlayState || m_pPlayState->IsShuttleForward();
    return hint;
}

void CMidiState::TrackInserted(CMidiTrack* pTrack)
{
    if (m_pMidi && m_pPlayState)
        m_pPlayState->TrackInserted(pTrack);
    if (m_pMidi && m_pRecState)
        m_pRecState->TrackInserted(pTrack);
}

void CMidiState::TrackRemoved(CMidiTrack* pTrack)
{
    if (m_pMidi && m_pPlayState)
        m_pPlayState->TrackRemoved(pTrack);
    if (m_pMidi && m_pRecState)
        m_pRecState->TrackRemoved(pTrack);
}

void CMidiState::EventRemoved(CMidiTrackEvent* pEvent)
{
    if (m_pMidi && m_pPlayState)
        m_pPlayState->EventRemoved(pEvent);
    if (m_pMidi && m_pRecState)
        m_pRecState->EventRemoved(pEvent);
}

void CMidiState::JumpToScoreTime(int64_t nScoreTime)
{
    JumpToPlayTime(GetFirstPlayTimeForScoreTime(0, std::max(nScoreTime, m_nStartTime)));
}

int64_t CMidiState::GetCurrentScoreTime(int nPart) const
{
    if (nPart < 0 || size_t(nPart) >= m_partScoreTimes.size())
        return m_nCurrentScoreTime;
    return m_partScoreTimes[size_t(nPart)];
}

CMidiTimeSignatureData CMidiState::GetCurrentTimeSignature() const
{
    return m_pCurrentSystem ? m_pCurrentSystem->GetSignature() : CMidiTimeSignatureData();
}

int64_t CMidiState::GetCurrentMeasureBeatTime(int& nMeasure, int& nBeat) const
{
    nMeasure = 0;
    nBeat = 0;
    if (!m_pCurrentSystem)
        return 0;
    nMeasure = m_pCurrentSystem->GetIndex() + m_nExtraMeasures;
    const int64_t nMeasureStart =
        m_pCurrentSystem->GetStartTime() + int64_t{m_nExtraMeasures} * m_pCurrentSystem->GetMeasureDuration();
    const int64_t nResult = m_pCurrentSystem->GetBeatForTime(m_nCurrentScoreTime - nMeasureStart, nullptr);
    nBeat = static_cast<int>(nResult);
    return nResult;
}

int64_t CMidiState::GetSelectionStart() const
{
    if (!m_pMidi || !m_pMidi->GetCorrespondingScore())
        return -1;
    int64_t nStart = -1;
    for (int nPart = 0; nPart < m_pMidi->GetNumParts(); ++nPart) {
        const CMidiPart* pPart = m_pMidi->GetPart(nPart);
        if (!pPart->GetCorrespondingPart())
            continue;
        for (int nTrack = 0; nTrack < pPart->GetNumTracks(false); ++nTrack) {
            const CMidiTrack* pTrack = pPart->GetTrack(unsigned(nTrack));
            if (!pTrack->GetCorrespondingStaff())
                continue;
            for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
                 pMeasure = pMeasure->GetNextMeasure()) {
                const CMeasure* pScoreMeasure = pMeasure->GetCorrespondingScoreMeasure();
                if (!pScoreMeasure || !pScoreMeasure->IsMeasureSelected())
                    continue;
                if (const CMidiSystem* pSystem = pMeasure->GetSystem();
                    pSystem && (nStart < 0 || pSystem->GetStartTime() < nStart))
                    nStart = pSystem->GetStartTime();
                break;
            }
        }
    }
    return nStart;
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
    if (!m_pPlayState)
        return;
    if (!m_pPlayState->OnBufferEmpty()) {
        // A recording goes on past the end of what there is to play.
        if (!m_bShuttle && !m_bRecording) {
            // The music has ended.
            m_bStopped = true;
            if (CMidiPlayback::m_pInstance && CMidiPlayback::m_pInstance->GetState() == this)
                CMidiPlayback::m_pInstance->Stop();
            Reset();
        }
    } else if (m_bShuttle) {
        CMidiTimerDll::GoToTime(m_pPlayState->GetShuttlePosition(), nullptr, m_pPlayState->GetBuffer(), 0);
    }
    CMidiTimerDll::SetPending_WM_BUFFEREMPTY(m_pPlayState->GetBuffer(), 0);
}

namespace {

constexpr uint32_t kClearFlagsCode = 152;
constexpr uint32_t kTicksPerWholeCode = 136;
constexpr uint32_t kTranspositionCode = 130;
constexpr uint32_t kTempoCode = 137;
constexpr uint32_t kGlobalDevChan = 0xFFF;

} // namespace

void CMidiState::SendClearAndDivision() const
{
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiGeneralMessage(kClearFlagsCode, 0), 0);
    CMidiTimerDll::MidiMessage(
        CMidiTimerDll::FormatMidiGeneralMessage(kTicksPerWholeCode, uint32_t(m_pMidi->GetDivision() * 4) << 8), 0);
}

void CMidiState::SendTempoWord() const
{
    const uint32_t dwTime = m_bUserTempo ? uint32_t(-1) : uint32_t(std::max<int64_t>(m_nCurrentPlayTime, 0));
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiGeneralMessage(kTempoCode, uint32_t(m_nCurrentTempo)), dwTime);
}

void CMidiState::SendTransposition() const
{
    CMidiTimerDll::MidiMessage((kTranspositionCode << 24) | (kGlobalDevChan << 12)
                                   | uint8_t(static_cast<int8_t>(m_pMidi->GetTransposition())),
                               0);
}

void CMidiState::InitMidiState()
{
    if (!m_pMidi)
        return;
    SendClearAndDivision();
    if (!m_bUserTempo)
        ResetCurrentTempo();
    SendTempoWord();
    UpdateTempoConsoles();
    SendTransposition();
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    manager.UnrealizeMidiInstruments(m_pMidi);
    manager.RealizeMidiInstruments(m_pMidi);
    RealizeTrackInstruments();
}

void CMidiState::ResetMidiState()
{
    if (!m_pMidi)
        return;
    ResetCurrentTempo();
    CInstrumentList* pList = m_pMidi->GetInstrumentList();
    if (pList)
        pList->ResetInstrumentStates(m_nCurrentScoreTime);
    SendClearAndDivision();
    SendTempoWord();
    UpdateTempoConsoles();
    SendTransposition();
    if (pList)
        pList->InitInstrumentStates();
    CMidiInstrumentManager::GetInstance().SendSoundChange();
}

void CMidiState::RealizeTrackInstruments()
{
    // The instruments the tracks play with that the document's list does not hold (one set on
    // an event directly) get a device and channel too, or they would sound nowhere. The state
    // holds each once, counted, even one that already has its channel: a note preview that lent
    // it gives it back while the music plays, and the channel must stay the music's.
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    const auto hold = [&](CMidiInstrument* pInstrument) {
        if (std::find(m_trackInstruments.begin(), m_trackInstruments.end(), pInstrument) != m_trackInstruments.end())
            return;
        if (manager.RealizeInstrument(pInstrument))
            m_trackInstruments.push_back(pInstrument);
    };
    for (int nPart = 0; m_pMidi && nPart < m_pMidi->GetNumParts(); ++nPart) {
        CMidiPart* pPart = m_pMidi->GetPart(nPart);
        for (int nTrack = 0; nTrack < pPart->GetNumTracks(false); ++nTrack) {
            for (const auto& [pInstrument, nUses] : pPart->GetTrack(unsigned(nTrack))->GetUsageTable()) {
                if (nUses > 0)
                    hold(pInstrument);
            }
            for (const auto& [pInstrument, nUses] : pPart->GetTrack(unsigned(nTrack))->GetNoteUsageTable()) {
                if (nUses > 0)
                    hold(pInstrument);
            }
        }
    }
}

void CMidiState::UnrealizeTrackInstruments()
{
    if (CMidiInstrumentManager* pManager = CMidiInstrumentManager::m_pInstance) {
        for (CMidiInstrument* pInstrument : m_trackInstruments)
            pManager->UnrealizeInstrument(pInstrument);
    }
    m_trackInstruments.clear();
}

void CMidiState::ResetCurrentTempo()
{
    // The tempo in force at the position. A file's model holds its default tempo outside its
    // tracks, at the built-in 100 beats a minute, so it counts only where no tempo event does.
    const CMidiTempo* pTempo = nullptr;
    if (m_pMidi) {
        pTempo = m_pMidi->GetLastTempoForTime(std::max<int64_t>(m_nCurrentScoreTime, 0) + 1);
        if (!pTempo)
            pTempo = m_pMidi->GetDefaultTempoEvent();
    }
    m_nCurrentTempo = pTempo ? pTempo->GetTempo() : kDefaultTempo;
    m_bUserTempo = false;
    // While the music plays the core takes the model's tempo from where playback stands, and the
    // consoles show it.
    if (m_bStarted) {
        SendTempoWord();
        UpdateTempoConsoles();
    }
}

void CMidiState::OnStart()
{
    InitMidiState();
    m_bStopped = false;
    if (m_pMidi)
        m_bLoop = m_pMidi->IsLoop();
    if (!m_bRecording)
        m_nPlayOffset = 0;
    UpdateTimesFromPlayTime(m_nCurrentPlayTime, true);
    ResetCurrentSystem();
    FindCurrentSystem(m_nCurrentScoreTime);
    if (m_pPlayState)
        m_pPlayState->OnStart();
    UpdateAllViews(0, nullptr);
    UpdateConsoles();
}

void CMidiState::OnStartRec(RecordingType eType)
{
    if (!m_pRecState)
        return;
    Reset();
    m_nPlayOffset = GetFirstPlayTimeForScoreTime(0, m_pMidi ? m_pMidi->GetEditMarkTime() : -1);
    if (m_nPlayOffset <= 0)
        m_nPlayOffset = m_pRecState->GetRecordStartTime(eType);
    UpdateTimesFromPlayTime(m_nPlayOffset, true);
    m_nCurrentPlayTime = 0;
    std::fill(m_partEndTimes.begin(), m_partEndTimes.end(), -1);
    m_bRecording = true;
    if (eType != kRecordStep)
        OnStart();
    m_bLoop = false;
    m_pRecState->OnStart(eType);
}

void CMidiState::OnInputEvent()
{
    if (IsCurrentRunning() && m_pRecState)
        m_pRecState->OnInputEvent();
}

void CMidiState::OnStop()
{
    if (m_pPlayState)
        m_pPlayState->OnStop();
    if (m_bRecording) {
        // Cleared first: the document finishing the take sees a stopped recording.
        m_bRecording = false;
        if (m_pRecState)
            m_pRecState->OnStop();
    }
    if (m_pMidi)
        CMidiInstrumentManager::GetInstance().UnrealizeMidiInstruments(m_pMidi);
    UnrealizeTrackInstruments();
    CPlayTimeHint hint = MakeTimeHint(false);
    UpdateAllViews(CPlayTimeHint::kCode, &hint);
    UpdateConsoles();
    if (!m_bDetaching)
        GetPlaybackHost().UpdateCommandStates();
}

void CMidiState::UpdateConsoles() const
{
    if (!m_bDetaching)
        GetPlaybackHost().UpdatePlaybackConsoles(m_pMidi, IPlaybackHost::kPlayStateHint);
}

void CMidiState::UpdateTempoConsoles() const
{
    if (!m_bDetaching)
        GetPlaybackHost().UpdatePlaybackConsoles(m_pMidi, IPlaybackHost::kTempoHint);
}

void CMidiState::OnEventPlayed(int64_t nTick, const CMidiLocation* pLocation)
{
    if (!IsCurrentRunning() || !pLocation || !m_pPlayState || nTick < 0)
        return;
    // The address is only looked at once the play state has found it among its queued
    // locations: after a stop or a jump it may name one that is gone.
    if (m_pPlayState->OnEventPlayed(pLocation))
        m_nCurrentPlayTime = nTick + m_nPlayOffset;
}

bool CMidiState::IsCurrentRunning() const
{
    return m_bStarted && CMidiPlayback::m_pInstance && CMidiPlayback::m_pInstance->GetState() == this;
}

void CMidiState::SetCurrentTempo(int64_t nMicrosPerQuarter)
{
    m_nCurrentTempo = nMicrosPerQuarter;
    m_bUserTempo = true;
    if (m_bStarted) {
        SendTempoMsg();
        UpdateTempoConsoles();
    }
}

void CMidiState::SetCurrentTempoBPM(int64_t nBeatsPerMinute)
{
    constexpr int64_t kMicrosPerMinute = 60000000;
    SetCurrentTempo(nBeatsPerMinute >= 1 && nBeatsPerMinute <= kMicrosPerMinute ? kMicrosPerMinute / nBeatsPerMinute
                                                                                : 0);
}

void CMidiState::SendTempoMsg() const
{
    // Time -1 applies the tempo at once and holds back the tempo events of the buffer.
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiGeneralMessage(kTempoCode, uint32_t(m_nCurrentTempo)),
                               uint32_t(-1));
}

void CMidiState::TakeTempoEvent(int64_t nMicrosPerQuarter)
{
    if (m_bUserTempo)
        return;
    m_nCurrentTempo = nMicrosPerQuarter;
    UpdateTempoConsoles();
}

void CMidiState::OnPeriod(int64_t nTick)
{
    if (IsCurrentRunning()) {
        const int64_t nTime = nTick + m_nPlayOffset;
        const int64_t nDelta = nTime - m_nCurrentPlayTime;
        for (int64_t& nPartTime : m_partScoreTimes) {
            if (nPartTime != -2 || m_bRecording)
                nPartTime = m_bShuttle ? nTime : nPartTime + nDelta;
        }
        m_nCurrentScoreTime = m_bShuttle ? nTime : m_nCurrentScoreTime + nDelta;
        m_nCurrentPlayTime = nTime;
        OnPeriodInternal(m_nCurrentScoreTime);
    }
    if (m_pPlayState)
        CMidiTimerDll::SetPending_WM_PERIOD(m_pPlayState->GetBuffer(), 0);
}

void CMidiState::OnPeriodInternal(int64_t nScoreTime)
{
    m_nCurrentScoreTime = nScoreTime;
    FindCurrentSystem(nScoreTime);
    if (!m_bShuttle && !m_bRecording) {
        for (size_t i = 0; i < m_partScoreTimes.size() && i < m_partEndTimes.size(); ++i) {
            if (m_partEndTimes[i] >= 0 && m_partEndTimes[i] < m_nCurrentPlayTime)
                m_partScoreTimes[i] = -2;
        }
    }
    if (!m_bDetaching)
        GetPlaybackHost().OnPlaybackPeriod(m_pMidi);
    if (IMidiDocument* pDocument = m_pMidi && !m_bDetaching ? m_pMidi->GetDocument() : nullptr) {
        CPlayTimeHint hint = MakeTimeHint(true);
        pDocument->UpdateMidiViews(CPlayTimeHint::kCode, &hint);
    }
    if (m_nEndScoreTime >= 0 && nScoreTime > m_nEndScoreTime) {
        m_bStopped = true;
        if (CMidiPlayback::m_pInstance && CMidiPlayback::m_pInstance->GetState() == this)
            CMidiPlayback::m_pInstance->Stop();
        Reset();
    }
}

void CMidiState::RefreshCurrentSystem()
{
    ResetCurrentSystem();
    FindCurrentSystem(m_nCurrentScoreTime);
}

void CMidiState::FindCurrentSystem(int64_t nScoreTime)
{
    m_nExtraMeasures = 0;
    if (CMidiPart* pPart = GetPart(0)) {
        CMidiSystem* pSystem = pPart->GetSystemForTimeProgressive(m_pCurrentSystem, nScoreTime, false);
        if (pSystem && pSystem == pPart->GetLastSystem()) {
            const int64_t nEnd = pSystem->GetEndTime();
            const int64_t nLength = pSystem->GetMeasureDuration();
            // A system without a measure length (a signature of denominator 0) has no measures
            // to count past the end.
            if (nScoreTime > nEnd && nLength > 0)
                m_nExtraMeasures = static_cast<int>((nScoreTime - nEnd) / nLength + 1);
        }
        if (pSystem)
            m_pCurrentSystem = pSystem;
    }
}

void CMidiState::ShuttleTo(int64_t nPlayTime)
{
    if (!IsCurrentRunning() || !m_bShuttle || !m_pPlayState)
        return;
    nPlayTime = std::max<int64_t>(nPlayTime, 0);
    m_pPlayState->ShuttleTo(nPlayTime);
    CMidiTimerDll::GoToTime(nPlayTime, nullptr, m_pPlayState->GetBuffer(), 0);
}

void CMidiState::JumpMeasures(int nMeasures)
{
    CMidiPart* pPart = GetPart(0);
    if (!pPart || nMeasures == 0)
        return;
    const std::unique_ptr<CPlaybackOrder> pOrder(pPart->GetPlaybackOrder());
    int nSteps = 0;
    if (pOrder && !pOrder->IsEmpty()) {
        int nPosition = std::max(pOrder->FindSystemForTime(static_cast<long>(m_nCurrentPlayTime)), 0);
        for (; nMeasures > 0 && nPosition + 1 < pOrder->GetCount(); --nMeasures, ++nSteps)
            ++nPosition;
        for (; nMeasures < 0 && nPosition > 0; ++nMeasures, ++nSteps)
            --nPosition;
        if (nSteps > 0)
            JumpToPlayTime(pOrder->GetTimeForSystem(nPosition));
        return;
    }
    // A stopped state may have outlived an edit of the systems: its place is looked up anew.
    if (!IsCurrentRunning()) {
        ResetCurrentSystem();
        FindCurrentSystem(m_nCurrentScoreTime);
    }
    CMidiSystem* pSystem = m_pCurrentSystem ? m_pCurrentSystem : pPart->GetFirstSystem();
    int nExtra = m_nExtraMeasures;
    for (; pSystem && nMeasures > 0; --nMeasures, ++nSteps) {
        if (CMidiSystem* pNext = pSystem->GetNextSystem())
            pSystem = pNext;
        else
            ++nExtra;
    }
    for (; pSystem && nMeasures < 0; ++nMeasures, ++nSteps) {
        if (nExtra > 0)
            --nExtra;
        else if (CMidiSystem* pPrevious = pSystem->GetPrevSystem())
            pSystem = pPrevious;
        else
            break;
    }
    if (pSystem && nSteps > 0)
        JumpToPlayTime(pSystem->GetStartTime() + nExtra * pSystem->GetMeasureDuration());
}

void CMidiState::JumpToPlayTime(int64_t nPlayTime)
{
    nPlayTime = std::max<int64_t>(nPlayTime, 0);
    // Step recording moves its cursor by jumps while the engine runs to bring the input in:
    // stopping and starting the engine for them would end the recording at its first chord.
    const bool bStepCursor = m_bRecording && m_pRecState && m_pRecState->GetRecordingType() == kRecordStep;
    if (!IsCurrentRunning() || bStepCursor) {
        UpdateTimesFromPlayTime(nPlayTime, false);
        ResetCurrentSystem();
        OnPeriodInternal(m_nCurrentScoreTime);
        return;
    }
    const int64_t nTempo = m_nCurrentTempo;
    const bool bUserTempo = m_bUserTempo;
    CMidiPlayback& playback = *CMidiPlayback::m_pInstance;
    playback.Stop();
    Reset();
    UpdateTimesFromPlayTime(nPlayTime, false);
    OnPeriodInternal(m_nCurrentScoreTime);
    if (bUserTempo)
        m_nCurrentTempo = nTempo;
    m_bUserTempo = bUserTempo;
    playback.Start();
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
