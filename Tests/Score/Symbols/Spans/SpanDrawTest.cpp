// The calls beams, tuplets, slurs and ties draw through the score drawing context, piece by
// piece on their rectangles, and the beam ends taken from the stems.

#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using vq::CBeamChunk;
using vq::CBeamChunkData;
using vq::CStaffRect;
using vq::CStemChunk;
using vq::test::RecordingScoreDC;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

constexpr uint32_t kNote = 0x88004;
constexpr int32_t kLineDistance = 160;
// Each measure's inside starts at x 1000 and spans one x per logical position; a stem up stands
// a notehead (180) right of its event.
constexpr int32_t kBeginZone = 1000;
constexpr int32_t kMeasureWidth = kBeginZone + vq::CMeasureChunk::kMeasureEnd;
constexpr int32_t kStemUp = 1792;

class SpanDrawTest : public ::testing::Test
{
protected:
    SpanDrawTest()
    {
        for (int column = 0; column < 3; ++column)
            m_score.LaidOut(0, column, kLineDistance, kBeginZone);
    }
    // The pieces outlive the two line staves: their records forget the staves first.
    ~SpanDrawTest() override
    {
        for (int32_t index : m_taken)
            m_rects[index].SetStaff(nullptr);
    }

    CStemChunk* Up(int nColumn, int32_t nPosition, int nValue, uint32_t nNote = kNote)
    {
        CStemChunk* pStem = m_score.Chord(0, nColumn, nPosition, 0, nValue, 0, {nNote});
        pStem->SetHeight(nullptr, kStemUp);
        return pStem;
    }

    // A rectangle of the pool on the line staff, filled by the piece.
    CStaffRect& Rect(int nLine)
    {
        const int32_t index = m_rects.Take();
        m_rects[index].SetStaff(&m_lines[nLine]);
        m_taken.push_back(index);
        return m_rects[index];
    }

    // A tie from a note of the first measure to one of the second, each measure starting its
    // own line: the pieces laid out on their lines, their records' indexes in the pieces' order.
    vq::CTieChunkData* TieOverALineBreak(std::vector<int32_t>& rects)
    {
        CStemChunk* begin = Up(0, 2000, 4);
        CStemChunk* end = Up(1, 1000, 4);
        vq::CTieChunkData* tie = m_score.Tie(0, begin->GetFirstNote(), end->GetFirstNote());
        for (size_t i = 0; i < std::min<size_t>(tie->GetPieces().size(), 2); ++i) {
            CStaffRect& rect = Rect(static_cast<int>(i));
            tie->GetPieces()[i]->CalculateChunkRectangle(0, kMeasureWidth, rect);
            rects.push_back(rect.GetIndex());
        }
        return tie;
    }

    Log Drawn(const std::vector<int32_t>& rects, const std::function<void(int, RecordingScoreDC&, CStaffRect&)>& draw)
    {
        RecordingScoreDC dc;
        dc.SetLineDistance(kLineDistance);
        for (size_t i = 0; i < rects.size(); ++i)
            draw(static_cast<int>(i), dc, m_rects[rects[i]]);
        return dc.Drawn();
    }

    ScoreBuilder m_score{1, 3};
    // The builder's pool outlives the chunks that hold its records.
    CStaffRect::Pool& m_rects = m_score.Rects();
    // Two line staves of the one staff; the pieces tell the lines apart by them.
    vq::CZAZStaff m_lines[2] = {{m_score.Staff(0), nullptr, &m_rects}, {m_score.Staff(0), nullptr, &m_rects}};
    std::vector<int32_t> m_taken;
};

