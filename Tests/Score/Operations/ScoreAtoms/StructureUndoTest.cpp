// Creations and deletions made through the model's own operations with an undo history: undo
// saves the bytes of before the edit and redo those of after it, twice over, although every
// round re-creates the objects and the atoms find them again by id alone.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// The cases address cells by number within this grid, rows 0 to 1 and columns 0 to 4, so a smaller
// one would leave some of them without a target.
constexpr int kStaves = 2;
constexpr int kSystems = 5;

// A measure with something of everything a removal must give back: a key that begins there, a
// clef change inside it, a named expression, a raised breath and its own layout.
void Furnish(ScoreBuilder& grid, int nRow, int nColumn)
{
    // These calls take no operator, nor do the Direct setters below, so furnishing a measure
    // leaves nothing in the undo history and the edit under test stays the sole step.
    grid.Key(nRow, nColumn, 3, CKeySignatureChunk::kFlats).Clef(nRow, nColumn, CLEF_BASS, 8);
    grid.Place<CExpressionChunk>(nRow, nColumn, 300)->SetUncommonNameDirect(CString("dolce"));
    grid.Place<CBreathChunk>(nRow, nColumn, 600)->SetBasePitchExDirect(0x08000000 + 2048);
    CMeasure* pMeasure = grid.Measure(nRow, nColumn);
    pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, 3100);
    pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kHiddenLines, 2);
    pMeasure->SetRepeatLastMeasureDirect(true);
}

// A staff with values of its own besides its measures.
void Dress(CStaff* pStaff)
{
    pStaff->SetBracketing(nullptr, 0x300);
    // This is a copy: the swap reaches the staff through SetDrumSetDirect and not before.
    CDrumSet drums = pStaff->GetDrumSet();
    drums.SetWithSwap(5, 3, 40);
    pStaff->SetDrumSetDirect(drums);
    pStaff->SetNameDirect(CString("Viola"));
    pStaff->SetAbbreviationDirect(CString("Va."));
    pStaff->SetTemplateIndexDirect(2);
    // Instrument 1 gets a program of its own and instrument 2 is left alone; the staff test
    // further down needs voice 2 still on the template's instrument.
    pStaff->GetInstrument(1)->SetBasicInstrument(41);
}

// One row of the table: a score to start from and one edit of it. Neither function captures
// anything, so an edit looks up its objects by index in the document it is handed, which keeps it
// clear of pointers that undo and redo make stale.
struct StructureCase
{
    const char* name;
    // Runs on the first part before Finish, so its changes belong to the bytes that undo must give
    // back.
    void (*build)(ScoreBuilder& grid);
    // Runs as one recorded step. An ASSERT in it leaves just the edit, and the byte comparison
    // still follows.
    void (*edit)(OperationTestDocument& doc, CScoreOperator& op);
};

