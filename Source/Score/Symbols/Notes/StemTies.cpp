// Ties of a whole chord: inserting one from every note that can take one, and mending the ties
// that recognition left with a single note.

#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TieDirection.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <vector>

namespace vq {

bool CStemChunk::CanInsertMultiTie() const
{
    return std::any_of(m_notes.begin(), m_notes.end(), [](const CNoteChunk* pNote) { return pNote->CanInsertTie(); });
}

void CStemChunk::InsertMultiTie(CScoreOperator* pOperator, bool bFlip)
{
    if (pOperator)
        pOperator->BeginOperation(kInsertMultipleTieName);
    const std::vector<CNoteChunk*> notes(m_notes.begin(), m_notes.end());
    for (CNoteChunk* pNote : notes) {
        if (!pNote->CanInsertTie())
            continue;
        // A turned tie is made turned, so that its undo step holds the direction it has.
        pNote->InsertTie(pOperator, false, TiesBelowByDefault(*pNote) != bFlip);
    }
    if (pOperator)
        pOperator->FinishOperation();
}

void CStemChunk::PostRecog_ManageTies(CScoreOperator* pOperator)
{
    std::vector<CStemChunk*> stems{this};
    const std::vector<CNoteChunk*> notes(m_notes.begin(), m_notes.end());
    for (CNoteChunk* pNote : notes) {
        if (CTieChunkData* pIn = pNote->GetTie(0); pIn && !pIn->IsUsefull()) {
            if (CNoteChunk* pBack = pNote->FindTiePairCandidateBack()) {
                pIn->AssociateDirect(0, pBack);
                pIn->CheckMeasures();
                if (auto* pStem = dynamic_cast<CStemChunk*>(pBack->GetParent());
                    pStem && std::find(stems.begin(), stems.end(), pStem) == stems.end())
                    stems.push_back(pStem);
            } else {
                pIn->Remove(pOperator, nullptr);
            }
        }
        if (CTieChunkData* pOut = pNote->GetTie(1); pOut && !pOut->IsUsefull()) {
            if (CNoteChunk* pNext = pNote->FindTiePairCandidate()) {
                if (CTieChunkData* pTaken = pNext->GetTie(0))
                    pTaken->Remove(pOperator, nullptr);
                pOut->AssociateDirect(1, pNext);
                pOut->CheckMeasures();
            } else {
                pOut->Remove(pOperator, nullptr);
            }
        }
    }
    // A chord with one tie ties every other note that can be.
    for (CStemChunk* pStem : stems) {
        if (pStem->CanDeleteMultiTie())
            pStem->InsertMultiTie(pOperator, false);
    }
}

void CVerticalEventChunk::PostRecog_ManageTies(CScoreOperator* pOperator)
{
    for (int slot = 0; slot < kVoices; ++slot) {
        if (auto* pStem = dynamic_cast<CStemChunk*>(GetVoiceChunk(slot)))
            pStem->PostRecog_ManageTies(pOperator);
    }
}

} // namespace vq
