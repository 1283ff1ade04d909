// Notation in playback: scores made by the score builder with dynamics, articulations, slurs,
// arpeggios and ornaments, converted to their MIDI mirror; what the mirror plays (every MIDI
// note of the staff's track with its absolute time, length, pitch and velocity) against the
// examples, with the written display values kept.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiArticulationGroups.h"
#include "MIDI/Groups/MidiOrnamentGroups.h"
#include "MIDI/Groups/MidiPerformanceStyles.h"
#include "MIDI/Groups/MidiRecalculator.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/MidiModelDump.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"
#include "Support/ThreadCpuClock.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace vq;
using namespace vq::test;

// One step further in the duration values halves the length: at 120 ticks to the quarter this one
// plays 60. The 128th further down is kQuarter + 5 by the same count.
constexpr auto kEighth = static_cast<ZAZ_DURATION>(CDurationChunk::kQuarter + 1);

// Times and lengths are in ticks. The defaulted comparison covers all four members, so one
// EXPECT_EQ checks a whole list.
struct Played
{
    int64_t time;
    int64_t length;
    int pitch;
    int velocity;

    bool operator==(const Played&) const = default;
    // GoogleTest finds this operator and prints the four numbers when a comparison fails.
    friend std::ostream& operator<<(std::ostream& os, const Played& p)
    {
        return os << "{" << p.time << ", " << p.length << ", " << p.pitch << ", " << p.velocity << "}";
    }
};

// Every MIDI note of the staff's track, by time and pitch.
std::vector<Played> PlayedNotes(MirroredScore& mirrored, unsigned int nTrack = 1)
{
    // Every CMidiNote in the measures counts, so notes added by a group and the later parts of a
    // note split at a barline are entries of their own. A tenuto over the barline therefore gives
    // two rows.
    std::vector<Played> played;
    CMidiTrack* pTrack = mirrored.Midi().GetPart(0)->GetTrack(nTrack);
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
                played.push_back({pNote->GetAbsTime(), pNote->GetDuration(), pNote->GetPitch(), pNote->GetVelocity()});
        }
    }
    // Sorting makes the result independent of the order in which groups inserted their notes.
    // Velocity is not part of the key, so notes alike in time, pitch and length have no fixed
    // order among themselves; the unison example gives both the same velocity.
    std::sort(played.begin(), played.end(), [](const Played& a, const Played& b) {
        return std::tie(a.time, a.pitch, a.length) < std::tie(b.time, b.pitch, b.length);
    });
    return played;
}

// A stem whose articulation record has the byte set.
void Mark(CStemChunk* pStem, size_t nByte, int8_t nValue)
{
    // Changes one byte in a copy and writes the whole record back, so marks from several calls on
    // one stem add up. In the examples byte 0 is the staccato, 1 the accent, 3 the turn, 4 the
    // tenuto, 5 the mordent, 7 the tremolo strokes and 9 sf or sfz.
    CStemArticulation record = pStem->GetArticulation();
    record.bytes[nByte] = nValue;
    pStem->SetArticulationDirect(record);
}

// Sets the written velocity of all notes of the stem without an operator, so there is nothing to
// undo. A mirror that already exists has to be recalculated before it plays the new value.
void Velocity(CStemChunk* pStem, int nVelocity)
{
    for (CNoteChunk* pNote : pStem->GetNotes())
        pNote->SetBaseVelocityDirect(nVelocity);
}

// build fills a part of one staff with nSystems measures in 4/4. expected follows the order of
// PlayedNotes: time, then pitch, then length.
struct Case
{
    const char* name;
    int nSystems;
    std::function<void(ScoreBuilder&)> build;
    std::vector<Played> expected;
};

// The builder ends with this function, so a test that needs a symbol afterwards looks it up in the
// loaded score instead of keeping the pointer that build got from the grid.
std::unique_ptr<MirroredScore> Mirror(const Case& c)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, c.nSystems);
    grid.Time(0, 4, 4);
    c.build(grid);
    auto mirrored = LoadMirrored(builder);
    // The layout's check of the spans, as after opening.
    Settle(*mirrored);
    return mirrored;
}

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mirrored = Mirror(c);
        // All expected values count on 120 ticks to the quarter: a measure has 480, and its
        // quarters start at 0, 120, 240 and 360.
        ASSERT_EQ(mirrored->Midi().GetDivision(), 120);
        EXPECT_EQ(PlayedNotes(*mirrored), c.expected);
    }
}

// Places the chord in the first voice of the top staff and sets its velocity at once. A chord
// placed without this plays at 85, as the unison and tied examples show.
CStemChunk* Quarter(ScoreBuilder& grid, int nColumn, int32_t nPosition, std::initializer_list<uint32_t> pitches,
                    int nVelocity = 80)
{
    CStemChunk* pStem = grid.Chord(0, nColumn, nPosition, 0, CDurationChunk::kQuarter, 0, pitches);
    Velocity(pStem, nVelocity);
    return pStem;
}

// An accent raises 80 to 92 and 40 to 46, which is 15 per cent; sf raises 80 to 104. The sfz is
// written at 110 so that it reaches the upper limit of a MIDI velocity, 127.
TEST(MidiPlaybackGroupsTest, DynamicsAndAccents)
{
    // Written at 40: a span sets out from the velocity in force.
    const auto fourQuarters = [](ScoreBuilder& grid) {
        std::vector<CStemChunk*> stems;
        for (int i = 1; i <= 4; ++i)
            stems.push_back(Quarter(grid, 0, i * 1000, {kC4}, 40));
        return stems;
    };
    RunCases({
        {"crescendo from 40, its levels 500 to 1000 double it",
         1,
         [&](ScoreBuilder& grid) {
             fourQuarters(grid);
             // The span runs from before the first stem at 1000 to after the last at 4000. The
             // levels give a factor of 1000 / 500, so 40 grows to 80 in three equal steps: 53.3
             // and 66.7 are cut to 53 and 66.
             auto* pSpan = grid.Spanning<CCrescendoChunkData>(0, 0, 500, 0, 4500, CDynamicCommonChunkData::kCrescendo);
             pSpan->SetBeginPermill(500);
             pSpan->SetEndPermill(1000);
         },
         {{0, 120, 60, 40}, {120, 120, 60, 53}, {240, 120, 60, 66}, {360, 120, 60, 80}}},
        {"a hairpin from 40 to 80, as the crescendo text",
         1,
         [&](ScoreBuilder& grid) {
             // The same numbers through the other class, so that both kinds of span are held to
             // one rule.
             fourQuarters(grid);
             auto* pSpan = grid.Spanning<CHairpinChunkData>(0, 0, 500, 0, 4500, CDynamicCommonChunkData::kCrescendo);
             pSpan->SetBeginPermill(500);
             pSpan->SetEndPermill(1000);
         },
         {{0, 120, 60, 40}, {120, 120, 60, 53}, {240, 120, 60, 66}, {360, 120, 60, 80}}},
        {"a crescendo with an accent: the accent's raised score velocity wins",
         1,
         [&](ScoreBuilder& grid) {
             auto stems = fourQuarters(grid);
             // The span alone would give the second note 53. The accent sets it to 46, counted
             // from the written 40, and the notes after it go on along the span's line.
             Mark(stems[1], 1, -1);
             auto* pSpan = grid.Spanning<CCrescendoChunkData>(0, 0, 500, 0, 4500, CDynamicCommonChunkData::kCrescendo);
             pSpan->SetBeginPermill(500);
             pSpan->SetEndPermill(1000);
         },
         {{0, 120, 60, 40}, {120, 120, 60, 46}, {240, 120, 60, 66}, {360, 120, 60, 80}}},
        {"a crescendo of notes at one time gives them the begin velocity",
         1,
         [&](ScoreBuilder& grid) {
             // With all notes at one time there is no distance to spread the growth over, so the
             // end level has no effect.
             Quarter(grid, 0, 1000, {kC4, kE4, kG4}, 40);
             auto* pSpan = grid.Spanning<CCrescendoChunkData>(0, 0, 500, 0, 1500, CDynamicCommonChunkData::kCrescendo);
             pSpan->SetBeginPermill(500);
         },
         {{0, 120, 60, 40}, {0, 120, 64, 40}, {0, 120, 67, 40}}},
        {"accent, sf, sfz at 110, accent switched off by bit 7",
         1,
         [&](ScoreBuilder& grid) {
             Mark(Quarter(grid, 0, 1000, {kC4}), 1, -1);
             Mark(Quarter(grid, 0, 2000, {kC4}), 9, 1);
             Mark(Quarter(grid, 0, 3000, {kC4}, 110), 9, 2);
             CStemChunk* pOff = Quarter(grid, 0, 4000, {kC4});
             // The cast keeps the bit pattern, so the byte is negative. Its low bits still hold
             // 15, but bit 7 switches the accent off and the note plays its written 80.
             Mark(pOff, CStemArticulation::kAccentVelocity, static_cast<int8_t>(0x80 | 15));
             Mark(pOff, 2, -1);
         },
         {{0, 120, 60, 92}, {120, 120, 60, 104}, {240, 120, 60, 127}, {360, 120, 60, 80}}},
    });
}

