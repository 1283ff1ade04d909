#pragma once
// A document for tests of the MIDI model: a model bound to it, the id sequence, an instrument
// list with its own counter, an operator with or without an undo history, and the view hints the model sent. ExpectUndoRedoDump runs one
// edit as an undo step and checks that undo gives the model dump of before it and redo the dump
// of after it, twice (with the instrument list when asked).

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/MidiModelDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

class MidiTestDocument : public IOperationDocument, public IMidiDocument
{
public:
    struct Hint
    {
        uint32_t nCode;
        // The part's or track's id for removal hints, else 0.
        uint32_t nID;
        bool operator==(const Hint&) const = default;
    };

    explicit MidiTestDocument(bool bWithHistory = true) : m_operator(this, bWithHistory ? &m_undo : nullptr, &m_ids)
    {
        m_undo.SetDocument(this);
        m_midi.CreateMidi(this);
    }
    ~MidiTestDocument() { m_midi.CreateMidi(nullptr); }

    IScoreLookup* GetOperationScore() override { return nullptr; }
    IMidiLookup* GetOperationMidi() override { return &m_midi; }
    void SetModified(bool) override {}

    CScoreIdGenerator* GetIDGen() override { return &m_ids; }
    CScoreIdGenerator* GetInstrumentCounter() override { return &m_instrumentIds; }
    CScoreOperator* GetOperator() override { return &m_operator; }
    CInstrumentList* GetInstrumentList() override { return &m_instruments; }
    CMidi* GetMidi() override { return &m_midi; }
    void UpdateMidiViews(uint32_t nHint, CObject* pHint) override
    {
        uint32_t nID = 0;
        if (auto* pPart = dynamic_cast<CMidiPartRemoveHint*>(pHint))
            nID = pPart->GetPartID();
        else if (auto* pTrack = dynamic_cast<CMidiTrackRemoveHint*>(pHint))
            nID = pTrack->GetTrackID();
        m_hints.push_back({nHint, nID});
    }
    void UpdateAllViews(uint32_t, CObject*) override {}
    bool HasScore() const override { return m_bHasScore; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return m_nNameSet; }
    // A document that says it holds a score naming its programs from the given set.
    void SetScoreNameSet(bool bHasScore, int nNameSet)
    {
        m_bHasScore = bHasScore;
        m_nNameSet = nNameSet;
    }

    CMidi& Midi() { return m_midi; }
    CScoreOperator& Operator() { return m_operator; }
    CUndoManager& UndoManager() { return m_undo; }
    std::vector<Hint>& Hints() { return m_hints; }

    // A part of the given systems, each with a measure for every track, and extra tracks.
    CMidiPart* AddPart(int nSystems, int nExtraTracks = 0)
    {
        CMidiPart* pPart = m_midi.InsertNewPart(m_midi.GetNumParts());
        for (int t = 0; t < nExtraTracks; ++t)
            pPart->AppendTrack(new CMidiTrack(m_midi.GenID(), pPart, false));
        for (int s = 0; s < nSystems; ++s)
            pPart->AppendNewSystem(true);
        return pPart;
    }

private:
    bool m_bHasScore = false;
    int m_nNameSet = 0;
    std::vector<Hint> m_hints;
    CScoreIdGenerator m_ids;
    CScoreIdGenerator m_instrumentIds;
    CInstrumentList m_instruments{this};
    CUndoManager m_undo;
    CScoreOperator m_operator;
    CMidi m_midi;
};

// The model dump, followed by the instrument list when the edit is one of instruments.
inline std::string DumpDocument(MidiTestDocument& document, bool bWithInstruments)
{
    std::string dump = DumpMidiModel(document.Midi());
    if (bWithInstruments)
        dump += DumpInstruments(*document.GetInstrumentList());
    return dump;
}

inline void ExpectUndoRedoDump(MidiTestDocument& document, const std::function<void(CScoreOperator&)>& edit,
                               const std::string& label, bool bWithInstruments = false)
{
    SCOPED_TRACE(label);
    const std::string before = DumpDocument(document, bWithInstruments);
    const int32_t stepsBefore = document.UndoManager().GetUndoStackLength();
    edit(document.Operator());
    ASSERT_EQ(document.UndoManager().GetUndoStackLength(), stepsBefore + 1) << "the edit is not one step";
    const std::string after = DumpDocument(document, bWithInstruments);
    EXPECT_NE(after, before) << "the edit changed nothing";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(document.UndoManager().Undo()) << "round " << round;
        EXPECT_EQ(DumpDocument(document, bWithInstruments), before) << "undo, round " << round;
        ASSERT_TRUE(document.UndoManager().Redo()) << "round " << round;
        EXPECT_EQ(DumpDocument(document, bWithInstruments), after) << "redo, round " << round;
    }
}

} // namespace vq::test
