/*
 * Drives a CMidiState by hand over small scores and checks where it says playback stands, when it
 * stops and what it hands to the timer core. Times are ticks, 120 to a quarter, so a 4/4 bar lasts
 * 480; play time runs on through repeats while score time goes back with them. The tests call the
 * state's notice methods themselves in place of a running engine, and read the results from the
 * state, from core globals such as dwMicrosPerNote, and from the fake devices. The core counts
 * tempo and division per whole note, which is why its tempo is divided by 4 before it is compared
 * with the state's. StateOf makes the state first; tests that need it playing then call Play, and
 * OnStart where the buffer or the core must be filled.
 */
#include "Playback/Engine/MidiState.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/PlaybackHost.h"
#include "Playback/Engine/MidiPlayState.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/StateFixture.h"
#include "Score/Model/Measure/Measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq {
namespace {

using test::kC4;
using test::kE4;
using test::MirroredScore;
using test::ScoreBuilder;
using test::WholeScoreBuilder;

// Bars of 4/4 with a whole C4 and E4 in each; the first four repeated once when asked.
std::unique_ptr<MirroredScore> Bars(int nBars, bool bRepeatFirstFour)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, nBars);
    grid.Time(0, 4, 4);
    for (int column = 0; column < nBars; ++column)
        grid.Chord(0, column, 1000, 0, CDurationChunk::kWhole, 0, {kC4, kE4});
    // The barline index counts the lines between bars: 0 stands before bar 1 and 4 after bar 4, so
    // the repeat spans 4 * 480 = 1920 ticks. Asking for the repeat needs at least four bars.
    if (bRepeatFirstFour)
        grid.Barline(0, BARLINE_LEFT_REPEAT).Barline(4, BARLINE_RIGHT_REPEAT);
    return test::LoadMirrored(builder);
}

class MidiStateTest : public test::StateTest
{
protected:
    // The engine runs the state, as after its start.
    void Play(CMidiState& state)
    {
        // The engine gets the state before the state is marked started, so whatever the start sets
        // off already finds it attached.
        m_playback.SetState(&state);
        state.SetStarted(true);
    }
    // The base TearDown destroys the state, while m_playback lives on until the fixture itself is
    // destroyed. Detaching first keeps the engine from holding a pointer to a deleted state.
    void TearDown() override
    {
        m_playback.SetState(nullptr);
        StateTest::TearDown();
    }

    CMidiPlayback m_playback;
};

// Maps times both ways across a repeat. Play time 2400 is 480 ticks into the second pass (2400 -
// 1920), so its score time is 480; play time 3900 lies 60 ticks into bar 5, which starts at 3840
// in play time but at 1920 in the score.
TEST_F(MidiStateTest, PlayTimeFollowsThePlaybackOrderAndScoreTimeTheModel)
{
    auto mirrored = Bars(5, true);
    CMidiState& state = StateOf(*mirrored);
    struct Case
    {
        int64_t nPlayTime;
        int64_t nScoreTime;
    };
    // Bars 1-4 twice, then bar 5: 1920 ticks a pass.
    const Case cases[] = {{0, 0}, {100, 100}, {1919, 1919}, {1920, 0}, {2400, 480}, {3840, 1920}, {3900, 1980}};
    for (const Case& c : cases)
        EXPECT_EQ(state.GetScoreTimeForPlayTime(0, c.nPlayTime), c.nScoreTime) << c.nPlayTime;
    // Score time 480 sounds twice, at play times 480 and 2400, and the earlier one is the answer.
    // A negative score time gives 0.
    EXPECT_EQ(state.GetFirstPlayTimeForScoreTime(0, 480), 480) << "the first pass";
    EXPECT_EQ(state.GetFirstPlayTimeForScoreTime(0, 1980), 3900);
    EXPECT_EQ(state.GetFirstPlayTimeForScoreTime(0, -3), 0);
    // Nine bars are played, four twice and one once: 9 * 480 = 4320.
    EXPECT_EQ(state.GetPlayEndTime(0), 4320);

    state.UpdateTimesFromPlayTime(2400, false);
    EXPECT_EQ(state.GetCurrentPlayTime(), 2400);
    EXPECT_EQ(state.GetCurrentScoreTime(), 480);
}

