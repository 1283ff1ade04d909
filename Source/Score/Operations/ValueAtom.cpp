/*
 * Hands a recorded score or part to the atom's setters; the cast gives null for any other object.
 */
#include "Score/Operations/ValueAtom.h"

#include "Score/Model/Part.h"
#include "Score/Model/Score.h"

namespace vq {

void CValueAtomBase::RecordScore(CScore* pScore)
{
    SetScore(pScore);
}

void CValueAtomBase::RecordPart(CPart* pPart)
{
    SetPart(pPart);
}

CScore* CValueAtomBase::GetResolvedScore() const
{
    return dynamic_cast<CScore*>(GetScore());
}

} // namespace vq
