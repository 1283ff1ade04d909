/*
 * Changes one value set of a channel event and can undo it. A public constructor reads the event's
 * present values and hands them with the new ones to Init, which stores them beside the event's
 * ids. Execute finds the event again and passes the new values to the virtual Apply, which casts
 * to the concrete event class and calls the static DoIt. CreateInverted gets a blank atom of the
 * same class from MakeEmpty and fills it with the two sets swapped.
 */
#include "MIDI/Operations/OpMidiEventAtoms.h"

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"

namespace vq {

namespace {

// An instrument id as a value of the atom; -1 for none.
int64_t InstrumentValue(const CMidiInstrument* pInstrument)
{
    // The 32-bit id is widened to 64 bits, so no real id can collide with -1.
    return pInstrument ? static_cast<int64_t>(pInstrument->GetID()) : -1;
}

} // namespace

COpMidiEventValueChg::COpMidiEventValueChg()
{
    SetResolutionDepth(kResolveEvent);
}

// The event pointer itself is not kept. A null event leaves the ids at 0, and Execute then returns
// false.
void COpMidiEventValueChg::Init(CMidiTrackEvent* pEvent, const Values& oldValues, const Values& newValues)
{
    m_nIDs = IDsOfEvent(pEvent);
    m_old = oldValues;
    m_new = newValues;
}

// MakeEmpty supplies the concrete class, so this one method serves the derived atoms. If a control
// change goes from {7, 100, 0} to {7, 64, 0}, its inverse has {7, 64, 0} as old and {7, 100, 0} as
// new values; inverting that again gives the first change back.
std::unique_ptr<COperation> COpMidiEventValueChg::CreateInverted()
{
    std::unique_ptr<COpMidiEventValueChg> pInverse = MakeEmpty();
    pInverse->m_nIDs = m_nIDs;
    pInverse->m_old = m_new;
    pInverse->m_new = m_old;
    pInverse->TakeMidiOf(*this);
    return pInverse;
}

bool COpMidiEventValueChg::Execute()
{
    ObjectSet objects;
    // FindPointers also returns true when it stops early, for instance at a part id of 0, so both
    // the event id and the found event are checked here.
    if (m_nIDs[kEventSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects) || !objects.pEvent)
        return false;
    return Apply(objects.pEvent, m_new);
}

COpMidiControlChg::COpMidiControlChg(CMidiControlEvent* pEvent, int nNumber, int nValue)
{
    // Slot 0 holds the controller number and slot 1 its value; Apply must read them in the same
    // order. The third slot is unused and stays 0.
    Init(pEvent, {pEvent ? pEvent->GetControllerNumber() : -1, pEvent ? pEvent->GetValue() : 0, 0},
         {nNumber, nValue, 0});
}

bool COpMidiControlChg::DoIt(CMidiControlEvent* pEvent, int nNumber, int nValue)
{
    if (!pEvent)
        return false;
    pEvent->SetControllerNumber(nNumber);
    pEvent->SetValue(nValue);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiControlChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiControlChg>(new COpMidiControlChg());
}

bool COpMidiControlChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    // The cast yields null for an event of another class, which DoIt answers with false before
    // anything is changed.
    return DoIt(dynamic_cast<CMidiControlEvent*>(pEvent), int(values[0]), int(values[1]));
}

COpMidiPChChg::COpMidiPChChg(CMidiProgramChange* pEvent, uint8_t nProgram, bool bDefault)
{
    // Slot 0 is the program and slot 1 the default flag as 1 or 0, which Apply turns back into a
    // bool.
    Init(pEvent, {pEvent ? pEvent->GetInstrumentType() : 0, pEvent && pEvent->IsDefault() ? 1 : 0, 0},
         {nProgram, bDefault ? 1 : 0, 0});
}

bool COpMidiPChChg::DoIt(CMidiProgramChange* pEvent, uint8_t nProgram, bool bDefault)
{
    if (!pEvent)
        return false;
    pEvent->SetDefault(bDefault);
    pEvent->SetInstrumentType(nProgram);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiPChChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiPChChg>(new COpMidiPChChg());
}

bool COpMidiPChChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiProgramChange*>(pEvent), uint8_t(values[0]), values[1] != 0);
}

COpMidiPitchBendChg::COpMidiPitchBendChg(CMidiPitchBend* pEvent, int nBend)
{
    Init(pEvent, {pEvent ? pEvent->GetBend() : 0, 0, 0}, {nBend, 0, 0});
}

bool COpMidiPitchBendChg::DoIt(CMidiPitchBend* pEvent, int nBend)
{
    if (!pEvent)
        return false;
    pEvent->SetBend(nBend);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiPitchBendChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiPitchBendChg>(new COpMidiPitchBendChg());
}

bool COpMidiPitchBendChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiPitchBend*>(pEvent), int(values[0]));
}

