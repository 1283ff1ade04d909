#pragma once
// Atoms on the voices of a vertical event: a stem or rest moved to another event, its voice
// slot or permanent voice changed, the four slots permuted, and the event's grace kind or one
// of its syllables changed. They use the paths of the note and stem atoms.

#include "Score/Operations/ScoreAtoms/OpNoteStemAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vq {

class CVerticalEventChunk;

class COpDurationChunkChangeVe : public CScoreAtomOperation
{
public:
    COpDurationChunkChangeVe(CDurationChunk* pChunk, CVerticalEventChunk* pTarget, int32_t nNewVoice);
    COpDurationChunkChangeVe(const IDArray& ids, const IDArray& targetIDs, int32_t nNewVoice, int32_t nOldVoice);

    // False, moving nothing, when either event is gone or the target has no room in the voice:
    // the chunk stays in its first event, in its voice and beam.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    IDArray m_nTargetIDs{};
    ObjectArray m_pTargetObjects{};
    int32_t m_nNewVoice;
    int32_t m_nOldVoice;
};

struct DurationVoiceTraits : DurationChunkTraits<CDurationChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CDurationChunk& chunk, int nKey);
    // A chunk already in the target slot takes the chunk's old slot.
    static void Write(CDurationChunk& chunk, int nKey, int32_t nVoice);
};
using COpDurationChunkVoice = CValueAtom<DurationVoiceTraits>;

struct PermanentVoiceTraits : DurationChunkTraits<CDurationChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CDurationChunk& chunk, int nKey);
    static void Write(CDurationChunk& chunk, int nKey, int32_t nVoice);
};
using COpDurationChunkPermanentVoice = CValueAtom<PermanentVoiceTraits>;

struct GraceTraits : MeasureChunkTraits<CVerticalEventChunk>
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CVerticalEventChunk& event, int nKey);
    // The stored kind only; nothing is recalculated.
    static void Write(CVerticalEventChunk& event, int nKey, int32_t nType);
};
using COpVeGrace = CValueAtom<GraceTraits>;

class COpVeLyric : public CScoreAtomOperation
{
public:
    COpVeLyric(CVerticalEventChunk* pVE, int32_t nLine, const CLyricSyllabe& syllable);
    COpVeLyric(const IDArray& ids, int32_t nLine, const CLyricSyllabe& newSyllable, const CLyricSyllabe& oldSyllable);

    // False, changing nothing, for a line the event cannot hold.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    CLyricSyllabe m_new;
    CLyricSyllabe m_old;
    int32_t m_nLine;
};

class COpVeReorderVoices : public CScoreAtomOperation
{
public:
    using Permutation = std::array<int32_t, 4>;

    COpVeReorderVoices(CVerticalEventChunk* pVE, const Permutation& permutation);
    COpVeReorderVoices(const IDArray& ids, const Permutation& permutation);

    // False, changing nothing, unless the permutation names each slot 0 to 3 once.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // Slot i receives the chunk of slot permutation[i].
    static bool DoIt(CVerticalEventChunk* pVE, const Permutation& permutation);
    static bool IsPermutation(const Permutation& permutation);

private:
    Permutation m_permutation;
};

} // namespace vq
