/*
 * Runs edits of meta, tempo, system exclusive and signature events on a small document and checks
 * that undo and redo restore the model. Every test builds its own MetaFixture, picks measures by
 * track and system, and passes the fixture's operator to the Op calls, which puts them on the
 * document's undo stack. An edit handed to test::ExpectUndoRedoDump as a lambda is still applied
 * when that call returns, and later expectations rely on this. SetSignature and SetKeySignature
 * take no operator, so their effect is checked directly on the model.
 */
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vq {
namespace {

using Bytes = std::vector<uint8_t>;
using test::MidiTestDocument;

// A file model: a part of four systems with two tracks besides the tempo track, holding one
// event of every meta and system class.
struct MetaFixture
{
    // Has to stay above pPart: members are initialised in the order of declaration, and the
    // initialiser of pPart already calls document.AddPart.
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(4, 2);
    // Track 0 is the tempo track, 1 and 2 are the ordinary ones, and systems run from 0 to 3. The
    // casts would turn a negative argument into a huge index.
    CMidiMeasure* Measure(int nTrack, int nSystem) const
    {
        return pPart->GetSystem(unsigned(nSystem))->GetMeasure(unsigned(nTrack));
    }
    CScoreOperator& Op() { return document.Operator(); }
    // Compared before and after an edit, this tells a recorded change from one that left nothing
    // on the undo stack.
    int32_t Steps() { return document.UndoManager().GetUndoStackLength(); }
};

TEST(MidiMetaUndo, EveryChangeUndoesAndRedoes)
{
    MetaFixture f;
    CScoreOperator& op = f.Op();
    CMidiMeasure* pMeasure = f.Measure(1, 1);
    auto* pData = CMidiMetaData::OpInsert(&op, 0x7F, pMeasure, 10, {1, 2});
    auto* pNumber = CMidiMetaNumber::OpInsert(&op, CMidiMetaEvent::kSequenceNumber, pMeasure, 20, 5);
    auto* pSMPTE = CMidiMetaSMPTE::OpInsert(&op, pMeasure, 30, {1, 2, 3, 4, 5});
    auto* pKey = CMidiMetaKeySignature::OpInsert(&op, pMeasure, 0, 2, 0);
    auto* pText = CMidiMetaText::OpInsert(&op, CMidiMetaEvent::kMarker, pMeasure, 40, "A");
    auto* pTempo = CMidiTempo::OpInsert(&op, pMeasure, 50, 400000);
    auto* pSysEx = CMidiSysExEvent::OpInsert(&op, pMeasure, 60, {0x7E, 0xF7});
    auto* pCommon = CMidiSysCommon::OpInsert(&op, 0xF2, pMeasure, 70, {0x10, 0x20});
    // The lambdas below dereference these pointers, so a failed insertion must end the test here.
    ASSERT_TRUE(pData && pNumber && pSMPTE && pKey && pText && pTempo && pSysEx && pCommon);
    EXPECT_EQ(pData->GetData(), (Bytes{1, 2}));
    EXPECT_EQ(pKey->GetKey(), 2);
    // The insertion named a measure of track 1, but the event was filed in track 0 of the same
    // system.
    EXPECT_EQ(pTempo->GetMeasure(), f.Measure(0, 1)) << "a tempo lives in the tempo measure";
    EXPECT_EQ(pCommon->GetKind(), 0xF2);

    // From here on each edit starts from the result of the one before, and each gives a value that
    // differs from the present one. Otherwise the states before and after would look alike and the
    // undo would prove nothing.
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pData->OpChangeData(&o, {3}); }, "data");
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pNumber->OpChangeValue(&o, 9); }, "number");
    test::ExpectUndoRedoDump(
        f.document,
        [&](CScoreOperator& o) {
            pSMPTE->OpChangeOffset(&o, {0, 59, 0, 0, 0});
        },
        "SMPTE");
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pKey->OpChangeKey(&o, -4); }, "key");
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pKey->OpChangeTonality(&o, 1); }, "tonality");
    // The key stands at -4 and the tonality at 1 by now, so this one call changes both fields and
    // a single undo has to bring both back.
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pKey->OpChangeData(&o, 5, 0); }, "key and tonality");
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pText->OpChangeText(&o, "Bridge"); }, "text");
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pTempo->OpChangeTempo(&o, 300000); }, "tempo");
    test::ExpectUndoRedoDump(
        f.document,
        [&](CScoreOperator& o) {
            pSysEx->OpChangeData(&o, {0x01, 0xF7});
        },
        "system exclusive");
    // The new data is a byte shorter than the old {0x10, 0x20}, so undo must restore the length as
    // well as the content.
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pCommon->OpChangeData(&o, {0x30}); }, "system common");
}

