/*
 * Turns MIDI input into notes and other events of the model while a recording runs, and keeps the
 * recording options in the program's settings. The timer core fills a circular buffer;
 * OnInputEvent drains it and hands the messages to ProcessEvent, which picks track, time, measure
 * and instrument. A pressed key waits in a pending table until its release gives the note a
 * length, and only then is it inserted. Changes go through one operator: step recording wraps them
 * in small operations of its own, other recordings in a single one from OnStart to OnStop. In step
 * recording the time comes from the state's cursor, which finished notes and the step window's
 * commands move. Cached pointers to model objects must be dropped whenever an operation is undone
 * or cancelled.
 */
#include "Playback/Engine/MidiRecState.h"

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiState.h"
#include "Playback/Engine/StepRecWnd.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"

#include <algorithm>

namespace vq {

namespace {

// Without the program's settings (a test without them) the options keep their defaults.
bool GetBool(uint32_t nID, bool bDefault)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner != nullptr ? pOwner->GetHiddenPropertyValue_bool(nID) : bDefault;
}

int GetInt(uint32_t nID, int nDefault)
{
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    return pOwner != nullptr ? pOwner->GetHiddenPropertyValue_int(nID) : nDefault;
}

// Without a settings owner the value is dropped, so the next read gives the default again.
void SetBool(uint32_t nID, bool bValue)
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_bool(nID, bValue);
}

void SetInt(uint32_t nID, int nValue)
{
    if (IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp)
        pOwner->SetHiddenPropertyValue_int(nID, nValue);
}

} // namespace

bool CMidiRecState::IsEcho()
{
    return GetBool(kPropEcho, true);
}

void CMidiRecState::SetEcho(bool bOn)
{
    SetBool(kPropEcho, bOn);
}

bool CMidiRecState::IsExternalTimer()
{
    return GetBool(kPropExternalTimer, false);
}

void CMidiRecState::SetExternalTimer(bool bOn)
{
    SetBool(kPropExternalTimer, bOn);
}

bool CMidiRecState::IsMetronome()
{
    return GetBool(kPropMetronome, true);
}

void CMidiRecState::SetMetronome(bool bOn)
{
    SetBool(kPropMetronome, bOn);
}

bool CMidiRecState::IsMetronomePrimary()
{
    return GetBool(kPropMetronomePrimary, true);
}

void CMidiRecState::SetMetronomePrimary(bool bOn)
{
    SetBool(kPropMetronomePrimary, bOn);
}

bool CMidiRecState::IsMetronomeSecondary()
{
    return GetBool(kPropMetronomeSecondary, true);
}

void CMidiRecState::SetMetronomeSecondary(bool bOn)
{
    SetBool(kPropMetronomeSecondary, bOn);
}

int CMidiRecState::GetMetronomePrimaryPitch()
{
    return GetInt(kPropMetronomePrimaryPitch, 42);
}

void CMidiRecState::SetMetronomePrimaryPitch(int nPitch)
{
    SetInt(kPropMetronomePrimaryPitch, nPitch);
}

int CMidiRecState::GetMetronomeSecondaryPitch()
{
    return GetInt(kPropMetronomeSecondaryPitch, 42);
}

void CMidiRecState::SetMetronomeSecondaryPitch(int nPitch)
{
    SetInt(kPropMetronomeSecondaryPitch, nPitch);
}

int CMidiRecState::GetMetronomePrimaryVolume()
{
    return GetInt(kPropMetronomePrimaryVolume, 120);
}

void CMidiRecState::SetMetronomePrimaryVolume(int nVolume)
{
    SetInt(kPropMetronomePrimaryVolume, nVolume);
}

int CMidiRecState::GetMetronomeSecondaryVolume()
{
    return GetInt(kPropMetronomeSecondaryVolume, 90);
}

void CMidiRecState::SetMetronomeSecondaryVolume(int nVolume)
{
    SetInt(kPropMetronomeSecondaryVolume, nVolume);
}

int CMidiRecState::GetMetronomeDevice()
{
    return GetInt(kPropMetronomeDevice, 0);
}

void CMidiRecState::SetMetronomeDevice(int nDevice)
{
    SetInt(kPropMetronomeDevice, nDevice);
}

// Channels count from 0, so the default 9 is MIDI's tenth channel, the percussion channel of
// General MIDI.
int CMidiRecState::GetMetronomeChannel()
{
    return GetInt(kPropMetronomeChannel, 9);
}

void CMidiRecState::SetMetronomeChannel(int nChannel)
{
    SetInt(kPropMetronomeChannel, nChannel);
}

bool CMidiRecState::IsSynchroStart()
{
    return GetBool(kPropSynchroStart, false);
}

void CMidiRecState::SetSynchroStart(bool bOn)
{
    SetBool(kPropSynchroStart, bOn);
}

