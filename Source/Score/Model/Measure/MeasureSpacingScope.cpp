#include "Score/Model/Measure/MeasureSpacingScope.h"

#include "Score/Model/Measure/Measure.h"

#include <algorithm>

namespace vq {

thread_local CMeasureSpacingScope* CMeasureSpacingScope::s_pCurrent = nullptr;

CMeasureSpacingScope::CMeasureSpacingScope(CMeasure* pMeasure) : m_pMeasure(pMeasure)
{
    if (s_pCurrent == nullptr && pMeasure != nullptr) {
        s_pCurrent = this;
        m_bOpen = true;
    }
}

CMeasureSpacingScope::~CMeasureSpacingScope()
{
    if (!m_bOpen)
        return;
    s_pCurrent = nullptr;
    if (m_bOwed) {
        m_pMeasure->SetupClefAndSignaturesinVEs();
        m_pMeasure->SetupTimePositions(false);
    }
}

CMeasureSpacingScope* CMeasureSpacingScope::For(const CMeasure* pMeasure)
{
    return s_pCurrent != nullptr && pMeasure != nullptr && s_pCurrent->m_pMeasure == pMeasure ? s_pCurrent : nullptr;
}

void CMeasureSpacingScope::TakeOrder(std::vector<CMeasureChunk*>& order) const
{
    order.clear();
    for (CMeasureChunk* pChunk : m_pMeasure->GetChunks())
        order.push_back(pChunk);
}

bool CMeasureSpacingScope::KeepsOrder(const std::vector<CMeasureChunk*>& order) const
{
    const CMeasureChunksStorageType& chunks = m_pMeasure->GetChunks();
    return chunks.GetCount() == order.size() && std::equal(order.begin(), order.end(), chunks.begin());
}

} // namespace vq