TEST_F(MidiStateTest, JumpsBelowZeroGoToTheStart)
{
    auto mirrored = Bars(4, false);
    CMidiState& state = StateOf(*mirrored);
    state.JumpToPlayTime(700);
    EXPECT_EQ(state.GetCurrentPlayTime(), 700);
    state.JumpToPlayTime(-5);
    EXPECT_EQ(state.GetCurrentPlayTime(), 0);
    EXPECT_EQ(state.GetCurrentScoreTime(), 0);
}

// Hears which hints the playback consoles are given.
class ConsoleHints : public IPlaybackHost
{
public:
    // The host is one global slot: the constructor takes it and the destructor empties it, so no
    // pointer to a dead local stays behind. Two of these alive at once would displace each other.
    ConsoleHints() { SetPlaybackHost(this); }
    ~ConsoleHints() override { SetPlaybackHost(nullptr); }
    void UpdatePlaybackConsoles(CMidi*, int64_t nHint) override { hints.push_back(nHint); }
    std::vector<int64_t> hints;
};

// 150 beats a minute is 60,000,000 / 150 = 400,000 microseconds a quarter. The state takes the
// user's tempo whether or not it plays, but the core, its skip flag and the consoles hear of it
// only while it plays.
TEST_F(MidiStateTest, TheUsersTempoAppliesAtOnceAndHoldsBackTheBuffersTempoEvents)
{
    auto mirrored = Bars(4, false);
    CMidiState& state = StateOf(*mirrored);
    SetDocumentTempo();
    ConsoleHints host;
    state.SetCurrentTempoBPM(150);
    EXPECT_EQ(state.GetCurrentTempo(), 400000);
    EXPECT_EQ(dwMicrosPerNote / 4, 500000u) << "not sent while stopped";
    EXPECT_EQ(bSkipTempo, 0);
    EXPECT_TRUE(host.hints.empty());

    Play(state);
    host.hints.clear();
    state.SetCurrentTempoBPM(150);
    EXPECT_TRUE(state.IsUserTempo());
    EXPECT_EQ(dwMicrosPerNote / 4, 400000u);
    EXPECT_EQ(bSkipTempo, 1) << "time -1: the tempo events wait for the next start";
    EXPECT_EQ(host.hints, std::vector<int64_t>{IPlaybackHost::kTempoHint}) << "the consoles show the new tempo";
    // 600,000 would be 100 beats a minute; the state keeps 400,000 because IsUserTempo is set.
    state.TakeTempoEvent(600000);
    EXPECT_EQ(state.GetCurrentTempo(), 400000) << "a sounding tempo event does not override the user";
}

// Going back to the model's tempo: while stopped only the state changes; while playing the core
// takes it at the play position (not at once, so the buffer's tempo events still count) and the
// consoles show it.
TEST_F(MidiStateTest, TheModelsTempoReachesTheCoreAndTheConsolesOnlyWhilePlaying)
{
    auto mirrored = Bars(4, false);
    CMidiState& state = StateOf(*mirrored);
    ConsoleHints host;
    state.SetCurrentTempoBPM(150);
    const uint32_t dwStoppedTempo = dwMicrosPerNote;
    state.ResetCurrentTempo();
    EXPECT_FALSE(state.IsUserTempo());
    EXPECT_NE(state.GetCurrentTempo(), 400000) << "the model's tempo, not the user's";
    EXPECT_EQ(dwMicrosPerNote, dwStoppedTempo) << "stopped: the core is not told";
    EXPECT_TRUE(host.hints.empty());

    Play(state);
    // Moves the position off 0, so that the time in the expected notice can only come from the
    // play position.
    state.UpdateTimesFromPlayTime(480, false);
    // Zeroed so that the comparison after the reset proves the core was written to, not that an
    // old value happened to match. Notices and hints are emptied for the same reason.
    dwMicrosPerNote = 0;
    TakeNotices();
    host.hints.clear();
    state.ResetCurrentTempo();
    EXPECT_EQ(dwMicrosPerNote / 4, uint32_t(state.GetCurrentTempo()));
    EXPECT_EQ(bSkipTempo, 0);
    const std::vector<test::TimerNotice> notices = TakeNotices();
    const test::TimerNotice atPlayTime{ETimerNotice::EventTime, 0, 480};
    EXPECT_NE(std::find(notices.begin(), notices.end(), atPlayTime), notices.end()) << "sent at the play position";
    EXPECT_EQ(host.hints, std::vector<int64_t>{IPlaybackHost::kTempoHint});
}

