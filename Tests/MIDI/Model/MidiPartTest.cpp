/*
 * Exercises CMidiPart as a grid in which systems run along time and each track has one measure
 * slot per system, slot 0 being the tempo track's. The tests change the grid by adding, inserting
 * or removing tracks and systems, then check indices, start times and the conversions between
 * ticks, measure numbers and text. Others link the part to a score part and follow names, page
 * layout and playback order across that link, or follow selection and undo. Unless a test changes
 * the division, a quarter has 120 ticks and a 4/4 measure 480, which is the basis of the numbers
 * below.
 */
#include "MIDI/Model/MidiPart.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Time/PlaybackOrder.h"
#include "Support/MidiTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace vq {
namespace {

using test::MidiTestDocument;

// Times shown as plain tick counts for the owner's lifetime.
class TickModeOwner : public IPropertiesOwner
{
public:
    TickModeOwner()
    {
        InitializeProperties(false);
        InitializeHiddenProperties(false);
        // The property has to exist before this object becomes the application's owner, since the
        // part's time conversions look it up there.
        CreateItem_int(CMidiPart::kTickModeProperty, false, 1);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    // Puts back the owner found at construction, so nested instances have to end in reverse order
    // of creation.
    ~TickModeOwner() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

TEST(MidiPart, NewPartHasOnlyItsTempoTrack)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.Midi().InsertNewPart(0);
    // The argument true leaves the tempo track out of the count, hence 1 here and 0 below.
    ASSERT_EQ(pPart->GetNumTracks(false), 1);
    EXPECT_EQ(pPart->GetNumTracks(true), 0);
    EXPECT_TRUE(pPart->GetTempoTrack()->IsTempoTrack());
    EXPECT_EQ(pPart->GetNumSystems(), 0);
    EXPECT_EQ(pPart->GetTotalTicks(), 0);
    // Starting from -1 shows that the call really writes 0 to both, even though the part has no
    // system to search.
    int nMeasure = -1;
    int nBeat = -1;
    pPart->GetMeasureBeatForTime(5000, nMeasure, nBeat, nullptr);
    EXPECT_EQ(nMeasure, 0);
    EXPECT_EQ(nBeat, 0);
    EXPECT_EQ(pPart->GetSystemForTime(0, false), nullptr);
}

TEST(MidiPart, InsertingATrackKeepsTheGridAndTheNumbers)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 2);
    CMidiPart* pLater = document.AddPart(1);
    CMidiTrack* pOld1 = pPart->GetTrack(1);
    CMidiTrack* pOld2 = pPart->GetTrack(2);
    CMidiMeasure* pOld1Measure = pPart->GetSystem(0)->GetMeasure(1);
    // The first part holds its tempo track and two others, numbers 0 to 2, so the next part begins
    // at 3.
    ASSERT_EQ(pLater->GetFirstTrackNumber(), 3);

    auto* pTrack = new CMidiTrack(document.Midi().GenID(), pPart, false);
    pPart->InsertTrack(1, pTrack);
    EXPECT_EQ(pTrack->GetIndex(), 1);
    EXPECT_EQ(pOld1->GetIndex(), 2);
    EXPECT_EQ(pOld2->GetIndex(), 3);
    EXPECT_EQ(pLater->GetFirstTrackNumber(), 4);
    EXPECT_EQ(pLater->GetTrack(0)->GetAbsTrackNo(), 4);
    // Each system needs a slot for the new track even though it has no measure yet: tempo, new and
    // two old tracks make 4. Slots and track indices have to shift together, or a lookup by track
    // would find another track's measure.
    for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem()) {
        ASSERT_EQ(pSystem->GetNumMeasures(), 4);
        EXPECT_EQ(pSystem->GetMeasure(1), nullptr) << "the new track's empty slot";
    }
    EXPECT_EQ(pPart->GetSystem(0)->GetMeasure(2), pOld1Measure);
    EXPECT_EQ(pPart->GetSystem(0)->GetMeasureByTrack(pOld1), pOld1Measure);

    // Removal has to undo both shifts, the indices within this part and the first number of the
    // part after it.
    pPart->RemoveTrack(pTrack, true);
    EXPECT_EQ(pOld1->GetIndex(), 1);
    EXPECT_EQ(pLater->GetFirstTrackNumber(), 3);
    EXPECT_EQ(pPart->GetSystem(1)->GetNumMeasures(), 3);
}

