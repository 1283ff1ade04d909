// A beam keeps its stems in their order along the staff, whatever order they joined it in.

#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace vq;
using namespace vq::test;

// One step above a quarter is the next shorter value, an eighth.
constexpr auto kEighth = static_cast<ZAZ_DURATION>(CDurationChunk::kQuarter + 1);
constexpr int kEighthsPerMeasure = 8;

TEST(BeamStemOrderTest, StemsTakeTheirPlacesAlongTheStaff)
{
    // A place is a measure and an eighth in it.
    using Place = std::pair<int, int>;
    struct Case
    {
        const char* name;
        // The order in which the stems are handed to the beam, which need not be their order on
        // the staff.
        std::vector<Place> joined;
        std::vector<Place> expected;
    };
    const Case cases[] = {
        {"in order already", {{0, 4}, {0, 5}}, {{0, 4}, {0, 5}}},
        {"one measure, backwards", {{0, 3}, {0, 2}, {0, 1}, {0, 0}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"over the barline, the second measure's first",
         {{1, 0}, {1, 1}, {0, 6}, {0, 7}},
         {{0, 6}, {0, 7}, {1, 0}, {1, 1}}},
        {"over the barline, interleaved", {{1, 1}, {0, 7}, {1, 0}, {0, 6}}, {{0, 6}, {0, 7}, {1, 0}, {1, 1}}},
        {"over three measures", {{2, 0}, {1, 7}, {0, 7}, {1, 0}}, {{0, 7}, {1, 0}, {1, 7}, {2, 0}}},
    };
    for (const Case& c : cases) {
        ScoreBuilder grid(1, 3);
        std::array<std::array<CDurationChunk*, kEighthsPerMeasure>, 3> eighths{};
        for (int column = 0; column < 3; ++column) {
            // Each measure gets eight eighths at 1000 to 8000, so a larger index lies further
            // right and any place in the cases has a chord.
            for (int i = 0; i < kEighthsPerMeasure; ++i)
                eighths[column][i] =
                    grid.Chord(0, column, (i + 1) * 1000, 0, kEighth, 0, {kC4 + static_cast<uint32_t>(i)});
        }
        // The beam starts without stems, so its content comes from the calls below alone.
        CBeamChunkData* pBeam = grid.Beam(0, {});
        for (const auto& [column, i] : c.joined)
            pBeam->AssociateDirect(eighths[column][i]);
        // The order is read after CheckMeasures, once the beam has been brought up to date with
        // its stems.
        pBeam->CheckMeasures();
        std::vector<CDurationChunk*> expected;
        for (const auto& [column, i] : c.expected)
            expected.push_back(eighths[column][i]);
        // Compares chunk pointers, so each stem must be the very chord made for that place, with
        // none lost or doubled.
        EXPECT_EQ(pBeam->GetStems(), expected) << c.name;
    }
}

} // namespace