// A hairpin or crescendo text sets out from the dynamic in force, so that its first note plays on
// where the music stood, and grows (or falls) to the next mark when the music reaches one in its
// direction; otherwise its levels say how far it goes from there. Three bars of four quarters at
// the written velocity 85: a mark before the first, the span over the second, perhaps a mark
// before the third. The marks play f 90, p 60 and ff 100.
TEST(MidiPlaybackGroupsTest, ADynamicsSpanSetsOutFromTheDynamicInForce)
{
    // The values that Place takes for the marks; what they play as is seen in the expected
    // velocities.
    constexpr int32_t kPiano = 5;
    constexpr int32_t kForte = 8;
    constexpr int32_t kFortissimo = 9;
    constexpr int kNone = -1;
    // nBefore is always placed. nAfter and nAtLast may be kNone, and then no such mark is placed.
    struct SpanCase
    {
        const char* name;
        bool bHairpin;
        int nSubType;
        int32_t nBeginLevel;
        int32_t nEndLevel;
        int32_t nBefore;
        int nAfter;
        int nAtLast;               // a mark before the span's last note
        std::vector<int> expected; // the twelve velocities
    };
    constexpr int kCresc = CDynamicCommonChunkData::kCrescendo;
    constexpr int kDim = CDynamicCommonChunkData::kDecrescendo;
    // Without a mark to reach, the end is the start times the ratio of the levels: from 90, 700 to
    // 1300 would give 167, which is limited to 127 before the steps are laid out, hence 102, 114,
    // 127. From 1300 to 700 it gives 48 by way of 76 and 62. With a mark in the span's direction
    // the mark is the end: 60 to 100 passes 73 and 86. A p after a crescendo lies in the wrong
    // direction, so the levels count.
    const SpanCase cases[] = {
        {"a crescendo hairpin after f starts at the f and grows by its levels",
         true,
         kCresc,
         700,
         1300,
         kForte,
         kNone,
         kNone,
         {90, 90, 90, 90, 90, 102, 114, 127, 90, 90, 90, 90}},
        {"a diminuendo hairpin after f starts at the f and falls by its levels",
         true,
         kDim,
         1300,
         700,
         kForte,
         kNone,
         kNone,
         {90, 90, 90, 90, 90, 76, 62, 48, 90, 90, 90, 90}},
        {"a crescendo text from p grows to the ff after it",
         false,
         kCresc,
         700,
         1300,
         kPiano,
         kFortissimo,
         kNone,
         {60, 60, 60, 60, 60, 73, 86, 100, 100, 100, 100, 100}},
        {"a diminuendo hairpin from f falls to the p after it",
         true,
         kDim,
         1300,
         700,
         kForte,
         kPiano,
         kNone,
         {90, 90, 90, 90, 90, 80, 70, 60, 60, 60, 60, 60}},
        {"a subito p after a crescendo leaves the crescendo its levels",
         true,
         kCresc,
         700,
         1300,
         kForte,
         kPiano,
         kNone,
         {90, 90, 90, 90, 90, 102, 114, 127, 60, 60, 60, 60}},
        {"a crescendo whose last note is marked ff grows to it",
         true,
         kCresc,
         700,
         1300,
         kPiano,
         kNone,
         kFortissimo,
         {60, 60, 60, 60, 60, 73, 86, 100, 100, 100, 100, 100}},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected list stays empty, as only the velocities are compared, further down.
        Case built{c.name,
                   3,
                   [&](ScoreBuilder& grid) {
                       for (int column = 0; column < 3; ++column) {
                           for (int i = 1; i <= 4; ++i)
                               Quarter(grid, column, i * 1000, {kC4}, CNoteChunk::kDefaultVelocity);
                       }
                       // Position 500 lies before the first stem at 1000, so the mark holds from
                       // the first note on. It stays in force after a span that meets no new mark:
                       // the third bar then plays 90 again.
                       grid.Place<CDynaSymbolChunk>(0, 0, 500, c.nBefore);
                       if (c.nAfter != kNone)
                           grid.Place<CDynaSymbolChunk>(0, 2, 500, c.nAfter);
                       // 3500 lies between the third and the fourth stem of the span's bar, so the
                       // mark belongs to the last note under the span.
                       if (c.nAtLast != kNone)
                           grid.Place<CDynaSymbolChunk>(0, 1, 3500, c.nAtLast);
                       // The levels are set through the common base, so one piece of code serves
                       // both kinds.
                       CRelativeDynamicChunkData* pSpan = nullptr;
                       if (c.bHairpin)
                           pSpan = grid.Spanning<CHairpinChunkData>(0, 1, 500, 1, 4500, c.nSubType);
                       else
                           pSpan = grid.Spanning<CCrescendoChunkData>(0, 1, 500, 1, 4500, c.nSubType);
                       pSpan->SetBeginPermill(c.nBeginLevel);
                       pSpan->SetEndPermill(c.nEndLevel);
                   },
                   {}};
        auto mirrored = Mirror(built);
        std::vector<int> velocities;
        // The quarters have twelve different start times, so the list is in the order of the
        // music.
        for (const Played& played : PlayedNotes(*mirrored))
            velocities.push_back(played.velocity);
        EXPECT_EQ(velocities, c.expected);
    }
}

// Three quarters rising by a step (one pitch would let the overlap repair cut them back).
void ThreeQuarters(ScoreBuilder& grid)
{
    Quarter(grid, 0, 1000, {kC4});
    Quarter(grid, 0, 2000, {kD4});
    Quarter(grid, 0, 3000, {kE4});
}

// Lengths follow percentages of the written 120 ticks, but a note keeps at least 1 tick and does
// not sound past the end of the last measure.
TEST(MidiPlaybackGroupsTest, LengthsOfStaccatoTenutoAndSlurs)
{
    RunCases({
        {"staccato, tenuto, staccato of 0 per cent",
         1,
         [](ScoreBuilder& grid) {
             // The plain staccato halves 120 to 60 and the plain tenuto adds 30 per cent, 156. A
             // staccato of 0 per cent would leave nothing, so it plays 1 tick.
             Mark(Quarter(grid, 0, 1000, {kC4}), 0, -1);
             Mark(Quarter(grid, 0, 2000, {kD4}), 4, -1);
             CStemChunk* pZero = Quarter(grid, 0, 3000, {kE4});
             Mark(pZero, CStemArticulation::kStaccatoLength, 0);
             Mark(pZero, 0, -1);
         },
         {{0, 60, 60, 80}, {120, 156, 62, 80}, {240, 1, 64, 80}}},
        {"a tenuto of 100 per cent on the last quarter of the last measure",
         1,
         [](ScoreBuilder& grid) {
             for (int i = 1; i <= 3; ++i)
                 Quarter(grid, 0, i * 1000, {kC4});
             // Twice the length would reach from 360 to 600, but the music ends at 480, so the
             // note keeps its 120 ticks.
             CStemChunk* pLast = Quarter(grid, 0, 4000, {kD4});
             Mark(pLast, CStemArticulation::kTenutoLength, 100);
             Mark(pLast, 4, -1);
         },
         {{0, 120, 60, 80}, {120, 120, 60, 80}, {240, 120, 60, 80}, {360, 120, 62, 80}}},
        {"a tenuto into the next measure is split there",
         2,
         [](ScoreBuilder& grid) {
             for (int i = 1; i <= 3; ++i)
                 Quarter(grid, 0, i * 1000, {kC4});
             // Half as long again is 180 ticks, from 360 to 540. The barline at 480 cuts this into
             // 120 and 60. The rest has pitch 62 and so is listed after the C4 that starts at the
             // same time.
             CStemChunk* pLast = Quarter(grid, 0, 4000, {kD4});
             Mark(pLast, CStemArticulation::kTenutoLength, 50);
             Mark(pLast, 4, -1);
             Quarter(grid, 1, 1000, {kC4});
         },
         {{0, 120, 60, 80},
          {120, 120, 60, 80},
          {240, 120, 60, 80},
          {360, 120, 62, 80},
          {480, 120, 60, 80},
          {480, 60, 62, 80}}},
        {"slur over three quarters",
         1,
         [](ScoreBuilder& grid) {
             ThreeQuarters(grid);
             // Each note but the last is lengthened by a quarter, 120 to 150, and overlaps the
             // next by 30 ticks. The last one has nothing to be joined to.
             grid.Slur(0, 0, 500, 0, 3500);
         },
         {{0, 150, 60, 80}, {120, 150, 62, 80}, {240, 120, 64, 80}}},
        {"slur with its extension off",
         1,
         [](ScoreBuilder& grid) {
             ThreeQuarters(grid);
             // The percentage stays at 25 and only the flag is off, so the flag alone must stop
             // the lengthening.
             grid.Slur(0, 0, 500, 0, 3500)->SetExtendDurationValue(25, false);
         },
         {{0, 120, 60, 80}, {120, 120, 62, 80}, {240, 120, 64, 80}}},
    });
}