TEST(MidiMetaUndo, EveryDeletionRestoresItsData)
{
    MetaFixture f;
    CScoreOperator& op = f.Op();
    CMidiMeasure* pMeasure = f.Measure(2, 2);
    // Pointers to the base class let one loop remove every kind of event. The order matters in one
    // place: ids[1] is read at the end as the number event.
    std::vector<CMidiTrackEvent*> events = {
        CMidiMetaData::OpInsert(&op, 0x7F, pMeasure, 10, {1, 2}),
        CMidiMetaNumber::OpInsert(&op, CMidiMetaEvent::kPortPrefix, pMeasure, 20, 3),
        CMidiMetaSMPTE::OpInsert(&op, pMeasure, 30, {1, 2, 3, 4, 5}),
        CMidiMetaKeySignature::OpInsert(&op, pMeasure, 0, -3, 1),
        CMidiMetaText::OpInsert(&op, CMidiMetaEvent::kCuePoint, pMeasure, 40, "cue"),
        CMidiLyricText::OpInsert(&op, pMeasure, 45, "la-"),
        CMidiMetaText::OpInsert(&op, CMidiMetaEvent::kCopyright, pMeasure, 46, "(c)"),
        CMidiTempo::OpInsert(&op, pMeasure, 50, 400000),
        CMidiSysExEvent::OpInsert(&op, pMeasure, 60, {0x7E, 0xF7}),
        CMidiSysCommon::OpInsert(&op, 0xF2, pMeasure, 70, {0x10, 0x20}),
    };
    // After a deletion is undone the event is looked up by its ID, so the test does not depend on
    // the old pointer still being the one in the measure.
    std::vector<uint32_t> ids;
    for (CMidiTrackEvent* pEvent : events) {
        ASSERT_NE(pEvent, nullptr);
        ids.push_back(pEvent->GetID());
    }
    for (size_t i = 0; i < events.size(); ++i) {
        CMidiTrackEvent* pEvent = events[i];
        // Asked of the event while it is still in place, as is the name below. It need not be
        // pMeasure: the tempo sits in the tempo track's measure.
        CMidiMeasure* pHome = pEvent->GetMeasure();
        const std::string strName = std::to_string(pEvent->GetEventType()) + "/" + std::to_string(pEvent->GetSubType());
        test::ExpectUndoRedoDump(
            f.document, [&](CScoreOperator& o) { pEvent->OpRemove(&o); }, "deleting " + strName);
        // Undone again, so that the next deletion starts from the whole model.
        ASSERT_TRUE(f.document.UndoManager().Undo());
        ASSERT_NE(pHome->GetEventByID(ids[i]), nullptr) << strName;
    }
    // The cast gives null for any other class, so this also checks that the event came back as a
    // number event and not just under the same ID.
    auto* pNumber = dynamic_cast<CMidiMetaNumber*>(pMeasure->GetEventByID(ids[1]));
    ASSERT_NE(pNumber, nullptr);
    EXPECT_EQ(pNumber->GetValue(), 3u) << "the deletion undone gives the value back";
}

