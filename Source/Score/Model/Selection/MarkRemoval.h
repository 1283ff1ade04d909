#pragma once
// The deletion of a freely placed mark as one named transaction: with an undo history the state
// that undo restores is recorded first, through the undoable setters.

#include <cstdint>
#include <functional>

namespace vq {

class CMeasureChunk;
class CScoreOperator;

// "Delete symbol".
constexpr uint32_t kDeleteSymbolName = 44040;

// False when the mark stands in no measure.
bool RemoveMark(CMeasureChunk* pMark, CScoreOperator* pOperator, uint32_t nNameID,
                const std::function<void()>& recordState);

} // namespace vq
