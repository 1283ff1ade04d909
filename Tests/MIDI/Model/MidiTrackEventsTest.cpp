/*
 * Checks how the events in a MIDI track's measures are counted, found, moved and placed anew. The
 * tests edit the model directly, without undo steps, and read the result back through the track,
 * its measures or the hints the document collects. A measure starts out 480 ticks long, so
 * absolute time 600 is tick 120 of the second measure. Slot 0 of a system belongs to a different
 * track from slot 1, which is why ordinary events go into track and measure 1.
 */
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::TestChannelEvent;

// Views get a hint only when an instrument's note count on the track leaves 0 or returns to it. A
// control change adds to the usage count but not to the note count.
TEST(MidiTrackEvents, TheFirstAndTheLastNoteOfAnInstrumentTellTheViews)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiMeasure* pMeasure = pPart->GetSystem(0)->GetMeasure(1);
    CMidiInstrument* pInstrument = document.GetInstrumentList()->MakeInstrument();
    const auto noteHints = [&document] {
        int n = 0;
        for (const MidiTestDocument::Hint& hint : document.Hints())
            n += hint.nCode == CMidiTrack::kNoteInstrumentsHint ? 1 : 0;
        return n;
    };
    // Emptied first so that the lambda counts just the hints sent by the edits below.
    document.Hints().clear();
    std::vector<TestChannelEvent*> notes;
    for (uint32_t id = 1; id <= 2; ++id) {
        notes.push_back(new TestChannelEvent(id, CMidiTrackEvent::kNoteOn, 0));
        notes.back()->SetInstrument(pInstrument);
        pMeasure->InsertEvent(notes.back());
        // The total is 1 in both rounds: the first note takes the count from 0 to 1 and sends the
        // hint, the second takes it from 1 to 2 and sends none.
        EXPECT_EQ(noteHints(), 1) << "note " << id;
    }
    auto* pControl = new TestChannelEvent(3, CMidiTrackEvent::kControlChange, 0);
    pControl->SetInstrument(pInstrument);
    pMeasure->InsertEvent(pControl);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 3);
    EXPECT_EQ(pTrack->GetInstrumentNoteUsage(pInstrument), 2);
    EXPECT_EQ(noteHints(), 1) << "a control change is no note";
    // With one of two notes left there is nothing to tell. Removing the second brings the note
    // count to 0 and sends the second hint, while the control change keeps the usage at 1.
    notes[0]->RemoveSelfFromMeasure(pMeasure, true);
    EXPECT_EQ(noteHints(), 1);
    notes[1]->RemoveSelfFromMeasure(pMeasure, true);
    EXPECT_EQ(noteHints(), 2);
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 1);

    // Changing the instrument of a listed event moves its counts.
    CMidiInstrument* pOther = document.GetInstrumentList()->MakeInstrument();
    // The track's count and the instrument's own total must both follow, or the old instrument
    // would still look used.
    pControl->SetInstrument(pOther);
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 0);
    EXPECT_EQ(pTrack->GetInstrumentUsage(pOther), 1);
    EXPECT_EQ(pInstrument->GetUsageCount(), 0);
    EXPECT_EQ(pOther->GetUsageCount(), 1);
}

