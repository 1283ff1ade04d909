/*
 * Settles which program, transposition, percussion, mute and solo apply to an instrument, and
 * passes changes on to the sound side. The program falls from the current value to the basic one
 * to the staff's template, and the transposition from the own value to the template, with the
 * markers 255 and 100 passing the question on. Setters for pan, volume, program and transposition
 * store the value and then call the instrument manager, which has the instruments realized on that
 * channel read it back through UpdateFromDevice. Mute and solo are settled within the instrument
 * list instead. Messages use the stored device and channel, so these must be set before sending.
 */
#include "MIDI/Instruments/MidiInstrument.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiInstrumentAtoms.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Setup/MidiInstruments.h"

namespace vq {

CMidiInstrument::CMidiInstrument(uint32_t id, CInstrumentList* pList) : CMidiObject(id), m_pList(pList) {}

namespace {
// Status bytes are kept with an empty low half, because Send puts the channel there: 0xB0 on
// channel 9 goes out as 0xB9.
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kDamperPedal = 64;
constexpr uint8_t kProgramChangeStatus = 0xC0;
constexpr uint8_t kResetControllers = 121;
constexpr uint8_t kAllNotesOffController = 123;
constexpr uint8_t kPanControllerNumber = 10;
constexpr uint8_t kVolumeControllerNumber = 7;
// This code and kFlagsWord are handed to the timer core's FormatMidiMessage; they are not
// controller numbers like the ones above.
constexpr uint32_t kTranspositionWord = 130;
constexpr uint32_t kFlagsWord = 129;
constexpr uint32_t kPanSetFlag = 4;
constexpr uint32_t kVolumeSetFlag = 2;
constexpr uint32_t kMutedFlag = 0x80;
// The default pan and volume match the initial m_nPan and m_nVolume of the class, so a reset that
// finds no event gives the same values as a new instrument. Change them together.
constexpr int kDefaultPan = 64;
constexpr int kDefaultVolume = 100;
constexpr uint32_t kInsertInstrumentOperationID = 44179;
constexpr uint32_t kDeleteInstrumentOperationID = 44180;
constexpr uint32_t kControlAtTimeOperationID = 44147;

// The coarse value of the last control event of the controller at or before the time on the
// track that plays on the instrument; the default without one.
int LastControlValue(const CMidiTrack* pTrack, const CMidiInstrument* pInstrument, int nController, int64_t nTime,
                     int nDefault)
{
    if (!pTrack)
        return nDefault;
    // The + 1 lets an event exactly at nTime count. Events that play on other instruments of the
    // same track are stepped over, going backwards.
    for (CMidiTrackEvent* pEvent = pTrack->GetLastEventForTime(nTime + 1, CMidiTrackEvent::kControlChange, nController);
         pEvent; pEvent = pTrack->GetPrevEvent(pEvent, CMidiTrackEvent::kControlChange, nController)) {
        const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent);
        if (!pControl)
            break;
        // The coarse part sits above the low 7 bits: a value of 12800 shifted by 7 gives 100, and
        // the mask keeps the result within 0 to 127.
        if (pControl->GetInstrument() == pInstrument)
            return (pControl->GetValue() >> 7) & 0x7F;
    }
    return nDefault;
}
} // namespace

// An own program wins over the template's. Without a staff there is no template, so a marker then
// yields program 0.
int CMidiInstrument::GetBasicInstrument() const
{
    if (m_nBasicInstrument != kTemplateProgram)
        return m_nBasicInstrument;
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    return pTemplate ? pTemplate->program : 0;
}

// With no current program the basic one answers, which may itself come from the template. The
// result is therefore a real program as long as the template holds one.
int CMidiInstrument::GetCurrentInstrument() const
{
    return m_nCurrentInstrument != kTemplateProgram ? m_nCurrentInstrument : GetBasicInstrument();
}

CString CMidiInstrument::GetMidiInstrumentName() const
{
    if (!m_pList || m_bPercussion)
        return CString();
    return CMidiInstruments::GetInstrName(GetCurrentInstrument(), m_pList->GetInstrumentSet());
}

int CMidiInstrument::GetTransposition() const
{
    // The marker takes the number 100, so 100 semitones cannot be kept as an own value: it reads
    // back as the template's.
    if (m_nTransposition != kTemplateTransposition)
        return m_nTransposition;
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    return pTemplate ? pTemplate->transposition : 0;
}

