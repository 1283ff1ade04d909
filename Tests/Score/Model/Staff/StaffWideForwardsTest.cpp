// Staff-wide edits passed to every measure: the trim that leaves a clipboard staff only the
// stretch between its first and last events, and the reporting edits that answer for any
// measure.

#include "Score/File/ScoreObjectList.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/MeasureProbe.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::MarkerPositions;
using test::ScoreBuilder;

TEST(StaffWideForwardsTest, TrimPullsBothEndsIntoTheMeasureWithTheEvents)
{
    ScoreBuilder grid(1, 3);
    grid.Event(0, 1, 3000);
    grid.Event(0, 1, 6000);
    grid.Slur(0, 0, 1000, 2, 5000);
    CScoreObjectList removed;
    grid.Staff(0)->TrimLongSymbols(nullptr, &removed);
    EXPECT_TRUE(MarkerPositions(grid.Measure(0, 0)).empty());
    EXPECT_TRUE(MarkerPositions(grid.Measure(0, 2)).empty());
    EXPECT_EQ(MarkerPositions(grid.Measure(0, 1)), (std::vector<int32_t>{2999, 6001}));
    EXPECT_EQ(removed.GetCount(), 0);
}

TEST(StaffWideForwardsTest, NormalizeTempoAnswersForAnyMeasure)
{
    ScoreBuilder grid(1, 3);
    int32_t position = 0;
    for (int tempo : {60, 120})
        grid.Place<CTempoMarkChunk>(0, 2, position += 1000)->SetData(4, 0, tempo, true);
    CStaff& staff = *grid.Staff(0);
    EXPECT_FALSE(staff.NormalizeTempo(nullptr, 0.0));
    EXPECT_TRUE(staff.NormalizeTempo(nullptr, 0.5)) << "the last measure's change counts";
}

} // namespace
} // namespace vq
