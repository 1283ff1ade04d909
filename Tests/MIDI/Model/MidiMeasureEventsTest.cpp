/*
 * Checks that a measure keeps its events in order, counts instrument usage as they come and go,
 * and selects them by time and channel. The tests take measure 1 of a fresh MidiTestDocument part,
 * file events in it with InsertEvent and read the list back through GetEvents or the lookup calls.
 * The first test spells out the expected order by hand. The next two compare the measure with a
 * plain vector ordered by MidiTrackEventComparerSameSystem, so they prove that insertion and
 * re-filing agree with that comparer, not that the comparer itself is right.
 */
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiEngine.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiComparers.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/RecordingMidiEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::TestChannelEvent;
using test::TestMetaEvent;

// Reduces the list to IDs, so that an expected order can be written as a literal and a mismatch
// prints as numbers instead of pointers.
std::vector<uint32_t> IDsOf(const CMidiMeasure& measure)
{
    std::vector<uint32_t> ids;
    for (const CMidiTrackEvent* pEvent : measure.GetEvents())
        ids.push_back(pEvent->GetID());
    return ids;
}

TEST(MidiMeasureEvents, EventsAreFiledInMeasureOrder)
{
    MidiTestDocument document;
    CMidiMeasure* pMeasure = document.AddPart(1, 1)->GetSystem(0)->GetMeasure(1);
    pMeasure->InsertEvent(new TestChannelEvent(1, CMidiTrackEvent::kNoteOn, 100));
    // Filed second yet expected last: the three later events at time 100 must still be placed in
    // front of the end of track.
    pMeasure->InsertEvent(new TestMetaEvent(2, CMidiMetaEvent::kEndOfTrack, 100));
    pMeasure->InsertEvent(new TestChannelEvent(3, CMidiTrackEvent::kNoteOn, 100));
    pMeasure->InsertEvent(new TestChannelEvent(4, CMidiTrackEvent::kProgramChange, 100));
    pMeasure->InsertEvent(new TestChannelEvent(5, CMidiTrackEvent::kNoteOn, 50));
    pMeasure->InsertEvent(new TestChannelEvent(6, CMidiTrackEvent::kNoteOff, 100));
    pMeasure->InsertEvent(new TestChannelEvent(7, CMidiTrackEvent::kControlChange, 100));
    // Insertion order among equals, the program change before the note-on inserted earlier, the
    // note end before other kinds, the end of track after all.
    EXPECT_EQ(IDsOf(*pMeasure), (std::vector<uint32_t>{5, 4, 6, 1, 3, 7, 2}));
    // Positions count from zero: 5 and 4 come first, so event 6 is at 2.
    EXPECT_EQ(pMeasure->FindEvent(pMeasure->GetEventByID(6)), 2);
    EXPECT_EQ(pMeasure->GetNextEvent(pMeasure->GetEventByID(1), CMidiTrackEvent::kNoteOn, 0)->GetID(), 3u);
    // A null start searches back from the end of the list, passing 2 and 7 before it meets note-on
    // 3.
    EXPECT_EQ(pMeasure->GetPrevEvent(nullptr, CMidiTrackEvent::kNoteOn, 0)->GetID(), 3u);
    // The limit is exclusive: events at 100 do not count as before 100, which leaves event 5 at
    // 50. For the same reason the next line, asking at 50, finds nothing.
    EXPECT_EQ(pMeasure->GetLastEventForTime(100, kMidiPlayTime)->GetID(), 5u);
    EXPECT_EQ(pMeasure->GetLastEventForTime(50, kMidiPlayTime), nullptr);
    EXPECT_EQ(pMeasure->GetNextEventForTime(51, kMidiPlayTime)->GetID(), 4u);
    EXPECT_EQ(pMeasure->GetLastEventForTime(101, CMidiTrackEvent::kNoteOn, 0)->GetID(), 3u);
    EXPECT_EQ(pMeasure->GetNextEventForTime(60, CMidiTrackEvent::kNoteOff, 0)->GetID(), 6u);

    // Re-filing one event scans from the start and goes before its equals.
    CMidiTrackEvent* pLate = pMeasure->GetEventByID(3);
    // From time 100 to 10, which is now earlier than event 5 at 50, so re-filing has to bring the
    // event from fifth place to the front.
    pLate->SetTimes(10, 10);
    pMeasure->SortEvent(pLate, nullptr);
    EXPECT_EQ(IDsOf(*pMeasure), (std::vector<uint32_t>{3, 5, 4, 6, 1, 7, 2}));
    CMidiTrackEvent* pStranger = new TestChannelEvent(8, CMidiTrackEvent::kNoteOn, 0);
    // With an unknown anchor the time is not consulted: the event at 10 ends up behind the end of
    // track at 100, and SortEvents is needed to restore the order.
    pMeasure->SortEvent(pLate, pStranger);
    EXPECT_EQ(pMeasure->GetEvents().back(), pLate) << "an anchor not in the list appends";
    pMeasure->SortEvents();
    EXPECT_EQ(IDsOf(*pMeasure), (std::vector<uint32_t>{3, 5, 4, 6, 1, 7, 2}));
    // The stranger served only as an anchor and was never inserted, so the test itself has to
    // delete it.
    delete pStranger;
}

