#include "MIDI/Walk/MidiTrackIterator.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Walk/MidiFlatIterator.h"
#include "MIDI/Walk/MidiIteratorComparers.h"
#include "Support/MidiOrderGrid.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vq;
using namespace vq::test;

constexpr int64_t kBar = 480; // 4/4 at the default division of 120

// The first two systems repeated.
const MidiOrderGrid::Marks kRepeatTwo = [](ScoreBuilder& s) {
    s.Barline(0, BARLINE_LEFT_REPEAT).Barline(2, BARLINE_RIGHT_REPEAT);
};

// Marks on a grid of 2 to 4 systems: none, a repeat of a random stretch played two or three
// times, a repeat with a first and a second ending (a bare end repeat where the second ending
// would not fit), a D.C. al Fine or a D.S.
template <class Pick>
MidiOrderGrid::Marks RandomMarks(Pick& pick, int nSystems)
{
    const int nFrom = pick(0, nSystems - 1);
    const int nTo = pick(nFrom + 1, nSystems);
    const int nCount = pick(2, 3);
    switch (pick(0, 4)) {
    case 0:
        return {};
    case 1:
        return [=](ScoreBuilder& s) {
            s.Barline(nFrom, BARLINE_LEFT_REPEAT).RepeatCount(nFrom, nCount).Barline(nTo, BARLINE_RIGHT_REPEAT);
        };
    case 2:
        if (nTo + 1 > nSystems)
            return [=](ScoreBuilder& s) { s.Barline(nTo, BARLINE_RIGHT_REPEAT); };
        return [=](ScoreBuilder& s) {
            s.Barline(nFrom, BARLINE_LEFT_REPEAT)
                .Ending(nTo - 1, 1, false)
                .Ending(nTo, 2, true)
                .Ending(nTo + 1, 0, true);
        };
    case 3:
        return [=](ScoreBuilder& s) { s.Jump(nFrom, REPEAT_FINE).Jump(nTo, REPEAT_DC_AL_FINE); };
    default:
        return [=](ScoreBuilder& s) { s.Jump(nFrom, REPEAT_SEGNO).Jump(nTo, REPEAT_DS); };
    }
}

// An event of no particular kind at the offset of the track's measure in the system.
TestChannelEvent* Put(MidiTestDocument& doc, CMidiTrack* pTrack, int nSystem, int64_t nOffset)
{
    CMidiSystem* pSystem = pTrack->GetPart()->GetSystem(static_cast<unsigned>(nSystem));
    auto* pEvent = new TestChannelEvent(doc.Midi().GenID(), CMidiTrackEvent::kNoteOn, nOffset);
    pSystem->GetMeasureByTrack(pTrack)->InsertEvent(pEvent);
    return pEvent;
}

// Every position an iterator delivers until it ends: "time:event id" or "time:jump".
template <class Iterator>
std::string Walk(Iterator& it, int nLimit = 1000)
{
    std::ostringstream out;
    while (nLimit-- > 0 && it.MoveNext()) {
        const CMidiLocation& location = it.GetLocation();
        out << it.GetCurrentPlayTime() << ':';
        if (location.GetEvent())
            out << location.GetEvent()->GetID();
        else
            out << "jump";
        out << (location.GetTag() < 0 ? "<" : "") << ' ';
    }
    return out.str();
}

struct IteratorFixture : ::testing::Test
{
    MidiTestDocument doc{false};
    CMidiPart* pPart = doc.AddPart(4, 1);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    // One event at offsets 0 and 240 of every system: ids in system order.
    std::vector<uint32_t> ids;

    void SetUp() override
    {
        for (int s = 0; s < 4; ++s) {
            ids.push_back(Put(doc, pTrack, s, 0)->GetID());
            ids.push_back(Put(doc, pTrack, s, 240)->GetID());
        }
    }
    std::string Ev(int nSystem, int nHalf, int64_t nTime, bool bBack = false) const
    {
        return std::to_string(nTime) + ':' + std::to_string(ids[size_t(nSystem * 2 + nHalf)]) + (bBack ? "<" : "")
               + ' ';
    }
};