// The notes of a chord start one after another within 30 ticks and still end together.
TEST(MidiPlaybackGroupsTest, Arpeggios)
{
    // Four quarters fill the first measure so that the chord stands at tick 480, where a wrong
    // measure offset would show.
    const auto chord = [](ScoreBuilder& grid, int32_t nType) {
        Quarter(grid, 0, 1000, {kC4});
        Quarter(grid, 0, 2000, {kC4});
        Quarter(grid, 0, 3000, {kC4});
        Quarter(grid, 0, 4000, {kC4});
        Quarter(grid, 1, 1000, {kC4, kE4, kG4, kC5});
        grid.Arpeggio(0, 1, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit, nType);
    };
    const std::vector<Played> before = {{0, 120, 60, 80}, {120, 120, 60, 80}, {240, 120, 60, 80}, {360, 120, 60, 80}};
    auto up = before;
    // Four pitches divide the 30 ticks into steps of 7.5. The starts 487.5 and 502.5 are rounded
    // up to 488 and 503, and each length is what remains up to 600: 112, 105 and 97.
    up.insert(up.end(), {{480, 120, 60, 80}, {488, 112, 64, 80}, {495, 105, 67, 80}, {503, 97, 72, 80}});
    auto down = before;
    // The starts are the same but are handed out from the highest pitch down.
    down.insert(down.end(), {{480, 120, 72, 80}, {488, 112, 67, 80}, {495, 105, 64, 80}, {503, 97, 60, 80}});
    std::sort(down.begin(), down.end(), [](const Played& a, const Played& b) {
        return std::tie(a.time, a.pitch, a.length) < std::tie(b.time, b.pitch, b.length);
    });
    RunCases({
        {"upward", 2, [&](ScoreBuilder& grid) { chord(grid, kArpeggioUp); }, up},
        {"downward", 2, [&](ScoreBuilder& grid) { chord(grid, kArpeggioDown); }, down},
        {"a unison stays together",
         1,
         [](ScoreBuilder& grid) {
             // Two voices hold the same C4. One pitch makes one step, so neither note is delayed,
             // and both keep the velocity of 85 that a chord has by default.
             grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4});
             grid.Chord(0, 0, 1000, 1, CDurationChunk::kQuarter, 0, {kC4});
             grid.Arpeggio(0, 0, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit);
         },
         {{0, 120, 60, 85}, {0, 120, 60, 85}}},
    });
}

// An ornament replaces one written note by several that fill its time. The mordent takes two notes
// of 15 ticks from a quarter and leaves 90 for the main note. The turn divides 120 into five times
// 24, starting on the written D4 and going below it first. One tremolo stroke repeats the quarter
// every 60 ticks and sounds 40 of them.
TEST(MidiPlaybackGroupsTest, Ornaments)
{
    RunCases({
        {"trill 8 on an eighth",
         1,
         [](ScoreBuilder& grid) {
             CStemChunk* pStem = grid.Chord(0, 0, 1000, 0, kEighth, 0, {kC4});
             Velocity(pStem, 80);
             // The value 8 means eight notes to the quarter, 15 ticks each, so an eighth has room
             // for four. They alternate between the written note and the one above, beginning with
             // the written one.
             grid.Trill(0, 0, 500, 0, 1500, 8);
         },
         {{0, 15, 60, 80}, {15, 15, 62, 80}, {30, 15, 60, 80}, {45, 15, 62, 80}}},
        {"mordent on a quarter",
         1,
         [](ScoreBuilder& grid) { Mark(Quarter(grid, 0, 1000, {kC4}), 5, -1); },
         {{0, 15, 60, 80}, {15, 15, 62, 80}, {30, 90, 60, 80}}},
        {"turn on a quarter",
         1,
         [](ScoreBuilder& grid) { Mark(Quarter(grid, 0, 1000, {kD4}), 3, -1); },
         {{0, 24, 62, 80}, {24, 24, 60, 80}, {48, 24, 62, 80}, {72, 24, 64, 80}, {96, 24, 62, 80}}},
        {"tremolo of one stroke on a quarter",
         1,
         [](ScoreBuilder& grid) { Mark(Quarter(grid, 0, 1000, {kC4}), 7, 1); },
         {{0, 40, 60, 80}, {60, 40, 60, 80}}},
        // Two whole notes under a tremolo share a whole measure: two halves of 240 ticks.
        {"two halves under a two-note tremolo",
         1,
         [](ScoreBuilder& grid) {
             CStemChunk* pA = grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
             CStemChunk* pB = grid.Chord(0, 0, 2000, 0, CDurationChunk::kWhole, 0, {kE4});
             Velocity(pA, 80);
             Velocity(pB, 80);
             // The two notes take turns every 60 ticks through all 480, and each sounds for 40 as
             // with a tremolo on one stem.
             grid.Tremolo(0, pA, pB, 1);
         },
         {{0, 40, 60, 80},
          {60, 40, 64, 80},
          {120, 40, 60, 80},
          {180, 40, 64, 80},
          {240, 40, 60, 80},
          {300, 40, 64, 80},
          {360, 40, 60, 80},
          {420, 40, 64, 80}}},
        {"glissando from C4 to E4",
         1,
         [](ScoreBuilder& grid) {
             CStemChunk* pFrom = Quarter(grid, 0, 1000, {kC4});
             CStemChunk* pTo = Quarter(grid, 0, 2000, {kE4});
             // C4 to E4 is four semitones, so the first quarter is cut into four notes of 30
             // ticks. The last step stops at 63, because the second quarter plays the 64 itself.
             grid.Glissando(0, pFrom->GetFirstNote(), pTo->GetFirstNote());
         },
         {{0, 30, 60, 80}, {30, 30, 61, 80}, {60, 30, 62, 80}, {90, 30, 63, 80}, {120, 120, 64, 80}}},
        {"trill and mordent on one note: the one attached first, the stem's mordent, plays",
         1,
         [](ScoreBuilder& grid) {
             CStemChunk* pStem = grid.Chord(0, 0, 1000, 0, kEighth, 0, {kC4});
             Velocity(pStem, 80);
             // The trill is made first here, and still the stem's own mark plays. On an eighth the
             // mordent's short notes are 7 ticks each, 7.5 cut down, and 46 remain for the main
             // note.
             grid.Trill(0, 0, 500, 0, 1500, 8);
             Mark(pStem, 5, -1);
         },
         {{0, 7, 60, 80}, {7, 7, 62, 80}, {14, 46, 60, 80}}},
    });
}

// The display values stay the written ones whatever the groups play, and a recalculation of
// every measure gives the same notes again.
TEST(MidiPlaybackGroupsTest, DisplayValuesStayAndRecalculationRepeats)
{
    // The score joins a staccato, an accent, a mordent, a slur and an arpeggio, so that length,
    // velocity, start time and added notes all differ from what is written.
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4);
    CStemChunk* pFirst = Quarter(grid, 0, 1000, {kC4});
    Mark(pFirst, 0, -1);
    Mark(pFirst, 1, -1);
    Mark(Quarter(grid, 0, 2000, {kD4}), 5, -1);
    Quarter(grid, 0, 3000, {kE4});
    Quarter(grid, 0, 4000, {kG4});
    grid.Slur(0, 0, 2500, 0, 4500);
    Quarter(grid, 1, 1000, {kC4, kE4, kG4});
    grid.Arpeggio(0, 1, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit);
    auto mirrored = LoadMirrored(builder);
    Settle(*mirrored);
    const std::vector<Played> played = PlayedNotes(*mirrored);
    const Bytes smf = SmfBytes(mirrored->Midi());
    CMidiTrack* pTrack = mirrored->Midi().GetPart(0)->GetTrack(1);
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
            // Added notes have no written counterpart, so only the notes without an owner are
            // checked.
            if (!pNote || pNote->GetAutomaticOwner())
                continue;
            // The staccato plays 60 ticks and the arpeggio moves starts off the quarter grid; the
            // display values must still say 120 ticks, a multiple of 120, and velocity 80.
            EXPECT_EQ(pNote->GetDisplayDuration(), 120) << pNote->GetAbsTime();
            EXPECT_EQ(pNote->GetDisplayTime() % 120, 0) << pNote->GetAbsTime();
            EXPECT_EQ(pNote->GetDisplayVelocity(), 80) << pNote->GetAbsTime();
        }
    }
    // A group that set out from the played values instead of the written ones would show here: the
    // staccato would go from 60 to 30, and on to 15 in the second round.
    for (int i = 0; i < 2; ++i) {
        pTrack->GetFirstMeasure()->MarkForRecalculation(true);
        pTrack->GetFirstMeasure()->GetNextMeasure()->MarkForRecalculation(true);
        pTrack->RecalculateAll(true);
        EXPECT_EQ(PlayedNotes(*mirrored), played);
        EXPECT_EQ(SmfBytes(mirrored->Midi()), smf);
    }
}