TEST(MidiMetaUndo, ParametersRecordOnlyRealChanges)
{
    MetaFixture f;
    CScoreOperator& op = f.Op();
    CMidiMeasure* pMeasure = f.Measure(1, 0);
    auto* pText = CMidiMetaText::OpInsert(&op, CMidiMetaEvent::kText, pMeasure, 0, "abc");
    auto* pNumber = CMidiMetaNumber::OpInsert(&op, CMidiMetaEvent::kSequenceNumber, pMeasure, 0, 7);
    auto* pSMPTE = CMidiMetaSMPTE::OpInsert(&op, pMeasure, 0, {});
    auto* pKey = CMidiMetaKeySignature::OpInsert(&op, pMeasure, 0, 1, 0);
    auto* pSysEx = CMidiSysExEvent::OpInsert(&op, pMeasure, 0, {0x01, 0xF7});
    ASSERT_TRUE(pText && pNumber && pSMPTE && pKey && pSysEx);
    // Counted after the insertions, which have added steps of their own.
    const int32_t nSteps = f.Steps();

    // A parameter fetched from the event carries its present value, so handing it straight back is
    // an edit without a change.
    auto pTextParam = pText->GetParam(5);
    EXPECT_FALSE(pText->SetParam(&op, pTextParam.get())) << "the same text opens nothing";
    auto pNumberParam = pNumber->GetParam(5);
    pNumber->SetParam(&op, pNumberParam.get());
    auto pSysExParam = pSysEx->GetParam(5);
    // This is the hex form of the bytes the event was made with, {0x01, 0xF7}, so going through
    // text must not count as a change either.
    ASSERT_TRUE(pSysExParam->Set("01 F7"));
    pSysEx->SetParam(&op, pSysExParam.get());
    EXPECT_EQ(f.Steps(), nSteps) << "the same values record nothing";

    // The comparison with the present value is made on the SetParam path. A direct caller of
    // OpChangeText gets a step even when nothing differs.
    pText->OpChangeText(&op, "abc");
    EXPECT_EQ(f.Steps(), nSteps + 1) << "the edit itself records even the same text";

    // The value one past the range is not refused: Set and SetParam both answer true, and 60 is
    // stored as 59.
    auto pMinutes = pSMPTE->GetParam(6);
    ASSERT_TRUE(pMinutes->Set("60"));
    ASSERT_TRUE(pSMPTE->SetParam(&op, pMinutes.get()));
    EXPECT_EQ(pSMPTE->GetOffset().nMinutes, 59) << "the parameter keeps minutes to 59";

    auto pTonality = pKey->GetParam(6);
    ASSERT_TRUE(pTonality->Set("1"));
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { EXPECT_TRUE(pKey->SetParam(&o, pTonality.get())); }, "to minor");
    EXPECT_EQ(std::string(pKey->GetParamString(6, kMidiPlayTime).GetString()), "minor");
    // Undo and redo are repeated by hand to see that the displayed text follows the stored
    // tonality, 0 reading as major and 1 as minor.
    ASSERT_TRUE(f.document.UndoManager().Undo());
    EXPECT_EQ(std::string(pKey->GetParamString(6, kMidiPlayTime).GetString()), "major");
    ASSERT_TRUE(f.document.UndoManager().Redo());

    auto* pTempo = CMidiTempo::OpInsert(&op, pMeasure, 0, 500000);
    ASSERT_NE(pTempo, nullptr);
    auto pBPM = pTempo->GetParam(5);
    // The parameter counts beats per minute, the event microseconds per quarter note: 60,000,000 /
    // 60 = 1,000,000. The 500000 it was inserted with is 120 beats per minute.
    ASSERT_TRUE(pBPM->Set("60"));
    EXPECT_TRUE(pTempo->SetParam(&op, pBPM.get())) << "a changed tempo answers true";
    EXPECT_EQ(pTempo->GetTempo(), 1000000);
    EXPECT_FALSE(pTempo->SetParam(&op, pBPM.get())) << "the same tempo again changes nothing";
}

