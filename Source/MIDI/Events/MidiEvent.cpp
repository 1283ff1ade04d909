/*
 * Ties channel events to their instrument and edits them through operators, with controllers as
 * the main concrete kind. An event stores no channel or device: both come from its instrument,
 * whose usage counts follow each change of the event's instrument pointer. Edits go to the linked
 * score symbol where there is one, and otherwise run as atoms on the event, usually inside a begun
 * and finished operation. Controllers hold coarse and fine parts as one value of up to 14 bits,
 * which is split again for messages, files and the parameter columns.
 */
#include "MIDI/Events/MidiEvent.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Mirror/MidiScoreSymbolInsert.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiEventAtoms.h"
#include "ResourceTables/StringTable.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Midi/ControlChange.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Operations of the event list.
constexpr uint32_t kChangeVoiceOperationID = 44095;
constexpr uint32_t kChangeChannelOperationID = 44140;
constexpr uint32_t kChangeControllerOperationID = 44147;
constexpr uint32_t kDeleteChannelEventOperationID = 44182;
constexpr uint32_t kMsbNameID = 25007;
constexpr uint32_t kLsbNameID = 25008;
constexpr uint32_t kControllerValueNameID = 25009;

} // namespace

CMidiEvent::CMidiEvent(uint32_t id) : CMidiTrackEvent(id) {}

CMidiEvent::~CMidiEvent()
{
    // The use is given back and the pointer cleared before the document updates its assignment, so
    // that the update no longer meets this event as a user.
    if (CMidiInstrument* pInstrument = m_pInstrument) {
        CMidi* pMidi = GetMidi();
        CountUse(pInstrument, -1);
        m_pInstrument = nullptr;
        if (pMidi)
            pMidi->UpdateInstrumentAssignment();
    }
}

// Only the sign of nStep counts. On the instrument a note changes both the general and the note
// count; on the track exactly one of the two calls is made. Every step up needs a matching step
// down with the same instrument, or the counts drift.
void CMidiEvent::CountUse(CMidiInstrument* pInstrument, int nStep)
{
    const bool bNote = IsNoteKind();
    if (nStep > 0) {
        pInstrument->IncUsageCount();
        if (bNote)
            pInstrument->IncNoteUsageCount();
    } else {
        pInstrument->DecUsageCount();
        if (bNote)
            pInstrument->DecNoteUsageCount();
    }
    // An event outside a track changes the instrument's counts alone.
    CMidiTrack* pTrack = GetTrack();
    if (!pTrack)
        return;
    if (bNote)
        nStep > 0 ? pTrack->IncNoteUsage(pInstrument) : pTrack->DecNoteUsage(pInstrument);
    else
        nStep > 0 ? pTrack->IncUsage(pInstrument) : pTrack->DecUsage(pInstrument);
}

// Moves the use from the old instrument to the new one but leaves the document's instrument
// assignment as it was. SetInstrument adds that update, so a caller of this method has to see to
// it itself.
void CMidiEvent::SetInstrumentDirect(CMidiInstrument* pInstrument)
{
    if (pInstrument == m_pInstrument)
        return;
    if (m_pInstrument)
        CountUse(m_pInstrument, -1);
    m_pInstrument = pInstrument;
    if (pInstrument)
        CountUse(pInstrument, +1);
}

void CMidiEvent::SetInstrument(CMidiInstrument* pInstrument)
{
    if (pInstrument == m_pInstrument)
        return;
    SetInstrumentDirect(pInstrument);
    if (CMidi* pMidi = GetMidi())
        pMidi->UpdateInstrumentAssignment();
}

// The voice of a linked score chunk wins as long as it lies in 0..3; otherwise the instrument's
// channel is used, or -1 without an instrument. The result counts from 0.
int CMidiEvent::GetVoiceOrChannel() const
{
    if (const auto* pChunk = dynamic_cast<const CChunk*>(GetCorrespondingScoreObject())) {
        const int nVoice = pChunk->GetVoice();
        if (nVoice >= 0 && nVoice <= 3)
            return nVoice;
    }
    return m_pInstrument ? m_pInstrument->GetChannel() : -1;
}

