#pragma once
// The note groups that play dynamics, articulations, slurs and arpeggios: they change the
// velocities, lengths and start times of the notes the score converted, and make no notes of
// their own (the staccato-tenuto and slur groups only keep the tied notes the track splits off a
// lengthened note at a measure end). Each recalculation starts from the written values.

#include "MIDI/Groups/MidiNoteAddingGroup.h"
#include "MIDI/Groups/MidiNoteGroup.h"

#include <cstdint>
#include <vector>

namespace vq {

class CArpeggioChunk;
class CDynamicCommonChunkData;
class CSlurChunkData;
class CStemChunk;

// A crescendo, diminuendo or dynamics span: a straight velocity ramp over the notes under it.
class CMidiCrescendo : public CMidiNoteGroup
{
public:
    explicit CMidiCrescendo(uint32_t id = kNoID) : CMidiNoteGroup(kMidiCrescendoGroup, id) {}

    void RecalculateGroup(CMidiMeasure* pMeasure) override;

    CDynamicCommonChunkData* GetCorrespondingScoreCrescendo() const;
    void SetCorrespondingScoreCrescendo(CDynamicCommonChunkData* pSpan);
};

// An accent on a stem (types 4 to 7; 4 and 5 the sforzando marks): louder notes.
class CMidiAccent : public CMidiArticulationGroup
{
public:
    CMidiAccent(uint32_t id, MidiGroupType nType) : CMidiArticulationGroup(nType, id) {}

    void RecalculateGroup(CMidiMeasure* pMeasure) override;
};

// A staccato (shorter notes, type 8) or a tenuto (longer notes, type 9) on a stem.
class CMidiStaccatoTenuto : public CMidiArticulationNoteAddingGroup
{
public:
    CMidiStaccatoTenuto(uint32_t id, bool bShortening)
        : CMidiArticulationNoteAddingGroup(bShortening ? kMidiStaccatoGroup : kMidiTenutoGroup, id),
          m_bShortening(bShortening)
    {}

    // The note group's removal, not the stem's rule; the notes it took over in the note's
    // measure go with the note.
    bool RemoveNote(CMidiNote* pNote) override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;

    bool IsShortening() const { return m_bShortening; }

private:
    bool m_bShortening;
};

// A slur: legato, every slurred note lengthened into the next, none past the last one's end.
class CMidiSlur : public CMidiNormalNoteAddingGroup
{
public:
    explicit CMidiSlur(uint32_t id = kNoID) : CMidiNormalNoteAddingGroup(kMidiSlurGroup, id) {}

    bool RemoveNote(CMidiNote* pNote) override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;

    // The latest end among the notes; 0 without notes.
    int64_t GetEndTime() const;
    CSlurChunkData* GetCorrespondingScoreSlur() const;
    void SetCorrespondingScoreSlur(CSlurChunkData* pSlur);
};

// An arpeggio sign: the notes of a chord started one after the other. Arpeggios linked across
// staves act as one, through the topmost group of the chain.
class CMidiArpeggio : public CMidiNoteGroup
{
public:
    explicit CMidiArpeggio(uint32_t id = kNoID) : CMidiNoteGroup(kMidiArpeggioGroup, id) {}

    // The measures of the whole chain's notes.
    void GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;
    void MarkAllForRecalculation() override;
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;

    CMidiArpeggio* GetUpArpeggio() const;
    CMidiArpeggio* GetDownArpeggio() const;
    // The notes of the chain from its topmost group down, each group's in its order. A walk stops
    // at a group it has met: links read from a damaged file may form a circle.
    void GetAllNotes(std::vector<CMidiNote*>& notes) const;
    bool HasNote(const CMidiNote* pNote) const;

    CArpeggioChunk* GetCorrespondingScoreArpeggio() const;
    void SetCorrespondingScoreArpeggio(CArpeggioChunk* pArpeggio);
};

} // namespace vq