// Jumps count bars in playback order and land on a bar's start. From 2000, in the fifth bar played
// (1920 to 2400), two back is the third, at 960. From 3000 nine forward would pass the end, so the
// jump stops at the ninth and last bar, at 3840. In the very first bar a jump back leaves the
// position alone: 100 stays 100 and does not become 0.
TEST_F(MidiStateTest, MeasureJumpsFollowThePlaybackOrder)
{
    struct Case
    {
        const char* pszName;
        int64_t nFrom;
        int nMeasures;
        int64_t nTo;
    };
    // Bars 1-4 twice, then bar 5.
    const Case cases[] = {
        {"back on the first system: nothing", 100, -1, 100}, {"back to the start of the bar before", 700, -1, 0},
        {"forward into the repeat", 1800, 1, 1920},          {"forward stops at the last", 3000, 9, 3840},
        {"back across the repeat", 2000, -2, 960},
    };
    auto mirrored = Bars(5, true);
    CMidiState& state = StateOf(*mirrored);
    for (const Case& c : cases) {
        state.JumpToPlayTime(c.nFrom);
        state.JumpMeasures(c.nMeasures);
        EXPECT_EQ(state.GetCurrentPlayTime(), c.nTo) << c.pszName;
    }
}

// Time may run on past the written music, and the state then counts the bars begun beyond it. Ten
// bars end at 4800: that tick itself still counts none, 4801 begins the first, and 5300 is 500
// ticks past, more than one bar of 480, hence 2.
TEST_F(MidiStateTest, PeriodsPastTheLastSystemCountExtraMeasures)
{
    struct Case
    {
        const char* pszName;
        int64_t nScoreTime;
        int nExtra;
    };
    const Case cases[] = {
        {"inside", 4000, 0}, {"at the end", 4800, 0}, {"in the first bar past it", 4801, 1}, {"at 5300", 5300, 2}};
    auto mirrored = Bars(10, false);
    CMidiState& state = StateOf(*mirrored);
    for (const Case& c : cases) {
        state.OnPeriodInternal(c.nScoreTime);
        EXPECT_EQ(state.GetExtraMeasures(), c.nExtra) << c.pszName;
        // Past the end the last system stays the current one, so the expected lookup is capped at
        // 4799, the last tick inside the score.
        EXPECT_EQ(state.GetCurrentSystem(),
                  mirrored->Midi().GetPart(0)->GetSystemForTime(std::min<int64_t>(c.nScoreTime, 4799), false))
            << c.pszName;
    }
}

TEST_F(MidiStateTest, TheMeasureBeatAndSignatureWherePlaybackStands)
{
    // Four bars of 4/4, then six of 3/4 (each with a dotted half), ending at 4080.
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 10);
    grid.Time(0, 4, 4).Time(4, 3, 4);
    // A dotted half is 240 + 120 = 360 ticks, which fills a 3/4 bar as the whole note fills a 4/4
    // one.
    for (int column = 0; column < 10; ++column)
        grid.Chord(0, column, 1000, 0, column < 4 ? CDurationChunk::kWhole : CDurationChunk::kHalf, column < 4 ? 0 : 1,
                   {kC4});
    auto mirrored = test::LoadMirrored(builder);
    CMidiState& state = StateOf(*mirrored);
    struct Case
    {
        const char* pszName;
        int64_t nScoreTime;
        int nMeasure;
        int nBeat;
        int nNumerator;
    };
    // Measures and beats count from 0. 960 + 370 is 370 ticks into bar index 2, and 370 / 120
    // gives beat 3. Past the end the last signature carries on: 4080 + 360 + 20 is one whole 3/4
    // bar and 20 ticks beyond, so measure 10 + 1 = 11, beat 0.
    const Case cases[] = {
        {"the first beat", 0, 0, 0, 4},
        {"bar 3, fourth beat", 960 + 370, 2, 3, 4},
        {"bar 5 in 3/4, second beat", 1920 + 130, 4, 1, 3},
        {"two bars past the end, first beat", 4080 + 360 + 20, 11, 0, 3},
        {"one bar past the end, third beat", 4080 + 250, 10, 2, 3},
    };
    for (const Case& c : cases) {
        state.OnPeriodInternal(c.nScoreTime);
        // Starting at -1, a value no case expects, shows that both out parameters are written. The
        // beat comes back as the return value too.
        int nMeasure = -1;
        int nBeat = -1;
        EXPECT_EQ(state.GetCurrentMeasureBeatTime(nMeasure, nBeat), c.nBeat) << c.pszName;
        EXPECT_EQ(nMeasure, c.nMeasure) << c.pszName;
        EXPECT_EQ(nBeat, c.nBeat) << c.pszName;
        EXPECT_EQ(state.GetCurrentTimeSignature().nNumerator, c.nNumerator) << c.pszName;
        EXPECT_EQ(state.GetCurrentTimeSignature().nDenominator, 4) << c.pszName;
    }

    // A state without a score must still answer: measure 0, beat 0 and a default 4/4.
    CMidiState detached(nullptr);
    int nMeasure = -1;
    int nBeat = -1;
    EXPECT_EQ(detached.GetCurrentMeasureBeatTime(nMeasure, nBeat), 0);
    EXPECT_EQ(nMeasure, 0);
    EXPECT_EQ(nBeat, 0);
    EXPECT_EQ(detached.GetCurrentTimeSignature(), (CMidiTimeSignatureData{4, 4, 120, 8})) << "without a system";
}