// Step recording and a synchronised start have no lead-in, whatever number is stored; the stored
// number itself is left as it is.
int CMidiRecState::GetLeadInMeasures(RecordingType eType)
{
    if (eType == kRecordStep || IsSynchroStart())
        return 0;
    return GetInt(kPropLeadInMeasures, 2);
}

void CMidiRecState::SetLeadInMeasures(int nMeasures)
{
    SetInt(kPropLeadInMeasures, nMeasures);
}

// The record state proper.

namespace {

constexpr uint32_t kStatusNoteOff = 0x80;
constexpr uint32_t kStatusNoteOn = 0x90;
constexpr uint32_t kStatusKeyPressure = 0xA0;
constexpr uint32_t kStatusControl = 0xB0;
constexpr uint32_t kStatusProgram = 0xC0;
constexpr uint32_t kStatusChannelPressure = 0xD0;
constexpr uint32_t kStatusPitchBend = 0xE0;
constexpr uint32_t kStop = 0xFC;
constexpr int kDrumChannel = 9;
constexpr int kFirstFineController = 32;
constexpr int kLastFineController = 63;
constexpr int kPitchBendCentre = 8192;

// A length as a fraction of a quarter note, kept as two integers so that the division comes last:
// with 480 ticks to the quarter, {2, 3} gives 2 * 480 / 3 = 320 ticks.
struct StepValue
{
    int nNumerator;
    int nDenominator;
};
// The note values of the commands 310 to 322 in quarter notes.
constexpr StepValue kStepValues[] = {{2, 3}, {2, 6}, {2, 12}, {3, 1}, {3, 2}, {3, 4}, {4, 1},
                                     {2, 1}, {1, 1}, {1, 2},  {1, 4}, {1, 8}, {1, 16}};

bool HasScore(const CMidi* pMidi)
{
    return pMidi && pMidi->GetDocument() && pMidi->GetDocument()->HasScore();
}

} // namespace

void CStepRecWnd::SendCommand(uint32_t nCommand)
{
    if (m_pRecState)
        m_pRecState->OnStepRecordingCmd(nCommand);
}

// The allocation may leave the handle at 0. Reset then tries again, and OnInputEvent takes no
// input as long as it is 0.
CMidiRecState::CMidiRecState(CMidiState* pState) : m_pState(pState)
{
    m_hBuffer = CMidiTimerDll::AllocCircularBuffer(kRecordBufferSize);
}

// An operation still open here is cancelled, not finished as in OnStop, so a recording cut off by
// destruction leaves no half-made change behind.
CMidiRecState::~CMidiRecState()
{
    // The core must not write into the buffer once it is gone.
    if (m_pOperator && m_bOperationOpen)
        m_pOperator->CancelOperation();
    CMidiTimerDll::StopRecord();
    if (m_hBuffer != 0)
        CMidiTimerDll::FreeCircularBuffer(m_hBuffer);
}

CMidi* CMidiRecState::GetMidi() const
{
    return m_pState ? m_pState->GetMidi() : nullptr;
}

void CMidiRecState::Reset()
{
    if (m_hBuffer == 0)
        m_hBuffer = CMidiTimerDll::AllocCircularBuffer(kRecordBufferSize);
    else
        CMidiTimerDll::ClearCircularBuffer(m_hBuffer);
}

// Forgets the cached instruments, the keys still held and the last controllers. A key held at this
// moment leaves no note, since its release will find nothing pending.
void CMidiRecState::ClearTables()
{
    for (auto& instruments : m_instruments)
        instruments.clear();
    for (auto& keys : m_pending)
        for (auto& notes : keys)
            notes.clear();
    for (auto& controllers : m_lastControllers)
        controllers.fill(nullptr);
}

// Prepares the operator for the kind of recording. A model with a score gets an operator of its
// own, in step recording with a private undo history so that steps can be taken back one by one; a
// model without a score uses its existing operator. Other kinds of recording open their single
// operation at once, while a step opens one only when it first has something to change.
void CMidiRecState::OnStart(RecordingType eType)
{
    CMidiTimerDll::SetPending_WM_INPUTEVENT(m_hBuffer, 0);
    m_eType = eType;
    if (eType == kRecordStep) {
        // Each step recording begins with a quarter note as its step value and with lengths taken
        // from that value.
        m_nStepNumerator = m_nStepDenominator = 1;
        m_bChord = true;
        m_bOperationOpen = false;
        m_pState->SetEndScoreTime(-1);
        ShowStepRecWindow();
    }
    m_nStepsDone = 0;
    ClearTables();
    CMidi* pMidi = GetMidi();
    // The operator goes before the undo manager because it was given a plain pointer to it.
    m_pOwnOperator.reset();
    m_pStepUndo.reset();
    m_pOperator = nullptr;
    if (HasScore(pMidi)) {
        IOperationDocument* pDocument = pMidi->GetOperator() ? pMidi->GetOperator()->GetDocument() : nullptr;
        if (eType == kRecordStep) {
            m_pStepUndo = std::make_unique<CUndoManager>();
            m_pStepUndo->SetDocument(pDocument);
        }
        m_pOwnOperator = std::make_unique<CScoreOperator>(pDocument, m_pStepUndo.get(), pMidi->GetIDGen());
        m_pOperator = m_pOwnOperator.get();
    } else if (pMidi) {
        m_pOperator = pMidi->GetOperator();
    }
    if (eType != kRecordStep && m_pOperator) {
        m_pOperator->BeginOperation(kRecordMidiStringID);
        m_bOperationOpen = true;
    }
}

