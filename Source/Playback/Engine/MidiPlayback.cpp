/*
 * Runs playback between the MIDI state and the timer core. A start first lets the state prepare
 * its play buffer, then readies the sound devices, and only then starts the timer on that buffer.
 * The core's notices come back as window messages, which PreTranslateMessage routes to handlers
 * that forward them to the current state. Stopping silences the core and clears the shared
 * m_bPlaying flag, while the state's own OnStop is left to the callers. Previewing a single event
 * bypasses the play buffer and uses a window timer to end the sound. Listeners learn of starts and
 * stops through tasks posted to the application, not by direct calls.
 */
#include "Playback/Engine/MidiPlayback.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiLocation.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Timer/MidiDev.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Devices/RenderedClock.h"
#include "Playback/Engine/MidiPlayState.h"
#include "Playback/Engine/MidiState.h"
#include "Playback/PlaybackLogging.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace vq {

namespace {

constexpr uint32_t kTimerPeriodMs = 1;
// Without the external clock its step has no effect.
constexpr uint32_t kNoClockStep = uint32_t(-1);
constexpr uint16_t kMetronomeBits = 6;
// The longest a start waits for the sound devices to play.
constexpr auto kDevicesSoundingTimeout = std::chrono::seconds(3);
// A preview without a state: 120 ticks a quarter at 120 beats a minute.
constexpr int64_t kPreviewDivision = 120;
constexpr long kPreviewBeatsPerMinute = 120;

} // namespace

CMidiPlayback* CMidiPlayback::m_pInstance = nullptr;

CMidiPlayback::CMidiPlayback()
{
    const char* pszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    CWnd::Create(pszClass, "MidiPlaybackWnd", 0, CRect(0, 0, 0, 0), AfxGetMainWnd(), kControlId);
    // Set inside the constructor, so GetInstance can drop the result of its new expression. The
    // factory below goes through GetInstance at each call and does not capture this object.
    m_pInstance = this;
    SetMidiEngineFactory([]() -> IMidiEngine* { return &CMidiPlayback::GetInstance(); });
    SetTimerNoticeSink(&m_sink);
}

// Ends a running play while the state is still attached, because SendStop and OnStop both need it.
// The sink and the instance pointer are cleared only when they still refer to this object, so a
// successor's registration survives.
CMidiPlayback::~CMidiPlayback()
{
    if (m_bPlaying) {
        SendStop();
        if (m_pState)
            m_pState->OnStop();
    }
    EndSoundingEvent();
    m_pState = nullptr;
    if (GetTimerNoticeSink() == &m_sink)
        SetTimerNoticeSink(nullptr);
    if (m_pInstance == this)
        m_pInstance = nullptr;
    m_listeners.clear();
}

CMidiPlayback& CMidiPlayback::GetInstance()
{
    if (m_pInstance == nullptr)
        new CMidiPlayback; // owned through the instance; the application deletes it at exit
    return *m_pInstance;
}

// The new widget is a child of the owner, so Qt deletes it together with its parent. Only the
// rectangle is used; the remaining parameters are ignored. Returns false without an owner.
bool CMidiPlayback::CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t, const char*, uint32_t)
{
    if (hWndOwner == nullptr)
        return false;
    auto* pWidget = new QWidget(hWndOwner);
    pWidget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_hWindowWidget = pWidget;
    return true;
}

bool CMidiPlayback::LoadDLL()
{
    return CMidiTimerDll::LoadTimerLibrary(m_hWnd);
}

// Judged by whether the MIDI manager object exists, not by a remembered result of LoadDLL.
bool CMidiPlayback::IsDLLLoaded() const
{
    return CMacMIDIMgr::sm_manager.load() != nullptr;
}

void CMidiPlayback::UnloadDll()
{
    CMidiTimerDll::UnloadDLL();
}

uint32_t CMidiPlayback::GetDeviceMask() const
{
    return CMidiInstrumentManager::GetInstance().GetDeviceMask();
}

void CMidiPlayback::SetDeviceMask(uint32_t dwMask)
{
    CMidiInstrumentManager::GetInstance().SetDeviceMask(dwMask);
    // A running core gets the new mask at once. When stopped there is nothing to send, since the
    // next start passes GetDeviceMask() to the timer anyway.
    if (m_bPlaying)
        CMidiTimerDll::MidiMessage(kDeviceMaskWord, dwMask);
}

