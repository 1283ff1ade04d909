// Staff edits around voices and templates: default voices for the selection, the pitch lists
// per slot, showing hidden measures with a whole-measure rest, and the template table a staff
// falls back on.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Setup/Voices.h"
#include "Score/Symbols/Notes/MidiPitchesList.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Each test sets up voices, rests, hidden measures or templates on a small grid, makes one staff
// or part call and reads the result back through the chunks or the staff's getters. Edits that
// take an operator run inside ExpectUndoRedoBytes, after Finish has completed the document. The
// read-only queries work on a plain ScoreBuilder grid. The last test changes the score's voice
// table between calls, so the order of its steps is part of what it checks.
constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;

TEST(StaffVoiceDefaultsTest, DefaultVoicesFreesTheSelectedChunksOnlyAsOneStep)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    // The first two chords share a measure and a voice and differ in selection, so an edit that
    // worked on whole measures or voices would show on the second one.
    CStemChunk* pSelected = grid.Chord(0, 0, 100, 0, kQuarter, 0, {0x88000});
    CStemChunk* pLeft = grid.Chord(0, 0, 9000, 0, kQuarter, 0, {0x88002});
    CRestChunk* pRest = grid.Rest(0, 1, 100, 1, kQuarter);
    // The three permanent voices differ from each other and from -1, which stands for none, so a
    // chunk that was changed or skipped by mistake can be told apart.
    pSelected->SetPermanentVoice(2);
    pLeft->SetPermanentVoice(1);
    pRest->SetPermanentVoice(3);
    pSelected->Select();
    pRest->Select();
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Part(0)->DefaultVoices(&op); }, "default voices");
    // These pointers were taken before the edit and are read after undo and redo, so the edit has
    // to change the chunks in place and not replace them.
    EXPECT_EQ(pSelected->GetPermanentVoice(), -1);
    EXPECT_EQ(pRest->GetPermanentVoice(), -1);
    EXPECT_EQ(pLeft->GetPermanentVoice(), 1);
}

TEST(StaffVoiceDefaultsTest, PitchListsHaveOneEntryPerSlotWithOneListPerEvent)
{
    ScoreBuilder grid(1, 3);
    grid.Chord(0, 0, 100, 0, kQuarter, 0, {0x88000, 0x88004});
    grid.Rest(0, 0, 9000, 0, kQuarter);
    grid.Chord(0, 2, 100, 0, kQuarter, 0, {0x88002});
    // The vector starts with seven entries, more than the three slots, to show that the call sets
    // the size itself and leaves no stale entries at the end.
    std::vector<std::vector<std::unique_ptr<MidiPitchesList>>> lists(7);
    grid.Staff(0)->GeneratePitchesList(lists);
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 2u);
    // The outer index is the slot, the next one the event in it, and the entities are the notes:
    // the first chord has two.
    EXPECT_EQ(lists[0][0]->GetEntities().size(), 2u);
    EXPECT_TRUE(lists[0][1]->GetEntities().empty()) << "a rest sounds no pitch";
    // A slot without events still has its entry, so an index into the lists stays equal to the
    // slot number.
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(lists[2].size(), 1u);
}

TEST(StaffVoiceDefaultsTest, ShownHiddenMeasuresGetAWholeMeasureRest)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 3);
    for (int column : {1, 2})
        grid.Measure(0, column)->Show(nullptr, false);
    doc.Finish();
    // The range 0 to 9 reaches past the last slot, 2, and has to end there. It also takes in slot
    // 0, which was never hidden.
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Staff(0)->ShowMeasures(&op, 0, 9, true); },
        "shown with rests");
    EXPECT_EQ(doc.Find<CVerticalEventChunk>(doc.Measure(0, 0)), nullptr) << "a measure already shown is left alone";
    for (int column : {1, 2}) {
        CMeasure* pMeasure = doc.Measure(0, column);
        EXPECT_TRUE(pMeasure->IsShown());
        auto* pEvent = doc.Find<CVerticalEventChunk>(pMeasure);
        ASSERT_NE(pEvent, nullptr) << column;
        // The rest has to stand in voice 0 of a new event, as these measures had no events at all
        // while hidden.
        auto* pRest = dynamic_cast<CRestChunk*>(pEvent->GetVoiceChunk(0));
        ASSERT_NE(pRest, nullptr) << column;
        EXPECT_EQ(pRest->GetDuration(), CDurationChunk::kWhole);
    }
}

TEST(StaffVoiceDefaultsTest, TheTemplateTableIsTheScoresVoiceTableAndOnlyItsEntriesCount)
{
    // A staff made on its own has no score to reach the table through, so the answer is null and
    // callers have to check for it.
    CStaff loose(1);
    EXPECT_EQ(loose.GetInstrumentTemplates(), nullptr);
    ScoreBuilder bare(1, 1);
    EXPECT_EQ(bare.Staff(0)->GetInstrumentTemplates(), nullptr) << "a manager outside a score";

    OperationTestDocument doc;
    doc.Builder().AddPart(2, 1);
    CScore& score = doc.Finish();
    CVoices& table = score.GetVoices();
    // An index a file gave, which the smaller table below no longer holds.
    ASSERT_TRUE(doc.Staff(1)->SetTemplateIndexDirect(1));
    // Index 1 was accepted while the table still held it. Emptying the table and adding one voice
    // leaves index 0 alone, so staff 1 now points past the end.
    table.RemoveAllVoices();
    const int index = table.AddVoice();
    ASSERT_EQ(index, 0);
    tagVoice& oboe = table.GetVoice(index);
    std::strncpy(oboe.name, "Oboe", sizeof oboe.name);
    std::strncpy(oboe.abbreviation, "Ob.", sizeof oboe.abbreviation);
    oboe.program = 68;

    // Staff 0 is given no name or program of its own in this test, so the values below come from
    // entry 0 of the table.
    CStaff* pStaff = doc.Staff(0);
    EXPECT_EQ(pStaff->GetInstrumentTemplates(), &table);
    EXPECT_EQ(pStaff->GetName(), CString("Oboe"));
    EXPECT_EQ(pStaff->GetNameAbbr(), CString("Ob."));
    EXPECT_EQ(pStaff->GetInstrumentNumber(0), 68);
    EXPECT_TRUE(pStaff->IsTemplateInstrument(0));
    EXPECT_FALSE(pStaff->GetInstrumentName(0).IsEmpty());

    // An index from a file one past the table names nothing.
    CStaff* pOther = doc.Staff(1);
    // With one entry only index 0 is in range. The refused call leaves the earlier index 1 as it
    // was.
    EXPECT_FALSE(pOther->SetTemplateIndexDirect(2)) << "outside the table";
    EXPECT_EQ(pOther->GetTemplateIndex(), 1);
    // The index that was kept is itself past the table, so the getters must test it on every read
    // and answer with an empty name and program 0, not read beyond the entries.
    EXPECT_EQ(pOther->GetName(), CString());
    EXPECT_EQ(pOther->GetNameAbbr(), CString());
    EXPECT_EQ(pOther->GetInstrumentNumber(0), 0);
}

} // namespace
} // namespace vq
