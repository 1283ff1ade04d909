/*
 * A scrolling event list, creatable by runtime class, with an empty drawing method.
 */
#include "UI/MIDI/Views/MidiEventList.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiEventList, CScrollView)

CMidiEventList::CMidiEventList() = default;

CMidiEventList::~CMidiEventList() = default;

void CMidiEventList::OnDraw(CDC*) {}

} // namespace vq
