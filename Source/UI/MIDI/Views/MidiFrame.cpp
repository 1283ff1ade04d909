/*
 * Registers a MIDI window that adds nothing to its base.
 */
#include "UI/MIDI/Views/MidiFrame.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiFrame, CMidiBaseFrame)

CMidiFrame::CMidiFrame() = default;

CMidiFrame::~CMidiFrame() = default;

} // namespace vq
