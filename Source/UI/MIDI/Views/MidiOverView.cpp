/*
 * A scrolling overview, creatable by runtime class, whose drawing method is empty.
 */
#include "UI/MIDI/Views/MidiOverView.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiOverView, CScrollView)

CMidiOverView::CMidiOverView() = default;

CMidiOverView::~CMidiOverView() = default;

void CMidiOverView::OnDraw(CDC*) {}

} // namespace vq
