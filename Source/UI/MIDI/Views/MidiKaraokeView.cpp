/*
 * A scrolling karaoke view, creatable by runtime class, with an empty drawing method.
 */
#include "UI/MIDI/Views/MidiKaraokeView.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiKaraokeView, CScrollView)

CMidiKaraokeView::CMidiKaraokeView() = default;

CMidiKaraokeView::~CMidiKaraokeView() = default;

void CMidiKaraokeView::OnDraw(CDC*) {}

} // namespace vq
