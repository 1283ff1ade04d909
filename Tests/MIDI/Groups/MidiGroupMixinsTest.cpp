/*
 * Drives groups that add notes or events to measures through three small subclasses, and checks
 * that a group's list and the measures' contents stay in step. A recalculation works on the run of
 * added notes that belongs to one measure: it reuses what is there, creates what is lacking and
 * removes what is left over. The added lists stay ordered by measure, so that such a run is one
 * index range. Deleting an added item, ending the group or unlinking its stem has to clean up on
 * both sides, and the tests follow each of these paths.
 */
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiArticulationGroup.h"
#include "MIDI/Groups/MidiEventAddingGroup.h"
#include "MIDI/Groups/MidiNoteAddingGroup.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::TestChannelEvent;

// Realises itself as a group that plays every note of a measure a second higher as well:
// the reuse protocol of the concrete ornament groups, in small.
class SecondAboveGroup : public CMidiNormalNoteAddingGroup
{
public:
    explicit SecondAboveGroup(CMidi& midi) : CMidiNormalNoteAddingGroup(kMidiTrillGroup), m_midi(midi) {}
    // Pairs the main notes lying in pMeasure, in group order, with that measure's run of added
    // notes. Two main notes over a run of one reuse the first added note and create a second; one
    // main note over a run of two reuses the first and deletes the other.
    void RecalculateGroup(CMidiMeasure* pMeasure) override
    {
        // The run is the half-open index range from nAt to nEnd. nEnd is read once, before the
        // loop inserts anything, so a note created in this pass is not taken for one to reuse.
        size_t nAt = GetFirstNoteInMeasure(pMeasure);
        const size_t nEnd = GetEndNoteInMeasure(pMeasure);
        size_t nReused = 0;
        for (CMidiNote* pMain : GetNotes()) {
            if (pMain->GetMeasure() != pMeasure)
                continue;
            if (nAt + nReused < nEnd) {
                // The object stays the same and only its values change. The pitch is set after the
                // copy, so that the copy cannot overwrite the step up.
                CMidiNote* pAdded = GetAddedNotes()[nAt + nReused];
                pAdded->CopyFrom(*pMain);
                pAdded->SetPitch(pMain->GetPitch() + 2);
            } else {
                auto* pAdded = new CMidiNote(m_midi.GenID(), *pMain);
                pAdded->SetPitch(pMain->GetPitch() + 2);
                // The owner is what tells an added note from a written one.
                pAdded->SetAutomaticOwner(this);
                pMeasure->InsertEvent(pAdded);
                InsertAddedNote(nAt + nReused, pAdded);
            }
            ++nReused;
        }
        // The end is asked for again because the insertions above move it. After two insertions
        // into an empty run at 0 it is 2, and the range from 2 to 2 removes nothing, while nEnd
        // would still be 0.
        RemoveRange(nAt + nReused, GetEndNoteInMeasure(pMeasure), true);
        // Covers the measures where the group has lost its last main note: the loop above skips
        // them when another measure is recalculated.
        RemoveNotesFromUnusedMeasures(true);
    }

private:
    // Borrowed for new ids, so the MIDI document has to outlive the group.
    CMidi& m_midi;
};

// Its recalculation does nothing, so its list changes only through Add and the calls that a test
// makes itself.
class ControllerGroup : public CMidiNormalEventAddingGroup
{
public:
    ControllerGroup() : CMidiNormalEventAddingGroup(kMidiVelocityAsModGroup) {}
    void RecalculateGroup(CMidiMeasure*) override {}
    CMidiTrackEvent* Add(CMidiMeasure* pMeasure, uint32_t id, int64_t nOffset)
    {
        auto* pEvent = new TestChannelEvent(id, CMidiTrackEvent::kControlChange, nOffset);
        pEvent->SetAutomaticOwner(this);
        pMeasure->InsertEvent(pEvent);
        // Inserting at the end of the measure's run keeps the runs whole whatever the order of the
        // calls: with A of the first measure and C of the third listed, B of the first goes to
        // index 1, before C.
        InsertAddedEvent(GetEndEventInMeasure(pMeasure), pEvent);
        return pEvent;
    }
};

