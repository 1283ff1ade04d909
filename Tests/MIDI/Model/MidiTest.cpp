/*
 * Exercises the MIDI model as the owner of parts and as the link to the playback engine, the score
 * and the undo history. Tests of plain values use a bare CMidi, while those that need ids,
 * instruments or hints go through a test document. The engine tests put a recording engine in
 * place and read back the messages and the state it received. The tests on parts, play range and
 * division compare indices and tick times, which all follow from the order of parts and the
 * lengths of their systems.
 */
#include "MIDI/Model/Midi.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiTestDocument.h"
#include "Support/RecordingMidiEngine.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

TEST(Midi, NewModelHasItsDefaults)
{
    CMidi midi;
    EXPECT_EQ(midi.GetDivision(), 120);
    EXPECT_EQ(midi.GetNumParts(), 0);
    EXPECT_EQ(midi.GetLVol(0), 65535u);
    EXPECT_EQ(midi.GetRVol(31), 65535u);
    // Volume slots run from 0 to 31; an index outside that range reads as 0 and not as the full
    // 65535.
    EXPECT_EQ(midi.GetRVol(32), 0u);
    EXPECT_EQ(midi.GetRVol(-1), 0u);
    EXPECT_EQ(midi.GetTransposition(), 0);
    EXPECT_EQ(midi.GetSnapCommand(), 22404u);
    EXPECT_EQ(midi.GetSnapDuration(), 1);
    EXPECT_EQ(midi.GetEditMarkTime(), -1);
    EXPECT_EQ(midi.GetPlayStartTime(), 0);
    EXPECT_EQ(midi.GetPlayEndTime(), 1);
    EXPECT_EQ(midi.GenID(), 0u) << "no document, no ids";
    EXPECT_EQ(midi.GetTempoTrack(), nullptr);
    EXPECT_EQ(midi.GetStringForTime(100), CString());
}

TEST(Midi, ValuesAndConversions)
{
    CMidi midi;
    // Values outside -24 to 24 are cut to the nearer limit, and the limits themselves pass
    // unchanged.
    for (const auto& [nIn, nOut] : {std::pair{-30, -24}, {25, 24}, {-24, -24}, {7, 7}}) {
        midi.SetTransposition(nIn);
        EXPECT_EQ(midi.GetTransposition(), nOut) << nIn;
    }
    struct Case
    {
        int64_t nDivision;
        int nValue;
        int64_t nTicks;
    };
    // Value 1 is eight divisions and each step up halves it: 120 * 8 = 960, value 4 gives 960 / 8
    // = 120, value 6 gives 960 / 32 = 30. Values such as 0 and 99, outside the table, give 0.
    for (const Case& c : {Case{120, 1, 960}, {120, 4, 120}, {120, 6, 30}, {480, 3, 960}, {120, 0, 0}, {120, 99, 0}})
        EXPECT_EQ(CMidi::GetMidiTime(c.nDivision, c.nValue), c.nTicks) << c.nDivision << " " << c.nValue;
    // 480 ticks at 120 per quarter are four quarters of 500000 microseconds, so 2000 milliseconds.
    EXPECT_EQ(CMidi::GetMSTime(120, 480, 500000), 2000);
    EXPECT_EQ(CMidi::GetMSTime(480, 1, 500000), 1) << "1.04 truncated";
    // A division of 0 returns 0 instead of dividing by it.
    EXPECT_EQ(CMidi::GetMSTime(0, 1, 500000), 0);
}

TEST(Midi, SnapGridFollowsTheCommand)
{
    struct Case
    {
        int64_t nDivision;
        uint32_t nCommand;
        int64_t nSnap;
    };
    // The grid scales with the division and is cut to whole ticks: command 22410 gives 10 at
    // division 120 and 2 at 24. Command 1 gives 3 at 120 but 0 at 24, so code that divides by the
    // snap duration must expect zero.
    const Case cases[] = {{120, 22401, 1},  {120, 22402, 480}, {120, 22406, 120}, {120, 22405, 40},
                          {120, 22410, 10}, {120, 1, 3},       {24, 1, 0},        {24, 22410, 2}};
    for (const Case& c : cases) {
        // A new model for each case keeps one command from affecting the next.
        CMidi midi;
        midi.SetDivision(c.nDivision);
        midi.SetNoteSnap(c.nCommand);
        EXPECT_EQ(midi.GetSnapCommand(), c.nCommand);
        EXPECT_EQ(midi.GetSnapDuration(), c.nSnap) << c.nDivision << " " << c.nCommand;
    }
}