// Two staves of four bars; the selected score measures decide where playback starts.
TEST_F(MidiStateTest, PlaybackStartsAtTheEarliestSelectedMeasure)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 4);
    grid.Time(0, 4, 4);
    for (int column = 0; column < 4; ++column) {
        grid.Chord(0, column, 1000, 0, CDurationChunk::kWhole, 0, {kE4});
        grid.Chord(1, column, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    }
    auto mirrored = test::LoadMirrored(builder);
    CMidiPart* pPart = mirrored->Midi().GetPart(0);
    // Selects the score's own measure by way of its MIDI counterpart. Tracks count from 1, systems
    // from 0, so (2, 1) is bar 2 of the lower staff. A failed ASSERT in here leaves only the
    // lambda, not the test.
    const auto select = [&](unsigned int nTrack, unsigned int nSystem) {
        CMeasure* pMeasure = pPart->GetSystem(nSystem)->GetMeasure(nTrack)->GetCorrespondingScoreMeasure();
        ASSERT_NE(pMeasure, nullptr);
        pMeasure->SelectMeasure();
    };
    CMidiState& state = StateOf(*mirrored);
    EXPECT_EQ(state.GetSelectionStart(), -1) << "nothing selected";

    // The starts selected are 1440 on the upper staff, and 480 and 960 on the lower. The smallest
    // wins, whichever staff it is on and in whatever order the bars were selected.
    select(1, 3);
    select(2, 1);
    select(2, 2);
    EXPECT_EQ(state.GetSelectionStart(), 480) << "bar 2 of the lower staff comes first";
    state.Reset();
    EXPECT_EQ(state.GetStartTime(), 480);
    EXPECT_EQ(state.GetCurrentScoreTime(), 480);
    EXPECT_EQ(state.GetCurrentPlayTime(), 0) << "the selected bars are what plays";

    // The range counts bars from 0, so it starts at 2 * 480 = 960. The selection at 480 lies
    // before that and cannot pull the start out of the range.
    mirrored->Midi().SetPlayRange(2, 3, false, false);
    state.Reset();
    EXPECT_EQ(state.GetStartTime(), 960) << "a selection before the range's start leaves it";
}