void CMidiPlayback::SetupMetronome()
{
    CMidiTimerDll::ChangeTimerFlags(kMetronomeBits, 0);
}

CMidi* CMidiPlayback::GetMidi() const
{
    return m_pState ? m_pState->GetMidi() : nullptr;
}

IMidiState* CMidiPlayback::GetState() const
{
    return m_pState;
}

// A running play is ended against the old state before the pointer changes, so that
// SetStarted(false) and OnStop reach the state that was playing. Passing null detaches, and so
// does a state that is not a CMidiState, because the cast then gives null.
void CMidiPlayback::SetState(IMidiState* pState)
{
    if (m_bPlaying) {
        SendStop();
        if (m_pState)
            m_pState->OnStop();
    }
    // The model owns its state; the controller only lets go of it.
    m_pState = dynamic_cast<CMidiState*>(pState);
    if (m_pState)
        m_pState->InitMidiState();
}

// Only creates the state; it becomes the current one through SetState. The caller receives a plain
// new object to take over.
IMidiState* CMidiPlayback::CreateState(CMidi* pMidi)
{
    return new CMidiState(pMidi);
}

void CMidiPlayback::Start()
{
    if (!m_pState || !m_pState->GetPlayState())
        return;
    // A preview still sounding is ended first; otherwise its timer would fire during the play and
    // send its ending messages into it.
    EndSoundingEvent();
    // Set before OnStart because the state may stop the play from inside that call. SendStop then
    // clears the flag, and the check below sees it. The local pState likewise reveals whether the
    // state was replaced meanwhile.
    m_bPlaying = true;
    CMidiState* pState = m_pState;
    pState->SetStarted(true);
    pState->OnStart();
    // Filling found nothing to play and the state has stopped already.
    if (!m_bPlaying || m_pState != pState)
        return;
    const int64_t nTime = pState->GetCurrentPlayTime();
    // The clock starts one tick ahead of the current play time, but not below zero: 480 gives 479,
    // 2 gives 1, and both 1 and 0 give 0.
    const int64_t nStart = nTime >= 2 ? nTime - 1 : 0;
    const bool bStarted = pState->IsShuttle() ? SendStartShuttle(nStart) : SendStart(nStart);
    // SendStart and SendStartShuttle have already run SendStop on failure, so only the state's own
    // cleanup remains here.
    if (!bStarted && m_pState == pState) {
        pState->OnStop();
        pState->Reset();
    }
}

void CMidiPlayback::Stop()
{
    if (!m_bPlaying)
        return;
    SendStop();
    if (m_pState)
        m_pState->OnStop();
}

// Shared first half of both kinds of start. The order matters: sound is enabled before waiting for
// the devices, and the sound changes go out only after the wait, ahead of the first queued event.
void CMidiPlayback::PrepareStart(uint32_t& nMeasureMs, uint32_t& nBeatMs)
{
    const CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    CMidiTimerDll::EnableSound(manager.GetDeviceMask());
    WaitForSoundingDevices();
    FollowRenderedClock();
    for (const CMidiOutDev& device : manager.GetDevices())
        device.SendSoundChange();
    // Both lengths stay 0 when there is no model or no system to measure. The current system is
    // preferred, with the first system of the first part as the fallback.
    nMeasureMs = nBeatMs = 0;
    CMidi* pMidi = GetMidi();
    CMidiSystem* pSystem = m_pState ? m_pState->GetCurrentSystem() : nullptr;
    if (!pSystem && pMidi && pMidi->GetNumParts() > 0)
        pSystem = pMidi->GetPart(0)->GetFirstSystem();
    if (pMidi && pSystem) {
        // Negative lengths are raised to 0 before the cast, since -1 would otherwise become
        // 4294967295 milliseconds.
        nMeasureMs = uint32_t(std::max<int64_t>(pMidi->GetMSTime(pSystem->GetMeasureDuration()), 0));
        nBeatMs = uint32_t(std::max<int64_t>(pMidi->GetMSTime(pSystem->GetBeatDuration()), 0));
    }
}

