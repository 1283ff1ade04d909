#pragma once
// How a model setter chooses its road: with an operator that keeps an undo history the change
// runs as an atom and enters the history; otherwise the atom's direct form applies it.

#include "Score/Operations/Core/AtomOperation.h"
#include "Score/Operations/Core/ScoreOperator.h"

#include <memory>

namespace vq {

inline bool RecordsAtoms(const CScoreOperator* pOperator)
{
    return pOperator && pOperator->HasUndoManager();
}

// Runs the atom in the operator's open transaction, or in one of its own when none is open,
// so that a setter called alone still becomes one undo step.
inline bool RecordAtom(CScoreOperator& scoreOperator, std::unique_ptr<CAtomOperation> pAtom)
{
    scoreOperator.BeginOperation(0);
    const bool bDone = scoreOperator.ExecuteAtom(std::move(pAtom));
    scoreOperator.FinishOperation();
    return bDone;
}

// The road of a setter whose atom changes one value: recorded when the operator keeps a history
// and the object stands where the atom can find it again, applied directly otherwise.
template <class Atom, class Object, class Value>
bool RecordOrApply(CScoreOperator* pOperator, bool bPlaced, Object* pObject, int nKey, const Value& value)
{
    if (RecordsAtoms(pOperator) && bPlaced)
        return RecordAtom(*pOperator, std::make_unique<Atom>(pObject, nKey, value));
    return Atom::DoIt(pObject, nKey, value);
}

} // namespace vq
