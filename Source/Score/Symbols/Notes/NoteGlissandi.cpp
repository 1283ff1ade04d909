// The glissando edits of a note: its partner note, insertion and deletion.

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/SpanGeometry.h"

namespace vq {

// Pairs notes by their index in the chord, not by pitch: the second note of this stem goes with
// the second note of the next stem in the same voice.
CNoteChunk* CNoteChunk::FindGlissandoPairCandidate() const
{
    const auto* pStem = dynamic_cast<const CStemChunk*>(GetParent());
    CMeasure* pMeasure = GetChunkMeasure(pStem);
    if (!pMeasure)
        return nullptr;
    const int voice = pStem->GetVoice();
    CDurationChunk* pNext = pMeasure->FindNextStemInVoice(pStem, voice);
    // Later measures are searched from their start, hence the null stem, until one has something
    // in this voice. If what is found is not a stem, there is no partner and the search does not
    // go on.
    for (CMeasure* p = pMeasure->GetNextMeasure(); !pNext && p; p = p->GetNextMeasure())
        pNext = p->FindNextStemInVoice(nullptr, voice);
    const auto* pNextStem = dynamic_cast<const CStemChunk*>(pNext);
    const int index = pStem->GetNotes().GetPosNum(this);
    return pNextStem && index >= 0 ? pNextStem->GetNotes().GetNoteOnPos(static_cast<size_t>(index)) : nullptr;
}

bool CNoteChunk::CanInsertGlissando() const
{
    // Index 1 is the glissando that begins at this note, index 0 the one that ends here.
    return !GetGlissando(1) && FindGlissandoPairCandidate();
}

CGlissChunkData* CNoteChunk::InsertGlissando(CScoreOperator* pOperator)
{
    CNoteChunk* pEnd = FindGlissandoPairCandidate();
    const auto* pStem = dynamic_cast<const CStemChunk*>(GetParent());
    CMeasure* pMeasure = GetChunkMeasure(pStem);
    // Tested before the operation begins, so a refused insertion leaves no empty step behind.
    if (!pEnd || !pMeasure || GetGlissando(1))
        return nullptr;
    if (pOperator)
        pOperator->BeginOperation(CGlissChunkData::kInsertName);
    CGlissChunkData* pGlissando = CGlissChunkData::Create(pOperator, pMeasure->GetStaff(), this, pEnd);
    if (pOperator)
        pOperator->FinishOperation();
    return pGlissando;
}

void CNoteChunk::DeleteGlissando(CScoreOperator* pOperator)
{
    // Removes only the glissando that begins here; one arriving from an earlier note stays.
    if (CGlissChunkData* pGlissando = GetGlissando(1))
        pGlissando->Remove(pOperator, nullptr);
}

CNoteChunk* CNoteChunk::GetPrevGlissandoNote() const
{
    return GetGlissando(0) ? GetGlissando(0)->GetBeginNote() : nullptr;
}

CNoteChunk* CNoteChunk::GetNextGlissandoNote() const
{
    return GetGlissando(1) ? GetGlissando(1)->GetEndNote() : nullptr;
}

} // namespace vq
