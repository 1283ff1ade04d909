/*
 * A scrolling piano roll, creatable by runtime class, that draws nothing.
 */
#include "UI/MIDI/MidiPianoRoll.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiPianoRoll, CScrollView)

CMidiPianoRoll::CMidiPianoRoll() = default;

CMidiPianoRoll::~CMidiPianoRoll() = default;

void CMidiPianoRoll::OnDraw(CDC*) {}

} // namespace vq