TEST(MidiPart, ALongerTrackBringsItsSystems)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3);
    // Measures chained on a track of the part before the track enters it.
    CMidiPart scratch(0, nullptr);
    for (int i = 0; i < 5; ++i)
        scratch.AppendNewSystem(false);
    auto* pTrack = new CMidiTrack(document.Midi().GenID(), pPart, false);
    // The measures are chained to the systems of scratch first, so the track arrives with five
    // measures that point into another part.
    for (int i = 0; i < 5; ++i)
        pTrack->AppendMeasure(new CMidiMeasure(document.Midi().GenID()), scratch.GetSystem(unsigned(i)));

    // The part has three systems and the track five measures, so two systems are added. Each
    // measure must then point to this part's system of the same index and fill slot 1 there.
    pPart->AppendTrack(pTrack);
    ASSERT_EQ(pPart->GetNumSystems(), 5);
    int i = 0;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure(), ++i) {
        EXPECT_EQ(pMeasure->GetSystem(), pPart->GetSystem(unsigned(i))) << i;
        EXPECT_EQ(pPart->GetSystem(unsigned(i))->GetMeasure(1), pMeasure) << i;
    }
    EXPECT_EQ(pPart->GetSystem(3)->GetMeasure(0), nullptr) << "the tempo track has no measure there";
}

TEST(MidiPart, FindsTheSystemOfATime)
{
    MidiTestDocument document;
    // Set before the part is made, so that its 4/4 measures last 4 * 480 = 1920 ticks.
    document.Midi().SetDivision(480);
    CMidiPart* pPart = document.AddPart(2);
    CMidiSystem* pFirst = pPart->GetSystem(0);
    CMidiSystem* pSecond = pPart->GetSystem(1);
    ASSERT_EQ(pSecond->GetStartTime(), 1920);
    struct Case
    {
        int64_t nTime;
        bool bAtEnd;
        CMidiSystem* pSystem;
    };
    // Time 1920 is both the end of the first system and the start of the second, and bAtEnd
    // chooses the one that ends there. Time 0 has no system before it and stays in the first; 9999
    // lies past the data and gives the last.
    for (const Case& c : {Case{1920, false, pSecond},
                          {1920, true, pFirst},
                          {0, true, pFirst},
                          {9999, false, pSecond},
                          {1919, false, pFirst}}) {
        EXPECT_EQ(pPart->GetSystemForTime(c.nTime, c.bAtEnd), c.pSystem) << c.nTime << " " << c.bAtEnd;
        // The system passed in is only where the search begins. Starting from either one must give
        // the same answer, so the search has to work forwards and backwards.
        EXPECT_EQ(pPart->GetSystemForTimeProgressive(pSecond, c.nTime, c.bAtEnd), c.pSystem) << c.nTime;
        EXPECT_EQ(pPart->GetSystemForTimeProgressive(pFirst, c.nTime, c.bAtEnd), c.pSystem) << c.nTime;
    }
    // The two systems end at 3840, so a time exactly there belongs to a third one, which the call
    // creates.
    EXPECT_EQ(pPart->GetOrCreateSystemForTime(3840, false)->GetIndex(), 2);
    EXPECT_EQ(pPart->GetNumSystems(), 3);
}

TEST(MidiPart, TimesAsMeasureBeatTick)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(4);
    struct Case
    {
        int64_t nTime;
        const char* pszText;
    };
    // Measures and beats count from 1 in the text and ticks from 0: 610 is 480 + 120 + 10, the
    // second beat of measure 2. Time 2400 lies beyond the four measures, which end at 1920, and is
    // still numbered on as measure 6.
    for (const Case& c : {Case{0, "1:1:0000"}, {610, "2:2:0010"}, {1919, "4:4:0119"}, {2400, "6:1:0000"}}) {
        EXPECT_EQ(pPart->GetStringForTime(c.nTime), CString(c.pszText)) << c.nTime;
        EXPECT_EQ(pPart->GetTimeForString(CString(c.pszText)), c.nTime) << c.pszText;
    }
    EXPECT_EQ(pPart->GetTimeForString(CString("2:2:10")), 610);
    // Measure 2 starts at 480 and the sixth beat lies 5 * 120 further on, at 1080.
    EXPECT_EQ(pPart->GetTimeForString(CString("2:6")), 960 + 120) << "beats past the measure run on";
    EXPECT_EQ(pPart->GetTimeForString(CString("nonsense")), -1);
    // Measure numbers begin at 1, so 0 is refused. Failure is -1, because 0 is a valid time.
    EXPECT_EQ(pPart->GetTimeForString(CString("0:1:0")), -1);

    // Declared only now, so the checks above see the measure:beat:tick form; it stays in force
    // until the test ends.
    const TickModeOwner tickMode;
    EXPECT_EQ(pPart->GetStringForTime(610), CString("610"));
    // This overload takes measure and beat counted from 0, so 1, 1, 10 means 480 + 120 + 10.
    EXPECT_EQ(pPart->GetStringForTime(1, 1, 10), CString("610"));
    EXPECT_EQ(pPart->GetTimeForString(CString("610")), 610);
    EXPECT_EQ(pPart->GetTimeForString(CString("0")), 0);
    EXPECT_EQ(pPart->GetTimeForString(CString("x")), -1);
}

