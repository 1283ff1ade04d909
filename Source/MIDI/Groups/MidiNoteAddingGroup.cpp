/*
 * Keeps the notes a group has added, or taken over when the track split a lengthened note, and
 * deletes them by condition or by index range. Each removal takes the entries out of m_notes first
 * and then deletes the notes, with bChains together with the notes tied after them. While this
 * runs m_bRemoving is set, so OnRemoveAutomaticNote leaves the list alone; at other times it drops
 * the entries of a note that goes away by itself.
 */
#include "MIDI/Groups/MidiNoteAddingGroup.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"

#include <algorithm>

namespace vq {

namespace {

// The note, and with bChains the tied notes the track split off it, are deleted by the group
// itself: none of them calls back into a group that may be half destroyed.
void DeleteAddedNote(CMidiNote* pNote, bool bChains)
{
    // The chain is collected before anything is deleted, because the links are read from the notes
    // themselves. It runs forward only: notes tied before this one stay.
    std::vector<CMidiNote*> chain{pNote};
    if (bChains) {
        for (CMidiNote* pNext = pNote->GetNextTiedNote(); pNext; pNext = pNext->GetNextTiedNote())
            chain.push_back(pNext);
    }
    // From the last, so that every note that goes leaves a chain that is whole.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CMidiNote* pGone = *it;
        pGone->SetAutomaticOwner(nullptr);
        if (CMidiMeasure* pMeasure = pGone->GetMeasure())
            pGone->RemoveSelfFromMeasure(pMeasure, true);
        else
            delete pGone;
    }
}

} // namespace

CMidiNoteAddingGroup::~CMidiNoteAddingGroup()
{
    RemoveAddedNotes(true);
}

template <class Pred>
void CMidiNoteAddingGroup::RemoveIf(Pred pred, bool bChains)
{
    m_bRemoving = true;
    std::vector<CMidiNote*> kept;
    std::vector<CMidiNote*> gone;
    // The split keeps the order of the remaining notes, which the searches for a measure's run
    // depend on.
    for (CMidiNote* pNote : m_notes)
        (pred(pNote) ? gone : kept).push_back(pNote);
    m_notes = std::move(kept);
    for (CMidiNote* pNote : gone)
        DeleteAddedNote(pNote, bChains);
    m_bRemoving = false;
}

void CMidiNoteAddingGroup::RemoveAddedNotes(bool bChains)
{
    RemoveIf([](const CMidiNote*) { return true; }, bChains);
}

void CMidiNoteAddingGroup::RemoveAddedNotes(const CMidiMeasure* pMeasure, bool bChains)
{
    RemoveIf([pMeasure](const CMidiNote* pNote) { return pNote->GetMeasure() == pMeasure; }, bChains);
}

void CMidiNoteAddingGroup::RemoveNotesFromUnusedMeasures(const std::vector<CMidiMeasure*>& used, bool bChains)
{
    RemoveIf(
        [&used](const CMidiNote* pNote) {
            // A note without a measure counts as unused unless the list holds a null entry.
            return std::find(used.begin(), used.end(), pNote->GetMeasure()) == used.end();
        },
        bChains);
}

size_t CMidiNoteAddingGroup::RemoveRange(size_t nFirst, size_t nEnd, bool bChains)
{
    // An end past the list is cut to its size, and an empty or reversed range deletes nothing.
    nEnd = std::min(nEnd, m_notes.size());
    if (nFirst >= nEnd)
        return std::min(nFirst, m_notes.size());
    m_bRemoving = true;
    // The pointers are copied first, since erasing the entries would lose them.
    const std::vector<CMidiNote*> gone(m_notes.begin() + static_cast<std::ptrdiff_t>(nFirst),
                                       m_notes.begin() + static_cast<std::ptrdiff_t>(nEnd));
    m_notes.erase(m_notes.begin() + static_cast<std::ptrdiff_t>(nFirst),
                  m_notes.begin() + static_cast<std::ptrdiff_t>(nEnd));
    for (CMidiNote* pNote : gone)
        DeleteAddedNote(pNote, bChains);
    m_bRemoving = false;
    return nFirst;
}

size_t CMidiNoteAddingGroup::GetFirstNoteInMeasure(const CMidiMeasure* pMeasure) const
{
    const auto found = std::find_if(m_notes.begin(), m_notes.end(),
                                    [pMeasure](const CMidiNote* pNote) { return pNote->GetMeasure() == pMeasure; });
    return static_cast<size_t>(found - m_notes.begin());
}

size_t CMidiNoteAddingGroup::GetEndNoteInMeasure(const CMidiMeasure* pMeasure) const
{
    // Without a note in the measure both bounds equal the list's size, which gives RemoveRange an
    // empty range.
    size_t i = GetFirstNoteInMeasure(pMeasure);
    while (i < m_notes.size() && m_notes[i]->GetMeasure() == pMeasure)
        ++i;
    return i;
}

void CMidiNoteAddingGroup::OnRemoveAutomaticNote(CMidiTrackEvent* pEvent)
{
    // Only note-on events can be entries here, so the tag spares other events the cast.
    if (m_bRemoving || !pEvent || pEvent->GetEventType() != CMidiTrackEvent::kNoteOn)
        return;
    auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
    if (!pNote)
        return;
    m_notes.erase(std::remove(m_notes.begin(), m_notes.end(), pNote), m_notes.end());
}

void CMidiNoteAddingGroup::InsertAddedNote(size_t nAt, CMidiNote* pNote)
{
    if (!pNote)
        return;
    // A position past the end appends. Neither the owner nor the order is handled here: the slur
    // and staccato-tenuto groups set the owner before inserting and sort once all lengths are set.
    m_notes.insert(m_notes.begin() + static_cast<std::ptrdiff_t>(std::min(nAt, m_notes.size())), pNote);
}

void CMidiNormalNoteAddingGroup::RemoveNotesFromUnusedMeasures(bool bChains)
{
    std::vector<CMidiMeasure*> used;
    GetUsedMeasures(used);
    CMidiNoteAddingGroup::RemoveNotesFromUnusedMeasures(used, bChains);
}

void CMidiArticulationNoteAddingGroup::RemoveNotesFromUnusedMeasures(bool bChains)
{
    std::vector<CMidiMeasure*> used;
    GetUsedMeasures(used);
    // Naming the base class reaches the version that takes the measures, which this method's own
    // name hides.
    CMidiNoteAddingGroup::RemoveNotesFromUnusedMeasures(used, bChains);
}

} // namespace vq
