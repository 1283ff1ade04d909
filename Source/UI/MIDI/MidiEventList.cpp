/*
 * An event list view, creatable by runtime class, that draws nothing.
 */
#include "UI/MIDI/MidiEventList.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiEventList, CView)

CMidiEventList::CMidiEventList() = default;

CMidiEventList::~CMidiEventList() = default;

void CMidiEventList::OnDraw(CDC*) {}

} // namespace vq
