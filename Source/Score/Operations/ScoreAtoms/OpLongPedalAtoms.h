#pragma once
// The layout of a pedal line as an atom. A step that moves changes its measure and position
// through the measure-chunk atoms, which know nothing of the line; this atom, recorded on both
// sides of them, lets the line re-sort its steps, put their copies on the other staves and
// rebuild its pieces, so that do, undo and redo each end with the line where its steps stand.

#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"

#include <cstdint>

namespace vq {

class CLongPedalChunkData;

struct LongPedalLayoutTraits : SpanTraits<CLongPedalChunkData>
{
    // The atom carries no value: it only lays the line out again.
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CLongPedalChunkData&, int) { return 0; }
    static void Write(CLongPedalChunkData& line, int nKey, int32_t nValue);
};

using COpLongPedalLayout = CValueAtom<LongPedalLayoutTraits>;

} // namespace vq
