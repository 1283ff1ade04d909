// A time slot's rectangles, edit points, voice drawing and lyrics, and a rest's drawing.

#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vq::CStaffRect;
using vq::CStemChunk;
using vq::CVerticalEventChunk;
using vq::test::RecordingPools;
using vq::test::RecordingScoreDC;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

// Lays out events in a small score and compares the rectangles, edit points and drawing calls with
// numbers worked out by hand. Layout registers rectangles in a pool and collects their indices in
// a list; drawing and edit points then work from those records, so layout has to run first.
// Drawing goes to a recording DC that keeps each call as text, which lets a test compare order and
// coordinates together. The lyric tests add a line staff on top, because a syllable's hyphen or
// extender depends on the neighbouring records and on the width of the line.
constexpr uint32_t kMiddle = 0x88004;
// With this unit a notehead is 180 wide, and a grace one 90.
constexpr int32_t kUnit = 160;
// Added to an event's position to get its x: an event at 500 stands at 1500.
constexpr int32_t kBeginZone = 1000;
constexpr int32_t kLyricBase = 0x87FF900;

class VerticalEventLayoutTest : public ::testing::Test
{
protected:
    VerticalEventLayoutTest() { m_score.LaidOut(0, 0, kUnit, kBeginZone); }
    // The index of the event's own rectangle (always registered last).
    int Layout(CVerticalEventChunk* pVE, bool bShowHidden = false)
    {
        // The list is emptied first, so that its size counts the rectangles of this layout alone.
        m_list.clear();
        pVE->CalculateChunkRectangles(m_pools, 0, kUnit, m_list, bShowHidden);
        return m_list.back();
    }
    CStaffRect& LyricRect(CVerticalEventChunk* pVE)
    {
        std::vector<int> list;
        pVE->CalculateLyricRectangles(m_pools, 0, kUnit, list);
        return m_pools.rects[list.back()];
    }

    ScoreBuilder m_score{1, 1};
    // Built on the score's own rectangles, so it has to be declared after m_score: members are
    // initialised in the order of declaration.
    RecordingPools m_pools{m_score.Rects()};
    std::vector<int> m_list;
};

TEST_F(VerticalEventLayoutTest, EventIsAtLeastOneNoteheadWide)
{
    const int grace = Layout(m_score.Event(0, 0, 0, vq::kGraceAcciaccatura));
    EXPECT_EQ(m_pools.rects[grace].m_rect.Width(), 90);
    const int normal = Layout(m_score.Event(0, 0, 500));
    // The rectangle begins 1 before the event's x and is one notehead wide: 1000 + 500 - 1 = 1499,
    // and 1499 + 180 = 1679.
    EXPECT_EQ(m_pools.rects[normal].m_rect, vq::CRect(kBeginZone + 499, 0x1000000, kBeginZone + 679, 0x20ffff00));

    m_score.Chord(0, 0, 800, 0, 4, 0, {kMiddle})->SetHeight(nullptr, 1792);
    const int chord = Layout(m_score.Event(0, 0, 800));
    EXPECT_EQ(m_pools.rects[chord].m_rect.left, kBeginZone + 800 - 1);
    EXPECT_EQ(m_pools.rects[chord].m_rect.right, kBeginZone + 800 + 180 + 1) << "the stem's reach plus 1";
}

TEST_F(VerticalEventLayoutTest, HiddenVoiceGetsRectanglesOnlyWhenShown)
{
    m_score.Chord(0, 0, 0, 0, 4, 0, {kMiddle});
    CStemChunk* pHidden = m_score.Chord(0, 0, 0, 1, 4, 0, {kMiddle - 4});
    pHidden->SetHiddenDirect(true);
    CVerticalEventChunk* pVE = m_score.Event(0, 0, 0);
    Layout(pVE);
    EXPECT_EQ(m_list.size(), 3u) << "voice 0's stem and notehead, and the event";
    // Showing hidden voices adds the stem and the notehead of voice 1, which makes 3 + 2 = 5.
    Layout(pVE, true);
    EXPECT_EQ(m_list.size(), 5u);
}

TEST_F(VerticalEventLayoutTest, EditPointsDragTheEvent)
{
    CVerticalEventChunk* pVE = m_score.Event(0, 0, 0);
    const int own = Layout(pVE);
    // A separate pool takes the points, so their indices start at 0 and the first point can name
    // the second as index 1.
    RecordingPools points;
    std::vector<int> list;
    pVE->CreateEditShapePoints(points, list, m_pools.rects[own]);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(points.points[0].y, 0x801200);
    EXPECT_EQ(points.points[1].y, 0x7ff600);
    EXPECT_EQ(points.points[0].connectedTo, 1);
    EXPECT_EQ(points.points[1].moveType, 2);
}

