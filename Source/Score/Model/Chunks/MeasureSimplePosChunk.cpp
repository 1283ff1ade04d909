/*
 * Adds the vertical position and the hidden flag to a measure chunk's stored form, after the base
 * fields.
 */
#include "Score/Model/Chunks/MeasureSimplePosChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

namespace vq {

CMeasureSimplePosChunk::CMeasureSimplePosChunk(uint32_t id, uint32_t tag, int32_t nBasePitchEx)
    : CMeasureChunk(id, tag), m_nBasePitchEx(nBasePitchEx)
{}

void CMeasureSimplePosChunk::Load(CZAZLoader& loader)
{
    CMeasureChunk::Load(loader);
    loader.GetNumber(m_nBasePitchEx);
    // Reading the byte from an older file would swallow the start of whatever follows.
    if (loader.GetVersion() >= kHiddenByteVersion) {
        uint8_t hidden = 0;
        loader.GetNumber(hidden);
        SetHiddenDirect(hidden != 0);
    }
    // A stored 0x0200 becomes 0x08000200; a pitch with any reference bit set is kept as it is.
    if ((m_nBasePitchEx & kStaffReferenceMask) == 0)
        m_nBasePitchEx |= kOwnStaff;
}

void CMeasureSimplePosChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nBasePitchEx);
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

int CMeasureSimplePosChunk::GetPitchEx() const
{
    return m_nBasePitchEx;
}

} // namespace vq