COpMidiChannelPressureChg::COpMidiChannelPressureChg(CMidiChannelPressure* pEvent, int nPressure)
{
    Init(pEvent, {pEvent ? pEvent->GetPressure() : 0, 0, 0}, {nPressure, 0, 0});
}

bool COpMidiChannelPressureChg::DoIt(CMidiChannelPressure* pEvent, int nPressure)
{
    if (!pEvent)
        return false;
    pEvent->SetPressure(nPressure);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiChannelPressureChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiChannelPressureChg>(new COpMidiChannelPressureChg());
}

bool COpMidiChannelPressureChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiChannelPressure*>(pEvent), int(values[0]));
}

COpMidiKeyPressureChg::COpMidiKeyPressureChg(CMidiKeyPressure* pEvent, int nPressure, int nKey)
{
    // Pressure comes first and key second, the same order as in the parameters of DoIt and in
    // Apply.
    Init(pEvent, {pEvent ? pEvent->GetPressure() : 0, pEvent ? pEvent->GetPitch() : 0, 0}, {nPressure, nKey, 0});
}

bool COpMidiKeyPressureChg::DoIt(CMidiKeyPressure* pEvent, int nPressure, int nKey)
{
    if (!pEvent)
        return false;
    pEvent->SetPressure(nPressure);
    pEvent->SetPitch(nKey);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiKeyPressureChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiKeyPressureChg>(new COpMidiKeyPressureChg());
}

bool COpMidiKeyPressureChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiKeyPressure*>(pEvent), int(values[0]), int(values[1]));
}

// The instrument is stored by id and looked up at execution. It is therefore still found after a
// deletion and its undo, which make a new object with the old id.
COpMidiEventInstrChg::COpMidiEventInstrChg(CMidiEvent* pEvent, CMidiInstrument* pInstrument)
{
    Init(pEvent, {InstrumentValue(pEvent ? pEvent->GetInstrument() : nullptr), 0, 0},
         {InstrumentValue(pInstrument), 0, 0});
}

bool COpMidiEventInstrChg::DoIt(CMidiEvent* pEvent, CMidiInstrument* pInstrument)
{
    if (!pEvent)
        return false;
    pEvent->SetInstrument(pInstrument);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiEventInstrChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiEventInstrChg>(new COpMidiEventInstrChg());
}

bool COpMidiEventInstrChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    // The class is checked before the instrument is looked up, so a wrong event fails without
    // touching the model.
    auto* pChannelEvent = dynamic_cast<CMidiEvent*>(pEvent);
    if (!pChannelEvent)
        return false;
    CMidiInstrument* pInstrument = nullptr;
    // A negative value leaves the pointer null and so clears the event's instrument. An id of 0 or
    // more has to be found; otherwise the atom fails and the event keeps the instrument it had.
    if (values[0] >= 0) {
        IMidiLookup* pMidi = GetMidi();
        pInstrument = pMidi ? pMidi->LookupInstrument(static_cast<uint32_t>(values[0])) : nullptr;
        if (!pInstrument)
            return false;
    }
    return DoIt(pChannelEvent, pInstrument);
}

COpMidiEventChanChg::COpMidiEventChanChg(CMidiEvent* pEvent, int nChannel)
{
    // An event has no channel of its own here: the old channel is read from its instrument.
    const CMidiInstrument* pInstrument = pEvent ? pEvent->GetInstrument() : nullptr;
    Init(pEvent, {pInstrument ? pInstrument->GetChannel() : 0, 0, 0}, {nChannel, 0, 0});
}

// Works on the model the event belongs to, not on the atom's lookup, so it can be called without
// an atom. Moving an event to channel 9 takes the list's instrument for channel 9 or, if there is
// none, has the model create one; other events keep theirs.
bool COpMidiEventChanChg::DoIt(CMidiEvent* pEvent, int nChannel)
{
    CMidi* pMidi = pEvent ? pEvent->GetMidi() : nullptr;
    CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    // Channels count from 0 to 15. The test comes before the casts to uint8_t, where 256 would
    // otherwise turn into 0 and pass as a valid channel.
    if (!pList || nChannel < 0 || nChannel > 15)
        return false;
    CMidiInstrument* pInstrument = pList->GetInstrumentForChannel(static_cast<uint8_t>(nChannel));
    if (!pInstrument)
        pInstrument = pMidi->CreateInstrumentForChannel(static_cast<uint8_t>(nChannel));
    if (!pInstrument)
        return false;
    pEvent->SetInstrument(pInstrument);
    return true;
}

std::unique_ptr<COpMidiEventValueChg> COpMidiEventChanChg::MakeEmpty() const
{
    return std::unique_ptr<COpMidiEventChanChg>(new COpMidiEventChanChg());
}

bool COpMidiEventChanChg::Apply(CMidiTrackEvent* pEvent, const Values& values)
{
    return DoIt(dynamic_cast<CMidiEvent*>(pEvent), int(values[0]));
}

} // namespace vq