// Eighths of one voice, at positions 1000, 2000, ... of the first measure.
std::vector<CStemChunk*> Eighths(ScoreBuilder& grid, int nCount, int nColumn = 0)
{
    std::vector<CStemChunk*> stems;
    for (int i = 1; i <= nCount; ++i) {
        // Pitches count in steps of the scale, so the first three eighths are D4, E4 and F4,
        // played as 62, 64 and 65.
        stems.push_back(grid.Chord(0, nColumn, i * 1000, 0, kEighth, 0, {kC4 + static_cast<uint32_t>(i)}));
        Velocity(stems.back(), 80);
    }
    return stems;
}

// Swing keeps the 120 ticks of a pair and divides them two to one, 80 and 40. Velocities and the
// notes outside the pairs stay as they are.
TEST(MidiPlaybackGroupsTest, SwingPlaysBeamedEighthPairsLongShort)
{
    const std::vector<Case> cases = {
        {"a beamed pair",
         1,
         [](ScoreBuilder& grid) {
             auto stems = Eighths(grid, 2);
             grid.Beam(0, {stems[0], stems[1]});
         },
         {{0, 80, 62, 80}, {80, 40, 64, 80}}},
        {"three eighths: the third starts a new pair",
         1,
         [](ScoreBuilder& grid) {
             auto stems = Eighths(grid, 3);
             // The third eighth has no partner after it and keeps its 60 ticks at 120.
             grid.Beam(0, {stems[0], stems[1], stems[2]});
         },
         {{0, 80, 62, 80}, {80, 40, 64, 80}, {120, 60, 65, 80}}},
        {"a quarter breaks the pair",
         1,
         [](ScoreBuilder& grid) {
             CStemChunk* pFirst = grid.Chord(0, 0, 1000, 0, kEighth, 0, {kD4});
             Quarter(grid, 0, 2000, {kE4}, 85);
             CStemChunk* pLast = grid.Chord(0, 0, 3000, 0, kEighth, 0, {kG4});
             // The beam joins the two eighths, but the quarter between them plays from 60 to 180,
             // so they do not follow each other in time.
             grid.Beam(0, {pFirst, pLast});
         },
         {{0, 60, 62, 85}, {60, 120, 64, 85}, {180, 60, 67, 85}}},
        {"a beamed triplet is not swung",
         1,
         [](ScoreBuilder& grid) {
             auto stems = Eighths(grid, 3);
             grid.Beam(0, {stems[0], stems[1], stems[2]});
             // The tuplet already gives each note 40 ticks, which is not an even pair of 60 and
             // 60.
             grid.Tuplet(0, 0, 500, 0, 3500);
         },
         {{0, 40, 62, 80}, {40, 40, 64, 80}, {80, 40, 65, 80}}},
        {"a tied pair is not swung",
         1,
         [](ScoreBuilder& grid) {
             CStemChunk* pFirst = grid.Chord(0, 0, 1000, 0, kEighth, 0, {kC4});
             CStemChunk* pSecond = grid.Chord(0, 0, 2000, 0, kEighth, 0, {kC4});
             grid.Beam(0, {pFirst, pSecond});
             // The tie makes one sounding note of both halves, and moving the border between them
             // is not wanted.
             grid.Tie(0, pFirst->GetFirstNote(), pSecond->GetFirstNote());
         },
         {{0, 60, 60, 85}, {60, 60, 60, 85}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mirrored = Mirror(c);
        // Taken before the style is added, to compare with after its removal: a style may change
        // what is played but must leave nothing behind.
        const std::vector<Played> written = PlayedNotes(*mirrored);
        // The document keeps the style from here on; below it is removed by its type, not by a
        // pointer.
        mirrored->Midi().AddStyle(new CStyleSwing());
        EXPECT_EQ(PlayedNotes(*mirrored), c.expected);
        mirrored->Midi().RemoveStyle(kMidiSwingStyle);
        EXPECT_EQ(PlayedNotes(*mirrored), written);
    }
}

// Many notes under a seeded random style: starts move less than the time range, never before
// their system, velocities by at most 1.27 times the range; one seed plays one way.
TEST(MidiPlaybackGroupsTest, RandomStyleStaysInItsRanges)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 125);
    grid.Time(0, 4, 4);
    for (int nColumn = 0; nColumn < 125; ++nColumn) {
        // 125 measures of 8 eighths make 1000 notes. Five pitches in rotation bring the same pitch
        // back after 180 ticks at the earliest, so looking for a pitch within 5 ticks of its
        // written time finds the right note.
        for (int i = 1; i <= 8; ++i)
            Velocity(grid.Chord(0, nColumn, i * 1000, 0, kEighth, 0, {kC4 + static_cast<uint32_t>(i % 5)}), 64);
    }
    auto mirrored = LoadMirrored(builder);
    const std::vector<Played> written = PlayedNotes(*mirrored);
    ASSERT_EQ(written.size(), 1000u);
    std::srand(1);
    const int nFirstRand = std::rand();
    // The time range is 5 ticks and the velocity range 15, which allows a change of 1.27 * 15 =
    // 19.05, so at most 19.
    auto* pStyle = new CMidiRandomStyle(5, 15);
    for (uint32_t nSeed = 1; nSeed <= 20; ++nSeed) {
        SCOPED_TRACE(nSeed);
        // The seed has to be set before the style is applied. The first round applies it by adding
        // the style, the others by reporting a change.
        CMidiRandomStyle::Seed(nSeed);
        if (nSeed == 1)
            mirrored->Midi().AddStyle(pStyle);
        else
            mirrored->Midi().OnStyleChanged();
        const std::vector<Played> played = PlayedNotes(*mirrored);
        ASSERT_EQ(played.size(), written.size());
        int nMoved = 0;
        for (size_t i = 0; i < played.size(); ++i) {
            const Played& w = written[i];
            // The played list is sorted by its own times, so two neighbours may have changed
            // places and index i cannot be trusted to be the same note. Pitch and length are not
            // touched by the style and serve to find it.
            const auto found = std::find_if(played.begin(), played.end(), [&w](const Played& p) {
                return p.pitch == w.pitch && std::abs(p.time - w.time) < 5 && p.length == w.length;
            });
            ASSERT_NE(found, played.end()) << w;
            EXPECT_LE(std::abs(found->velocity - w.velocity), 19);
            // The integer division gives the start of the note's measure: for a note written at
            // 1020 it is 960. A note on the first beat can thus only move later.
            EXPECT_GE(found->time, w.time / 480 * 480);
            nMoved += found->time != w.time;
        }
        // Without this a style that moves nothing would pass all the checks above.
        EXPECT_GT(nMoved, 100);
        if (nSeed == 20) {
            const Bytes smf = SmfBytes(mirrored->Midi());
            // The same seed once more has to give the same bytes, although the style has been
            // applied twenty times by now.
            CMidiRandomStyle::Seed(nSeed);
            mirrored->Midi().OnStyleChanged();
            EXPECT_EQ(SmfBytes(mirrored->Midi()), smf);
        }
    }
    // The C library's generator is left alone.
    std::srand(1);
    EXPECT_EQ(std::rand(), nFirstRand);
    // Removing the style from the document drops it everywhere and deletes it with the last.
    EXPECT_GT(pStyle->GetReferenceCount(), 1);
    // This may delete the style, so pStyle is not used after it.
    mirrored->Midi().RemoveStyle(kMidiRandomStyle);
    EXPECT_EQ(mirrored->Midi().GetPart(0)->GetTrack(1)->GetStyles().GetStyle(kMidiRandomStyle), nullptr);
    EXPECT_EQ(PlayedNotes(*mirrored), written);
}