const StructureCase kCases[] = {
    {"system removed with its contents",
     [](ScoreBuilder& grid) {
         // Column 2 is the system that the edit removes, so what Furnish puts there has to come
         // back from the undo data.
         Furnish(grid, 0, 2);
         // Width, multi-rest, meter, indent and lock belong to the system and the hidden state to
         // a single measure: values that a plainly re-created system would lack.
         grid.Width(2, 5000).MultiRest(2, 3).Time(2, 3, 4);
         grid.System(2)->SetFavouriteSystemParamDirect(CSystem::kLeftIndent, 120);
         grid.System(2)->SetFavouriteSystemParamDirect(CSystem::kLockToTimeSignature, 1);
         grid.Measure(1, 2)->Show(nullptr, false);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(doc.System(2)->Remove(&op)); }},
    {"first system removed hands on its time signature", [](ScoreBuilder& grid) { grid.Time(0, 3, 0).Key(1, 0, 2); },
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(doc.System(0)->Remove(&op)); }},
    {"last system removed", [](ScoreBuilder& grid) { Furnish(grid, 1, kSystems - 1); },
     [](OperationTestDocument& doc, CScoreOperator& op) { EXPECT_TRUE(doc.System(kSystems - 1)->Remove(&op)); }},
    {"system inserted", [](ScoreBuilder& grid) { grid.Time(1, 3, 4); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The new system takes index 2, which makes System(1) the one before it.
         CSystem* pSystem = doc.Manager()->InsertNewSystem(&op, 2, true);
         ASSERT_NE(pSystem, nullptr);
         // It runs in the meter of the system before it.
         EXPECT_EQ(pSystem->GetTimeSignature(), doc.System(1)->GetTimeSignature());
     }},
    {"time signature inserted at another's first system",
     [](ScoreBuilder& grid) { grid.Time(0, 2, 4).Time(2, 3, 4).Time(4, 6, 8); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Meters stand at systems 0, 2 and 4, so the new one lands where 3/4 already begins.
         ASSERT_NE(CTimeSignatureChunk::InsertTimeSignature(&op, doc.System(2), op.GetNewID()), nullptr);
         // System 3 has no meter of its own and ran in 3/4 from system 2. A numerator other than 3
         // shows that it now follows the inserted one.
         EXPECT_NE(doc.System(3)->GetTimeSignature()->GetNumerator(), 3);
     }},
    {"time signature inserted at the first system's", [](ScoreBuilder& grid) { grid.Time(0, 5, 4); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         ASSERT_NE(CTimeSignatureChunk::InsertTimeSignature(&op, doc.System(0), op.GetNewID()), nullptr);
     }},
    {"empty pages added", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Part(0)->AddEmptyPages(&op, 2, 2); }},
    {"staff removed with its values",
     [](ScoreBuilder& grid) {
         // Both kinds of content are at stake here: the staff's own values and a measure with
         // symbols in it.
         Dress(grid.Staff(1));
         Furnish(grid, 1, 1);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Staff(1)->Remove(&op); }},
    {"staff created like another", [](ScoreBuilder& grid) { grid.Clef(0, 0, CLEF_BASS); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Staff 0 is passed as the pattern for the new staff at row 1; the bass clef from the
         // build sets it apart from a plain one.
         ASSERT_NE(doc.Part(0)->CreateNewStaff(&op, 1, STAFF_NORMAL, doc.Staff(0)), nullptr);
     }},
    {"voice program and drum map", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Staff(1)->SetInstrumentNumber(&op, 2, 40);
         CDrumSet drums = doc.Staff(0)->GetDrumSet();
         drums.SetWithSwap(6, 2, 38);
         doc.Staff(0)->SetDrumSet(&op, drums);
     }},
    {"part header through its setters", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Two changes of one value within a step: undo has to end at the name from before "Flute"
         // and redo at "Oboe", so the records must be undone in reverse order.
         doc.Part(0)->SetName(&op, CString("Flute"));
         doc.Part(0)->SetName(&op, CString("Oboe"));
         doc.Part(0)->SetParam(&op, CPart::kShowTitle, 1);
         doc.Part(0)->SetParam(&op, CPart::kTitlePosition, 250);
         // The templates are copied, extended and set as a whole, so undo has the previous list to
         // put back.
         CPageInfoManager templates = doc.Part(0)->GetPageTemplates();
         templates.AppendRecognizedPageInfo(CPageInfo());
         doc.Part(0)->SetPageTemplates(&op, templates);
     }},
    {"score parameter and default tempo", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         doc.Builder().Score().SetScoreParam(&op, 0, 1);
         doc.Builder().Score().SetDefaultTempo(&op, 3, 1, 66);
     }},
    {"part inserted", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // Index 0 pushes the two existing parts along, and undo has to move them back to their
         // places.
         ASSERT_NE(doc.Builder().Score().InsertPart(&op, 0), nullptr);
     }},
    {"part deleted with everything it held",
     [](ScoreBuilder& grid) {
         // The first part is loaded in both staves and in system 0, so the deletion has staff,
         // measure, symbol and system values to restore at once.
         Dress(grid.Staff(0));
         Furnish(grid, 0, 0);
         Furnish(grid, 1, 3);
         grid.Time(0, 6, 8).Width(0, 7000).MultiRest(0, 2);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) { doc.Builder().Score().DeletePart(doc.Part(0), &op); }},
    {"controller created", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The id is drawn from the operator before the creation; redo has to make the controller
         // again under the same id, or the saved bytes would differ.
         ASSERT_NE(CControlEvChunk::Create(&op, doc.Measure(1, 2), op.GetNewID(), 0, 1, 7, 90), nullptr);
     }},
    {"simple symbols created", [](ScoreBuilder&) {},
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // The tag chooses the class to create. The measure's tag names no simple symbol, so the
         // third call gives null and adds nothing to the step that holds the first two.
         ASSERT_NE(CSimpleMeasureChunk::Create(&op, doc.Measure(0, 2), CDynaSymbolChunk::kTag, 3, 400), nullptr);
         ASSERT_NE(CSimpleMeasureChunk::Create(&op, doc.Measure(1, 2), CBreathChunk::kTag, 0, 800), nullptr);
         EXPECT_EQ(CSimpleMeasureChunk::Create(&op, doc.Measure(1, 2), CMeasure::kTag, 0, 800), nullptr);
     }},
    {"text raised, then deleted",
     [](ScoreBuilder& grid) { grid.Place<CTextChunk>(1, 3, 700)->SetBasePitchExDirect(0x08000000 + 1024); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         // A deletion and a creation share this step, in two different staves of column 3, so undo
         // has to take the new text away and bring the raised one back.
         EXPECT_TRUE(doc.Find<CTextChunk>(doc.Measure(1, 3))->Remove(&op, nullptr));
         ASSERT_NE(CTextChunk::Create(&op, doc.Measure(0, 3), 900, op.GetNewID()), nullptr);
     }},
    {"expression pasted", [](ScoreBuilder& grid) { Furnish(grid, 0, 1); },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         auto* pSource = doc.Find<CExpressionChunk>(doc.Measure(0, 1));
         ASSERT_NE(pSource->PasteCopyOfSelf(doc.Measure(1, 3), &op, 100), nullptr);
     }},
    {"marks removed",
     [](ScoreBuilder& grid) {
         // Furnish brings the expression and the breath, the next lines the dynamic and the tempo
         // mark. That makes one symbol of each type that the edit looks for, so Find can go by
         // type alone.
         Furnish(grid, 1, 1);
         grid.Place<CDynaSymbolChunk>(1, 1, 900, 3);
         grid.Place<CTempoRubatoChunk>(1, 1, 1200)->SetBasePitchExDirect(0x08000000 + 3072);
     },
     [](OperationTestDocument& doc, CScoreOperator& op) {
         CMeasure* pMeasure = doc.Measure(1, 1);
         EXPECT_TRUE(doc.Find<CExpressionChunk>(pMeasure)->Remove(&op, nullptr));
         EXPECT_TRUE(doc.Find<CBreathChunk>(pMeasure)->Remove(&op, nullptr));
         EXPECT_TRUE(doc.Find<CDynaSymbolChunk>(pMeasure)->Remove(&op, nullptr));
         EXPECT_TRUE(doc.Find<CTempoRubatoChunk>(pMeasure)->Remove(&op, nullptr));
     }},
};

