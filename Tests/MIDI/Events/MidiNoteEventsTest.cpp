/*
 * Checks how notes live in a measure's event list: their end events, tie chains, splits at
 * barlines, instruments and undo. The fixture gives each test a document with one part of three
 * systems, one note track and a locked instrument, and AddNote files notes there. Layout turns a
 * measure into strings, so that order and offsets are compared together. The model makes, moves
 * and drops a note's end event as its duration, ties or measure change, so the tests ask for it
 * again after such changes. Offsets count from the start of the measure unless GetAbsTime is used.
 */
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// The events of a measure as "kind@offset", note ends as "end@offset".
std::vector<std::string> Layout(const CMidiMeasure& measure)
{
    // Keeps the stored order, so a comparison also shows how events at the same offset are filed.
    std::vector<std::string> items;
    for (const CMidiTrackEvent* pEvent : measure.GetEvents()) {
        const char* pszKind = pEvent->GetEventType() == CMidiTrackEvent::kNoteOff  ? "end"
                              : pEvent->GetEventType() == CMidiTrackEvent::kNoteOn ? "note"
                                                                                   : "other";
        items.push_back(std::string(pszKind) + "@" + std::to_string(pEvent->GetTime()));
    }
    return items;
}

class MidiNoteModel : public ::testing::Test
{
protected:
    MidiNoteModel()
    {
        // The track count leaves out the tempo track, which has index 0, so the one note track is
        // number 1.
        pPart = document.AddPart(3, 1);
        pTrack = pPart->GetTrack(1);
        pInstrument = test::MakeLockedInstrument(document, 0, 0);
    }
    CMidiMeasure* Measure(unsigned int nSystem) const { return pPart->GetSystem(nSystem)->GetMeasure(1); }
    CMidiNote* AddNote(unsigned int nSystem, int64_t nOffset, int64_t nDuration, int nPitch = 60)
    {
        // No test deletes the note: once inserted it is left to its measure. The instrument is set
        // on each note because the usage counts checked below count these notes.
        auto* pNote = new CMidiNote(document.Midi().GenID(), nPitch, 100, nOffset, nDuration);
        Measure(nSystem)->InsertEvent(pNote);
        pNote->SetInstrument(pInstrument);
        return pNote;
    }

    MidiTestDocument document;
    CMidiPart* pPart = nullptr;
    CMidiTrack* pTrack = nullptr;
    CMidiInstrument* pInstrument = nullptr;
};

TEST_F(MidiNoteModel, EndEventFollowsTimeAndDuration)
{
    CMidiMeasure* pMeasure = Measure(0);
    CMidiNote* pNote = AddNote(0, 100, 50);
    // The control at 160 serves as a landmark. The end at 100 + 50 = 150 is filed before it, and
    // with a duration of 80 the end moves to 180, behind it.
    pMeasure->InsertEvent(test::MakeControl(document.Midi().GenID(), 10, 5, 160));
    ASSERT_NE(pNote->GetEnd(), nullptr);
    EXPECT_EQ(pNote->GetEnd()->GetTime(), 150);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"note@100", "end@150", "other@160"}));

    pNote->SetDuration(80);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"note@100", "other@160", "end@180"}));
    // A duration of -1 leaves the note without an end event; setting 20 afterwards makes one
    // again, at 120.
    pNote->SetDuration(-1);
    EXPECT_EQ(pNote->GetEnd(), nullptr);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"note@100", "other@160"}));
    pNote->SetDuration(20);
    ASSERT_NE(pNote->GetEnd(), nullptr);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"note@100", "end@120", "other@160"}));

    // The display time moves the end's display offset only.
    pNote->SetDisplayDuration(20);
    // The display end becomes 170 + 20 = 190, past the control at 160, yet the list keeps its
    // order because it is sorted by play time.
    pNote->SetDisplayTime(170);
    EXPECT_EQ(pNote->GetEnd()->GetDisplayTime(), 190);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"note@100", "end@120", "other@160"}));

    // Out of the measure the end goes; back in a fresh one comes.
    const uint32_t nOldEnd = pNote->GetEnd()->GetID();
    // The note object survives this removal, as the test reads it and inserts it again below.
    ASSERT_TRUE(pNote->RemoveSelfFromMeasure(pMeasure, false));
    EXPECT_EQ(pNote->GetEnd(), nullptr);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"other@160"}));
    pMeasure->InsertEvent(pNote);
    ASSERT_NE(pNote->GetEnd(), nullptr);
    EXPECT_NE(pNote->GetEnd()->GetID(), nOldEnd);
    EXPECT_EQ(Layout(*pMeasure), (std::vector<std::string>{"note@100", "end@120", "other@160"}));

    // The end's messages are its note's note-off.
    EXPECT_EQ(pNote->GetEnd()->GetShortMessage(1), pNote->GetShortMessage(-1));
}

