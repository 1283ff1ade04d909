// Handing voices back to the voice tracer, and the pitch lists by which two staves of one music
// are compared.

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"

namespace vq {

void CDurationChunk::DefaultVoice(CScoreOperator* pOperator)
{
    if (m_nPermanentVoice == -1)
        return;
    RecordOrApply<COpDurationChunkPermanentVoice>(pOperator, GetParentMeasure() != nullptr, this, 0, -1);
}

void CStaff::DefaultVoices(CScoreOperator* pOperator)
{
    for (CDurationChunk* pChunk = GetNextStem(nullptr); pChunk; pChunk = GetNextStem(pChunk)) {
        if (pChunk->IsSelected())
            pChunk->DefaultVoice(pOperator);
    }
}

void CStaff::GeneratePitchesList(std::vector<std::vector<std::unique_ptr<MidiPitchesList>>>& lists) const
{
    lists.clear();
    lists.resize(m_measures.size());
    for (size_t i = 0; i < m_measures.size(); ++i) {
        if (const CMeasure* pMeasure = m_measures[i])
            pMeasure->GeneratePitchesList(lists[i]);
    }
}

} // namespace vq