// Adds nothing to its base, so that the linking of stem, group, notes and measure can be watched
// alone.
class StemGroup : public CMidiArticulationNoteAddingGroup
{
public:
    StemGroup() : CMidiArticulationNoteAddingGroup(kMidiFirstAccentGroup) {}
    void RecalculateGroup(CMidiMeasure*) override {}
};

// Gives each test an empty part of three systems with one staff. Systems count from 0, while the
// staff's track and its measure have index 1.
class MidiGroupMixins : public ::testing::Test
{
protected:
    MidiGroupMixins()
    {
        pPart = document.AddPart(3, 1);
        pTrack = pPart->GetTrack(1);
    }
    CMidiMeasure* Measure(unsigned int nSystem) const { return pPart->GetSystem(nSystem)->GetMeasure(1); }
    // The note lasts 10 ticks, so it stays inside its measure unless a test lengthens it. The
    // measure holds it from here on; a test that wants it gone removes it there with the delete
    // flag.
    CMidiNote* AddNote(unsigned int nSystem, int64_t nOffset, int nPitch = 60)
    {
        auto* pNote = new CMidiNote(document.Midi().GenID(), nPitch, 100, nOffset, 10);
        Measure(nSystem)->InsertEvent(pNote);
        return pNote;
    }
    std::vector<int> PitchesIn(unsigned int nSystem) const
    {
        std::vector<int> pitches;
        for (CMidiTrackEvent* pEvent : Measure(nSystem)->GetEvents()) {
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
                pitches.push_back(pNote->GetPitch());
        }
        // A reused note takes its main note's offset without a re-sort.
        std::sort(pitches.begin(), pitches.end());
        return pitches;
    }

    MidiTestDocument document;
    // Both pointers are borrowed from the document above.
    CMidiPart* pPart = nullptr;
    CMidiTrack* pTrack = nullptr;
};

TEST_F(MidiGroupMixins, AddedNotesAreReusedPerMeasureAndGoWhereTheGroupNoLongerActs)
{
    CMidiNote* pFirst = AddNote(0, 0, 60);
    CMidiNote* pSecond = AddNote(0, 100, 64);
    CMidiNote* pThird = AddNote(1, 0, 67);
    auto pGroup = std::make_unique<SecondAboveGroup>(document.Midi());
    for (CMidiNote* pNote : {pFirst, pSecond, pThird})
        pGroup->InsertNote(pNote);
    // Measures are recalculated in order, so the list stays ordered by measure.
    pGroup->RecalculateGroup(Measure(0));
    pGroup->RecalculateGroup(Measure(1));
    ASSERT_EQ(pGroup->GetAddedNotes().size(), 3u);
    EXPECT_EQ(pGroup->GetAddedNotes()[0]->GetMeasure(), Measure(0));
    EXPECT_EQ(pGroup->GetAddedNotes()[2]->GetMeasure(), Measure(1));
    // 60 and 64 are the main notes, 62 and 66 their copies two semitones higher.
    EXPECT_EQ(PitchesIn(0), (std::vector<int>{60, 62, 64, 66}));
    EXPECT_EQ(pGroup->GetAddedNotes()[0]->GetAutomaticOwner(), pGroup.get());

    // One main note less in the first measure: its first added note is reused, the second goes.
    CMidiNote* pReused = pGroup->GetAddedNotes()[0];
    // Leaves the group only: the note stays in the measure, so 60 is still listed below. The
    // remaining main note 64 takes over the first added note, which turns from 62 to 66.
    pGroup->RemoveNote(pFirst);
    pGroup->RecalculateGroup(Measure(0));
    ASSERT_EQ(pGroup->GetAddedNotes().size(), 2u);
    EXPECT_EQ(pGroup->GetAddedNotes()[0], pReused);
    EXPECT_EQ(PitchesIn(0), (std::vector<int>{60, 64, 66}));

    // The second measure loses its note: recalculating anywhere clears its added note.
    pGroup->RemoveNote(pThird);
    // The first measure is recalculated on purpose, although the change was in the second, to
    // reach the clearing of unused measures.
    pGroup->RecalculateGroup(Measure(0));
    EXPECT_EQ(PitchesIn(1), (std::vector<int>{67}));
    EXPECT_EQ(pGroup->GetAddedNotes().size(), 1u);

    // An added note deleted from outside leaves the list; the group's end deletes the rest.
    pGroup->RecalculateGroup(Measure(0));
    Measure(0)->RemoveEvent(pGroup->GetAddedNotes()[0], true);
    EXPECT_TRUE(pGroup->GetAddedNotes().empty());
    // With the list empty there is nothing to reuse, so the 66 is created anew.
    pGroup->RecalculateGroup(Measure(0));
    EXPECT_EQ(PitchesIn(0), (std::vector<int>{60, 64, 66}));
    pGroup.reset();
    EXPECT_EQ(PitchesIn(0), (std::vector<int>{60, 64}));
    EXPECT_FALSE(pSecond->HasNoteGroups());
}

