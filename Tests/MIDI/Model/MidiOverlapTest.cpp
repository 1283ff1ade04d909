/*
 * Feeds pairs of overlapping notes to CMidiMeasure::RepairOverlappedNotes and compares what is
 * left with the expected times. A fixture links an instrument to a voice of a score staff and puts
 * notes into one measure, marking them as generated or grouped on request. The tests then repair
 * the measure, read the notes back and empty it again. They cover which note of a pair gives way,
 * that voices and pitches do not disturb each other, and notes whose voice or pitch the repair
 * does not handle.
 */
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestGroup.h"
#include "Support/MidiTestInstruments.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::TestNoteGroup;

// A written or generated note of the overlap cases: offset, duration, and its role.
struct NoteSpec
{
    int64_t nOffset;
    int64_t nDuration;
    // Gives the note the fixture's generator as automatic owner, which makes the repair treat it
    // as generated, not written.
    bool bAutomatic;
    // Puts the note into the fixture's second group. Such a note is still written, but it yields
    // to a plain written one.
    bool bGrouped;
};

class MidiOverlapRepair : public ::testing::Test
{
protected:
    MidiOverlapRepair()
    {
        whole.AddPart(1, 1);
        CScore& score = whole.Finish();
        pStaff = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0);
        pPart = document.AddPart(1, 1);
        // Slot 0 belongs to the tempo track, so the first ordinary track's measure is at index 1.
        pMeasure = pPart->GetSystem(0)->GetMeasure(1);
        pInstrument = test::MakeLockedInstrument(document, 0);
        pInstrument->SetCorrespondingScoreStaff(pStaff, 1);
    }
    ~MidiOverlapRepair() override
    {
        // The two note groups are declared last and therefore destroyed first, before the document
        // that holds the measure. Emptying the measure here means no note still refers to a group
        // that is gone.
        pMeasure->RemoveAllEvents(true);
        pInstrument->SetCorrespondingScoreStaff(nullptr, -1);
    }

    // Without pWith the note sounds in voice 1. The measure keeps the note until RemoveAllEvents.
    CMidiNote* Add(const NoteSpec& spec, int nPitch = 60, CMidiInstrument* pWith = nullptr)
    {
        auto* pNote = new CMidiNote(document.Midi().GenID(), nPitch, 90, spec.nOffset, spec.nDuration);
        pMeasure->InsertEvent(pNote);
        pNote->SetInstrument(pWith ? pWith : pInstrument);
        if (spec.bAutomatic)
            pNote->SetAutomaticOwner(&generator);
        if (spec.bGrouped)
            grouping.InsertNote(pNote);
        return pNote;
    }
    // The notes left, as "offset+duration".
    std::vector<std::string> Notes() const
    {
        std::vector<std::string> items;
        // The strings come in the order of the measure's event list, so a caller that compares
        // them in time order has to sort the events first.
        for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent))
                items.push_back(std::to_string(pNote->GetTime()) + "+" + std::to_string(pNote->GetDuration()));
        }
        return items;
    }

    test::WholeScoreBuilder whole;
    CStaff* pStaff = nullptr;
    MidiTestDocument document;
    CMidiPart* pPart = nullptr;
    CMidiMeasure* pMeasure = nullptr;
    CMidiInstrument* pInstrument = nullptr;
    TestNoteGroup generator{kMidiTrillGroup};
    TestNoteGroup grouping{kMidiStaccatoGroup};
};

