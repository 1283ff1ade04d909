#pragma once
// Atoms on guitar chords, chunks in a measure: insertion, deletion and a change of the whole
// chord record with the display mode saved after it. A chord comes back from undo bare; the
// atoms recorded before its deletion restore its record, mode and base pitch.

#include "Score/Operations/Core/ScoreAtomOperation.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include <cstdint>
#include <memory>

namespace vq {

class CGuitarChordChunk;
class CMeasure;
class CScoreOperator;

class COpGuitarChordChunkIns : public CScoreAtomOperation
{
public:
    COpGuitarChordChunkIns(CMeasure* pMeasure, uint32_t nID, int32_t nPosition);
    COpGuitarChordChunkIns(const IDArray& ids, int32_t nPosition);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nPosition;
};

class COpGuitarChordChunkDel : public CScoreAtomOperation
{
public:
    explicit COpGuitarChordChunkDel(CGuitarChordChunk* pChord);
    COpGuitarChordChunkDel(CMeasure* pMeasure, uint32_t nID, int32_t nPosition);
    COpGuitarChordChunkDel(const IDArray& ids, int32_t nPosition);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nPosition;
};

// Recalculates nothing: the callers arrange the pages afterwards.
class COpGuitarChordChunkChange : public CScoreAtomOperation
{
public:
    COpGuitarChordChunkChange(CGuitarChordChunk* pChord, const CGuitarChunkData& newData, int32_t nNewFurther);
    COpGuitarChordChunkChange(const IDArray& ids, const CGuitarChunkData& newData, const CGuitarChunkData& oldData,
                              int32_t nNewFurther, int32_t nOldFurther);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    CGuitarChunkData m_newData;
    CGuitarChunkData m_oldData;
    int32_t m_nNewFurther;
    int32_t m_nOldFurther;
};

// The recorded deletion: the chord emptied (a six-string, five-fret diagram), its base pitch
// set to 0, then the chord deleted.
void RecordGuitarChordRemoval(CScoreOperator& scoreOperator, CGuitarChordChunk* pChord);

} // namespace vq
