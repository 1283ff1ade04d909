#pragma once
// A score loaded as a file opens, with the MIDI mirror its document keeps and an undo history
// for edits through its operator; the mirror as our writer writes it, and the steps the layout
// takes after every edit.

#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vq::test {

// Pitches under the treble clef, one staff step a word: middle C and the steps above.
constexpr uint32_t kC4 = 0x87FFE;
constexpr uint32_t kC5 = kC4 + 7;
constexpr uint32_t kD4 = kC4 + 1;
constexpr uint32_t kE4 = kC4 + 2;
constexpr uint32_t kF4 = kC4 + 3;
constexpr uint32_t kG4 = kC4 + 4;

// A score document that keeps a MIDI mirror, as the application's does, with an undo history
// for edits of the score through its operator.
class MirrorDocument : public TestScoreDocument, public IOperationDocument
{
public:
    MirrorDocument()
    {
        m_midi.CreateMidi(this);
        m_undo.SetDocument(this);
    }
    ~MirrorDocument() { m_midi.CreateMidi(nullptr); }
    IMidiDocument* GetMidiDocument() override { return this; }
    CMidi* GetMidi() override { return &m_midi; }
    // The mirror's own edits (the MIDI event editor's) go through the document's operator.
    CScoreOperator* GetOperator() override { return &m_operator; }
    IScoreLookup* GetOperationScore() override { return m_pScore; }
    IMidiLookup* GetOperationMidi() override { return &m_midi; }
    void SetModified(bool) override {}

    void SetScore(CScore* pScore) { m_pScore = pScore; }
    CScoreOperator& Operator() { return m_operator; }
    CUndoManager& UndoManager() { return m_undo; }

private:
    CMidi m_midi;
    CScore* m_pScore = nullptr;
    CUndoManager m_undo;
    CScoreOperator m_operator{this, &m_undo, TestScoreDocument::GetIDGen()};
};

struct MirroredScore
{
    std::unique_ptr<MirrorDocument> document = std::make_unique<MirrorDocument>();
    std::unique_ptr<CScore> score = std::make_unique<CScore>();
    MirroredScore() { document->SetScore(score.get()); }
    // The mirror goes first, as when a document closes.
    ~MirroredScore()
    {
        Midi().ClearMidi();
        Midi().SetNewCorrespondingScore(nullptr);
    }
    CMidi& Midi() { return *document->GetMidi(); }
};

// Loads a saved score into a document with a mirror and converts it.
inline std::unique_ptr<MirroredScore> LoadMirrored(Bytes bytes)
{
    auto result = std::make_unique<MirroredScore>();
    auto loader = MakeLoader(std::move(bytes));
    EXPECT_TRUE(result->score->CreateScore(result->document.get(), *loader));
    // The events' time positions, as the score's layout sets them before the mirror is made.
    result->score->SetupTimePositions();
    result->score->CreateCorrespondingMidi();
    return result;
}

inline std::unique_ptr<MirroredScore> LoadMirrored(WholeScoreBuilder& builder)
{
    return LoadMirrored(builder.Save());
}

inline Bytes SaveScore(CScore& score)
{
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    return saver.IsValid() ? saver.CopyBuffer() : Bytes();
}

// The mirror as our writer writes it: what playback and export see, without the model's ids.
inline Bytes SmfBytes(CMidi& midi)
{
    CMidiFileWriter writer(&midi);
    if (!writer.WriteToMemory(kMidiPlayTime, false))
        return {};
    return Bytes(writer.GetData(), writer.GetData() + writer.GetLength());
}

// What the layout does after every edit and undo: the time positions, then each staff's MIDI
// track recalculates the measures they marked.
inline void Settle(MirroredScore& mirrored)
{
    mirrored.score->SetupTimePositions();
    for (CPart* pPart : mirrored.score->GetParts()) {
        CSystemManager* pManager = pPart->GetSystemManager();
        for (int i = 0; i < pManager->GetNumOfStaffs(); ++i)
            pManager->GetStaffRef(i)->CheckLongSymbols();
    }
}

// The edited score read back as a file opens. An edit can leave a staff without its name event
// (its first system removed, a bare part inserted), which the staff gets again only when it is
// next loaded; such an event of the copy is taken out again, through its measure so that the
// copy's mirror follows, and the copy then holds what the edited score holds.
inline std::unique_ptr<MirroredScore> ReloadAsEdited(MirroredScore& mirrored)
{
    auto copy = LoadMirrored(SaveScore(*mirrored.score));
    const auto& parts = mirrored.score->GetParts();
    const auto& copyParts = copy->score->GetParts();
    for (size_t i = 0; i < parts.size() && i < copyParts.size(); ++i) {
        const CSystemManager* pManager = parts[i]->GetSystemManager();
        const CSystemManager* pCopy = copyParts[i]->GetSystemManager();
        for (int row = 0; row < pManager->GetNumOfStaffs() && row < pCopy->GetNumOfStaffs(); ++row) {
            if (pManager->GetStaffRef(row)->GetNameChunk())
                continue;
            if (CMetaEvChunk* pName = pCopy->GetStaffRef(row)->GetNameChunk())
                pName->GetMeasure()->RemoveChunk(pName, true, nullptr);
        }
    }
    return copy;
}

// An edit through the operator reaches the mirror: afterwards it plays as a fresh conversion of
// the edited score; undo gives back the file bytes of before, redo those of after, twice.
inline void ExpectEditReachesMirror(MirroredScore& mirrored,
                                    const std::function<void(MirroredScore&, CScoreOperator&)>& edit)
{
    MirrorDocument& document = *mirrored.document;
    CScoreOperator& op = document.Operator();
    const Bytes before = SmfBytes(mirrored.Midi());
    ASSERT_FALSE(before.empty());
    op.BeginOperation(0);
    edit(mirrored, op);
    op.FinishOperation();
    Settle(mirrored);
    const Bytes after = SmfBytes(mirrored.Midi());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, SmfBytes(ReloadAsEdited(mirrored)->Midi())) << "the mirror plays as a fresh conversion";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(document.UndoManager().Undo()) << round;
        Settle(mirrored);
        EXPECT_EQ(SmfBytes(mirrored.Midi()), before) << "undo " << round;
        ASSERT_TRUE(document.UndoManager().Redo()) << round;
        Settle(mirrored);
        EXPECT_EQ(SmfBytes(mirrored.Midi()), after) << "redo " << round;
    }
}

// The events of a class in a measure, in measure order.
template <class Event>
std::vector<Event*> EventsOf(const CMidiMeasure* pMeasure)
{
    std::vector<Event*> events;
    for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (auto* p = dynamic_cast<Event*>(pEvent))
            events.push_back(p);
    }
    return events;
}

inline CMeasure* ScoreMeasure(MirroredScore& mirrored, int nRow, int nColumn)
{
    return mirrored.score->GetParts()[0]->GetSystemManager()->GetSystemRef(nColumn)->GetMeasureRef(nRow);
}

template <class Chunk>
Chunk* FindChunk(CMeasure* pMeasure)
{
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* p = dynamic_cast<Chunk*>(pChunk))
            return p;
    }
    return nullptr;
}

} // namespace vq::test