// Ends the recording in a fixed order: input is stopped, the model is tidied and the operation
// finished, and only then are the operator and its undo history released.
void CMidiRecState::OnStop()
{
    // The core's ports would go on filling the buffer.
    CMidiTimerDll::StopRecord();
    CMidi* pMidi = GetMidi();
    // This must come before FinishOperation, so that removing the unused instruments belongs to
    // the same operation as the recorded notes.
    if (m_pOperator && pMidi && pMidi->GetInstrumentList())
        pMidi->GetInstrumentList()->OpClearUnusedInstruments(m_pOperator);
    if (m_pOperator && m_bOperationOpen) {
        m_pOperator->FinishOperation();
        if (m_eType == kRecordStep)
            ++m_nStepsDone;
    }
    m_bOperationOpen = false;
    if (m_eType == kRecordStep)
        HideStepRecWindow();
    ClearTables();
    m_pOwnOperator.reset();
    m_pOperator = nullptr;
    m_pStepUndo.reset();
    if (m_hBuffer != 0)
        CMidiTimerDll::ClearCircularBuffer(m_hBuffer);
    // The document is not told when the state is being detached from it.
    if (IMidiDocument* pDocument = pMidi && !m_pState->IsDetaching() ? pMidi->GetDocument() : nullptr)
        pDocument->OnStopRecord();
}

// Takes the waiting entries in order and refreshes the views once after the whole batch, not after
// each message.
void CMidiRecState::OnInputEvent()
{
    if (!m_pState || !m_pState->IsRecording() || m_hBuffer == 0)
        return;
    TimerEvent16 entry{};
    // Recording is asked for again before each entry, because handling one can end it, for
    // instance when the last record track is removed.
    while (m_pState->IsRecording() && CMidiTimerDll::GetEvent(m_hBuffer, &entry)) {
        // A MIDI Stop message from the input ends playback, but only if the controller is driving
        // this very state. Entries behind it are not recorded.
        if ((entry.dwForward & 0xFF) == kStop) {
            if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance; pPlayback && pPlayback->GetState() == m_pState)
                pPlayback->Stop();
            break;
        }
        // Entry times are shifted by the play offset. What lies before play time 0, such as keys
        // struck during the lead-in, is not recorded.
        const int64_t nPlayTime = entry.nTime + m_pState->GetPlayOffset();
        if (nPlayTime >= 0)
            ProcessEvent(nPlayTime, entry.dwForward);
    }
    m_pState->UpdateAllViews(0, nullptr);
    CMidiTimerDll::SetPending_WM_INPUTEVENT(m_hBuffer, 0);
}

// Each split key is the highest key of its track, and the last track takes whatever is left, so
// its own split key is never consulted. With split keys 59 and 128, key 59 goes to the first track
// and key 60 to the second.
CMidiTrack* CMidiRecState::TrackForKey(int nKey) const
{
    if (m_tracks.empty())
        return nullptr;
    for (size_t i = 0; i + 1 < m_tracks.size(); ++i)
        if (m_splitKeys[i] >= static_cast<uint32_t>(nKey))
            return m_tracks[i];
    return m_tracks.back();
}

// Finds the instrument for a channel and port, and remembers it until the caches are cleared. The
// order is: the cache, the staff's instrument for the recording voice, the track's last instrument
// at that time, and finally a newly inserted one. The result is null only if all of these fail.
CMidiInstrument* CMidiRecState::InstrumentFor(CMidiTrack* pTrack, int nChannel, int nPort, int64_t nScoreTime)
{
    std::vector<CMidiInstrument*>& cache = m_instruments[size_t(nChannel)];
    if (size_t(nPort) < cache.size() && cache[size_t(nPort)])
        return cache[size_t(nPort)];
    CMidiInstrument* pInstrument = nullptr;
    // A track that is not a record track answers -1 for its voice; the clamp turns that into voice
    // 0 and keeps the index within a staff's four voices.
    if (CStaff* pStaff = pTrack->GetCorrespondingStaff())
        pInstrument = pStaff->GetInstrument(std::clamp(GetRecordingVoiceOrChannel(pTrack), 0, 3));
    const int nDevice = CMidiInstrumentManager::GetInstance().GetDefaultDevice();
    if (!pInstrument)
        pInstrument = pTrack->GetLastInstrumentForTime(nScoreTime, nChannel, nDevice);
    if (!pInstrument && m_pOperator) {
        // Inserting an instrument changes the model, so in step recording an operation has to be
        // open first.
        if (m_eType == kRecordStep)
            BeginStepOperation();
        pInstrument =
            CMidiInstrument::OpInsert(m_pOperator, GetMidi(), 0, nDevice, nChannel, nChannel == kDrumChannel, false);
        if (pInstrument)
            pInstrument->SetTransposition(0);
    }
    if (pInstrument) {
        // The row grows to the highest port seen so far; ports in between stay null and are looked
        // up when they first send something.
        if (cache.size() <= size_t(nPort))
            cache.resize(size_t(nPort) + 1, nullptr);
        cache[size_t(nPort)] = pInstrument;
    }
    return pInstrument;
}

