// A clipboard staff pasted onto its target, content moved between staves, and tuplets made where
// a rhythm occurs.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Each test builds a clipboard or source staff and a target, runs one staff operation on them and
// checks both what was carried over and what had to stay as it was. Tests that pass an operator
// work on an OperationTestDocument, whose changes can be undone, while those that pass null edit a
// bare grid directly. Where undo matters, the edit runs inside ExpectUndoRedoBytes, and the
// assertions after it read the document with the edit in place. The width here is an odd number,
// so that a system showing it can only have taken it from the clipboard.
constexpr int32_t kClipboardWidth = 4321;

TEST(StaffPasteTest, PasteOntoAnExistingMeasureAddsInstrumentsAndTheAssociationOnly)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 2);
    doc.Finish();
    CStaff* pTarget = doc.Staff(0);
    pTarget->SetNameDirect(CString("Cello"));
    pTarget->SetTemplateIndexDirect(4);
    pTarget->SetBracketing(nullptr, 0x107);
    ScoreBuilder clipboard(1, 1);
    CStaff* pSource = clipboard.Staff(0);
    pSource->SetNameDirect(CString("Clip"));
    pSource->GetInstrument(1)->SetBasicInstrument(33);
    pSource->GetInstrument(1)->SetChannel(5);

    // The document has slots 0 and 1 and the paste goes to slot 1, so no system is needed and the
    // count stays at 2.
    CPasteAssociationsMap map;
    pSource->PasteCopyOfSelfToStaff(pTarget, &doc.Operator(), &map, nullptr, nullptr, 1, 0, true);
    EXPECT_EQ(doc.Manager()->GetNumOfSystems(), 2u);
    // Program 33 and channel 5 were set on the source only, so finding them on the target shows
    // that the instrument was taken over.
    EXPECT_EQ(pTarget->GetInstrument(1)->GetOwnBasicInstrument(), 33);
    EXPECT_EQ(pTarget->GetInstrument(1)->GetChannel(), 5);
    // The map is keyed by the source staff's id as an int and gives the target staff, so that a
    // later step can find where a clipboard staff went.
    EXPECT_EQ(map.find(static_cast<int>(pSource->GetID())), pTarget);
    // The target's own name, template index and bracketing were set before the paste and must
    // survive it, although the source has a different name.
    EXPECT_EQ(pTarget->GetOwnName(), CString("Cello"));
    EXPECT_EQ(pTarget->GetTemplateIndex(), 4);
    EXPECT_EQ(pTarget->GetBracketing(), 0x107u);

    // A null target has to be accepted. Nothing is asserted afterwards, so the check is that the
    // call returns.
    pSource->PasteCopyOfSelfToStaff(nullptr, &doc.Operator(), &map, nullptr, nullptr, 1, 0, true);
}

TEST(StaffPasteTest, PasteBeyondTheTargetMakesASystemLikeTheClipboardsAsOneStep)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(2, 2);
    doc.Finish();
    ScoreBuilder clipboard(1, 1);
    clipboard.Width(0, kClipboardWidth);
    clipboard.System(0)->SetFavouriteSystemParam(nullptr, CSystem::kLeftIndent, 250);
    CStaff* pSource = clipboard.Staff(0);
    CPasteAssociationsMap map;
    // Making the system and pasting into it have to be undone and redone together. If the new
    // system were left out of the operator's step, the bytes after undo would still hold a third
    // system.
    test::ExpectUndoRedoBytes(
        doc,
        [&](OperationTestDocument& d, CScoreOperator& op) {
            pSource->PasteCopyOfSelfToStaff(d.Staff(1), &op, &map, nullptr, nullptr, 2, 0, true);
        },
        "system made for the paste");
    // Slots 0 and 1 existed and the paste asked for slot 2, one past the end, so exactly one
    // system is added and it has index 2.
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 3u);
    const CSystem* pMade = doc.System(2);
    EXPECT_EQ(pMade->GetFavouriteWidth(), kClipboardWidth);
    EXPECT_EQ(pMade->GetFavouriteSystemParam(CSystem::kLeftIndent), 250);
    // A system spans the staves of the part, so staff 0 also gets a cell in slot 2 although only
    // staff 1 was pasted onto.
    EXPECT_NE(doc.Measure(0, 2), nullptr);
    EXPECT_NE(doc.Measure(1, 2), nullptr);
    EXPECT_EQ(doc.Staff(1)->GetMeasureRef(2), doc.Measure(1, 2));
}