// Undoing an edit that adds or changes a group gives the SMF bytes back; redoing gives those of
// the edit again.
TEST(MidiPlaybackGroupsTest, UndoGivesTheBytesBack)
{
    struct Edit
    {
        const char* name;
        // Runs between BeginOperation and FinishOperation, so whatever it changes through the
        // operator is undone in one step.
        std::function<void(MirroredScore&, CScoreOperator&)> apply;
        // The mirror plays the edit before the layout's pass.
        bool bAtOnce = false;
    };
    const auto measure = [](MirroredScore& mirrored, int nColumn) { return ScoreMeasure(mirrored, 0, nColumn); };
    // Looks the span up in the loaded score, as the builder's pointers do not belong to it. The
    // cast on the null return gives both returns one type, which the deduced return type of a
    // lambda needs.
    const auto crescendo = [](MirroredScore& mirrored) {
        for (CLongChunkData* pSpan :
             mirrored.score->GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetLongSymbols()) {
            if (auto* pCrescendo = dynamic_cast<CCrescendoChunkData*>(pSpan))
                return pCrescendo;
        }
        return static_cast<CCrescendoChunkData*>(nullptr);
    };
    const auto stem = [](MirroredScore& mirrored, int nIndex) {
        // Collects the stems of the first voice in the first measure, in score order, and skips
        // other chunks. at() throws on an index past the last stem instead of reading beyond it.
        CMeasure* pMeasure = mirrored.score->GetParts()[0]->GetSystemManager()->GetSystemRef(0)->GetMeasureRef(0);
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)))
                    stems.push_back(pStem);
            }
        }
        return stems.at(static_cast<size_t>(nIndex));
    };
    // Spans over the first two quarters of the first measure, wherever the spacing put them:
    // from half way to the first to half way from the second to the third.
    const auto spanBegin = [&](MirroredScore& m) { return stem(m, 0)->GetVE()->GetLogicalPos() / 2; };
    const auto spanEnd = [&](MirroredScore& m) {
        return (stem(m, 1)->GetVE()->GetLogicalPos() + stem(m, 2)->GetVE()->GetLogicalPos()) / 2;
    };
    const Edit edits[] = {
        {"staccato and accent on a stem",
         [&](MirroredScore& m, CScoreOperator& op) {
             // The calls here take the operator, unlike the Direct setters used while building:
             // that is what makes the edit undoable.
             CStemArticulation record = stem(m, 0)->GetArticulation();
             record.bytes[0] = -1;
             record.bytes[1] = -1;
             stem(m, 0)->SetArticulation(&op, record);
         }},
        {"tremolo strokes on a stem",
         [&](MirroredScore& m, CScoreOperator& op) {
             CStemArticulation record = stem(m, 1)->GetArticulation();
             record.bytes[7] = 2;
             stem(m, 1)->SetArticulation(&op, record);
         }},
        {"a trill's value",
         [&](MirroredScore& m, CScoreOperator& op) {
             for (CLongChunkData* pSpan :
                  m.score->GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetLongSymbols()) {
                 // The staff holds one trill, built with the value 8, so 16 doubles the number of
                 // its notes.
                 if (auto* pTrill = dynamic_cast<CTrillChunkData*>(pSpan))
                     pTrill->ChangeValue(&op, 16);
             }
         }},
        {"a slur added",
         [&](MirroredScore& m, CScoreOperator& op) {
             // From before the first stem to between the second and the third, the slur covers two
             // quarters and lengthens the first of them.
             ASSERT_NE(CSlurChunkData::Create(&op, measure(m, 0), spanBegin(m), measure(m, 0), spanEnd(m)), nullptr);
         }},
        {"a glissando added",
         [&](MirroredScore& m, CScoreOperator& op) {
             ASSERT_NE(CGlissChunkData::Create(&op, m.score->GetParts()[0]->GetSystemManager()->GetStaffRef(0),
                                               stem(m, 0)->GetFirstNote(), stem(m, 1)->GetFirstNote()),
                       nullptr);
         }},
        {"a crescendo added",
         [&](MirroredScore& m, CScoreOperator& op) {
             CCrescendoChunkData* pSpan = CCrescendoChunkData::Create(&op, measure(m, 0), spanBegin(m), measure(m, 0),
                                                                      spanEnd(m), CDynamicCommonChunkData::kCrescendo);
             ASSERT_NE(pSpan, nullptr);
             // Creating the span and setting its levels share one operation, so one undo takes
             // back both.
             pSpan->ChangeBeginEndPermill(&op, 500, 1000);
         }},
        {"a crescendo's levels",
         [&](MirroredScore& m, CScoreOperator& op) { crescendo(m)->ChangeBeginEndPermill(&op, 700, 1000); }, true},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Each edit gets a document of its own, so no edit builds on an earlier one.
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 2);
        grid.Time(0, 4, 4);
        for (int i = 1; i <= 4; ++i)
            Quarter(grid, 0, i * 1000, {kC4 + static_cast<uint32_t>(i)});
        // The trill covers the fourth quarter only, the edits on stems and spans the first two, so
        // they do not compete for a note.
        grid.Trill(0, 0, 3500, 0, 4500, 8);
        Quarter(grid, 1, 1000, {kC4});
        Quarter(grid, 1, 2000, {kD4});
        grid.Spanning<CCrescendoChunkData>(0, 1, 500, 1, 2500, CDynamicCommonChunkData::kCrescendo)
            ->SetBeginPermill(500);
        auto mirrored = LoadMirrored(builder);
        Settle(*mirrored);
        const Bytes before = SmfBytes(mirrored->Midi());
        CScoreOperator& op = mirrored->document->Operator();
        op.BeginOperation(0);
        edit.apply(*mirrored, op);
        op.FinishOperation();
        if (edit.bAtOnce) {
            EXPECT_NE(SmfBytes(mirrored->Midi()), before) << "before the layout's pass";
        }
        Settle(*mirrored);
        const Bytes after = SmfBytes(mirrored->Midi());
        // Has to hold for the rounds below to mean anything: if the edit changed no byte, undo
        // would pass without doing its work.
        EXPECT_NE(after, before);
        // The second round starts from a redone state, which shows whether undo and redo leave
        // something behind.
        for (int i = 0; i < 2; ++i) {
            mirrored->document->UndoManager().Undo();
            if (edit.bAtOnce) {
                EXPECT_EQ(SmfBytes(mirrored->Midi()), before) << "before the layout's pass";
            }
            Settle(*mirrored);
            EXPECT_EQ(SmfBytes(mirrored->Midi()), before);
            mirrored->document->UndoManager().Redo();
            Settle(*mirrored);
            EXPECT_EQ(SmfBytes(mirrored->Midi()), after);
        }
    }
}

// A span's voice changed through its operator: the crescendo (velocities), the slur (lengths)
// and the trill (added notes) play the stems of the new voice as soon as the mirror recalculates
// the measures they marked, without waiting for the layout's pass to rebuild the groups; undo and
// redo likewise.
TEST(MidiPlaybackGroupsTest, SpansFollowAChangeOfVoiceAtOnce)
{
    const auto crescendo = [](ScoreBuilder& grid) -> CLongChunkData* {
        // The span begins before the first measure's notes and ends after the second quarter of
        // the next, so the change of voice has to reach measures on both sides of the barline.
        auto* pSpan = grid.Spanning<CCrescendoChunkData>(0, 0, 500, 1, 2500, CDynamicCommonChunkData::kCrescendo);
        pSpan->SetBeginPermill(500);
        pSpan->SetEndPermill(1200);
        return pSpan;
    };
    const auto slur = [](ScoreBuilder& grid) -> CLongChunkData* { return grid.Slur(0, 0, 500, 1, 2500); };
    const auto trill = [](ScoreBuilder& grid) -> CLongChunkData* { return grid.Trill(0, 0, 500, 1, 2500, 8); };
    // Voices count from 0 for the upper one, and -1 stands for all voices.
    struct VoiceChange
    {
        const char* name;
        std::function<CLongChunkData*(ScoreBuilder&)> make;
        int nFrom;
        int nTo;
    };
    const VoiceChange changes[] = {
        {"crescendo, the upper voice to the lower", crescendo, 0, 1},
        {"crescendo, the lower voice to all voices", crescendo, 1, -1},
        {"crescendo, all voices to the upper", crescendo, -1, 0},
        {"slur, the upper voice to the lower", slur, 0, 1},
        {"slur, all voices to the lower", slur, -1, 1},
        {"trill, the upper voice to the lower", trill, 0, 1},
        {"trill, the lower voice to all voices", trill, 1, -1},
    };
    // The mirror's own recalculation of what the edit marked; no span is looked at again.
    const auto played = [](MirroredScore& mirrored) {
        // Recalculates the measures that are marked and nothing else; a measure that the edit
        // forgot to mark keeps its old sound and the comparison fails. The pair holds the written
        // bytes and a readable listing in play order.
        mirrored.Midi().GetPart(0)->GetTrack(1)->RecalculateAll(true);
        return std::pair(SmfBytes(mirrored.Midi()), DumpMidiPlayOrder(mirrored.Midi(), false));
    };
    for (const VoiceChange& change : changes) {
        SCOPED_TRACE(change.name);
        WholeScoreBuilder builder;
        ScoreBuilder& grid = builder.AddPart(1, 2);
        grid.Time(0, 4, 4);
        for (int column = 0; column < 2; ++column) {
            for (int i = 1; i <= 4; ++i) {
                const auto step = static_cast<uint32_t>(i);
                // The voices differ in pitch and in velocity, 80 against 60, so a span that acts
                // on the wrong voice shows in the notes, the lengths or the velocities.
                Velocity(grid.Chord(0, column, i * 1000, 0, CDurationChunk::kQuarter, 0, {kC5 + step}), 80);
                Velocity(grid.Chord(0, column, i * 1000, 1, CDurationChunk::kQuarter, 0, {kC4 - step}), 60);
            }
        }
        // The first voice is set before the score is saved and loaded, so the mirror is converted
        // with it and the edit is the only change it sees.
        change.make(grid)->SetVoiceDirect(change.nFrom);
        auto mirrored = LoadMirrored(builder);
        Settle(*mirrored);
        const auto before = played(*mirrored);

        CScoreOperator& op = mirrored->document->Operator();
        op.BeginOperation(0);
        // The score has a single span, so the loop reaches just the one under test, whatever its
        // class.
        for (CLongChunkData* pSpan :
             mirrored->score->GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetLongSymbols())
            pSpan->ChangeVoice(&op, change.nTo);
        op.FinishOperation();
        // No Settle comes before this: the edit alone must have marked enough.
        const auto after = played(*mirrored);
        EXPECT_NE(after.first, before.first);
        // Saving the edited score and loading it again gives a mirror that knows nothing of the
        // earlier voice, and so a result to measure the edited one by.
        auto fresh = LoadMirrored(SaveScore(*mirrored->score));
        EXPECT_EQ(after.second, played(*fresh).second) << "the edited mirror plays as a fresh conversion";
        EXPECT_EQ(after.first, played(*fresh).first);

        // before and after are both compared as pairs, so a difference in the bytes or in the play
        // order is enough to fail. Two rounds show that an undo can follow a redo.
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(mirrored->document->UndoManager().Undo());
            EXPECT_EQ(played(*mirrored), before) << "undo " << round;
            ASSERT_TRUE(mirrored->document->UndoManager().Redo());
            EXPECT_EQ(played(*mirrored), after) << "redo " << round;
        }
        // The layout's pass rebuilds the groups and finds nothing to change.
        Settle(*mirrored);
        EXPECT_EQ(played(*mirrored), after);
    }
}