// The voice belongs to the score symbol, so an event without one is left unchanged.
void CMidiEvent::OpChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    if (!pOperator)
        return;
    CScoreSyncObject* pPartner = GetCorrespondingScoreObject();
    if (auto* pDuration = dynamic_cast<CDurationChunk*>(pPartner)) {
        if (auto* pEvent = dynamic_cast<CVerticalEventChunk*>(pDuration))
            pEvent->SetPermanentVoice(pOperator, nVoice);
        else
            pDuration->SetPermanentVoice(nVoice);
    } else if (auto* pChunk = dynamic_cast<CChunk*>(pPartner)) {
        pChunk->ChangeVoice(pOperator, nVoice);
    }
}

void CMidiEvent::OpChangeChannel(CScoreOperator* pOperator, int nChannel)
{
    if (!pOperator || !m_pInstrument || nChannel == m_pInstrument->GetChannel())
        return;
    pOperator->ExecuteAtom(std::make_unique<COpMidiEventChanChg>(this, nChannel));
}

void CMidiEvent::OpChangeInstrument(CScoreOperator* pOperator, CMidiInstrument* pInstrument)
{
    if (!pOperator || pInstrument == m_pInstrument)
        return;
    // Without an undo manager there is nothing to record, so the change is made at once and no
    // atom is allocated.
    if (!pOperator->HasUndoManager())
        COpMidiEventInstrChg::DoIt(this, pInstrument);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiEventInstrChg>(this, pInstrument));
}

bool CMidiEvent::GetNumericValue(const CMidiParam* pParam, int64_t& nValue)
{
    // The cast also turns a null parameter into null, so callers need no check of their own;
    // nValue is untouched on failure.
    const auto* pNumeric = dynamic_cast<const CMidiNumericParam*>(pParam);
    if (!pNumeric)
        return false;
    nValue = pNumeric->GetValue();
    return true;
}

std::unique_ptr<CMidiParam> CMidiEvent::GetParam(int nIndex)
{
    if (nIndex != kParamChannel)
        return CMidiTrackEvent::GetParam(nIndex);
    return std::make_unique<CMidiChannelParam>(GetParamName(kParamChannel), GetVoiceOrChannel(), this, kParamChannel);
}

// The caller decides which side is meant, as controllers keep their score link in a field of their
// own. The same column edits a voice on the score side and a channel otherwise.
bool CMidiEvent::SetVoiceOrChannelParam(CScoreOperator* pOperator, CMidiParam* pParam, bool bScoreSide)
{
    int64_t nValue = 0;
    if (!pOperator || !GetNumericValue(pParam, nValue))
        return false;
    if (bScoreSide) {
        pOperator->BeginOperation(kChangeVoiceOperationID);
        // The value wraps into the four voices: 5 becomes voice 1. Channels below wrap likewise,
        // 17 becoming channel 1.
        OpChangeVoice(pOperator, static_cast<int>(nValue % 4));
        pOperator->FinishOperation();
        // The voices are put in order only after the voice operation is finished.
        ReorderScoreVoices(pOperator);
    } else {
        pOperator->BeginOperation(kChangeChannelOperationID);
        OpChangeChannel(pOperator, static_cast<int>(nValue % 16));
        pOperator->FinishOperation();
    }
    return true;
}

bool CMidiEvent::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pParam)
        return false;
    if (pParam->GetIndex() != kParamChannel)
        return CMidiTrackEvent::SetParam(pOperator, pParam);
    return SetVoiceOrChannelParam(pOperator, pParam, GetCorrespondingScoreObject() != nullptr);
}

CString CMidiEvent::GetParamString(int nIndex, MidiTimeType nType) const
{
    if (nIndex != kParamChannel)
        return CMidiTrackEvent::GetParamString(nIndex, nType);
    CString strText;
    // Shown counting from 1, while the parameter made by GetParam counts from 0. An event with
    // neither voice nor channel shows 0.
    strText.Format("%d", GetVoiceOrChannel() + 1);
    return strText;
}