TEST(MidiPart, TextsRoundTripOverChangingGrids)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(6);
    // The third system now lasts 360 ticks instead of 480, and the rest set next makes the fifth
    // last 3 * 480 = 1440.
    pPart->GetSystem(2)->SetSignature(3, 4, 120, 8);
    pPart->GetSystem(4)->SetMultiRest(3);
    const auto expectRoundTrip = [pPart](const char* pszStep) {
        // The total is read again on each call, so the loop follows the changed grid. Steps of 7
        // share no factor with the 120 ticks of a beat and so reach varied positions, and the
        // extra 500 ticks go more than a measure past the end.
        for (int64_t t = 0; t < pPart->GetTotalTicks() + 500; t += 7)
            ASSERT_EQ(pPart->GetTimeForString(pPart->GetStringForTime(t)), t) << pszStep << " at " << t;
    };
    expectRoundTrip("mixed signatures and rests");
    // Two 4/4 measures and the 3/4 one end at 1320, so 1330 is 10 ticks into measure 4.
    EXPECT_EQ(pPart->GetStringForTime(960 + 360 + 10), CString("4:1:0010"));
    pPart->InsertNewSystem(1, true);
    expectRoundTrip("after an insertion");
    // The inserted 4/4 system moves the 3/4 one to 1440. Measure 3 now starts at 960, and the
    // remaining 370 ticks are three beats and 10 ticks.
    EXPECT_EQ(pPart->GetStringForTime(960 + 360 + 10), CString("3:4:0010"));
    document.Midi().ChangeDivision(480);
    expectRoundTrip("after a division change");
    // Going from 120 to 480 ticks a quarter multiplies every time by four, so the start at 960
    // becomes 3840.
    EXPECT_EQ(pPart->GetSystem(2)->GetStartTime(), 3840);
}

// The part's lookups of systems by index, by time and by measure number against a walk of its
// systems.
void ExpectLookupsFollowTheSystems(const CMidiPart& part, const char* pszStep)
{
    int nIndex = 0;
    int nMeasures = 0;
    for (CMidiSystem* pSystem = part.GetFirstSystem(); pSystem; pSystem = pSystem->GetNextSystem(), ++nIndex) {
        EXPECT_EQ(part.GetSystem(unsigned(nIndex)), pSystem) << pszStep << ", system " << nIndex;
        EXPECT_EQ(part.GetSystemForTime(pSystem->GetStartTime(), false), pSystem) << pszStep << ", system " << nIndex;
        EXPECT_EQ(part.GetTimeForMeasureBeat(nMeasures, 0, 0), pSystem->GetStartTime())
            << pszStep << ", system " << nIndex;
        int nMeasure = -1;
        int nBeat = -1;
        part.GetMeasureBeatForTime(pSystem->GetStartTime(), nMeasure, nBeat, nullptr);
        EXPECT_EQ(nMeasure, nMeasures) << pszStep << ", system " << nIndex;
        // Measure numbers run ahead of system indices after a rest: a rest of three adds 3 where
        // an ordinary system adds 1.
        nMeasures += pSystem->GetMultiRest();
    }
    // One past the last index must give null; an entry kept from a longer grid would show up here.
    EXPECT_EQ(part.GetSystem(unsigned(nIndex)), nullptr) << pszStep;
}