namespace {

// The end is exclusive: a system from 0 to 1920 holds 1919, while 1920 belongs to the next one.
// Null, or a measure without a system, holds nothing.
bool HoldsTime(const CMidiMeasure* pMeasure, int64_t nTime)
{
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    return pSystem && pSystem->GetStartTime() <= nTime && nTime < pSystem->GetEndTime();
}

} // namespace

// Answers a measure that truly contains the time, or null. With bCreate the track is extended as
// needed, in step recording within an operation opened for it; the new measure is checked in the
// same way before it is handed out.
CMidiMeasure* CMidiRecState::MeasureForTime(CMidiTrack* pTrack, int64_t nScoreTime, bool bCreate)
{
    // The track's search answers its last measure for a time past its end, which does not hold it.
    CMidiMeasure* pMeasure = pTrack->GetMeasureForTime(nScoreTime, false);
    if (HoldsTime(pMeasure, nScoreTime))
        return pMeasure;
    if (!bCreate)
        return nullptr;
    if (m_eType == kRecordStep)
        BeginStepOperation();
    pMeasure = pTrack->OpCreateMeasureForTime(m_pOperator, nScoreTime, false);
    return HoldsTime(pMeasure, nScoreTime) ? pMeasure : nullptr;
}

// Drops the open step, if there is one. The caches are cleared in either case, since the
// instruments and controllers they point to may have been made by that step.
void CMidiRecState::CancelStepOperation()
{
    if (m_bOperationOpen && m_pOperator)
        m_pOperator->CancelOperation();
    m_bOperationOpen = false;
    ForgetModelObjects();
}

// Pending keys are kept: they hold only a time and a velocity, no pointers into the model, so
// their release can still be recorded.
void CMidiRecState::ForgetModelObjects()
{
    // What the undone or cancelled operation made is gone: instruments and controllers are
    // looked up again.
    for (auto& instruments : m_instruments)
        instruments.clear();
    for (auto& controllers : m_lastControllers)
        controllers.fill(nullptr);
    if (m_pState)
        m_pState->RefreshCurrentSystem();
}

// The pointers are only compared here, never followed. Without this a later fine controller value
// would be written into a removed event.
void CMidiRecState::EventRemoved(CMidiTrackEvent* pEvent)
{
    for (auto& controllers : m_lastControllers)
        for (CMidiControlEvent*& pControl : controllers)
            if (pControl == pEvent)
                pControl = nullptr;
}

// May be called before every change: if an operation is already open, further changes join it.
// Creating a measure, adding an instrument and inserting the note thus become one step.
void CMidiRecState::BeginStepOperation()
{
    if (m_bOperationOpen || !m_pOperator)
        return;
    m_pOperator->BeginOperation(kRecordStepStringID);
    m_bOperationOpen = true;
}

// Only a finished operation counts as a step, and that count limits how far the step-back command
// may undo.
void CMidiRecState::FinishStepOperation()
{
    if (!m_bOperationOpen || !m_pOperator)
        return;
    m_pOperator->FinishOperation();
    m_bOperationOpen = false;
    ++m_nStepsDone;
}

// The private history exists only in step recording of a model with a score; otherwise the steps
// lie in the history of the model's own operator.
CUndoManager* CMidiRecState::GetStepHistory() const
{
    if (m_pStepUndo)
        return m_pStepUndo.get();
    return m_pOperator ? m_pOperator->GetUndoManager() : nullptr;
}

// Counts held keys over all channels, so a chord spread over several channels still counts as one
// chord.
int CMidiRecState::PendingCount() const
{
    int nCount = 0;
    for (const auto& keys : m_pending)
        for (const auto& notes : keys)
            nCount += static_cast<int>(notes.size());
    return nCount;
}