TEST_F(MidiNoteModel, DurationTextsInMeasuresBeatsAndTicks)
{
    // Lengths are built from the division, so the texts hold for any number of ticks per quarter.
    // Four quarters fill a measure and read 1:0:0000, while a single one reads 0:1:0000.
    const int64_t nQuarter = document.Midi().GetDivision();
    CMidiNote* pWhole = AddNote(0, 0, 4 * nQuarter);
    CMidiNote* pQuarter = AddNote(1, 0, nQuarter);
    EXPECT_STREQ(pWhole->GetParamString(CMidiTrackEvent::kParamDuration, kMidiPlayTime).GetString(), "1:0:0000");
    EXPECT_STREQ(pQuarter->GetParamString(CMidiTrackEvent::kParamDuration, kMidiPlayTime).GetString(), "0:1:0000");
}

TEST_F(MidiNoteModel, TieChainHasOneEndAtItsLastNote)
{
    CMidiNote* pFirst = AddNote(0, 100, 50);
    CMidiNote* pSecond = AddNote(1, 0, 50);
    CMidiNote* pThird = AddNote(2, 0, 50);
    // Tying a note to a next one takes away its own end, as the sound now stops with the last note
    // of the chain.
    pFirst->SetNextTiedNote(pSecond);
    pSecond->SetNextTiedNote(pThird);
    EXPECT_EQ(pFirst->GetEnd(), nullptr);
    EXPECT_EQ(pSecond->GetEnd(), nullptr);
    ASSERT_NE(pThird->GetEnd(), nullptr);
    EXPECT_EQ(pFirst->GetTiedEnd(), pThird->GetEnd());
    // The sum of the three durations, 50 each, and not the distance from the first start to the
    // last end, which would include the gaps.
    EXPECT_EQ(pFirst->GetTotalDuration(kMidiPlayTime), 150);
    EXPECT_EQ(Layout(*Measure(0)), (std::vector<std::string>{"note@100"}));

    CMidiDurationEndEvent* pKept = pThird->GetEnd();
    // Cutting the tie gives the second note a new end. The third keeps the very object it had and
    // forgets its previous note.
    pSecond->SetNextTiedNote(nullptr);
    ASSERT_NE(pSecond->GetEnd(), nullptr);
    EXPECT_EQ(pThird->GetEnd(), pKept);
    EXPECT_EQ(pThird->GetPrevTiedNote(), nullptr);

    // Velocities along the chain; one instrument along it.
    pFirst->SetVelocity(200, true);
    EXPECT_EQ(pSecond->GetVelocity(), 127);
    // With false only this note changes, whereas true above reached the second note too. Values
    // are held to 0 to 127: 200 became 127 and -3 becomes 0.
    pFirst->SetVelocity(-3, false);
    EXPECT_EQ(pFirst->GetVelocity(), 0);
    EXPECT_EQ(pSecond->GetVelocity(), 127);
    CMidiInstrument* pOther = test::MakeLockedInstrument(document, 5);
    // Set on the second note, the instrument reaches back to the first as well, hence a usage
    // count of 2.
    pSecond->SetInstrument(pOther);
    EXPECT_EQ(pFirst->GetInstrument(), pOther);
    EXPECT_EQ(pOther->GetNoteUsageCount(), 2);
    EXPECT_EQ(pThird->GetInstrument(), pInstrument) << "no longer tied";

    // A chain shows as one: the selection of one note is the chain's.
    pSecond->Select();
    EXPECT_TRUE(pFirst->IsSelected());
    EXPECT_FALSE(pThird->IsSelected());
}