// Blocks the calling thread. The deadline is computed once and shared, so several slow devices
// together delay the start by about three seconds, not three seconds each. A device that misses it
// is only logged, and the start goes on.
void CMidiPlayback::WaitForSoundingDevices()
{
    // A sound-font device that opened just now may not play yet: the clock starts once it does,
    // or the notes due meanwhile would light without sounding.
    const auto deadline = std::chrono::steady_clock::now() + kDevicesSoundingTimeout;
    CNativeSoundsPlayer* pPlayer = CNativeSoundsPlayer::GetInstance();
    for (int nKind = CNativeSoundsDevice::kSoundfontA; nKind <= CNativeSoundsDevice::kSoundfontD; ++nKind) {
        const auto* pDevice = dynamic_cast<const CFluidSynthDevice*>(pPlayer->GetDevice(nKind));
        if (pDevice != nullptr && !pDevice->WaitUntilSounding(deadline))
            qCWarning(lcPlayback, "%s does not play yet; the playback starts without waiting for it",
                      CNativeSoundsDevice::GetLogName(nKind));
    }
}

void CMidiPlayback::FollowRenderedClock()
{
    // The notes reach a sound-font device as the play clock has them due, and the device puts
    // them into the audio it renders then: the play follows the audio's clock, or a sound whose
    // clock runs apart from the system's falls behind the score (or ahead of it) more every minute.
    // With two such devices the first one's clock leads.
    CNativeSoundsPlayer* pPlayer = CNativeSoundsPlayer::GetInstance();
    for (int nKind = CNativeSoundsDevice::kSoundfontA; nKind <= CNativeSoundsDevice::kSoundfontD; ++nKind) {
        const auto* pDevice = dynamic_cast<const CFluidSynthDevice*>(pPlayer->GetDevice(nKind));
        if (pDevice != nullptr && pDevice->HasAudioClock()) {
            CRenderedClock::Follow(pDevice->GetRenderedClock());
            return;
        }
    }
    // Without such a device the clock followed earlier has to be dropped explicitly, or the play
    // would stay tied to it.
    CRenderedClock::Follow(nullptr);
}

// Starts the timer core on the state's buffer and takes m_bPlaying from its result, where 0 means
// failure. Listeners are told either way: a failed start posts Started with false, followed by
// Stopped from SendStop.
bool CMidiPlayback::SendStart(int64_t nStartTicks)
{
    uint32_t nMeasureMs = 0;
    uint32_t nBeatMs = 0;
    PrepareStart(nMeasureMs, nBeatMs);
    CMidiPlayState* pPlay = m_pState ? m_pState->GetPlayState() : nullptr;
    const int nResult =
        CMidiTimerDll::StartTimer(kTimerPeriodMs, nMeasureMs, nBeatMs, kNoClockStep, nStartTicks, m_hWnd,
                                  pPlay ? pPlay->GetBuffer() : 0, GetTimerFlags(), GetDeviceMask());
    m_bPlaying = nResult != 0;
    PostToListeners(ListenerCall::Started, m_bPlaying);
    if (m_bPlaying)
        return true;
    // Needed even though the timer did not start: it releases the rendered clock chosen in
    // PrepareStart and clears the state's started mark.
    SendStop();
    return false;
}

// The scrubbing counterpart of SendStart. It hands the same values to SetTimerData instead of
// StartTimer and posts no Started call; a failure still posts Stopped through SendStop.
bool CMidiPlayback::SendStartShuttle(int64_t nStartTicks)
{
    uint32_t nMeasureMs = 0;
    uint32_t nBeatMs = 0;
    PrepareStart(nMeasureMs, nBeatMs);
    CMidiPlayState* pPlay = m_pState ? m_pState->GetPlayState() : nullptr;
    const int nResult =
        CMidiTimerDll::SetTimerData(kTimerPeriodMs, nMeasureMs, nBeatMs, kNoClockStep, nStartTicks, m_hWnd,
                                    pPlay ? pPlay->GetBuffer() : 0, GetTimerFlags(), GetDeviceMask());
    m_bPlaying = nResult != 0;
    if (!m_bPlaying)
        SendStop();
    return m_bPlaying;
}

// The timer is stopped before the notes are silenced, otherwise an entry still queued could sound
// a new note after AllNotesOff. The state is only marked as not started; callers that have a state
// call its OnStop afterwards.
void CMidiPlayback::SendStop()
{
    CMidiTimerDll::StopTimer();
    CRenderedClock::Follow(nullptr);
    CMidiTimerDll::AllNotesOff();
    m_bPlaying = false;
    if (m_pState)
        m_pState->SetStarted(false);
    PostToListeners(ListenerCall::Stopped, false);
}

