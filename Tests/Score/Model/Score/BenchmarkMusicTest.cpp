// The benchmarks' music: real notation that reloads to its own bytes, spaced as the program
// spaces it, and a check that refuses the scores the benchmarks used to measure.

#include "Support/BenchmarkMusic.h"

#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vq::test {
namespace {

TEST(BenchmarkMusicTest, IsSpacedMusicThatReloadsToItsOwnBytes)
{
    constexpr int kStaves = 4;
    constexpr int kMeasures = 20;
    const Bytes stream = BenchmarkMusic::Stream(kStaves, kMeasures);
    LoadedScore loaded = LoadScore(stream);
    ASSERT_TRUE(loaded.bLoaded);
    const MusicFaults faults = CheckBenchmarkMusic(*loaded.score);
    EXPECT_TRUE(faults.IsMusic()) << faults.first;
    EXPECT_EQ(faults.nNotes, BenchmarkMusic::NotesOf(kStaves, kMeasures));
    EXPECT_EQ(loaded.Save(), stream);

    // Every kind of symbol the music promises is in the file.
    std::map<uint32_t, int> counts;
    for (const auto& [tag, id] : RecordTagsAndIds(stream))
        ++counts[tag];
    for (uint32_t tag : {CTieChunkData::kTag, CBeamChunkData::kTag, CSlurChunkData::kTag, CRestChunk::kTag,
                         CDynaSymbolChunk::kTag, CCrescendoChunkData::kTag})
        EXPECT_GT(counts[tag], 0) << "no record of tag " << std::hex << tag;

    // Spaced as a loaded score: spacing it again moves nothing.
    loaded.score->SetupTimePositions();
    for (CPart* pPart : loaded.score->GetParts())
        pPart->GetSystemManager()->Punctuate(nullptr);
    EXPECT_EQ(loaded.Save(), stream);
}

// The old benchmark scores: position words that lie 32,500 steps below the staff, and beats
// placed past the measure's logical end or past its barline in time.
TEST(BenchmarkMusicTest, RefusesDamagedScoresOffTheStaffOrPastTheMeasure)
{
    struct Case
    {
        const char* name;
        uint32_t position;
        int32_t nLogical;
        ZAZ_DURATION value;
        bool bOffStaff;
        bool bPast;
    };
    const Case cases[] = {
        {"ladder of ledger lines", 0x100 + 3, 16384, CDurationChunk::kQuarter, true, false},
        {"three ledger lines above", BenchmarkMusic::OnStaff(14), 16384, CDurationChunk::kQuarter, true, false},
        {"beat past the logical end", BenchmarkMusic::OnStaff(4), 129024, CDurationChunk::kQuarter, false, true},
        {"whole after a half", BenchmarkMusic::OnStaff(4), 30000, CDurationChunk::kWhole, false, true},
    };
    for (const Case& c : cases) {
        // Damaged on purpose: a spacing pass would move the misplaced beat back into its measure.
        WholeScoreBuilder whole;
        whole.Unspaced();
        ScoreBuilder& grid = whole.AddPart(1, 2, "Damaged");
        grid.Time(0, 4, 4).Clef(0, 0, CLEF_TREBLE);
        for (int column = 0; column < 2; ++column)
            grid.Meter(0, column, 4, 4);
        grid.Chord(0, 0, 1, 0, CDurationChunk::kHalf, 0, {BenchmarkMusic::OnStaff(4)});
        grid.Chord(0, 0, c.nLogical, 0, c.value, 0, {c.position});
        CScore& score = whole.Finish();
        score.SetupTimePositions();
        const MusicFaults faults = CheckBenchmarkMusic(score);
        EXPECT_FALSE(faults.IsMusic()) << c.name;
        EXPECT_EQ(faults.nOffStaff > 0, c.bOffStaff) << c.name;
        EXPECT_EQ(faults.nPastMeasure > 0, c.bPast) << c.name;
        EXPECT_NE(faults.first.find("staff 1, measure 1"), std::string::npos) << c.name << ": " << faults.first;
    }
}

TEST(BenchmarkMusicTest, EveryBarIsOnAPageUnlessOneIsLeftOff)
{
    WholeScoreBuilder whole;
    BenchmarkMusic::Write(whole, 2, 12);
    std::string why;
    EXPECT_TRUE(EveryBarOnItsPage(whole.Score(), &why)) << why;

    // A damaged score: one measure wider than the page is on no line.
    WholeScoreBuilder wide;
    wide.AddPart(2, 3, "Wide").Width(1, 4 * CPageInfo().width);
    wide.Finish().RearrangePages(nullptr);
    EXPECT_FALSE(EveryBarOnItsPage(wide.Score(), &why));
    EXPECT_EQ(why, "5 of 6 measures are on page lines");
}

// Staves of the size a template gives them keep it on every measure, as read back from the
// file, and the page lays them out at it; without one they are a new measure's.
TEST(BenchmarkMusicTest, StavesTakeTheSizeTheyAreGiven)
{
    struct Case
    {
        int32_t nLineDistance;
        int32_t nStaffDistance;
        int32_t nLine;
        int32_t nDistance;
    };
    const Case cases[] = {
        {0, 0, CMeasure::kDefaultLineDistance, CMeasure::kDefaultTopDistance},
        {317, 1079, 317, 1079},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line distance " + std::to_string(c.nLineDistance));
        BenchmarkMusicOptions options;
        options.nLineDistance = c.nLineDistance;
        options.nStaffDistance = c.nStaffDistance;
        WholeScoreBuilder whole;
        BenchmarkMusic::Write(whole, 3, 8, options);
        LoadedScore loaded = LoadScore(whole.Save());
        ASSERT_TRUE(loaded.bLoaded);
        EXPECT_TRUE(CheckBenchmarkMusic(*loaded.score).IsMusic());
        std::string why;
        EXPECT_TRUE(EveryBarOnItsPage(*loaded.score, &why)) << why;
        const CSystemManager& manager = *loaded.score->GetParts()[0]->GetSystemManager();
        for (int row = 0; row < manager.GetNumOfStaffs(); ++row) {
            const CStaff& staff = *manager.GetStaffRef(row);
            for (size_t column = 0; column < staff.GetNumMeasures(); ++column) {
                const CMeasure* pMeasure = staff.GetMeasureRef(column);
                EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), c.nLine);
                EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), c.nDistance);
                EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance), c.nDistance);
            }
        }
        for (const CZAZPage* pPage : loaded.score->GetPages()) {
            for (const CZAZSystem* pLine : pPage->GetSystems()) {
                for (const CZAZStaff* pStaff : pLine->GetStaves())
                    EXPECT_EQ(pStaff->GetLineDistance(), c.nLine);
            }
        }
    }
}

} // namespace
} // namespace vq::test