TEST_F(VerticalEventLayoutTest, VoicesDrawInPriorityOrderWithTheStateRepeated)
{
    const int priorities[] = {3, 1, 2};
    for (int slot = 0; slot < 3; ++slot)
        m_score.Rest(0, 0, 0, slot, 4)->SetDrawPriority(nullptr, static_cast<uint8_t>(priorities[slot]));
    CVerticalEventChunk* pVE = m_score.Event(0, 0, 0);
    int order[CVerticalEventChunk::kVoices] = {};
    // Returns how many slots are filled and writes their numbers by rising priority: slot 1 has 1,
    // slot 2 has 2 and slot 0 has 3.
    ASSERT_EQ(pVE->GetVoiceDrawingOrder(order), 3);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 0);

    Layout(pVE);
    RecordingScoreDC dc;
    // With the last argument false nothing reaches the DC, although the rectangles exist.
    pVE->Draw(&dc, nullptr, 2, false);
    EXPECT_TRUE(dc.calls.empty());
    pVE->Draw(&dc, nullptr, 2, true);
    ASSERT_FALSE(dc.calls.empty());
    // The 2 given to the event arrives at the first colour call as 6.
    EXPECT_EQ(dc.calls.front(), "SetDefaultColor(6, 0)");
}

TEST_F(VerticalEventLayoutTest, RestDrawsDotsAndFermata)
{
    vq::CRestChunk* pRest = m_score.Rest(0, 0, 0, 0, 4, 1);
    pRest->SetFermataDirect(-1);
    Layout(m_score.Event(0, 0, 0));
    EXPECT_EQ(m_list.size(), 4u) << "rest, fermata, the ink of its dots and event";
    RecordingScoreDC dc;
    pRest->Draw(&dc, pRest->GetSingleStaffRect(), 8, true);
    // The rest stands at the zone's start 1000 and the fermata half a notehead further, at 1000 +
    // 90. The dot sits one position above the rest's 0x88004.
    const Log expected = {
        "SetDefaultColor(8, 0)",
        "DrawRest(1000, 4, 0x88004)",
        "DrawStemDots(1260, 1, 0x88005)",
        "DrawStemArticulation(1090, 0x88009, 0x87ffe, none, -1)",
        "RestoreColor(1)",
    };
    EXPECT_EQ(dc.calls, expected);

    // A damaged file's rectangle at the end of the range keeps the dots there.
    const_cast<vq::CStaffRect*>(pRest->GetSingleStaffRect())->m_rect.right = INT32_MAX;
    RecordingScoreDC far;
    pRest->Draw(&far, pRest->GetSingleStaffRect(), 8, true);
    ASSERT_GE(far.calls.size(), 3u);
    // The dots stand to the right of the rectangle, so their x is an addition to its right edge.
    // At INT32_MAX the sum has to stop at the limit, since signed overflow is undefined.
    EXPECT_EQ(far.calls[2], "DrawStemDots(2147483647, 1, 0x88005)");

    RecordingPools points;
    std::vector<int> list;
    pRest->CreateEditShapePoints(points, list, *pRest->GetSingleStaffRect());
    ASSERT_EQ(list.size(), 1u);
    // The y of a move carries the position above its low 8 bits: 0x8800000 shifted right by 8
    // gives 0x88000.
    pRest->RealizeMoveTo(0x8800000);
    EXPECT_EQ(pRest->GetBasePitch(), 0x88000u);
}

// The syllables of one staff line: the line staff holds the lyric rectangles, the line's width
// and its lyric base.
class LyricTest : public VerticalEventLayoutTest
{
protected:
    // The line staff of the measure with its lyric rectangles, the syllables measured by the DC.
    void LayOutLine(const RecordingScoreDC& dc)
    {
        vq::CMeasure* pMeasure = m_score.Measure(0, 0);
        for (vq::CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            // The syllables are measured before the rectangles are calculated, because where a
            // hyphen or extender begins depends on the width of the text.
            if (auto* pEvent = dynamic_cast<CVerticalEventChunk*>(pChunk))
                pEvent->RecalculateLyricSize(&dc);
        }
        pMeasure->RecalculateNumLyricLines();
        pMeasure->SetFavouriteMeasureParamDirect(vq::CMeasure::kLineDistance, kUnit);
        pMeasure->SetFavouriteMeasureParamDirect(vq::CMeasure::kLyricPosition, kLyricBase);
        // The line staff registers its rectangles in the score's pool, so the indices it returns
        // are looked up in m_score.Rects() and not in m_pools.
        m_pLine = std::make_unique<vq::CZAZStaff>(m_score.Staff(0), nullptr, &m_score.Rects());
        m_pLine->AddMesureRef(pMeasure);
        // The right edge 9000 is the line's width, up to which the last word's extender is
        // reckoned.
        m_pLine->SetStaffRect(vq::CRect(0, 0, 9000, 1));
        m_pLine->CalculateChunkRectangles(std::vector<vq::CZAZSystemReferenceData>(1), true);
    }
    Log DrawLyric(CVerticalEventChunk* pVE)
    {
        RecordingScoreDC dc;
        LayOutLine(dc);
        // Drawn through the event's own record between its neighbours, as the staff line draws it.
        const std::vector<int>& rects = m_pLine->GetLyricRects();
        const auto own = std::find(rects.begin(), rects.end(), m_pLine->FindStaffRectForLyricVE(pVE));
        EXPECT_NE(own, rects.end());
        // Without this return the code below would dereference the end iterator, as EXPECT_NE does
        // not stop the function.
        if (own == rects.end())
            return {};
        const auto record = [this](int index) { return &m_score.Rects()[index]; };
        // The first record of the line has no predecessor and the last no successor; null stands
        // for either.
        record(*own)->DrawLyric(&dc, own == rects.begin() ? nullptr : record(own[-1]),
                                own + 1 == rects.end() ? nullptr : record(own[1]));
        return dc.calls;
    }