TEST_F(MidiNoteModel, ZeroLengthNoteAtTheMeasureEndIsInvisible)
{
    CMidiMeasure* pMeasure = Measure(0);
    // An offset equal to the measure's duration lies just behind its last tick, so a note without
    // length covers nothing of the measure. The note at offset 10 has no length either and is
    // visible, so length alone does not hide a note.
    CMidiNote* pNote = AddNote(0, pMeasure->GetMeasureDuration(), 0);
    EXPECT_FALSE(pNote->IsEventVisible(kMidiPlayTime));
    EXPECT_FALSE(pNote->IsEventVisible(kMidiDisplayTime));
    CMidiNote* pInside = AddNote(0, 10, 0);
    EXPECT_TRUE(pInside->IsEventVisible(kMidiDisplayTime));
}

TEST_F(MidiNoteModel, NamesAndPitches)
{
    EXPECT_STREQ(CMidiNote::GetReadableNoteShort(61).GetString(), "C#");
    EXPECT_STREQ(CMidiNote::GetReadableNoteShort(59).GetString(), "B");
    // The arguments are octave, step of the scale and accidental. (5, 3, 1) gives 60 + 5 + 1 = 66,
    // step 7 runs on into the next octave at 72, and (12, 6, 0) would be 155 and is held to 127.
    EXPECT_EQ(CMidiNote::GetMidiPitch(5, 0, 0), 60);
    EXPECT_EQ(CMidiNote::GetMidiPitch(5, 3, 1), 66);
    EXPECT_EQ(CMidiNote::GetMidiPitch(5, 7, 0), 72);
    EXPECT_EQ(CMidiNote::GetMidiPitch(12, 6, 0), 127);
    CMidiNote note(1, CMidiTrackEvent::kNoteOn);
    note.SetPitch(300);
    EXPECT_EQ(note.GetPitch(), 127);
}

TEST_F(MidiNoteModel, NoteLengthSplitsAtMeasureEnds)
{
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    CMidiNote* pNote = AddNote(0, nMeasure - 100, 50);
    // The length is spent measure by measure: 100 ticks up to the barline, the whole second
    // measure, and 30 in the third. Each part becomes a tied note of its own.
    ASSERT_TRUE(pTrack->SetNoteLength(pNote, 100 + nMeasure + 30));
    CMidiNote* pSecond = pNote->GetNextTiedNote();
    ASSERT_NE(pSecond, nullptr);
    CMidiNote* pThird = pSecond->GetNextTiedNote();
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(pNote->GetDuration(), 100);
    EXPECT_EQ(pSecond->GetMeasure(), Measure(1));
    EXPECT_EQ(pSecond->GetDuration(), nMeasure);
    EXPECT_EQ(pThird->GetMeasure(), Measure(2));
    EXPECT_EQ(pThird->GetDuration(), 30);
    EXPECT_EQ(Layout(*Measure(2)), (std::vector<std::string>{"note@0", "end@30"}));
    // The end belongs to the last note of the chain, but its origin is the first.
    EXPECT_EQ(pThird->GetEnd()->GetOrigin(), pNote);
    EXPECT_EQ(pInstrument->GetNoteUsageCount(), 3);

    // Shorter again: the second note is reused, the third goes, the end moves behind the second.
    const uint32_t nSecondID = pSecond->GetID();
    // 100 ticks still fill the first measure and 40 remain for the second note. The third is no
    // longer needed, and its measure must be left empty, without a stray end.
    ASSERT_TRUE(pTrack->SetNoteLength(pNote, 100 + 40));
    ASSERT_NE(pNote->GetNextTiedNote(), nullptr);
    EXPECT_EQ(pNote->GetNextTiedNote()->GetID(), nSecondID);
    EXPECT_EQ(pNote->GetNextTiedNote()->GetNextTiedNote(), nullptr);
    EXPECT_EQ(Layout(*Measure(1)), (std::vector<std::string>{"note@0", "end@40"}));
    EXPECT_TRUE(Measure(2)->GetEvents().empty());
    EXPECT_EQ(pInstrument->GetNoteUsageCount(), 2);
}