// The times land in the first, second, second and fourth measures. The third, from 960 to 1440,
// stays empty, so walks and searches must step over it.
TEST(MidiTrackEvents, WalksGoAcrossMeasures)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(4, 1);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    const int64_t times[] = {100, 600, 600, 1500};
    // Ids follow insertion: 1 at 100, 2 and 3 at 600, 4 at 1500. They tell the two events at 600
    // apart in the lookups below.
    uint32_t id = 1;
    for (const int64_t t : times)
        ASSERT_TRUE(pTrack->MoveEvent(new TestChannelEvent(id++, CMidiTrackEvent::kControlChange), t, false));
    std::vector<int64_t> walked;
    // A null argument starts the walk at the track's first event, and a null result ends it;
    // GetPrevEvent does the same from the last event backwards.
    for (CMidiTrackEvent* p = pTrack->GetNextEvent(nullptr); p; p = pTrack->GetNextEvent(p))
        walked.push_back(p->GetAbsTime());
    EXPECT_EQ(walked, (std::vector<int64_t>{100, 600, 600, 1500}));
    walked.clear();
    for (CMidiTrackEvent* p = pTrack->GetPrevEvent(nullptr); p; p = pTrack->GetPrevEvent(p))
        walked.push_back(p->GetAbsTime());
    EXPECT_EQ(walked, (std::vector<int64_t>{1500, 600, 600, 100}));

    // The search is for a time strictly before the given one, so the events at 600 do not count
    // and id 1 is the answer.
    EXPECT_EQ(pTrack->GetLastEventForTime(600)->GetID(), 1u);
    // Going back from 1440 passes the empty third measure and ends at the later of the two events
    // at 600.
    EXPECT_EQ(pTrack->GetLastEventForTime(1440)->GetID(), 3u) << "from an earlier measure";
    EXPECT_EQ(pTrack->GetLastEventForTime(100), nullptr);
    EXPECT_EQ(pTrack->GetNextEventForTime(700)->GetID(), 4u);
    // An exact match is needed here, and the earlier inserted of two events at one time is
    // returned.
    EXPECT_EQ(pTrack->GetEventForTime(600)->GetID(), 2u);
    EXPECT_EQ(pTrack->GetEventForTime(601), nullptr);
    EXPECT_EQ(pTrack->GetEventForTime(1500, CMidiTrackEvent::kControlChange, 0)->GetID(), 4u);
    EXPECT_EQ(pTrack->GetLastEventForTime(100, CMidiTrackEvent::kControlChange, 0), nullptr);
    // No end of track is set in this test, and the time given is that of the last event.
    EXPECT_EQ(pTrack->GetAbsEOTTime(), 1500);
}

TEST(MidiTrackEvents, MovingEventsAndTheEndOfTrack)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    CMidiMeasure* pFirst = pPart->GetSystem(0)->GetMeasure(1);
    auto* pEvent = new TestChannelEvent(1, CMidiTrackEvent::kControlChange);
    // The event is in no measure yet, so MoveEvent also inserts it, into the measure that covers
    // the time.
    ASSERT_TRUE(pTrack->MoveEvent(pEvent, 100, false));
    EXPECT_EQ(pEvent->GetMeasure(), pFirst);
    auto* pOther = new TestChannelEvent(2, CMidiTrackEvent::kControlChange, 200);
    pFirst->InsertEvent(pOther);
    EXPECT_TRUE(pTrack->MoveEvent(pEvent, 100, false)) << "the present time";
    // Going from 100 to 300 passes the other event at 200, so the measure's list must be put in
    // order again.
    EXPECT_TRUE(pTrack->MoveEvent(pEvent, 300, false)) << "within the measure";
    EXPECT_EQ(pFirst->GetEvents(), (std::vector<CMidiTrackEvent*>{pOther, pEvent}));
    EXPECT_EQ(pEvent->GetDisplayTime(), 300);

    // The end of the last measure holds the end of track but no other event.
    pTrack->SetEOT(960);
    ASSERT_NE(pTrack->GetEOT(), nullptr);
    EXPECT_EQ(pTrack->GetEOT()->GetMeasure(), pPart->GetSystem(1)->GetMeasure(1));
    // Time 960 is kept as tick 480 of the second measure, its very end, so no third system is
    // needed.
    EXPECT_EQ(pTrack->GetEOT()->GetTime(), 480);
    EXPECT_EQ(pPart->GetNumSystems(), 2);
    // An ordinary event at the same 960 belongs to the start of a third measure, which has to be
    // made first.
    EXPECT_TRUE(pTrack->MoveEvent(pEvent, 960, false));
    EXPECT_EQ(pPart->GetNumSystems(), 3) << "a new system takes the event";
    EXPECT_EQ(pEvent->GetMeasure(), pPart->GetSystem(2)->GetMeasure(1));
    EXPECT_EQ(pEvent->GetTime(), 0);

    // Removing a measure with shifting moves the later ones a system earlier.
    CMidiMeasure* pSecond = pPart->GetSystem(1)->GetMeasure(1);
    // Both pointers are fetched before the removal, because afterwards the same slots give other
    // measures.
    CMidiMeasure* pThird = pPart->GetSystem(2)->GetMeasure(1);
    ASSERT_TRUE(pTrack->RemoveMeasure(pFirst, true, true));
    EXPECT_EQ(pPart->GetSystem(0)->GetMeasure(1), pSecond);
    EXPECT_EQ(pPart->GetSystem(1)->GetMeasure(1), pThird);
    EXPECT_EQ(pPart->GetSystem(2)->GetMeasure(1), nullptr);
    EXPECT_EQ(pSecond->GetSystem(), pPart->GetSystem(0));
    EXPECT_FALSE(pTrack->RemoveMeasure(pPart->GetSystem(0)->GetMeasure(0), false, false)) << "another track's";
}

