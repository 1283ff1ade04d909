#include "MIDI/Groups/MidiNoteGroup.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Walk/MidiComparers.h"

#include <algorithm>

namespace vq {

CMidiNoteGroup::CMidiNoteGroup(MidiGroupType nType, uint32_t id) : CMidiObject(id), m_nType(nType) {}

CMidiNoteGroup::~CMidiNoteGroup()
{
    // The base's own removal: a derived one is gone by now.
    while (!m_notes.empty()) {
        CMidiNote* pNote = m_notes.front();
        if (!pNote->RemoveFromGroup(this))
            m_notes.erase(m_notes.begin());
    }
    RemoveAllAssociations();
}

bool CMidiNoteGroup::ApplyOrnament(const std::vector<CMidiNoteGroup*>& groups, const CMidiNoteGroup* pGroup)
{
    for (const CMidiNoteGroup* pEntry : groups) {
        if (pEntry == pGroup)
            return true;
        const int nKind = pEntry->GetMetaType();
        if (nKind == kStyleKind)
            return false;
        if (nKind == kOrnamentKind && pGroup->GetGroupType() != kMidiGlissandoGroup)
            return false;
    }
    return false;
}

void CMidiNoteGroup::GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const
{
    measures.clear();
    CMidiMeasure* pPrevious = nullptr;
    for (const CMidiNote* pNote : m_notes) {
        CMidiMeasure* pMeasure = pNote->GetMeasure();
        if (pMeasure && pMeasure != pPrevious)
            measures.push_back(pMeasure);
        pPrevious = pMeasure;
    }
}

bool CMidiNoteGroup::HasNotesOnMeasure(const CMidiMeasure* pMeasure) const
{
    return std::any_of(m_notes.begin(), m_notes.end(),
                       [pMeasure](const CMidiNote* pNote) { return pNote->GetMeasure() == pMeasure; });
}

bool CMidiNoteGroup::InsertNote(CMidiNote* pNote)
{
    if (!pNote)
        return false;
    if (pNote->InsertToGroup(this))
        return true;
    CMidiMeasure* pMeasure = pNote->GetMeasure();
    if (!pMeasure || std::find(m_notes.begin(), m_notes.end(), pNote) != m_notes.end())
        return false;
    const bool bMeasureKnown = HasNotesOnMeasure(pMeasure);
    m_notes.push_back(pNote);
    std::stable_sort(m_notes.begin(), m_notes.end(), MidiTrackEventComparerSamePart());
    if (!bMeasureKnown)
        pMeasure->AddGroup(this);
    return false;
}

bool CMidiNoteGroup::RemoveNote(CMidiNote* pNote)
{
    if (!pNote)
        return false;
    if (pNote->RemoveFromGroup(this))
        return true;
    m_notes.remove(pNote);
    if (CMidiMeasure* pMeasure = pNote->GetMeasure()) {
        if (!HasNotesOnMeasure(pMeasure))
            pMeasure->RemoveGroup(this);
    } else {
        RemoveUnusedAssociations();
    }
    return true;
}

void CMidiNoteGroup::RemoveAllNotes()
{
    while (!m_notes.empty()) {
        const size_t nBefore = m_notes.size();
        RemoveNote(m_notes.front());
        if (m_notes.size() == nBefore)
            m_notes.erase(m_notes.begin());
    }
}

void CMidiNoteGroup::MarkAllForRecalculation()
{
    CMidiMeasure* pPrevious = nullptr;
    for (const CMidiNote* pNote : m_notes) {
        CMidiMeasure* pMeasure = pNote->GetMeasure();
        if (pMeasure && pMeasure != pPrevious)
            pMeasure->MarkForRecalculation(false);
        pPrevious = pMeasure;
    }
}

void CMidiNoteGroup::MarkMeasureForRecalculation(CMidiMeasure* pMeasure)
{
    if (pMeasure)
        pMeasure->MarkForRecalculation(false);
}

int64_t CMidiNoteGroup::GetAbsStartTime() const
{
    const CMidiNote* pFirst = m_notes.empty() ? nullptr : m_notes.front();
    return pFirst && pFirst->GetMeasure() ? pFirst->GetAbsTime() : 0;
}

bool CMidiNoteGroup::AddMeasureAssociation(CMidiMeasure* pMeasure)
{
    if (!pMeasure || std::find(m_measures.begin(), m_measures.end(), pMeasure) != m_measures.end())
        return false;
    m_measures.push_back(pMeasure);
    std::sort(m_measures.begin(), m_measures.end(), MidiMeasureComparer());
    pMeasure->AddGroup(this);
    return true;
}

bool CMidiNoteGroup::RemoveMeasureAssociation(CMidiMeasure* pMeasure)
{
    const auto found = std::find(m_measures.begin(), m_measures.end(), pMeasure);
    if (found == m_measures.end())
        return false;
    m_measures.erase(found);
    pMeasure->RemoveGroup(this);
    return true;
}

void CMidiNoteGroup::RemoveUnusedAssociations()
{
    std::vector<CMidiMeasure*> used;
    GetUsedMeasures(used);
    const std::vector<CMidiMeasure*> associated(m_measures.begin(), m_measures.end());
    for (CMidiMeasure* pMeasure : associated) {
        if (std::find(used.begin(), used.end(), pMeasure) == used.end())
            pMeasure->RemoveGroup(this);
    }
}

void CMidiNoteGroup::Reassociate()
{
    RemoveUnusedAssociations();
    std::vector<CMidiMeasure*> used;
    GetUsedMeasures(used);
    for (CMidiMeasure* pMeasure : used)
        pMeasure->AddGroup(this);
}

void CMidiNoteGroup::RemoveAllAssociations()
{
    while (!m_measures.empty()) {
        CMidiMeasure* pMeasure = m_measures.front();
        const size_t nBefore = m_measures.size();
        pMeasure->RemoveGroup(this);
        if (m_measures.size() == nBefore)
            m_measures.erase(m_measures.begin());
    }
}

} // namespace vq