TEST(MidiMetaUndo, EndOfTrackIsNotCopied)
{
    MetaFixture f;
    CMidiTrack* pTrack = f.pPart->GetTrack(1);
    // GetPart(0) is the part the fixture added, so the end-of-track event made here is the one
    // pTrack returns below.
    f.document.Midi().GetPart(0)->GetTrack(1)->OpUpdateEOT(&f.Op(), true);
    ASSERT_NE(pTrack->GetEOT(), nullptr);
    EXPECT_EQ(pTrack->GetEOT()->OpInsertCopy(&f.Op(), f.Measure(1, 0), 0), nullptr);
}

TEST(MidiMetaUndo, TempoOnMeasureStartInsertsAndChanges)
{
    MetaFixture f;
    CMidiSystem* pSystem = f.pPart->GetSystem(2);
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pSystem->OpChangeTempoOnMeasureStart(&o, 400000); }, "inserted");
    // Asking one tick after the start of the system finds the tempo that sits exactly on it.
    CMidiTempo* pTempo = f.document.Midi().GetLastTempoForTime(pSystem->GetStartTime() + 1);
    ASSERT_NE(pTempo, nullptr);
    EXPECT_EQ(pTempo->GetTempo(), 400000);
    // System 3 has no tempo of its own, so the call changes the one in force there, set at system
    // 2, and inserts nothing. That is why pTempo, fetched earlier, reads 300000 afterwards.
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { f.pPart->GetSystem(3)->OpChangeTempoOnMeasureStart(&o, 300000); },
        "the tempo in force changed");
    EXPECT_EQ(pTempo->GetTempo(), 300000);
}

TEST(MidiMetaUndo, TimeSignatureMarkersStopTheRunOfASignature)
{
    MetaFixture f;
    CScoreOperator& op = f.Op();
    CMidiTimeSignature* pThird = f.pPart->GetSystem(2)->OpChangeTimeSignature(&op, 2, 4);
    ASSERT_NE(pThird, nullptr) << "a changed signature gets its marker";
    f.pPart->GetSystem(2)->SetSignature(4, 4, 120, 8);
    EXPECT_EQ(f.pPart->GetSystem(2)->GetSignatureEvent(), pThird) << "the marker stays with the values";
    // A signature runs on to the following systems until one has its own marker. Here system 1
    // turns to 3, system 2 stops the run with its 4, and system 3 follows system 2.
    f.pPart->GetSystem(1)->SetSignature(3, 4, 120, 8);
    EXPECT_EQ(f.pPart->GetSystem(1)->GetSignature().nNumerator, 3);
    EXPECT_EQ(f.pPart->GetSystem(2)->GetSignature().nNumerator, 4) << "the third holds its own marker";
    EXPECT_EQ(f.pPart->GetSystem(3)->GetSignature().nNumerator, 4);
    ASSERT_NE(f.pPart->GetSystem(1)->GetSignatureEvent(), nullptr);

    CMidiTimeSignature* pSecond = f.pPart->GetSystem(1)->GetSignatureEvent();
    test::ExpectUndoRedoDump(
        f.document,
        [&](CScoreOperator& o) {
            // Works on a copy with only the numerator replaced, so that the other values of the
            // signature go back unchanged.
            CMidiTimeSignatureData data = pSecond->GetSignature();
            data.nNumerator = 5;
            pSecond->OpChangeSignature(&o, data);
        },
        "the signature through its event");
    EXPECT_EQ(f.pPart->GetSystem(1)->GetSignature().nNumerator, 5);
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { f.pPart->GetSystem(3)->OpChangeTimeSignature(&o, 7, 8); },
        "a signature that makes a marker");
}

