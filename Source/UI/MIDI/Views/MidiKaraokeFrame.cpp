/*
 * Registers the karaoke window for runtime creation, with its base's behaviour unchanged.
 */
#include "UI/MIDI/Views/MidiKaraokeFrame.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiKaraokeFrame, CMidiBaseFrame)

CMidiKaraokeFrame::CMidiKaraokeFrame() = default;

CMidiKaraokeFrame::~CMidiKaraokeFrame() = default;

} // namespace vq
