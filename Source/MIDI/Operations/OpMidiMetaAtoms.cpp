/*
 * Edits the contents of meta, tempo and system exclusive events, finding the event by its recorded
 * ids. CMidiEventAtom stores the ids in RecordEvent and follows them again in ResolveEvent. Each
 * value atom pairs a Read, which takes the current value out of an event, with an Apply, which
 * writes one of the same type back and reports whether the event had the right class. The two must
 * cover the same data, or a value read for undo would not restore the event.
 */
#include "MIDI/Operations/OpMidiMetaAtoms.h"

#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/MidiLookup.h"

namespace vq {

// Records the same chain as IDsOfEvent, with 0 for each container that is missing, and sets the
// depth so that the walk may go down to the event.
void CMidiEventAtom::RecordEvent(const CMidiTrackEvent* pEvent)
{
    const CMidiMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : nullptr;
    const CMidiTrack* pTrack = pMeasure ? pMeasure->GetTrack() : nullptr;
    const CMidiPart* pPart = pTrack ? pTrack->GetPart() : nullptr;
    const CMidiSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kSystemSlot] = pSystem ? pSystem->GetID() : 0;
    m_nIDs[kTrackSlot] = pTrack ? pTrack->GetID() : 0;
    m_nIDs[kMeasureSlot] = pMeasure ? pMeasure->GetID() : 0;
    m_nIDs[kEventSlot] = pEvent ? pEvent->GetID() : 0;
    SetResolutionDepth(kResolveEvent);
}

// Null covers both a failed lookup and a walk that ended early: with a part id of 0 FindPointers
// returns true, but pEvent is still null.
CMidiTrackEvent* CMidiEventAtom::ResolveEvent()
{
    ObjectSet objects;
    if (m_nIDs[kEventSlot] == 0 || !FindPointers(GetMidi(), m_nIDs, objects))
        return nullptr;
    return objects.pEvent;
}

COpMidiMetaDataChg::Value COpMidiMetaDataChg::Read(const CMidiMetaData& event)
{
    return event.GetData();
}

bool COpMidiMetaDataChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    // An event of another class, or none, gives null here; nothing is written and the result is
    // false. The other Apply methods rely on the same cast.
    auto* pData = dynamic_cast<CMidiMetaData*>(pEvent);
    if (pData)
        pData->SetData(value);
    return pData != nullptr;
}

COpMidiMetaNumberChg::Value COpMidiMetaNumberChg::Read(const CMidiMetaNumber& event)
{
    return event.GetValue();
}

bool COpMidiMetaNumberChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pNumber = dynamic_cast<CMidiMetaNumber*>(pEvent);
    if (pNumber)
        pNumber->SetValue(value);
    return pNumber != nullptr;
}

COpMidiSMPTEChg::Value COpMidiSMPTEChg::Read(const CMidiMetaSMPTE& event)
{
    return event.GetOffset();
}

bool COpMidiSMPTEChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pSMPTE = dynamic_cast<CMidiMetaSMPTE*>(pEvent);
    if (pSMPTE)
        pSMPTE->SetOffset(value);
    return pSMPTE != nullptr;
}

COpMidiKeySignatureChg::Value COpMidiKeySignatureChg::Read(const CMidiMetaKeySignature& event)
{
    // Key and tonality travel as one value, so undo restores both together.
    return {event.GetKey(), event.GetTonality()};
}

bool COpMidiKeySignatureChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pKey = dynamic_cast<CMidiMetaKeySignature*>(pEvent);
    if (!pKey)
        return false;
    pKey->SetKey(value.nKey);
    // The value does not hold the tonality in the event's own type, so it is converted back.
    pKey->SetTonality(static_cast<CMidiMetaKeySignature::Tonality>(value.nTonality));
    return true;
}

COpMidiTextChg::Value COpMidiTextChg::Read(const CMidiMetaText& event)
{
    return event.GetText();
}

bool COpMidiTextChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pText = dynamic_cast<CMidiMetaText*>(pEvent);
    if (pText)
        pText->SetText(value);
    return pText != nullptr;
}

COpMidiTempoChg::Value COpMidiTempoChg::Read(const CMidiTempo& event)
{
    return event.GetTempo();
}

bool COpMidiTempoChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pTempo = dynamic_cast<CMidiTempo*>(pEvent);
    if (pTempo)
        pTempo->SetTempo(value);
    return pTempo != nullptr;
}

COpMidiSysExChg::Value COpMidiSysExChg::Read(const CMidiSysExEvent& event)
{
    return event.GetData();
}

bool COpMidiSysExChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pSysEx = dynamic_cast<CMidiSysExEvent*>(pEvent);
    if (pSysEx)
        pSysEx->SetData(value);
    return pSysEx != nullptr;
}

// The instrument's id is kept, not its pointer, with 0 for none; COpMidiEventInstrChg uses -1 for
// that.
COpMidiTextInstrChg::COpMidiTextInstrChg(CMidiInstrumentNameText* pEvent, CMidiInstrument* pInstrument)
    : CMidiEventValueAtom(pEvent, pInstrument ? pInstrument->GetID() : 0)
{}

COpMidiTextInstrChg::Value COpMidiTextInstrChg::Read(const CMidiInstrumentNameText& event)
{
    return event.GetInstrument() ? event.GetInstrument()->GetID() : 0;
}

bool COpMidiTextInstrChg::Apply(CMidiTrackEvent* pEvent, const Value& value)
{
    auto* pName = dynamic_cast<CMidiInstrumentNameText*>(pEvent);
    if (!pName)
        return false;
    IMidiLookup* pMidi = GetMidi();
    // A value of 0 skips the lookup and clears the instrument. An id that finds nothing ends the
    // same way and still counts as success, while COpMidiEventInstrChg fails in that case.
    CMidiInstrument* pInstrument = value != 0 && pMidi ? pMidi->LookupInstrument(value) : nullptr;
    DoIt(pName, pInstrument);
    return true;
}

// Returns nothing, and does nothing for a null event, so Apply checks the class itself to have a
// result to report.
void COpMidiTextInstrChg::DoIt(CMidiInstrumentNameText* pEvent, CMidiInstrument* pInstrument)
{
    if (pEvent)
        pEvent->SetInstrument(pInstrument);
}

} // namespace vq
