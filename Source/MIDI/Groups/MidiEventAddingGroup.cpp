/*
 * Keeps the list of events a note group has put into the model and deletes them by condition or by
 * index range. Entries leave m_events before their events are deleted, while m_bRemoving makes
 * OnRemoveAutomaticEvent ignore calls that arrive in between. The two concrete groups ask their
 * note-group base for the measures in use and pass them to the shared removal.
 */
#include "MIDI/Groups/MidiEventAddingGroup.h"

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/Model/MidiMeasure.h"

#include <algorithm>

namespace vq {

void CMidiEventAddingGroup::DeleteOwnEvent(CMidiTrackEvent* pEvent)
{
    pEvent->SetAutomaticOwner(nullptr);
    // An event placed in a measure leaves through that measure; one without a measure is deleted
    // directly.
    if (CMidiMeasure* pMeasure = pEvent->GetMeasure())
        pEvent->RemoveSelfFromMeasure(pMeasure, true);
    else
        delete pEvent;
}

CMidiEventAddingGroup::~CMidiEventAddingGroup()
{
    // Bases are destroyed in reverse order, so in a concrete group the note-group base still
    // exists here.
    RemoveAddedEvents();
}

template <class Pred>
void CMidiEventAddingGroup::RemoveIf(Pred pred)
{
    m_bRemoving = true;
    std::vector<CMidiTrackEvent*> kept;
    std::vector<CMidiTrackEvent*> gone;
    // Every event is tested before the first deletion, and the kept ones stay in their order.
    for (CMidiTrackEvent* pEvent : m_events)
        (pred(pEvent) ? gone : kept).push_back(pEvent);
    m_events = std::move(kept);
    for (CMidiTrackEvent* pEvent : gone)
        DeleteOwnEvent(pEvent);
    m_bRemoving = false;
}

void CMidiEventAddingGroup::RemoveAddedEvents()
{
    RemoveIf([](const CMidiTrackEvent*) { return true; });
}

void CMidiEventAddingGroup::RemoveAddedEvents(const CMidiMeasure* pMeasure)
{
    RemoveIf([pMeasure](const CMidiTrackEvent* pEvent) { return pEvent->GetMeasure() == pMeasure; });
}

void CMidiEventAddingGroup::RemoveEventsFromUnusedMeasures(const std::vector<CMidiMeasure*>& used)
{
    RemoveIf([&used](const CMidiTrackEvent* pEvent) {
        // With an empty used list every event goes.
        return std::find(used.begin(), used.end(), pEvent->GetMeasure()) == used.end();
    });
}

size_t CMidiEventAddingGroup::RemoveRange(size_t nFirst, size_t nEnd)
{
    // With five entries, the range 3 to 9 is cut to 3 to 5 and answers 3; the range 7 to 9 removes
    // nothing and answers 5.
    nEnd = std::min(nEnd, m_events.size());
    if (nFirst >= nEnd)
        return std::min(nFirst, m_events.size());
    m_bRemoving = true;
    const std::vector<CMidiTrackEvent*> gone(m_events.begin() + static_cast<std::ptrdiff_t>(nFirst),
                                             m_events.begin() + static_cast<std::ptrdiff_t>(nEnd));
    m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(nFirst),
                   m_events.begin() + static_cast<std::ptrdiff_t>(nEnd));
    for (CMidiTrackEvent* pEvent : gone)
        DeleteOwnEvent(pEvent);
    m_bRemoving = false;
    return nFirst;
}

size_t CMidiEventAddingGroup::GetFirstEventInMeasure(const CMidiMeasure* pMeasure) const
{
    const auto found = std::find_if(m_events.begin(), m_events.end(), [pMeasure](const CMidiTrackEvent* pEvent) {
        return pEvent->GetMeasure() == pMeasure;
    });
    return static_cast<size_t>(found - m_events.begin());
}

size_t CMidiEventAddingGroup::GetEndEventInMeasure(const CMidiMeasure* pMeasure) const
{
    size_t i = GetFirstEventInMeasure(pMeasure);
    // Stops at the first other measure: for entries in measures A, A, B, A the run of A ends at 2.
    while (i < m_events.size() && m_events[i]->GetMeasure() == pMeasure)
        ++i;
    return i;
}

void CMidiEventAddingGroup::OnRemoveAutomaticEvent(CMidiTrackEvent* pEvent)
{
    if (m_bRemoving)
        return;
    m_events.erase(std::remove(m_events.begin(), m_events.end(), pEvent), m_events.end());
}

void CMidiEventAddingGroup::InsertAddedEvent(size_t nAt, CMidiTrackEvent* pEvent)
{
    if (!pEvent)
        return;
    m_events.insert(m_events.begin() + static_cast<std::ptrdiff_t>(std::min(nAt, m_events.size())), pEvent);
}

void CMidiNormalEventAddingGroup::RemoveEventsFromUnusedMeasures()
{
    std::vector<CMidiMeasure*> used;
    GetUsedMeasures(used);
    // The qualified name is needed, as the method without parameters hides the inherited one.
    CMidiEventAddingGroup::RemoveEventsFromUnusedMeasures(used);
}

void CMidiArticulationEventAddingGroup::RemoveEventsFromUnusedMeasures()
{
    std::vector<CMidiMeasure*> used;
    GetUsedMeasures(used);
    CMidiEventAddingGroup::RemoveEventsFromUnusedMeasures(used);
}

} // namespace vq
