/*
 * Takes one new id per list entry, so the list must already be in its final order; the generator
 * is borrowed.
 */
#include "Score/File/IDRecalculator.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"

namespace vq {

CIDRecalculator::CIDRecalculator(CScoreIdGenerator* pGenerator) : m_pGenerator(pGenerator) {}

void CIDRecalculator::operator()(CScoreObjectList& list) const
{
    for (CScoreObject* object : list)
        object->SetID(m_pGenerator->GetNewID());
}

} // namespace vq
