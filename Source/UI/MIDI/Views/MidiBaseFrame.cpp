/*
 * Registers the MIDI document window for creation by runtime class.
 */
#include "UI/MIDI/Views/MidiBaseFrame.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiBaseFrame, CMDIChildWnd)

CMidiBaseFrame::CMidiBaseFrame() = default;

CMidiBaseFrame::~CMidiBaseFrame() = default;

} // namespace vq
