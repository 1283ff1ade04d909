#pragma once
// The dynamic span that keeps its begin and end velocities themselves instead of levels
// relative to its notes. It is abstract: no span kind derives from it, so no file or command
// makes one, but the family and its undoable velocity change are complete.

#include "Score/Symbols/Dynamics/DynamicChunkData.h"

#include <cstdint>

namespace vq {

class CAbsoluteDynamicChunkData : public CDynamicCommonChunkData
{
public:
    // "Dynamics properties".
    static constexpr uint32_t kDynamicsPropertiesName = 44104;

    CAbsoluteDynamicChunkData(uint32_t id, const ChunkTypes& types, int nSubType);

    // The common dynamic fields, then the two velocities, one unsigned byte each.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    int GetBeginVelocity() const override;
    int GetEndVelocity() const override;

    // The direct setters; the MIDI crescendo plays the new velocities at once.
    void SetBeginVelocity(int32_t nVelocity);
    void SetEndVelocity(int32_t nVelocity);
    // One undoable step of both velocities.
    void ChangeBeginEndVelocity(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd);

private:
    int32_t m_nBeginVelocity = 0;
    int32_t m_nEndVelocity = 0;
};

} // namespace vq
