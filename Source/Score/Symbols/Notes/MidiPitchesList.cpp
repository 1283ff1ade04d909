/*
 * Collects notes into one entity per MIDI pitch, then orders the notes inside each entity and the
 * entities by rising pitch. Add appends without ordering, so Sort belongs after the last Add.
 */
#include "Score/Symbols/Notes/MidiPitchesList.h"

#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"

#include <algorithm>

namespace vq {

void MidiPitchesListEntity::SortNotesByDuration()
{
    // A quarter (4) comes before a half (3), and a plain quarter before a dotted one. A note
    // without a parent counts as 0, below a breve's 1, and so lands last.
    std::stable_sort(m_notes.begin(), m_notes.end(), [](const CNoteBaseChunk* a, const CNoteBaseChunk* b) {
        const CDurationChunk* pA = a->GetParent();
        const CDurationChunk* pB = b->GetParent();
        const int valueA = pA ? pA->GetDuration() : 0;
        const int valueB = pB ? pB->GetDuration() : 0;
        if (valueA != valueB)
            return valueA > valueB;
        return a->GetDurationDots() < b->GetDurationDots();
    });
}

void MidiPitchesList::Add(CNoteBaseChunk* pNote)
{
    // The sounding pitch is asked for, so a tied note is filed under the pitch of its chain's
    // first note.
    const int pitch = pNote->GetMidiPitch(false);
    const auto found = std::find_if(m_entities.begin(), m_entities.end(),
                                    [pitch](const auto& pEntity) { return pEntity->GetMidiPitch() == pitch; });
    if (found != m_entities.end()) {
        (*found)->AddNote(pNote);
        return;
    }
    m_entities.push_back(std::make_unique<MidiPitchesListEntity>(pitch));
    m_entities.back()->AddNote(pNote);
}

void MidiPitchesList::Sort()
{
    for (const auto& pEntity : m_entities)
        pEntity->SortNotesByDuration();
    std::stable_sort(m_entities.begin(), m_entities.end(),
                     [](const auto& a, const auto& b) { return a->GetMidiPitch() < b->GetMidiPitch(); });
}

void MidiPitchesList::Link(MidiPitchesList* pOther)
{
    m_pLinked = pOther;
    if (pOther)
        pOther->m_pLinked = this;
}

} // namespace vq
