/*
 * Keeps three links in step: the group with its stem, with the MIDI measure that stem's measure
 * corresponds to, and with the MIDI notes of the stem's heads. SetCorrespondingScoreStem changes
 * all three and fills the list through InsertNote. Inserting and removing run through the note,
 * which calls back into the group.
 */
#include "MIDI/Groups/MidiArticulationGroup.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"

#include <algorithm>

namespace vq {

CMidiArticulationGroup::CMidiArticulationGroup(MidiGroupType nType, uint32_t id) : CMidiNoteGroup(nType, id) {}

CMidiArticulationGroup::~CMidiArticulationGroup()
{
    // Unlinks the stem and its measure and empties the note list, so that none of them keeps a
    // pointer to the dead group.
    SetCorrespondingScoreStem(nullptr);
}

CMidiMeasure* CMidiArticulationGroup::GetStemMidiMeasure() const
{
    const CMeasure* pMeasure = m_pStem ? m_pStem->GetParentMeasure() : nullptr;
    return pMeasure ? pMeasure->GetCorrespondingMidiMeasure() : nullptr;
}

void CMidiArticulationGroup::SetCorrespondingScoreStem(CDurationChunk* pStem)
{
    if (pStem != m_pStem) {
        if (CDurationChunk* pOld = m_pStem) {
            // Fetched while m_pStem is still set, because the lookup goes through the stem.
            CMidiMeasure* pOldMeasure = GetStemMidiMeasure();
            // Cleared first, so that the stem's unlinking does not come back here.
            m_pStem = nullptr;
            pOld->RemoveArticulationGroup(this);
            if (pOldMeasure)
                pOldMeasure->RemoveGroup(this);
        }
        m_pStem = pStem;
        if (pStem) {
            pStem->AddArticulationGroup(this);
            if (CMidiMeasure* pMeasure = GetStemMidiMeasure())
                pMeasure->AddGroup(this);
        }
    }
    // Runs for an unchanged stem too, so setting the same stem again refreshes the notes.
    RemoveAllNotes();
    if (!m_pStem)
        return;
    for (CNoteBaseChunk* pNote = m_pStem->GetNextNote(nullptr); pNote; pNote = m_pStem->GetNextNote(pNote)) {
        if (CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote())
            InsertNote(pMidiNote);
    }
}

void CMidiArticulationGroup::GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const
{
    measures.clear();
    if (GetNotes().empty())
        return;
    if (CMidiMeasure* pMeasure = GetStemMidiMeasure())
        measures.push_back(pMeasure);
}

void CMidiArticulationGroup::Reassociate()
{
    RemoveUnusedAssociations();
    if (!m_pStem || GetNotes().empty())
        return;
    if (CMidiMeasure* pMeasure = GetNotes().front()->GetMeasure())
        pMeasure->AddGroup(this);
}

bool CMidiArticulationGroup::InsertNote(CMidiNote* pNote)
{
    if (!pNote)
        return false;
    // True means the note took the group. On the note's call back this gives false and the note is
    // appended below, unless it has no measure or is already listed.
    if (pNote->InsertToGroup(this))
        return true;
    NoteList& notes = EditNotes();
    if (!pNote->GetMeasure() || std::find(notes.begin(), notes.end(), pNote) != notes.end())
        return false;
    notes.push_back(pNote);
    return false;
}

bool CMidiArticulationGroup::RemoveNote(CMidiNote* pNote)
{
    if (!pNote)
        return false;
    if (pNote->RemoveFromGroup(this))
        return true;
    NoteList& notes = EditNotes();
    notes.remove(pNote);
    if (CMidiMeasure* pMeasure = pNote->GetMeasure()) {
        if (notes.empty() && !m_pStem)
            pMeasure->RemoveGroup(this);
    } else {
        // Without a measure on the note there is none to leave directly, so the group's
        // associations are checked as a whole.
        RemoveUnusedAssociations();
    }
    return true;
}

int64_t CMidiArticulationGroup::GetAbsStartTime() const
{
    if (!m_pStem)
        return 0;
    for (CNoteBaseChunk* pNote = m_pStem->GetNextNote(nullptr); pNote; pNote = m_pStem->GetNextNote(pNote)) {
        // The first head with a MIDI note decides, even when that note has no measure and the
        // result is 0.
        if (const CMidiNote* pMidiNote = pNote->GetCorrespondingMidiNote())
            return pMidiNote->GetMeasure() ? pMidiNote->GetAbsTime() : 0;
    }
    return 0;
}

} // namespace vq
