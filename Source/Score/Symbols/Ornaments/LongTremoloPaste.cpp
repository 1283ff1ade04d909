// The copy and paste of a two-note tremolo: it has no markers, it follows its two stems.

#include "Score/Model/Selection/PasteData.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Spans/SpanEdits.h"

namespace vq {

bool CLongTremoloChunkData::IsToCopy() const
{
    return IsComplete() && m_pFirst->IsToCopy() && m_pSecond->IsToCopy();
}

CLongTremoloChunkData* CLongTremoloChunkData::PasteCopyOfSelf(CStaff* pTarget, CScoreOperator* pOperator,
                                                              const CPasteAssociationsMap& map) const
{
    const auto copyOf = [&map](const CStemChunk* pStem) {
        return pStem ? dynamic_cast<CStemChunk*>(map.find(static_cast<int>(pStem->GetID()))) : nullptr;
    };
    CStemChunk* pFirst = copyOf(m_pFirst);
    CStemChunk* pSecond = copyOf(m_pSecond);
    // A tremolo with one stem could be neither laid out, drawn nor written: the paste makes none
    // rather than one that would have to remove itself again.
    if (!pTarget || !pFirst || !pSecond || pFirst == pSecond || pFirst->IsInLongTremolo()
        || pSecond->IsInLongTremolo()) {
        qCDebug(lcScore) << "Tremolo" << GetID() << "is not pasted: the paste did not bring both its stems";
        return nullptr;
    }
    auto* pCopy = dynamic_cast<CLongTremoloChunkData*>(CreateSpanOp(pOperator, pTarget, kTag, 0));
    if (!pCopy)
        return nullptr;
    pCopy->SetProperty(pOperator, kStrokesProperty, m_nStrokes);
    pCopy->AssociateStem(pOperator, pFirst);
    pCopy->AssociateStem(pOperator, pSecond);
    return pCopy;
}

} // namespace vq
