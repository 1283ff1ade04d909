/*
 * Runs structure edits of a MIDI part (systems, time signatures, the division) and checks them on
 * the model itself. The tests that need history hand their edits to ExpectUndoRedoDump; one test
 * builds its document without history and edits through the document's operator, where the result
 * must show at once. Atoms are also executed bare, with no operator around them, to see that they
 * return false and leave the model dump unchanged when their target is gone. Each test builds its
 * own MidiTestDocument.
 */
#include "MIDI/Midi.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "MIDI/MidiTrack.h"
#include "Score/Operations/OpMidiStructureAtoms.h"
#include "Score/Operations/OpMidiValueAtoms.h"
#include "Support/MidiTestDocument.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::MidiTestDocument;

TEST(MidiUndo, StructureEditsUndoAndRedo)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3, 2);
    CMidi& midi = document.Midi();
    // The steps build on one another, because the helper leaves an edit applied: three systems
    // become four with the insertion, five with the append and four again with the removal. The
    // indexes further down count on that order.
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { ASSERT_NE(CMidiSystem::OpInsert(&op, pPart, 1), nullptr); },
        "system inserted in the middle");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { CMidiSystem::OpInsert(&op, pPart, pPart->GetNumSystems()); },
        "system appended");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pPart->GetSystem(2)->OpRemove(&op); }, "system removed");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pPart->GetSystem(1)->OpChangeTimeSignature(&op, 3, 4); },
        "time signature from the second system");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { midi.OpChangeDivision(&op, 480); }, "division");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { midi.OpChangeDivision(&op, 60); }, "division with systems added");
}

TEST(MidiUndo, UndoingATimeSignatureGivesEveryFollowingSystemItsOwnBack)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(5, 1);
    // Two later systems get signatures that differ from each other and from the one that will run
    // over them, so an undo that restored one common signature to the whole run would fail below.
    pPart->GetSystem(2)->SetSignature(3, 4, 120, 8);
    pPart->GetSystem(4)->SetSignature(6, 8, 120, 8);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pPart->GetSystem(1)->OpChangeTimeSignature(&op, 2, 4); },
        "a signature run over later ones");
    EXPECT_EQ(pPart->GetSystem(4)->GetSignature().nNumerator, 2) << "the change itself runs to the end";
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(pPart->GetSystem(2)->GetSignature().nNumerator, 3);
    EXPECT_EQ(pPart->GetSystem(4)->GetSignature().nDenominator, 8);
}

TEST(MidiUndo, AtomsWhoseIdsNoLongerResolveChangeNothing)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiSystem* pSystem = pPart->GetSystem(1);
    CMidiMeasure* pMeasure = pSystem->GetMeasure(1);

    // The atoms are built while the system and the measure still live, since their constructors
    // take the pointers. They execute after the deletion, so what they recorded has to be looked
    // up again.
    COpMidiTimeSignatureChg signature(pSystem, CMidiTimeSignatureData{3, 8, 120, 8});
    COpMidiMeasureDel measureDel(pMeasure);
    COpMidiSystemDel systemDel(pSystem);
    COpMidiMeasureIns measureIns(pPart->GetTrack(1), pSystem, 500);
    for (CAtomOperation* pAtom :
         std::initializer_list<CAtomOperation*>{&signature, &measureDel, &systemDel, &measureIns})
        pAtom->SetDocument(&document);

    // The part has to let go of the system before the test deletes it.
    pPart->RemoveSystem(pSystem, true);
    delete pSystem;
    const std::string before = test::DumpMidiModel(document.Midi());
    EXPECT_FALSE(signature.Execute());
    EXPECT_FALSE(measureDel.Execute());
    EXPECT_FALSE(systemDel.Execute());
    EXPECT_FALSE(measureIns.Execute());
    EXPECT_EQ(test::DumpMidiModel(document.Midi()), before);

    COpMidiDivisionChg division(nullptr, 240);
    EXPECT_FALSE(division.Execute()) << "no MIDI document";
    COpMidiSystemIns systemIns(12345u, 600u, 0);
    systemIns.SetDocument(&document);
    EXPECT_FALSE(systemIns.Execute()) << "no such part";
}

TEST(MidiUndo, WithoutHistoryEditsApplyDirectly)
{
    MidiTestDocument document(false);
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiSystem* pSystem = CMidiSystem::OpInsert(&document.Operator(), pPart, 2);
    ASSERT_NE(pSystem, nullptr);
    EXPECT_EQ(pPart->GetNumSystems(), 3);
    EXPECT_NE(pSystem->GetMeasure(0), nullptr);
    EXPECT_NE(pSystem->GetMeasure(1), nullptr);
    // The new system is the third: two bars of 4/4 at 120 ticks a quarter lie before it, 2 × 480 =
    // 960.
    EXPECT_EQ(pSystem->GetStartTime(), 960);
    pPart->GetSystem(0)->OpChangeTimeSignature(&document.Operator(), 2, 4);
    // Both bars before it are now 2/4, 2 × 240 = 480.
    EXPECT_EQ(pSystem->GetStartTime(), 480);
    document.Midi().OpChangeDivision(&document.Operator(), 240);
    EXPECT_EQ(document.Midi().GetDivision(), 240);
    pSystem->OpRemove(&document.Operator());
    EXPECT_EQ(pPart->GetNumSystems(), 2);
    EXPECT_EQ(pPart->GetTrack(1)->GetNumMeasures(), 2);
    EXPECT_EQ(document.Operator().GetDepth(), 0);
}

} // namespace
} // namespace vq