void CMidiInstrument::SetTransposition(int nTransposition)
{
    // With a template of -12, setting -12 stores the marker 100 and later template changes carry
    // through; setting -10 stores -10 and cuts that tie.
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    m_nTransposition =
        pTemplate && pTemplate->transposition == nTransposition ? kTemplateTransposition : nTransposition;
    // The semitones in force, not the marker: the other instruments of the channel read the
    // value back, and a marker read without a staff would transpose by 100.
    CMidiInstrumentManager::GetInstance().UpdateTransposition(GetTransposition(), this);
}

void CMidiInstrument::SetCurrentInstrument(uint8_t nProgram)
{
    // The manager is given the resolved program, because nProgram may be the marker 255, which
    // must not reach the channel's record.
    m_nCurrentInstrument = nProgram;
    CMidiInstrumentManager::GetInstance().UpdateInstrument(GetCurrentInstrument(), this);
}

// The manager calls this for the instruments on a channel after it has changed the channel's
// record. The fields are written directly: the setters would call the manager again, which would
// call back here without end. The flags m_bPanSet and m_bVolumeSet stay as they are, so a
// partner's change does not count as this instrument's own.
void CMidiInstrument::UpdateFromDevice()
{
    CMidiInstrumentManager::ChannelState state;
    if (!CMidiInstrumentManager::GetInstance().GetChannelState(m_nDevice, m_nChannel, state))
        return;
    m_nCurrentInstrument = static_cast<uint8_t>(state.nProgram & 0xFF);
    m_nPan = state.nPan;
    m_nVolume = state.nVolume;
    // The record holds real semitones, so the marker is restored here when they equal the
    // template's; otherwise each read would turn a template value into an own one.
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    m_nTransposition =
        pTemplate && pTemplate->transposition == state.nTransposition ? kTemplateTransposition : state.nTransposition;
}

// With a staff the template alone decides and m_bPercussion is ignored, even if the staff yields
// no template.
bool CMidiInstrument::GetPercussion() const
{
    if (!m_pStaff)
        return m_bPercussion;
    const std::optional<CInstrumentTemplate> pTemplate = GetTemplate();
    return pTemplate && pTemplate->percussion;
}

// The staff voice is meaningful only with a staff; without one it stays at its initial -1 unless
// set, so the channel answers instead.
int CMidiInstrument::GetVoiceOrChannel() const
{
    return m_pStaff ? m_nStaffVoice : m_nChannel;
}

// Null counts as the same channel. GetMute and GetSolo therefore test the solo instrument for null
// before they call this.
bool CMidiInstrument::IsSameDevChan(const CMidiInstrument* pOther) const
{
    return !pOther || (pOther->m_nChannel == m_nChannel && pOther->m_nDevice == m_nDevice);
}

void CMidiInstrument::SetPan(int nPan)
{
    m_nPan = nPan;
    // The flag goes out with the flags word in SetTimerFlags, and stays set until ResetPan clears
    // it.
    m_bPanSet = true;
    CMidiInstrumentManager::GetInstance().UpdatePan(nPan, this);
}

void CMidiInstrument::SetVolume(int nVolume)
{
    m_nVolume = nVolume;
    m_bVolumeSet = true;
    CMidiInstrumentManager::GetInstance().UpdateVolume(nVolume, this);
}

bool CMidiInstrument::GetMute() const
{
    // A solo overrides m_bMute both ways: an instrument on the solo's device and channel sounds
    // even if it was muted, and one elsewhere is silent even if it was not.
    const CMidiInstrument* pSolo = m_pList ? m_pList->GetSoloInstrument() : nullptr;
    if (pSolo)
        return !IsSameDevChan(pSolo);
    return m_bMute;
}

void CMidiInstrument::SetMute(bool bMute)
{
    m_bMute = bMute;
    if (!m_pList)
        return;
    // Partners get the field written directly; calling SetMute on them would make each walk the
    // list and call back.
    for (CMidiInstrument* pOther : m_pList->GetInstruments()) {
        if (IsSameDevChan(pOther))
            pOther->m_bMute = bMute;
    }
}

bool CMidiInstrument::GetSolo() const
{
    const CMidiInstrument* pSolo = m_pList ? m_pList->GetSoloInstrument() : nullptr;
    return pSolo && IsSameDevChan(pSolo);
}

void CMidiInstrument::SetSolo(bool bSolo)
{
    if (!m_pList)
        return;
    // Solo is one pointer in the list, so a new solo replaces the previous one. Switching off
    // works from any instrument on the solo's channel, but leaves a solo on another channel alone.
    if (bSolo)
        m_pList->SetSoloInstrument(this);
    else if (GetSolo())
        m_pList->SetSoloInstrument(nullptr);
}