TEST(StructureUndoTest, CreationsAndDeletionsUndoToTheSavedBytes)
{
    for (const StructureCase& structureCase : kCases) {
        // A document for each case keeps the ids and the undo history of one edit out of the next.
        OperationTestDocument doc;
        // This part comes first because the cases reach it as Part(0) and as the default part of
        // System, Staff and Measure. The horn behind it gives the part deletion a score that still
        // has a part.
        structureCase.build(doc.Builder().AddPart(kStaves, kSystems, "Part"));
        doc.Builder().AddPart(1, 2, "Horn");
        doc.Finish();
        test::ExpectUndoRedoBytes(doc, structureCase.edit, structureCase.name);
    }
}

// The header of a deleted part comes back too, and the part stands at its index again under
// its id; objects made by other edits in between are not touched.
TEST(StructureUndoTest, ADeletedPartComesBackWithItsHeaderAtItsIndex)
{
    // The part to be deleted stands between two others: one that was merely appended again on undo
    // would get index 2 and not 1.
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 2, "Horn");
    Furnish(doc.Builder().AddPart(kStaves, kSystems, "Part"), 1, 2);
    doc.Builder().AddPart(1, 1, "Tuba");
    CScore& score = doc.Finish();
    CPart* pPart = doc.Part(1);
    // Set directly after Finish, so the header values are in the saved bytes without adding undo
    // steps of their own.
    pPart->SetParamDirect(CPart::kShowComposer, 1);
    pPart->SetParamDirect(CPart::kComposerPosition, 90);
    pPart->SetParamDirect(CPart::kTitlePosition, 45);
    CDrumPatternList patterns;
    patterns.Add("Beat", 1, 4);
    // The pattern list names this part as its drum part. That link lies in the score, outside the
    // part, and must point to the re-created part after undo.
    score.SetDrumPatternList(&patterns, pPart);
    // The id outlives the object: pPart is stale once the part has been deleted, so from here on
    // the part is looked up by id.
    const uint32_t id = pPart->GetID();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& document, CScoreOperator& op) {
            document.Builder().Score().DeletePart(document.Part(1), &op);
        },
        "part with a header deleted");
    // The helper ends with the deletion redone, so the part is gone here and one more undo brings
    // it back for the checks below.
    EXPECT_EQ(score.FindPartByID(id), nullptr);
    ASSERT_TRUE(doc.UndoManager().Undo());
    ASSERT_NE(score.FindPartByID(id), nullptr);
    EXPECT_EQ(score.GetPartNum(score.FindPartByID(id)), 1);
    EXPECT_EQ(score.FindPartByID(id)->GetParam(CPart::kComposerPosition), 90);
    EXPECT_EQ(score.GetDrumPart(), score.FindPartByID(id));
}