TEST_F(MidiGroupMixins, AddedNotesGoWithTheTiedNotesSplitOffThem)
{
    // The added note starts 50 ticks before the barline. Lengthened to 100 it has 50 ticks left
    // over, which become a tied note in the second measure.
    const int64_t nMeasure = Measure(0)->GetMeasureDuration();
    for (const bool bChains : {true, false}) {
        SCOPED_TRACE(bChains ? "with chains" : "without chains");
        CMidiNote* pMain = AddNote(0, nMeasure - 50, 60);
        SecondAboveGroup group(document.Midi());
        group.InsertNote(pMain);
        group.RecalculateGroup(Measure(0));
        ASSERT_EQ(group.GetAddedNotes().size(), 1u);
        ASSERT_TRUE(pTrack->SetNoteLength(group.GetAddedNotes()[0], 100));
        ASSERT_NE(group.GetAddedNotes()[0]->GetNextTiedNote(), nullptr);
        EXPECT_EQ(PitchesIn(1), (std::vector<int>{62}));
        // With chains the tied rest in the second measure goes too; without them only the listed
        // note goes and the 62 stays there.
        group.RemoveAddedNotes(bChains);
        EXPECT_EQ(PitchesIn(0), (std::vector<int>{60}));
        EXPECT_EQ(PitchesIn(1), bChains ? std::vector<int>{} : std::vector<int>{62});
        // What stayed behind is an ordinary note now; it goes with its measure's clearing.
        while (Measure(1)->GetNumEvents() > 0)
            Measure(1)->RemoveEvent(Measure(1)->GetEvent(0), true);
        // The second round has to start from empty measures again.
        Measure(0)->RemoveEvent(pMain, true);
    }
}

TEST_F(MidiGroupMixins, AddedEventsKeepTheirRunsPerMeasure)
{
    auto pGroup = std::make_unique<ControllerGroup>();
    CMidiTrackEvent* pA = pGroup->Add(Measure(0), 901, 0);
    // C, of the last measure, is added before B and D, so that appending at the back would give
    // the wrong order.
    CMidiTrackEvent* pC = pGroup->Add(Measure(2), 903, 0);
    CMidiTrackEvent* pB = pGroup->Add(Measure(0), 902, 50);
    CMidiTrackEvent* pD = pGroup->Add(Measure(1), 904, 0);
    EXPECT_EQ(pGroup->GetAddedEvents(), (std::vector<CMidiTrackEvent*>{pA, pB, pC, pD}));
    EXPECT_EQ(pGroup->GetFirstEventInMeasure(Measure(2)), 2u);
    EXPECT_EQ(pGroup->GetEndEventInMeasure(Measure(2)), 3u);
    EXPECT_EQ(pGroup->GetFirstEventInMeasure(nullptr), 4u) << "none: the end";

    // Takes A out of the list and out of its measure; B moves up to index 0.
    EXPECT_EQ(pGroup->RemoveRange(0, 1), 0u);
    EXPECT_EQ(Measure(0)->GetNumEvents(), 1);
    EXPECT_EQ(pGroup->GetAddedEvents().front(), pB);

    // Only the measures of its notes count as used.
    CMidiNote* pNote = AddNote(2, 0);
    // The note lies in the third measure, so B and D lose their place and C stays.
    pGroup->InsertNote(pNote);
    pGroup->RemoveEventsFromUnusedMeasures();
    EXPECT_EQ(pGroup->GetAddedEvents(), (std::vector<CMidiTrackEvent*>{pC}));
    EXPECT_EQ(Measure(0)->GetNumEvents(), 0);
    EXPECT_EQ(Measure(1)->GetNumEvents(), 0);

    Measure(2)->RemoveEvent(pC, true);
    EXPECT_TRUE(pGroup->GetAddedEvents().empty()) << "an added event deleted from outside leaves the list";
    // A new event, so that the group has something to delete when it ends.
    pGroup->Add(Measure(1), 905, 0);
    pGroup.reset();
    EXPECT_EQ(Measure(1)->GetNumEvents(), 0) << "the group's end deletes its events";
    EXPECT_FALSE(pNote->HasNoteGroups());
}

