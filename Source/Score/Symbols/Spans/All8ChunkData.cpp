/*
 * Keeps the data of an octave line and answers for its per-measure pieces. The sub-type chooses
 * between raising and lowering, and with it the command, the delete name and the default height.
 * Load and SaveContents extend the span record of the base class in matching order. Stems are tied
 * to the line through LinkStem and UnlinkStem, which hand it to the stem's own list.
 */
#include "Score/Symbols/Spans/All8ChunkData.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Symbols/Spans/SpanEdits.h"

namespace vq {

CAll8Chunk::CAll8Chunk(uint32_t id, CAll8ChunkData* pData) : TStemLinePiece(id, kTag, pData) {}

int CAll8Chunk::GetMainCommand(CStaffRect*)
{
    // A piece without data answers with the basso command, as does a sub-type other than
    // kOttavaAlto.
    return m_pData && m_pData->IsAlto() ? CAll8ChunkData::kCommandAlto : CAll8ChunkData::kCommandBasso;
}

bool CAll8Chunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    const bool own = nCommand == static_cast<unsigned int>(CAll8ChunkData::kCommandAlto)
                     || nCommand == static_cast<unsigned int>(CAll8ChunkData::kCommandBasso);
    return IsSpanOperationRealizable(nToolFlags, own, nCommand, nModifiers);
}

CAll8ChunkData::CAll8ChunkData(uint32_t id, int nSubType)
    : TStemLineData(id, kTag, kAllVoices, GetDefaultBase(nSubType)), m_nSubType(nSubType)
{}

CAll8ChunkData::~CAll8ChunkData()
{
    // Must happen in this destructor: once the base destructors run, the UnlinkStem override of
    // this class can no longer be reached.
    DeassociateAllStems();
}

void CAll8ChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    uint16_t subType = 0;
    // The locals have the widths SaveContents writes, 16 bits for the sub-type and 8 for the
    // voice; a change to one side needs the same change in the other.
    int8_t voice = kAllVoices;
    loader.GetNumber(subType);
    loader.GetNumber(voice);
    loader.GetNumber(m_nBase);
    m_nSubType = subType;
    m_nVoice = ReadVoice(voice);
    loader.CheckRecordEnd();
}

void CAll8ChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint16_t>(m_nSubType));
    saver.AddNumber(static_cast<int8_t>(m_nVoice));
    saver.AddNumber(m_nBase);
}

bool CAll8ChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    return RemoveMarkedSpan(this, pOperator, IsAlto() ? kDeleteAltoName : kDeleteBassoName, [this](CScoreOperator& op) {
        ChangeVoice(&op, kAllVoices);
        SetHidden(&op, false);
        SetBasePitchExOp(&op, kDefaultBase);
    });
}

void CAll8ChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    if (auto* pFrom = dynamic_cast<CAll8ChunkData*>(pSource))
        ChangeVoice(pOperator, pFrom->GetVoice());
}

CAll8ChunkData* CAll8ChunkData::Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                       int32_t nEnd, int nSubType)
{
    auto* pSpan = static_cast<CAll8ChunkData*>(CreateMarkedSpan(
        pOperator, [](uint32_t id) -> CLongChunkData* { return new CAll8ChunkData(id, kOttavaAlto); }, pBegin, nBegin,
        pEnd, nEnd));
    if (!pSpan)
        return nullptr;
    pSpan->m_nSubType = nSubType;
    // The factory above builds an alto line, so its height is the alto default; without this line
    // a basso line would stand at kDefaultBase instead of kDefaultBaseBelow.
    pSpan->m_nBase = GetDefaultBase(nSubType);
    pSpan->CheckMeasures();
    return pSpan;
}

void CAll8ChunkData::LinkStem(CStemChunk* pStem)
{
    pStem->AssociateAll8(this);
}

void CAll8ChunkData::UnlinkStem(CStemChunk* pStem)
{
    pStem->DeassociateAll8(this);
}

} // namespace vq