    std::unique_ptr<vq::CZAZStaff> m_pLine;
};

TEST_F(LyricTest, HyphenStandsHalfwayToTheNextSyllable)
{
    // "lo" ends at 1090 + 100 = 1190 and the next syllable begins at 1990, so the hyphen stands at
    // (1190 + 1990) / 2 = 1590.
    m_score.Lyric(0, 0, 0, 0, "lo", '-').Lyric(0, 0, 1000, 0, "ve");
    // Lyric x is the event's x plus half a notehead: 1090 and 2090; "ve" begins at 1990.
    const Log expected = {
        "DrawLyricSyllabe(1090, 0x87ff900, 0, 1, \"lo\")",
        "DrawLyricSyllabe(1590, 0x87ff900, 0, 1, \"-\")",
    };
    EXPECT_EQ(DrawLyric(m_score.Event(0, 0, 0)), expected);
}

TEST_F(LyricTest, NoHyphenBeforeALoneDash)
{
    m_score.Lyric(0, 0, 0, 0, "lo", '-').Lyric(0, 0, 1000, 0, "-");
    // The one call left is the syllable itself; the dash that follows as a syllable of its own
    // takes the hyphen's place.
    EXPECT_EQ(DrawLyric(m_score.Event(0, 0, 0)).size(), 1u);
}

TEST_F(LyricTest, LastWordOfTheLineRunsItsExtenderHalfwayToTheEnd)
{
    // No other syllable follows, so the line's width sets the end: (1090 + 9000) / 2 = 5045.
    m_score.Lyric(0, 0, 0, 0, "end", '_');
    // From the word's end (1090 + 150) to halfway between its x and the line's width 9000.
    const Log expected = {
        "DrawLyricSyllabe(1090, 0x87ff900, 0, 1, \"end\")",
        "DrawLyricUnderline(1240, 5045, 0x87ff900, 0, 1, \"_\", false)",
    };
    EXPECT_EQ(DrawLyric(m_score.Event(0, 0, 0)), expected);
}

TEST_F(LyricTest, UnderscoreWalksBackToTheWord)
{
    m_score.Lyric(0, 0, 0, 0, "sing", '_').Lyric(0, 0, 2000, 0, "_");
    // This event has no syllable and lies between the word and the underscore, so the search back
    // has to pass over it. The underscore itself is not drawn as text.
    m_score.Event(0, 0, 1000);
    m_score.Event(0, 0, 3000);
    // From the end of "sing" (1090 + 200) to the "_" event's own x.
    const Log expected = {"DrawLyricUnderline(1290, 3090, 0x87ff900, 0, 1, \"_\", false)"};
    EXPECT_EQ(DrawLyric(m_score.Event(0, 0, 2000)), expected);
}

// The lyric point comes from the line staff that holds the record: its lyric base, and only
// when a measure of that line has lyrics.
TEST_F(LyricTest, LyricEditPointStandsAtTheLineStaffsLyricBase)
{
    // Both passes share one score, so the pass without lyrics has to come first. The lyric base is
    // set in both, which leaves the presence of lyrics as the only difference.
    for (bool bLyric : {false, true}) {
        SCOPED_TRACE(bLyric ? "with lyrics" : "without");
        if (bLyric)
            m_score.Lyric(0, 0, 0, 0, "la");
        CVerticalEventChunk* pVE = m_score.Event(0, 0, 0);
        LayOutLine(RecordingScoreDC());
        const int own = m_pLine->FindStaffRectForLyricVE(pVE);
        ASSERT_GE(own, 0);
        RecordingPools points;
        std::vector<int> list;
        pVE->CreateLyricEditShapePoints(points, list, m_score.Rects()[own]);
        ASSERT_EQ(list.size(), bLyric ? 1u : 0u);
        if (!bLyric)
            continue;
        EXPECT_EQ(points.points[0].x, 0);
        EXPECT_EQ(points.points[0].y, kLyricBase);
        EXPECT_EQ(points.points[0].moveType, 1);
        EXPECT_EQ(points.points[0].kind, 8);

        // A record that no line staff holds has no lyric base to offer.
        CStaffRect loose;
        pVE->CreateLyricEditShapePoints(points, list, loose);
        // The list still holds the point from the call before, so a size of 1 means that the loose
        // record added none.
        EXPECT_EQ(list.size(), 1u);
    }
}

} // namespace
