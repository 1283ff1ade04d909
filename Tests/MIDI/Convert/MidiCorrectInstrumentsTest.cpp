#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vq;
using namespace vq::test;

struct CorrectInstrumentsTest : ::testing::Test
{
    MidiTestDocument doc{true};
    CMidiPart* pPart = doc.AddPart(2, 2);

    CMidiInstrument* Instrument(int nChannel, int nProgram)
    {
        CMidiInstrument* pInstrument = doc.GetInstrumentList()->MakeInstrument();
        pInstrument->SetDevice(0);
        pInstrument->SetChannel(static_cast<uint8_t>(nChannel));
        pInstrument->SetBasicInstrument(static_cast<uint8_t>(nProgram));
        // Locked, so that the list keeps the channel rather than assigning one of its own.
        pInstrument->SetLock(true);
        return pInstrument;
    }
    CMidiMeasure* Measure(int nTrack)
    {
        return pPart->GetSystem(0)->GetMeasureByTrack(pPart->GetTrack(unsigned(nTrack)));
    }
    CMidiProgramChange* Program(int nTrack, int64_t nTime, CMidiInstrument* pInstrument)
    {
        auto* pEvent = new CMidiProgramChange(doc.Midi().GenID());
        pEvent->SetTimes(nTime, nTime);
        pEvent->SetInstrument(pInstrument);
        Measure(nTrack)->InsertEvent(pEvent);
        return pEvent;
    }
    CMidiNote* Note(int nTrack, int64_t nTime, CMidiInstrument* pInstrument)
    {
        auto* pNote = new CMidiNote(doc.Midi().GenID(), 60, 90, nTime, 10);
        pNote->SetInstrument(pInstrument);
        Measure(nTrack)->InsertEvent(pNote);
        return pNote;
    }
};

// A note on device 0 channel 2 takes the instrument of the latest program change there in its
// own track, else in any track; one undo step gives the instruments back.
TEST_F(CorrectInstrumentsTest, PartTakesOwnTrackFirstThenAnyTrack)
{
    CMidiInstrument* pFive = Instrument(2, 5);
    CMidiInstrument* pSeven = Instrument(2, 7);
    CMidiInstrument* pWrong = Instrument(2, 9);
    Program(1, 0, pFive);
    Program(2, 50, pSeven);
    CMidiNote* pOwn = Note(2, 100, pWrong);
    CMidiNote* pOther = Note(1, 100, pWrong);
    CMidiNote* pEarly = Note(2, 10, pWrong);
    ExpectUndoRedoDump(
        doc, [&](CScoreOperator& op) { pPart->CorrectInstruments(&op); }, "part", true);
    EXPECT_EQ(pOwn->GetInstrument(), pSeven);
    EXPECT_EQ(pOther->GetInstrument(), pFive);
    EXPECT_EQ(pEarly->GetInstrument(), pFive) << "before its own track's program change, the part's";
}

TEST_F(CorrectInstrumentsTest, TrackTakesItsOwnProgramElseThePartsLast)
{
    CMidiInstrument* pFive = Instrument(2, 5);
    CMidiInstrument* pSeven = Instrument(2, 7);
    CMidiInstrument* pWrong = Instrument(2, 9);
    Program(1, 0, pFive);
    CMidiNote* pBefore = Note(2, 10, pWrong);
    Program(2, 50, pSeven);
    CMidiNote* pAfter = Note(2, 100, pWrong);
    pPart->GetTrack(2)->CorrectInstruments(&doc.Operator());
    EXPECT_EQ(pAfter->GetInstrument(), pSeven);
    EXPECT_EQ(pBefore->GetInstrument(), pFive);
}

// Without a program change on its device and channel anywhere, an event of a file track takes
// the instrument of the track's last program change at or before it, whatever that one's channel.
TEST_F(CorrectInstrumentsTest, TrackFallsBackToItsProgramInForce)
{
    CMidiInstrument* pSeven = Instrument(2, 7);
    CMidiInstrument* pLone = Instrument(3, 9);
    Program(2, 50, pSeven);
    CMidiNote* pBefore = Note(2, 10, pLone);
    CMidiNote* pAfter = Note(2, 100, pLone);
    CMidiNote* pOther = Note(1, 100, pLone);
    pPart->GetTrack(2)->CorrectInstruments(&doc.Operator());
    EXPECT_EQ(pAfter->GetInstrument(), pSeven);
    EXPECT_EQ(pBefore->GetInstrument(), pLone) << "no program change before it: left alone";
    EXPECT_EQ(pOther->GetInstrument(), pLone) << "another track";
}

// The first program change wins over an earlier note, a note over the other users, a staff's
// voice-0 instrument over the users; nothing is made for a staff that has no instrument. A staff
// track plays its default instrument at any time.
TEST_F(CorrectInstrumentsTest, DefaultInstrumentOfATrack)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(2, 1);
    CSystemManager* pManager = whole.Finish().GetParts()[0]->GetSystemManager();
    CMidiInstrument* pStaffOwn = Instrument(4, 1);
    pManager->GetStaffRef(0)->SetInstrument(pStaffOwn, 0);
    // The second staff's voice 0 is left without an instrument for a while.
    CMidiInstrument* pKept = pManager->GetStaffRef(1)->GetInstrument(0);
    pManager->GetStaffRef(1)->SetInstrument(nullptr, 0);
    CMidiInstrument* pUser = Instrument(5, 2);
    CMidiInstrument* pNoted = Instrument(6, 3);
    CMidiInstrument* pProgram = Instrument(7, 4);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    struct Step
    {
        const char* label;
        std::function<void()> change;
        CMidiInstrument* pExpected;
    };
    const Step steps[] = {
        {"nothing", [] {}, nullptr},
        {"another user",
         [&] {
             auto* pEvent = new TestChannelEvent(doc.Midi().GenID(), CMidiTrackEvent::kControlChange, 5);
             pEvent->SetInstrument(pUser);
             Measure(1)->InsertEvent(pEvent);
         },
         pUser},
        {"staff without instrument", [&] { pTrack->SetCorrespondingStaff(pManager->GetStaffRef(1)); }, pUser},
        {"staff with one", [&] { pTrack->SetCorrespondingStaff(pManager->GetStaffRef(0)); }, pStaffOwn},
        {"off the staff", [&] { pTrack->SetCorrespondingStaff(nullptr); }, pUser},
        {"a note", [&] { Note(1, 100, pNoted); }, pNoted},
        {"a later program change", [&] { Program(1, 300, pProgram); }, pProgram},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        EXPECT_EQ(pTrack->GetDefaultInstrumentForTrack(), step.pExpected);
        EXPECT_EQ(pTrack->GetInstrumentForTrack(0), pTrack->GetCorrespondingStaff() ? step.pExpected : nullptr);
    }
    EXPECT_EQ(pManager->GetStaffRef(1)->GetInstrument(0), nullptr) << "none made";
    pManager->GetStaffRef(1)->SetInstrument(pKept, 0);
    EXPECT_EQ(pTrack->GetInstrumentForTrack(299), nullptr) << "a file track: before its program change";
    EXPECT_EQ(pTrack->GetInstrumentForTrack(300), pProgram);
    pManager->GetStaffRef(0)->SetInstrument(nullptr, 0);
}

} // namespace
