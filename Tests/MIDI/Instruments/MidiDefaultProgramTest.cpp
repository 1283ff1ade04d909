/*
 * Checks when a track gains, keeps and loses its default program changes. The fixture links one
 * track of a part to a score staff and leaves the other unlinked, and both share one locked
 * instrument with program 30. Notes put into the linked track bring the program change in, and
 * removing the last of them takes it out again, while the unlinked track gets one only through an
 * explicit call. That explicit insertion and removal also run through undo and redo.
 */
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

class MidiDefaultProgram : public ::testing::Test
{
protected:
    MidiDefaultProgram()
    {
        whole.AddPart(1, 1);
        CScore& score = whole.Finish();
        pStaff = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0);
        pPart = document.AddPart(2, 2);
        pStaffTrack = pPart->GetTrack(1);
        pFileTrack = pPart->GetTrack(2);
        pStaffTrack->SetCorrespondingStaff(pStaff);
        pInstrument = test::MakeLockedInstrument(document, 2, 30);
    }
    // Unlinks the staff while both sides still exist: members go in reverse order of declaration,
    // so the document with its track is destroyed before the score that holds the staff.
    ~MidiDefaultProgram() override { pStaffTrack->SetCorrespondingStaff(nullptr); }

    // The note goes into its measure before it gets the instrument, so SetInstrument works on a
    // note that already belongs to the track whose usage count the tests read.
    CMidiNote* AddNote(CMidiTrack* pTrack, unsigned int nSystem, int64_t nOffset)
    {
        auto* pNote = new CMidiNote(document.Midi().GenID(), 60, 90, nOffset, 10);
        pPart->GetSystem(nSystem)->GetMeasureByTrack(pTrack)->InsertEvent(pNote);
        pNote->SetInstrument(pInstrument);
        return pNote;
    }
    static std::vector<CMidiProgramChange*> Programs(const CMidiTrack& track)
    {
        std::vector<CMidiProgramChange*> programs;
        for (CMidiTrackEvent* p = track.GetNextEvent(nullptr, CMidiTrackEvent::kProgramChange, 0); p;
             p = track.GetNextEvent(p, CMidiTrackEvent::kProgramChange, 0))
            programs.push_back(dynamic_cast<CMidiProgramChange*>(p));
        return programs;
    }

    test::WholeScoreBuilder whole;
    CStaff* pStaff = nullptr;
    MidiTestDocument document;
    CMidiPart* pPart = nullptr;
    CMidiTrack* pStaffTrack = nullptr;
    CMidiTrack* pFileTrack = nullptr;
    CMidiInstrument* pInstrument = nullptr;
};

TEST_F(MidiDefaultProgram, StaffTrackKeepsOneDefaultProgramChangePerInstrument)
{
    CMidiNote* pNote = AddNote(pStaffTrack, 1, 40);
    std::vector<CMidiProgramChange*> programs = Programs(*pStaffTrack);
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_TRUE(programs[0]->IsDefault());
    // The note lies in the second system, yet the program change stands at time 0 of the first
    // measure, so it also precedes the earlier note added next.
    EXPECT_EQ(programs[0]->GetMeasure(), pStaffTrack->GetFirstMeasure());
    EXPECT_EQ(programs[0]->GetTime(), 0);
    EXPECT_EQ(programs[0]->GetInstrumentType(), 30);
    // The note and the default program change count as one use each, which gives 2; the second
    // note makes it 3 without a second program change.
    EXPECT_EQ(pStaffTrack->GetInstrumentUsage(pInstrument), 2);
    CMidiNote* pSecond = AddNote(pStaffTrack, 0, 10);
    EXPECT_EQ(Programs(*pStaffTrack).size(), 1u);
    EXPECT_EQ(pStaffTrack->GetInstrumentUsage(pInstrument), 3);

    pNote->RemoveSelfFromMeasure(pNote->GetMeasure(), true);
    EXPECT_EQ(Programs(*pStaffTrack).size(), 1u);
    // Only the program change would still use the instrument now, and it does not keep itself
    // alive: the count ends at 0, not at 1.
    pSecond->RemoveSelfFromMeasure(pSecond->GetMeasure(), true);
    EXPECT_TRUE(Programs(*pStaffTrack).empty()) << "the last user takes the program change along";
    EXPECT_EQ(pStaffTrack->GetInstrumentUsage(pInstrument), 0);

    AddNote(pFileTrack, 0, 0);
    EXPECT_TRUE(Programs(*pFileTrack).empty()) << "a file track never";
}

TEST_F(MidiDefaultProgram, AutomaticProgramChangeIsFoundOrInserted)
{
    CMidiMeasure* pSecond = pPart->GetSystem(1)->GetMeasureByTrack(pFileTrack);
    // The insertion takes a time counted over the whole track, so the system's start is added to
    // land in its measure.
    const int64_t nSecondStart = pPart->GetSystem(1)->GetStartTime();
    CMidiProgramChange* pInserted = nullptr;
    test::ExpectUndoRedoDump(
        document,
        [&](CScoreOperator& op) {
            pInserted = pFileTrack->OpInsertAutoProgramChange(&op, pInstrument, nSecondStart + 20);
        },
        "inserted");
    // Read from the track again, so that the checks below do not rest on the pointer taken before
    // the undo and redo.
    pInserted = Programs(*pFileTrack).at(0);
    EXPECT_EQ(pInserted->GetMeasure(), pSecond);
    EXPECT_TRUE(pInserted->IsDefault());
    // Asking for a later time, 50 instead of 20 past the system's start, returns the program
    // change already there.
    EXPECT_EQ(pFileTrack->OpInsertAutoProgramChange(&document.Operator(), pInstrument, nSecondStart + 50), pInserted);
    EXPECT_EQ(Programs(*pFileTrack).size(), 1u);
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pFileTrack->OpRemoveAutoProgramChange(&op, pInstrument); },
        "removed while it is the instrument's only use");
    EXPECT_TRUE(Programs(*pFileTrack).empty());
}

TEST_F(MidiDefaultProgram, RemovingAllEventsKeepsDefaultProgramChangesAndEnd)
{
    AddNote(pStaffTrack, 0, 10);
    // A user in the next measure keeps the default program change in use.
    AddNote(pStaffTrack, 1, 10);
    CMidiMeasure* pFirst = pStaffTrack->GetFirstMeasure();
    // The first measure now holds the default program change, a note, an end of track and a
    // control change; only the first of these may remain.
    pFirst->InsertEvent(new CMidiMetaEOT(document.Midi().GenID()));
    pFirst->InsertEvent(test::MakeControl(document.Midi().GenID(), 10, 4, 30));
    document.Operator().BeginOperation(1);
    pFirst->OpRemoveAllEvents(&document.Operator());
    document.Operator().FinishOperation();
    // The end of track follows the last event into the next measure.
    ASSERT_EQ(pFirst->GetNumEvents(), 1);
    EXPECT_EQ(pFirst->GetEvent(0)->GetEventType(), uint32_t(CMidiTrackEvent::kProgramChange));
    ASSERT_NE(pStaffTrack->GetEOT(), nullptr);
}

} // namespace
} // namespace vq
