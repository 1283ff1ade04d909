// The score ends of the links between notes, tempo marks, MIDI event symbols and their MIDI
// events: the link partner seen as the MIDI class that mirrors the symbol.

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <typeinfo>

namespace vq {

CMidiChannelPressure* CChanPressureChunk::GetCorrespondingMidiChanPressure() const
{
    return dynamic_cast<CMidiChannelPressure*>(GetCorrespondingMidiObject());
}

CMidiKeyPressure* CKeyPressureChunk::GetCorrespondingMidiKeyPressure() const
{
    return dynamic_cast<CMidiKeyPressure*>(GetCorrespondingMidiObject());
}

CMidiPitchBend* CPitchBendChunk::GetCorrespondingMidiPitchBend() const
{
    return dynamic_cast<CMidiPitchBend*>(GetCorrespondingMidiObject());
}

CMidiProgramChange* CProgramChangeChunk::GetCorrespondingMidiProgramChange() const
{
    return dynamic_cast<CMidiProgramChange*>(GetCorrespondingMidiObject());
}

CMidiMetaEvent* CMetaEvChunk::GetCorrespondingMidiMetaEv() const
{
    return dynamic_cast<CMidiMetaEvent*>(GetCorrespondingMidiObject());
}

CMidiSysExEvent* CSysExEvChunk::GetCorrespondingMidiSysEx() const
{
    return dynamic_cast<CMidiSysExEvent*>(GetCorrespondingMidiObject());
}

CMidiTempo* CTempoMarkChunk::GetCorrespondingMidiTempo() const
{
    return dynamic_cast<CMidiTempo*>(GetCorrespondingMidiObject());
}

CMidiLyricText* CVerticalEventChunk::GetCorrespondingMidiLyric() const
{
    return dynamic_cast<CMidiLyricText*>(GetCorrespondingMidiObject());
}

CMidiNote* CNoteBaseChunk::GetCorrespondingMidiNote() const
{
    // The partner is a note nearly always: known by its type at once, where the cast would walk
    // the class graph comparing type names for every note every group plays.
    CMidiSyncObject* pPartner = GetCorrespondingMidiObject();
    if (pPartner && typeid(*pPartner) == typeid(CMidiNote))
        return static_cast<CMidiNote*>(pPartner);
    return dynamic_cast<CMidiNote*>(pPartner);
}

void CNoteBaseChunk::SetCorrespondingMidiNote(CMidiNote* pNote)
{
    if (pNote)
        pNote->SetCorrespondingScoreNote(this);
    else
        DetachCorrespondingMidiObject();
}

void CNoteBaseChunk::PlaySelf() const
{
    if (const CMidiNote* pMidiNote = GetCorrespondingMidiNote())
        CMidiNotePlayer::PlayNote(pMidiNote->GetPitch(), pMidiNote->GetDuration() / 2, pMidiNote->GetInstrument(),
                                  false);
}

} // namespace vq
