#pragma once
// The note groups that play ornaments by adding notes: the main note is shortened and the group
// fills the rest of its time with copies of it at pitches of their own (trills, mordents, turns,
// tremolos, two-note tremolos, glissandos). At most one of them acts on a note, glissandos
// apart. Notation keeps the written values.

#include "MIDI/Groups/MidiNoteAddingGroup.h"
#include "MIDI/Groups/MidiNoteGroup.h"

#include <cstdint>

namespace vq {

class CGlissChunkData;
class CLongTremoloChunkData;
class CTrillChunkData;

class CMidiGlissando : public CMidiNormalNoteAddingGroup
{
public:
    explicit CMidiGlissando(uint32_t id = kNoID) : CMidiNormalNoteAddingGroup(kMidiGlissandoGroup, id) {}

    bool RemoveNote(CMidiNote* pNote) override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;
    // Both notes' measures.
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;
    // That of the MIDI note of the span's first note; 0 without.
    int64_t GetAbsStartTime() const override;

    CGlissChunkData* GetCorrespondingScoreGliss() const;
    void SetCorrespondingScoreGliss(CGlissChunkData* pGliss);
};

class CMidiTrill : public CMidiNormalNoteAddingGroup
{
public:
    explicit CMidiTrill(uint32_t id = kNoID) : CMidiNormalNoteAddingGroup(kMidiTrillGroup, id) {}

    void RecalculateGroup(CMidiMeasure* pMeasure) override;

    CTrillChunkData* GetCorrespondingScoreTrill() const;
    void SetCorrespondingScoreTrill(CTrillChunkData* pTrill);
};

class CMidiMordent : public CMidiArticulationNoteAddingGroup
{
public:
    CMidiMordent(uint32_t id, bool bLower)
        : CMidiArticulationNoteAddingGroup(bLower ? kMidiLowerMordentGroup : kMidiUpperMordentGroup, id),
          m_bLower(bLower)
    {}

    void RecalculateGroup(CMidiMeasure* pMeasure) override;
    bool IsLower() const { return m_bLower; }

private:
    bool m_bLower;
};

class CMidiTremolo : public CMidiArticulationNoteAddingGroup
{
public:
    explicit CMidiTremolo(uint32_t id = kNoID) : CMidiArticulationNoteAddingGroup(kMidiTremoloGroup, id) {}

    void RecalculateGroup(CMidiMeasure* pMeasure) override;
};

class CMidiTurn : public CMidiArticulationNoteAddingGroup
{
public:
    explicit CMidiTurn(uint32_t id = kNoID) : CMidiArticulationNoteAddingGroup(kMidiTurnGroup, id) {}

    void RecalculateGroup(CMidiMeasure* pMeasure) override;
};

class CMidiAltTremolo : public CMidiNormalNoteAddingGroup
{
public:
    explicit CMidiAltTremolo(uint32_t id = kNoID) : CMidiNormalNoteAddingGroup(kMidiAltTremoloGroup, id) {}

    bool RemoveNote(CMidiNote* pNote) override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;
    // Both notes' measures.
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;

    CLongTremoloChunkData* GetCorrespondingScoreTremolo() const;
    void SetCorrespondingScoreTremolo(CLongTremoloChunkData* pTremolo);
};

} // namespace vq
