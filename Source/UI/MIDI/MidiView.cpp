/*
 * Gives MIDI views a default Update that ignores the change.
 */
#include "UI/MIDI/MidiView.h"

namespace vq {

CMidiView::~CMidiView() = default;

void CMidiView::Update(CView*, int64_t, CObject*) {}

} // namespace vq
