/*
 * Drives the play state that turns a mirrored score into timed entries for the timer core, and
 * checks what is queued, sent, lit and passed on to the instrument manager. A builder lays out a
 * small score, the state is reset and started, and the play state fills a buffer which the tests
 * either drain directly or play through the timer core to a fake device. Draining and filling
 * alternate, since taking entries out is what makes room for more. Handling a taken entry's
 * location goes back through the play state, which drops it from its own list and updates the lit
 * notes. Times are ticks, 120 to a quarter and 480 to a 4/4 bar.
 */
#include "Playback/Engine/MidiPlayState.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "Playback/Engine/StateFixture.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

namespace vq {
namespace {

using test::kC4;
using test::kE4;
using test::kG4;
using test::MirrorDocument;
using test::MirroredScore;
using test::ScoreBuilder;
using test::WholeScoreBuilder;

constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;
constexpr ZAZ_DURATION kHalf = CDurationChunk::kHalf;
constexpr ZAZ_DURATION kWhole = CDurationChunk::kWhole;

// One timer entry reduced to values a test can write down. The location pointer becomes a flag
// because its address differs from run to run.
struct Entry
{
    int64_t nTime;
    uint32_t dwForward;
    // The word for a clock running backwards; it undoes dwForward, so a note-on is paired with a
    // note-off.
    uint32_t dwBackward;
    bool bLocated; // the entry hands back a buffered location
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    // The stream goes back to decimal after the two words; otherwise integers printed after them
    // would come out in hex.
    return os << "{" << e.nTime << ", 0x" << std::hex << e.dwForward << ", 0x" << e.dwBackward << std::dec << ", "
              << e.bLocated << "}";
}

uint8_t Status(uint32_t dwWord)
{
    // The low byte of a word holds the status with the channel in its lower four bits, so 0x91 and
    // 0x90 both give 0x90.
    return uint8_t(dwWord & 0xF0);
}

uint8_t Key(uint32_t dwWord)
{
    // The key is the second byte: 0x553C90 gives 0x3C, key 60.
    return uint8_t((dwWord >> 8) & 0x7F);
}

class MidiPlayStateTest : public test::StateTest
{
protected:
    // Reset comes first so that nothing of an earlier run is left when OnStart queues the first
    // entries. The shuttle test makes these calls itself because it sets the shuttle flag between
    // Reset and SetStarted.
    void Start(CMidiState& state)
    {
        state.Reset();
        state.SetStarted(true);
        state.GetPlayState()->OnStart();
    }
    // Everything queued so far, taken out of the buffer (which makes room for the next fill).
    static std::vector<Entry> Drain(CMidiPlayState& play)
    {
        std::vector<Entry> entries;
        TimerEvent16 event{};
        // GetEvent returns false once the buffer is empty, which ends the loop; it does not
        // refill, so longer music needs FillBuffer between drains.
        while (CMidiTimerDll::GetEvent(play.GetBuffer(), &event))
            entries.push_back({event.nTime, event.dwForward, event.dwBackward, event.dwForwardData != 0});
        return entries;
    }
    static std::vector<Entry> NoteOns(const std::vector<Entry>& entries)
    {
        std::vector<Entry> ons;
        for (const Entry& e : entries) {
            // A note-on with velocity 0 means a note-off in MIDI, so it is not counted as a
            // strike.
            if (Status(e.dwForward) == 0x90 && ((e.dwForward >> 16) & 0x7F) != 0)
                ons.push_back(e);
        }
        return ons;
    }
};

// Eight bars of 4/4, a quarter C4, E4, G4 and a quarter rest in each.
std::unique_ptr<MirroredScore> EightBars()
{
    WholeScoreBuilder builder;
    // One staff of eight columns, a column being a bar. Positions within a column start at 1000
    // and grow by 1000 a beat, so 3000 is the third beat, tick 240 of the bar.
    ScoreBuilder& grid = builder.AddPart(1, 8);
    grid.Time(0, 4, 4);
    for (int column = 0; column < 8; ++column) {
        grid.Chord(0, column, 1000, 0, kQuarter, 0, {kC4});
        grid.Chord(0, column, 2000, 0, kQuarter, 0, {kE4});
        // The half note fills beats three and four, so G4 ends on the very tick where the next
        // bar's C4 starts. Tests that look at tick 480 rely on finding both events there.
        grid.Chord(0, column, 3000, 0, kHalf, 0, {kG4});
    }
    return test::LoadMirrored(builder);
}

TEST_F(MidiPlayStateTest, StartingAtTheThirdBarQueuesTheStartEntryThenItsEvents)
{
    auto mirrored = EightBars();
    // Bars count from 0 and the last one is included: 2 to 3 covers ticks 960 up to 1920.
    mirrored->Midi().SetPlayRange(2, 3, false, false);
    CMidiState& state = StateOf(*mirrored);
    Start(state);
    const std::vector<Entry> entries = Drain(*state.GetPlayState());
    ASSERT_FALSE(entries.empty());
    // The first entry carries no message and no location, only the time from which the clock runs.
    EXPECT_EQ(entries.front(), (Entry{960, 0, 0, false})) << "the play clock starts at the position";
    const std::vector<Entry> ons = NoteOns(entries);
    std::vector<int64_t> times;
    for (const Entry& e : ons)
        times.push_back(e.nTime);
    const std::vector<int64_t> expected{960, 1080, 1200, 1440, 1560, 1680};
    EXPECT_EQ(times, expected) << "two bars from 960, nothing at or after the end of bar 4";
    for (const Entry& e : entries)
        EXPECT_GE(e.nTime, 960) << e;
}

TEST_F(MidiPlayStateTest, LoopEndJumpsTheClockBackToTheStartAndPlaysOnFromIt)
{
    auto mirrored = EightBars();
    mirrored->Midi().SetPlayRange(0, 7, false, true);
    CMidiState& state = StateOf(*mirrored);
    Start(state);
    std::vector<Entry> entries;
    // Each pass empties the buffer before filling it again, and the entries are joined in order,
    // so the jump is found whichever fill it falls into.
    for (int fill = 0; fill < 8; ++fill) {
        const std::vector<Entry> more = Drain(*state.GetPlayState());
        entries.insert(entries.end(), more.begin(), more.end());
        ASSERT_TRUE(state.GetPlayState()->FillBuffer()) << "a loop never ends the music";
    }
    // The jump stands at the end of the range, 8 bars of 480 ticks, with the same word for both
    // directions and no location to report when it is taken.
    const Entry loop{3840, CMidiPlayState::kLoopWord, CMidiPlayState::kLoopWord, false};
    const auto found = std::find(entries.begin(), entries.end(), loop);
    ASSERT_NE(found, entries.end()) << testing::PrintToString(entries);
    const std::vector<Entry> before = NoteOns({entries.begin(), found});
    ASSERT_FALSE(before.empty());
    // The last bar starts at 3360 and its G4 is struck on the third beat, at 3600.
    EXPECT_EQ(before.back().nTime, 3840 - 480 + 240) << "the last note-on before the end";
    // The search starts behind the jump entry. Times fall from 3840 back to 0 here, so entries are
    // in time order only within one round of the loop.
    const std::vector<Entry> after = NoteOns({found + 1, entries.end()});
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().nTime, 0) << "the events from the start come next";
    EXPECT_EQ(Key(after.front().dwForward), 60);
}

// Two voices strike key 60 on one staff, the first 0-240, the second 120-360.
std::unique_ptr<MirroredScore> OverlappingKey60()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 1000, 0, kHalf, 0, {kC4});
    // The E4 and the rests fill each voice up to four quarters; key 60 is struck only by the two
    // C4 chords.
    grid.Chord(0, 0, 3000, 0, kHalf, 0, {kE4});
    grid.Rest(0, 0, 1000, 1, kQuarter);
    grid.Chord(0, 0, 2000, 1, kHalf, 0, {kC4});
    grid.Rest(0, 0, 4000, 1, kQuarter);
    return test::LoadMirrored(builder);
}

