// Tempo marks, rubato marks and tempo symbols: their tempi, the conversions of the metronome
// mark, the base of a rubato mark and the tempo controller lane.

#include "Score/Model/Measure/Measure.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using vq::CTempoMarkChunk;
using vq::CTempoRubatoChunk;
using vq::CTempoSymbolChunk;
using vq::test::ScoreBuilder;

// A note value of 4 is a quarter of length 16384. One value lower doubles the length and one
// higher halves it; tempi in quarters scale a mark's count by its note's length against that
// quarter.
TEST(TempoTest, MetronomeMarksConvertBetweenTheirNoteAndQuarters)
{
    struct Length
    {
        int32_t value;
        int32_t dots;
        int32_t length;
    };
    // A dot adds half of what was added before: 16384 + 8192 = 24576 with one, and 4096 more makes
    // 28672 with two. The value 0 is taken as a quarter instead of continuing the doubling.
    const Length lengths[] = {{3, 0, 32768}, {5, 0, 8192}, {4, 1, 24576}, {4, 2, 28672}, {1, 0, 131072}, {0, 0, 16384}};
    for (const Length& l : lengths)
        EXPECT_EQ(CTempoMarkChunk::GetAbsBaseTime(l.value, l.dots), l.length) << l.value << "." << l.dots;

    struct Tempo
    {
        int32_t value;
        int32_t dots;
        int32_t count;
        int bpm;
    };
    // Count times length over 16384: 80 dotted quarters are 80 * 1.5 = 120 quarters, 60 halves are
    // 120, and 100 eighths are 50.
    const Tempo tempi[] = {{4, 1, 80, 120}, {3, 0, 60, 120}, {5, 0, 100, 50}};
    for (const Tempo& t : tempi) {
        CTempoMarkChunk mark(1);
        mark.SetData(t.value, t.dots, t.count, true);
        EXPECT_EQ(mark.GetBPM(), t.bpm) << t.value << "." << t.dots << " = " << t.count;
    }
    CTempoMarkChunk dotted(1);
    dotted.SetData(4, 1, 80, true);
    // 100 quarters are 66.67 dotted quarters; the count is cut to 66 and the note of the mark
    // stays.
    dotted.OpSetBPM(nullptr, 100);
    int32_t value = 0;
    int32_t dots = 0;
    int32_t count = 0;
    dotted.GetData(value, dots, count);
    EXPECT_EQ(count, 66);
    EXPECT_EQ(CTempoMarkChunk(2).GetBPM(), 120);
}

// The base is the last tempo mark or symbol before the rubato mark, looked for across the staves.
// The rubato's value is a per mille change of it.
TEST(TempoTest, RubatoMarksScaleTheTempoOfTheMarkBeforeThem)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(2, 3);
    // Before any mark: the score's default tempo.
    CTempoRubatoChunk* first = score.Place<CTempoRubatoChunk>(0, 0, 100);
    EXPECT_EQ(first->GetBaseBPM(), 120);
    score.Place<CTempoSymbolChunk>(0, 0, 1000, 3); // Adagio, 80
    // Stands on the second staff, yet it sets the base for the rubato mark on the first staff in
    // the next measure.
    score.Place<CTempoMarkChunk>(1, 1, 5000)->SetData(4, 0, 120, true);
    // The mark at this same position is not before it, so the 80 of the first measure still holds.
    CTempoRubatoChunk* sameX = score.Place<CTempoRubatoChunk>(0, 1, 5000);
    CTempoRubatoChunk* rubato = score.Place<CTempoRubatoChunk>(0, 2, 0);
    CTempoRubatoChunk* again = score.Place<CTempoRubatoChunk>(1, 2, 10);
    EXPECT_EQ(sameX->GetBaseBPM(), 80);
    EXPECT_EQ(rubato->GetBaseBPM(), 120);
    EXPECT_EQ(again->GetBaseBPM(), 120);

    struct Case
    {
        int32_t value;
        int bpm;
    };
    // 50 per mille more than 120 is 126.
    for (const Case& c : {Case{50, 126}, Case{-150, 103}, Case{0, 120}}) {
        rubato->SetData(c.value);
        EXPECT_EQ(rubato->GetBPM(), c.bpm) << c.value;
    }
    // 132 against 120 would be 100 per mille, but 95 is stored, and 120 * 1.095 = 131.4 is cut to
    // 131. 95 is seven of the eleven steps of 0x100 that lie between 0 and 150 in the controller
    // lane, so a tempo set here need not come back exactly.
    rubato->OpSetBPM(nullptr, 132);
    int32_t value = 0;
    rubato->GetData(value);
    EXPECT_EQ(value, 95);
    EXPECT_EQ(rubato->GetBPM(), 131);
    // Far above the range: the value stops at 150 per mille.
    rubato->OpSetBPM(nullptr, 400);
    rubato->GetData(value);
    EXPECT_EQ(value, 150);

    // After a count of 0 the base is 0: the mark answers it and ignores a new tempo.
    score.Place<CTempoMarkChunk>(0, 2, 1)->SetData(4, 0, 0, true);
    CTempoRubatoChunk* late = score.Place<CTempoRubatoChunk>(0, 2, 5);
    late->SetData(20);
    EXPECT_EQ(late->GetBaseBPM(), 0);
    EXPECT_EQ(late->GetBPM(), 0);
    late->OpSetBPM(nullptr, 90);
    late->GetData(value);
    // No per mille value can be worked out from a base of 0, so the 20 stays.
    EXPECT_EQ(value, 20);
}