TEST(MidiTrackEvents, ADivisionChangeKeepsTheTicksOfAFileTrack)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    auto* pEvent = new TestChannelEvent(1, CMidiTrackEvent::kControlChange);
    ASSERT_TRUE(pTrack->MoveEvent(pEvent, 500, false));
    EXPECT_EQ(pEvent->GetMeasure(), pPart->GetSystem(1)->GetMeasure(1));
    // Absolute ticks are kept, not scaled: tick 500 was 20 ticks into the second measure and is
    // now within the first.
    document.Midi().ChangeDivision(480);
    EXPECT_EQ(pEvent->GetAbsTime(), 500);
    EXPECT_EQ(pEvent->GetMeasure(), pPart->GetSystem(0)->GetMeasure(1)) << "a measure now holds 1920 ticks";
    EXPECT_EQ(pEvent->GetTime(), 500);

    // A staff track is only marked; the score gives its events again.
    test::ScoreBuilder builder(1, 1);
    CStaff* pStaff = builder.System(0)->GetMeasureRef(0)->GetStaff();
    pTrack->SetCorrespondingStaff(pStaff);
    // Cleared so that the two dirty measures counted below, one for each system, come from the
    // next division change alone.
    pPart->GetRecalculator().Clear();
    document.Midi().ChangeDivision(120);
    EXPECT_EQ(pEvent->GetTime(), 500) << "unchanged";
    EXPECT_EQ(pPart->GetRecalculator().GetDirtyMeasures().size(), 2u);
    // The builder is destroyed before the document, so the track lets go of the staff while it
    // still exists.
    pTrack->SetCorrespondingStaff(nullptr);
}

TEST(MidiTrackEvents, CopyFlagsLocksAndTempoMerges)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 5);
    CMidiSystem* pSystem = pPart->GetSystem(0);
    for (const unsigned int nSlot : {2u, 5u}) {
        auto* pEvent = new TestChannelEvent(nSlot, CMidiTrackEvent::kControlChange);
        pSystem->GetMeasure(nSlot)->InsertEvent(pEvent);
        pEvent->ToCopy(true);
    }
    int nFirst = -1;
    int nLast = -1;
    // The range runs from the lowest to the highest flagged slot, although 3 and 4 between them
    // have nothing to copy. Callers that need no range may pass null, as the next check does.
    EXPECT_TRUE(pSystem->HasToCopy(&nFirst, &nLast));
    EXPECT_EQ(nFirst, 2);
    EXPECT_EQ(nLast, 5);
    EXPECT_FALSE(pPart->GetSystem(1)->HasToCopy(nullptr, nullptr));

    CMidiInstrument* pNoteInstrument = document.GetInstrumentList()->MakeInstrument();
    CMidiInstrument* pControlInstrument = document.GetInstrumentList()->MakeInstrument();
    auto* pNote = new TestChannelEvent(10, CMidiTrackEvent::kNoteOn);
    pNote->SetInstrument(pNoteInstrument);
    pSystem->GetMeasure(3)->InsertEvent(pNote);
    auto* pControl = new TestChannelEvent(11, CMidiTrackEvent::kControlChange);
    pControl->SetInstrument(pControlInstrument);
    pSystem->GetMeasure(3)->InsertEvent(pControl);
    document.Midi().SetGlobalLock(true);
    EXPECT_TRUE(pNoteInstrument->GetLock());
    EXPECT_FALSE(pControlInstrument->GetLock()) << "only the instruments of notes";
    document.Midi().SetGlobalLock(false);
    EXPECT_FALSE(pNoteInstrument->GetLock());

    CMidiMeasure* pTempo = pSystem->GetTempoMeasure();
    // All four events share time 0, so only their insertion order can tell whether the merge keeps
    // the sequence. The source measure must end up empty.
    for (uint32_t id = 20; id < 24; ++id)
        pTempo->InsertEvent(new TestChannelEvent(id, CMidiTrackEvent::kControlChange, 0));
    pSystem->MergeTempoTrack(pPart->GetSystem(1));
    EXPECT_EQ(pTempo->GetNumEvents(), 0);
    std::vector<uint32_t> ids;
    for (const CMidiTrackEvent* pEvent : pPart->GetSystem(1)->GetTempoMeasure()->GetEvents())
        ids.push_back(pEvent->GetID());
    EXPECT_EQ(ids, (std::vector<uint32_t>{20, 21, 22, 23}));
}

} // namespace
} // namespace vq