CStaff* CMidiInstrument::GetCorrespondingScoreStaff(int* pVoice) const
{
    if (pVoice)
        *pVoice = m_nStaffVoice;
    return m_pStaff;
}

// Copies the raw fields, markers included, so a copied marker resolves against this instrument's
// own staff. Clone resolves them first. The manager is not told, and name, pan, volume and staff
// stay unchanged.
void CMidiInstrument::CopyInfoFrom(const CMidiInstrument& other)
{
    m_nBasicInstrument = other.m_nBasicInstrument;
    m_nChannel = other.m_nChannel;
    m_nDevice = other.m_nDevice;
    m_nTransposition = other.m_nTransposition;
    m_bLock = other.m_bLock;
    m_bPercussion = other.m_bPercussion;
}

void CMidiInstrument::Send(uint8_t nStatus, uint8_t nData1, uint8_t nData2) const
{
    // Without an engine the message is dropped. The mask keeps a channel above 15 from spilling
    // into the status half of the byte.
    if (IMidiEngine* pEngine = GetMidiEngine())
        pEngine->ShortMessage(MakeMidiWord(m_nDevice, uint8_t(nStatus | (m_nChannel & 0x0F)), nData1, nData2));
}

void CMidiInstrument::AllPedalsOff() const
{
    Send(kControlChange, kDamperPedal, 0);
}

void CMidiInstrument::AllNotesOff() const
{
    Send(kControlChange, kAllNotesOffController, 0);
}

void CMidiInstrument::InitInstrumentState() const
{
    // The controller reset goes first, since sent later it could undo controller values set here.
    // SetChannelInstrument and ChangeInstrumentDevChan assign the channel before they call this,
    // as the messages go wherever the fields point.
    Send(kControlChange, kResetControllers, 0);
    Send(kProgramChangeStatus, static_cast<uint8_t>(GetCurrentInstrument()), 0);
    if (IMidiEngine* pEngine = GetMidiEngine())
        pEngine->ShortMessage(CMidiTimerDll::FormatMidiMessage(kTranspositionWord, m_nDevice, m_nChannel,
                                                               static_cast<uint32_t>(GetTransposition())));
    Send(kControlChange, kPanControllerNumber, static_cast<uint8_t>(m_nPan & 0x7F));
    Send(kControlChange, kVolumeControllerNumber, static_cast<uint8_t>(m_nVolume & 0x7F));
    SetTimerFlags();
}

void CMidiInstrument::SetTimerFlags() const
{
    // GetMute is used rather than m_bMute so that a solo elsewhere mutes too. Pan set, volume set
    // and muted together give 4 | 2 | 0x80 = 0x86.
    const uint32_t nFlags =
        (m_bPanSet ? kPanSetFlag : 0) | (m_bVolumeSet ? kVolumeSetFlag : 0) | (GetMute() ? kMutedFlag : 0);
    CMidiTimerDll::MidiMessage(CMidiTimerDll::FormatMidiMessage(kFlagsWord, m_nDevice, m_nChannel, nFlags), 0);
}

void CMidiInstrument::ResetPan(const CMidiTrack* pTrack, int64_t nTime)
{
    // Goes past SetPan, which would mark the pan as set by hand; a value taken from the track must
    // leave that flag clear.
    m_nPan = LastControlValue(pTrack, this, kPanControllerNumber, nTime, kDefaultPan);
    CMidiInstrumentManager::GetInstance().UpdatePan(m_nPan, this);
    m_bPanSet = false;
}

void CMidiInstrument::ResetVolume(const CMidiTrack* pTrack, int64_t nTime)
{
    m_nVolume = LastControlValue(pTrack, this, kVolumeControllerNumber, nTime, kDefaultVolume);
    CMidiInstrumentManager::GetInstance().UpdateVolume(m_nVolume, this);
    m_bVolumeSet = false;
}