// Undoing a staff deletion gives the staff back at its row under its id, with its brackets
// and drum map; a voice set away from the template's instrument returns to it.
TEST(StructureUndoTest, AStaffAndAVoiceComeBackAsTheyWere)
{
    OperationTestDocument doc;
    // The middle one of three staves is dressed, so coming back at row 1 differs from being
    // appended at row 2.
    Dress(doc.Builder().AddPart(3, kSystems, "Part").Staff(1));
    doc.Finish();
    const uint32_t id = doc.Staff(1)->GetID();
    // A copy taken before the deletion, as the staff that holds the original goes away.
    const CDrumSet drums = doc.Staff(1)->GetDrumSet();
    doc.Operator().BeginOperation(0);
    doc.Staff(1)->Remove(&doc.Operator());
    doc.Operator().FinishOperation();
    ASSERT_EQ(doc.Manager()->GetNumOfStaffs(), 2);
    ASSERT_TRUE(doc.UndoManager().Undo());
    // Fetched again by row, since undo re-creates the staff and the earlier object is gone.
    CStaff* pStaff = doc.Staff(1);
    ASSERT_NE(pStaff, nullptr);
    EXPECT_EQ(pStaff->GetID(), id);
    EXPECT_EQ(pStaff->GetBracketing(), 0x300u);
    EXPECT_TRUE(pStaff->GetDrumSet() == drums);

    // The precondition of the second half: voice 2 still follows the template, so undoing the
    // program change must restore that state and not just a program number.
    ASSERT_TRUE(pStaff->IsTemplateInstrument(2));
    // No operation is opened around this call, and still the single Undo below takes it back: the
    // setter makes a step by itself.
    pStaff->SetInstrumentNumber(&doc.Operator(), 2, 40);
    EXPECT_EQ(pStaff->GetInstrumentNumber(2), 40);
    ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_TRUE(pStaff->IsTemplateInstrument(2));
}

// The dynamic in force at an event is worked out again when a dynamic symbol goes and when undo
// brings it back.
TEST(StructureUndoTest, ADynamicsDeletionRecalculatesBothWays)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    // The dynamic stands in measure 0 and the event in measure 1, so the event can get it only by
    // carrying it across the barline.
    grid.Place<CDynaSymbolChunk>(0, 0, 100, 3);
    CVerticalEventChunk* pEvent = grid.Event(0, 1, 1000);
    doc.Finish();
    // Gives the event its first dynamic. The test does not call this again, so the removal and its
    // undo must each trigger the new calculation themselves.
    doc.Staff(0)->RecalculateDynamicsInfo();
    // Undo makes a new symbol, so the check at the end compares ids and not pointers.
    const uint32_t id = doc.Find<CDynaSymbolChunk>(doc.Measure(0, 0))->GetID();
    ASSERT_NE(pEvent->GetDyna(), nullptr);
    EXPECT_EQ(pEvent->GetDyna()->GetID(), id);
    doc.Operator().BeginOperation(0);
    EXPECT_TRUE(doc.Find<CDynaSymbolChunk>(doc.Measure(0, 0))->Remove(&doc.Operator(), nullptr));
    doc.Operator().FinishOperation();
    // No other dynamic stands before the event, so nothing is in force there now.
    EXPECT_EQ(pEvent->GetDyna(), nullptr);
    ASSERT_TRUE(doc.UndoManager().Undo());
    ASSERT_NE(pEvent->GetDyna(), nullptr);
    EXPECT_EQ(pEvent->GetDyna()->GetID(), id);
}

