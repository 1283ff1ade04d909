// A measure's pitch lists, symbol census, lyric lines, visible staff lines and notehead widths.

#include <cstddef>

#include "Score/Model/Part/DrumSet.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

TEST(MeasureLookups, AutoSetupNumLinesKeepsTheMiddleLine)
{
    struct Case
    {
        int lines;
        int32_t count, mask, bottom;
        int real;
    };
    const Case cases[] = {{1, 1, 0, 32772, 1}, {2, 3, 2, 32770, 2}, {3, 3, 0, 32770, 3}, {5, 5, 0, 32768, 5}};
    ScoreBuilder score(1, 1);
    CMeasure* measure = score.Measure(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        measure->SetFavouriteMeasureParamDirect(CMeasure::kHiddenLines, 0x10);
        EXPECT_EQ(measure->AutoSetupNumLines(c.lines), c.bottom);
        EXPECT_EQ(measure->GetFavouriteMeasureParam(CMeasure::kLineCount), c.count);
        EXPECT_EQ(measure->GetFavouriteMeasureParam(CMeasure::kHiddenLines), c.mask);
        EXPECT_EQ(measure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep), c.bottom);
        EXPECT_EQ(measure->GetRealNumStaffLines(), c.real);
    }
    // A hidden bit above the fifth line hides nothing.
    measure->AutoSetupNumLines(5);
    measure->SetFavouriteMeasureParamDirect(CMeasure::kHiddenLines, 0x40);
    EXPECT_EQ(measure->GetRealNumStaffLines(), 5);
    measure->SetFavouriteMeasureParamDirect(CMeasure::kHiddenLines, 0x41);
    EXPECT_EQ(measure->GetRealNumStaffLines(), 4);
}

TEST(MeasureLookups, CensusPitchesAndLyrics)
{
    ScoreBuilder score(1, 2);
    score.Key(0, 0, 2);
    score.Chord(0, 1, 0, 0, 4, 0, {0x88004, 0x88006});
    score.Chord(0, 1, 16000, 0, 4, 0, {0x88004});
    score.Lyric(0, 1, 16000, 2, "la");
    CMeasure* measure = score.Measure(0, 1);

    // The key is carried over from the first measure: it does not count here.
    CExistanceMap map;
    measure->FillExistanceMap(map);
    EXPECT_EQ(map.Get(CVerticalEventChunk::kTag), 2);
    EXPECT_EQ(map.Get(CKeySignatureChunk::kTag), 0);
    CExistanceMap first;
    score.Measure(0, 0)->FillExistanceMap(first);
    EXPECT_EQ(first.Get(CKeySignatureChunk::kTag), 1);

    std::vector<CVerticalEventChunk*> events;
    measure->AddVesToList(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]->GetLogicalPos(), 16000);

    uint8_t flags[CMeasure::kMidiPitches] = {};
    measure->GetAllMIDIPitches(flags);
    int count = 0;
    for (uint8_t flag : flags)
        count += flag;
    EXPECT_EQ(count, 2);

    measure->RecalculateNumLyricLines();
    EXPECT_EQ(measure->GetNumLyricLines(), 3);

    EXPECT_EQ(measure->GetFieldForPitch(0x88000), 0);
    EXPECT_EQ(measure->GetFieldForPitch(0x88004), 4);
    EXPECT_EQ(measure->GetFieldForPitch(0x87FFE), -2);
}

TEST(MeasureLookups, NoteheadWidthInLogicalUnits)
{
    ScoreBuilder score(1, 1);
    score.Width(0, 10668);
    score.System(0)->SetCurrentWidthByFactor(1.0);
    CMeasure* measure = score.Measure(0, 0);
    // (609 x 9) / 8 = 685 of 10668.
    EXPECT_EQ(measure->GetNoteheadWidthInLogicalUnits_Favourite(), 2104);
    score.System(0)->SetCurrentZoneWidths(1000, 500);
    EXPECT_EQ(measure->GetNoteheadWidthInLogicalUnits_Current(), 685 * 32768 / 9168);
    // A zone as wide as the system leaves no inside: the notehead fills the measure.
    score.System(0)->SetCurrentZoneWidths(10668, 0);
    EXPECT_EQ(measure->GetNoteheadWidthInLogicalUnits_Current(), 32768);
    score.System(0)->SetCurrentZoneWidths(9000, 3000);
    EXPECT_EQ(measure->GetNoteheadWidthInLogicalUnits_Current(), 32768);
}

} // namespace

namespace {

using namespace vq;
using vq::test::ScoreBuilder;

// The key signature stands beside the chunk list; a lookup by id finds it as it finds any chunk.
TEST(MeasureLookups, FindChunkByIDAsksTheKeyFirst)
{
    ScoreBuilder score(1, 2);
    score.Key(0, 0, 3);
    CRestChunk* rest = score.Rest(0, 0, 1000, 0, CDurationChunk::kQuarter);
    CMeasure* measure = score.Measure(0, 0);
    CKeySignatureChunk* key = measure->GetKeySignature();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(measure->FindChunkByID(key->GetID()), key);
    // The key carried into the next measure is found there too.
    EXPECT_EQ(score.Measure(0, 1)->FindChunkByID(key->GetID()), key);
    EXPECT_EQ(measure->FindChunkByID(rest->GetVE()->GetID()), rest->GetVE());
    EXPECT_EQ(measure->FindChunkByID(rest->GetID()), nullptr);
}

// Graces are stepped over both ways; null starts from either end of the measure.
TEST(MeasureLookups, NoGraceEventsFromEitherEnd)
{
    ScoreBuilder score(1, 1);
    CMeasure* measure = score.Measure(0, 0);
    EXPECT_EQ(measure->GetNextNoGraceVEInMeasure(nullptr), nullptr);
    EXPECT_EQ(measure->GetPrevNoGraceVEInMeasure(nullptr), nullptr);
    score.Chord(0, 0, 500, 0, 5, 0, {0x88004}, kGraceAcciaccatura);
    CVerticalEventChunk* first = score.Rest(0, 0, 1000, 0, CDurationChunk::kQuarter)->GetVE();
    score.Chord(0, 0, 5000, 0, 5, 0, {0x88004}, kGraceAppoggiatura);
    CVerticalEventChunk* last = score.Rest(0, 0, 9000, 0, CDurationChunk::kQuarter)->GetVE();
    score.Chord(0, 0, 12000, 0, 5, 0, {0x88004}, kGraceAcciaccatura);
    EXPECT_EQ(measure->GetNextNoGraceVEInMeasure(nullptr), first);
    EXPECT_EQ(measure->GetPrevNoGraceVEInMeasure(nullptr), last);
    EXPECT_EQ(measure->GetNextNoGraceVEInMeasure(first), last);
    EXPECT_EQ(measure->GetPrevNoGraceVEInMeasure(last), first);
    EXPECT_EQ(measure->GetNextNoGraceVEInMeasure(last), nullptr);
    EXPECT_EQ(measure->GetPrevNoGraceVEInMeasure(first), nullptr);
}

} // namespace