TEST(StaffPasteTest, AManagerWithoutSystemsGetsItsFirstOneDirectly)
{
    // The manager is given the generator's address, so the generator is declared first and is
    // destroyed last.
    CScoreIdGenerator generator;
    CSystemManager manager(&generator);
    manager.CreateEmptySystemManager(0, 0);
    // The staff is added while there are no systems, so it starts without a measure in slot 0.
    CStaff* pTarget = manager.InsertNewStaff(0, STAFF_NORMAL, 0);
    ScoreBuilder clipboard(1, 1);
    clipboard.Width(0, kClipboardWidth);
    clipboard.System(0)->SetFavouriteSystemParam(nullptr, CSystem::kLeftIndent, 250);
    // With a null operator nothing is recorded for undo, and the null map means that no
    // association is kept. The paste still has to make system 0 with the clipboard's width and
    // indent.
    clipboard.Staff(0)->PasteCopyOfSelfToStaff(pTarget, nullptr, nullptr, nullptr, nullptr, 0, 0, true);
    ASSERT_EQ(manager.GetNumOfSystems(), 1u);
    EXPECT_EQ(manager.GetSystemRef(0)->GetFavouriteWidth(), kClipboardWidth);
    EXPECT_EQ(manager.GetSystemRef(0)->GetFavouriteSystemParam(CSystem::kLeftIndent), 250);
    EXPECT_NE(pTarget->GetMeasureRef(0), nullptr);
    // The staff's slots and the manager's systems have to agree after a system is made in this
    // way, which the grid check confirms.
    EXPECT_EQ(manager.CheckGrid(), CSystemManager::GridError::None);
}

TEST(StaffPasteTest, ContentMovesAndSlotCountsThatDoNotFitChangeNothing)
{
    ScoreBuilder other(1, 3);
    ScoreBuilder grid(1, 2);
    CStaff* pOther = other.Staff(0);
    // The span is handed to the staff and not deleted here. Its address is kept to show later that
    // the same object moved.
    auto* pSpan = new test::TestSpanData(other.Generator().GetNewID(), ZAZTag("tst-"));
    pOther->AddLongSymbol(pSpan);
    CMeasure* pMoved = other.Measure(0, 1);

    // The source has three slots and the grid two, so both calls must refuse and return false
    // before they touch anything. The lines below check that neither side lost a measure or the
    // span.
    EXPECT_FALSE(grid.Staff(0)->InsertDataFromStaff(pOther, 0));
    EXPECT_FALSE(pOther->MergeTo(grid.Staff(0)));
    EXPECT_EQ(grid.Staff(0)->GetNumMeasures(), 2u);
    EXPECT_EQ(pOther->GetMeasureRef(1), pMoved);
    EXPECT_EQ(pOther->GetLongSymbols().size(), 1u);

    // Appending needs no equal slot counts: 2 slots and 3 more make 5. Source slot 1 lands in slot
    // 2 + 1 = 3, as the same measure object and with its staff pointer changed to the new staff.
    grid.Staff(0)->AddDataFromStaff(pOther);
    EXPECT_EQ(grid.Staff(0)->GetNumMeasures(), 5u);
    EXPECT_EQ(grid.Staff(0)->GetMeasureRef(3), pMoved);
    EXPECT_EQ(pMoved->GetStaff(), grid.Staff(0));
    // The source keeps its slots but they are empty, so no measure is held by two staves at once.
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(pOther->GetMeasureRef(slot), nullptr);
    EXPECT_TRUE(pOther->GetLongSymbols().empty());
    EXPECT_EQ(grid.Staff(0)->GetFirstLongChunk(0), pSpan);
    // The grid's own cells give the measures back before the grids go.
    for (size_t slot = 0; slot < 3; ++slot)
        pOther->SetMeasure(slot, grid.Staff(0)->RemoveMeasureAtPos(2 + slot, true));
    grid.Staff(0)->RemoveMeasureAtPos(2, false);
}

