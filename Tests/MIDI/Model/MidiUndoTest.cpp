/*
 * Runs edits of the MIDI model through the score operator and checks that undo and redo restore
 * it, then executes single atoms that cannot act. Edits go as lambdas to ExpectUndoRedoDump, which
 * leaves the edit applied, so one further Undo takes it back. State carries over from one edit to
 * the next within a test. Atoms find their objects by id when executed, so an object that has gone
 * makes Execute return false and leaves the model's dump as it was.
 */
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "MIDI/Operations/OpMidiValueAtoms.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::MidiTestDocument;

TEST(MidiUndo, StructureEditsUndoAndRedo)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3, 2);
    CMidi& midi = document.Midi();
    // The ASSERT inside the lambda returns from the lambda only, so a failed insert does not end
    // the test itself.
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { ASSERT_NE(CMidiSystem::OpInsert(&op, pPart, 1), nullptr); },
        "system inserted in the middle");
    // The index is read when the lambda runs: the insert before has left four systems, so 4 is
    // passed and the new one goes to the end.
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

// Systems 2 and 4 carry signatures of their own, so a change at system 1 must stop before system
// 2, and undo must leave both as they were.
TEST(MidiUndo, UndoingATimeSignatureGivesEveryFollowingSystemItsOwnBack)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(5, 1);
    // Set directly on the systems, outside the history, so the Undo below takes back the 2/4 edit
    // and not these.
    pPart->GetSystem(2)->SetSignature(3, 4, 120, 8);
    pPart->GetSystem(4)->SetSignature(6, 8, 120, 8);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pPart->GetSystem(1)->OpChangeTimeSignature(&op, 2, 4); },
        "a signature run over later ones");
    EXPECT_EQ(pPart->GetSystem(1)->GetSignature().nNumerator, 2);
    EXPECT_EQ(pPart->GetSystem(2)->GetSignature().nNumerator, 3) << "the change runs up to the next marker";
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

    // The atoms are built while the system and its measure still exist, since their constructors
    // take the objects. Execution comes after these are gone and has to rely on the stored ids.
    COpMidiTimeSignatureChg signature(pSystem, CMidiTimeSignatureData{3, 8, 120, 8});
    COpMidiMeasureDel measureDel(pMeasure);
    COpMidiSystemDel systemDel(pSystem);
    COpMidiMeasureIns measureIns(pPart->GetTrack(1), pSystem, 500);
    for (CAtomOperation* pAtom :
         std::initializer_list<CAtomOperation*>{&signature, &measureDel, &systemDel, &measureIns})
        pAtom->SetDocument(&document);

    // RemoveSystem only detaches the system, and the test deletes it. From here on pSystem and
    // pMeasure must not be used.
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
    // Built from a bare part id that no part has, so the lookup fails at the first step.
    COpMidiSystemIns systemIns(12345u, 600u, 0);
    systemIns.SetDocument(&document);
    EXPECT_FALSE(systemIns.Execute()) << "no such part";
}

// With false the document keeps no history, and the same operator calls must change the model at
// once.
TEST(MidiUndo, WithoutHistoryEditsApplyDirectly)
{
    MidiTestDocument document(false);
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiSystem* pSystem = CMidiSystem::OpInsert(&document.Operator(), pPart, 2);
    ASSERT_NE(pSystem, nullptr);
    EXPECT_EQ(pPart->GetNumSystems(), 3);
    EXPECT_NE(pSystem->GetMeasure(0), nullptr);
    EXPECT_NE(pSystem->GetMeasure(1), nullptr);
    // Two 4/4 measures of 480 ticks lie before the new system.
    EXPECT_EQ(pSystem->GetStartTime(), 960);
    pPart->GetSystem(0)->OpChangeTimeSignature(&document.Operator(), 2, 4);
    // The 2/4 set on system 0 runs on over system 1, which has no signature of its own: two
    // measures of 240 ticks give 480.
    EXPECT_EQ(pSystem->GetStartTime(), 480);
    document.Midi().OpChangeDivision(&document.Operator(), 240);
    EXPECT_EQ(document.Midi().GetDivision(), 240);
    pSystem->OpRemove(&document.Operator());
    EXPECT_EQ(pPart->GetNumSystems(), 2);
    EXPECT_EQ(pPart->GetTrack(1)->GetNumMeasures(), 2);
    // Depth 0 shows that these calls closed every operation they opened.
    EXPECT_EQ(document.Operator().GetDepth(), 0);
}