// At its new place another instrument of the same channel and device may be in force, and the
// event has to follow it. If the part finds none, the event keeps the one it has.
void CMidiEvent::RepairInstrumentsAfterMove(CScoreOperator* pOperator)
{
    CMidiTrack* pTrack = GetTrack();
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    if (!pPart || !m_pInstrument)
        return;
    if (CMidiInstrument* pInForce =
            pPart->GetLastInstrumentForEvent(this, m_pInstrument->GetChannel(), m_pInstrument->GetDevice());
        pInForce && pInForce != m_pInstrument)
        OpChangeInstrument(pOperator, pInForce);
}

void CMidiEvent::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    // The instrument is given up while the event is still in its measure. Undo runs backwards, so
    // it puts the event back before it returns the instrument.
    OpChangeInstrument(pOperator, nullptr);
    CMidiTrackEvent::OpRemove(pOperator);
}

bool CMidiEvent::WriteStatusAndBytes(CMidiFileHelper& file, std::initializer_list<uint8_t> data) const
{
    // Room for the status byte and all data is asked for at once, so that a lack of space shows
    // before a part of the message is written.
    if (!file.SpaceAfterPointer(static_cast<int>(data.size()) + 1))
        return false;
    // The cast keeps the low byte with type and channel and drops the device above it.
    const uint8_t nStatus = static_cast<uint8_t>(GetStatus(1));
    if (!file.WriteBytes(1, &nStatus))
        return false;
    for (uint8_t nByte : data) {
        if (!file.WriteBytes(1, &nByte))
            return false;
    }
    return true;
}

uint32_t CMidiEvent::GetStatus(int) const
{
    if (!m_pInstrument)
        return GetEventType();
    // The device sits in the top byte and the channel in the low four bits: device 2, channel 3
    // and type 0xB0 give 0x020000B3.
    return (static_cast<uint32_t>(m_pInstrument->GetDevice()) << 24) | GetEventType()
           | (m_pInstrument->GetChannel() & 0x0Fu);
}

bool CMidiEvent::Write(CMidiFileHelper& file, MidiTimeType) const
{
    for (int n = 1; n <= GetNumMessages(); ++n) {
        // Each further message in a file needs a delta time, here 0 as it sounds together with the
        // first. The delta time before the first message is not written here.
        if (n > 1 && !file.WriteVariableLength(0))
            return false;
        const uint32_t nMessage = GetShortMessage(n);
        // The status is the lowest byte, then come the two data bytes; the device byte is left
        // out. Three bytes are written for each message, so a kind with a single data byte needs
        // its own Write.
        const uint8_t bytes[3] = {uint8_t(nMessage), uint8_t(nMessage >> 8), uint8_t(nMessage >> 16)};
        if (!file.SpaceAfterPointer(3) || !file.WriteBytes(3, bytes))
            return false;
    }
    return true;
}

CMidiControlEvent::CMidiControlEvent(uint32_t id) : CMidiEvent(id)
{
    SetStatus(kControlChange);
}

CMidiControlEvent::~CMidiControlEvent()
{
    // Unlinks from the score control, which would otherwise keep a pointer to a deleted event.
    SetCorrespondingScoreControl(nullptr, -1);
}

// The copy has the same id, times and instrument, but no link to the score control. The number is
// set before the value because SetValue masks according to IsMSB.
CMidiTrackEvent* CMidiControlEvent::Clone() const
{
    auto* pCopy = new CMidiControlEvent(GetID());
    pCopy->SetTimes(GetTime(), GetDisplayTime());
    pCopy->SetInstrument(GetInstrument());
    pCopy->SetControllerNumber(m_nNumber);
    pCopy->SetValue(m_nValue);
    return pCopy;
}

void CMidiControlEvent::SetValue(int nValue)
{
    // A controller with a coarse and a fine part keeps 14 bits, 0..16383; others keep 7 bits,
    // 0..127.
    m_nValue = IsMSB() ? (nValue & 0x3FFF) : (nValue & 0x7F);
}