// Without an undo history the same edits apply directly and leave no undo step.
TEST(StructureUndoTest, WithoutAHistoryTheEditsApplyDirectly)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(kStaves, kSystems, "Part").Time(0, 3, 4).Key(1, 0, 2);
    doc.Builder().AddPart(1, 2, "Horn");
    CScore& score = doc.Finish();
    // The null takes the place of the undo history. The id generator is the document's own, so new
    // objects do not reuse ids that are already in the score.
    CScoreOperator plain(&doc, nullptr, doc.Builder().Document().GetIDGen());
    EXPECT_TRUE(doc.System(0)->Remove(&plain));
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), static_cast<size_t>(kSystems - 1));
    // System 0 carried the 3/4 and has been removed. The system that moved up must own that meter
    // as its first system, or the part would begin without one.
    ASSERT_NE(doc.System(0)->GetTimeSignature(), nullptr);
    EXPECT_TRUE(doc.System(0)->GetTimeSignature()->IsFirst(doc.System(0)));
    EXPECT_EQ(doc.System(0)->GetTimeSignature()->GetNumerator(), 3);
    // The horn has two systems, untouched by the removal in the first part. One of them can go;
    // the one left then refuses.
    ASSERT_NE(doc.System(0, 1), nullptr);
    EXPECT_TRUE(doc.System(1, 1)->Remove(&plain));
    EXPECT_FALSE(doc.System(0, 1)->Remove(&plain)) << "a part keeps its last system";

    score.DeletePart(doc.Part(1), &plain);
    EXPECT_EQ(score.GetParts().size(), 1u);
    // Even a null operator is accepted here: the staff goes at once, from two staves down to one.
    doc.Staff(1)->Remove(nullptr);
    EXPECT_EQ(doc.Manager()->GetNumOfStaffs(), 1);
    EXPECT_NE(doc.Part(0)->CreateNewStaff(&plain, 1, STAFF_NORMAL, nullptr), nullptr);
    EXPECT_NE(score.InsertPart(&plain, 1), nullptr);
    EXPECT_EQ(score.GetParts().size(), 2u);
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 0);
    // A cell that holds a measure takes no second one, which would be lost to both lists.
    CMeasure* pHeld = doc.Measure(0, 0);
    EXPECT_EQ(doc.Manager()->InsertNewMeasure(0, 0, &plain, nullptr), nullptr);
    // The same pointer shows that the refused insertion did not replace the measure in its cell.
    EXPECT_EQ(doc.Measure(0, 0), pHeld);
}

// With a history, a part's only staff stays: its deletion atom would refuse it only after its
// measures had gone.
TEST(StructureUndoTest, APartsOnlyStaffStays)
{
    OperationTestDocument doc;
    Furnish(doc.Builder().AddPart(1, 3, "Part"), 0, 1);
    doc.Finish();
    const test::Bytes before = doc.Save();
    // The call returns nothing to check, so the refusal shows in the staff count, the unchanged
    // bytes and the empty undo stack. The bytes also prove that the furnished measure kept its
    // symbols.
    doc.Staff(0)->Remove(&doc.Operator());
    EXPECT_EQ(doc.Manager()->GetNumOfStaffs(), 1);
    EXPECT_EQ(doc.Save(), before);
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 0);
}

// A pasted event comes from its insertion atom: undo takes it away with what was pasted into it.
TEST(StructureUndoTest, UndoTakesAPastedEventAway)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2, "Part");
    // The copy is made of the whole event, which here holds a chord of two notes, so undo has more
    // than the bare event to take away.
    CVerticalEventChunk* pSource = grid.Chord(0, 0, 1000, 0, 5, 0, {0x88004, 0x88006})->GetVE();
    doc.Finish();
    const test::Bytes before = doc.Save();
    doc.Operator().BeginOperation(0);
    CVerticalEventChunk* pCopy = pSource->PasteCopyOfSelf(doc.Measure(0, 1), &doc.Operator(), nullptr, 0);
    doc.Operator().FinishOperation();
    ASSERT_NE(pCopy, nullptr);
    // Read while the copy still exists; after the undo pCopy must not be touched, and the measure
    // is searched for the id instead.
    const uint32_t id = pCopy->GetID();
    ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_EQ(doc.Measure(0, 1)->FindChunkByID(id), nullptr);
    EXPECT_EQ(doc.Save(), before);
}

} // namespace
} // namespace vq