// Splits the packed message and records it. For example 0x00643C90 is status 0x90 on channel 0
// with key 0x3C = 60, velocity 0x64 = 100 and port 0, read from the lowest byte upwards.
void CMidiRecState::ProcessEvent(int64_t nPlayTime, uint32_t dwMessage)
{
    CMidi* pMidi = GetMidi();
    if (!pMidi || !m_pOperator)
        return;
    const uint32_t nStatus = dwMessage & 0xF0;
    const int nChannel = static_cast<int>(dwMessage & 0x0F);
    const int nData1 = static_cast<int>((dwMessage >> 8) & 0xFF);
    const int nData2 = static_cast<int>((dwMessage >> 16) & 0x7F);
    const int nPort = static_cast<int>(dwMessage >> 24);
    // Keeps the first data byte within the key and controller tables it indexes below.
    const int nKey = std::min(nData1, kKeys - 1);
    if ((dwMessage & 0xFF) >= 0xF0 || (dwMessage & 0x80) == 0)
        return; // system messages and a word without status
    // Only real-time recording takes controllers, programs, pressure and bends; the other kinds
    // record notes alone.
    if (m_eType != kRecordRealTime && nStatus != kStatusNoteOn && nStatus != kStatusNoteOff)
        return;
    // Data byte 1 is a key only in notes and key pressure; a controller, program, pressure or bend
    // value chose a track at random, tearing a bend or a pedal between the halves of a split. Those
    // go to the track of the highest keys.
    const bool bKeyed = nStatus == kStatusNoteOn || nStatus == kStatusNoteOff || nStatus == kStatusKeyPressure;
    CMidiTrack* pTrack = TrackForKey(bKeyed ? nKey : kKeys);
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    if (!pPart)
        return;
    // In step recording the moment of the key press is irrelevant: the note belongs where the
    // cursor stands. Otherwise the play time is converted for the part of the track.
    const int64_t nScoreTime = m_eType == kRecordStep ? m_pState->GetCurrentScoreTime()
                                                      : m_pState->GetScoreTimeForPlayTime(pPart->GetIndex(), nPlayTime);
    if (nScoreTime < 0)
        return;
    // By MIDI convention a note-on with velocity 0 is a release.
    const bool bNoteOff = nStatus == kStatusNoteOff || (nStatus == kStatusNoteOn && nData2 == 0);
    // A release must not lengthen the score, so it creates no measure. Its pMeasure may therefore
    // be null; RecordNoteOff looks up the measure of the note's start itself.
    CMidiMeasure* pMeasure = MeasureForTime(pTrack, nScoreTime, !bNoteOff);
    CMidiInstrument* pInstrument = InstrumentFor(pTrack, nChannel, nPort, nScoreTime);
    if (!pInstrument)
        return;
    const int64_t nOffset = pMeasure && pMeasure->GetSystem() ? nScoreTime - pMeasure->GetSystem()->GetStartTime() : 0;
    switch (nStatus) {
    case kStatusKeyPressure:
        if (pMeasure)
            CMidiKeyPressure::OpInsert(m_pOperator, pMeasure, pInstrument, nOffset, nData2, nKey);
        break;
    case kStatusControl: {
        if (!pMeasure)
            break;
        const int nController = nKey;
        // Controllers 32 to 63 carry the low seven bits for controllers 0 to 31. If the coarse
        // event stands at the same time, both are merged into it: coarse 5 is stored as 640, and a
        // following fine 3 makes it 643. The entry is then cleared, so a further fine value
        // becomes an event of its own.
        if (nController >= kFirstFineController && nController <= kLastFineController) {
            CMidiControlEvent*& pCoarse = m_lastControllers[size_t(nChannel)][size_t(nController - 32)];
            if (pCoarse && pCoarse->IsMSB() && pCoarse->GetAbsTime() == nScoreTime) {
                pCoarse->OpChangeControl(m_pOperator, pCoarse->GetControllerNumber(),
                                         (pCoarse->GetValue() & 0x3F80) | nData2);
                pCoarse = nullptr;
                break;
            }
        }
        // Coarse values are stored in the upper seven of fourteen bits, hence the factor 128; fine
        // values and controllers from 64 upwards keep their plain 7-bit value.
        const int nValue = nController >= kFirstFineController && nController <= kLastFineController
                               ? nData2
                               : (nController < kFirstFineController ? nData2 * 128 : nData2);
        m_lastControllers[size_t(nChannel)][size_t(nController)] =
            CMidiControlEvent::OpInsert(m_pOperator, pMeasure, pInstrument, nOffset, nController, nValue);
        break;
    }
    // The instrument itself takes the new program. An event in the measure is added only for a
    // track without a staff.
    case kStatusProgram:
        pInstrument->OpChangeInstrument(m_pOperator, nKey);
        if (pMeasure && !pTrack->GetCorrespondingStaff())
            CMidiProgramChange::OpInsert(m_pOperator, pMeasure, pInstrument, nOffset, false, uint8_t(nKey));
        break;
    case kStatusChannelPressure:
        if (pMeasure)
            CMidiChannelPressure::OpInsert(m_pOperator, pMeasure, pInstrument, nOffset, nKey);
        break;
    // The two 7-bit halves make a value from 0 to 16383, stored as -8192 to 8191. Data bytes 0 and
    // 64 give 64 * 128 - 8192 = 0, the wheel at rest.
    case kStatusPitchBend:
        // The model keeps bends signed about the centre.
        if (pMeasure)
            CMidiPitchBend::OpInsert(m_pOperator, pMeasure, pInstrument, nOffset,
                                     (nData1 & 0x7F) + nData2 * 128 - kPitchBendCentre);
        break;
    // Only start time and velocity are noted, since the length is not yet known. Setting m_bChord
    // makes a step note take the chosen step value unless the cursor is moved before the release.
    case kStatusNoteOn:
        if (!bNoteOff) {
            m_pending[size_t(nChannel)][size_t(nKey)].push_back({nScoreTime, nData2});
            m_bChord = true;
            break;
        }
        [[fallthrough]];
    case kStatusNoteOff:
        RecordNoteOff(pTrack, nChannel, nKey, nScoreTime, pInstrument);
        break;
    default:
        break;
    }
    pMidi->UpdateInstrumentAssignment();
}