// The console's restore puts the instruments back as the model has them where playback stands and
// gives the core the model's division, tempo and transposition again.
TEST_F(MidiStateTest, ResettingTheMidiStateRestoresTheInstrumentsAndTheCore)
{
    auto mirrored = Bars(2, false);
    CMidi& midi = mirrored->Midi();
    midi.SetTransposition(4);
    CMidiState& state = StateOf(*mirrored);
    CMidiInstrument* pInstrument = nullptr;
    // The instrument is reached through the notes that use it, as the state must restore that same
    // object. Events that are not notes, or notes without an instrument, are passed over.
    for (CMidiTrackEvent* pEvent : midi.GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents()) {
        if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote && pNote->GetInstrument())
            pInstrument = pNote->GetInstrument();
    }
    ASSERT_NE(pInstrument, nullptr);
    ASSERT_TRUE(midi.GetInstrumentList() && midi.GetInstrumentList()->Contains(pInstrument));
    pInstrument->SetPan(10);
    pInstrument->SetVolume(20);
    state.SetCurrentTempoBPM(150);
    // Values the model does not have, so the checks below fail unless the reset writes both again.
    wTicksPerNote = 0;
    GlobTrans = 0;

    state.ResetMidiState();
    EXPECT_EQ(pInstrument->GetPan(), 64);
    EXPECT_FALSE(pInstrument->IsPanSet());
    EXPECT_EQ(pInstrument->GetVolume(), 100);
    EXPECT_FALSE(state.IsUserTempo());
    EXPECT_EQ(dwMicrosPerNote / 4, uint32_t(state.GetCurrentTempo()));
    EXPECT_NE(state.GetCurrentTempo(), 400000) << "the model's tempo, not the user's";
    EXPECT_EQ(wTicksPerNote, 480);
    EXPECT_EQ(GlobTrans, 4);
}

// A bar length of 0 leaves nothing to divide the time past the end by. The state has to take this
// case apart and report no extra measures, even 900 ticks after the last system's start.
TEST_F(MidiStateTest, DamagedSignatureOfDenominatorZeroCountsNoExtraMeasures)
{
    auto mirrored = Bars(10, false);
    CMidiSystem* pLast = mirrored->Midi().GetPart(0)->GetLastSystem();
    pLast->SetSignature(4, 0, 24, 8);
    ASSERT_EQ(pLast->GetMeasureDuration(), 0);
    CMidiState& state = StateOf(*mirrored);
    state.OnPeriodInternal(pLast->GetStartTime() + 900);
    EXPECT_EQ(state.GetExtraMeasures(), 0);
}

// Bars 2 to 3, counted from 0 and both included, cover 960 to 1920. A period at 1500 only moves
// the position; one at 1930 is past the end, so the state stops and returns to 960, not to 0.
TEST_F(MidiStateTest, APeriodPastTheEndOfTheRangeStopsAndGoesBackToTheStart)
{
    auto mirrored = Bars(8, false);
    mirrored->Midi().SetPlayRange(2, 3, false, false);
    CMidiState& state = StateOf(*mirrored);
    state.Reset();
    Play(state);
    EXPECT_EQ(state.GetCurrentPlayTime(), 960);
    state.OnPeriod(1500);
    EXPECT_TRUE(state.IsStarted());
    EXPECT_EQ(state.GetCurrentScoreTime(), 1500);
    state.OnPeriod(1930);
    EXPECT_FALSE(state.IsStarted());
    EXPECT_TRUE(state.IsStopped());
    EXPECT_EQ(state.GetCurrentPlayTime(), 960) << "back at the range's start";
}

TEST_F(MidiStateTest, AStartGivesTheCoreTheModelsDivisionTempoAndTransposition)
{
    auto mirrored = Bars(2, false);
    mirrored->Midi().SetTransposition(-3);
    CMidiState& state = StateOf(*mirrored);
    state.Reset();
    Play(state);
    // Leaves the skip flag at 1, so that finding 0 after the start means something.
    state.SetCurrentTempoBPM(150);
    ASSERT_EQ(bSkipTempo, 1);
    state.ResetCurrentTempo();
    state.OnStart();
    EXPECT_EQ(wTicksPerNote, 480) << "four quarters of 120";
    EXPECT_EQ(dwMicrosPerNote / 4, uint32_t(state.GetCurrentTempo()));
    EXPECT_FALSE(state.IsUserTempo());
    EXPECT_EQ(bSkipTempo, 0) << "the tempo events of the buffer count again";
    EXPECT_EQ(GlobTrans, -3);
    TimerEvent16 first{};
    // The buffer must already hold its first entry when OnStart returns.
    ASSERT_TRUE(CMidiTimerDll::GetEvent(state.GetPlayState()->GetBuffer(), &first));
    EXPECT_EQ(first.nTime, 0);
    EXPECT_EQ(first.dwForward, 0u) << "the start entry";
}

