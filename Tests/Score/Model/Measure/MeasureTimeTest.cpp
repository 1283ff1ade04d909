// Time positions of a measure's events voice by voice, graces, the rhythm check and the
// conversions between time and logical positions.

#include "Score/Model/Grid/System.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using vq::CMeasure;
using vq::CVerticalEventChunk;
using vq::test::ScoreBuilder;

constexpr int32_t kQuarter = 43008;
constexpr uint32_t kMiddle = 0x88004;
// The note-value bits MIDI conversion names a quarter by.
constexpr int kQuarterFlag = 1 << 7;

struct TimedMeasure : ::testing::Test
{
    ScoreBuilder score{1, 1};
    CMeasure* Measure() { return score.Measure(0, 0); }
    CVerticalEventChunk* At(int32_t position) { return score.Event(0, 0, position); }
    void Time() { Measure()->SetupTimePositions(false); }
};

TEST_F(TimedMeasure, VoicesAdvanceOnTheirOwn)
{
    score.Meter(0, 0, 4, 4);
    score.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    score.Chord(0, 0, 0, 1, 4, 0, {kMiddle});
    score.Chord(0, 0, 1000, 1, 4, 0, {kMiddle});
    // Voice 0 has not moved past the previous event: it starts when that event's first voice ends.
    score.Chord(0, 0, 2000, 0, 4, 0, {kMiddle});
    score.Chord(0, 0, 3000, 2, 4, 0, {kMiddle});
    Time();
    EXPECT_EQ(At(1000)->GetTimePos(), kQuarter);
    EXPECT_EQ(At(2000)->GetTimePos(), 2 * kQuarter);
    EXPECT_EQ(At(3000)->GetTimePos(), 3 * kQuarter);
    EXPECT_EQ(Measure()->GetContentDuration(), 4u * kQuarter);

    // A voice that enters after an event of two voices starts where the shorter one ends.
    ScoreBuilder entering(1, 1);
    entering.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    entering.Chord(0, 0, 0, 1, 3, 0, {kMiddle});
    entering.Chord(0, 0, 1000, 2, 4, 0, {kMiddle});
    entering.Measure(0, 0)->SetupTimePositions(false);
    EXPECT_EQ(entering.Event(0, 0, 1000)->GetTimePos(), kQuarter);
}

TEST_F(TimedMeasure, WholeRestFillsTheMeterAndIsNeverAnError)
{
    score.Meter(0, 0, 3, 4);
    score.Rest(0, 0, 0, 0, 2);
    Time();
    EXPECT_EQ(Measure()->GetContentDuration(), 3u * kQuarter);
    EXPECT_FALSE(Measure()->HasError());
    EXPECT_NE(Measure()->GetFullRest(), nullptr);

    // A long rest does not become the reference for later events.
    score.Chord(0, 0, 1000, 1, 4, 0, {kMiddle});
    Time();
    EXPECT_EQ(At(1000)->GetTimePos(), 0);
    EXPECT_EQ(Measure()->GetFullRest(), nullptr);
}

TEST_F(TimedMeasure, AcciaccaturasSoundBeforeTheirNoteUnlessItStartsTheMeasure)
{
    score.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    score.Chord(0, 0, 100, 0, 5, 0, {kMiddle}, vq::kGraceAcciaccatura);
    score.Chord(0, 0, 200, 0, 4, 0, {kMiddle}, vq::kGraceAcciaccatura);
    score.Chord(0, 0, 300, 0, 4, 0, {kMiddle});
    Time();
    EXPECT_EQ(score.Event(0, 0, 100, vq::kGraceAcciaccatura)->GetTimePos(), kQuarter - 8601);
    EXPECT_EQ(score.Event(0, 0, 200, vq::kGraceAcciaccatura)->GetTimePos(), kQuarter - 17203);
    EXPECT_EQ(At(300)->GetTimePos(), kQuarter);

    ScoreBuilder first(1, 1);
    first.Chord(0, 0, 0, 0, 4, 0, {kMiddle}, vq::kGraceAcciaccatura);
    first.Chord(0, 0, 100, 0, 4, 0, {kMiddle});
    first.Measure(0, 0)->SetupTimePositions(false);
    EXPECT_EQ(first.Event(0, 0, 0, vq::kGraceAcciaccatura)->GetTimePos(), 0);
    EXPECT_EQ(first.Event(0, 0, 100)->GetTimePos(), 17203);
    EXPECT_EQ(first.Event(0, 0, 100)->GetGraceTimeTaken(), 17203);

    // Without a main event a grace keeps -1.
    ScoreBuilder alone(1, 1);
    alone.Chord(0, 0, 0, 0, 4, 0, {kMiddle}, vq::kGraceAppoggiatura);
    alone.Measure(0, 0)->SetupTimePositions(false);
    EXPECT_EQ(alone.Event(0, 0, 0, vq::kGraceAppoggiatura)->GetTimePos(), -1);
}