// The one end of a note follows every length, within its measure and over the barline and
// back, and is filed as the note's end at each: before a note starting where it ends.
TEST_F(MidiNoteModel, NoteLengthsKeepTheNotesOneEnd)
{
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    // The end of a note that fills its measure is filed at the measure's full duration, not at
    // offset 0 of the next measure.
    const std::string strBarline = "end@" + std::to_string(nMeasure);
    CMidiNote* pNote = AddNote(0, 0, 50);
    // This note is never changed; its start at 100 and end at 150 must appear in every expected
    // layout.
    AddNote(0, 100, 50, 64);
    CMidiDurationEndEvent* pEnd = pNote->GetEnd();
    ASSERT_NE(pEnd, nullptr);
    struct Step
    {
        int64_t nLength;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // The steps run in sequence on the same note, each from the length left by the one before.
    // They end on the start of the other note, shrink to one tick, reach the barline, cross it by
    // 20 and come back.
    const Step steps[] = {
        {100, {"note@0", "end@100", "note@100", "end@150"}, {}},
        {1, {"note@0", "end@1", "note@100", "end@150"}, {}},
        {nMeasure, {"note@0", "note@100", "end@150", strBarline}, {}},
        {nMeasure + 20, {"note@0", "note@100", "end@150"}, {"note@0", "end@20"}},
        {60, {"note@0", "end@60", "note@100", "end@150"}, {}},
        {70, {"note@0", "end@70", "note@100", "end@150"}, {}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(pTrack->SetNoteLength(pNote, step.nLength)) << step.nLength;
        EXPECT_EQ(Layout(*Measure(0)), step.first) << step.nLength;
        EXPECT_EQ(Layout(*Measure(1)), step.second) << step.nLength;
        // Compared by address: the same end object is handed from note to note and never replaced,
        // and its owner is whichever note is last in the chain.
        EXPECT_EQ(pNote->GetTiedEnd(), pEnd) << step.nLength;
        EXPECT_EQ(pEnd->GetOwner(), pNote->GetLastTiedNote()) << step.nLength;
        // Both notes use the instrument, and a split adds the tied part as a third.
        EXPECT_EQ(pInstrument->GetNoteUsageCount(), step.second.empty() ? 2 : 3) << step.nLength;
    }
}

TEST_F(MidiNoteModel, NotesKeepTheirTicksWhenTheDivisionChanges)
{
    CMidiNote* pNote = AddNote(1, 20, 30);
    // A measure is 480 ticks long here, so offset 20 in the second one is tick 480 + 20 = 500.
    ASSERT_EQ(pNote->GetAbsTime(), 500);
    // At 480 ticks to the quarter a measure of four quarters takes 1920 ticks, so tick 500 now
    // falls into the first measure. The note has to change measure to keep its tick, and its end
    // lies at 500 + 30.
    document.Midi().OpChangeDivision(&document.Operator(), 480);
    EXPECT_EQ(pNote->GetAbsTime(), 500);
    EXPECT_EQ(pNote->GetMeasure(), Measure(0));
    EXPECT_EQ(pNote->GetTotalDuration(kMidiPlayTime), 30);
    ASSERT_NE(pNote->GetEnd(), nullptr);
    EXPECT_EQ(pNote->GetEnd()->GetTime(), 530);
}

TEST_F(MidiNoteModel, LastProgramOnTheSameDeviceAndChannel)
{
    CMidiInstrument* pOther = test::MakeLockedInstrument(document, 7);
    const auto addProgram = [&](unsigned int nSystem, int64_t nOffset, CMidiInstrument* pWith) {
        auto* pProgram = new CMidiProgramChange(document.Midi().GenID());
        pProgram->SetTimes(nOffset, nOffset);
        Measure(nSystem)->InsertEvent(pProgram);
        pProgram->SetInstrument(pWith);
        return pProgram;
    };
    CMidiProgramChange* pEarly = addProgram(0, 10, pInstrument);
    CMidiProgramChange* pLater = addProgram(1, 10, pInstrument);
    // The latest of the three programs, but on channel 7. The first lookup below, for channel 0,
    // must pass over it and find pLater.
    addProgram(1, 50, pOther);
    const int64_t nLaterTime = pLater->GetAbsTime();
    EXPECT_EQ(pTrack->GetLastProgramForTime(nLaterTime + 100, 0, 0), pLater);
    EXPECT_EQ(pTrack->GetLastProgramForTime(nLaterTime - 1, 0, 0), pEarly);
    EXPECT_EQ(pPart->GetLastProgramForTime(nLaterTime + 100, 7, 0)->GetInstrument(), pOther);
    EXPECT_EQ(pPart->GetLastProgramForTime(nLaterTime + 100, 3, 0), nullptr) << "never another channel's";
    // Tick 5 lies before the earliest program at 10, and the answer is null.
    EXPECT_EQ(pTrack->GetLastProgramForTime(5, 0, 0), nullptr);
}

TEST_F(MidiNoteModel, ParametersOfAFileNote)
{
    CMidiNote* pFirst = AddNote(0, 100, 50);
    CMidiNote* pSecond = AddNote(1, 0, 50);
    pFirst->SetNextTiedNote(pSecond);
    pFirst->SetVelocities(90, 70, true);
    auto pParam = pFirst->GetParam(CMidiTrackEvent::kParamP1);
    auto* pVelocity = dynamic_cast<CMidiNumericParam*>(pParam.get());
    ASSERT_NE(pVelocity, nullptr);
    EXPECT_EQ(pVelocity->GetValue(), 70) << "starts from the display velocity";
    // The parameter carries one number, but setting it writes both the play and the display
    // velocity, on every note of the chain.
    pVelocity->SetValue(30);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { ASSERT_TRUE(pFirst->SetParam(&op, pVelocity)); },
        "velocity along the chain");
    EXPECT_EQ(pSecond->GetVelocity(), 30);
    EXPECT_EQ(pSecond->GetDisplayVelocity(), 30);

    // A string parameter does not fit the pitch. The refusal must leave no operation open, which
    // the depth of 0 shows, and no step on the undo stack.
    CMidiStringParam text(CString("Pitch"), CString("x"), pFirst, CMidiTrackEvent::kParamPitch, 4);
    const int32_t nSteps = document.UndoManager().GetUndoStackLength();
    EXPECT_FALSE(pFirst->SetParam(&document.Operator(), &text));
    EXPECT_EQ(document.Operator().GetDepth(), 0);
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), nSteps);
}