// The lookups keep what they know of the systems before a change; each change below moves the
// systems after it, and a lookup comes between every two.
TEST(MidiPart, LookupsFollowEveryChangeOfTheSystems)
{
    test::ScoreBuilder builder(1, 1);
    // This rest gives the score system its length of 360 ticks, which the last check of the test
    // expects.
    builder.Rest(0, 0, 0, 0, CDurationChunk::kHalf, 1);
    CSystem* pScoreSystem = builder.System(0);
    pScoreSystem->SetupTimePositions();

    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    for (int i = 0; i < 4; ++i) {
        pPart->AppendNewSystem(true);
        ExpectLookupsFollowTheSystems(*pPart, "a system appended");
    }
    struct Step
    {
        const char* pszName;
        // A plain function pointer accepts only lambdas that capture nothing, so the score system
        // is handed in as an argument.
        void (*change)(CMidiPart&, CSystem*);
    };
    // The steps build on each other and their indices hold only in this order. The part starts
    // with five systems; the insertion at 3 moves the old system 3 to index 4, which is the one
    // then linked, unlocked and later unlinked.
    const Step steps[] = {
        {"3/4 from the third system", [](CMidiPart& part, CSystem*) { part.GetSystem(2)->SetSignature(3, 4, 120, 8); }},
        {"a rest of three measures", [](CMidiPart& part, CSystem*) { part.GetSystem(1)->SetMultiRest(3); }},
        {"a system inserted", [](CMidiPart& part, CSystem*) { part.InsertNewSystem(3, true); }},
        {"a system before the end linked to a score system and unlocked",
         [](CMidiPart& part, CSystem* pScore) {
             part.GetSystem(4)->SetCorrespondingScoreSystem(pScore);
             part.GetSystem(4)->SetLockToTimeSignature(false);
         }},
        {"a system appended after it", [](CMidiPart& part, CSystem*) { part.AppendNewSystem(true); }},
        {"the link dropped",
         [](CMidiPart& part, CSystem*) { part.GetSystem(4)->SetCorrespondingScoreSystem(nullptr); }},
        {"the first system removed",
         [](CMidiPart& part, CSystem*) {
             CMidiSystem* pFirst = part.GetSystem(0);
             // After this call the part no longer holds the system, so the step deletes it itself.
             part.RemoveSystem(pFirst, true);
             delete pFirst;
         }},
    };
    for (const Step& step : steps) {
        step.change(*pPart, pScoreSystem);
        ExpectLookupsFollowTheSystems(*pPart, step.pszName);
    }
    // Removing the first system moved the unlocked one from index 4 to 3. It keeps the 360 ticks
    // of the score system even though the link has been dropped.
    EXPECT_EQ(pPart->GetSystem(3)->GetMeasureDuration(), 360) << "the unlocked system plays its score length";
}

TEST(MidiPart, MultiMeasureRestsCountAsTheirMeasures)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3);
    pPart->GetSystem(1)->SetMultiRest(3);
    // The systems stand for 1 + 3 + 1 measures, which puts the last one at number 4, counted from
    // 0.
    EXPECT_EQ(pPart->GetNumSystemsWithRests(), 5);
    EXPECT_EQ(pPart->GetSystemNumberWithRests(pPart->GetSystem(2)), 4);
    EXPECT_EQ(pPart->GetSystemWithRests(4), pPart->GetSystem(1));
    EXPECT_EQ(pPart->GetSystemWithRests(3), nullptr);
    // The rest takes up 3 * 480 ticks after the first 480.
    EXPECT_EQ(pPart->GetSystem(2)->GetStartTime(), 1920);
    int nMeasure = 0;
    int nBeat = 0;
    int nTick = 0;
    // Time 1000 falls inside the rest, yet it is resolved to a measure within it: measure 2 begins
    // at 960, leaving 40 ticks.
    pPart->GetMeasureBeatForTime(1000, nMeasure, nBeat, &nTick);
    EXPECT_EQ(nMeasure, 2);
    EXPECT_EQ(nBeat, 0);
    EXPECT_EQ(nTick, 40);
    EXPECT_EQ(pPart->GetTimeForMeasureBeat(2, 0, 40), 1000);
    // Measure 4 is the system after the rest, so the time is 1920 plus one beat of 120.
    EXPECT_EQ(pPart->GetTimeForMeasureBeat(4, 1, 0), 2040);
}