TEST_F(TimedMeasure, RhythmCheckAllowsFiftyTicks)
{
    struct Case
    {
        int32_t meter;
        bool error;
    };
    // A whole note against meters a few ticks longer than it.
    const Case cases[] = {{172032 + 50, false}, {172032 + 51, true}, {172032 - 50, false}, {172032 - 51, true}};
    score.Chord(0, 0, 0, 0, 2, 0, {kMiddle});
    for (const Case& c : cases) {
        Measure()->SetTimeSignatureDuration(c.meter);
        Time();
        EXPECT_EQ(Measure()->HasError(), c.error) << c.meter;
    }
}

// A dot added to the last quarter of a full 4/4 bar makes it overfull, an error also where the
// system does not hold to its meter; there a bar shorter than its meter (a pickup) is none.
TEST(MeasureRhythmCheckTest, AVoicePastItsMeterIsAnErrorLockedOrNot)
{
    struct Case
    {
        const char* name;
        bool locked;
        int quarters;
        int lastDots;
        bool error;
    };
    const Case cases[] = {
        {"locked, full", true, 4, 0, false},        {"locked, overfull", true, 4, 1, true},
        {"unlocked, full", false, 4, 0, false},     {"unlocked, overfull", false, 4, 1, true},
        {"unlocked, a pickup", false, 3, 0, false},
    };
    for (const Case& c : cases) {
        ScoreBuilder score(1, 1);
        score.Time(0, 4, 4);
        score.System(0)->SetFavouriteSystemParamDirect(vq::CSystem::kLockToTimeSignature, c.locked ? 1 : 0);
        vq::CStemChunk* pLast = nullptr;
        for (int beat = 0; beat < c.quarters; ++beat)
            pLast = score.Chord(0, 0, 1000 * beat, 0, 4, 0, {kMiddle});
        score.System(0)->SetupTimePositions();
        pLast->ChangeDots(nullptr, c.lastDots, false);
        EXPECT_EQ(score.Measure(0, 0)->HasError(), c.error) << c.name;
    }
}

TEST_F(TimedMeasure, VoiceStartingLateIsAnError)
{
    score.Meter(0, 0, 2, 4);
    score.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    score.Chord(0, 0, 1000, 0, 4, 0, {kMiddle});
    Time();
    EXPECT_FALSE(Measure()->HasError());
    At(1000)->SetGraceTimeTaken(100);
    bool fatal = false;
    EXPECT_TRUE(Measure()->CheckForErrors(&fatal));
}

TEST_F(TimedMeasure, TimeAndLogicalPositions)
{
    score.Meter(0, 0, 4, 4);
    EXPECT_EQ(Measure()->GetLogPosForTimePosDirect(150000), 28571);
    EXPECT_EQ(Measure()->GetTimePosForLogPosDirect(16384), 86016);
    score.Chord(0, 0, 1000, 0, 2, 0, {kMiddle});
    score.Chord(0, 0, 9000, 1, 4, 0, {kMiddle});
    At(1000)->SetTimePos(0);
    At(9000)->SetTimePos(86016);
    EXPECT_EQ(Measure()->GetXPosForTimePos(43008), 5000);
    EXPECT_EQ(Measure()->GetLogPosForTimePos(43008), 5000);
    EXPECT_EQ(Measure()->GetXPosForTimePos(172032), 32768);
    EXPECT_EQ(Measure()->FindVEforTime(86016, false), At(9000));
    EXPECT_EQ(Measure()->FindVEforLogical(1000, true, false), At(1000));
    int32_t time = 0;
    EXPECT_EQ(Measure()->FindVEforPercentTime(0.5, false, &time), At(9000));
    EXPECT_EQ(time, 86016);
    struct Case
    {
        int32_t position;
        int direction;
        int32_t found;
    };
    const Case cases[] = {{4000, 0, 1000}, {6000, 0, 9000}, {6000, -1, 1000},
                          {2000, 1, 9000}, {500, -1, -1},   {9500, 1, -1}};
    for (const Case& c : cases) {
        CVerticalEventChunk* pFound = Measure()->FindClosestVerticalEvent(c.position, c.direction);
        EXPECT_EQ(pFound ? pFound->GetLogicalPos() : -1, c.found) << c.position << " " << c.direction;
    }
}

TEST_F(TimedMeasure, EventsArrangedInProportionToTheirTime)
{
    score.Meter(0, 0, 4, 4);
    Measure()->ArrangeVerticalEvents(); // nothing to time: nothing moves
    score.Chord(0, 0, 9000, 0, 3, 0, {kMiddle});
    score.Chord(0, 0, 9500, 0, 4, 0, {kMiddle});
    score.Chord(0, 0, 9800, 0, 4, 0, {kMiddle});
    score.Chord(0, 0, 9900, 0, 4, 0, {kMiddle}, vq::kGraceAppoggiatura);
    score.Clef(0, 0, vq::CLEF_BASS, 12000);
    Measure()->ArrangeVerticalEvents();
    std::vector<int32_t> positions;
    for (vq::CMeasureChunk* pChunk : Measure()->GetChunks())
        positions.push_back(pChunk->GetLogicalPos());
    // The grace after the last note has no time and goes to the start; the list stays in
    // order, so the quarters now follow the clef that stood after them.
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 0, 12000, 16384, 24576}));
    EXPECT_EQ(At(0)->GetTimePos(), 0);
}

