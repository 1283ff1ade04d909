#pragma once
// The lookups by id through which score atoms find the objects they change in the score of the
// moment: the score's parts, a part's staves and systems, a system's measures and a measure's
// chunks (its key-signature slot first). Each answers null when nothing has the id. The score
// implements it; the sub-chunks of a chunk are found by the chunk itself.

#include <cstdint>

namespace vq {

class CChunk;
class CScoreObject;

class IScoreLookup
{
public:
    virtual CScoreObject* LookupPart(uint32_t nPartID) = 0;
    virtual CScoreObject* LookupStaff(CScoreObject* pPart, uint32_t nStaffID) = 0;
    virtual CScoreObject* LookupSystem(CScoreObject* pPart, uint32_t nSystemID) = 0;
    virtual CScoreObject* LookupMeasure(CScoreObject* pSystem, uint32_t nMeasureID) = 0;
    virtual CChunk* LookupChunk(CScoreObject* pMeasure, uint32_t nChunkID) = 0;
    // What an atom is about to change, as its ids found it: its part (null when not known), the
    // measure and the chunk it changes there (or the tag of the one it makes), or the staff and
    // the id of the span it changes (or makes: bNewSpan).
    struct ChangeReach
    {
        CScoreObject* pPart = nullptr;
        CScoreObject* pStaff = nullptr;
        CScoreObject* pMeasure = nullptr;
        CScoreObject* pChunk = nullptr;
        uint32_t nChunkTag = 0;
        uint32_t nSpanID = 0;
        bool bNewSpan = false;
    };
    virtual void NoteChange(const ChangeReach& reach) { (void)reach; }

protected:
    ~IScoreLookup() = default;
};

} // namespace vq