// Clears the fine part, so the coarse part must be set before SetLSBValue: 64 gives 8192. A
// controller without two parts is set to 0 and takes its value from SetLSBValue.
void CMidiControlEvent::SetMSBValue(uint8_t nValue)
{
    m_nValue = IsMSB() ? (nValue & 0x7F) << 7 : 0;
}

void CMidiControlEvent::SetLSBValue(uint8_t nValue)
{
    // The coarse bits stay: 8192 with a fine part of 5 becomes 8197.
    m_nValue = IsMSB() ? (m_nValue & 0x3F80) | (nValue & 0x7F) : nValue & 0x7F;
}

int CMidiControlEvent::GetDisplayValue() const
{
    if (m_nNumber >= kSustainController)
        return m_nValue;
    if (m_nNumber >= kCoarseControllers)
        return m_nValue & 0x7F;
    // The remaining controllers show their coarse part, so 8197 shows as 64.
    return (m_nValue >> 7) & 0x7F;
}

CString CMidiControlEvent::GetControllerName(int nNumber)
{
    // The names have consecutive string ids. A number outside the table gets the first or last
    // name instead of an unrelated string.
    return GetMFCString(kFirstNameID + static_cast<uint32_t>(std::clamp(nNumber, 0, kControllerNames - 1)));
}

void CMidiControlEvent::SetCorrespondingScoreControl(IControlChange* pControl, int nIndex)
{
    // Stored before the comparison, so that the same control can be given a new index without
    // being unlinked and linked again.
    m_nScoreControlIndex = nIndex;
    if (pControl == m_pScoreControl)
        return;
    if (m_pScoreControl)
        m_pScoreControl->RemoveCorrespondingMidiControl(this);
    m_pScoreControl = pControl;
    if (pControl)
        pControl->AddCorrespondingMidiControl(this, nIndex);
}

int CMidiControlEvent::GetNumMessages() const
{
    // The fine message is sent only when it says something: 8192 takes one message, 8197 takes
    // two.
    return IsMSB() && (m_nValue & 0x7F) != 0 ? 2 : 1;
}

uint32_t CMidiControlEvent::GetShortMessage(int nMessage) const
{
    // End events ask for their messages by negative numbers, and a controller has no end.
    if (nMessage < 0)
        return 0;
    const uint32_t nStatus = GetStatus(nMessage);
    uint32_t nData1 = 0;
    uint32_t nData2 = 0;
    if (nMessage <= 1) {
        nData1 = static_cast<uint32_t>(m_nNumber) & 0xFF;
        nData2 = static_cast<uint32_t>(IsMSB() ? (m_nValue >> 7) & 0x7F : m_nValue & 0x7F);
    } else {
        // The fine part goes to the controller 32 above the coarse one. Controller 7 at 8197 sends
        // 7 with 64 first, then 39 with 5.
        nData1 = static_cast<uint32_t>(IsMSB() ? m_nNumber | 0x20 : m_nNumber) & 0xFF;
        nData2 = static_cast<uint32_t>(m_nValue & 0x7F);
    }
    return (nStatus & 0xFF000000u) | (nStatus & 0xFFu) | (nData1 << 8) | (nData2 << 16);
}

bool CMidiControlEvent::Write(CMidiFileHelper& file, MidiTimeType nType) const
{
    const CMidiInstrument* pInstrument = GetInstrument();
    // A muted instrument's volume is written as a single message with value 0. The stored value is
    // not changed, so it is there again once the mute is lifted.
    if (m_nNumber != kVolumeController || !pInstrument || !pInstrument->GetMute())
        return CMidiEvent::Write(file, nType);
    const uint32_t nMessage = GetShortMessage(1);
    return WriteStatusAndBytes(file, {uint8_t(nMessage >> 8), 0});
}

bool CMidiControlEvent::Read(CMidiFileHelper& file)
{
    uint8_t bytes[2] = {0, 0};
    if (!file.ReadBytes(2, bytes))
        return false;
    // The number has to come first, because IsMSB decides where the data byte goes: 64 is stored
    // as 8192 for a two-part controller. One message is read here, so the fine part starts at 0.
    m_nNumber = bytes[0] & 0x7F;
    m_nValue = IsMSB() ? (bytes[1] & 0x7F) << 7 : bytes[1] & 0x7F;
    return true;
}