// Turns the oldest pending press of this key into a note; a release without a press is ignored.
// Repeated presses of one key are matched first in, first out.
void CMidiRecState::RecordNoteOff(CMidiTrack* pTrack, int nChannel, int nKey, int64_t nScoreTime,
                                  CMidiInstrument* pInstrument)
{
    std::vector<PendingNote>& pending = m_pending[size_t(nChannel)][size_t(nKey)];
    if (pending.empty())
        return;
    const PendingNote note = pending.front();
    int64_t nDuration = nScoreTime - note.nScoreTime;
    bool bAdvance = false;
    if (m_eType == kRecordStep) {
        // A step note normally gets the step value. If a command moved the cursor while the key
        // was held, m_bChord is false and the distance moved is the length: pressed at 960 and
        // released at 1440 gives 480 ticks.
        if (m_bChord || nDuration <= 0) {
            const CMidi* pMidi = GetMidi();
            if (m_nStepNumerator >= 1 && m_nStepDenominator >= 1)
                nDuration = m_nStepNumerator * pMidi->GetDivision() / m_nStepDenominator;
            // The cursor moves on only with the last key of a chord. This note is still in the
            // table, so of three held keys the first two releases count 3 and 2, and the third
            // counts 1 and advances. All notes of the chord thus share one start.
            bAdvance = PendingCount() < 2;
        }
        BeginStepOperation();
    }
    // Removed before the exits below, so a note that cannot be recorded does not stay pending and
    // hold back the cursor of later steps.
    pending.erase(pending.begin());
    if (nDuration <= 0) {
        if (m_eType == kRecordStep)
            CancelStepOperation();
        return;
    }
    // The measure is looked up for the start of the note, which may lie well before the release.
    // GetSystem below cannot be null, because MeasureForTime answers only measures that have one.
    CMidiMeasure* pMeasure = MeasureForTime(pTrack, note.nScoreTime, true);
    if (!pMeasure) {
        if (m_eType == kRecordStep)
            CancelStepOperation();
        return;
    }
    const int64_t nOffset = note.nScoreTime - pMeasure->GetSystem()->GetStartTime();
    CMidiNote* pNote =
        CMidiNote::OpInsert(m_pOperator, pMeasure, pInstrument, nOffset, nDuration, nKey, note.nVelocity);
    const int nVoiceOrChannel = GetRecordingVoiceOrChannel(pTrack);
    const bool bStaff = pTrack->GetCorrespondingStaff() != nullptr;
    // One note may have been stored as several tied pieces, and each must get the same voice or
    // channel. A value of -1, for a track that is not being recorded, leaves them as inserted.
    for (CMidiNote* pPiece = pNote; pPiece && nVoiceOrChannel >= 0; pPiece = pPiece->GetNextTiedNote()) {
        if (bStaff)
            pPiece->OpChangeVoice(m_pOperator, nVoiceOrChannel);
        else if (pPiece->GetVoiceOrChannel() != nVoiceOrChannel)
            pPiece->OpChangeChannel(m_pOperator, nVoiceOrChannel);
    }
    // Each released key ends an operation, so a chord of three notes makes three steps. The jump
    // comes last, after the note is in the model.
    if (m_eType == kRecordStep) {
        FinishStepOperation();
        if (bAdvance)
            m_pState->JumpToScoreTime(note.nScoreTime + nDuration);
    }
}

