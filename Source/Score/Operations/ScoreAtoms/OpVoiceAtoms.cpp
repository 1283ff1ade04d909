/*
 * Carries out the voice and lyric changes of a vertical event as atoms that can be undone. An atom
 * is built from live objects, whose ID paths and old values it records, or from stored IDs when it
 * is the inverse of another. Execute resolves the IDs afresh and returns false when an object is
 * gone or the change is refused, and CreateInverted swaps old and new. The traits in between
 * supply only the read and write of single values.
 */
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

// The old voice is read here, so the atom must be built before the chunk moves.
COpDurationChunkChangeVe::COpDurationChunkChangeVe(CDurationChunk* pChunk, CVerticalEventChunk* pTarget,
                                                   int32_t nNewVoice)
    : m_nNewVoice(nNewVoice), m_nOldVoice(pChunk->GetVoice())
{
    RecordEventPath(*this, pChunk->GetVE(), pChunk);
    RecordEventPath(*this, pTarget, nullptr, m_nTargetIDs);
    SetChunkDepth(2);
}

COpDurationChunkChangeVe::COpDurationChunkChangeVe(const IDArray& ids, const IDArray& targetIDs, int32_t nNewVoice,
                                                   int32_t nOldVoice)
    : m_nTargetIDs(targetIDs), m_nNewVoice(nNewVoice), m_nOldVoice(nOldVoice)
{
    m_nIDs = ids;
    SetChunkDepth(2);
}

bool COpDurationChunkChangeVe::Execute()
{
    if (!ResolvePointers())
        return false;
    // The array outlives a single Execute, so pointers of an earlier run are cleared before the
    // search.
    m_pTargetObjects.fill(nullptr);
    if (!FindPointers(GetScore(), m_nTargetIDs, m_pTargetObjects))
        return false;
    auto* pChunk = ResolvedChunk<CDurationChunk>(kSubChunkSlot);
    auto* pTarget = dynamic_cast<CVerticalEventChunk*>(m_pTargetObjects[kChunkSlot]);
    if (!pChunk || !pTarget)
        return false;
    // Leaving its event takes the chunk out of its beam: a target without room is found out
    // before the chunk moves, so a refused move leaves it as it was.
    const int slot = m_nNewVoice < 0 ? pTarget->FindFreeVoice() : m_nNewVoice;
    // A move within the same event is refused; changing only the slot is the work of
    // DurationVoiceTraits.
    if (pChunk->GetVE() == pTarget || !pTarget->CanAddVoice(slot))
        return false;
    // The voice is set between leaving the old event and entering the new one, so neither event
    // sees its slots change under a chunk it holds.
    pChunk->RemoveSelf(false);
    pChunk->SetVoice(m_nNewVoice);
    return pChunk->InsertSelfToVE(pTarget);
}

std::unique_ptr<COperation> COpDurationChunkChangeVe::CreateInverted()
{
    // After the move the chunk lies under the target event with its ID unchanged, so its new path
    // is the target's path plus that ID. The way back ends at the old event, hence the two cleared
    // slots.
    IDArray ids = m_nTargetIDs;
    ids[kSubChunkSlot] = m_nIDs[kSubChunkSlot];
    IDArray from = m_nIDs;
    from[kSubChunkSlot] = 0;
    from[kSubSubChunkSlot] = 0;
    // The voices change places too. For a move from voice 1 to -1, any free voice, the inverse
    // asks for voice 1, and the inverse of that asks for a free voice again.
    return MakeInverse<COpDurationChunkChangeVe>(ids, from, m_nOldVoice, m_nNewVoice);
}

int32_t DurationVoiceTraits::Read(const CDurationChunk& chunk, int)
{
    return chunk.GetVoice();
}

void DurationVoiceTraits::Write(CDurationChunk& chunk, int, int32_t nVoice)
{
    // The event does the change, since another chunk may have to swap slots; a chunk outside any
    // event is left alone.
    if (CVerticalEventChunk* pVE = chunk.GetVE())
        pVE->ChangeStemVoice(&chunk, nVoice, chunk.GetVoice());
}

int32_t PermanentVoiceTraits::Read(const CDurationChunk& chunk, int)
{
    return chunk.GetPermanentVoice();
}

void PermanentVoiceTraits::Write(CDurationChunk& chunk, int, int32_t nVoice)
{
    // Set on the chunk directly, without the event, unlike the voice slot above.
    chunk.SetPermanentVoice(nVoice);
}