TEST(StaffPasteTest, AutoTupletsFindThePatternInTheVoice)
{
    ScoreBuilder grid(1, 2);
    for (int32_t position : {1000, 2000, 3000, 5000})
        grid.Chord(0, 0, position, 0, 5, 0, {0x88000});
    // These three chords have the same rhythm but stand in voice 1, so a search in voice 0 must
    // not count them.
    grid.Chord(0, 1, 1000, 1, 5, 0, {0x88000});
    grid.Chord(0, 1, 2000, 1, 5, 0, {0x88000});
    grid.Chord(0, 1, 3000, 1, 5, 0, {0x88000});
    CStaff* pStaff = grid.Staff(0);

    pStaff->AutoTuplets(nullptr, CString(""), 3, 2, 0, CString("3"), 3);
    // The rhythm does occur in the grid, but no chord stands in voice 4, so no tuplet is made.
    pStaff->AutoTuplets(nullptr, CString("E0E0E0"), 3, 2, 4, CString("3"), 3);
    EXPECT_TRUE(pStaff->GetLongSymbols().empty());

    // Voice 0 has four chords and the pattern takes three, so one group fits and the chord left
    // over is too few for a second.
    pStaff->AutoTuplets(nullptr, CString("E0E0E0"), 3, 2, 0, CString("3"), 3);
    ASSERT_EQ(pStaff->GetLongSymbols().size(), 1u);
    // A tuplet is kept among the staff's long symbols, so the cast tells it from other spans.
    auto* pTuplet = dynamic_cast<CTupletChunkData*>(pStaff->GetLongSymbols().front());
    ASSERT_NE(pTuplet, nullptr);
    EXPECT_EQ(pTuplet->GetVoice(), 0);
    EXPECT_EQ(pTuplet->GetActual(), 3);
    EXPECT_EQ(pTuplet->GetNormal(), 2);
    // A second run finds the chunks already in a tuplet of the voice.
    pStaff->AutoTuplets(nullptr, CString("E0E0E0"), 3, 2, 0, CString("3"), 3);
    EXPECT_EQ(pStaff->GetLongSymbols().size(), 1u);
}

// Undo gives the bytes of before and redo those of the first run, with a ratio, text and voice
// that a bare tuplet does not have.
TEST(StaffPasteTest, AutoTupletsRedoToTheBytesOfTheFirstRun)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    // Both measures get five chords in voice 1, one for each E0 of the pattern, so one run has to
    // make two tuplets within a single step.
    for (int column = 0; column < 2; ++column) {
        for (int32_t position : {1000, 2000, 3000, 4000, 5000})
            grid.Chord(0, column, position, 1, 5, 0, {0x88000});
    }
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& document, CScoreOperator& op) {
            document.Staff(0)->AutoTuplets(&op, CString("E0E0E0E0E0"), 5, 4, 1, CString("5:4"), 3);
        },
        "five in the time of four");
    ASSERT_EQ(doc.Staff(0)->GetLongSymbols().size(), 2u);
    // Every tuplet of the run has to carry the arguments, not just the first one made.
    for (CLongChunkData* pSpan : doc.Staff(0)->GetLongSymbols()) {
        auto* pTuplet = dynamic_cast<CTupletChunkData*>(pSpan);
        ASSERT_NE(pTuplet, nullptr);
        EXPECT_EQ(pTuplet->GetVoice(), 1);
        EXPECT_EQ(pTuplet->GetActual(), 5);
        EXPECT_EQ(pTuplet->GetNormal(), 4);
        EXPECT_EQ(pTuplet->GetText(), CString("5:4"));
    }
}

} // namespace
} // namespace vq