// Carries out a command of the step window: choosing a step value, taking back a step, or moving
// the cursor by a beat or a measure. Outside step recording, or without a current system, nothing
// happens.
void CMidiRecState::OnStepRecordingCmd(uint32_t nCommand)
{
    if (!m_pState || !m_pState->IsRecording() || m_eType != kRecordStep)
        return;
    // A step undone or cancelled may have taken the system the state kept with it.
    m_pState->RefreshCurrentSystem();
    CMidiSystem* pSystem = m_pState->GetCurrentSystem();
    if (!pSystem)
        return;
    // The table needs an entry for every command below kStepBackCommand. Command 314, for
    // instance, picks index 4, {3, 2}, which is one and a half quarters.
    if (nCommand >= kFirstStepCommand && nCommand < kStepBackCommand) {
        const StepValue value = kStepValues[nCommand - kFirstStepCommand];
        m_nStepNumerator = value.nNumerator;
        m_nStepDenominator = value.nDenominator;
        return;
    }
    if (nCommand < kStepBackCommand || nCommand > kMeasureForwardCommand)
        return;
    const int64_t s = m_pState->GetCurrentScoreTime();
    const int64_t S = pSystem->GetStartTime();
    const int64_t M = pSystem->GetMeasureDuration();
    const int64_t B = pSystem->GetBeatDuration();
    CMidiSystem* pNext = pSystem->GetNextSystem();
    // Past the last system the measures are counted from its start; the state counts a cursor
    // right at its end as still inside it, from where no measure forward would lead on.
    const int64_t e = !pNext && M > 0 && s >= S ? (s - S) / M : m_pState->GetExtraMeasures();
    const int64_t N = B > 0 ? M / B : 0;
    const int64_t k = B > 0 ? (s - e * M - S) / B : 0;
    CMidiSystem* pPrevious = pSystem->GetPrevSystem();
    int64_t nTarget = s;
    switch (nCommand) {
    // An open step is dropped first, without moving the cursor. Otherwise the last finished step
    // is undone and the cursor goes back by the step value in force, but not below 0: an eighth
    // note at 480 ticks to the quarter moves it by 240.
    case kStepBackCommand:
        if (m_bOperationOpen) {
            CancelStepOperation();
        } else if (m_nStepsDone > 0) {
            if (CUndoManager* pHistory = GetStepHistory(); pHistory && pHistory->Undo()) {
                ForgetModelObjects();
                --m_nStepsDone;
                const CMidi* pMidi = GetMidi();
                if (m_nStepDenominator >= 1)
                    nTarget = std::max<int64_t>(s - m_nStepNumerator * pMidi->GetDivision() / m_nStepDenominator, 0);
            }
        }
        m_pState->UpdateAllViews(0, nullptr);
        break;
    // From the first beat of a system the cursor goes to the last beat of the previous one: with
    // measures of 1920 and beats of 480, that is (4 - 1) * 480 = 1440 after its start. The lower
    // bound of 1 prevents a division by zero.
    case kBeatBackCommand:
        if (k > 0)
            nTarget = S + e * M + (k - 1) * B;
        else if (e > 0)
            nTarget = S + (e - 1) * M + (N - 1) * B;
        else if (pPrevious)
            nTarget = pPrevious->GetStartTime()
                      + (pPrevious->GetMeasureDuration() / std::max<int64_t>(pPrevious->GetBeatDuration(), 1) - 1)
                            * pPrevious->GetBeatDuration();
        else
            nTarget = 0;
        break;
    // Past the last system the beats simply count on: from 5280 in the numbers above, k + 1 = 4
    // leads to 5760, the start of the next measure. Elsewhere the last beat leads to the next
    // system's start.
    case kBeatForwardCommand:
        if (k + 1 < N || (!pNext && N > 0))
            nTarget = S + e * M + (k + 1) * B;
        else
            nTarget = pNext ? pNext->GetStartTime() : S + (e + 1) * M;
        break;
    case kMeasureBackCommand:
        if (e > 0)
            nTarget = S + (e - 1) * M;
        else
            nTarget = pPrevious ? pPrevious->GetStartTime() : 0;
        break;
    case kMeasureForwardCommand:
        nTarget = pNext ? pNext->GetStartTime() : S + (e + 1) * M;
        break;
    default:
        break;
    }
    // Keys held during the move now take their length from the distance moved, not from the step
    // value.
    if (nTarget != s) {
        m_bChord = false;
        m_pState->JumpToScoreTime(nTarget);
    }
}

void CMidiRecState::ShowStepRecWindow()
{
    if (!m_pStepWindow)
        m_pStepWindow = std::make_unique<CStepRecWnd>(this);
}

// The window's data is taken over before it is destroyed, and only if it still has a widget.
void CMidiRecState::HideStepRecWindow()
{
    if (m_pStepWindow && m_pStepWindow->HasWidget())
        m_pStepWindow->TakeOverData();
    m_pStepWindow.reset();
}

// The split key 128 lies above every MIDI key, so the single track receives the whole keyboard.
void CMidiRecState::SetRecordingTrack(CMidiTrack* pTrack)
{
    SetRecordingTracks({pTrack}, {128});
}

// The longer list is cut to the length of the shorter. Tracks, split keys and voices or channels
// share one index, so the last of these is assigned anew once the track list is final.
void CMidiRecState::SetRecordingTracks(const std::vector<CMidiTrack*>& tracks, const std::vector<uint32_t>& splitKeys)
{
    const size_t nCount = std::min(tracks.size(), splitKeys.size());
    m_tracks.assign(tracks.begin(), tracks.begin() + static_cast<std::ptrdiff_t>(nCount));
    m_splitKeys.assign(splitKeys.begin(), splitKeys.begin() + static_cast<std::ptrdiff_t>(nCount));
    m_tracks.erase(std::remove(m_tracks.begin(), m_tracks.end(), nullptr), m_tracks.end());
    m_splitKeys.resize(m_tracks.size());
    AssignVoicesOrChannels();
}

