#pragma once
// How many times a score object or a measure has been marked selected so far: while the count
// stands still, no mark has been set, so a search that found none finds none again.

#include <cstdint>

namespace vq {

uint64_t GetSelectionMarks();
void NoteSelectionMark();

} // namespace vq