int32_t GraceTraits::Read(const CVerticalEventChunk& event, int)
{
    return event.GetGraceType();
}

void GraceTraits::Write(CVerticalEventChunk& event, int, int32_t nType)
{
    event.SetGraceType(static_cast<GraceType>(nType));
}

// The old syllable is taken before anything changes. A negative line gets an empty one, and
// Execute then refuses it.
COpVeLyric::COpVeLyric(CVerticalEventChunk* pVE, int32_t nLine, const CLyricSyllabe& syllable)
    : m_new(syllable), m_old(nLine >= 0 ? pVE->GetLyric(static_cast<uint32_t>(nLine)) : CLyricSyllabe()), m_nLine(nLine)
{
    SetMeasureChunk(pVE->GetMeasure(), pVE);
}

COpVeLyric::COpVeLyric(const IDArray& ids, int32_t nLine, const CLyricSyllabe& newSyllable,
                       const CLyricSyllabe& oldSyllable)
    : m_new(newSyllable), m_old(oldSyllable), m_nLine(nLine)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpVeLyric::Execute()
{
    // The sign is tested before the cast, which would turn -1 into a huge line number.
    // kMaxLyricLine itself is still allowed.
    if (m_nLine < 0 || static_cast<uint32_t>(m_nLine) > CVerticalEventChunk::kMaxLyricLine)
        return false;
    if (!ResolvePointers())
        return false;
    auto* pVE = ResolvedChunk<CVerticalEventChunk>();
    if (!pVE || !pVE->SetLyricLineDirect(m_new, static_cast<uint32_t>(m_nLine)))
        return false;
    pVE->OptimizeLyric();
    // The measure counts its lyric lines last, once the event has its final syllables.
    if (CMeasure* pMeasure = pVE->GetMeasure())
        pMeasure->RecalculateNumLyricLines();
    return true;
}

std::unique_ptr<COperation> COpVeLyric::CreateInverted()
{
    return MakeInverse<COpVeLyric>(m_nIDs, m_nLine, m_old, m_new);
}

COpVeReorderVoices::COpVeReorderVoices(CVerticalEventChunk* pVE, const Permutation& permutation)
    : m_permutation(permutation)
{
    SetMeasureChunk(pVE->GetMeasure(), pVE);
}

COpVeReorderVoices::COpVeReorderVoices(const IDArray& ids, const Permutation& permutation) : m_permutation(permutation)
{
    m_nIDs = ids;
    SetChunkDepth(1);
}

bool COpVeReorderVoices::Execute()
{
    if (!IsPermutation(m_permutation) || !ResolvePointers())
        return false;
    auto* pVE = ResolvedChunk<CVerticalEventChunk>();
    return pVE && DoIt(pVE, m_permutation);
}

std::unique_ptr<COperation> COpVeReorderVoices::CreateInverted()
{
    // A stored permutation that is none has no inverse to speak of; it fails as this one does.
    Permutation inverse = m_permutation;
    // Turns the mapping round: {2, 0, 1, 3} gives {1, 2, 0, 3}, so the chunk that went from slot 2
    // to slot 0 is fetched back from slot 0. The check also keeps a bad entry from being used as
    // an index.
    if (IsPermutation(m_permutation)) {
        for (int32_t slot = 0; slot < CVerticalEventChunk::kVoices; ++slot)
            inverse[static_cast<size_t>(m_permutation[static_cast<size_t>(slot)])] = slot;
    }
    return MakeInverse<COpVeReorderVoices>(m_nIDs, inverse);
}

bool COpVeReorderVoices::DoIt(CVerticalEventChunk* pVE, const Permutation& permutation)
{
    // Checked here as well, because DoIt is static and can be called without an atom.
    if (!IsPermutation(permutation))
        return false;
    int order[CVerticalEventChunk::kVoices];
    std::copy(permutation.begin(), permutation.end(), order);
    pVE->ReorderVoices(order);
    return true;
}

bool COpVeReorderVoices::IsPermutation(const Permutation& permutation)
{
    // With four entries, all in range and none repeated, every slot must be named, so no final
    // count is needed. {0, 1, 1, 3} fails at its third entry.
    std::array<bool, CVerticalEventChunk::kVoices> seen{};
    for (int32_t slot : permutation) {
        if (slot < 0 || slot >= CVerticalEventChunk::kVoices || seen[static_cast<size_t>(slot)])
            return false;
        seen[static_cast<size_t>(slot)] = true;
    }
    return true;
}

} // namespace vq