// Without damper-pedal controllers the measure order is a strict weak order, and a bisected
// insertion gives what appending and a stable sort give: for events filed in any order, and for
// events filed mostly in time order, as a file's reading files them (runs of one offset with
// every kind in them, now and then one that goes back).
TEST(MidiMeasureEvents, InsertionEqualsAppendAndStableSort)
{
    struct Case
    {
        const char* label;
        bool bInTimeOrder;
    };
    const Case cases[] = {{"any order", false}, {"mostly in time order", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MidiTestDocument document;
        CMidiMeasure* pMeasure = document.AddPart(1, 1)->GetSystem(0)->GetMeasure(1);
        // The fixed seed is set anew for each case, so both cases draw the same kinds and differ
        // only in their times.
        std::mt19937 random(80);
        const uint32_t kinds[] = {CMidiTrackEvent::kNoteOn, CMidiTrackEvent::kNoteOff, CMidiTrackEvent::kProgramChange,
                                  CMidiTrackEvent::kControlChange, CMidiTrackEvent::kMeta};
        std::vector<CMidiTrackEvent*> expected;
        for (uint32_t id = 1; id <= 1000; ++id) {
            const uint32_t nKind = kinds[random() % 5];
            // Only 40 distinct times, 0 to 468 in steps of 12, for 1000 events, so ties are
            // frequent and the order among equals is really tested. The draw is made even when the
            // next lines replace it, which keeps the random sequence the same in both cases.
            int64_t nTime = static_cast<int64_t>(random() % 40) * 12;
            // Times rise with the ID in runs of about 25: IDs 1 to 25 give 0, ID 26 gives 1040 /
            // 1001 = 1 and so time 12, ID 1000 gives 39 and so 468. Every 37th ID keeps its random
            // time and may go back.
            if (c.bInTimeOrder && id % 37 != 0)
                nTime = static_cast<int64_t>(id * 40 / 1001) * 12;
            CMidiTrackEvent* pEvent = nullptr;
            if (nKind == CMidiTrackEvent::kMeta)
                pEvent =
                    new TestMetaEvent(id, random() % 2 ? CMidiMetaEvent::kEndOfTrack : CMidiMetaEvent::kText, nTime);
            else if (nKind == CMidiTrackEvent::kControlChange)
                pEvent = test::MakeControl(id, 7, int(random() % 128), nTime);
            else
                pEvent = new TestChannelEvent(id, nKind, nTime);
            pMeasure->InsertEvent(pEvent);
            expected.push_back(pEvent);
        }
        std::stable_sort(expected.begin(), expected.end(), MidiTrackEventComparerSameSystem());
        // Compares pointers, so two equal events in swapped places also fail.
        EXPECT_TRUE(pMeasure->GetEvents() == expected);
    }
}

// Re-filing one event after a new time, from the start or from the event it follows, puts it
// where taking it out and scanning on from there would: before or after that event, after its
// equals (as an insertion files it), with an anchor not in the list, and with itself as the anchor.
TEST(MidiMeasureEvents, ReFilingAnEventEqualsTakingItOutAndScanning)
{
    MidiTestDocument document;
    CMidiMeasure* pMeasure = document.AddPart(1, 1)->GetSystem(0)->GetMeasure(1);
    std::mt19937 random(85);
    const uint32_t kinds[] = {CMidiTrackEvent::kNoteOn, CMidiTrackEvent::kNoteOff, CMidiTrackEvent::kProgramChange};
    for (uint32_t id = 1; id <= 24; ++id)
        pMeasure->InsertEvent(new TestChannelEvent(id, kinds[random() % 3], static_cast<int64_t>(random() % 8) * 10));
    TestChannelEvent stranger(99, CMidiTrackEvent::kNoteOn, 0);
    const MidiTrackEventComparerSameSystem goesBefore;
    for (int step = 0; step < 2000; ++step) {
        const std::vector<CMidiTrackEvent*>& events = pMeasure->GetEvents();
        CMidiTrackEvent* pEvent = events[random() % events.size()];
        // With 24 events, 0 to 23 pick a filed event, 24 the start of the list, 25 the event
        // itself and 26 the stranger.
        const unsigned nAnchor = random() % (events.size() + 3);
        CMidiTrackEvent* pAfter = nAnchor < events.size()        ? events[nAnchor]
                                  : nAnchor == events.size()     ? nullptr
                                  : nAnchor == events.size() + 1 ? pEvent
                                                                 : &stranger;
        // Gives -5 to 80. Multiples of 10 tie with other events, while the halved steps, such as
        // 30 - 5 = 25, fall between them.
        const int64_t nTime = static_cast<int64_t>(random() % 9) * 10 - 5 * (random() % 2);
        pEvent->SetTimes(nTime, nTime);
        // A copy, because events refers to the measure's own list, which SortEvent is about to
        // change.
        std::vector<CMidiTrackEvent*> expected = events;
        expected.erase(std::find(expected.begin(), expected.end(), pEvent));
        auto scan = expected.begin();
        if (pAfter)
            scan = std::find(expected.begin(), expected.end(), pAfter);
        // The event was erased from the model above, so naming it as its own anchor also ends here
        // and appends.
        if (pAfter && scan == expected.end()) {
            expected.push_back(pEvent);
        } else {
            // The scan starts just past the anchor and never looks back. An event at 10 anchored
            // to one at 70 therefore stays behind it, even though that breaks the time order.
            if (pAfter)
                ++scan;
            // Stops at the first element the event must precede, so it passes its equals.
            while (scan != expected.end() && !goesBefore(pEvent, *scan))
                ++scan;
            expected.insert(scan, pEvent);
        }
        pMeasure->SortEvent(pEvent, pAfter);
        // Asserts instead of expecting, since each step builds on the list the previous one left.
        ASSERT_TRUE(pMeasure->GetEvents() == expected) << "step " << step << ", event " << pEvent->GetID() << " at "
                                                       << nTime << " after " << (pAfter ? int(pAfter->GetID()) : -1);
    }
}

// Keeps the removed events in the order they were reported, as bare pointers that are compared but
// not followed.
class RecordingState : public test::RecordingMidiState
{
public:
    using RecordingMidiState::RecordingMidiState;
    void EventRemoved(CMidiTrackEvent* pEvent) override { removed.push_back(pEvent); }
    std::vector<CMidiTrackEvent*> removed;
};

TEST(MidiMeasureEvents, UsageIsCountedInAndOut)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    CMidiMeasure* pMeasure = pPart->GetSystem(0)->GetMeasure(1);
    CMidiInstrument* pInstrument = document.GetInstrumentList()->MakeInstrument();
    auto* pNote = new TestChannelEvent(1, CMidiTrackEvent::kNoteOn, 0);
    pNote->SetInstrument(pInstrument);
    pMeasure->InsertEvent(pNote);
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 1);
    EXPECT_EQ(pTrack->GetInstrumentNoteUsage(pInstrument), 1);
    EXPECT_EQ(pInstrument->GetNoteUsageCount(), 1);

    auto* pState = new RecordingState(&document.Midi());
    document.Midi().SetState(pState);
    // Passing false leaves the note alive: it is read below and filed again in another measure.
    EXPECT_TRUE(pMeasure->RemoveEvent(pNote, false));
    EXPECT_EQ(pState->removed, (std::vector<CMidiTrackEvent*>{pNote})) << "the play state hears first";
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 0);
    EXPECT_EQ(pTrack->GetInstrumentNoteUsage(pInstrument), 0);
    EXPECT_EQ(pNote->GetMeasure(), nullptr);
    // Because the instrument stays set, filing the note again can count it without another
    // SetInstrument.
    EXPECT_EQ(pNote->GetInstrument(), pInstrument) << "alive and uncounted";
    document.Midi().SetState(nullptr);

    // A measure that joins a track brings its events' usage along.
    auto* pLoose = new CMidiMeasure(77);
    pLoose->InsertEvent(pNote);
    // The loose measure belongs to no track yet, so the track's count stays at 0 until
    // AppendMeasure.
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 0);
    pTrack->AppendMeasure(pLoose, nullptr);
    EXPECT_EQ(pTrack->GetInstrumentNoteUsage(pInstrument), 1);
    // Takes the note with it, so from here on only the track and the instrument may be read.
    pTrack->RemoveMeasure(pLoose, false, true);
    EXPECT_EQ(pTrack->GetInstrumentUsage(pInstrument), 0);
    EXPECT_EQ(pInstrument->GetUsageCount(), 0) << "deleted with its measure";
}