TEST_F(MidiNoteModel, NoteEditsUndoAndRedo)
{
    CMidiNote* pNote = AddNote(0, 100, 50, 64);
    CMidiNote* pTied = AddNote(1, 0, 40, 64);
    CMidiNote* pTail = AddNote(1, 200, 30, 67);
    pNote->SetNextTiedNote(pTied);
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& op) {
            // These two edits are wrapped in an operation by the caller, while OpInsert and
            // OpRemove below are called bare and still make an undo step of their own.
            op.BeginOperation(1);
            pNote->OpChangeNote(&op, 66, 20);
            op.FinishOperation();
        },
        "pitch and velocity on a chain");
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& op) {
            op.BeginOperation(1);
            // A length of 30 starting 10 ticks before a barline leaves 20 ticks beyond it.
            pTail->OpChangeTimeAndDuration(&op, nMeasure - 10, 30);
            op.FinishOperation();
        },
        "a note moved across a barline");
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { CMidiNote::OpInsert(&op, Measure(2), pInstrument, 10, 20, 70, 80); },
        "a note inserted");
    // Fetched from the measure after the insertion was undone and redone. Nothing else was put in
    // the third measure, so it is event 0.
    CMidiNote* pInserted = dynamic_cast<CMidiNote*>(Measure(2)->GetEvent(0));
    ASSERT_NE(pInserted, nullptr);
    EXPECT_EQ(pInserted->GetPitch(), 70);
    EXPECT_EQ(pInserted->GetDuration(), 20);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pInserted->OpRemove(&op); }, "a file note removed");
}

} // namespace
} // namespace vq