TEST(Midi, InstrumentForAChannel)
{
    MidiTestDocument document;
    // Channels count from zero, so 9 is the General MIDI percussion channel and comes back flagged
    // as such.
    for (const auto& [nChannel, bPercussion] : {std::pair<uint8_t, bool>{9, true}, {2, false}}) {
        CMidiInstrument* pInstrument = document.Midi().CreateInstrumentForChannel(nChannel);
        ASSERT_NE(pInstrument, nullptr);
        EXPECT_EQ(pInstrument->GetChannel(), nChannel);
        EXPECT_EQ(pInstrument->GetPercussion(), bPercussion) << int(nChannel);
        EXPECT_EQ(pInstrument->GetDevice(), 0);
        EXPECT_EQ(pInstrument->GetOwnBasicInstrument(), 0);
        EXPECT_TRUE(pInstrument->GetLock());
        // The instrument can also be found by its id, so creating it has entered it in the
        // document's list.
        EXPECT_EQ(document.Midi().LookupInstrument(pInstrument->GetID()), pInstrument);
    }
    CMidi alone;
    EXPECT_EQ(alone.CreateInstrumentForChannel(1), nullptr);
}

TEST(Midi, StoppingReleasesThePedalsOfEveryInstrument)
{
    using Sent = std::vector<uint32_t>;
    // Declared before the document, so it is destroyed after it and still exists while the
    // document is torn down.
    test::RecordingMidiEngine playback;
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    midi.CreateInstrumentForChannel(3);
    midi.CreateInstrumentForChannel(9)->SetDevice(2);
    // The low byte is the status, B3 being a control change on channel 3. Then come controller
    // 0x40, the sustain pedal, value 0 for released, and the device in the top byte. The second
    // word is therefore channel 9 on device 2.
    const Sent pedalsOff{0x000040B3, 0x020040B9};

    // Drops whatever the setup sent, so the comparison sees only what starting and stopping send.
    playback.ClearSentMessages();
    midi.StartPlayback();
    ASSERT_TRUE(midi.IsPlaying());
    midi.StopPlayback();
    EXPECT_FALSE(midi.IsPlaying());
    EXPECT_EQ(playback.GetSentMessages(), pedalsOff);

    playback.ClearSentMessages();
    midi.StopPlayback();
    EXPECT_EQ(playback.GetSentMessages(), pedalsOff) << "also when nothing plays";

    playback.ClearSentMessages();
    CMidi alone;
    alone.StopPlayback();
    EXPECT_TRUE(playback.GetSentMessages().empty()) << "no instrument list";
}

TEST(Midi, RecordingTakesTheEngineWithoutStartingIt)
{
    test::RecordingMidiEngine playback;
    MidiTestDocument playing;
    MidiTestDocument recording;
    playing.Midi().StartPlayback();
    ASSERT_TRUE(playing.Midi().IsPlaying());

    recording.Midi().StartRecording(kRecordStep);
    // The state is made through the engine, so under the recording engine it has the test's type
    // and can be asked which halves it holds.
    auto* pState = dynamic_cast<test::RecordingMidiState*>(recording.Midi().GetState());
    ASSERT_NE(pState, nullptr);
    EXPECT_TRUE(pState->HasPlayState());
    EXPECT_TRUE(pState->HasRecState());
    // The engine holds one current state; taking it for recording is what ends playback in the
    // other document.
    EXPECT_EQ(playback.GetState(), pState);
    EXPECT_FALSE(playing.Midi().IsPlaying()) << "the engine stopped the other model";
    EXPECT_FALSE(recording.Midi().IsPlaying());

    recording.Midi().StartRecording(kRecordRealTime);
    EXPECT_EQ(recording.Midi().GetState(), pState) << "the same state again";
}

TEST(Midi, InsertingAndRemovingPartsRenumbersAndHints)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    CMidiPart* pFirst = document.AddPart(0, 1);
    CMidiPart* pSecond = document.AddPart(0);
    document.Hints().clear();

    CMidiPart* pNew = midi.InsertNewPart(0);
    EXPECT_EQ(pNew->GetIndex(), 0);
    EXPECT_EQ(pFirst->GetIndex(), 1);
    EXPECT_EQ(pSecond->GetIndex(), 2);
    // The new part brings one track and takes number 0; the first part has two tracks, 1 and 2, so
    // the second part begins at 3.
    EXPECT_EQ(pFirst->GetFirstTrackNumber(), 1);
    EXPECT_EQ(pSecond->GetFirstTrackNumber(), 3);
    const std::vector<MidiTestDocument::Hint> inserted = {{9, 0}, {6, 0}};
    EXPECT_EQ(document.Hints(), inserted) << "the part once, then its tempo track";
    EXPECT_EQ(midi.GetPartByID(pNew->GetID()), pNew);

    document.Hints().clear();
    // Read before the removal, so that nothing is needed from the part afterwards; the removal
    // hints carry this id.
    const uint32_t nID = pNew->GetID();
    midi.RemovePart(pNew, true);
    const std::vector<MidiTestDocument::Hint> removed = {{7, nID}, {8, nID}};
    EXPECT_EQ(document.Hints(), removed);
    EXPECT_EQ(pFirst->GetIndex(), 0);
    EXPECT_EQ(pSecond->GetIndex(), 1);
    EXPECT_EQ(pSecond->GetFirstTrackNumber(), 2);

    document.Hints().clear();
    // This part was never inserted in the model, so asking to remove it must leave the list alone
    // and send no hint.
    CMidiPart foreign(99, &midi);
    midi.RemovePart(&foreign, false);
    EXPECT_TRUE(document.Hints().empty());
}