TEST(MidiMeasureEvents, ARangeSelectsOtherEventsAndTheMaskedChannels)
{
    MidiTestDocument document;
    CMidiMeasure* pMeasure = document.AddPart(1, 1)->GetSystem(0)->GetMeasure(1);
    CInstrumentList& list = *document.GetInstrumentList();
    CMidiInstrument* pOnTwo = list.MakeInstrument();
    pOnTwo->SetChannel(2);
    CMidiInstrument* pOnFive = list.MakeInstrument();
    pOnFive->SetChannel(5);
    auto* pTwo = new TestChannelEvent(1, CMidiTrackEvent::kControlChange, 10);
    pTwo->SetInstrument(pOnTwo);
    auto* pFive = new TestChannelEvent(2, CMidiTrackEvent::kControlChange, 20);
    pFive->SetInstrument(pOnFive);
    auto* pMeta = new TestMetaEvent(3, CMidiMetaEvent::kText, 30);
    auto* pNone = new TestChannelEvent(4, CMidiTrackEvent::kControlChange, 40);
    for (CMidiTrackEvent* pEvent : std::vector<CMidiTrackEvent*>{pTwo, pFive, pMeta, pNone})
        pMeasure->InsertEvent(pEvent);
    // Passing -1 for both ends sets no time limit, so the mask alone decides. Bit 2 admits channel
    // 2 and not channel 5, and the meta event is taken whatever the mask.
    pMeasure->SelectRange(-1, -1, 1u << 2);
    EXPECT_TRUE(pTwo->IsSelected());
    EXPECT_FALSE(pFive->IsSelected());
    EXPECT_TRUE(pMeta->IsSelected());
    EXPECT_FALSE(pNone->IsSelected()) << "no channel counts as bit 31";
    EXPECT_TRUE(pMeasure->HasSelected());
    // Clears the first selection, so that the count of 2 below comes from the second range alone.
    pMeasure->UnselectAll(true);
    // Both ends are inclusive: the events at 20 and 30 are taken, those at 10 and 40 are not,
    // though the full mask admits every channel and bit 31.
    pMeasure->SelectRange(20, 30, 0xFFFFFFFF);
    EXPECT_EQ(std::count_if(pMeasure->GetEvents().begin(), pMeasure->GetEvents().end(),
                            [](const CMidiTrackEvent* p) { return p->IsSelected(); }),
              2)
        << "an event exactly at the range end is taken";
    // Being selected does not yet mean marked for copying; SelectedToCopyAll carries the selection
    // over.
    EXPECT_FALSE(pMeasure->HasToCopy());
    pMeasure->SelectedToCopyAll(false);
    EXPECT_TRUE(pMeasure->HasToCopy());
}

} // namespace
} // namespace vq
