#pragma once
// A freely placed single symbol of some kind (breath mark, dynamics symbol, expression, tempo
// symbol, pedal mark), with a subtype that says which one.

#include "Score/Model/Chunks/MeasureSimplePosChunk.h"

#include <cstdint>

namespace vq {

class CMeasure;
class CScoreOperator;

class CSimpleMeasureChunk : public CMeasureSimplePosChunk
{
public:
    CSimpleMeasureChunk(uint32_t id, uint32_t tag, int32_t nSubType, int32_t nBasePitchEx);

    int GetChunkSubType() const override;
    // The subtype, stored in 16 bits.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    // Classes with a text check or shorten it once everything is loaded.
    void OnFinishLoading() override;
    bool IsSimpleMeasureChunk() const override;

    // Half line spaces the symbol's rectangle reaches above and below its base pitch.
    virtual int GetUpperExtent() const;
    virtual int GetLowerExtent() const;
    virtual void CheckLen() = 0;

    int32_t GetSubType() const { return m_nSubType; }
    // A new symbol of the tag (breath, dynamic, expression, pedal or tempo symbol) at the
    // position, under a new id of the operator; made by its insertion atom with an undo history.
    // Null for any other tag.
    static CSimpleMeasureChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t nTag, int32_t nSubType,
                                       int32_t nPosition);
    int32_t GetWidthFactor() const { return m_nWidthFactor; }

protected:
    // The rectangle's right edge lies this many line distances right of the anchor.
    int32_t m_nWidthFactor = 2;

private:
    int32_t m_nSubType;
};

} // namespace vq
