/*
 * Checks how notes are given their instrument from the program changes before them, over a whole
 * part and over a single track. The fixture's helpers fill the first system; the tests make
 * several instruments on one device and channel, start the notes on one that no program change
 * names, and expect the correction to replace it.
 */
#include "MIDI/MidiInstrument.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiNote.h"
#include "MIDI/MidiProgramChange.h"
#include "MIDI/MidiSystem.h"
#include "Support/MidiTestDocument.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using namespace vq::test;

struct CorrectInstrumentsTest : ::testing::Test
{
    // Stays above pPart, whose initialiser adds the part to it: members are initialised in the
    // order of their declaration.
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
        // The event is tied to its program through the instrument; no program number is set on it
        // here.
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
    // At 100 on track 2 the latest change is pSeven at 50, and on track 1 it is pFive at 0. At 10
    // track 2 has none yet, so pFive from track 1 is taken.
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
    // Called on one track alone, the correction still looks at the other: the note at 10 finds
    // pFive there.
    pPart->GetTrack(2)->CorrectInstruments(&doc.Operator());
    EXPECT_EQ(pAfter->GetInstrument(), pSeven);
    EXPECT_EQ(pBefore->GetInstrument(), pFive);
}

} // namespace