TEST(MidiPart, DeletableTracksAndNames)
{
    MidiTestDocument document;
    CMidiPart* pFirst = document.AddPart(1, 1);
    document.AddPart(0);
    CMidiPart* pThird = document.AddPart(0);
    EXPECT_FALSE(pFirst->CanDeleteTrack(pFirst->GetTempoTrack()));
    EXPECT_TRUE(pFirst->CanDeleteTrack(pFirst->GetTrack(1)));
    // The short form is the part's number counted from 1; a colon and the name follow only once a
    // name is set.
    EXPECT_EQ(pThird->GetDisplayName(true), CString("3"));
    EXPECT_EQ(pFirst->GetDisplayName(false), CString("Score Part  1"));
    pFirst->SetName(CString("Strings"));
    EXPECT_EQ(pFirst->GetDisplayName(true), CString("1: Strings"));
    EXPECT_EQ(pFirst->GetDisplayName(false), CString("Score Part  1: Strings"));
    pFirst->GetTrack(1)->SetName(CString("Viola"));
    EXPECT_EQ(pFirst->GetTrack(1)->GetDisplayName(true), CString("1: Viola"));
    EXPECT_EQ(pFirst->GetTrack(1)->GetDisplayName(false), CString("Part  1, Track  1: Viola"));
    EXPECT_EQ(pFirst->GetTempoTrack()->GetDisplayName(false), CString("Part  1, Track  0"));

    test::WholeScoreBuilder whole;
    whole.AddPart(1, 1, "Piano");
    CScore& score = whole.Finish();
    // Built after the score and so destroyed before it, which keeps the linked score part alive as
    // long as this part points to it.
    CMidiPart linked(1, &document.Midi());
    linked.ClearPart();
    linked.AppendTrack(new CMidiTrack(2, &linked, false));
    linked.SetCorrespondingPart(score.GetParts()[0]);
    // The track in the unlinked part above could be deleted, but here the link forbids it, since
    // the score part would be left without a staff.
    EXPECT_FALSE(linked.CanDeleteTrack(linked.GetTrack(1))) << "the part's only staff";
    // A linked part takes its name from the score part, and SetName writes it back there.
    EXPECT_EQ(linked.GetName(), CString("Piano"));
    linked.SetName(CString("Organ"));
    EXPECT_EQ(score.GetParts()[0]->GetName(), CString("Organ"));
}

TEST(MidiPart, RearrangesOnlyItsLinkedScorePart)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(1, 2, "Flute");
    CScore& score = whole.Finish();
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2);
    // The counter serves as a witness: it stays put while the part is unlinked and has to grow
    // once the link exists.
    const uint32_t nCounter = score.GetLayoutCounter();
    pPart->RearrangeScorePages();
    EXPECT_EQ(score.GetLayoutCounter(), nCounter) << "an unlinked part reaches no score";

    pPart->SetCorrespondingPart(score.GetParts()[0]);
    pPart->RearrangeScorePages();
    EXPECT_GT(score.GetLayoutCounter(), nCounter);
    EXPECT_GT(score.GetParts()[0]->GetNumberOfPages(), 0);
    pPart->SetCorrespondingPart(nullptr);
}

TEST(MidiPart, ASelectionPlaysItsFirstBlockOfSystems)
{
    test::WholeScoreBuilder whole;
    // Selects systems 1 and 2 on different staves, and then system 4. System 3 has no selection
    // and ends the block, so only 1 and 2 are played.
    whole.AddPart(2, 6).SelectMeasure(0, 1).SelectMeasure(1, 2).SelectMeasure(0, 4);
    CScore& score = whole.Finish();
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(0);
    EXPECT_EQ(pPart->GetPlaybackOrder(), nullptr) << "no score part";

    pPart->SetCorrespondingPart(score.GetParts()[0]);
    // The caller owns the returned order, hence the unique_ptr.
    const std::unique_ptr<CPlaybackOrder> pOrder(pPart->GetPlaybackOrder());
    ASSERT_NE(pOrder, nullptr);
    ASSERT_EQ(pOrder->GetCount(), 2);
    EXPECT_EQ(pOrder->GetAt(0).pSystem->GetIndex(), 1);
    EXPECT_EQ(pOrder->GetAt(1).pSystem->GetIndex(), 2);
}