TEST(MidiUndo, TrackAndEventEditsUndoAndRedo)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3, 1);
    CScoreOperator& op = document.Operator();
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& o) { ASSERT_NE(CMidiTrack::OpInsert(&o, pPart, 0, "first"), nullptr); },
        "track inserted at index 0");
    // The new track takes index 0 and pushes the former tracks 0 and 1 to 1 and 2; it gets one
    // measure for each of the three systems. The removal that follows therefore takes the former
    // track 1.
    EXPECT_EQ(pPart->GetTrack(0)->GetName(), CString("first"));
    EXPECT_EQ(pPart->GetTrack(0)->GetNumMeasures(), 3);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& o) { pPart->GetTrack(2)->OpRemove(&o); }, "track removed");

    CMidiTrack* pTrack = pPart->GetTrack(1);
    CMidiMeasure* pFirst = pPart->GetSystem(0)->GetMeasure(1);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& o) { ASSERT_NE(CMidiMetaEOT::OpInsert(&o, pFirst, 480), nullptr); },
        "end of track inserted");
    ASSERT_NE(pTrack->GetEOT(), nullptr) << "the track keeps the end it got";
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& o) {
            // Event edits are bracketed by the caller, unlike the system and track edits above,
            // which are called without a bracket.
            o.BeginOperation(1);
            pTrack->GetEOT()->OpRemove(&o);
            o.FinishOperation();
        },
        "end of track removed");
    EXPECT_EQ(pTrack->GetEOT(), nullptr);
    ASSERT_TRUE(document.UndoManager().Undo());
    // Undo makes a new object, so the end of track is asked for again and no pointer from before
    // the removal is used.
    ASSERT_NE(pTrack->GetEOT(), nullptr) << "a re-created end of track is the track's again";

    auto* pEvent = new test::TestChannelEvent(op.GetNewID(), CMidiTrackEvent::kControlChange, 100);
    pFirst->InsertEvent(pEvent);
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& o) {
            o.BeginOperation(1);
            // Time 1000 is tick 40 of the third measure, past the barlines at 480 and 960. A move
            // keeps the object, so pEvent stays usable after the undo.
            pEvent->OpChangeTime(&o, 1000);
            o.FinishOperation();
        },
        "event moved across two barlines");
    EXPECT_EQ(pEvent->GetMeasure(), pPart->GetSystem(2)->GetMeasure(1));
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(pEvent->GetMeasure(), pFirst);
    EXPECT_EQ(pEvent->GetAbsTime(), 100);

    // An end of track at its measure's end, moved into the next measure, goes back to that end:
    // at the next measure's start the deletion of an undo step after it would not find it.
    CMidiMeasure* pSecond = pPart->GetSystem(1)->GetMeasure(1);
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& o) {
            o.BeginOperation(1);
            pTrack->GetEOT()->OpChangeTime(&o, 600);
            o.FinishOperation();
        },
        "end of track moved from a measure's end");
    // Time 600 is tick 120 of the second measure. Absolute 480 could mean the end of the first
    // measure or the start of the second, so the checks after the undo look at measure and tick.
    EXPECT_EQ(pTrack->GetEOT()->GetMeasure(), pSecond);
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(pTrack->GetEOT()->GetMeasure(), pFirst);
    EXPECT_EQ(pTrack->GetEOT()->GetTime(), 480);

    // The deletion atom re-creates an event of the kind with default data; the kinds that carry
    // data record it in atoms of their own before they go.
    auto* pControl = test::MakeControl(op.GetNewID(), -1, 0, 50);
    pFirst->InsertEvent(pControl);
    // Saved before the removal, because undo re-creates the event as another object that only the
    // id can find.
    const uint32_t nControlID = pControl->GetID();
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& o) {
            o.BeginOperation(1);
            pControl->OpRemove(&o);
            o.FinishOperation();
        },
        "control change removed");
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_NE(dynamic_cast<CMidiControlEvent*>(pFirst->GetEventByID(nControlID)), nullptr);
}

TEST(MidiUndo, EventAtomsThatCannotActChangeNothing)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiMeasure* pMeasure = pPart->GetSystem(0)->GetMeasure(1);
    const std::string before = test::DumpMidiModel(document.Midi());
    // A MIDI status byte has its high bit set and 0x42 does not, so no event can be made and the
    // measure stays as it was.
    COpMidiEventIns unknown(pMeasure, 900, 10, 0x42, 0);
    unknown.SetDocument(&document);
    EXPECT_FALSE(unknown.Execute()) << "no event class for the status";
    EXPECT_EQ(test::DumpMidiModel(document.Midi()), before);

    auto* pEvent = new test::TestChannelEvent(901, CMidiTrackEvent::kControlChange, 10);
    pMeasure->InsertEvent(pEvent);
    // Both atoms are made while the event is listed; it then leaves its measure, so its id no
    // longer resolves.
    COpMidiEventDel remove(pEvent);
    COpMidiEventTimeChg move(pEvent, 700, false);
    remove.SetDocument(&document);
    move.SetDocument(&document);
    pEvent->RemoveSelfFromMeasure(pMeasure, true);
    const std::string without = test::DumpMidiModel(document.Midi());
    EXPECT_FALSE(remove.Execute());
    EXPECT_FALSE(move.Execute());
    // Again the atom comes before the removal, as its constructor needs the live track.
    COpMidiTrackDel track(pPart->GetTrack(1));
    track.SetDocument(&document);
    pPart->RemoveTrack(pPart->GetTrack(1), true);
    const std::string withoutTrack = test::DumpMidiModel(document.Midi());
    EXPECT_FALSE(track.Execute());
    EXPECT_EQ(test::DumpMidiModel(document.Midi()), withoutTrack);
    // The dump does change when a track goes, so the equality just checked is not blind to tracks.
    EXPECT_NE(without, withoutTrack);
}

} // namespace
} // namespace vq
