#pragma once
// The notes of a vertical event grouped by MIDI pitch, each group shortest note first; a staff
// and its tablature compare such lists.

#include <memory>
#include <vector>

namespace vq {

class CNoteBaseChunk;
class CNoteChunk;

// A note and the MIDI pitch it sounds now.
struct NoteMidiPitch
{
    CNoteChunk* pNote = nullptr;
    int nMidiPitch = 0;
};

class MidiPitchesListEntity
{
public:
    explicit MidiPitchesListEntity(int nMidiPitch) : m_nMidiPitch(nMidiPitch) {}

    // Shortest first (a larger value is a shorter note); equal values fewer dots first.
    void SortNotesByDuration();

    int GetMidiPitch() const { return m_nMidiPitch; }
    const std::vector<CNoteBaseChunk*>& GetNotes() const { return m_notes; }
    void AddNote(CNoteBaseChunk* pNote) { m_notes.push_back(pNote); }

private:
    std::vector<CNoteBaseChunk*> m_notes;
    int m_nMidiPitch;
};

class MidiPitchesList
{
public:
    void Add(CNoteBaseChunk* pNote);
    void Sort();
    void Link(MidiPitchesList* pOther);

    MidiPitchesList* GetLinked() const { return m_pLinked; }
    const std::vector<std::unique_ptr<MidiPitchesListEntity>>& GetEntities() const { return m_entities; }

private:
    MidiPitchesList* m_pLinked = nullptr;
    std::vector<std::unique_ptr<MidiPitchesListEntity>> m_entities;
};

} // namespace vq