// Moves a running play only. When stopped, the call does nothing, as the next start reads its
// position from the state.
void CMidiPlayback::GoToTime(int64_t nTicks)
{
    if (!m_bPlaying || !m_pState || !m_pState->GetPlayState())
        return;
    CMidiTimerDll::GoToTime(nTicks, m_hWnd, m_pState->GetPlayState()->GetBuffer(), 0);
}

void CMidiPlayback::ShortMessage(uint32_t nWord)
{
    CMidiTimerDll::MidiMessage(nWord, GetDeviceMask());
}

// Message numbers count from 1, and negative ones address the event's backward messages. With
// nStep -1, nFirst 0 and three messages, the loop sends -1, -2, -3; with nStep 1, nFirst 2 and
// nLast 3 it sends 2 and 3. An nLast of 0 or less means up to the last message, and a first number
// beyond the last sends nothing.
void CMidiPlayback::ShortMessage(const CMidiTrackEvent* pEvent, int nStep, int nFirst, int nLast)
{
    if (!pEvent)
        return;
    if (nLast <= 0)
        nLast = pEvent->GetNumMessages();
    if (nFirst == 0)
        nFirst = nStep;
    if (std::abs(nFirst) > nLast)
        return;
    const uint32_t dwMask = GetDeviceMask();
    const int nCount = nLast - std::abs(nFirst) + 1;
    for (int i = 0, n = nFirst; i < nCount; ++i, n += nStep)
        CMidiTimerDll::MidiMessage(pEvent->GetShortMessage(n), dwMask);
}

void CMidiPlayback::StartEcho()
{
    CMidiTimerDll::StartEcho(0, GetDeviceMask());
}

void CMidiPlayback::StopEcho()
{
    CMidiTimerDll::StopEcho();
}

void CMidiPlayback::SendStopEcho()
{
    CMidiTimerDll::StopEcho();
}

void CMidiPlayback::SendStartEcho(uint32_t dwMask)
{
    CMidiTimerDll::StartEcho(0, dwMask);
}

// Sends all messages of one event, which must not be null. For two messages that is 1, 2, or -1,
// -2 when bEnding asks for the backward ones.
void CMidiPlayback::SendMessages(const CMidiTrackEvent* pEvent, bool bEnding, uint32_t dwMask)
{
    const int nCount = pEvent->GetNumMessages();
    for (int n = 1; n <= nCount; ++n)
        CMidiTimerDll::MidiMessage(pEvent->GetShortMessage(bEnding ? -n : n), dwMask);
}

// Only one event is previewed at a time, so the previous one is ended first; passing null does
// just that. With bNoTimer the event sounds until the next preview, a start of playback or another
// call that ends it.
void CMidiPlayback::PlayDurationEvent(CMidiDurationEvent* pEvent, bool bNoTimer)
{
    if (CMidiDurationEvent* pSounding = m_pSoundingEvent)
        EndDurationEvent(pSounding);
    m_pSoundingEvent = pEvent;
    if (!pEvent)
        return;
    if (!bNoTimer) {
        const CMidi* pMidi = GetMidi();
        // With a model its own tempo and division decide the length. Without one, 120 ticks last
        // 500 ms and 60 ticks 250 ms. The clamp keeps a negative or huge length from wrapping in
        // the 32-bit timer argument.
        const int64_t nMs = pMidi ? pMidi->GetMSTime(pEvent->GetDuration())
                                  : CMidi::GetMSTime(kPreviewDivision, pEvent->GetDuration(),
                                                     CMidiTempo::BPMToMidiTempo(kPreviewBeatsPerMinute));
        SetTimer(kPreviewTimer, uint32_t(std::clamp<int64_t>(nMs, 0, INT32_MAX)), nullptr);
    }
    SendMessages(pEvent, false, GetDeviceMask());
}