int CMidiControlEvent::GetVoiceOrChannel() const
{
    // One score control can stand for several controllers, so the index says whose voice is asked
    // for.
    if (m_pScoreControl)
        return m_pScoreControl->GetControllerVoice(m_nScoreControlIndex);
    const CMidiInstrument* pInstrument = GetInstrument();
    return pInstrument ? pInstrument->GetChannel() : -1;
}

void CMidiControlEvent::OpChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    if (pOperator && m_pScoreControl) {
        if (auto* pChunk = dynamic_cast<CChunk*>(m_pScoreControl))
            pChunk->ChangeVoice(pOperator, nVoice);
    }
}

void CMidiControlEvent::OpChangeTime(CScoreOperator* pOperator, int64_t nAbsTime)
{
    // Only an event with both a score control and a measure is moved through its symbol; any other
    // takes the plain time change.
    if (!m_pScoreControl || !GetMeasure()) {
        CMidiEvent::OpChangeTime(pOperator, nAbsTime);
        return;
    }
    CMidiTrack* pTrack = GetTrack();
    CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    CMidiSystem* pSystem = pPart ? pPart->GetSystemForTime(nAbsTime, false) : nullptr;
    if (!pOperator || !pSystem)
        return;
    // The score wants a position within the system: with a system starting at 3840, the time 4320
    // is passed on as 480 and converted from there.
    const int64_t nPosition = pSystem->GetScoreTimePos(nAbsTime - pSystem->GetStartTime());
    m_pScoreControl->OpSetMidiTimePos(pOperator, pSystem, m_nScoreControlIndex, static_cast<uint32_t>(nPosition));
}

// The operator must not be null here; SetParam checks it before calling.
void CMidiControlEvent::OpApplyValue(CScoreOperator* pOperator, int nValue)
{
    if (nValue == m_nValue)
        return;
    if (m_pScoreControl)
        m_pScoreControl->OpSetValue(pOperator, m_nScoreControlIndex, nValue);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiControlChg>(this, m_nNumber, nValue));
}

void CMidiControlEvent::OpChangeControl(CScoreOperator* pOperator, int nNumber, int nValue)
{
    if (!pOperator || (nNumber == m_nNumber && nValue == m_nValue))
        return;
    if (m_pScoreControl)
        m_pScoreControl->OpSetValue(pOperator, m_nScoreControlIndex, nValue);
    else
        pOperator->ExecuteAtom(std::make_unique<COpMidiControlChg>(this, nNumber, nValue));
}

void CMidiControlEvent::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    // Removing the symbol is the whole job in this case, so no operation is opened for the event
    // itself.
    if (auto* pChunk = dynamic_cast<CMidiChunk*>(m_pScoreControl)) {
        pChunk->Remove(pOperator, nullptr);
        return;
    }
    pOperator->BeginOperation(kDeleteChannelEventOperationID);
    // Recorded ahead of the removal, so that undo gives number and value back to the event after
    // it has returned.
    if (!m_pScoreControl)
        pOperator->ExecuteAtom(std::make_unique<COpMidiControlChg>(this, -1, 0));
    CMidiEvent::OpRemove(pOperator);
    pOperator->FinishOperation();
}