TEST_F(SpanDrawTest, BeamWithHooksAcrossTwoBarlines)
{
    // A sixteenth and an eighth, an empty measure, then an eighth and a closing sixteenth.
    CBeamChunkData* beam = m_score.Beam(0, {Up(0, 1000, 6), Up(0, 2000, 5), Up(2, 1000, 5), Up(2, 2000, 6, kNote + 2)});
    beam->GetPitchesFromStems(nullptr);
    ASSERT_EQ(beam->GetPieces().size(), 3u);
    EXPECT_EQ(beam->GetLeftPitchEx(), 0x08800b00);
    EXPECT_EQ(beam->GetRightPitchEx(), 0x08800d00);

    std::vector<int32_t> rects;
    for (size_t i = 0; i < 3; ++i) {
        CStaffRect& rect = Rect(0);
        beam->GetPieces()[i]->CalculateChunkRectangle(static_cast<int32_t>(i) * kMeasureWidth, rect);
        rects.push_back(rect.GetIndex());
    }
    const Log expected{
        // The sixteenth's second line hooks right; the eighth runs on to the barline.
        "DrawBeam(1, 68536, 512, 2180, 2180, 3180, 0x8800b00, false, false)",
        "DrawBeam(2, 68536, 512, 2180, 2180, 2360, 0x8800b00, false, false)",
        "DrawBeam(1, 68536, 512, 2180, 3180, 33768, 0x8800b00, false, false)",
        // The middle measure has no stem: the smaller line count runs across it.
        "DrawBeam(1, 68536, 512, 2180, 33768, 67536, 0x8800b00, false, false)",
        // The eighth to the last stem, whose second line hooks left; the barline to the eighth.
        "DrawBeam(1, 68536, 512, 2180, 69716, 70716, 0x8800b00, false, false)",
        "DrawBeam(2, 68536, 512, 2180, 70536, 70716, 0x8800b00, false, false)",
        "DrawBeam(1, 68536, 512, 2180, 67536, 69716, 0x8800b00, false, false)",
    };
    EXPECT_EQ(
        Drawn(rects, [&](int i, RecordingScoreDC& dc,
                         CStaffRect& rect) { beam->GetPieces()[static_cast<size_t>(i)]->Draw(&dc, &rect, 0, true); }),
        expected);

    // One handle at each end of the whole beam, on the outer pieces; each drags its own end.
    vq::test::RecordingPools points;
    std::vector<int> list;
    for (size_t i = 0; i < 3; ++i)
        beam->GetPieces()[i]->CreateEditShapePoints(points, list, m_rects[rects[i]]);
    ASSERT_EQ(points.points.size(), 2u);
    EXPECT_EQ(points.points[0].x, 2180);
    EXPECT_EQ(points.points[0].y, 0x08800b00);
    EXPECT_EQ(points.points[1].x, 70716);
    EXPECT_EQ(points.points[1].kind, CBeamChunk::kRightEndPoint);
    beam->GetPieces()[2]->RealizeMoveTo(nullptr, CBeamChunk::kRightEndPoint, 0x08800400);
    EXPECT_EQ(beam->GetRightPitchEx(), 0x08800400);
    EXPECT_EQ(beam->GetLeftPitchEx(), 0x08800b00);
}

TEST_F(SpanDrawTest, BeamEndsFromTheStemsClearEveryNoteAndFlip)
{
    CStemChunk* first = Up(0, 1000, 5);
    CStemChunk* high = Up(0, 2000, 5, kNote + 8);
    CStemChunk* last = m_score.Chord(0, 0, 3000, 0, 5, 0, {kNote + 2});
    last->SetHeight(nullptr, -kStemUp);
    CBeamChunkData* beam = m_score.Beam(0, {first, high, last});
    beam->GetPitchesFromStems(nullptr);
    // The last stem turns up with the first; both ends clear the high note by five steps.
    EXPECT_EQ(last->GetOwnHeight(), kStemUp);
    EXPECT_EQ(beam->GetLeftPitchEx(), static_cast<int32_t>((kNote + 8) * 256 + 1280));
    EXPECT_EQ(beam->GetRightPitchEx(), beam->GetLeftPitchEx());
    // Every stem meets the beam line.
    for (const CStemChunk* stem : {first, high, last})
        EXPECT_EQ(stem->GetUpEnd(false), beam->GetLeftPitchEx()) << stem->GetVE()->GetLogicalPos();

    beam->Flip(nullptr);
    EXPECT_EQ(beam->GetLeftPitchEx(), static_cast<int32_t>(2 * kNote * 256 - ((kNote + 8) * 256 + 1280)));
    EXPECT_EQ(beam->GetRightPitchEx(), static_cast<int32_t>(2 * (kNote + 2) * 256 - ((kNote + 8) * 256 + 1280)));
    for (const CStemChunk* stem : {first, high, last})
        EXPECT_LT(stem->GetOwnHeight(), 0) << stem->GetVE()->GetLogicalPos();
    EXPECT_TRUE(beam->IsInverted());
}

