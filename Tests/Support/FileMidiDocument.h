#pragma once
// A MIDI document as a file opens into, for the fuzz entries and benchmarks, which run without
// GoogleTest.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"

namespace vq::test {

// A MIDI document with ids and an instrument list, as a file's document has; an undo history only
// when asked.
class FileMidiDocument : public IOperationDocument, public IMidiDocument
{
public:
    explicit FileMidiDocument(bool bWithHistory = false) : m_operator(this, bWithHistory ? &m_undo : nullptr, &m_ids)
    {
        m_undo.SetDocument(this);
        m_midi.CreateMidi(this);
    }
    ~FileMidiDocument() { m_midi.CreateMidi(nullptr); }
    FileMidiDocument(const FileMidiDocument&) = delete;
    FileMidiDocument& operator=(const FileMidiDocument&) = delete;

    IScoreLookup* GetOperationScore() override { return nullptr; }
    IMidiLookup* GetOperationMidi() override { return &m_midi; }
    void SetModified(bool) override {}
    CScoreIdGenerator* GetIDGen() override { return &m_ids; }
    CScoreIdGenerator* GetInstrumentCounter() override { return &m_instrumentIds; }
    CScoreOperator* GetOperator() override { return &m_operator; }
    CInstrumentList* GetInstrumentList() override { return &m_instruments; }
    CMidi* GetMidi() override { return &m_midi; }
    void UpdateMidiViews(uint32_t, CObject*) override {}
    void UpdateAllViews(uint32_t, CObject*) override {}
    bool HasScore() const override { return false; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }
    CMidi& Midi() { return m_midi; }
    CUndoManager& UndoManager() { return m_undo; }

private:
    CScoreIdGenerator m_ids;
    CScoreIdGenerator m_instrumentIds;
    CInstrumentList m_instruments{this};
    CUndoManager m_undo;
    CScoreOperator m_operator;
    CMidi m_midi;
};

} // namespace vq::test
