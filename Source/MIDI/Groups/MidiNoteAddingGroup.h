#pragma once
// The bookkeeping of the notes a note group adds (ornament and tremolo notes): the group lists
// them ordered by measure, reuses them when it is recalculated and deletes what it no longer
// needs. A listed note may head a chain of tied notes that the track split off it at measure
// ends; with the chains flag those go with it. A concrete group holds this after its note-group
// base.

#include "MIDI/Groups/MidiArticulationGroup.h"
#include "MIDI/Groups/MidiNoteGroup.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vq {

class CMidiMeasure;
class CMidiNote;
class CMidiTrackEvent;

class CMidiNoteAddingGroup
{
public:
    CMidiNoteAddingGroup() = default;
    // Deletes every added note with its chain.
    virtual ~CMidiNoteAddingGroup();
    CMidiNoteAddingGroup(const CMidiNoteAddingGroup&) = delete;
    CMidiNoteAddingGroup& operator=(const CMidiNoteAddingGroup&) = delete;

    void RemoveAddedNotes(bool bChains);
    void RemoveAddedNotes(const CMidiMeasure* pMeasure, bool bChains);
    void RemoveNotesFromUnusedMeasures(const std::vector<CMidiMeasure*>& used, bool bChains);
    // Deletes the notes of the entries [nFirst, nEnd) and erases the entries; answers nFirst,
    // where the entries after the range now start.
    size_t RemoveRange(size_t nFirst, size_t nEnd, bool bChains);
    size_t GetFirstNoteInMeasure(const CMidiMeasure* pMeasure) const;
    size_t GetEndNoteInMeasure(const CMidiMeasure* pMeasure) const;
    // An added note goes away on its own: its entries go, unless the group is deleting it.
    void OnRemoveAutomaticNote(CMidiTrackEvent* pEvent);

    const std::vector<CMidiNote*>& GetAddedNotes() const { return m_notes; }
    void InsertAddedNote(size_t nAt, CMidiNote* pNote);
    // Groups that take over tied notes in any order put their list back in time order.
    template <class Compare>
    void SortAddedNotes(Compare compare)
    {
        std::stable_sort(m_notes.begin(), m_notes.end(), compare);
    }

private:
    template <class Pred>
    void RemoveIf(Pred pred, bool bChains);

    std::vector<CMidiNote*> m_notes;
    bool m_bRemoving = false;
};

// A group over any notes that adds notes.
class CMidiNormalNoteAddingGroup : public CMidiNoteGroup, public CMidiNoteAddingGroup
{
public:
    CMidiNormalNoteAddingGroup(MidiGroupType nType, uint32_t id = kNoID) : CMidiNoteGroup(nType, id) {}
    void RemoveAutomaticEvent(CMidiTrackEvent* pEvent) override { OnRemoveAutomaticNote(pEvent); }
    void RemoveNotesFromUnusedMeasures(bool bChains);
};

// A group of one stem that adds notes.
class CMidiArticulationNoteAddingGroup : public CMidiArticulationGroup, public CMidiNoteAddingGroup
{
public:
    CMidiArticulationNoteAddingGroup(MidiGroupType nType, uint32_t id = kNoID) : CMidiArticulationGroup(nType, id) {}
    void RemoveAutomaticEvent(CMidiTrackEvent* pEvent) override { OnRemoveAutomaticNote(pEvent); }
    void RemoveNotesFromUnusedMeasures(bool bChains);
};

} // namespace vq