// Tries to insert a score symbol first and returns the event that symbol brings along. Only if
// that way is not taken is a plain event put into the measure.
CMidiControlEvent* CMidiControlEvent::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                               CMidiInstrument* pInstrument, int64_t nOffset, int nNumber, int nValue)
{
    if (!pOperator || !pMeasure)
        return nullptr;
    CMidiControlEvent* pEvent = nullptr;
    if (OpInsertAsScoreSymbol(pOperator, pMeasure, pInstrument, nOffset, pEvent,
                              [&](CMeasure* pScoreMeasure, uint32_t id, uint32_t nTimePos, int nVoice) {
                                  // The new chunk makes its own MIDI event, which is fetched from
                                  // it; a failed creation gives null.
                                  CControlEvChunk* pChunk = CControlEvChunk::Create(pOperator, pScoreMeasure, id,
                                                                                    nTimePos, nVoice, nNumber, nValue);
                                  return pChunk ? pChunk->GetCorrespondingMidiControlEv() : nullptr;
                              }))
        return pEvent;
    pOperator->BeginOperation(kInsertMidiEventStepID);
    // The event starts without instrument and value. Both follow as steps of the same operation,
    // so one undo takes back the whole insertion.
    pEvent = OpInsertNewEvent<CMidiControlEvent>(pOperator, pMeasure, nOffset, kControlChange, 0);
    if (pEvent) {
        pEvent->OpChangeInstrument(pOperator, pInstrument);
        pEvent->OpChangeControl(pOperator, nNumber, nValue);
    }
    pOperator->FinishOperation();
    return pEvent;
}

CMidiTrackEvent* CMidiControlEvent::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    // Goes through OpInsert rather than Clone, so that the copy can get a score symbol of its own.
    return OpInsert(pOperator, pMeasure, GetInstrument(), nOffset, m_nNumber, m_nValue);
}

std::unique_ptr<CMidiParam> CMidiControlEvent::GetParam(int nIndex)
{
    if (nIndex == kParamP1)
        return std::make_unique<CMidiNumericBoundParam>(GetParamName(nIndex), GetDisplayValue() & 0x7F, 0, 127, this,
                                                        nIndex, 10, 0);
    if (nIndex == kParamP1 + 1 && IsMSB())
        return std::make_unique<CMidiNumericBoundParam>(GetParamName(nIndex), m_nValue & 0x7F, 0, 127, this, nIndex, 10,
                                                        0);
    // Controllers have no length or pitch. This also catches the fine column of a controller
    // without two parts, which was passed over above.
    if (nIndex == kParamDuration || nIndex == kParamPitch || nIndex > kParamP1)
        return nullptr;
    return CMidiEvent::GetParam(nIndex);
}

bool CMidiControlEvent::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pParam || !pOperator)
        return false;
    const int nIndex = pParam->GetIndex();
    if (nIndex == kParamChannel)
        return SetVoiceOrChannelParam(pOperator, pParam, m_pScoreControl != nullptr);
    if (nIndex != kParamP1 && !(nIndex == kParamP1 + 1 && IsMSB()))
        return CMidiEvent::SetParam(pOperator, pParam);
    int64_t nValue = 0;
    if (!GetNumericValue(pParam, nValue))
        return false;
    const int v = static_cast<int>(nValue);
    int nNew = v;
    // Only the edited half is replaced. From 8197, a coarse part of 10 gives 1280 + 5 = 1285, and
    // a fine part of 9 gives 8192 + 9 = 8201.
    if (IsMSB())
        nNew = nIndex == kParamP1 ? ((v << 7) & 0x3FFF) | (m_nValue & 0x7F) : (v & 0x7F) | (m_nValue & 0x3F80);
    pOperator->BeginOperation(kChangeControllerOperationID);
    OpApplyValue(pOperator, nNew);
    pOperator->FinishOperation();
    return true;
}

CString CMidiControlEvent::GetParamName(int nIndex) const
{
    if (nIndex == kParamP1)
        return GetMFCString(IsMSB() ? kMsbNameID : kControllerValueNameID);
    if (nIndex == kParamP1 + 1 && IsMSB())
        return GetMFCString(kLsbNameID);
    return CMidiEvent::GetParamName(nIndex);
}

CString CMidiControlEvent::GetParamString(int nIndex, MidiTimeType nType) const
{
    CString strText;
    // The status column shows the controller's name in place of a general event name.
    if (nIndex == kParamStatus)
        return GetControllerName(m_nNumber);
    if (nIndex == kParamP1)
        strText.Format("%d", IsMSB() ? (m_nValue >> 7) & 0x7F : m_nValue & 0x7F);
    else if (nIndex == kParamP1 + 1 && IsMSB())
        strText.Format("%d", m_nValue & 0x7F);
    else
        return CMidiEvent::GetParamString(nIndex, nType);
    return strText;
}

} // namespace vq