TEST_F(IteratorFixture, WalksTheTrackInBothDirectionsWithoutOrder)
{
    CMidiTrackIterator it(true, pTrack, nullptr, false);
    EXPECT_EQ(it.GetCurrentAbsTime(kMidiPlayTime), std::numeric_limits<int64_t>::min());
    it.Reset(kMidiPlayTime, 0);
    std::string expected;
    for (int s = 0; s < 4; ++s)
        expected += Ev(s, 0, s * kBar) + Ev(s, 1, s * kBar + 240);
    EXPECT_EQ(Walk(it), expected);
    EXPECT_TRUE(it.IsAfter());
    EXPECT_EQ(it.GetCurrentAbsTime(kMidiPlayTime), std::numeric_limits<int64_t>::max());

    // Turned at the end: before the start of the backward walk, which begins at the last event.
    it.SetForward(false);
    EXPECT_TRUE(it.IsBefore());
    EXPECT_EQ(it.GetCurrentAbsTime(kMidiPlayTime), std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(it.MoveNext());
    EXPECT_EQ(it.GetLocation().GetEvent()->GetID(), ids.back());
    EXPECT_EQ(it.GetLocation().GetTag(), -1);
}

TEST_F(IteratorFixture, ResetsFindTheFirstEventAtOrAfterAndTheLastBefore)
{
    struct Case
    {
        bool bForward;
        int64_t nTime;
        int nSystem;
        int nHalf;
    };
    const Case cases[] = {
        {true, 0, 0, 0},          {true, 1, 0, 1},          {true, kBar, 1, 0},
        {true, kBar + 240, 1, 1}, {true, kBar + 300, 2, 0}, {false, kBar, 0, 1},
        {false, kBar + 1, 1, 0},  {false, 4 * kBar, 3, 1},  {false, 100000, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bForward ? "forward " : "backward ") << c.nTime);
        CMidiTrackIterator it(c.bForward, pTrack, nullptr, false);
        it.Reset(kMidiPlayTime, c.nTime);
        EXPECT_TRUE(it.IsBefore()) << "the location after a reset is no result";
        ASSERT_TRUE(it.MoveNext());
        EXPECT_EQ(it.GetLocation().GetEvent()->GetID(), ids[size_t(c.nSystem * 2 + c.nHalf)]);
        EXPECT_EQ(it.GetLocation().GetTag(), c.bForward ? 1 : -1);
    }
    CMidiTrackIterator back(false, pTrack, nullptr, false);
    back.Reset(kMidiPlayTime, 0);
    EXPECT_FALSE(back.MoveNext()) << "nothing lies before the start";
    CMidiTrackIterator negative(true, pTrack, nullptr, false);
    negative.Reset(kMidiPlayTime, -5);
    ASSERT_TRUE(negative.MoveNext());
    EXPECT_EQ(negative.GetLocation().GetEvent()->GetID(), ids.front());
}