TEST_F(MidiPlayStateTest, TheEarlierNoteOffOfOneKeyIsHeldBackOnlyOnItsOwnDevice)
{
    // On one device and channel a note-off names only the key, so the one at 240 would also
    // silence the note struck at 120. It must be held back there, leaving 360 alone, while on
    // separate devices both offs are needed.
    struct Case
    {
        const char* pszName;
        bool bOtherDevice;
        std::vector<int64_t> key60Offs;
    };
    const Case cases[] = {
        {"one device: the later note is not cut", false, {360}},
        {"two devices: each note ends", true, {240, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto mirrored = OverlappingKey60();
        CMidiNote* pEarlier = nullptr;
        CMidiNote* pLater = nullptr;
        for (CMidiTrackEvent* pEvent : mirrored->Midi().GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents()) {
            // The two notes of key 60 start at 0 and 120, so a start time above 0 picks out the
            // later one.
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote && pNote->GetPitch() == 60)
                (pNote->GetTime() > 0 ? pLater : pEarlier) = pNote;
        }
        ASSERT_NE(pEarlier, nullptr);
        ASSERT_NE(pLater, nullptr);
        ASSERT_NE(pEarlier->GetInstrument(), nullptr);
        // The voices play on channels of their own; the later note takes the earlier one's
        // channel, on its device or on the next.
        std::unique_ptr<CMidiInstrument> pOther(pEarlier->GetInstrument()->Clone());
        // The clone keeps the channel, so the two cases differ in the device number alone.
        pOther->SetDevice(pEarlier->GetInstrument()->GetDevice() + (c.bOtherDevice ? 1 : 0));
        // The note gets a bare pointer while pOther keeps ownership, so the pointer must be taken
        // back before this pass of the loop ends.
        pLater->SetInstrumentDirect(pOther.get());
        CMidiState& state = StateOf(*mirrored);
        Start(state);
        std::vector<int64_t> offs;
        for (const Entry& e : Drain(*state.GetPlayState())) {
            // Both forms of note-off count: status 0x80, or status 0x90 with velocity 0.
            const bool bOff = Status(e.dwForward) == 0x80 || (Status(e.dwForward) == 0x90 && (e.dwForward >> 16) == 0);
            if (bOff && Key(e.dwForward) == 60)
                offs.push_back(e.nTime);
        }
        EXPECT_EQ(offs, c.key60Offs);
        // The fixture's state is a member and would outlive this pass's score, so it goes first.
        // The note then gives up the clone, because pOther is destroyed before the score that
        // holds the note.
        m_pState.reset();
        pLater->SetInstrumentDirect(nullptr);
    }
}

TEST_F(MidiPlayStateTest, ANoteTiedAcrossTheBarlineIsNotStruckAgain)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 1000, 0, kHalf, 0, {kE4});
    CStemChunk* pFirst = grid.Chord(0, 0, 3000, 0, kHalf, 0, {kC4});
    CStemChunk* pSecond = grid.Chord(0, 1, 1000, 0, kWhole, 0, {kC4});
    // The tie makes one sound of the half note at 240 and the whole note at 480. Untied, key 60
    // would be struck at both ticks.
    grid.Tie(0, pFirst->GetFirstNote(), pSecond->GetFirstNote());
    auto mirrored = test::LoadMirrored(builder);
    CMidiState& state = StateOf(*mirrored);
    Start(state);
    std::vector<int64_t> struck;
    for (const Entry& e : NoteOns(Drain(*state.GetPlayState()))) {
        if (Key(e.dwForward) == 60)
            struck.push_back(e.nTime);
    }
    EXPECT_EQ(struck, std::vector<int64_t>{240});
}

