// The voices of a beam's stems, changed together.

#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"

namespace vq {

// Each stem's ChangeVoice calls back into this method through its beam. The nesting ends because a
// stem whose two voices already equal nVoice returns at once.
void CBeamChunkData::ChangeStemVoices(CScoreOperator* pOperator, int nVoice)
{
    const std::vector<CDurationChunk*> stems = m_stems;
    for (CDurationChunk* pChunk : stems)
        pChunk->ChangeVoice(pOperator, nVoice);
}

void CBeamChunkData::ChangeStemPermanentVoices(CScoreOperator* pOperator, int nVoice)
{
    const std::vector<CDurationChunk*> stems = m_stems;
    for (CDurationChunk* pChunk : stems) {
        // No walk to beam or ties here: each stem changes alone, and one already holding the voice
        // adds no atom.
        if (pChunk->GetPermanentVoice() != nVoice)
            RecordOrApply<COpDurationChunkPermanentVoice>(pOperator, pChunk->GetParentMeasure() != nullptr, pChunk, 0,
                                                          nVoice);
    }
}

} // namespace vq
