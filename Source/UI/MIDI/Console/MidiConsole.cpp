/*
 * Accepts change notices for the console and ignores their arguments.
 */
#include "UI/MIDI/Console/MidiConsole.h"

namespace vq {

void CMidiConsole::UpdateData(CDocument*, int64_t, CObject*) {}

} // namespace vq
