/*
 * Stores the begin and end velocity of a dynamic span, reads and writes them after the common
 * dynamic fields, and has the MIDI side recalculated when a direct setter changes one.
 * ChangeBeginEndVelocity hands both values to one atom type, either as a recorded step or applied
 * on the spot.
 */
#include "Score/Symbols/Dynamics/AbsoluteDynamicChunkData.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"

namespace vq {

CAbsoluteDynamicChunkData::CAbsoluteDynamicChunkData(uint32_t id, const ChunkTypes& types, int nSubType)
    : CDynamicCommonChunkData(id, types, nSubType)
{}

void CAbsoluteDynamicChunkData::Load(CZAZLoader& loader)
{
    CDynamicCommonChunkData::Load(loader);
    uint8_t begin = 0;
    uint8_t end = 0;
    // Order and byte width must match SaveContents: begin first, then end. The members are filled
    // directly, so reading them starts no MIDI recalculation.
    loader.GetNumber(begin);
    loader.GetNumber(end);
    m_nBeginVelocity = begin;
    m_nEndVelocity = end;
}

void CAbsoluteDynamicChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CDynamicCommonChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint8_t>(m_nBeginVelocity));
    saver.AddNumber(static_cast<uint8_t>(m_nEndVelocity));
}

int CAbsoluteDynamicChunkData::GetBeginVelocity() const
{
    return m_nBeginVelocity;
}

int CAbsoluteDynamicChunkData::GetEndVelocity() const
{
    return m_nEndVelocity;
}

void CAbsoluteDynamicChunkData::SetBeginVelocity(int32_t nVelocity)
{
    m_nBeginVelocity = nVelocity;
    RecalculateCorrespondingMidi();
}

void CAbsoluteDynamicChunkData::SetEndVelocity(int32_t nVelocity)
{
    m_nEndVelocity = nVelocity;
    RecalculateCorrespondingMidi();
}

void CAbsoluteDynamicChunkData::ChangeBeginEndVelocity(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd)
{
    const DynamicsBeginEndVelocityTraits::Value velocities{nBegin, nEnd};
    // Without a recording operator the atom's own code runs directly and leaves no undo step;
    // pOperator is not used on this path.
    if (!RecordsAtoms(pOperator)) {
        COpDynamicsBeginEndVelocity::DoIt(this, 0, velocities);
        return;
    }
    pOperator->BeginOperation(kDynamicsPropertiesName);
    pOperator->ExecuteAtom(std::make_unique<COpDynamicsBeginEndVelocity>(this, 0, velocities));
    pOperator->FinishOperation();
}

} // namespace vq
