#include "MIDI/Score2Midi.h"

namespace vq {

void CScore2Midi::Convert(CScore*, CMidi*) {}

} // namespace vq