// An arpeggio linked across two staves spreads the notes of both, by the upper group.
TEST(MidiPlaybackGroupsTest, ATwoStaffArpeggioSpreadsBothStaves)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 1);
    grid.Time(0, 4, 4);
    Velocity(grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kE4, kG4}), 80);
    Velocity(grid.Chord(1, 0, 1000, 0, CDurationChunk::kQuarter, 0, {kC4}), 80);
    CArpeggioChunk* pUpper = grid.Arpeggio(0, 0, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit);
    CArpeggioChunk* pLower = grid.Arpeggio(1, 0, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit);
    // Links the two signs, so that the notes of both staves share one spread instead of each staff
    // starting at 0.
    pUpper->ConnectDownToDirect(pLower, true);
    auto mirrored = LoadMirrored(builder);
    Settle(*mirrored);
    const std::vector<Played> upper = PlayedNotes(*mirrored, 1);
    // The staves play on tracks of their own, the upper on 1 and the lower on 2.
    const std::vector<Played> lower = PlayedNotes(*mirrored, 2);
    ASSERT_EQ(upper.size(), 2u);
    ASSERT_EQ(lower.size(), 1u);
    // Three pitches over 30 ticks: the lower staff's note first, then the upper's a step apart.
    EXPECT_EQ(lower[0].time, 0);
    EXPECT_EQ(upper[0].time, 10);
    EXPECT_EQ(upper[1].time, 20);
    // The delayed note still ends with the quarter: 20 + 100 = 120.
    EXPECT_EQ(upper[1].length, 100);

    // Links that form a circle, as a damaged file may give them: every walk ends.
    std::vector<CArpeggioChunk*> arpeggios;
    for (int nRow = 0; nRow < 2; ++nRow) {
        // The signs are collected from the loaded score, the upper staff's first; pUpper and
        // pLower belong to the builder.
        CMeasure* pMeasure = mirrored->score->GetParts()[0]->GetSystemManager()->GetSystemRef(0)->GetMeasureRef(nRow);
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk); pVE && pVE->GetArpeggio())
                arpeggios.push_back(pVE->GetArpeggio());
        }
    }
    ASSERT_EQ(arpeggios.size(), 2u);
    // The lower sign is already below the upper. Now it is also set above it, and the upper below
    // the lower, so a walk in either direction comes back to its start.
    arpeggios[0]->ConnectUpToDirect(arpeggios[1], false);
    arpeggios[1]->ConnectDownToDirect(arpeggios[0], false);
    Settle(*mirrored);
    // Only the number of notes is checked: what matters is that Settle returns and that no note is
    // lost or doubled.
    EXPECT_EQ(PlayedNotes(*mirrored, 1).size(), 2u);
    EXPECT_EQ(PlayedNotes(*mirrored, 2).size(), 1u);
}

// Extreme values from a file: each recalculates at once and adds at most a note a tick.
TEST(MidiPlaybackGroupsTest, ExtremeValuesStayBounded)
{
    // The parameter has the type of the record's byte, so 127 and -128 are the ends of what can be
    // stored there.
    const auto tremolo = [](int8_t nStrokes) {
        return [nStrokes](ScoreBuilder& grid) { Mark(Quarter(grid, 0, 1000, {kC4}), 7, nStrokes); };
    };
    const auto arpeggio = [](int nDuration) {
        return [nDuration](ScoreBuilder& grid) {
            Quarter(grid, 0, 1000, {kC4, kE4, kG4});
            grid.Arpeggio(0, 0, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit)
                ->SetDurationPropertyDirect(nDuration);
        };
    };
    // nMaxNotes is an upper limit, not the exact number; the loop below asks for at least one note
    // as well.
    struct Extreme
    {
        const char* name;
        std::function<void(ScoreBuilder&)> build;
        size_t nMaxNotes;
    };
    // Counts of 20 strokes and beyond, or below zero, leave the single written note. Six strokes
    // may fill the quarter with one note a tick, 120 at most.
    const Extreme cases[] = {
        {"127 strokes", tremolo(127), 1},
        {"-128 strokes", tremolo(-128), 1},
        {"20 strokes", tremolo(20), 1},
        {"6 strokes", tremolo(6), 120},
        {"trill 63 on a 128th",
         [](ScoreBuilder& grid) {
             // A 128th is a 32nd part of a quarter, 120 / 32 = 3.75 ticks, so a trill of any speed
             // has room for four notes at most.
             grid.Chord(0, 0, 1000, 0, static_cast<ZAZ_DURATION>(CDurationChunk::kQuarter + 5), 0, {kC4});
             grid.Trill(0, 0, 500, 0, 1500, 63);
         },
         4},
        {"arpeggio duration 0", arpeggio(0), 3},
        {"arpeggio duration 255", arpeggio(255), 3},
        {"slur 127 per cent",
         [](ScoreBuilder& grid) {
             ThreeQuarters(grid);
             // The lengthened notes would reach well beyond the following ones, but they are still
             // the three written notes and must end within the measure.
             grid.Slur(0, 0, 500, 0, 3500)->SetExtendDurationValue(127, true);
         },
         3},
    };
    for (const Extreme& c : cases) {
        SCOPED_TRACE(c.name);
        // Measures the processor time of this thread, so a busy machine does not make the test
        // fail. Building, loading and settling all fall within the second.
        const auto start = vq::test::ThreadCpuClock::now();
        auto mirrored = Mirror({c.name, 1, c.build, {}});
        const std::vector<Played> played = PlayedNotes(*mirrored);
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
        EXPECT_GE(played.size(), 1u);
        EXPECT_LE(played.size(), c.nMaxNotes);
        for (const Played& p : played) {
            // A length of 0 or an end behind the measure's 480 ticks would be the mark of a value
            // that was used without a limit.
            EXPECT_GE(p.length, 1);
            EXPECT_LE(p.time + p.length, 480);
        }
    }
}