TEST_F(MidiPlayStateTest, TakenNoticesLightTheNotesInQueueOrderOnTheFakeDevice)
{
    auto mirrored = EightBars();
    mirrored->Midi().SetPlayRange(0, 0, false, false);
    CMidiState& state = StateOf(*mirrored);
    CMidiPlayState& play = *state.GetPlayState();
    OnFirstFakeDevice(*mirrored);
    SetDocumentTempo();
    Start(state);
    // The play clock without the timer's thread: each tick is given its play time.
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, play.GetBuffer(), 0, 0b10);
    // Discards whatever the preparation sent, so that the later comparison sees only messages from
    // the ticks.
    m_devices.TakeMessages();
    // A quarter lasts 500 ms at 120 to the quarter: halfway through the second one, C4 has
    // ended and E4 sounds.
    for (uint32_t ms = 0; ms <= 750; ms += 10)
        TimerProc16(1, 0, ms, 0, 0);
    std::vector<const CMidiLocation*> taken;
    // The notice's lParam is the location's address. Entries without a location, such as the start
    // entry, give 0 and are left out. At 750 ms the clock stands at tick 180, between E4's start
    // at 120 and its end at 240.
    for (const test::TimerNotice& notice : TakeNotices()) {
        if (notice.eNotice == ETimerNotice::TakenEvent && notice.lParam != 0)
            taken.push_back(reinterpret_cast<const CMidiLocation*>(notice.lParam));
    }
    ASSERT_FALSE(taken.empty());
    const size_t nBuffered = play.GetBufferedCount();
    // Only the last notice: the earlier ones are handled with it, in queue order.
    play.OnEventPlayed(taken.back());
    // One call with the newest location removes it and those queued ahead of it. C4 is lit and put
    // out along the way, so E4 alone stays lit.
    EXPECT_EQ(play.GetBufferedCount(), nBuffered - taken.size());
    ASSERT_EQ(play.GetHighlightedNotes().size(), 1u);
    auto* pLit = dynamic_cast<CMidiNote*>(play.GetHighlightedNotes().front().GetEvent());
    ASSERT_NE(pLit, nullptr);
    EXPECT_EQ(pLit->GetPitch(), 64);
    // The program first, then the notes at velocity 85.
    const std::vector<std::string> sent{"1:C0", "1:553C90", "1:553C80", "1:554090"};
    // Each line is the device slot and the message word in hex: 553C90 is velocity 0x55 (85), key
    // 0x3C (60), status 0x90. C0 is a program change to program 0.
    EXPECT_EQ(m_devices.TakeMessages(), sent) << "C4 struck and ended, E4 struck";

    play.OnEventPlayed(taken.back());
    EXPECT_EQ(play.GetHighlightedNotes().size(), 1u) << "a notice no longer buffered changes nothing";
    // The timer core was given the play state's buffer, so it stops before Reset clears the state.
    StopTimer16();
    state.Reset();
    EXPECT_TRUE(play.GetHighlightedNotes().empty());
    EXPECT_EQ(play.GetBufferedCount(), 0u);
}