TEST(MidiMetaUndo, KeySignatureOfThePreviousSystemEndsThisSystemsOwn)
{
    MetaFixture f;
    CMidiSystem* pFirst = f.pPart->GetSystem(0);
    CMidiSystem* pSecond = f.pPart->GetSystem(1);
    pFirst->SetKeySignature(1, 2, 0);
    pSecond->SetKeySignature(1, -1, 0);
    CMidiMetaKeySignature* pOwn = pSecond->GetKeySignature(1);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->GetMeasure(), f.Measure(1, 1));
    // These are the values of the first system, so the second needs no event of its own: its own
    // is removed and the lookup falls back to the earlier one.
    pSecond->SetKeySignature(1, 2, 0);
    EXPECT_EQ(f.Measure(1, 1)->GetNextEvent(nullptr, CMidiTrackEvent::kMeta, CMidiMetaEvent::kKeySignature), nullptr);
    EXPECT_EQ(pSecond->GetKeySignature(1), pFirst->GetKeySignature(1)) << "the earlier key runs on";
    // GetKeySignature(1) on this system now yields the first system's event. Removal must keep to
    // this system's own measure, or it would delete that one.
    pSecond->RemoveKeySignature(1);
    EXPECT_NE(pFirst->GetKeySignature(1), nullptr) << "an earlier system's key stays";

    // This call names no track. Track 2, which had no key set before, is checked afterwards to
    // show that it got one too.
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pSecond->OpChangeKeySignature(&o, -2, 1); }, "every measure's key");
    EXPECT_EQ(f.Measure(2, 1)->GetKeySignature(false)->GetKey(), -2);
}

TEST(MidiMetaUndo, TrackNamesNameTheirTrack)
{
    MetaFixture f;
    CScoreOperator& op = f.Op();
    CMidiTrack* pTrack = f.pPart->GetTrack(1);
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pTrack->OpSetName(&o, "Violin"); }, "named by a new event");
    EXPECT_EQ(std::string(pTrack->GetName().GetString()), "Violin");
    CMidiMetaText::OpInsert(&op, CMidiMetaEvent::kTrackName, f.Measure(1, 2), 0, "Second");
    EXPECT_EQ(std::string(pTrack->GetName().GetString()), "Violin") << "a second track name does not rename";
    // The track has its name event by now, so the same call that made an event above changes the
    // existing one here.
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator& o) { pTrack->OpSetName(&o, "Viola"); }, "renamed through its event");
    EXPECT_EQ(std::string(pTrack->GetName().GetString()), "Viola");
}

TEST(MidiMetaUndo, AutomaticTempoChangesAtOneOffsetKeepTheLast)
{
    MetaFixture f;
    CMidiMeasure* pTempoMeasure = f.Measure(0, 0);
    // The fermata group that made the automatic tempo changes.
    test::TestNoteGroup owner(kMidiFermataGroup);
    CMidiNoteGroup* pOwner = &owner;
    // The fixed IDs let the test ask the measure for each event after the repair without touching
    // pEarlier, which is no longer in the measure by then.
    auto* pWritten = new CMidiTempo(901);
    auto* pEarlier = new CMidiTempo(902);
    auto* pLater = new CMidiTempo(903);
    pEarlier->SetAutomaticOwner(pOwner);
    pLater->SetAutomaticOwner(pOwner);
    // All three share offset 60, so only the order of insertion makes pLater the later one.
    for (CMidiTempo* pTempo : {pWritten, pEarlier, pLater}) {
        pTempo->SetTimes(60, 60);
        pTempoMeasure->InsertEvent(pTempo);
    }
    pTempoMeasure->RepairOverlappedFermatas();
    EXPECT_NE(pTempoMeasure->GetEventByID(901), nullptr) << "a written tempo stays";
    EXPECT_EQ(pTempoMeasure->GetEventByID(902), nullptr) << "the earlier automatic tempo goes";
    EXPECT_NE(pTempoMeasure->GetEventByID(903), nullptr);
    // Locals are destroyed in reverse order, so owner goes before the fixture whose measure still
    // holds pLater. Without this the event would be left pointing at a destroyed group.
    pLater->SetAutomaticOwner(nullptr);
}

} // namespace
} // namespace vq