TEST_F(MidiOverlapRepair, WrittenNotesWinOverGeneratedOnes)
{
    struct Case
    {
        const char* pszName;
        NoteSpec first;
        NoteSpec second;
        std::vector<std::string> expected;
    };
    // A later note that gives way loses its front and keeps its end: 50+100 runs to 150, so behind
    // a note ending at 100 it becomes 100+50. An earlier one keeps its start and is cut where the
    // next begins, so 0+100 becomes 0+50. Nothing remains of 20+50, which ends at 70 inside 0+100.
    const Case cases[] = {
        {"generated note starts after the written one ends",
         {0, 100, false, false},
         {50, 100, true, false},
         {"0+100", "100+50"}},
        {"generated note inside the written one goes", {0, 100, false, false}, {20, 50, true, false}, {"0+100"}},
        {"written note cuts the generated one before it",
         {0, 100, true, false},
         {50, 100, false, false},
         {"0+50", "50+100"}},
        {"written note at the same start removes the generated one",
         {0, 100, true, false},
         {0, 80, false, false},
         {"0+80"}},
        {"grouped written note is cut", {0, 100, false, true}, {50, 100, false, false}, {"0+50", "50+100"}},
        {"grouped later note starts at the end", {0, 100, false, false}, {50, 100, false, true}, {"0+100", "100+50"}},
        {"two plain written notes stay", {0, 100, false, false}, {50, 100, false, false}, {"0+100", "50+100"}},
    };
    for (const Case& c : cases) {
        Add(c.first);
        Add(c.second);
        pMeasure->RepairOverlappedNotes();
        pMeasure->SortEvents();
        EXPECT_EQ(Notes(), c.expected) << c.pszName;
        // The cases share one measure, so a note left here would take part in the next repair.
        pMeasure->RemoveAllEvents(true);
    }
}

// Each voice and pitch is repaired on its own, however many a measure sounds: a written note on
// every pitch of five octaves in two voices, each followed by a generated one that overlaps it.
TEST_F(MidiOverlapRepair, EveryPitchOfACrowdedMeasureIsRepairedOnItsOwn)
{
    CMidiInstrument* pOtherVoice = test::MakeLockedInstrument(document, 1);
    pOtherVoice->SetCorrespondingScoreStaff(pStaff, 2);
    // (pitch, voice, offset, duration) of every note.
    using Played = std::tuple<int, int, int64_t, int64_t>;
    std::vector<Played> expected;
    // Pitches 36 to 95 are 60 values; with two voices and two notes each the measure holds 240
    // notes.
    for (int nPitch = 36; nPitch < 96; ++nPitch) {
        for (const int nVoice : {1, 2}) {
            // Voice 2 starts 10 ticks later, so both voices overlap on the same pitch. A repair
            // that ignored the voice would give other times.
            const int64_t nStart = nVoice == 1 ? 0 : 10;
            Add({nStart, 100, false, false}, nPitch, nVoice == 1 ? pInstrument : pOtherVoice);
            Add({nStart + 50, 100, true, false}, nPitch, nVoice == 1 ? pInstrument : pOtherVoice);
            expected.emplace_back(nPitch, nVoice, nStart, 100);
            // In voice 2 the generated note runs from 60 to 160 and the written one ends at 110,
            // which leaves 110+50.
            expected.emplace_back(nPitch, nVoice, nStart + 100, 50);
        }
    }
    pMeasure->RepairOverlappedNotes();
    std::vector<Played> played;
    for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
        if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent))
            played.emplace_back(pNote->GetPitch(), pNote->GetInstrument() == pInstrument ? 1 : 2, pNote->GetTime(),
                                pNote->GetDuration());
    }
    // Sorting both lists makes the comparison independent of the order in which the measure keeps
    // its events.
    std::sort(expected.begin(), expected.end());
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, expected);
    pMeasure->RemoveAllEvents(true);
    // The fixture's destructor unlinks only its own instrument, so the second one is unlinked
    // here.
    pOtherVoice->SetCorrespondingScoreStaff(nullptr, -1);
}

TEST_F(MidiOverlapRepair, NotesWithoutASlotArePassedOver)
{
    // The unusual inputs are voice 5 of the staff and pitch 200, beyond MIDI's highest pitch of
    // 127. All four notes must still be there afterwards.
    CMidiInstrument* pHighVoice = test::MakeLockedInstrument(document, 1);
    pHighVoice->SetCorrespondingScoreStaff(pStaff, 5);
    Add({0, 100, false, false}, 60, pHighVoice);
    Add({50, 100, true, false}, 60, pHighVoice);
    Add({0, 100, false, false}, 200);
    Add({50, 100, true, false}, 200);
    pMeasure->RepairOverlappedNotes();
    EXPECT_EQ(Notes().size(), 4u);
    pMeasure->RemoveAllEvents(true);
    pHighVoice->SetCorrespondingScoreStaff(nullptr, -1);
}

} // namespace
} // namespace vq
