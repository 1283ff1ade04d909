// Tablature stems and fret numbers: their rectangles and the calls that draw them.

#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using vq::CTabulatureNoteChunk;
using vq::CTabulatureStemChunk;
using vq::test::RecordingPools;
using vq::test::RecordingScoreDC;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

constexpr int32_t kUnit = 160;
constexpr int32_t kBeginZone = 1000;

// Heights are compared in hex because the staff grid shows in the digits: neighbouring lines lie
// 0x200 apart, so string 2 is centred on 0x8800400.
std::string Hex(int32_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

class TabulatureDrawTest : public ::testing::Test
{
protected:
    TabulatureDrawTest()
    {
        m_score.Tablature(0, 0);
        // The expected edges are offsets from this zone: a duration sign spans 1000 - 90 to 1000 +
        // 90, a fret number 1000 - 135 to 1000 + 135.
        m_score.LaidOut(0, 0, kUnit, kBeginZone);
    }
    // The rectangles registered for the stem's event, as "left top right bottom" lines.
    std::vector<std::string> Layout(CTabulatureStemChunk* pStem)
    {
        std::vector<int> list;
        // The call fills list with indexes into the pool, so the rectangles are read back through
        // m_pools.rects in list order.
        pStem->GetVE()->CalculateChunkRectangles(m_pools, 0, kUnit, list, false);
        std::vector<std::string> rects;
        for (int index : list) {
            const vq::CRect& rect = m_pools.rects[index].m_rect;
            rects.push_back(std::to_string(rect.left) + " " + Hex(rect.top) + " " + std::to_string(rect.right) + " "
                            + Hex(rect.bottom));
        }
        return rects;
    }

    ScoreBuilder m_score{1, 1};
    // Built from m_score, so it has to stay declared after it: members are initialised in
    // declaration order.
    RecordingPools m_pools{m_score.Rects()};
};

TEST_F(TabulatureDrawTest, FirstVoiceSignAboveTheStaffAndFramedEntry)
{
    CTabulatureStemChunk* pStem = m_score.TabStem(0, 0, 0, 0, 5, 1, {{0, 3}, {2, 12}});
    ASSERT_NE(pStem, nullptr);
    pStem->GetLastNote()->SetEditState(CTabulatureNoteChunk::kEntryBegun);
    // The sign above the top line, each fret number on its line; the event's own rectangle last.
    const std::vector<std::string> rects = Layout(pStem);
    const std::vector<std::string> expectedRects = {
        "910 0x8800b00 1090 0x8800f00",
        "865 0x87fff00 1135 0x8800100",
        "865 0x8800300 1135 0x8800500",
    };
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rects.begin(), rects.begin() + 3), expectedRects);

    RecordingScoreDC dc;
    pStem->Draw(&dc, nullptr, 8, true);
    // The stem's own colour pair wraps the whole log, and each note adds a pair inside it. The
    // frame of the note being edited is drawn before its number and reaches 0x1aa to either side
    // of 0x8800400.
    const Log expected = {
        "SetDefaultColor(8, 0)",
        "SetDefaultColor(8, 0)",
        "DrawTabulatureNote(1000, 0x88000, 3)",
        "RestoreColor(1)",
        "SetDefaultColor(8, 0)",
        "DrawTabulatureNoteFrame(865, 0x88005aa, 1135, 0x8800256)",
        "DrawTabulatureNote(1000, 0x88004, 12)",
        "RestoreColor(1)",
        "DrawTabulatureDuration(1000, 5, 1, true)",
        "RestoreColor(1)",
    };
    EXPECT_EQ(dc.calls, expected);
}

TEST_F(TabulatureDrawTest, BeamedSecondVoiceDrawsACrotchetSignBelow)
{
    CTabulatureStemChunk* pStem = m_score.TabStem(0, 0, 0, 1, 6, 0, {{4, 7}});
    CTabulatureStemChunk* pNext = m_score.TabStem(0, 0, 8000, 1, 6, 0, {{4, 5}});
    ASSERT_TRUE(pStem && pNext);
    m_score.Beam(0, {pStem, pNext});
    pStem->Select();
    const std::vector<std::string> rects = Layout(pStem);
    ASSERT_EQ(rects.size(), 3u);
    // The bottom line is at 0x8800000, so the sign lies between 0x500 and 0x100 below it.
    EXPECT_EQ(rects[0], "910 0x87ffb00 1090 0x87fff00");
    EXPECT_EQ(rects[1], "865 0x8800700 1135 0x8800900");

    RecordingScoreDC dc;
    pStem->Draw(&dc, nullptr, 0, false);
    // Value 6 is drawn as 4 because the stem is beamed. With the last argument false no fret
    // number is drawn, and the selected stem gets colour (1, 1) although 0 was passed.
    const Log expected = {
        "SetDefaultColor(1, 1)",
        "DrawTabulatureDuration(1000, 4, 0, false)",
        "RestoreColor(1)",
    };
    EXPECT_EQ(dc.calls, expected);
}

} // namespace
