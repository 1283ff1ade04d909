// A stem's side of its two-note tremolo: which end it is and which stem is its partner.

#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"

namespace vq {

bool CStemChunk::IsFirstInTremolo() const
{
    return GetLongTremolo() && GetLongTremolo()->GetFirstStem() == this;
}

CDurationChunk* CStemChunk::GetTremoloPair() const
{
    if (!GetLongTremolo())
        return nullptr;
    CStemChunk* pPair = GetLongTremolo()->GetPair(this);
    // A tremolo that holds this stem at both ends gives it no partner.
    return pPair == this ? nullptr : pPair;
}

} // namespace vq
