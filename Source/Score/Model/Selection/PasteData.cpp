/*
 * Keeps two lookups filled while a paste runs: from an old id to the pasted object, and from an
 * old measure id and position to the measure that took that stretch. The entries are plain
 * pointers, and nothing here deletes what they point to.
 */
#include "Score/Model/Selection/PasteData.h"

#include "Score/File/ScoreObject.h"
#include "Score/Model/Measure/Measure.h"

namespace vq {

CPasteAssociationsMap::~CPasteAssociationsMap() = default;

void CPasteAssociationsMap::insert(const std::pair<int, CScoreObject*>& entry)
{
    if (entry.second && entry.second->GetTag() == CMeasure::kTag)
        return;
    m_ids.insert(entry);
}

void CPasteAssociationsMap::assign(int nOldID, CScoreObject* pObject)
{
    m_ids[nOldID] = pObject;
}

void CPasteAssociationsMap::insertMeasure(int nOldMeasureID, int nPosition, CMeasure* pMeasure)
{
    m_measures[nOldMeasureID].insert({nPosition, pMeasure});
}

CMeasure* CPasteAssociationsMap::findMeasure(int nOldMeasureID, int nPosition) const
{
    const auto table = m_measures.find(nOldMeasureID);
    if (table == m_measures.end())
        return nullptr;
    // With measures recorded at 0 and 480, position 479 finds the first and 480 the second; a
    // position below the first entry finds none.
    auto it = table->second.upper_bound(nPosition);
    if (it == table->second.begin())
        return nullptr;
    return std::prev(it)->second;
}

CScoreObject* CPasteAssociationsMap::find(int nOldID) const
{
    const auto it = m_ids.find(nOldID);
    return it == m_ids.end() ? nullptr : it->second;
}

void CPasteAssociationsMap::clear()
{
    m_ids.clear();
    m_measures.clear();
}

} // namespace vq
