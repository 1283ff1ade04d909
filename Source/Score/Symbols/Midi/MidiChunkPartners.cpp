// The score ends of the links between the meta and system-exclusive symbols and their MIDI
// events: the link partner seen as the MIDI class that mirrors the symbol.

#include "MIDI/MidiMetaEvent.h"
#include "MIDI/MidiSysExEvent.h"
#include "Score/Symbols/Midi/MidiChunk.h"

namespace vq {

CMidiMetaEvent* CMetaEvChunk::GetCorrespondingMidiMetaEv() const
{
    return dynamic_cast<CMidiMetaEvent*>(GetCorrespondingMidiObject());
}

CMidiSysExEvent* CSysExEvChunk::GetCorrespondingMidiSysEx() const
{
    return dynamic_cast<CMidiSysExEvent*>(GetCorrespondingMidiObject());
}

} // namespace vq