// Volume and pan played from the score reach the instrument's channel strip unless the instrument
// locks them; a program change always does.
TEST_F(MidiPlayStateTest, PlayedProgramVolumeAndPanReachTheInstrumentManager)
{
    struct Case
    {
        const char* name;
        bool bLocked;
        int nVolume, nPan;
    };
    // The locked case expects volume 100 and pan 64, not the score's 90 and 20; the program must
    // become 40 in both cases.
    const Case cases[] = {{"unlocked", false, 90, 20}, {"locked", true, 100, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mirrored = EightBars();
        MirrorDocument& document = *mirrored->document;
        CMeasure* pScoreMeasure = test::ScoreMeasure(*mirrored, 0, 1);
        CMidiMeasure* pMeasure = pScoreMeasure->GetCorrespondingMidiMeasure();
        ASSERT_NE(pMeasure, nullptr);
        CMidiInstrument* pInstrument = pScoreMeasure->GetStaff()->GetInstrument(0);
        ASSERT_NE(pInstrument, nullptr);
        // On the second beat of bar 2: a program change to 40 (violin), volume 90, pan 20.
        CScoreOperator& op = document.Operator();
        op.BeginOperation(0);
        // The position counts from the start of the measure: one quarter into bar 2 is 480 + 120,
        // tick 600 of the score.
        const int64_t nBeat = mirrored->Midi().GetDivision();
        CMidiProgramChange::OpInsert(&op, pMeasure, pInstrument, nBeat, false, 40);
        // Controller values are written in 14 bits with the 7-bit value in the upper half, so 90
        // is stored as 11520 and read back as 90 from the channel state.
        CMidiControlEvent::OpInsert(&op, pMeasure, pInstrument, nBeat, CMidiControlEvent::kVolumeController, 90 << 7);
        CMidiControlEvent::OpInsert(&op, pMeasure, pInstrument, nBeat, 10, 20 << 7);
        op.FinishOperation();
        test::Settle(*mirrored);

        OnFirstFakeDevice(*mirrored);
        pInstrument->SetLock(c.bLocked);
        CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
        ASSERT_TRUE(manager.RealizeInstrument(pInstrument));
        CMidiState& state = StateOf(*mirrored);
        CMidiPlayState& play = *state.GetPlayState();
        SetDocumentTempo();
        Start(state);
        CMidiInstrumentManager::ChannelState before;
        ASSERT_TRUE(manager.GetChannelState(pInstrument->GetDevice(), pInstrument->GetChannel(), before));
        // Makes sure that program 40 can only come from the playing that follows, not from
        // preparing the instrument or from the start.
        EXPECT_NE(before.nProgram, 40);
        // Every entry up to the second beat of bar 2 taken, each with its notice handled.
        TimerEvent16 event{};
        for (int fill = 0; fill < 4 && event.nTime <= 600; ++fill) {
            // The time is tested before the next entry is taken, so the first entry past 600 is
            // still taken and handled. An empty buffer ends the inner loop early, and the outer
            // one then refills it, at most four times.
            while (event.nTime <= 600 && CMidiTimerDll::GetEvent(play.GetBuffer(), &event)) {
                if (event.dwForwardData != 0)
                    play.OnEventPlayed(reinterpret_cast<const CMidiLocation*>(event.dwForwardData));
            }
            play.FillBuffer();
        }
        CMidiInstrumentManager::ChannelState after;
        ASSERT_TRUE(manager.GetChannelState(pInstrument->GetDevice(), pInstrument->GetChannel(), after));
        EXPECT_EQ(after.nProgram, 40);
        EXPECT_EQ(after.nVolume, c.nVolume);
        EXPECT_EQ(after.nPan, c.nPan);
        StopTimer16();
        state.Reset();
        // Drops the fixture's state while this pass's score still exists.
        m_pState.reset();
    }
}

TEST_F(MidiPlayStateTest, ShuttleQueuesTheSpanForwardThenBackwardWithBackwardMessages)
{
    auto mirrored = EightBars();
    OnFirstFakeDevice(*mirrored);
    CMidiState& state = StateOf(*mirrored);
    CMidiPlayState& play = *state.GetPlayState();
    SetDocumentTempo();
    state.Reset();
    // The flag is set before OnStart, which then queues nothing: a shuttle has no span to play
    // until ShuttleTo names a target.
    state.SetShuttle(true);
    state.SetStarted(true);
    play.OnStart();
    SetTimerData16(1, 2000, 500, 0xFFFFFFFF, 0, nullptr, play.GetBuffer(), 0, 0b10);
    m_devices.TakeMessages();
    EXPECT_TRUE(CMidiTimerDll::IsBufEmpty(play.GetBuffer())) << "nothing before the first movement";

    play.ShuttleTo(480);
    EXPECT_TRUE(play.IsShuttleForward());
    // ShuttleTo only queues the span; GoToTime moves the clock through it and sends the messages.
    // The two must come in this order, as the buffer is empty before.
    CMidiTimerDll::GoToTime(480, nullptr, play.GetBuffer(), 0);
    const std::vector<std::string> forward{"1:C0",     "1:553C90", "1:553C80", "1:554090",
                                           "1:554080", "1:554390", "1:554380", "1:553C90"};
    EXPECT_EQ(m_devices.TakeMessages(), forward) << "bar 1 and the first note of bar 2";

    play.ShuttleTo(240);
    EXPECT_FALSE(play.IsShuttleForward());
    EXPECT_EQ(CMidiTimerDll::CBufGetDir(play.GetBuffer()), -1);
    CMidiTimerDll::GoToTime(240, nullptr, play.GetBuffer(), 0);
    // C4 struck at 480 ends, G4 ended at 480 sounds again, G4 struck at 240 ends, E4 ended at
    // 240 sounds again.
    const std::vector<std::string> backward{"1:553C80", "1:554390", "1:554380", "1:554090"};
    // These are the last four forward messages read from the end with on and off exchanged: 553C90
    // becomes 553C80, 554380 becomes 554390, 554390 becomes 554380 and 554080 becomes 554090.
    EXPECT_EQ(m_devices.TakeMessages(), backward) << "from 480 back to 240 with both ends, each undone";
}

TEST_F(MidiPlayStateTest, TheFillPositionAndTheLocationTheIteratorStandsOn)
{
    auto mirrored = EightBars();
    CMidiState& state = StateOf(*mirrored);
    CMidiPlayState& play = *state.GetPlayState();
    EXPECT_EQ(play.GetBufferTime(), 0) << "no iterator before a start";
    EXPECT_TRUE(play.GetNextBufferEvent().IsEmpty());

    // Places the iterator without a start. Tick 1080 is the second beat of bar 3, where C4's end
    // and E4's start coincide, so the order of events on one tick shows.
    play.UpdateLocations(false, 1080);
    EXPECT_EQ(play.GetBufferTime(), 1080);
    EXPECT_EQ(play.GetLastBufferTime(), 1080);
    const CMidiLocation next = play.GetNextBufferEvent();
    ASSERT_NE(next.GetEvent(), nullptr);
    EXPECT_EQ(next.GetEventTime(), 1080);
    EXPECT_EQ(next.GetEvent()->GetEventType(), CMidiTrackEvent::kNoteOff) << "C4 ends before E4 sounds";
}

// Two staves: C4 quarters on the upper, G4 halves on the lower, in two bars.
std::unique_ptr<MirroredScore> TwoStaves()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 2);
    grid.Time(0, 4, 4);
    for (int column = 0; column < 2; ++column) {
        for (int beat = 0; beat < 4; ++beat)
            grid.Chord(0, column, 1000 + 1000 * beat, 0, kQuarter, 0, {kC4});
        grid.Chord(1, column, 1000, 0, kHalf, 0, {kG4});
        grid.Chord(1, column, 3000, 0, kHalf, 0, {kG4});
    }
    return test::LoadMirrored(builder);
}