// One score with an example of every group in a measure of its own: our writer writes the
// committed file byte for byte, and mido reads from it what the model plays.
TEST(MidiPlaybackGroupsTest, TheGoldenScoreIsWrittenAndReadByMido)
{
    WholeScoreBuilder builder;
    // Each group has its own measure, so a group's ticks follow from its column: column 4 starts
    // at 4 * 480 = 1920.
    ScoreBuilder& grid = builder.AddPart(1, 9);
    grid.Time(0, 4, 4);
    // The crescendo sets out from the 40 written and grows by its levels (500 to 1300) to 104.
    for (int i = 1; i <= 4; ++i)
        Quarter(grid, 0, i * 1000, {kC4}, 40);
    grid.Spanning<CCrescendoChunkData>(0, 0, 500, 0, 4500, CDynamicCommonChunkData::kCrescendo)->SetBeginPermill(500);
    // Four marks share this measure, one on each quarter: accent, sf, staccato and tenuto. The
    // last has another pitch than the note before it.
    Mark(Quarter(grid, 1, 1000, {kC4}), 1, -1);
    Mark(Quarter(grid, 1, 2000, {kC4}), 9, 1);
    Mark(Quarter(grid, 1, 3000, {kC4}), 0, -1);
    Mark(Quarter(grid, 1, 4000, {kD4}), 4, -1);
    Quarter(grid, 2, 1000, {kC4});
    Quarter(grid, 2, 2000, {kD4});
    Quarter(grid, 2, 3000, {kE4});
    grid.Slur(0, 2, 500, 2, 3500);
    Quarter(grid, 3, 1000, {kC4, kE4, kG4, kC5});
    grid.Arpeggio(0, 3, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit, kArpeggioDown);
    Velocity(grid.Chord(0, 4, 1000, 0, kEighth, 0, {kC4}), 80);
    grid.Trill(0, 4, 500, 4, 1500, 8);
    Mark(Quarter(grid, 5, 1000, {kC4}), 5, -1);
    Mark(Quarter(grid, 5, 2000, {kD4}), 3, -1);
    Mark(Quarter(grid, 5, 3000, {kC4}), 7, 1);
    // As in the ornament example, two whole notes under one tremolo share a single measure.
    CStemChunk* pA = grid.Chord(0, 6, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    CStemChunk* pB = grid.Chord(0, 6, 2000, 0, CDurationChunk::kWhole, 0, {kE4});
    grid.Tremolo(0, pA, pB, 1);
    CStemChunk* pFrom = Quarter(grid, 7, 1000, {kC4});
    CStemChunk* pTo = Quarter(grid, 7, 2000, {kE4});
    grid.Glissando(0, pFrom->GetFirstNote(), pTo->GetFirstNote());
    const Bytes zaz = builder.Save();
    // The score joins the fuzz corpus of the score reader, whose entry converts what it loads.
    if (std::getenv("VQ_UPDATE_GOLDEN"))
        std::ofstream(VQ_TESTS_DIR "/Score/File/Corpus/playback-groups.zaz", std::ios::binary)
            .write(reinterpret_cast<const char*>(zaz.data()), static_cast<std::streamsize>(zaz.size()));
    // Loads the saved bytes, not the builder, so the mirror is that of the very file that goes to
    // the corpus.
    auto mirrored = LoadMirrored(zaz);
    Settle(*mirrored);

    const Bytes smf = SmfBytes(mirrored->Midi());
    const std::string golden = VQ_TESTS_DIR "/MIDI/Corpus/Score2Midi/notation-in-playback.mid";
    // With the variable set the golden file is rewritten first and the comparison below then reads
    // these same bytes. The temporary stream is closed at the end of the statement, before the
    // file is opened for reading.
    if (std::getenv("VQ_UPDATE_GOLDEN"))
        std::ofstream(golden, std::ios::binary)
            .write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
    // A missing file gives an empty range, so the comparison fails instead of being skipped.
    std::ifstream in(golden, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(smf, committed);

    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vq-play-" + std::to_string(::getpid()) + ".mid")).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
    const std::string read = MidoDump(path, false);
    // Removed before the result is checked, so a failed check does not leave the file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(read, DumpMidiPlayOrder(mirrored->Midi(), false));
    // What mido reads plays the groups: the accent, the trill's upper notes, the glissando's
    // steps, the staccato's early end.
    const auto has = [&read](int64_t nTick, const std::string& kind, int nPitch, int nVelocity) {
        // A line begins with tick and kind and ends with pitch and velocity; what stands between
        // is not compared.
        const std::string head = std::to_string(nTick) + " " + kind + " ";
        const std::string tail = " " + std::to_string(nPitch) + " " + std::to_string(nVelocity);
        for (size_t at = read.find(head); at != std::string::npos; at = read.find(head, at + 1)) {
            const std::string line = read.substr(at, read.find('\n', at) - at);
            // The search may hit the middle of a number, as "480 on" in "1480 on", so a hit counts
            // only at the start of a line. A last line without a line break works too, since
            // substr stops at the end of the text.
            if ((at == 0 || read[at - 1] == '\n') && line.size() >= tail.size()
                && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
        return false;
    };
    // The accented first quarter of the second measure, 80 raised by 15 per cent.
    EXPECT_TRUE(has(480, "on", 60, 92));
    // The trill starts at 1920 with notes of 15 ticks, so its upper notes stand at 1935 and 1965.
    EXPECT_TRUE(has(1935, "on", 62, 80));
    EXPECT_TRUE(has(1965, "on", 62, 80));
    // The glissando starts at 7 * 480 = 3360 with steps of 30 ticks: 61 comes at 3390 and 63 at
    // 3450.
    EXPECT_TRUE(has(3390, "on", 61, 80));
    EXPECT_TRUE(has(3450, "on", 63, 80));
    // The staccato is the third quarter of the second measure: 480 + 240 = 720, and half a quarter
    // later it ends at 780. The release velocity may be the note's own or 64.
    EXPECT_TRUE(has(780, "off", 60, 80) || has(780, "off", 60, 64));
}

} // namespace

namespace {

// Every measure of the mirror marked with its groups and recalculated in one pass.
void RecalculateEveryMeasure(MirroredScore& mirrored)
{
    // All measures are marked before the pass starts, so that a single pass has to put them and
    // their groups in the right order itself.
    CMidiPart* pPart = mirrored.Midi().GetPart(0);
    for (unsigned int t = 1; t < unsigned(pPart->GetNumTracks(false)); ++t) {
        for (CMidiMeasure* pMeasure = pPart->GetTrack(t)->GetFirstMeasure(); pMeasure;
             pMeasure = pMeasure->GetNextMeasure())
            pMeasure->MarkForRecalculation(true);
    }
    pPart->GetRecalculator().RecalculateDirtyMeasures(true);
}

// The first voice's stems of one score measure.
std::vector<CStemChunk*> MeasureStems(MirroredScore& mirrored, int nRow, int nColumn)
{
    // Finds the stems in the loaded score, in order, where the pointers from the builder cannot be
    // used. Entries of the voice that are no stems are left out, so an index counts stems only.
    std::vector<CStemChunk*> stems;
    for (CMeasureChunk* pChunk : ScoreMeasure(mirrored, nRow, nColumn)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
            if (auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)))
                stems.push_back(pStem);
        }
    }
    return stems;
}

} // namespace