TEST_F(SpanDrawTest, TupletBracketInFlatAndNoneStyles)
{
    Up(0, 1000, 5);
    Up(1, 1000, 5);
    vq::CTupletChunkData* tuplet = m_score.Tuplet(0, 0, 500, 1, 1500);
    tuplet->SetParamDirect(0, 0x08800e00);
    tuplet->SetParamDirect(1, 0x08801000);
    ASSERT_EQ(tuplet->GetPieces().size(), 2u);
    std::vector<int32_t> rects;
    for (size_t i = 0; i < 2; ++i) {
        CStaffRect& rect = Rect(0);
        tuplet->GetPieces()[i]->CalculateChunkRectangle(static_cast<int32_t>(i) * kMeasureWidth, kLineDistance,
                                                        vq::CTupletChunk::kStyleNone, rect);
        rects.push_back(rect.GetIndex());
    }
    // Level at the left height; the last piece's rectangle reaches the end offset further, and
    // above the bracket as far as the number's font (2 2/15 spaces) standing half a space over it.
    EXPECT_EQ(m_rects[rects[1]].m_rect,
              vq::CRect(kMeasureWidth, 0x08800e00 - 512, kMeasureWidth + 2725, 0x08800e00 + 256 + 1092));
    const Log expected{
        "DrawTuplet(1500, 0x8800e00, 1500, 33768, 36493, 0x8800e00, \"3\", 0, false, false)",
        "DrawTuplet(1500, 0x8800e00, 33768, 36493, 36493, 0x8800e00, \"3\", 0, false, false)",
        "DrawTuplet(1500, 0x8800e00, 1500, 33768, 36493, 0x8800e00, \"3\", 3, false, true)",
        "DrawTuplet(1500, 0x8800e00, 33768, 36493, 36493, 0x8800e00, \"3\", 3, false, true)",
    };
    EXPECT_EQ(Drawn({rects[0], rects[1], rects[0], rects[1]},
                    [&](int i, RecordingScoreDC& dc, CStaffRect& rect) {
                        const int style = i < 2 ? vq::CTupletChunk::kStyleFlat : vq::CTupletChunk::kStyleNone;
                        tuplet->GetPieces()[static_cast<size_t>(i % 2)]->DrawBracket(&dc, rect, 0, style, i >= 2);
                    }),
              expected);
}

TEST_F(SpanDrawTest, ShortSlurAcrossABarlineMeetsAtTheMiddle)
{
    vq::CSlurChunkData* slur = m_score.Slur(0, 0, 31500, 1, 50);
    slur->SetPointDirect(1, {1500, 375});
    slur->SetPointDirect(2, {1500, 375});
    ASSERT_EQ(slur->GetPieces().size(), 2u);
    std::vector<int32_t> rects;
    for (size_t i = 0; i < 2; ++i) {
        CStaffRect& rect = Rect(0);
        slur->GetPieces()[i]->CalculateChunkRectangle(static_cast<int32_t>(i) * kMeasureWidth, kLineDistance, rect);
        rects.push_back(rect.GetIndex());
    }
    // Both pieces draw the one curve from the visible begin to the visible end.
    const Log expected{
        "DrawArc(32590/0x8800a00 33771/0x8800b77 33771/0x8800b77 34953/0x8800a00, 32590, 33768)",
        "DrawArc(32590/0x8800a00 33771/0x8800b77 33771/0x8800b77 34953/0x8800a00, 33768, 34953)",
    };
    EXPECT_EQ(
        Drawn(rects, [&](int i, RecordingScoreDC& dc,
                         CStaffRect& rect) { slur->GetPieces()[static_cast<size_t>(i)]->Draw(&dc, &rect, 0, true); }),
        expected);
}

TEST_F(SpanDrawTest, TieAcrossALineBreakDrawsTwoArcs)
{
    std::vector<int32_t> rects;
    vq::CTieChunkData* tie = TieOverALineBreak(rects);
    ASSERT_EQ(tie->GetPieces().size(), 2u);
    // The first arc keeps its begin inset and runs to the line's end; the second starts half a
    // line distance before the end of the begin zone, without the begin inset.
    const Log expected{
        "DrawArc(3212/0x88002e0 13408/0x87fffe0 23572/0x87fffe0 33768/0x88002e0, 3180, 33768)",
        "DrawArc(920/0x88002e0 1340/0x88001e0 1568/0x88001e0 1988/0x88002e0, 0, 2180)",
    };
    EXPECT_EQ(
        Drawn(rects, [&](int i, RecordingScoreDC& dc,
                         CStaffRect& rect) { tie->GetPieces()[static_cast<size_t>(i)]->Draw(&dc, &rect, 0, true); }),
        expected);
    EXPECT_EQ(tie->GetPieces()[1]->GetLengthBeforeInLine(), 0);
    EXPECT_EQ(tie->GetPieces()[0]->GetLengthAfterInLine(), 0);

    // On one line each piece counts the widths of the others before and after it.
    for (int i = 0; i < 2; ++i)
        tie->GetPieces()[static_cast<size_t>(i)]->CalculateChunkRectangle(i * kMeasureWidth, 2 * kMeasureWidth,
                                                                          Rect(0));
    tie->CalculatePrevLengthInStaff(tie->GetPieces()[0]);
    tie->CalculateNextLengthInStaff(tie->GetPieces()[0]);
    EXPECT_EQ(tie->GetPieces()[0]->GetLengthAfterInLine(), 2180);
    EXPECT_EQ(tie->GetPieces()[1]->GetLengthBeforeInLine(), kMeasureWidth - 3180);
    EXPECT_EQ(tie->GetPieces()[1]->GetLengthAfterInLine(), 0);
}