TEST_F(MidiPlayStateTest, LocationsSortByTimeAndAreFoundByTrack)
{
    auto mirrored = TwoStaves();
    CMidiPart* pPart = mirrored->Midi().GetPart(0);
    CMidiTrack* pUpper = pPart->GetTrack(1);
    CMidiTrack* pLower = pPart->GetTrack(2);
    // The note-ons of the second bar of the lower track, then those of the first bar of the upper,
    // and a jump location without an event in front.
    std::list<CMidiLocation> locations;
    CMidiLocation jump;
    // The jump lies on the upper track's measure but has no event, so the search for that track
    // below must pass over it and return the C4 at 0.
    jump.Set(nullptr, pUpper->GetFirstMeasure(), 1);
    locations.push_back(jump);
    // The later bar is added first, which leaves the list out of time order for SortLoc to put
    // right.
    for (CMidiMeasure* pMeasure : {pLower->GetFirstMeasure()->GetNextMeasure(), pUpper->GetFirstMeasure()}) {
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            if (dynamic_cast<CMidiNote*>(pEvent))
                locations.emplace_back(pEvent, 1);
        }
    }
    // One jump, two halves from the lower staff and four quarters from the upper.
    ASSERT_EQ(locations.size(), 7u);

    const CMidiLocation* pFound = CMidiPlayState::FindTrack(locations, pUpper->GetAbsTrackNo());
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetEvent()->GetTrack(), pUpper);
    EXPECT_EQ(pFound->GetEventTime(), 0) << "the first of the upper track's in the list";
    // Only the lower track's second bar is in the list, so its first note lies at 480.
    EXPECT_EQ(CMidiPlayState::FindTrack(locations, pLower->GetAbsTrackNo())->GetEventTime(), 480);
    EXPECT_EQ(CMidiPlayState::FindTrack(locations, 99), nullptr);

    CMidiPlayState::SortLoc(locations);
    std::vector<int64_t> times;
    for (const CMidiLocation& location : locations) {
        if (location.GetEvent())
            times.push_back(location.GetEventTime());
    }
    EXPECT_EQ(times, (std::vector<int64_t>{0, 120, 240, 360, 480, 720}));
    EXPECT_EQ(locations.back().GetEvent(), nullptr) << "a location without an event goes last";
}

} // namespace
} // namespace vq