// A pass recalculates each measure's groups as soon as the measures they reach are converted
// again, not after every measure: whatever the score changed since the mirror last played it,
// the result is that of converting every measure first. Groups here reach into later measures
// through ties (an accent carried on), lengthenings split at barlines (a tenuto, a slur), spans
// over several measures (a crescendo, a glissando) and an arpeggio over two staves.
TEST(MidiPlaybackGroupsTest, GroupsRecalculatedBehindTheirMeasuresPlayAsAfterEveryMeasure)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 5);
    grid.Time(0, 4, 4);
    std::vector<std::vector<CStemChunk*>> stems(5);
    std::vector<std::vector<CStemChunk*>> lower(5);
    for (int column = 0; column < 5; ++column) {
        for (int i = 1; i <= 4; ++i) {
            // The first quarters of the third and fifth measures are the ones before's last,
            // tied over.
            const int nStep = column == 2 && i == 1 ? 5 : column == 4 && i == 1 ? 7 : i + column;
            // A tie needs the same pitch on both sides: the last quarter of the second measure has
            // step 4 + 1 = 5 and so has the first of the third; between the fourth and the fifth
            // it is 4 + 3 = 7.
            stems[size_t(column)].push_back(
                grid.Chord(0, column, i * 1000, 0, CDurationChunk::kQuarter, 0, {kC4 + static_cast<uint32_t>(nStep)}));
            Velocity(stems[size_t(column)].back(), 80);
            // Only the outer measures have quarters on the lower staff. The last one of the first
            // measure is four steps below C4, the pitch of the whole notes that follow.
            if (column == 0 || column == 4)
                lower[size_t(column)].push_back(
                    grid.Chord(1, column, i * 1000, 0, CDurationChunk::kQuarter, 0, {kC4 - static_cast<uint32_t>(i)}));
        }
        // The lower staff holds one note from the last quarter of the first measure through
        // three whole measures.
        if (column >= 1 && column <= 3)
            lower[size_t(column)].push_back(grid.Chord(1, column, 1000, 0, CDurationChunk::kWhole, 0, {kC4 - 4}));
        for (CStemChunk* pStem : lower[size_t(column)])
            Velocity(pStem, 60);
    }
    // Three ties join the quarter and the three whole notes to one chain over four measures.
    for (int column = 0; column < 3; ++column)
        grid.Tie(1, lower[size_t(column)].back()->GetFirstNote(), lower[size_t(column) + 1].front()->GetFirstNote());
    // The accent stands on the first note of that chain and has to raise the notes in the three
    // measures after it as well.
    Mark(lower[0].back(), 1, -1);
    // A tenuto on the last quarter of a measure sounds into the next.
    Mark(stems[0][3], CStemArticulation::kTenutoLength, 127);
    // 127 per cent more than 120 is about 272 ticks. From 360 on this reaches some 150 ticks
    // beyond the barline at 480.
    Mark(stems[0][3], 4, -1);
    grid.Spanning<CCrescendoChunkData>(0, 0, 500, 1, 2500, CDynamicCommonChunkData::kCrescendo)->SetBeginPermill(500);
    // An accent carried over the barline by a tie, and a trill on a note tied over.
    Mark(stems[1][3], 1, -1);
    grid.Tie(0, stems[1][3]->GetFirstNote(), stems[2][0]->GetFirstNote());
    grid.Tie(0, stems[3][3]->GetFirstNote(), stems[4][0]->GetFirstNote());
    // The trill covers the last quarter of the fourth measure, which is the note tied into the
    // fifth.
    grid.Trill(0, 3, 3500, 3, 4500, 8);
    grid.Slur(0, 2, 2500, 3, 1500);
    // Starts in the third measure and aims at a note in the fifth, so the fourth lies wholly
    // inside it.
    grid.Glissando(0, stems[2][2]->GetFirstNote(), stems[4][1]->GetFirstNote());
    grid.Arpeggio(0, 0, 3000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit);
    grid.Arpeggio(1, 0, 3000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit);
    const Bytes bytes = builder.Save();

    struct Change
    {
        const char* name;
        std::function<void(MirroredScore&)> apply;
    };
    // Each change is made directly in the score, without an operator, so the mirror learns of it
    // only in the recalculation that follows.
    const Change changes[] = {
        {"nothing", [](MirroredScore&) {}},
        {"every written velocity",
         [](MirroredScore& m) {
             for (int row = 0; row < 2; ++row) {
                 for (int column = 0; column < 5; ++column) {
                     // Every column gets another velocity, 100, 93, 86, 79 and 72, so a group that
                     // read a measure before its conversion would carry a value that can be told
                     // apart.
                     for (CStemChunk* pStem : MeasureStems(m, row, column))
                         Velocity(pStem, 100 - 7 * column);
                 }
             }
         }},
        {"the tenuto shorter, an accent and a tenuto more",
         [](MirroredScore& m) {
             // 60 per cent gives 192 ticks instead of about 272, so the part in the second measure
             // has to shrink and no piece of the old one may remain.
             Mark(MeasureStems(m, 0, 0)[3], CStemArticulation::kTenutoLength, 60);
             Mark(MeasureStems(m, 0, 2)[1], 1, -1);
             CStemChunk* pLast = MeasureStems(m, 0, 3)[3];
             Mark(pLast, CStemArticulation::kTenutoLength, 127);
             Mark(pLast, 4, -1);
         }},
    };
    // Loads the same bytes anew for each run, so that the two ways of working start from equal
    // mirrors and share no state.
    const auto play = [&bytes](const Change& change, bool bFollowClosely) {
        auto mirrored = LoadMirrored(bytes);
        Settle(*mirrored);
        change.apply(*mirrored);
        // The switch belongs to the class and not to this mirror, so it is set back to true right
        // after the pass; otherwise later tests would run with it off.
        CMidiRecalculator::SetGroupsFollowClosely(bFollowClosely);
        RecalculateEveryMeasure(*mirrored);
        CMidiRecalculator::SetGroupsFollowClosely(true);
        // Bytes, play order and model are compared separately: the model may differ in something
        // that is not heard.
        return std::tuple(SmfBytes(mirrored->Midi()), DumpMidiPlayOrder(mirrored->Midi(), false),
                          DumpMidiModel(mirrored->Midi()));
    };
    // The unchanged score is a case too: recalculating what is already right must come out the
    // same both ways.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const auto everyMeasureFirst = play(change, false);
        const auto behind = play(change, true);
        EXPECT_EQ(std::get<0>(behind), std::get<0>(everyMeasureFirst));
        EXPECT_EQ(std::get<1>(behind), std::get<1>(everyMeasureFirst));
        EXPECT_EQ(std::get<2>(behind), std::get<2>(everyMeasureFirst));
    }
}

// Marking a measure with its groups marks the measures that its chains and its groups over other
// measures' notes reach (a glissando, a two-note tremolo over a barline, an arpeggio over two
// staves), and only the measure itself for the others (a slur or a crescendo over a barline).
TEST(MidiPlaybackGroupsTest, MarkingAMeasureMarksTheMeasuresItsGroupsReach)
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(2, 4);
    grid.Time(0, 4, 4);
    std::vector<std::vector<CStemChunk*>> stems(2, std::vector<CStemChunk*>());
    // The stems of a staff go into one flat list, four to a measure: index 9 is the second quarter
    // of the third measure, and 3 and 4 stand on either side of the first barline.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int i = 1; i <= 4; ++i)
                stems[size_t(row)].push_back(grid.Chord(row, column, i * 1000, 0, CDurationChunk::kQuarter, 0,
                                                        {kC4 + static_cast<uint32_t>(i + row)}));
        }
    }
    // Upper staff: a glissando from the first measure into the third; a slur and a crescendo
    // from the third into the fourth. Lower staff: a two-note tremolo over the first barline, an
    // arpeggio with the upper staff in the third measure.
    grid.Glissando(0, stems[0][1]->GetFirstNote(), stems[0][9]->GetFirstNote());
    grid.Slur(0, 2, 2500, 3, 1500);
    grid.Spanning<CCrescendoChunkData>(0, 2, 2500, 3, 1500, CDynamicCommonChunkData::kCrescendo)->SetBeginPermill(500);
    // Joins the last quarter of the first measure with the first of the second on the lower staff.
    grid.Tremolo(1, stems[1][3], stems[1][4]);
    grid.Arpeggio(0, 2, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit)
        ->ConnectDownToDirect(grid.Arpeggio(1, 2, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit),
                              true);
    const Bytes bytes = builder.Save();

    // nTrack and nSystem name the measure to mark, and marked lists all measures, as pairs of
    // track and system, that must be dirty after it.
    struct Row
    {
        const char* name;
        unsigned int nTrack;
        int nSystem;
        std::vector<std::pair<unsigned int, int>> marked;
    };
    // The glissando marks its two end measures but not the one between. The third measure of the
    // upper staff has the arpeggio and the glissando's end, so it marks the staff below and the
    // first measure. Marking the fourth does not reach back to the third, where the slur and the
    // crescendo begin.
    const Row rows[] = {
        {"glissando", 1, 0, {{1, 0}, {1, 2}}},
        {"two-note tremolo", 2, 1, {{2, 0}, {2, 1}}},
        {"arpeggio over two staves", 1, 2, {{1, 2}, {2, 2}, {1, 0}}},
        {"slur and crescendo", 1, 3, {{1, 3}}},
        {"nothing over the barline", 2, 3, {{2, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto mirrored = LoadMirrored(bytes);
        Settle(*mirrored);
        CMidiPart* pPart = mirrored->Midi().GetPart(0);
        CMidiRecalculator& recalculator = pPart->GetRecalculator();
        const auto measure = [pPart](unsigned int nTrack, int nSystem) {
            CMidiMeasure* pMeasure = pPart->GetTrack(nTrack)->GetFirstMeasure();
            for (int i = 0; i < nSystem; ++i)
                pMeasure = pMeasure->GetNextMeasure();
            return pMeasure;
        };
        // Forgets whatever loading and settling left marked, so that the next call alone accounts
        // for what is found.
        recalculator.Clear();
        measure(row.nTrack, row.nSystem)->MarkForRecalculation(true);
        // Looks at all eight measures of both staves, so a measure marked without need fails the
        // test just as a forgotten one does.
        for (unsigned int nTrack = 1; nTrack <= 2; ++nTrack) {
            for (int nSystem = 0; nSystem < 4; ++nSystem) {
                const bool bExpected =
                    std::find(row.marked.begin(), row.marked.end(), std::pair(nTrack, nSystem)) != row.marked.end();
                EXPECT_EQ(recalculator.HasDirtyMeasure(measure(nTrack, nSystem)), bExpected)
                    << "track " << nTrack << ", system " << nSystem;
            }
        }
        recalculator.Clear();
        EXPECT_FALSE(recalculator.HasDirtyMeasure(measure(row.nTrack, row.nSystem))) << "cleared";
    }
}