TEST(MidiPart, SelectionCascadesThroughTheGrid)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    CMidiPart* pPart = document.AddPart(4, 1);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    // Walks the track's chain of measures and gives one flag per system, in time order.
    const auto selected = [pTrack] {
        std::vector<bool> flags;
        for (CMidiMeasure* p = pTrack->GetFirstMeasure(); p; p = p->GetNextMeasure())
            flags.push_back(p->IsSelected());
        return flags;
    };

    // The second system covers 480 to 960, so the whole range lies in it. Document, part and track
    // count as selected as soon as one of their measures is.
    midi.SelectRange(500, 900, 0xFFFFFFFF);
    EXPECT_TRUE(midi.IsSelected());
    EXPECT_TRUE(pPart->IsSelected());
    EXPECT_TRUE(pTrack->IsSelected());
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(pTrack->GetRangeStart(), 500);
    // A track keeps the range in its own time, a measure relative to its start: 500 - 480 = 20.
    EXPECT_EQ(pPart->GetSystem(1)->GetMeasure(1)->GetRangeStart(), 20);
    EXPECT_TRUE(pPart->HasSelected());

    // Copy marks are taken from the selection, so only the second measure gets one, and they are
    // cleared separately from it.
    midi.SelectedToCopyAll(true);
    EXPECT_TRUE(pPart->GetSystem(1)->GetMeasure(1)->IsToCopy());
    EXPECT_FALSE(pPart->GetSystem(0)->GetMeasure(1)->IsToCopy());
    midi.ToCopyAll(false, true);
    EXPECT_FALSE(pPart->GetSystem(1)->GetMeasure(1)->IsToCopy());

    midi.UnselectAll(true);
    EXPECT_FALSE(midi.IsSelected());
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(pTrack->GetRangeStart(), -1);
    midi.SelectAll(true);
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true, true}));
    // The four systems end at 1920. The start of -1 is the same value that stands for no range
    // after unselecting.
    midi.SelectRange(5000, 6000, 0);
    EXPECT_EQ(midi.GetRangeStart(), -1) << "a range past the data selects no range";

    midi.HighlightAll(true);
    // Slot 0 is the tempo track's measure, so highlighting reaches that track as well.
    EXPECT_TRUE(pPart->GetSystem(3)->GetMeasure(0)->IsHighlighted());
    midi.UnhighlightAll(true);
    EXPECT_FALSE(pPart->GetSystem(3)->GetMeasure(0)->IsHighlighted());
    EXPECT_FALSE(midi.IsHighlighted());
}

TEST(MidiPart, SplittingRestsWithoutAScoreAddsSystemsUpToTheRange)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiSystem* pFirst = pPart->GetFirstSystem();
    // The changes between begin and finish form one undo step, which is why the single Undo below
    // takes away both added systems.
    document.Operator().BeginOperation(0);
    // The only system ends at 480 and the range at 1000, so two more are needed, up to 1440. The
    // result is the system in which the range starts, here the first.
    EXPECT_EQ(pPart->OpRemoveMultiRestFromRange(&document.Operator(), 100, 1000), pFirst);
    document.Operator().FinishOperation();
    EXPECT_EQ(pPart->GetNumSystems(), 3);
    EXPECT_EQ(pPart->GetTotalTicks(), 1440);
    EXPECT_NE(pPart->GetSystem(2)->GetMeasure(1), nullptr);
    ASSERT_TRUE(document.UndoManager().Undo());
    EXPECT_EQ(pPart->GetNumSystems(), 1);
}

TEST(MidiPart, RemovingASystemClosesTheGap)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(3, 1);
    CMidiSystem* pMiddle = pPart->GetSystem(1);
    pPart->RemoveSystem(pMiddle, true);
    EXPECT_EQ(pPart->GetNumSystems(), 2);
    EXPECT_EQ(pPart->GetSystem(1)->GetIndex(), 1);
    // The last system moves from 960 to 480, and the track's chain of measures loses the removed
    // one too.
    EXPECT_EQ(pPart->GetSystem(1)->GetStartTime(), 480);
    EXPECT_EQ(pPart->GetTrack(1)->GetNumMeasures(), 2);
    // The removed system is deleted only after this search, which still needs its pointer.
    EXPECT_EQ(pPart->FindSystem(pMiddle), -1);
    delete pMiddle;
}

} // namespace
} // namespace vq
