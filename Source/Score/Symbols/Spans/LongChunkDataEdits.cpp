// The undoable setters of span data: each takes the atom road when the operator keeps a
// history and the direct one otherwise.

#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Spans/LongChunkData.h"

namespace vq {

// The direct road calls the atom's own static DoIt, so with or without a history the voice is
// changed by COpLongChunkVoice's code.
void CLongChunkData::ChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkVoice>(this, 0, nVoice));
    else
        COpLongChunkVoice::DoIt(this, 0, nVoice);
}

// Here, unlike in ChangeVoice, the direct road is the virtual setter, so a family that keeps its
// own base is reached through its override.
void CLongChunkData::SetBasePitchExOp(CScoreOperator* pOperator, int nPitchEx)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkBasePitchEx>(this, 0, nPitchEx));
    else
        SetBasePitchExDirect(nPitchEx);
}

// SetMainProperty comes through here with property 0; the number reaches the atom and the direct
// setter unchanged.
void CLongChunkData::SetProperty(CScoreOperator* pOperator, int nProperty, int nValue)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkProperty>(this, nProperty, nValue));
    else
        SetPropertyDirect(nProperty, nValue);
}

// The name goes to SetUncommonNameDirect as it stands, an empty one included.
void CLongChunkData::SetUncommonName(CScoreOperator* pOperator, const CString& strName)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpLongChunkUncommonName>(this, 0, strName));
    else
        SetUncommonNameDirect(strName);
}

} // namespace vq