TEST_F(MidiStateTest, ShuttleSendsTheSpanAtOnceOnlyWhileShuttling)
{
    auto mirrored = Bars(2, false);
    OnFirstFakeDevice(*mirrored);
    CMidiState& state = StateOf(*mirrored);
    SetDocumentTempo();
    state.Reset();
    Play(state);
    state.OnStart();
    // The timer's slot mask 0b10 is bit 1, the same slot the instrument was put on.
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, state.GetPlayState()->GetBuffer(), 0, 0b10);
    m_devices.TakeMessages();
    state.ShuttleTo(480);
    EXPECT_TRUE(m_devices.TakeMessages().empty()) << "not in shuttle mode";

    state.OnStop();
    // The mode is changed between a stop and a new start, and the messages sent by that start are
    // dropped, so what follows comes from ShuttleTo alone.
    state.SetShuttle(true);
    state.OnStart();
    m_devices.TakeMessages();
    state.ShuttleTo(-20);
    // Each string is the slot, then the message word in hex with the status in its lowest byte:
    // 553C90 is a note-on (90) of key 3C, C4, at velocity 55. C0 is the program change, which has
    // to come before the notes.
    const std::vector<std::string> atZero{"1:C0", "1:553C90", "1:554090"};
    EXPECT_EQ(m_devices.TakeMessages(), atZero) << "below 0 is 0: the program and the notes there";
    state.ShuttleTo(480);
    // The note-offs (80) come before the note-ons of the same keys; the other way round they would
    // silence the new notes. The program is not sent again.
    const std::vector<std::string> bar1{"1:553C80", "1:554080", "1:553C90", "1:554090"};
    EXPECT_EQ(m_devices.TakeMessages(), bar1) << "bar 1 ended, bar 2 struck, nothing sent twice";
}

// The notices of a whole play, handed to the state as the engine hands them over.
TEST_F(MidiStateTest, TheMusicEndsWhenNothingIsLeftAndStaleNoticesChangeNothing)
{
    auto mirrored = Bars(2, false);
    CMidiState& state = StateOf(*mirrored);
    state.Reset();
    Play(state);
    state.OnStart();
    CMidiPlayState& play = *state.GetPlayState();
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, play.GetBuffer(), 0, 0b10);
    std::vector<const CMidiLocation*> taken;
    int64_t nLastTick = -1;
    // The clock is moved by hand in 10 ms steps, and each step's notices are delivered before the
    // next. The 5000 ms limit keeps the loop finite should the state never stop.
    for (uint32_t ms = 0; ms <= 5000 && state.IsStarted(); ms += 10) {
        TimerProc16(1, 0, ms, 0, 0);
        for (const test::TimerNotice& notice : TakeNotices()) {
            if (notice.eNotice == ETimerNotice::TakenEvent) {
                auto* pLocation = reinterpret_cast<const CMidiLocation*>(notice.lParam);
                // The location may be null, for entries that belong to no place in the score. The
                // state is still told of them, but they are not kept or checked.
                if (pLocation)
                    taken.push_back(pLocation);
                state.OnEventPlayed(int64_t(notice.wParam), pLocation);
                // Stopping resets the position to 0, so it is compared with the notice's time only
                // while the state is still started.
                if (pLocation && state.IsStarted()) {
                    EXPECT_EQ(state.GetCurrentPlayTime(), int64_t(notice.wParam));
                    nLastTick = int64_t(notice.wParam);
                }
            } else if (notice.eNotice == ETimerNotice::BufferEmpty) {
                state.OnBufferEmpty();
            }
        }
    }
    EXPECT_FALSE(state.IsStarted()) << "two bars end within 5 s";
    EXPECT_TRUE(state.IsStopped());
    // The second bar ends at 2 * 480 = 960, where its notes are released.
    EXPECT_EQ(nLastTick, 960) << "the notes end with the second bar";
    EXPECT_EQ(state.GetCurrentPlayTime(), 0) << "reset to the start";
    EXPECT_TRUE(play.GetHighlightedNotes().empty());

    ASSERT_FALSE(taken.empty());
    // Started again, but the location comes from the play that has finished. Were the late notice
    // believed, the position would move to 480.
    Play(state);
    state.OnEventPlayed(480, taken.front());
    EXPECT_EQ(state.GetCurrentPlayTime(), 0) << "a location no longer queued is not looked at";
}

} // namespace
} // namespace vq