TEST_F(TimedMeasure, EventsTakeThePlacesTheModelGivesTheirTimes)
{
    ScoreBuilder pair(2, 1);
    pair.Meter(0, 0, 4, 4).Meter(1, 0, 4, 4);
    pair.Chord(0, 0, 1000, 0, 3, 0, {kMiddle});
    pair.Chord(0, 0, 20000, 0, 3, 0, {kMiddle});
    for (int beat = 0; beat < 4; ++beat)
        pair.Chord(1, 0, 100 * (beat + 1), 0, 4, 0, {beat == 1 ? 0x208000u : kMiddle});
    pair.System(0)->SetupTimePositions();
    // The note written on the staff above has a stand-in there, which moves along.
    vq::CVisitingVe* pVisiting = pair.Event(1, 0, 200)->GetVisitingVe(vq::CVisitingVe::kStaffAbove, false);
    ASSERT_NE(pVisiting, nullptr);

    pair.Measure(1, 0)->SetupLogicalPositions(nullptr, pair.Measure(0, 0));
    std::vector<int32_t> positions;
    for (vq::CMeasureChunk* pChunk : pair.Measure(1, 0)->GetChunks())
        positions.push_back(pChunk->GetLogicalPos());
    // Between the model's events, and after its last one towards the measure's end.
    EXPECT_EQ(positions, (std::vector<int32_t>{1000, 10500, 20000, 26384}));
    EXPECT_EQ(pVisiting->GetLogicalPos(), 10500);
}

// A column filled inside a timing batch: the measure that changes is timed at each change (its
// events' times are there for the next note to find), the column once when the batch closes, and
// it ends as a column timed whole after every change and once more (the rhythm errors of the
// measures above the changed one are not there before).
TEST(ColumnTimingBatchTest, EndsAsTheColumnTimedWholeAfterEveryChange)
{
    struct Case
    {
        const char* name;
        bool locked;
        int upper;
        // Quarters of the lower staff before the batch and in it.
        int lowerBefore;
        int lowerInBatch;
    };
    const Case cases[] = {
        {"locked, both full", true, 4, 0, 4},
        {"locked, the lower overfull", true, 4, 0, 5},
        {"unlocked, the lower longer", false, 3, 0, 4},
        {"unlocked, the upper longer", false, 4, 0, 3},
        // The upper measure's error goes only when the column is timed again.
        {"unlocked, the lower completed", false, 4, 3, 1},
    };
    struct Timing
    {
        std::vector<bool> errors;
        std::vector<uint32_t> lengths;
        std::vector<int32_t> times;
        bool operator==(const Timing&) const = default;
    };
    for (const Case& c : cases) {
        const auto fill = [&c](bool bBatched, bool bTimedAfter) {
            ScoreBuilder score(2, 1);
            score.Time(0, 4, 4);
            score.System(0)->SetFavouriteSystemParamDirect(vq::CSystem::kLockToTimeSignature, c.locked ? 1 : 0);
            // Quarters as MIDI conversion writes them: each at its share of the measure, into
            // the event it finds at that time or a new one.
            const auto quarter = [&score](int nRow, int nBeat) {
                return score.Measure(nRow, 0)->InsertNoteAtPercentPos(nullptr, 67, nBeat / 4.0, kQuarterFlag, 0);
            };
            for (int beat = 0; beat < c.upper; ++beat)
                quarter(0, beat);
            for (int beat = 0; beat < c.lowerBefore; ++beat)
                quarter(1, beat);
            {
                std::optional<vq::CColumnTimingBatch> batch;
                if (bBatched)
                    batch.emplace();
                for (int beat = c.lowerBefore; beat < c.lowerBefore + c.lowerInBatch; ++beat) {
                    const vq::CNoteChunk* pNote = quarter(1, beat);
                    EXPECT_NE(pNote, nullptr) << c.name;
                    if (pNote != nullptr) {
                        EXPECT_EQ(pNote->GetParent()->GetVE()->GetTimePos(), beat * kQuarter) << c.name;
                    }
                }
            }
            // As the document times the whole score after a conversion. Timing the column
            // after each note reads the measures after the changed one as they were, so only
            // a timing more gives what the column now holds.
            if (bTimedAfter)
                score.System(0)->SetupTimePositions();
            Timing timing;
            for (int row = 0; row < 2; ++row) {
                timing.errors.push_back(score.Measure(row, 0)->HasError());
                timing.lengths.push_back(score.Measure(row, 0)->GetContentDuration());
                for (vq::CMeasureChunk* pChunk : score.Measure(row, 0)->GetChunks()) {
                    if (const auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                        timing.times.push_back(pVE->GetTimePos());
                }
            }
            return timing;
        };
        const Timing whole = fill(false, true);
        EXPECT_TRUE(fill(true, false) == whole) << c.name;
        EXPECT_TRUE(fill(true, true) == whole) << c.name;
    }
}

} // namespace
