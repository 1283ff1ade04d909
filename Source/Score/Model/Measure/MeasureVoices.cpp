// The measure's questions about the voices of its vertical events and the steps from stem to
// stem along them.

#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

namespace vq {

namespace {

// Voice numbers run from 0 to kVoices - 1. Rejecting others here lets the searches pass nVoice
// straight to GetVoiceChunk.
bool IsVoice(int nVoice)
{
    return nVoice >= 0 && nVoice < CVerticalEventChunk::kVoices;
}

// The cast rests on the tag test alone. A null chunk or one with another tag gives null, which
// also ends the loops that step through events.
CVerticalEventChunk* AsEvent(CMeasureChunk* pChunk)
{
    return pChunk && pChunk->GetTag() == CVerticalEventChunk::kTag ? static_cast<CVerticalEventChunk*>(pChunk)
                                                                   : nullptr;
}

// Walks the events after (or before) the chunk's own, from the measure's end when there is none.
CDurationChunk* FindStemInVoice(const CMeasure& measure, const CDurationChunk* pChunk, int nVoice,
                                CMeasureChunk* (CMeasure::*step)(const CMeasureChunk*, uint32_t) const)
{
    // A chunk that belongs to no event has no place to start from. It gives null, since falling
    // through would search the whole measure.
    if (!IsVoice(nVoice) || (pChunk && !pChunk->GetVE()))
        return nullptr;
    const CMeasureChunk* pFrom = pChunk ? pChunk->GetVE() : nullptr;
    for (auto* pVE = AsEvent((measure.*step)(pFrom, CVerticalEventChunk::kTag)); pVE;
         pVE = AsEvent((measure.*step)(pVE, CVerticalEventChunk::kTag))) {
        // Events where the voice is silent are passed over, so the result may lie several events
        // away. The chunk's own event is never looked at.
        if (CDurationChunk* pFound = pVE->GetVoiceChunk(nVoice))
            return pFound;
    }
    return nullptr;
}

} // namespace

bool CMeasure::ContainsVoice(int nVoice) const
{
    if (!IsVoice(nVoice))
        return false;
    for (CMeasureChunk* pChunk : m_chunks) {
        const CVerticalEventChunk* pVE = AsEvent(pChunk);
        if (pVE && pVE->GetVoiceChunk(nVoice))
            return true;
    }
    return false;
}

void CMeasure::GetVoices(int used[4]) const
{
    for (int voice = 0; voice < CVerticalEventChunk::kVoices; ++voice)
        used[voice] = ContainsVoice(voice) ? 1 : 0;
}

// Adds the 0 or 1 flags: voices 0 and 2 in use give 1 + 0 + 1 + 0 = 2. The four terms rely on
// kVoices being 4.
int CMeasure::GetVoicesCount() const
{
    int used[CVerticalEventChunk::kVoices];
    GetVoices(used);
    return used[0] + used[1] + used[2] + used[3];
}

// Goes through the stems left in the chunk's own event first, then takes the first stem of the
// following event, whatever its voice. A null chunk skips the first step.
CDurationChunk* CMeasure::GetNextStem(const CDurationChunk* pChunk) const
{
    const CVerticalEventChunk* pVE = nullptr;
    if (pChunk) {
        pVE = pChunk->GetVE();
        if (!pVE)
            return nullptr;
        if (CDurationChunk* pNext = pVE->GetNextStem(pChunk))
            return pNext;
    }
    const CVerticalEventChunk* pNextVE = AsEvent(GetNextChunk(pVE, CVerticalEventChunk::kTag));
    return pNextVE ? pNextVE->GetNextStem(nullptr) : nullptr;
}

CDurationChunk* CMeasure::FindNextStemInVoice(const CDurationChunk* pChunk, int nVoice) const
{
    return FindStemInVoice(*this, pChunk, nVoice, &CMeasure::GetNextChunk);
}

CDurationChunk* CMeasure::FindPrevStemInVoice(const CDurationChunk* pChunk, int nVoice) const
{
    return FindStemInVoice(*this, pChunk, nVoice, &CMeasure::GetPrevChunk);
}

void CMeasure::FindNeighbours(const CDurationChunk* pChunk, int nVoice, CDurationChunk*& pPrev,
                              CDurationChunk*& pNext) const
{
    // Without this test a null chunk would make both searches start from the measure's ends and
    // report stems that are nobody's neighbours.
    pPrev = pChunk ? FindPrevStemInVoice(pChunk, nVoice) : nullptr;
    pNext = pChunk ? FindNextStemInVoice(pChunk, nVoice) : nullptr;
}

} // namespace vq
