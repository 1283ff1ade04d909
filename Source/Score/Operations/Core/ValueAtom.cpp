/*
 * Passes the score or part given by the traits to the atom base, and returns the score as a
 * CScore, null if the cast fails.
 */
#include "Score/Operations/Core/ValueAtom.h"

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"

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
