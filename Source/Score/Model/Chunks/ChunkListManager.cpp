/*
 * Collects chunks of chosen tags into typed lists, narrows them to one staff or event and sorts
 * them by their place in the part. The templates hold the shared steps and leave three questions
 * to each kind: which tags it accepts, which staff an element is on and which of two comes first.
 * The first and last elements mark the ends of a span only after SortChunks, since filling and
 * filtering keep the incoming order.
 */
#include "Score/Model/Chunks/ChunkListManager.h"

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace vq {

namespace {

// Where an event stands in the part: its system's position, then its place in the measure.
std::pair<int, int32_t> PlaceOf(const CVerticalEventChunk* pEvent)
{
    // An element without an event sorts before those whose system has position 0 or higher.
    if (!pEvent)
        return {-1, -1};
    const CMeasure* pMeasure = pEvent->GetMeasure();
    const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
    // Pairs compare the system first and the place in the measure second: {2, 900} comes before
    // {3, 0}.
    return {pSystem ? pSystem->GetPosition() : -1, pEvent->GetLogicalPos()};
}

const CStaff* StaffOfMeasure(const CMeasure* pMeasure)
{
    return pMeasure ? pMeasure->GetStaff() : nullptr;
}

} // namespace

template <class Element>
size_t TChunkListManager<Element>::GetFromList(const std::list<CChunk*>& chunks)
{
    size_t added = 0;
    for (CChunk* pChunk : chunks) {
        // The tag is the only type check before the static_cast, so Accepts must name only tags
        // whose classes are Element or derive from it.
        if (pChunk && Accepts(pChunk->GetTag())) {
            // Chunks are appended to what the list already holds, and duplicates are kept.
            m_list.push_back(static_cast<Element*>(pChunk));
            ++added;
        }
    }
    return added;
}

template <class Element>
size_t TChunkListManager<Element>::RemoveIfNotInStaff(const CStaff* pStaff)
{
    // An element without a measure is on no staff, not even a missing one.
    m_list.remove_if([&](const Element* pElement) {
        const CStaff* pOwn = StaffOf(pElement);
        return !pOwn || pOwn != pStaff;
    });
    return m_list.size();
}

template <class Element>
void TChunkListManager<Element>::SortChunks()
{
    // Precedes must be a strict order that answers false for equal places, as the pairs' less-than
    // does.
    m_list.sort([this](const Element* a, const Element* b) { return Precedes(a, b); });
}

template <class Element>
int32_t TEventListManager<Element>::GetTopPitchEx() const
{
    // Upper ends of -5 and -2 still give 0, the same answer as an empty list.
    int32_t top = 0;
    for (const Element* pElement : this->m_list) {
        if (const CVerticalEventChunk* pEvent = EventOf(pElement))
            top = std::max(top, pEvent->GetUpEnd());
    }
    return top;
}

template <class Element>
int32_t TEventListManager<Element>::GetBottomPitchEx() const
{
    int32_t bottom = INT32_MAX;
    for (const Element* pElement : this->m_list) {
        // Elements without an event are skipped, so a list holding only such elements answers
        // INT32_MAX, as an empty one does.
        if (const CVerticalEventChunk* pEvent = EventOf(pElement))
            bottom = std::min(bottom, pEvent->GetDownEnd());
    }
    return bottom;
}

// The template bodies live in this file, so a new element type needs its own line here. These
// lines must stay below the bodies, as an instantiation covers only members already defined.
template class TChunkListManager<CDurationChunk>;
template class TChunkListManager<CStemChunk>;
template class TChunkListManager<CVerticalEventChunk>;
template class TChunkListManager<CNoteChunk>;
template class TEventListManager<CDurationChunk>;
template class TEventListManager<CStemChunk>;
template class TEventListManager<CVerticalEventChunk>;

template <class Element>
const CStaff* TVoiceListManager<Element>::StaffOf(const Element* pElement) const
{
    return StaffOfMeasure(pElement->GetParentMeasure());
}

template <class Element>
bool TVoiceListManager<Element>::Precedes(const Element* a, const Element* b) const
{
    return PlaceOf(a->GetVE()) < PlaceOf(b->GetVE());
}

template <class Element>
const CVerticalEventChunk* TVoiceListManager<Element>::EventOf(const Element* pElement) const
{
    return pElement->GetVE();
}

template class TVoiceListManager<CDurationChunk>;
template class TVoiceListManager<CStemChunk>;

bool CDurationChunkListManager::Accepts(uint32_t nTag) const
{
    return nTag == CRestChunk::kTag || nTag == CStemChunk::kTag || nTag == CTabulatureStemChunk::kTag;
}

bool CStemListManager::Accepts(uint32_t nTag) const
{
    return nTag == CStemChunk::kTag;
}

bool CVeListManager::Accepts(uint32_t nTag) const
{
    return nTag == CVerticalEventChunk::kTag;
}

const CStaff* CVeListManager::StaffOf(const CVerticalEventChunk* pEvent) const
{
    return StaffOfMeasure(pEvent->GetMeasure());
}

bool CVeListManager::Precedes(const CVerticalEventChunk* a, const CVerticalEventChunk* b) const
{
    return PlaceOf(a) < PlaceOf(b);
}

bool CNoteChunkListManager::Accepts(uint32_t nTag) const
{
    return nTag == CNoteChunk::kTag;
}

const CStaff* CNoteChunkListManager::StaffOf(const CNoteChunk* pNote) const
{
    // A note reaches its measure through its stem. Without a stem it has no staff, and
    // RemoveIfNotInStaff drops it.
    const CDurationChunk* pStem = pNote->GetParent();
    return pStem ? StaffOfMeasure(pStem->GetParentMeasure()) : nullptr;
}

bool CNoteChunkListManager::Precedes(const CNoteChunk* a, const CNoteChunk* b) const
{
    const auto key = [](const CNoteChunk* pNote) {
        const CDurationChunk* pStem = pNote->GetParent();
        // The event's place decides first, then the position within the chord: {{2, 480}, 5} comes
        // before {{2, 480}, 9}, and both come before any note at {2, 960}.
        return std::make_pair(PlaceOf(pStem ? pStem->GetVE() : nullptr), pNote->GetPosition());
    };
    return key(a) < key(b);
}

size_t CNoteChunkListManager::RemoveIfNotInVe(const CVerticalEventChunk* pEvent)
{
    m_list.remove_if([&](const CNoteChunk* pNote) {
        const CDurationChunk* pStem = pNote->GetParent();
        // A note without a stem goes even when pEvent is null; a null pEvent keeps the notes whose
        // stem has no event.
        return !pStem || pStem->GetVE() != pEvent;
    });
    return m_list.size();
}

void CNoteChunkListManager::FindMinMaxPitchs(int& nMin, int& nMax) const
{
    // Positions 5, 9 and 3 give 3 and 9. An empty list leaves the minimum above the maximum, which
    // a caller can test for.
    nMin = INT_MAX;
    nMax = 0;
    for (const CNoteChunk* pNote : m_list) {
        const int pitch = static_cast<int>(pNote->GetPosition());
        nMin = std::min(nMin, pitch);
        nMax = std::max(nMax, pitch);
    }
}

} // namespace vq