TEST_F(IteratorFixture, FollowsAnOrderWithRepeatsJumpsAndUnfoldedTimes)
{
    struct Case
    {
        const char* label;
        MidiOrderGrid::Marks marks;
        std::vector<int> entries;
    };
    // A repeat of systems 1 and 2, a first and a second ending, and a D.C. al Fine after system 3.
    const Case cases[] = {
        {"repeat",
         [](ScoreBuilder& s) { s.Barline(0, BARLINE_LEFT_REPEAT).Barline(2, BARLINE_RIGHT_REPEAT); },
         {0, 1, 0, 1, 2, 3}},
        {"ending",
         [](ScoreBuilder& s) {
             s.Barline(0, BARLINE_LEFT_REPEAT).Ending(1, 1, false).Ending(2, 2, true).Ending(3, 0, true);
         },
         {0, 1, 0, 2, 3}},
        {"dc al fine", [](ScoreBuilder& s) { s.Jump(2, REPEAT_FINE).Jump(3, REPEAT_DC_AL_FINE); }, {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MidiOrderGrid grid(pPart);
        std::unique_ptr<CPlaybackOrder> pOrder(grid.MakeOrder(c.marks));
        ASSERT_EQ(MidiOrderGrid::Entries(*pOrder), c.entries);
        EXPECT_EQ(pOrder->GetTotalTime(), long(c.entries.size()) * kBar);
        std::string forward;
        std::string backward;
        for (size_t k = 0; k < c.entries.size(); ++k) {
            const int64_t nStart = int64_t(k) * kBar;
            if (k > 0 && c.entries[k] != c.entries[k - 1] + 1)
                forward += std::to_string(nStart) + ":jump ";
            forward += Ev(c.entries[k], 0, nStart) + Ev(c.entries[k], 1, nStart + 240);
        }
        for (size_t k = c.entries.size(); k-- > 0;) {
            const int64_t nStart = int64_t(k) * kBar;
            if (k + 1 < c.entries.size() && c.entries[k] + 1 != c.entries[k + 1])
                backward += std::to_string(nStart + kBar) + ":jump< ";
            backward += Ev(c.entries[k], 1, nStart + 240, true) + Ev(c.entries[k], 0, nStart, true);
        }
        CMidiTrackIterator it(true, pTrack, pOrder.get(), false);
        it.Reset(kMidiPlayTime, 0);
        EXPECT_EQ(Walk(it), forward);
        // Backward from before the start: the last entry first, at times within it.
        CMidiTrackIterator back(false, pTrack, pOrder.get(), false);
        back.Reset(kMidiPlayTime, -1);
        EXPECT_EQ(Walk(back), backward);
        // A reset at the start of the third entry yields that entry's first event first.
        CMidiTrackIterator mid(true, pTrack, pOrder.get(), false);
        mid.Reset(kMidiPlayTime, 2 * kBar);
        ASSERT_TRUE(mid.MoveNext());
        if (!mid.GetLocation().GetEvent()) {
            ASSERT_TRUE(mid.MoveNext()) << "a jump location first, then the event";
        }
        EXPECT_EQ(mid.GetLocation().GetEvent()->GetID(), ids[size_t(c.entries[2] * 2)]);
        EXPECT_EQ(mid.GetCurrentPlayTime(), 2 * kBar);
    }
}

TEST_F(IteratorFixture, SimileMeasurePlaysTheEarlierMeasureInItsOwnSystem)
{
    CMidiMeasure* pSimile = pPart->GetSystem(2)->GetMeasureByTrack(pTrack);
    pSimile->RemoveAllEvents(true);
    pSimile->SetRepeatLastMeasure(true);
    CMidiTrackIterator it(true, pTrack, nullptr, false);
    it.Reset(kMidiPlayTime, 2 * kBar);
    ASSERT_TRUE(it.MoveNext());
    EXPECT_EQ(it.GetLocation().GetEvent()->GetID(), ids[2]);
    EXPECT_EQ(it.GetLocation().GetMeasure(), pSimile);
    EXPECT_EQ(it.GetLocation().GetPlayingMeasure(), pSimile);
    EXPECT_EQ(it.GetLocation().GetEventTime(), 2 * kBar);
    EXPECT_EQ(it.GetCurrentPlayTime(), 2 * kBar);
}

TEST_F(IteratorFixture, TrackWithoutMeasureInASystemEndsThere)
{
    CMidiSystem* pSystem = pPart->GetSystem(2);
    CMidiMeasure* pMeasure = pSystem->GetMeasureByTrack(pTrack);
    const unsigned nSlot = static_cast<unsigned>(pSystem->FindMeasure(pMeasure));
    pSystem->SetMeasure(nSlot, nullptr);
    CMidiTrackIterator it(true, pTrack, nullptr, false);
    it.Reset(kMidiPlayTime, 0);
    EXPECT_EQ(Walk(it), Ev(0, 0, 0) + Ev(0, 1, 240) + Ev(1, 0, kBar) + Ev(1, 1, kBar + 240));
    pSystem->SetMeasure(nSlot, pMeasure);
}

// -------------------------------------------------------------------------------------------
// Merged iteration

struct FlatFixture : ::testing::Test
{
    MidiTestDocument doc{false};
};

TEST_F(FlatFixture, MergesByTimeThenTrackNumberAndDeliversAJumpOncePerPart)
{
    CMidiPart* pPart = doc.AddPart(2, 2);
    MidiOrderGrid grid(pPart);
    std::unique_ptr<CPlaybackOrder> pOrder(grid.MakeOrder(kRepeatTwo));
    ASSERT_EQ(MidiOrderGrid::Entries(*pOrder), (std::vector<int>{0, 1, 0, 1}));
    const uint32_t a = Put(doc, pPart->GetTrack(2), 0, 0)->GetID();
    const uint32_t b = Put(doc, pPart->GetTrack(1), 0, 0)->GetID();
    const uint32_t c = Put(doc, pPart->GetTrack(1), 1, 100)->GetID();
    CMidiFlatIterator it(true, pPart, pOrder.get(), false);
    it.Reset(kMidiPlayTime, 0);
    const std::string once = "0:" + std::to_string(b) + " 0:" + std::to_string(a) + ' ' + std::to_string(kBar + 100)
                             + ':' + std::to_string(c) + ' ';
    EXPECT_EQ(Walk(it), once + std::to_string(2 * kBar) + ":jump " + "960:" + std::to_string(b) + " 960:"
                            + std::to_string(a) + ' ' + std::to_string(3 * kBar + 100) + ':' + std::to_string(c) + ' ');
    EXPECT_EQ(it.GetOrderForPart(0), pOrder.get());
}

TEST_F(FlatFixture, TurnsDirectionAndFollowsChangesUnderIt)
{
    CMidiPart* pPart = doc.AddPart(3, 2);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    std::vector<TestChannelEvent*> events;
    for (int s = 0; s < 3; ++s)
        events.push_back(Put(doc, pTrack, s, 10));
    CMidiFlatIterator it(true, std::vector<CMidiTrack*>{pPart->GetTrack(0), pTrack}, false);
    it.Reset(kMidiPlayTime, 0);
    ASSERT_TRUE(it.MoveNext());
    ASSERT_TRUE(it.MoveNext());
    EXPECT_EQ(it.GetLocation().GetEvent(), events[1]);
    it.SetForward(false);
    ASSERT_TRUE(it.MoveNext());
    EXPECT_LE(it.GetCurrentPlayTime(), kBar + 10);
    EXPECT_EQ(it.GetLocation().GetEvent(), events[0]);
    EXPECT_FALSE(it.MoveNext());

    // A track added under the iteration joins at the current time; a removed event is passed over.
    CMidiTrack* pLate = pPart->GetTrack(2);
    Put(doc, pLate, 0, 0);
    const uint32_t late = Put(doc, pLate, 2, 20)->GetID();
    CMidiFlatIterator fwd(true, std::vector<CMidiTrack*>{pPart->GetTrack(0), pTrack}, false);
    fwd.Reset(kMidiPlayTime, 0);
    ASSERT_TRUE(fwd.MoveNext());
    fwd.InsertTrack(pLate);
    EXPECT_EQ(fwd.GetNumIterators(), 3);
    fwd.OnEventRemoved(events[1]);
    pPart->GetSystem(1)->GetMeasureByTrack(pTrack)->RemoveEvent(events[1], true);
    EXPECT_EQ(Walk(fwd), "970:" + std::to_string(events[2]->GetID()) + " 980:" + std::to_string(late) + ' ');
    fwd.Reset(kMidiPlayTime, 0);
    fwd.OnTrackRemoved(pLate);
    EXPECT_EQ(fwd.GetNumIterators(), 2);
    // A removal with the front before its start takes the first step at once.
    EXPECT_EQ(fwd.GetLocation().GetEvent(), events[0]);
}

TEST_F(FlatFixture, EmptyIteratorAndOrderings)
{
    CMidiFlatIterator none(true, false);
    EXPECT_FALSE(none.MoveNext());
    EXPECT_TRUE(none.IsAfter());
    EXPECT_FALSE(none.IsBefore());
    EXPECT_EQ(none.GetCurrentAbsTime(kMidiPlayTime), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(none.GetCurrentSystem(), nullptr);

    CMidiPart* pPart = doc.AddPart(2, 2);
    auto* a = Put(doc, pPart->GetTrack(1), 0, 5);
    auto* b = Put(doc, pPart->GetTrack(2), 0, 5);
    const CMidiLocation la(a, 1);
    const CMidiLocation lb(b, 1);
    const CMidiLocation jump;
    EXPECT_TRUE(MidiTrackPlayLocationComparerForWriting{}(la, lb));
    EXPECT_FALSE(MidiTrackPlayLocationComparerForWriting{}(lb, la));
    EXPECT_TRUE(MidiTrackPlayLocationComparer{}(la, jump));
    EXPECT_FALSE(MidiTrackPlayLocationComparer{}(jump, la));
}

// Over seeded random small models the merged walk equals the single-track walks merged by a
// plain stable sort on time, jump first, track number (reversed backward), one jump a part.
TEST_F(FlatFixture, RandomModelsMergeLikeAStableSortOfTheTrackWalks)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        MidiTestDocument local(false);
        std::mt19937 rng(seed);
        auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int nSystems = pick(2, 4);
        CMidiPart* pPart = local.AddPart(nSystems, pick(0, 3));
        MidiOrderGrid grid(pPart);
        const bool bWithOrder = pick(0, 3) != 0;
        std::unique_ptr<CPlaybackOrder> pOrder(bWithOrder ? grid.MakeOrder(RandomMarks(pick, nSystems)) : nullptr);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            for (int n = pick(0, 6); n > 0; --n)
                Put(local, pPart->GetTrack(unsigned(t)), pick(0, nSystems - 1), pick(0, 3) * 120);
        }
        for (const bool bForward : {true, false}) {
            struct Item
            {
                int64_t nTime;
                int nRank;
                int nTrack;
                std::string text;
            };
            std::vector<Item> items;
            for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
                CMidiTrackIterator single(bForward, pPart->GetTrack(unsigned(t)), pOrder.get(), false);
                single.Reset(kMidiPlayTime, -1);
                while (single.MoveNext()) {
                    CMidiTrackEvent* pEvent = single.GetLocation().GetEvent();
                    const int64_t nTime = single.GetCurrentPlayTime();
                    // One jump a part: the lowest track's.
                    if (!pEvent && t > 0)
                        continue;
                    items.push_back(
                        {nTime, pEvent ? 1 : 0, t,
                         std::to_string(nTime) + ':' + (pEvent ? std::to_string(pEvent->GetID()) : "jump")});
                }
            }
            std::stable_sort(items.begin(), items.end(), [bForward](const Item& a, const Item& b) {
                const auto ka = std::make_tuple(a.nTime, a.nRank, a.nTrack);
                const auto kb = std::make_tuple(b.nTime, b.nRank, b.nTrack);
                return bForward ? ka < kb : kb < ka;
            });
            std::string expected;
            for (const Item& item : items)
                expected += item.text + ' ';
            CMidiFlatIterator flat(bForward, pPart, pOrder.get(), false);
            flat.Reset(kMidiPlayTime, -1);
            std::string actual;
            while (flat.MoveNext()) {
                CMidiTrackEvent* pEvent = flat.GetLocation().GetEvent();
                actual += std::to_string(flat.GetCurrentPlayTime()) + ':'
                          + (pEvent ? std::to_string(pEvent->GetID()) : "jump") + ' ';
            }
            EXPECT_EQ(actual, expected) << (bForward ? "forward" : "backward");
        }
    }
}

} // namespace