void CMidiRecState::AssignVoicesOrChannels()
{
    m_voicesOrChannels.clear();
    std::vector<int> taken;
    for (CMidiTrack* pTrack : m_tracks) {
        if (pTrack->GetCorrespondingStaff()) {
            m_voicesOrChannels.push_back(GetRecordingVoiceForTrack(pTrack));
            continue;
        }
        // A free channel of the model, and none that another record track already took.
        int nChannel = GetRecordingChannel();
        // GetRecordingChannel looks only at the model, so two new tracks would both get, say,
        // channel 0; the second moves on to 1. The drum channel is stepped over, from 8 to 10, and
        // the loop ends after at most kChannels tries.
        for (int c = 0; c < kChannels && std::find(taken.begin(), taken.end(), nChannel) != taken.end(); ++c)
            nChannel =
                (nChannel + 1) % kChannels == kDrumChannel ? (nChannel + 2) % kChannels : (nChannel + 1) % kChannels;
        taken.push_back(nChannel);
        m_voicesOrChannels.push_back(nChannel);
    }
}

void CMidiRecState::SetRecordingVoiceOrChannel(CMidiTrack* pTrack, int nValue)
{
    for (size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i] == pTrack)
            m_voicesOrChannels[i] = nValue;
}

int CMidiRecState::GetRecordingVoiceOrChannel(CMidiTrack* pTrack) const
{
    for (size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i] == pTrack)
            return m_voicesOrChannels[i];
    return -1;
}

// The first channel, apart from the drum channel, on which no instrument is in use. An instrument
// that nothing uses does not block its channel. With a score, or when all are taken, the answer is
// 0.
int CMidiRecState::GetRecordingChannel() const
{
    const CMidi* pMidi = GetMidi();
    if (!pMidi || HasScore(pMidi) || !pMidi->GetInstrumentList())
        return 0;
    const std::vector<CMidiInstrument*>& instruments = pMidi->GetInstrumentList()->GetInstruments();
    for (int c = 0; c < kChannels; ++c) {
        if (c == kDrumChannel)
            continue;
        const bool bUsed = std::any_of(instruments.begin(), instruments.end(), [c](const CMidiInstrument* p) {
            return p->GetChannel() == c && p->GetUsageCount() > 0;
        });
        if (!bUsed)
            return c;
    }
    return 0;
}

// The first of the staff's four voices that has no instrument yet, or voice 0 if all have one.
int CMidiRecState::GetRecordingVoiceForTrack(CMidiTrack* pTrack) const
{
    const CStaff* pStaff = pTrack ? pTrack->GetCorrespondingStaff() : nullptr;
    if (!pStaff)
        return 0;
    for (int v = 0; v < 4; ++v)
        if (!pStaff->GetInstrument(v))
            return v;
    return 0;
}

// The lead-in lies before time 0, so the start is negative: two measures of 1920 ticks give -3840.
// The length is that of the first system's measure in the first record track's part.
int64_t CMidiRecState::GetRecordStartTime(RecordingType eType) const
{
    const int nLeadIn = GetLeadInMeasures(eType);
    if (nLeadIn <= 0)
        return 0;
    // Without a record track there is no part to count the lead-in measures in.
    const CMidiPart* pPart = m_tracks.empty() ? nullptr : m_tracks.front()->GetPart();
    const CMidiSystem* pSystem = pPart ? pPart->GetFirstSystem() : nullptr;
    return pSystem ? -(nLeadIn * pSystem->GetMeasureDuration()) : 0;
}

// Walks backwards so that erasing an entry does not shift those still to be checked, and erases
// from all three lists together to keep their indices in step.
void CMidiRecState::TrackRemoved(CMidiTrack* pTrack)
{
    for (size_t i = m_tracks.size(); i-- > 0;) {
        if (m_tracks[i] != pTrack)
            continue;
        m_tracks.erase(m_tracks.begin() + static_cast<std::ptrdiff_t>(i));
        m_splitKeys.erase(m_splitKeys.begin() + static_cast<std::ptrdiff_t>(i));
        m_voicesOrChannels.erase(m_voicesOrChannels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ForgetModelObjects();
    // With no track left there is nothing to record into, so playback is stopped, provided the
    // controller is driving this state.
    if (m_tracks.empty() && m_pState && m_pState->IsRecording()) {
        if (CMidiPlayback* pPlayback = CMidiPlayback::m_pInstance; pPlayback && pPlayback->GetState() == m_pState)
            pPlayback->Stop();
    }
}

} // namespace vq