// A line that goes gives its records back, and the pool hands their indexes to the next records
// taken, on any line: the first piece, laid out again on its line after the second piece's line
// went and another symbol took that index there, still runs to the line's end alone.
TEST_F(SpanDrawTest, ATieDrawnAfterItsOtherLineWentRunsToItsLinesEnd)
{
    std::vector<int32_t> rects;
    vq::CTieChunkData* tie = TieOverALineBreak(rects);
    ASSERT_EQ(tie->GetPieces().size(), 2u);
    const auto drawFirst = [&] {
        return Drawn({rects[0]}, [&](int, RecordingScoreDC& dc, CStaffRect& rect) {
            tie->GetPieces()[0]->Draw(&dc, &rect, 0, true);
        });
    };
    const Log alone = drawFirst();
    ASSERT_EQ(alone.size(), 1u);

    m_rects.Return(rects[1]);
    CStaffRect& other = Rect(0);
    ASSERT_EQ(other.GetIndex(), rects[1]) << "the pool handed out another index";
    other.Set(Up(2, 1000, 4), 4000, 0, 6000, 100, 4000);
    tie->GetPieces()[0]->CalculateChunkRectangle(0, kMeasureWidth, m_rects[rects[0]]);
    EXPECT_EQ(drawFirst(), alone);
    EXPECT_EQ(tie->GetPieces()[0]->GetLengthAfterInLine(), 0);
}

TEST_F(SpanDrawTest, TupletsAndSlursAcceptTheirOwnCommands)
{
    vq::CTupletChunk* tuplet = m_score.Tuplet(0, 0, 500, 0, 1500)->GetPieces().front();
    vq::CSlurChunk* slur = m_score.Slur(0, 0, 500, 0, 1500)->GetPieces().front();
    struct Case
    {
        unsigned int flags;
        unsigned int command;
        unsigned int modifiers;
        bool tuplet;
        bool slur;
    } const cases[] = {
        {0, 0, 1, true, true},         {0x40, 0, 0, true, true},
        {0x40, 16499, 0, true, false}, {0x40, 16561, 0, true, false},
        {0x40, 16436, 0, false, true}, {0x40, 16504, 0, false, false},
        {0x400, 5, 0, true, true},     {0x10, 0, 0, false, false},
        {0x10010, 0, 0, true, true},   {0x10010, 16499, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tuplet->IsOperationRealizable(nullptr, c.flags, c.command, c.modifiers), c.tuplet)
            << std::hex << c.flags << " " << std::dec << c.command;
        EXPECT_EQ(slur->IsOperationRealizable(nullptr, c.flags, c.command, c.modifiers), c.slur)
            << std::hex << c.flags << " " << std::dec << c.command;
    }
}

TEST_F(SpanDrawTest, SlurStemsByVerticalEvent)
{
    CStemChunk* first = Up(0, 1000, 5);
    m_score.Chord(0, 0, 1000, 1, 5, 0, {kNote - 4});
    CStemChunk* last = Up(0, 2000, 5);
    vq::CSlurChunkData* slur = m_score.Slur(0, 0, 500, 0, 2500);
    ASSERT_EQ(slur->GetStems().size(), 3u);
    EXPECT_EQ(slur->GetNumVerticalEvents(), 2);
    EXPECT_TRUE(slur->IsFirst(first->GetVE()));
    EXPECT_TRUE(slur->IsLast(last->GetVE()));
    EXPECT_FALSE(slur->IsLast(first->GetVE()));
    const int32_t x = slur->GetPoint(3).x;
    slur->SetYPosition(nullptr, false, 0x08800200);
    EXPECT_EQ(slur->GetYPosition(false), 0x08800200);
    EXPECT_EQ(slur->GetPoint(3).x, x);
}

} // namespace
