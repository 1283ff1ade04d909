#include "UI/MidiViews/MidiKaraokeView.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiKaraokeView, CMidiScrView)

CMidiKaraokeView::CMidiKaraokeView() = default;

CMidiKaraokeView::~CMidiKaraokeView() = default;

void CMidiKaraokeView::OnDraw(CDC*) {}

} // namespace vq
