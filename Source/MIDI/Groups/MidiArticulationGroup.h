#pragma once
// A note group attached to one stem of the score: its notes are the MIDI notes of the stem's
// note heads, in the stem's order, and it belongs to the one MIDI measure of the stem.

#include "MIDI/Groups/MidiNoteGroup.h"

namespace vq {

class CDurationChunk;

class CMidiArticulationGroup : public CMidiNoteGroup
{
public:
    CMidiArticulationGroup(MidiGroupType nType, uint32_t id = kNoID);
    // Leaves its stem first.
    ~CMidiArticulationGroup() override;

    void GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const override;
    void Reassociate() override;
    // On the note's call back the note is appended in the stem's order, without sorting and
    // without registering a measure: the stem decides the measure.
    bool InsertNote(CMidiNote* pNote) override;
    // The measure is let go only when no note is left and no stem holds the group.
    bool RemoveNote(CMidiNote* pNote) override;
    // The first note of the stem that has a MIDI note; 0 without.
    int64_t GetAbsStartTime() const override;

    CDurationChunk* GetCorrespondingScoreStem() const { return m_pStem; }
    // Moves the group to another stem (or none) and rebuilds its notes from the stem's.
    void SetCorrespondingScoreStem(CDurationChunk* pStem);

private:
    CMidiMeasure* GetStemMidiMeasure() const;

    CDurationChunk* m_pStem = nullptr;
};

} // namespace vq