TEST(Midi, LinkingAScore)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(1, 2);
    CScore& score = whole.Finish();
    MidiTestDocument document;
    CMidi& midi = document.Midi();

    midi.SetNewCorrespondingScore(&score);
    EXPECT_EQ(midi.GetCorrespondingScore(), &score);
    EXPECT_EQ(score.GetCorrespondingMidi(), &midi);
    // Linking converts the score: its one part becomes the model's.
    ASSERT_EQ(midi.GetNumParts(), 1);
    CMidiPart* pPart = midi.GetPart(0);
    EXPECT_EQ(pPart->GetCorrespondingPart(), score.GetParts()[0]);

    midi.SetNewCorrespondingScore(&score);
    ASSERT_EQ(midi.GetNumParts(), 1) << "relinking the linked score rebuilds nothing";
    EXPECT_EQ(midi.GetPart(0), pPart);

    midi.SetNewCorrespondingScore(nullptr);
    EXPECT_EQ(midi.GetCorrespondingScore(), nullptr);
    // Both directions of the link are cleared together; otherwise the score would still point at
    // the model after the unlink.
    EXPECT_EQ(score.GetCorrespondingMidi(), nullptr) << "the score keeps no pointer to the model";
    EXPECT_EQ(midi.GetNumParts(), 1) << "unlinking keeps the parts";
}

TEST(Midi, PlayRangeInMeasuresOfTheData)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    document.AddPart(4);
    struct Case
    {
        int nFirst;
        int nLast;
        int64_t nStart;
        int64_t nEnd;
    };
    // Measures count from zero and the last one is included. 5 and 2 are put in order and 5 is cut
    // to the final measure, 3, which gives 2 * 480 = 960 to 4 * 480 = 1920.
    for (const Case& c : {Case{5, 2, 960, 1920}, {0, 0, 0, 480}, {1, 1, 480, 960}, {3, 9, 1440, 1920}}) {
        midi.SetPlayRange(c.nFirst, c.nLast, false, false);
        EXPECT_EQ(midi.GetPlayStartTime(), c.nStart) << c.nFirst << "/" << c.nLast;
        EXPECT_EQ(midi.GetPlayEndTime(), c.nEnd) << c.nFirst << "/" << c.nLast;
    }
    midi.SetPlayRange(0, 0, true, false);
    EXPECT_EQ(midi.GetPlayStartTime(), 0);
    // With the third argument true the two numbers are ignored and the range covers all the data,
    // ending one tick past 1920.
    EXPECT_EQ(midi.GetPlayEndTime(), 1921);
    EXPECT_EQ(midi.GetMaxNumSystems(), 4);
}

TEST(Midi, NeighbouringTracksAcrossParts)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    CMidiPart* pFirst = document.AddPart(1, 1);
    CMidiPart* pSecond = document.AddPart(1, 1);
    // Null stands for a place outside the list: next starts at the first track, previous at the
    // last. Stepping off either end returns null again, so a loop can start and stop with null.
    EXPECT_EQ(midi.GetNextTrack(nullptr), pFirst->GetTrack(0));
    EXPECT_EQ(midi.GetPrevTrack(nullptr), pSecond->GetTrack(1));
    EXPECT_EQ(midi.GetPrevTrack(pSecond->GetTrack(0)), pFirst->GetTrack(1));
    EXPECT_EQ(midi.GetNextTrack(pFirst->GetTrack(1)), pSecond->GetTrack(0));
    EXPECT_EQ(midi.GetNextTrack(pSecond->GetTrack(1)), nullptr);
    EXPECT_EQ(midi.GetPrevTrack(pFirst->GetTrack(0)), nullptr);
    EXPECT_EQ(midi.GetPrevPart(nullptr), pSecond);
    EXPECT_EQ(midi.GetNextPart(pSecond), nullptr);
    EXPECT_EQ(midi.GetTempoTrack(), pFirst->GetTrack(0));
}

TEST(Midi, ChangingTheDivisionMakesRoomForTheData)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    CMidiPart* pPart = document.AddPart(4);
    ASSERT_EQ(pPart->GetTotalTicks(), 1920);

    midi.OpChangeDivision(&document.Operator(), 120);
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 0) << "the present division changes nothing";

    midi.OpChangeDivision(&document.Operator(), 60);
    EXPECT_EQ(midi.GetDivision(), 60);
    // Halving the division halves a 4/4 measure to 240 ticks, but the events keep their tick
    // times. Four measures would cover only 960 of the 1920 ticks, so four more are added and the
    // eighth starts at 7 * 240 = 1680.
    EXPECT_EQ(pPart->GetNumSystems(), 8) << "240-tick measures to cover 960 more ticks";
    EXPECT_EQ(pPart->GetTotalTicks(), 1920);
    EXPECT_EQ(pPart->GetLastSystem()->GetStartTime(), 1680);
    // The new division and the added systems form one undo step, so a single undo takes both back.
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 1);

    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(midi.GetDivision(), 120);
    EXPECT_EQ(pPart->GetNumSystems(), 4);
    EXPECT_EQ(pPart->GetTotalTicks(), 1920);
}

} // namespace
} // namespace vq