void CMidiInstrument::ResetCurrentInstrument(const CMidiTrack* pTrack, int64_t nTime)
{
    // The marker stays unless an own program change is found, so the basic program then applies.
    // Unlike ResetPan and ResetVolume, this does not tell the manager.
    m_nCurrentInstrument = kTemplateProgram;
    if (!pTrack)
        return;
    for (CMidiTrackEvent* pEvent = pTrack->GetLastEventForTime(nTime + 1, CMidiTrackEvent::kProgramChange, 0); pEvent;
         pEvent = pTrack->GetPrevEvent(pEvent, CMidiTrackEvent::kProgramChange, 0)) {
        const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent);
        if (!pProgram)
            return;
        // The nearest own event ends the search even when it is a default one: it puts the basic
        // program back in force, so an older event must not win.
        if (pProgram->GetInstrument() == this) {
            if (!pProgram->IsDefault())
                m_nCurrentInstrument = pProgram->GetInstrumentType();
            return;
        }
    }
}

CMidiInstrument* CMidiInstrument::Clone() const
{
    // The caller receives a new object with the same id. It has no staff to resolve markers, hence
    // the effective program, percussion and transposition are written into it. The current
    // program, pan and volume are not carried over.
    auto* pCopy = new CMidiInstrument(GetID());
    pCopy->m_nBasicInstrument = static_cast<uint8_t>(GetBasicInstrument());
    pCopy->m_nStaffVoice = m_nStaffVoice;
    pCopy->m_nDevice = m_nDevice;
    pCopy->m_nChannel = m_nChannel;
    pCopy->m_bLock = m_bLock;
    pCopy->m_bPercussion = GetPercussion();
    pCopy->m_strName = GetName();
    pCopy->SetTransposition(GetTransposition());
    return pCopy;
}

CMidiInstrument* CMidiInstrument::OpInsert(CScoreOperator* pOperator, CMidi* pMidi, int nProgram, int nDevice,
                                           int nChannel, bool bPercussion, bool bLock)
{
    CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    if (!pOperator || !pList)
        return nullptr;
    pOperator->BeginOperation(kInsertInstrumentOperationID);
    // The id is drawn beforehand because the atom creates the instrument: after the operation the
    // id is the only handle for finding it in the list.
    const uint32_t nID = pOperator->GetNewID();
    CMidiInstrumentValues values;
    values.nProgram = static_cast<uint8_t>(nProgram);
    values.nDevice = nDevice;
    values.nChannel = static_cast<uint8_t>(nChannel);
    values.bPercussion = bPercussion;
    values.bLock = bLock;
    pOperator->ExecuteAtom(std::make_unique<COpMidiInstrumentIns>(nID, values));
    pOperator->FinishOperation();
    return pList->GetInstrumentByID(nID);
}

void CMidiInstrument::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator)
        return;
    pOperator->BeginOperation(kDeleteInstrumentOperationID);
    pOperator->ExecuteAtom(std::make_unique<COpMidiInstrumentDel>(this));
    pOperator->FinishOperation();
}

void CMidiInstrument::OpSetControlAtTime(CScoreOperator* pOperator, int64_t nTime, int nController, int nValue)
{
    CMidi* pMidi = m_pList ? m_pList->GetMidi() : nullptr;
    if (!pOperator || !pMidi)
        return;
    // One operation spans the loop, so the changes on all tracks that use the instrument belong
    // together.
    pOperator->BeginOperation(kControlAtTimeOperationID);
    for (CMidiTrack* pTrack = pMidi->GetNextTrack(nullptr); pTrack; pTrack = pMidi->GetNextTrack(pTrack)) {
        if (pTrack->GetInstrumentUsage(this) == 0)
            continue;
        CMidiControlEvent* pFound = nullptr;
        // Other instruments' events of the same controller may come first, so the search goes on
        // until one belongs to this instrument.
        for (CMidiTrackEvent* pEvent = pTrack->GetEventForTime(nTime, CMidiTrackEvent::kControlChange, nController);
             pEvent && !pFound; pEvent = pTrack->GetNextEvent(pEvent, CMidiTrackEvent::kControlChange, nController)) {
            auto* pControl = dynamic_cast<CMidiControlEvent*>(pEvent);
            if (pControl && pControl->GetInstrument() == this)
                pFound = pControl;
        }
        if (pFound) {
            pFound->OpChangeControl(pOperator, nController, nValue);
        } else if (CMidiMeasure* pMeasure = pTrack->GetMeasureForTime(nTime, false)) {
            // The insertion takes a time relative to the start of the measure's system: time 5000
            // in a system starting at 4800 is inserted at 200.
            const int64_t nStart = pMeasure->GetSystem() ? pMeasure->GetSystem()->GetStartTime() : 0;
            CMidiControlEvent::OpInsert(pOperator, pMeasure, this, nTime - nStart, nController, nValue);
        }
    }
    pOperator->FinishOperation();
}

} // namespace vq
