// The calls octave lines, trills and two-note tremolos draw through the score drawing context,
// piece by piece on their rectangles.

#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using vq::CAll8ChunkData;
using vq::CLongChunk;
using vq::CLongTremoloChunkData;
using vq::CStaffRect;
using vq::CStemChunk;
using vq::CTrillChunkData;
using vq::test::RecordingScoreDC;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

constexpr uint32_t kNote = 0x88004;
constexpr int32_t kLineDistance = 160;
// Each measure's inside starts at x 1000 and spans one x per logical position.
constexpr int32_t kBeginZone = 1000;
constexpr int32_t kMeasureWidth = kBeginZone + vq::CMeasureChunk::kMeasureEnd;

class OrnamentDrawTest : public ::testing::Test
{
protected:
    OrnamentDrawTest()
    {
        for (int column = 0; column < 3; ++column)
            m_score.LaidOut(0, column, kLineDistance, kBeginZone);
    }
    ~OrnamentDrawTest() override
    {
        for (int32_t index : m_taken)
            m_rects[index].SetStaff(nullptr);
    }

    CStaffRect& Rect()
    {
        const int32_t index = m_rects.Take();
        m_rects[index].SetStaff(&m_line);
        m_taken.push_back(index);
        return m_rects[index];
    }

    // Every piece laid out at its measure's x and drawn, in order.
    template <class Piece, class Place>
    Log Drawn(const std::vector<Piece*>& pieces, unsigned int nFlags, Place place)
    {
        RecordingScoreDC dc;
        dc.SetLineDistance(kLineDistance);
        for (Piece* pPiece : pieces) {
            CStaffRect& rect = Rect();
            const auto* pMeasure = dynamic_cast<const vq::CMeasure*>(pPiece->GetParentMeasureObject());
            const int column = m_score.Manager().FindSystemPosition(pMeasure->GetSystem());
            place(*pPiece, column * kMeasureWidth, rect);
            pPiece->Draw(&dc, &rect, nFlags, true);
        }
        return dc.calls;
    }
    // The pieces of a line over stems: a band around the line's height.
    template <class Piece>
    Log DrawnLine(const std::vector<Piece*>& pieces)
    {
        return Drawn(pieces, 0, [](Piece& piece, int32_t x, CStaffRect& rect) {
            piece.CalculateChunkRectangle(x, kLineDistance, rect);
        });
    }

    ScoreBuilder m_score{1, 3};
    CStaffRect::Pool& m_rects = m_score.Rects();
    vq::CZAZStaff m_line{m_score.Staff(0), nullptr, &m_rects};
    std::vector<int32_t> m_taken;
};

TEST_F(OrnamentDrawTest, OttavaAltoOverThreeMeasures)
{
    CAll8ChunkData* line = m_score.All8(0, 0, 1000, 2, 11000, CAll8ChunkData::kOttavaAlto);
    ASSERT_EQ(line->GetPieces().size(), 3u);
    line->Select();
    const Log expected{
        // "8va" on the first piece only; one dashed line runs on to 9/8 of a line distance past
        // the end marker, each piece drawing its own part of it.
        "SetDefaultColor(1, -1)", "DrawAll8(true, 2000, 2000, 33768, 79716, true, 0x8801000)",   "RestoreColor(1)",
        "SetDefaultColor(1, -1)", "DrawAll8(false, 2000, 33768, 67536, 79716, true, 0x8801000)", "RestoreColor(1)",
        "SetDefaultColor(1, -1)", "DrawAll8(false, 2000, 67536, 79716, 79716, true, 0x8801000)", "RestoreColor(1)",
    };
    EXPECT_EQ(DrawnLine(line->GetPieces()), expected);
}

TEST_F(OrnamentDrawTest, PieceBandsStayInRangeForExtremeHeights)
{
    CAll8ChunkData* line = m_score.All8(0, 0, 1000, 0, 11000, CAll8ChunkData::kOttavaBasso);
    ASSERT_EQ(line->GetPieces().size(), 1u);
    for (const int32_t base : {INT32_MAX, INT32_MIN, 0x08801000}) {
        line->SetBasePitchExDirect(base);
        CStaffRect& rect = Rect();
        line->GetPieces()[0]->CalculateChunkRectangle(0, kLineDistance, rect);
        EXPECT_EQ(rect.m_rect.bottom, base == INT32_MAX ? INT32_MAX : base + 256) << base;
        EXPECT_EQ(rect.m_rect.top, base == INT32_MIN ? INT32_MIN : base - 256) << base;
        // The line ends 9/8 of a line distance past its end marker.
        EXPECT_EQ(rect.m_rect.right, kBeginZone + 11000 + kLineDistance * 9 / 8);
    }
}

TEST_F(OrnamentDrawTest, TrillWithItsAccidentalAcrossABarline)
{
    m_score.Chord(0, 0, 20000, 0, vq::CDurationChunk::kQuarter, 0, {kNote});
    CTrillChunkData* trill = m_score.Trill(0, 0, 19999, 1, 4000, 8, 0x20, 0);
    ASSERT_EQ(trill->GetPieces().size(), 2u);
    const Log expected{
        // The sign with its flat on the first piece; the wave runs across the barline.
        "SetDefaultColor(0, 0)", "DrawTrill(true, 20999, 20999, 33768, 38948, 0x8801000, 0x20)",  "RestoreColor(1)",
        "SetDefaultColor(0, 0)", "DrawTrill(false, 20999, 33768, 38948, 38948, 0x8801000, 0x20)", "RestoreColor(1)",
    };
    EXPECT_EQ(DrawnLine(trill->GetPieces()), expected);
}

TEST_F(OrnamentDrawTest, TremoloAcrossABarline)
{
    CStemChunk* first = m_score.Chord(0, 0, 30000, 1, vq::CDurationChunk::kHalf, 0, {kNote + 6});
    CStemChunk* second = m_score.Chord(0, 1, 2000, 1, vq::CDurationChunk::kHalf, 0, {kNote + 4});
    CLongTremoloChunkData* tremolo = m_score.Tremolo(0, first, second, 3);
    ASSERT_EQ(tremolo->GetPieces().size(), 2u);
    const Log expected{
        // The stems point down, as the rule puts them; both pieces draw the whole tremolo from
        // the first stem's end to the second's, each clipped to its own part.
        "SetDefaultColor(0, 1)",
        "DrawLongTremolo(3, 5768, -512, 31000, 31000, 33768, 0x8800300, true)",
        "RestoreColor(1)",
        "SetDefaultColor(0, 1)",
        "DrawLongTremolo(3, 5768, -512, 31000, 33768, 36768, 0x8800300, true)",
        "RestoreColor(1)",
    };
    EXPECT_EQ(Drawn(tremolo->GetPieces(), 0,
                    [](auto& piece, int32_t x, CStaffRect& rect) { piece.CalculateChunkRectangle(x, rect); }),
              expected);
}

} // namespace
