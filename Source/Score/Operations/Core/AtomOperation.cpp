/*
 * Matches atoms by join kind alone; kind 0 matches nothing, itself included.
 */
#include "Score/Operations/Core/AtomOperation.h"

namespace vq {

bool CAtomOperation::IsTheSameKind(const CAtomOperation& other) const
{
    return GetJoinKind() != kJoinNone && GetJoinKind() == other.GetJoinKind();
}

} // namespace vq
