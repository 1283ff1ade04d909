#pragma once
// The base of every object that realises notation in playback over a set of notes: it knows its
// notes and the measures it touches, each such measure knows it, and when a measure is
// recalculated the group recomputes what it does there. The concrete groups sit beside it, one
// family a file (articulations, ornaments, tempo).

#include "MIDI/Groups/MidiGroupType.h"
#include "MIDI/Model/MidiObject.h"
#include "Score/Model/Chunks/SmallList.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidiMeasure;
class CMidiNote;
class CMidiTrackEvent;

class CMidiNoteGroup : public CMidiObject
{
public:
    // Most groups play one note in one measure: both lists keep one entry in the group itself,
    // so that the pass over a measure's groups reads no list elsewhere for them.
    using NoteList = TSmallList<CMidiNote*, 1>;
    using MeasureList = TSmallList<CMidiMeasure*, 1>;

    // The kinds of group types: how groups of different types share a note.
    static constexpr int kOrnamentKind = 4;
    static constexpr int kStyleKind = 5;

    CMidiNoteGroup(MidiGroupType nType, uint32_t id = kNoID);
    // Lets go of every note and measure.
    ~CMidiNoteGroup() override;
    CMidiNoteGroup(const CMidiNoteGroup&) = delete;
    CMidiNoteGroup& operator=(const CMidiNoteGroup&) = delete;

    // The measures of the notes, in note order, each run of notes in one measure once.
    virtual void GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const;
    virtual void Reassociate();
    // The note joins the group through its own list, which calls back here.
    virtual bool InsertNote(CMidiNote* pNote);
    virtual bool RemoveNote(CMidiNote* pNote);
    virtual void RemoveAllNotes();
    // An event this group made goes away.
    virtual void RemoveAutomaticEvent(CMidiTrackEvent*) {}
    virtual void RecalculateGroup(CMidiMeasure* pMeasure) = 0;
    virtual void MarkAllForRecalculation();
    virtual void MarkMeasureForRecalculation(CMidiMeasure* pMeasure);
    // The absolute play time of the first note; 0 without notes.
    virtual int64_t GetAbsStartTime() const;

    MidiGroupType GetGroupType() const { return m_nType; }
    // Whether groups of the type mark more than the measure MarkMeasureForRecalculation is asked
    // for (chains and groups whose notes or events lie in other measures); a type whose class
    // overrides it to do so is listed here.
    static constexpr bool MarksOtherMeasures(MidiGroupType nType)
    {
        return nType == kMidiFermataGroup || nType == kMidiArpeggioGroup || nType == kMidiGlissandoGroup
               || nType == kMidiAltTremoloGroup || nType >= kMidiStylesGroup;
    }
    // Every group asks for each note it plays whether it may act on it.
    static constexpr int GetMetaType(MidiGroupType nType)
    {
        if (nType <= kMidiFermataGroup)
            return 0;
        if (nType <= kMidiLastAccentGroup)
            return 1;
        if (nType <= kMidiSlurGroup)
            return 2;
        if (nType == kMidiArpeggioGroup)
            return 3;
        if (nType <= kMidiStylesGroup)
            return kOrnamentKind;
        return kStyleKind;
    }
    int GetMetaType() const { return GetMetaType(m_nType); }
    // Whether the group may act on a note with these groups: at most one ornament acts (the first
    // attached, glissandos apart), and a style attached before an ornament stops it.
    static bool ApplyGroup(const std::vector<CMidiNoteGroup*>& groups, const CMidiNoteGroup* pGroup)
    {
        return !pGroup || pGroup->GetMetaType() != kOrnamentKind || ApplyOrnament(groups, pGroup);
    }

    const NoteList& GetNotes() const { return m_notes; }
    const MeasureList& GetMeasures() const { return m_measures; }
    bool HasNotesOnMeasure(const CMidiMeasure* pMeasure) const;
    // The group side of the measure's AddGroup and RemoveGroup.
    bool AddMeasureAssociation(CMidiMeasure* pMeasure);
    bool RemoveMeasureAssociation(CMidiMeasure* pMeasure);
    void RemoveUnusedAssociations();
    void RemoveAllAssociations();

protected:
    // For groups that keep their notes in another order than the base.
    NoteList& EditNotes() { return m_notes; }

private:
    static bool ApplyOrnament(const std::vector<CMidiNoteGroup*>& groups, const CMidiNoteGroup* pGroup);

    NoteList m_notes;
    MeasureList m_measures;
    MidiGroupType m_nType;
};

} // namespace vq