TEST(TempoTest, TempoSymbolsAndTheControllerLane)
{
    vq::test::SymbolSettingsOwner settings;
    EXPECT_EQ(CTempoSymbolChunk(1, 1).GetBPM(), 60);
    CTempoSymbolChunk aTempo(2, 9);
    // This kind has no value of its own and answers 120 until a tempo is set.
    EXPECT_EQ(aTempo.GetValue(), 0);
    EXPECT_EQ(aTempo.GetBPM(), 120);
    EXPECT_EQ(aTempo.GetMainCommand(nullptr), 16562);
    // Must be set before the symbol below is made and asked: kind 40 takes its value from this
    // property.
    settings.SetHiddenPropertyValue_int(1067, 72);
    EXPECT_EQ(CTempoSymbolChunk(3, 40).GetValue(), 72);
    // The kind 0 is replaced by 1.
    EXPECT_EQ(CTempoSymbolChunk(4, 0).GetSubType(), 1);
    EXPECT_EQ(CTempoSymbolChunk(5, 8).GetWidthFactor(), 10);
    aTempo.OpSetBPM(nullptr, 144);
    EXPECT_EQ(aTempo.GetBPM(), 144);

    EXPECT_EQ(CTempoRubatoChunk::GetPitchForPermill(0), 0x800400);
    EXPECT_EQ(CTempoRubatoChunk::GetPermillForPitch(0x800400), 0);
    // Values beyond 150 either way are limited first: -400 lands where -150 does, 0xB00 below the
    // middle, as far as 150 lies above it.
    EXPECT_EQ(CTempoRubatoChunk::GetPitchForPermill(-400), 0x7FF900);
    EXPECT_EQ(CTempoRubatoChunk::GetPitchForPermill(150), 0x800F00);
    // A pitch far below the lane is limited in the same way.
    EXPECT_EQ(CTempoRubatoChunk::GetPermillForPitch(0), -150);
}

// Every tempo symbol sounds at the time of its place in the measure: a quarter of an empty 4/4
// measure's width is its first beat's end, and between notes the time follows their times.
TEST(TempoTest, EachKindSoundsAtTheTimeOfItsPlace)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(1, 2);
    score.Chord(0, 1, 0, 0, vq::CDurationChunk::kHalf, 0, {0x0400});
    score.Chord(0, 1, 24576, 0, vq::CDurationChunk::kHalf, 0, {0x0400});
    // Gives the two half notes their times, between which the places in this measure are measured.
    score.Measure(0, 1)->SetupTimePositions(false);
    const uint32_t kBeat = 43008;
    // The shared interface lets marks, rubato marks and symbols go through one loop.
    struct Row
    {
        vq::ITempoChange* pTempo;
        uint32_t nTime;
    };
    // In the empty measure 8192 of 32768 is one beat and 16384 is two. In the second measure the
    // half notes stand at 0 and 24576: 12288 is halfway between them, so one beat, and 28672 is
    // halfway from the second note to the measure's end, so 2 + 1 beats.
    const Row rows[] = {
        {score.Place<CTempoMarkChunk>(0, 0, 8192), kBeat},
        {score.Place<CTempoRubatoChunk>(0, 0, 16384), 2 * kBeat},
        {score.Place<CTempoSymbolChunk>(0, 0, 0, 1), 0},
        {score.Place<CTempoSymbolChunk>(0, 1, 12288, 1), kBeat},
        {score.Place<CTempoMarkChunk>(0, 1, 28672), 3 * kBeat},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.pTempo->GetMidiTimePos(), row.nTime) << &row - rows;
}

// The position is scaled to the measure's width: 16384 of 32768 in a width of 8000 gives 4000,
// added to the measure's 100 and the offset of 1000. The rectangle reaches 300 to the left of that
// anchor and 4800 to the right.
TEST(TempoTest, MarksTakeARectangleOnlyWhileShown)
{
    CTempoMarkChunk mark(1);
    mark.SetLogicalPos(16384);
    vq::CStaffRect rect;
    ASSERT_TRUE(mark.CalculateChunkRectangle(100, 600, 1000, 8000, rect));
    EXPECT_EQ(rect.m_nAnchorX, 100 + 1000 + 4000);
    EXPECT_EQ(rect.m_rect.left, 5100 - 300);
    EXPECT_EQ(rect.m_rect.right, 5100 + 4800);
    EXPECT_EQ(rect.m_rect.top, CTempoMarkChunk::kDefaultPitchEx);
    EXPECT_EQ(rect.m_rect.bottom, CTempoMarkChunk::kDefaultPitchEx + 1536);
    // A damaged position in a damaged measure stops where a measure's positions stop.
    mark.SetLogicalPos(INT_MAX);
    ASSERT_TRUE(mark.CalculateChunkRectangle(100, 600, 1000, INT_MAX, rect));
    // The limit covers the offset of 1000 too; only the measure's own 100 is added to it.
    EXPECT_EQ(rect.m_nAnchorX, 100 + vq::CMeasure::kFarthestX);
    EXPECT_EQ(rect.m_rect.right, 100 + vq::CMeasure::kFarthestX + 4800);
    // The last argument is whether the mark is shown; without it the call answers false and there
    // is no rectangle to use.
    mark.SetData(4, 0, 120, false);
    EXPECT_FALSE(mark.CalculateChunkRectangle(100, 600, 1000, 8000, rect));
    // Hidden from view, it still sets the tempo.
    EXPECT_EQ(mark.GetBPM(), 120);
}

} // namespace