namespace {

// The playing order's time lookups run on the MIDI mirrors' measure durations.
TEST(PlaybackOrderMidiTimes, LookupsSumTheMeasureDurationsOfTheEntries)
{
    MidiTestDocument doc(false);
    CMidiPart* pPart = doc.AddPart(4);
    pPart->GetSystem(1)->SetSignature(3, 4, 24, 8);
    pPart->GetSystem(2)->SetSignature(4, 4, 24, 8);
    MidiOrderGrid grid(pPart);
    std::unique_ptr<CPlaybackOrder> pOrder(grid.MakeOrder(kRepeatTwo));
    ASSERT_EQ(MidiOrderGrid::Entries(*pOrder), (std::vector<int>{0, 1, 0, 1, 2, 3}));
    const long starts[] = {0, 480, 840, 1320, 1680, 2160};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pOrder->GetTimeForSystem(k), starts[k]);
        EXPECT_EQ(pOrder->FindSystemForTime(starts[k]), k);
        EXPECT_EQ(pOrder->FindSystemForTime(starts[k] + 1), k);
        if (k > 0) {
            EXPECT_EQ(pOrder->FindSystemForTime(starts[k] - 1), k - 1);
        }
    }
    EXPECT_EQ(pOrder->GetTotalTime(), 2640);
    EXPECT_EQ(pOrder->GetTimeForSystem(99), 2640);
    EXPECT_EQ(pOrder->FindSystemForTime(100000), 5);
    EXPECT_EQ(pOrder->GetMidiSystem(1), pPart->GetSystem(1));
    EXPECT_EQ(pOrder->GetMidiSystem(-1), nullptr);
    EXPECT_EQ(pOrder->GetMidiSystem(6), nullptr);

    CSystem bare(1);
    CPlaybackOrder unlinked;
    unlinked.Add(PlaybackOrderData{0, &bare, 0});
    EXPECT_EQ(unlinked.GetTotalTime(), 0) << "an entry without MIDI system lasts 0";
    EXPECT_EQ(unlinked.GetMidiSystem(0), nullptr);
}

} // namespace
