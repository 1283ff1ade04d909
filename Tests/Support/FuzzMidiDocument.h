/*
 * Answers two document interfaces from members held by value, so the model, id generators,
 * instrument list and operator live exactly as long as the object. The constructor passes the
 * document to the model and the destructor passes null. With no score or views behind it, score
 * lookups give null and change notices are dropped.
 */
#pragma once
// A MIDI document for the fuzz entries, which run without GoogleTest.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"

namespace vq::test {

// A MIDI document with ids and an instrument list, as a file's document has; no undo history.
class FuzzMidiDocument : public IOperationDocument, public IMidiDocument
{
public:
    // Done in the body, when every member is built and the getters below can already be called
    // through the interfaces.
    FuzzMidiDocument() { m_midi.CreateMidi(this); }
    // Runs before any member is destroyed, so the lists and generators still exist during the
    // call.
    ~FuzzMidiDocument() { m_midi.CreateMidi(nullptr); }
    FuzzMidiDocument(const FuzzMidiDocument&) = delete;
    FuzzMidiDocument& operator=(const FuzzMidiDocument&) = delete;

    // Null here must agree with HasScore() answering false.
    IScoreLookup* GetOperationScore() override { return nullptr; }
    IMidiLookup* GetOperationMidi() override { return &m_midi; }
    void SetModified(bool) override {}
    CScoreIdGenerator* GetIDGen() override { return &m_ids; }
    // A separate generator, so counting instruments does not advance the ids from GetIDGen().
    CScoreIdGenerator* GetInstrumentCounter() override { return &m_instrumentIds; }
    CScoreOperator* GetOperator() override { return &m_operator; }
    CInstrumentList* GetInstrumentList() override { return &m_instruments; }
    CMidi* GetMidi() override { return &m_midi; }
    void UpdateMidiViews(uint32_t, CObject*) override {}
    bool HasScore() const override { return false; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }
    CMidi& Midi() { return m_midi; }

private:
    CScoreIdGenerator m_ids;
    CScoreIdGenerator m_instrumentIds;
    CInstrumentList m_instruments{this};
    // Keep this after m_ids: members are built in declaration order, and the operator receives
    // that generator's address.
    CScoreOperator m_operator{this, nullptr, &m_ids};
    CMidi m_midi;
};

} // namespace vq::test
