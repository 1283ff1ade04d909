#pragma once
// Which side of the noteheads a new tie takes unless it is turned: below for a note under the
// staff's middle line, above otherwise.

#include "Score/Symbols/Notes/NoteChunk.h"

#include <cstdint>

namespace vq {

inline bool TiesBelowByDefault(const CNoteChunk& note)
{
    constexpr uint32_t kTieBelowLimit = 0x8005;
    return (note.GetPosition() & ~CNoteChunk::kSelectorMask) < kTieBelowLimit;
}

} // namespace vq