// Silences the event but leaves m_pSoundingEvent alone; the callers replace or clear it. The timer
// is killed before the null check, so it goes away in every case.
void CMidiPlayback::EndDurationEvent(CMidiDurationEvent* pEvent)
{
    KillTimer(kPreviewTimer);
    if (!pEvent)
        return;
    // An event with a separate end event is ended by that event's ordinary messages; one without
    // is ended by its own backward messages.
    if (const CMidiDurationEndEvent* pEnd = pEvent->GetEnd())
        SendMessages(pEnd, false, GetDeviceMask());
    else
        SendMessages(pEvent, true, GetDeviceMask());
    if (pEvent->GetEventType() == CMidiTrackEvent::kNoteOn)
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
            CMidiNotePlayer::OnStopNote(pNote);
}

void CMidiPlayback::EndSoundingEvent()
{
    if (CMidiDurationEvent* pEvent = m_pSoundingEvent) {
        EndDurationEvent(pEvent);
        m_pSoundingEvent = nullptr;
    }
}

void CMidiPlayback::OnTimer(uint64_t nIDEvent)
{
    if (nIDEvent != kPreviewTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until killed. EndSoundingEvent kills it on the way; with nothing
    // sounding it has to be killed here, or it would keep firing.
    if (m_pSoundingEvent != nullptr)
        EndSoundingEvent();
    else
        KillTimer(kPreviewTimer);
}

void CMidiPlayback::RegisterPlaybackListener(CMidiPlaybackListener* pListener)
{
    m_listeners.push_back(pListener);
}

void CMidiPlayback::UnregisterPlaybackListener(CMidiPlaybackListener* pListener)
{
    // Removes every entry of this listener, so one registered twice is gone after a single call.
    // Tasks already posted for it find it missing and skip the call.
    std::erase(m_listeners, pListener);
}

// Queues one task per listener registered at this moment. Because the calls run later from the
// event loop, a listener may register, unregister or start and stop playback in its callback
// without disturbing this loop. Equal priority keeps the calls in posting order, so Started
// arrives before a Stopped posted after it.
void CMidiPlayback::PostToListeners(ListenerCall eCall, bool bStarted)
{
    // The task holds only a weak pointer, so a pending call neither keeps the controller alive nor
    // touches it once it is gone.
    const std::weak_ptr<CWnd> wpSelf = GetWeakPtr();
    for (CMidiPlaybackListener* pListener : m_listeners) {
        // A listener that left (and may be gone) before the task runs is not called.
        auto task = [wpSelf, pListener, eCall, bStarted]() {
            const std::shared_ptr<CWnd> spSelf = wpSelf.lock();
            auto* pSelf = static_cast<CMidiPlayback*>(spSelf.get());
            if (!pSelf
                || std::find(pSelf->m_listeners.begin(), pSelf->m_listeners.end(), pListener)
                       == pSelf->m_listeners.end())
                return;
            if (eCall == ListenerCall::Started)
                pListener->OnMidiPlaybackStarted(bStarted);
            else
                pListener->OnMidiPlaybackStopped();
        };
        QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>(std::move(task)),
                                    Qt::NormalEventPriority);
    }
}

int64_t CMidiPlayback::OnPeriod(uint64_t, int64_t lParam)
{
    if (m_pState)
        m_pState->OnPeriod(lParam);
    return 1;
}

// wParam carries the time and lParam the address of the queued location, which must still exist
// when the message is handled.
int64_t CMidiPlayback::OnTakenEvent(uint64_t wParam, int64_t lParam)
{
    if (m_pState)
        m_pState->OnEventPlayed(int64_t(wParam), reinterpret_cast<const CMidiLocation*>(lParam));
    return 1;
}

// The state decides how the play goes on. Without a state nobody could refill the buffer, so a
// play still running is stopped.
int64_t CMidiPlayback::OnBufferEmpty(uint64_t, int64_t)
{
    if (m_pState)
        m_pState->OnBufferEmpty();
    else if (m_bPlaying)
        SendStop();
    return 1;
}

int64_t CMidiPlayback::OnInputEvent(uint64_t, int64_t)
{
    if (m_pState)
        m_pState->OnInputEvent();
    return 1;
}

int64_t CMidiPlayback::OnEventTime(uint64_t, int64_t)
{
    return 1;
}

int64_t CMidiPlayback::OnEventData(uint64_t, int64_t)
{
    return 1;
}

// Entry point of the timer core's notices. Returning true marks a message as handled and keeps it
// from being dispatched again; the handlers' own results are not used. Messages not listed go to
// the base class.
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
        return CWnd::PreTranslateMessage(pMsg);
    }
}

} // namespace vq
