#pragma once
// Watches every score operator's transactions as they open, close and are cancelled: the name
// asked for and the depth after the call. The editors' tests compare the steps of a command
// with a recorded log; nothing else installs a trace.

#include <cstdint>
#include <functional>

namespace vq {

class CScoreOperator;

enum class OperatorStepEvent
{
    kBegin,
    kFinish,
    kCancel,
};

using OperatorStepTrace =
    std::function<void(const CScoreOperator*, OperatorStepEvent, uint32_t nNameID, int32_t nDepth)>;

// Installs the trace (empty: none) and returns the one it replaces. UI thread only.
OperatorStepTrace SetOperatorStepTrace(OperatorStepTrace trace);

} // namespace vq
