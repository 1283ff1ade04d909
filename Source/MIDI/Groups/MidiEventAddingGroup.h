#pragma once
// The bookkeeping of the events (tempos, controllers) a note group adds to the model: the group
// lists them ordered by measure, reuses them when it is recalculated and deletes what it no
// longer needs. A concrete group holds this after its note-group base.

#include "MIDI/Groups/MidiArticulationGroup.h"
#include "MIDI/Groups/MidiNoteGroup.h"

#include <cstddef>
#include <vector>

namespace vq {

class CMidiMeasure;
class CMidiTrackEvent;

class CMidiEventAddingGroup
{
public:
    CMidiEventAddingGroup() = default;
    // Deletes every added event.
    virtual ~CMidiEventAddingGroup();
    CMidiEventAddingGroup(const CMidiEventAddingGroup&) = delete;
    CMidiEventAddingGroup& operator=(const CMidiEventAddingGroup&) = delete;

    void RemoveAddedEvents();
    void RemoveAddedEvents(const CMidiMeasure* pMeasure);
    void RemoveEventsFromUnusedMeasures(const std::vector<CMidiMeasure*>& used);
    // Deletes the events of the entries [nFirst, nEnd) and erases the entries; answers nFirst,
    // where the entries after the range now start.
    size_t RemoveRange(size_t nFirst, size_t nEnd);
    // The first entry in the measure, and the entry after the run that starts there; the list's
    // size when there is none.
    size_t GetFirstEventInMeasure(const CMidiMeasure* pMeasure) const;
    size_t GetEndEventInMeasure(const CMidiMeasure* pMeasure) const;
    // An added event goes away on its own: its entries go, unless the group is deleting it.
    void OnRemoveAutomaticEvent(CMidiTrackEvent* pEvent);

    const std::vector<CMidiTrackEvent*>& GetAddedEvents() const { return m_events; }
    // The group's new events enter at the end of their measure's run.
    void InsertAddedEvent(size_t nAt, CMidiTrackEvent* pEvent);
    // A group deletes an event of its own: the event no longer calls back into a group that may
    // be half destroyed.
    static void DeleteOwnEvent(CMidiTrackEvent* pEvent);

private:
    template <class Pred>
    void RemoveIf(Pred pred);

    std::vector<CMidiTrackEvent*> m_events;
    bool m_bRemoving = false;
};

// A group over any notes that adds events.
class CMidiNormalEventAddingGroup : public CMidiNoteGroup, public CMidiEventAddingGroup
{
public:
    CMidiNormalEventAddingGroup(MidiGroupType nType, uint32_t id = kNoID) : CMidiNoteGroup(nType, id) {}
    void RemoveAutomaticEvent(CMidiTrackEvent* pEvent) override { OnRemoveAutomaticEvent(pEvent); }
    void RemoveEventsFromUnusedMeasures();
};

// A group of one stem that adds events.
class CMidiArticulationEventAddingGroup : public CMidiArticulationGroup, public CMidiEventAddingGroup
{
public:
    CMidiArticulationEventAddingGroup(MidiGroupType nType, uint32_t id = kNoID) : CMidiArticulationGroup(nType, id) {}
    void RemoveAutomaticEvent(CMidiTrackEvent* pEvent) override { OnRemoveAutomaticEvent(pEvent); }
    void RemoveEventsFromUnusedMeasures();
};

} // namespace vq
