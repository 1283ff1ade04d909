#pragma once
// A document for undo tests over a real score: the score made by WholeScoreBuilder, an undo
// history, a score operator that records into it on the document's id generator, and the
// modified flag. ExpectUndoRedoBytes runs one edit as an undo step and checks that undo gives
// the bytes saved before it and redo the bytes saved after it, twice.

#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq::test {

class OperationTestDocument : public IOperationDocument
{
public:
    OperationTestDocument() { m_undo.SetDocument(this); }

    // Parts are added through Builder, then Finish numbers the objects as a load would.
    WholeScoreBuilder& Builder() { return m_whole; }
    CScore& Finish() { return m_whole.Finish(); }

    IScoreLookup* GetOperationScore() override { return &m_whole.Score(); }
    IMidiLookup* GetOperationMidi() override { return nullptr; }
    void SetModified(bool bModified) override { m_bModified = bModified; }
    bool IsModified() const { return m_bModified; }

    CScoreOperator& Operator() { return m_operator; }
    CUndoManager& UndoManager() { return m_undo; }

    CPart* Part(int nPart) { return m_whole.Score().GetParts()[static_cast<size_t>(nPart)]; }
    CSystemManager* Manager(int nPart = 0) { return Part(nPart)->GetSystemManager(); }
    CSystem* System(int nColumn, int nPart = 0) { return Manager(nPart)->GetSystemRef(nColumn); }
    CStaff* Staff(int nRow, int nPart = 0) { return Manager(nPart)->GetStaffRef(nRow); }
    CMeasure* Measure(int nRow, int nColumn, int nPart = 0) { return System(nColumn, nPart)->GetMeasureRef(nRow); }
    // The first chunk of the class in a measure's list.
    template <class Chunk>
    Chunk* Find(CMeasure* pMeasure)
    {
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (auto* pFound = dynamic_cast<Chunk*>(pChunk))
                return pFound;
        }
        return nullptr;
    }

    // The first span of the class in the staff's list.
    template <class Span>
    Span* FindSpan(int nRow)
    {
        for (CLongChunkData* pSpan : Staff(nRow)->GetLongSymbols()) {
            if (auto* pFound = dynamic_cast<Span*>(pSpan))
                return pFound;
        }
        return nullptr;
    }
    // The stem in the lowest voice slot of the measure's first event that holds one.
    CStemChunk* FirstStem(int nRow, int nColumn)
    {
        for (CMeasureChunk* pChunk : Measure(nRow, nColumn)->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            for (int voice = 0; pVE && voice < CVerticalEventChunk::kVoices; ++voice) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(voice)))
                    return pStem;
            }
        }
        return nullptr;
    }

    // The whole score as a file saves it; the ids stay as they are.
    Bytes Save()
    {
        CZAZSaver saver(CString(""));
        m_whole.Score().Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }

private:
    WholeScoreBuilder m_whole;
    CUndoManager m_undo;
    CScoreOperator m_operator{this, &m_undo, m_whole.Document().GetIDGen()};
    bool m_bModified = false;
};

// The document over a score as the test placed it (`WholeScoreBuilder::AsPlaced`).
class PlacedOperationTestDocument : public OperationTestDocument
{
public:
    PlacedOperationTestDocument() { Builder().AsPlaced(); }
};

// The edit runs in one transaction through the document's operator; with bChanges the bytes
// after it must differ from those before.
inline void ExpectUndoRedoBytes(OperationTestDocument& document,
                                const std::function<void(OperationTestDocument&, CScoreOperator&)>& edit,
                                const std::string& label, bool bChanges = true)
{
    SCOPED_TRACE(label);
    const Bytes before = document.Save();
    ASSERT_FALSE(before.empty());
    const int32_t stepsBefore = document.UndoManager().GetUndoStackLength();
    document.Operator().BeginOperation(0);
    edit(document, document.Operator());
    document.Operator().FinishOperation();
    ASSERT_EQ(document.UndoManager().GetUndoStackLength(), stepsBefore + 1) << "the edit recorded nothing";
    EXPECT_TRUE(document.IsModified());
    const Bytes after = document.Save();
    if (bChanges) {
        EXPECT_NE(after, before) << "the edit changed nothing";
    }
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(document.UndoManager().Undo()) << "round " << round;
        EXPECT_EQ(document.Save(), before) << "undo, round " << round;
        ASSERT_TRUE(document.UndoManager().Redo()) << "round " << round;
        EXPECT_EQ(document.Save(), after) << "redo, round " << round;
    }
}

// After an edit every part's grid passes its check, and the saved score loads and saves again
// to the same bytes.
inline void ExpectGridsCheckAndReload(OperationTestDocument& document, const std::string& label = {})
{
    SCOPED_TRACE(label);
    for (CPart* pPart : document.Builder().Score().GetParts())
        EXPECT_EQ(pPart->GetSystemManager()->CheckGrid(), CSystemManager::GridError::None);
    const LoadedScore loaded = LoadScore(document.Save());
    ASSERT_TRUE(loaded.bLoaded);
    const auto first = loaded.Save();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(LoadScore(*first).Save(), first);
}

} // namespace vq::test
