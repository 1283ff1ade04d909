/*
 * Carries a subtype through loading and saving, after the base fields, and runs the subclass's
 * CheckLen once loading ends.
 */
#include "Score/Model/Chunks/SimpleMeasureChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

namespace vq {

CSimpleMeasureChunk::CSimpleMeasureChunk(uint32_t id, uint32_t tag, int32_t nSubType, int32_t nBasePitchEx)
    : CMeasureSimplePosChunk(id, tag, nBasePitchEx), m_nSubType(nSubType)
{}

int CSimpleMeasureChunk::GetChunkSubType() const
{
    return m_nSubType;
}

void CSimpleMeasureChunk::Load(CZAZLoader& loader)
{
    CMeasureSimplePosChunk::Load(loader);
    // Read through a 16-bit variable to match the stored width; the member is wider. Values come
    // back as 0 to 65535, so a saved -1 would load as 65535.
    uint16_t subType = 0;
    loader.GetNumber(subType);
    m_nSubType = subType;
}

void CSimpleMeasureChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureSimplePosChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint16_t>(m_nSubType));
}

void CSimpleMeasureChunk::OnFinishLoading()
{
    // The base goes first, so the parent measure is settled when CheckLen runs.
    CMeasureSimplePosChunk::OnFinishLoading();
    CheckLen();
}

bool CSimpleMeasureChunk::IsSimpleMeasureChunk() const
{
    return true;
}

int CSimpleMeasureChunk::GetUpperExtent() const
{
    return 1;
}

int CSimpleMeasureChunk::GetLowerExtent() const
{
    return 1;
}

} // namespace vq