TEST_F(MidiGroupMixins, AStemGroupTakesTheStemsNotesInItsOrder)
{
    test::ScoreBuilder builder(1, 1);
    CStemChunk* pStem = builder.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {0x0400, 0x0800});
    ASSERT_NE(pStem, nullptr);
    // The group finds its measure and notes through these links between score and mirror, so they
    // are made before it gets its stem.
    Measure(0)->SetCorrespondingScoreMeasure(builder.Measure(0, 0));
    CNoteBaseChunk* pLow = pStem->GetNextNote(nullptr);
    CNoteBaseChunk* pHigh = pStem->GetNextNote(pLow);
    ASSERT_NE(pHigh, nullptr);
    // The high note enters the measure first, so the order low, high can only come from the stem.
    CMidiNote* pMidiHigh = AddNote(0, 0, 72);
    CMidiNote* pMidiLow = AddNote(0, 0, 60);
    pLow->SetCorrespondingMidiNote(pMidiLow);
    pHigh->SetCorrespondingMidiNote(pMidiHigh);
    EXPECT_EQ(pLow->GetCorrespondingMidiNote(), pMidiLow);
    EXPECT_EQ(pMidiLow->GetCorrespondingScoreNote(), pLow);

    auto pGroup = std::make_unique<StemGroup>();
    EXPECT_EQ(pGroup->GetAbsStartTime(), 0) << "no stem";
    pGroup->SetCorrespondingScoreStem(pStem);
    EXPECT_EQ(pGroup->GetNotes(), (std::vector<CMidiNote*>{pMidiLow, pMidiHigh})) << "the stem's order, not sorted";
    EXPECT_EQ(pStem->GetArticulationGroups(), (std::vector<CMidiArticulationGroup*>{pGroup.get()}));
    EXPECT_EQ(Measure(0)->GetGroups(), (std::vector<CMidiNoteGroup*>{pGroup.get()}));
    std::vector<CMidiMeasure*> used;
    pGroup->GetUsedMeasures(used);
    EXPECT_EQ(used, (std::vector<CMidiMeasure*>{Measure(0)}));

    // While the stem holds the group, losing every note keeps the measure.
    pGroup->RemoveNote(pMidiLow);
    pGroup->RemoveNote(pMidiHigh);
    EXPECT_EQ(Measure(0)->GetGroups().size(), 1u);

    // The stem lets go of it: the group has no stem, no notes and no measure, and lives on.
    pStem->RemoveArticulationGroup(pGroup.get());
    EXPECT_EQ(pGroup->GetCorrespondingScoreStem(), nullptr);
    EXPECT_TRUE(pGroup->GetNotes().empty());
    EXPECT_TRUE(Measure(0)->GetGroups().empty());
    EXPECT_FALSE(pMidiLow->HasNoteGroups());

    // Added from the stem's side, it links itself back; its end leaves the stem's list.
    pStem->AddArticulationGroup(pGroup.get());
    EXPECT_EQ(pGroup->GetCorrespondingScoreStem(), pStem);
    EXPECT_EQ(pGroup->GetNotes().size(), 2u);
    pGroup.reset();
    EXPECT_TRUE(pStem->GetArticulationGroups().empty());
    EXPECT_TRUE(Measure(0)->GetGroups().empty());
    EXPECT_FALSE(pMidiHigh->HasNoteGroups());

    pLow->SetCorrespondingMidiNote(nullptr);
    EXPECT_EQ(pMidiLow->GetCorrespondingScoreNote(), nullptr);
    // The builder's score ends with this test body, before the fixture's document, so the measure
    // must not keep pointing to it.
    Measure(0)->SetCorrespondingScoreMeasure(nullptr);
}

} // namespace
} // namespace vq
