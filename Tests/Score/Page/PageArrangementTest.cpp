// Systems fill lines and lines fill pages; the lines' widths, heights, staves and zones.
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/EditShapePoint.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Symbols/Signatures/BarlineChunkDraw.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/LayoutDump.h"
#include "Support/NewScore.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::LayoutDump;
using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;
using Layout = std::vector<std::vector<int>>;

// Systems per line, per page.
Layout Shape(CPart& part)
{
    // One number for each line, one inner list for each page: {{2, 1}} is a single page with a
    // line of two systems and a line of one. The inner list is added before the lines are read, so
    // a page without lines still counts.
    Layout layout;
    for (const CZAZPage* pPage : part.GetPages()) {
        layout.emplace_back();
        for (const CZAZSystem* pLine : pPage->GetSystems())
            layout.back().push_back(static_cast<int>(pLine->GetReferences().size()));
    }
    return layout;
}

// The grid lives in the part once the builder has finished.
CSystem* SystemOf(CPart& part, int nColumn)
{
    return part.GetSystemManager()->GetSystemRef(nColumn);
}

CMeasure* MeasureOf(CPart& part, int nRow, int nColumn)
{
    return SystemOf(part, nColumn)->GetMeasureRef(nRow);
}

// One line of the default staff: 2286 above, 2436 of lines, 2286 below.
constexpr int32_t kLineHeight = 7008;

// One layout to check: how wide the systems want to be, the space inside the page, and the result
// expected from Shape. Barline n stands before system n counted from 0, so barline 2 lies between
// the second and the third system.
struct ArrangeCase
{
    const char* name;
    std::vector<int32_t> widths;
    int32_t insideWidth;
    int32_t insideHeight;
    // Zero cannot name the opening barline here, because the test reads it as no setting.
    int keepInLineBarline; // 0: none
    int pageBreakBarline;  // 0: none
    bool longView;
    Layout expected;
};

class ArrangeTest : public ::testing::TestWithParam<ArrangeCase>
{};

TEST_P(ArrangeTest, FillsLinesAndPages)
{
    const ArrangeCase& c = GetParam();
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, static_cast<int>(c.widths.size()));
    for (size_t i = 0; i < c.widths.size(); ++i)
        grid.Width(static_cast<int>(i), c.widths[i]);
    if (c.keepInLineBarline)
        grid.BreakMode(c.keepInLineBarline, CBarlineChunk::kBreakKeepInLine);
    if (c.pageBreakBarline)
        grid.BreakMode(c.pageBreakBarline, CBarlineChunk::kBreakPage);
    builder.PageTemplate(0, c.insideWidth, c.insideHeight);
    CScore& score = builder.Finish();
    // SwitchToView lays the score out by itself, also for view 0, so no call of RearrangePages is
    // needed.
    score.SwitchToView(c.longView ? CScore::kLongView : 0);
    EXPECT_EQ(Shape(builder.Part(0)), c.expected);
    // Every line shows the staff once, whether or not a page refused it first.
    for (const CZAZPage* pPage : builder.Part(0).GetPages()) {
        for (const CZAZSystem* pLine : pPage->GetSystems())
            EXPECT_EQ(pLine->GetStaves().size(), 1u);
    }
}

// The sums behind the shapes: 3000 + 3000 fits 7000 and a third system does not. A keep at barline
// 2 pulls the second system down with the third, even where the pair's 6000 is wider than a page
// of 5000. Two lines of 7008 fill 14016 exactly; one unit less sends the second line to the next
// page. A page of 5000 is too low for a line and still takes one, since refusing it would leave
// the line without a page.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangeTest,
    ::testing::Values(ArrangeCase{"WidthEndsLine", {3000, 3000, 3000}, 7000, 100000, 0, 0, false, {{2, 1}}},
                      ArrangeCase{"KeepInLineMovesPair", {3000, 3000, 3000}, 7000, 100000, 2, 0, false, {{1, 2}}},
                      ArrangeCase{"KeepInLineWiderThanPage", {3000, 3000, 3000}, 5000, 100000, 2, 0, false, {{1, 2}}},
                      ArrangeCase{"PageBreakStartsPage", {1000, 1000, 1000}, 7000, 100000, 0, 1, false, {{1}, {2}}},
                      ArrangeCase{"LongViewIgnoresBreaks", {3000, 3000, 3000}, 7000, 100000, 0, 1, true, {{3}}},
                      ArrangeCase{
                          "ExactlyFullPage", {6000, 6000, 6000}, 7000, 2 * kLineHeight, 0, 0, false, {{1, 1}, {1}}},
                      ArrangeCase{"OneUnitShort", {6000, 6000}, 7000, 2 * kLineHeight - 1, 0, 0, false, {{1}, {1}}},
                      ArrangeCase{"OverTallFirstLine", {6000, 6000}, 7000, 5000, 0, 0, false, {{1}, {1}}}),
    [](const ::testing::TestParamInfo<ArrangeCase>& info) { return info.param.name; });

TEST(PageArrangementTest, PartWithoutSystemsGetsOneEmptyPageWithBlocks)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    CPart& part = builder.Part(0);
    // An empty manager replaces the built one and leaves the part without a single system. Its
    // page must still exist, with no lines but with the title and composer blocks measured.
    part.SetSystemManager(std::make_unique<CSystemManager>(score.GetIDGen()));
    part.SetParamDirect(CPart::kShowTitle, 1);
    part.SetParamDirect(CPart::kShowComposer, 1);
    score.RearrangePages(&part);
    ASSERT_EQ(part.GetNumberOfPages(), 1);
    const CZAZPage* pPage = part.GetFirstPage();
    EXPECT_TRUE(pPage->GetSystems().empty());
    EXPECT_EQ(pPage->GetTitleHeight(), 4572);
    EXPECT_EQ(pPage->GetComposerHeight(), 3048);
}

TEST(PageArrangementTest, WiderNextTemplateTakesMoreSystems)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(2, 5);
    // On the front page 7000 takes two systems of 3000, and the two staves of that line use up the
    // height of 14016, so the rest moves on. There 10000 takes the remaining three, 9000 in all.
    for (int i = 0; i < 5; ++i)
        grid.Width(i, 3000);
    // The front page holds one line of two staves; the pages after it are wider.
    builder.PageTemplate(0, 7000, 2 * kLineHeight, kPageFront, CPageInfoManager::kLooseLeafWithHeader)
        .PageTemplate(0, 10000, 100000, kPageCenter, CPageInfoManager::kLooseLeafWithHeader);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CPart& part = builder.Part(0);
    EXPECT_EQ(Shape(part), (Layout{{2}, {3}}));
    const CZAZSystem* pLine = part.GetPage(1)->GetSystems().front();
    EXPECT_EQ(pLine->GetStaves().size(), 2u);
    // The line takes the page's inside width, 10000, not the 9000 its systems ask for.
    EXPECT_EQ(pLine->GetWidth(), 10000);
    EXPECT_EQ(part.GetPage(1)->GetPageNumber(), 1);
    EXPECT_EQ(part.GetPage(1)->GetScorePageIndex(), 1);
}

TEST(PageArrangementTest, LongViewPageFitsTheLine)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 3);
    for (int i = 0; i < 3; ++i)
        grid.Width(i, 3000);
    builder.PageTemplate(0, 7000, 100000);
    CScore& score = builder.Finish();
    builder.Part(0).SetParamDirect(CPart::kShowTitle, 1);
    score.SwitchToView(CScore::kLongView);
    const CZAZPage* pPage = builder.Part(0).GetFirstPage();
    // The page takes its size from the line and not from the template: three times 3000 across,
    // and 7008 plus the 4572 of the title block down, 11580 in all.
    EXPECT_EQ(pPage->GetDimensions().cx, 9000);
    EXPECT_EQ(pPage->GetDimensions().cy, kLineHeight + 4572);
}

TEST(PageArrangementTest, OverTallFirstLineIsSqueezedIntoThePage)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    builder.PageTemplate(0, 7000, 5000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    // The line is 2008 too tall, which comes out of the 4572 above and below the staff. Scaling
    // the two distances rounds, so the test allows up to nine units under 5000 but nothing over
    // it.
    EXPECT_LE(pLine->GetHeight(), 5000);
    EXPECT_GT(pLine->GetHeight(), 4990);
}

TEST(PageArrangementTest, HugeWidthsSumWithoutWrapping)
{
    // Five of these widths make 2147483645 and still fit in 32 bits. A sixth passes the limit, and
    // all 400 make more than 170 thousand million.
    constexpr int32_t kHuge = 429496729;
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 400);
    for (int i = 0; i < 400; ++i)
        grid.Width(i, kHuge);
    builder.PageTemplate(0, 7000, 100000);
    CScore& score = builder.Finish();
    CPart& part = builder.Part(0);
    // Two rules for the same sum: results kept in 32 bits are held at INT32_MAX, while the line's
    // own GetFavouriteWidth returns the true sum in 64 bits.
    EXPECT_EQ(part.GetSystemManager()->CalculateMaximalWidth(), INT32_MAX);
    score.SwitchToView(CScore::kLongView);
    ASSERT_EQ(Shape(part), (Layout{{400}}));
    const CZAZSystem* pLine = part.GetFirstPage()->GetSystems().front();
    EXPECT_EQ(pLine->GetFavouriteWidth(), int64_t(400) * kHuge);
    EXPECT_EQ(part.GetFirstPage()->GetDimensions().cx, INT32_MAX);
    for (const CZAZSystemReferenceData& reference : pLine->GetReferences())
        EXPECT_GT(reference.system->GetCurrentWidth(), 0);
}

// A damaged file may give a page margins whose difference with its size leaves the 32-bit range.
TEST(PageArrangementTest, InsideOfAPageIsHeldAtTheRangesEnds)
{
    struct Case
    {
        int32_t size, before, after, inside;
    };
    // The last row shows why the limit is applied at the end: -2 less INT32_MAX is already below
    // the 32-bit range, but taking off -INT32_MAX brings it back to -2. Holding the value after
    // the first step would give -1. The first row is an ordinary page, 77724 - 2 * 4572 = 68580,
    // and the four between them end outside the range on one side or the other.
    const Case cases[] = {
        {77724, 4572, 4572, 68580},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN},
        {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
        {INT32_MAX, -1, 0, INT32_MAX},
        {INT32_MIN, 1, 0, INT32_MIN},
        {-2, INT32_MAX, -INT32_MAX, -2},
    };
    for (const Case& c : cases) {
        CPageInfo info;
        info.width = info.height = c.size;
        info.leftMargin = info.topMargin = c.before;
        info.rightMargin = info.bottomMargin = c.after;
        const CZAZPage page(info, 0, nullptr);
        EXPECT_EQ(page.GetInsideWidth(), c.inside) << c.size << " " << c.before << " " << c.after;
        EXPECT_EQ(page.GetInsideHeight(), c.inside) << c.size << " " << c.before << " " << c.after;
    }
}

// So may a staff's distances, which a line adds up for its height.
TEST(PageArrangementTest, FullHeightOfAStaffAddsItsDistancesIn64Bits)
{
    test::ScoreBuilder grid(1, 1);
    CZAZStaff staff(grid.Staff(0), nullptr, &grid.Rects());
    staff.SetDistancesDirect(INT32_MAX, INT32_MAX - 1);
    // The cast comes before the sum so that the expected value itself is worked out in 64 bits.
    // INT32_MAX + (INT32_MAX - 1) is 2 * INT32_MAX - 1, about twice what an int holds.
    EXPECT_EQ(staff.GetFullHeight(), int64_t(INT32_MAX) * 2 - 1 + staff.GetHeight());
    staff.SetDistancesDirect(INT32_MIN, INT32_MIN);
    EXPECT_EQ(staff.GetFullHeight(), int64_t(INT32_MIN) * 2 + staff.GetHeight());
}

TEST(PageArrangementTest, CorrectWidthSharesTheInsideWidth)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    // Keeping the two systems in one line forces 4000 units onto a page of 2000. The systems keep
    // their proportion of 1 to 3, so both are halved, to 500 and 1500.
    grid.Width(0, 1000).Width(1, 3000).BreakMode(1, CBarlineChunk::kBreakKeepInLine);
    builder.PageTemplate(0, 2000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    EXPECT_EQ(SystemOf(builder.Part(0), 0)->GetCurrentWidth(), 500);
    EXPECT_EQ(SystemOf(builder.Part(0), 1)->GetCurrentWidth(), 1500);
}

TEST(PageArrangementTest, LineWidthsAreStoredAndScaled)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Width(0, 1000).Width(1, 3000).BreakMode(1, CBarlineChunk::kBreakKeepInLine);
    builder.PageTemplate(0, 2000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    // Makes the widths in use the favourite ones: the 3000 wanted becomes the 1500 that the
    // squeezed line gave.
    pLine->StoreWidths(nullptr);
    EXPECT_EQ(SystemOf(builder.Part(0), 1)->GetFavouriteWidth(), 1500);
    // The argument is a change and not a new width: 2000 more on a line of 2000 doubles both
    // systems, 500 to 1000 and 1500 to 3000.
    pLine->ChangeWidths(nullptr, 2000);
    EXPECT_EQ(SystemOf(builder.Part(0), 0)->GetFavouriteWidth(), 1000);
    EXPECT_EQ(SystemOf(builder.Part(0), 1)->GetFavouriteWidth(), 3000);
    // A line without width cannot be scaled.
    pLine->CorrectWidth(0);
    // With a line width of 0 there is no factor to scale by, so the favourite widths must stay as
    // they were instead of being lost in a division by zero.
    pLine->ChangeWidths(nullptr, 100);
    EXPECT_EQ(SystemOf(builder.Part(0), 1)->GetFavouriteWidth(), 3000);
}

TEST(PageArrangementTest, LineAlwaysShowsAStaff)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(2, 1);
    // Both staves are hidden over the whole line. The layout then falls back on the first staff,
    // so a line has a front staff even here, which the helpers that call GetStaves().front() rely
    // on.
    grid.Measure(0, 0)->Show(nullptr, false);
    grid.Measure(1, 0)->Show(nullptr, false);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    const CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    ASSERT_EQ(pLine->GetStaves().size(), 1u);
    EXPECT_EQ(pLine->GetStaves().front()->GetStaff(), builder.Part(0).GetSystemManager()->GetStaffRef(0));
}

TEST(PageArrangementTest, NeighbouringLinesAndPages)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 3);
    for (int i = 0; i < 3; ++i)
        grid.Width(i, 6000);
    builder.PageTemplate(0, 7000, 2 * kLineHeight);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CPart& part = builder.Part(0);
    ASSERT_EQ(Shape(part), (Layout{{1, 1}, {1}}));
    CZAZPage* pFirst = part.GetPage(0);
    CZAZPage* pSecond = part.GetPage(1);
    CZAZSystem* pTop = pFirst->GetSystems()[0];
    CZAZSystem* pBottom = pFirst->GetSystems()[1];
    CZAZSystem* pLast = pSecond->GetSystems()[0];
    // The flag lets the search go on to a neighbouring page. It makes no difference before the
    // part's first line, while after the last line of a page it decides between null and the next
    // page's first line.
    EXPECT_EQ(pFirst->GetPrevZAZSystem(pTop, true), nullptr);
    EXPECT_EQ(pFirst->GetNextZAZSystem(pBottom, false), nullptr);
    EXPECT_EQ(pFirst->GetNextZAZSystem(pBottom, true), pLast);
    EXPECT_EQ(pLast->GetPrevZAZSystem(), pBottom);
    EXPECT_EQ(pSecond->GetNextZAZSystem(pTop, true), nullptr); // a line of another page
    EXPECT_EQ(part.GetPrevPage(pFirst), nullptr);
    EXPECT_EQ(part.GetNextPage(pSecond), nullptr);
    EXPECT_EQ(pFirst->GetSystemPosOnPage(pBottom), kLineHeight);
    EXPECT_TRUE(pTop->IsFirstInPart());
    EXPECT_FALSE(pLast->IsFirstInPart());
    EXPECT_EQ(part.FindSystem(SystemOf(part, 2)), pLast);
}

TEST(PageArrangementTest, LoadLaysOutTwice)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 3);
    const test::LoadedScore loaded = test::LoadScore(builder.Save());
    ASSERT_TRUE(loaded.bLoaded);
    // The counter starts at 1 in a new score and loading arranges the pages twice. One more pass
    // on loading would show here as 4.
    EXPECT_EQ(loaded.score->GetLayoutCounter(), 1u + 2u);
    EXPECT_EQ(loaded.score->GetPages().size(), 1u);
}

TEST(PageArrangementTest, LayoutCounterAdvancesOncePerRearrangement)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    const uint32_t before = score.GetLayoutCounter();
    EXPECT_EQ(score.RearrangePages(nullptr), before + 1);
    score.SwitchToView(0);
    EXPECT_EQ(score.GetLayoutCounter(), before + 2);
}

// Two staves of eight systems, each wide enough for its four quarters, two systems a line:
// chords, a slur over a line end and a lyric, so that lines hold rectangles and handles of
// several kinds and one symbol lies on two lines.
void FillKeptLinesScore(WholeScoreBuilder& builder)
{
    auto& grid = builder.AddPart(2, 8);
    grid.Time(0, 4, 4);
    constexpr int32_t kQuarter = CDurationChunk::kTicksPerWhole / 4;
    for (int column = 0; column < 8; ++column) {
        // Two systems make 10000 and fit in 11700; a third would make 15000. Eight systems
        // therefore give four lines, and with two staves in each line, the eight line staves that
        // the nKept numbers are counted from.
        grid.Width(column, 5000);
        for (int row = 0; row < 2; ++row) {
            for (int beat = 0; beat < 4; ++beat)
                grid.Chord(row, column, beat * kQuarter, 0, CDurationChunk::kQuarter, 0,
                           {static_cast<uint32_t>(0x88002 + beat)});
        }
    }
    grid.Lyric(1, 2, kQuarter, 0, "la");
    // Starts on the third beat of the second system, which ends the first line, and stops on the
    // second beat of the third system, so the slur lies in two pieces on two lines.
    grid.Slur(0, 1, 2 * kQuarter, 2, kQuarter);
    builder.PageTemplate(0, 11700, 1000000);
}

test::Bytes KeptLinesScore()
{
    PlacedScoreBuilder builder;
    FillKeptLinesScore(builder);
    return builder.Save();
}

enum class LayoutEdit
{
    kNone,
    kWiderSystem,
    kLongView,
    // On the first line, whose staves stay: a chord goes, or a chord takes one more rectangle
    // (marks above it), so the symbols after it no longer take as many records in order.
    kChordGone,
    kMarksAdded,
    // On the first line too, a symbol with paired handles: the slur's first piece moves its
    // handles (a new begin height), the slur goes with its pairs, or a second slur inside the
    // first measure brings two pairs, so the symbols after it are offered other symbols' handles.
    kSlurMoved,
    kSlurGone,
    kSlurAdded,
    // The slur's piece on the first line is hidden: it keeps its handles' records listed until
    // the layout, and the barlines after it are offered its staff-relative handles.
    kSlurHidden,
};

// Looks through the first staff's measure in the given column and returns the first stem found in
// a voice slot. A chunk that is not an event gives a null pEvent and skips the inner loop.
// ApplyEdit uses the result without a check, so the measure must still hold a chord.
CStemChunk* FirstStemOf(CScore& score, int nColumn)
{
    for (CMeasureChunk* pChunk : MeasureOf(*score.GetParts().front(), 0, nColumn)->GetChunks()) {
        auto* pEvent = dynamic_cast<CVerticalEventChunk*>(pChunk);
        for (int slot = 0; pEvent && slot < CVerticalEventChunk::kVoices; ++slot) {
            if (auto* pStem = dynamic_cast<CStemChunk*>(pEvent->GetVoiceChunk(slot)))
                return pStem;
        }
    }
    return nullptr;
}

// Fixed to the second system, where FillKeptLinesScore starts the slur, so this is the piece on
// the first line; the other piece lies in the third system.
CSlurChunk* SlurPieceOf(CScore& score)
{
    for (CMeasureChunk* pChunk : MeasureOf(*score.GetParts().front(), 0, 1)->GetChunks()) {
        if (auto* pPiece = dynamic_cast<CSlurChunk*>(pChunk))
            return pPiece;
    }
    return nullptr;
}

// Goes from the piece to the data of the slur it belongs to. The piece is used without a check for
// null, so the slur must still exist.
CSlurChunkData* SlurOf(CScore& score)
{
    return dynamic_cast<CSlurChunkData*>(SlurPieceOf(score)->GetLongChunkData());
}

// Lays the score out exactly once in every case; for the long view, SwitchToView does it. Making
// the same edit on two copies of a score therefore leaves both at the same stage, ready to
// compare.
void ApplyEdit(CScore& score, LayoutEdit edit)
{
    switch (edit) {
    case LayoutEdit::kNone:
        score.RearrangePages(nullptr);
        break;
    case LayoutEdit::kWiderSystem:
        // The fourth system no longer fits beside the third: every line from there moves.
        SystemOf(*score.GetParts().front(), 3)->Resize(nullptr, 7500);
        score.RearrangePages(nullptr);
        break;
    case LayoutEdit::kLongView:
        score.SwitchToView(CScore::kLongView);
        break;
    case LayoutEdit::kChordGone:
        FirstStemOf(score, 1)->RemoveSelf(true);
        score.RearrangePages(nullptr);
        break;
    case LayoutEdit::kMarksAdded: {
        CStemArticulation marks;
        marks.bytes[0] = -1;
        FirstStemOf(score, 1)->SetArticulationDirect(marks);
        score.RearrangePages(nullptr);
        break;
    }
    case LayoutEdit::kSlurMoved: {
        CSlurChunkData* pSlur = SlurOf(score);
        pSlur->SetYPosition(nullptr, true, pSlur->GetYPosition(true) + 6);
        score.RearrangePages(nullptr);
        break;
    }
    case LayoutEdit::kSlurGone:
        SlurOf(score)->Remove(nullptr, nullptr);
        score.RearrangePages(nullptr);
        break;
    case LayoutEdit::kSlurAdded: {
        constexpr int32_t kQuarter = CDurationChunk::kTicksPerWhole / 4;
        CMeasure* pMeasure = MeasureOf(*score.GetParts().front(), 0, 0);
        CSlurChunkData::Create(nullptr, pMeasure, 0, pMeasure, 2 * kQuarter);
        score.RearrangePages(nullptr);
        break;
    }
    case LayoutEdit::kSlurHidden:
        SlurPieceOf(score)->SetHiddenDirect(true);
        score.RearrangePages(nullptr);
        break;
    }
}

// The line staves of every line, in order.
std::vector<CZAZStaff*> LineStaves(CScore& score)
{
    // Goes through pages, lines and staves in order. The pointers identify the staves: a kept
    // staff is the same object before and after a layout, which is what the tests compare. The
    // list must be taken again after each layout, since the staves of changed lines are replaced.
    std::vector<CZAZStaff*> staves;
    for (const CZAZPage* pPage : score.GetPages()) {
        for (const CZAZSystem* pLine : pPage->GetSystems())
            staves.insert(staves.end(), pLine->GetStaves().begin(), pLine->GetStaves().end());
    }
    return staves;
}

struct KeptLinesCase
{
    const char* name;
    LayoutEdit edit;
    // Rectangles made for every page before drawing, as the benchmarks and hit tests do, or by
    // the drawing itself, as a view's paint does.
    bool bMakeRects;
    // Line staves of the earlier arrangement still in use after the edit.
    size_t nKept;
};

class KeptLinesTest : public ::testing::TestWithParam<KeptLinesCase>
{};

// A score laid out, edited and laid out again keeps the staves of the lines that show the same
// measures, with their records, and ends exactly as the same edit laid out from scratch: the
// same records in the same orders (so the same hits), the same handles and the same drawing.
TEST_P(KeptLinesTest, LayOutAgainAsFromScratch)
{
    const KeptLinesCase& c = GetParam();
    // Both copies come from the same bytes. The one called again is laid out, dumped and then
    // edited, while fresh gets the edit before a dump has made rectangles for it, so it shows the
    // result without old records.
    const test::Bytes stream = KeptLinesScore();
    test::LoadedScore fresh = test::LoadScore(stream);
    test::LoadedScore again = test::LoadScore(stream);
    ASSERT_TRUE(fresh.bLoaded && again.bLoaded);

    const std::vector<std::string> laidOut = LayoutDump(*again.score, c.bMakeRects);
    for (const CZAZStaff* pStaff : LineStaves(*again.score))
        EXPECT_FALSE(pStaff->GetObjectRects().empty());
    const std::vector<CZAZStaff*> before = LineStaves(*again.score);
    ApplyEdit(*again.score, c.edit);
    const std::vector<CZAZStaff*> after = LineStaves(*again.score);
    size_t kept = 0;
    for (const CZAZStaff* pStaff : after) {
        // Laying out leaves the staves not ready, kept or new. A kept one still lists its old
        // records, which the next making of rectangles can use again.
        EXPECT_FALSE(pStaff->AreRectsReady()) << "a kept staff lays out again";
        if (std::find(before.begin(), before.end(), pStaff) != before.end()) {
            ++kept;
            EXPECT_FALSE(pStaff->GetObjectRects().empty()) << "a kept staff keeps its records until then";
        }
    }
    EXPECT_EQ(kept, c.nKept);

    ApplyEdit(*fresh.score, c.edit);
    const std::vector<std::string> edited = LayoutDump(*again.score, c.bMakeRects);
    EXPECT_EQ(edited, LayoutDump(*fresh.score, c.bMakeRects));
    if (c.edit != LayoutEdit::kNone) {
        EXPECT_NE(edited, laidOut) << "the edit shows";
    }
    // And once more with nothing changed, every staff kept.
    const std::vector<CZAZStaff*> settled = LineStaves(*again.score);
    ApplyEdit(*again.score, LayoutEdit::kNone);
    ApplyEdit(*fresh.score, LayoutEdit::kNone);
    EXPECT_EQ(LineStaves(*again.score), settled);
    EXPECT_EQ(LayoutDump(*again.score, c.bMakeRects), LayoutDump(*fresh.score, c.bMakeRects));
}

// Four lines of two staves give 8. Edits of symbols leave the measures of each line alone, so all
// 8 stay. The wider system splits the pair of the third and fourth systems, and the other three
// lines keep their pairs and so their staves, 3 * 2 = 6. The long view puts eight systems in one
// line, which matches no earlier line, so none stays.
INSTANTIATE_TEST_SUITE_P(Cases, KeptLinesTest,
                         ::testing::Values(KeptLinesCase{"NothingChanged", LayoutEdit::kNone, true, 8},
                                           KeptLinesCase{"NothingChangedDrawn", LayoutEdit::kNone, false, 8},
                                           KeptLinesCase{"WiderSystem", LayoutEdit::kWiderSystem, true, 6},
                                           KeptLinesCase{"WiderSystemDrawn", LayoutEdit::kWiderSystem, false, 6},
                                           KeptLinesCase{"LongView", LayoutEdit::kLongView, true, 0},
                                           KeptLinesCase{"ChordGone", LayoutEdit::kChordGone, true, 8},
                                           KeptLinesCase{"ChordGoneDrawn", LayoutEdit::kChordGone, false, 8},
                                           KeptLinesCase{"MarksAdded", LayoutEdit::kMarksAdded, true, 8},
                                           KeptLinesCase{"MarksAddedDrawn", LayoutEdit::kMarksAdded, false, 8},
                                           KeptLinesCase{"SlurMoved", LayoutEdit::kSlurMoved, true, 8},
                                           KeptLinesCase{"SlurGone", LayoutEdit::kSlurGone, true, 8},
                                           KeptLinesCase{"SlurAdded", LayoutEdit::kSlurAdded, true, 8},
                                           KeptLinesCase{"SlurHidden", LayoutEdit::kSlurHidden, true, 8}),
                         [](const ::testing::TestParamInfo<KeptLinesCase>& info) { return info.param.name; });

// An edit laid out over kept staves undoes and redoes to the bytes saved before and after it,
// and each state then lays out as it does on staves made new (through the long view and back).
TEST(KeptLinesTest, UndoAndRedoOverKeptStaves)
{
    test::PlacedOperationTestDocument document;
    FillKeptLinesScore(document.Builder());
    CScore& score = document.Finish();
    score.RearrangePages(nullptr);
    // Gives the staves records before the edit, so that the edit, its undo and its redo all run
    // over staves that hold something to keep.
    score.CreateAllChunkRectangles();
    // The long view's single line shows other measures than the broken lines do, so passing
    // through it replaces the staves, and coming back to the earlier mode makes new ones. The dump
    // then holds nothing carried over from before.
    const auto layOutAnew = [&score] {
        const int32_t mode = score.GetViewMode();
        score.SwitchToView(CScore::kLongView);
        score.SwitchToView(mode);
        return LayoutDump(score, true);
    };
    test::ExpectUndoRedoBytes(
        document,
        [&score](test::OperationTestDocument& edited, CScoreOperator& op) {
            // The operator records the change for undo. Laying out and making rectangles inside
            // the step leaves the staves filled with the edited state's records when the undo
            // comes.
            edited.System(3)->Resize(&op, 4500);
            score.RearrangePages(nullptr);
            score.CreateAllChunkRectangles();
        },
        "a wider system");
    score.RearrangePages(nullptr);
    const std::vector<std::string> redone = LayoutDump(score, true);
    EXPECT_EQ(redone, layOutAnew()) << "redone";
    // ExpectUndoRedoBytes ends with the edit redone, so one more undo brings back the score as it
    // was before the edit.
    ASSERT_TRUE(document.UndoManager().Undo());
    score.RearrangePages(nullptr);
    const std::vector<std::string> undone = LayoutDump(score, true);
    EXPECT_EQ(undone, layOutAnew()) << "undone";
    EXPECT_NE(undone, redone);
}

// A symbol that goes while its staff waits to lay out again takes its records and handles
// from the kept staff; the staves of lines that changed give theirs back to the pools.
TEST(KeptLinesTest, RecordsGoWithTheirSymbolOrTheirLine)
{
    test::LoadedScore loaded = test::LoadScore(KeptLinesScore());
    ASSERT_TRUE(loaded.bLoaded);
    CScore& score = *loaded.score;
    score.CreateAllChunkRectangles();
    // Handles are made on request, so each staff is asked once. The free counts taken below then
    // stand for a score with its rectangles and handles all in use.
    for (CZAZStaff* pStaff : LineStaves(score))
        pStaff->GetEditPoints();
    CStaffRect::Pool& rects = score.GetStaffRects();
    CEditShapePoint::Pool& points = score.GetEditShapePoints();
    const int32_t freeRects = rects.GetFreeCount();
    const int32_t freePoints = points.GetFreeCount();

    CStemChunk* pStem = nullptr;
    for (int32_t index : LineStaves(score).front()->GetObjectRects()) {
        if (auto* p = dynamic_cast<CStemChunk*>(rects[index].GetChunk()))
            pStem = p;
    }
    ASSERT_NE(pStem, nullptr);
    // The stem must hold a rectangle and a handle, or its removal could not raise both free
    // counts.
    ASSERT_FALSE(pStem->GetRectIndexes().empty());
    ASSERT_FALSE(pStem->GetEditShapePointIndexes().empty());
    // The layout comes first, so that the stem is removed while its staff is kept but not yet laid
    // out again and still lists the old records.
    score.RearrangePages(nullptr);
    pStem->RemoveSelf(true);
    CZAZStaff& first = *LineStaves(score).front();
    // Checks the link in both directions: each listed record has a chunk, and that chunk lists the
    // record too. An index left behind by the removed stem would fail here, with a null chunk or
    // with one that does not know it.
    for (const std::vector<int>* pList : {&first.GetObjectRects(), &first.GetBarlineRects(), &first.GetLyricRects()}) {
        for (int32_t index : *pList) {
            const CChunk* pChunk = rects[index].GetChunk();
            ASSERT_NE(pChunk, nullptr);
            const auto& listed = pChunk->GetRectIndexes();
            EXPECT_NE(std::find(listed.begin(), listed.end(), index), listed.end());
        }
    }
    for (int32_t index : first.GetEditPoints())
        EXPECT_NE(points[index].GetChunk(), nullptr);
    EXPECT_GT(rects.GetFreeCount(), freeRects);
    EXPECT_GT(points.GetFreeCount(), freePoints);

    // One long line shows other measures than any line before: every kept staff goes.
    score.SwitchToView(CScore::kLongView);
    // The old records are back in the pools, and the new line has taken none yet, since its
    // rectangles and handles are made later.
    EXPECT_EQ(rects.GetFreeCount(), rects.GetCapacity());
    EXPECT_EQ(points.GetFreeCount(), points.GetCapacity());
}

// A kept staff laid out again takes its own handles again, in the order it held them, where
// its symbols ask for as many: also when a symbol with paired handles moved.
TEST(KeptLinesTest, HandlesAreLaidOutAgainInTheirOwnRecords)
{
    for (const LayoutEdit edit : {LayoutEdit::kNone, LayoutEdit::kSlurMoved}) {
        test::LoadedScore loaded = test::LoadScore(KeptLinesScore());
        ASSERT_TRUE(loaded.bLoaded);
        CScore& score = *loaded.score;
        // Makes the rectangles, then asks each staff for its handles, and returns the pool indexes
        // of each staff in their order. Equal lists mean that the same records were used again,
        // not merely as many.
        const auto handles = [&score] {
            score.CreateAllChunkRectangles();
            std::vector<std::vector<int>> lists;
            for (CZAZStaff* pStaff : LineStaves(score))
                lists.push_back(pStaff->GetEditPoints());
            return lists;
        };
        const std::vector<std::vector<int>> before = handles();
        const int32_t free = score.GetEditShapePoints().GetFreeCount();
        ApplyEdit(score, edit);
        EXPECT_EQ(handles(), before) << static_cast<int>(edit);
        EXPECT_EQ(score.GetEditShapePoints().GetFreeCount(), free) << static_cast<int>(edit);
    }
}

// Laying out takes no handle from the pool: each staff makes its handles when they are first
// asked for, the same handles, pairs and chunk lists as when every line made them as soon as it
// was laid out.
TEST(KeptLinesTest, HandlesAreMadeWhenFirstAskedFor)
{
    const test::Bytes stream = KeptLinesScore();
    test::LoadedScore asked = test::LoadScore(stream);
    test::LoadedScore eager = test::LoadScore(stream);
    ASSERT_TRUE(asked.bLoaded && eager.bLoaded);
    asked.score->CreateAllChunkRectangles();
    const CEditShapePoint::Pool& points = asked.score->GetEditShapePoints();
    EXPECT_EQ(points.GetFreeCount(), points.GetCapacity());
    for (const CZAZStaff* pStaff : LineStaves(*asked.score)) {
        EXPECT_FALSE(pStaff->GetObjectRects().empty());
        EXPECT_FALSE(pStaff->AreEditPointsReady());
    }
    for (CZAZPage* pPage : eager.score->GetPages()) {
        for (CZAZSystem* pLine : pPage->GetSystems()) {
            pLine->CreateRectangles(false);
            for (CZAZStaff* pStaff : pLine->GetStaves())
                pStaff->GetEditPoints();
        }
    }
    const std::vector<std::string> dump = LayoutDump(*asked.score, false);
    EXPECT_EQ(dump, LayoutDump(*eager.score, false));
    // Two dumps without handles would be equal as well, so at least one handle line must be there.
    EXPECT_NE(std::find_if(dump.begin(), dump.end(),
                           [](const std::string& line) { return line.find(" handle ") != std::string::npos; }),
              dump.end());
    EXPECT_LT(points.GetFreeCount(), points.GetCapacity());
}

// A symbol that allows every operation, so hit tests can find it.
class HitChunk : public test::TestSimpleChunk
{
public:
    using TestSimpleChunk::TestSimpleChunk;
    // Ignores the operation arguments, so a hit depends on the rectangles alone.
    bool IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int) override { return true; }
};

CZAZStaff& FirstLineStaff(CPart& part)
{
    return *part.GetFirstPage()->GetSystems().front()->GetStaves().front();
}

TEST(PartPagesTest, MeasuresPerSystem)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 10);
    for (int i = 0; i < 10; ++i)
        grid.Width(i, 40000);
    builder.PageTemplate(0, 40000, 1000000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CPart& part = builder.Part(0);
    ASSERT_EQ(Shape(part).front().size(), 10u);
    // Each system fills a line alone at first. The range 0 to 99 runs past the last system, number
    // 9, and simply ends there. Four to a line makes 4, 4 and 2, and the width becomes 40000 / 4 =
    // 10000, also in the last line, which is only half full.
    part.SetNumMeasuresPerSystem(nullptr, 0, 99, 4);
    EXPECT_EQ(Shape(part), (Layout{{4, 4, 2}}));
    EXPECT_EQ(SystemOf(part, 9)->GetFavouriteWidth(), 10000);
}

TEST(PartPagesTest, EmptyPagesStartLinesOfTheirOwn)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1).Width(0, 7000);
    builder.PageTemplate(0, 7000, 1000000);
    CScore& score = builder.Finish();
    CPart& part = builder.Part(0);
    // Two pages of three systems each: the one system becomes 1 + 2 * 3 = 7. The added pages start
    // new lines, but the paper is high enough for all three lines, so the score still has one
    // page.
    part.AddEmptyPages(nullptr, 2, 3);
    EXPECT_EQ(part.GetSystemManager()->GetNumOfSystems(), 7u);
    EXPECT_EQ(Shape(part), (Layout{{1, 3, 3}}));
    EXPECT_EQ(score.GetPages().size(), 1u);
}

TEST(LineTest, MergeCheckNeedsEqualSystemCounts)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 7);
    for (int i = 0; i < 7; ++i)
        grid.Width(i, 1000);
    grid.BreakMode(3, CBarlineChunk::kBreakPage);
    builder.PageTemplate(0, 4000, 1000000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CPart& part = builder.Part(0);
    ASSERT_EQ(Shape(part), (Layout{{3}, {4}}));
    // Static because the lambda handed to the presenter captures nothing and can still reach it.
    // It outlives the test, so it is cleared before use.
    static std::vector<std::string> shown;
    shown.clear();
    AfxSetMessageBoxPresenter([](const char* pszText, const char*, unsigned int) {
        shown.emplace_back(pszText);
        return 1;
    });
    const CZAZSystem* pFirst = part.GetPage(0)->GetSystems().front();
    // Three systems against four fail downwards. Upwards there is no line at all, which fails with
    // a message too, hence the two entries.
    EXPECT_FALSE(pFirst->CheckIfNumberOfBarlinesIsEqualWithNextSystem());
    EXPECT_FALSE(pFirst->CheckIfNumberOfBarlinesIsEqualWithPrevSystem());
    AfxSetMessageBoxPresenter(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.front().rfind("Numbers of barlines in systems aren't equal", 0), 0u);
}

TEST(LineStaffTest, SmallestRectangleWinsAHit)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZStaff& staff = FirstLineStaff(builder.Part(0));
    HitChunk large(1, ZAZTag("tst1")), small(2, ZAZTag("tst2")), wide(3, ZAZTag("tst3"));
    // low and high are 0xA00, or 2560, units apart. The pitch 0x88004 moved up by eight bits is
    // 0x8800400 and lies between them, so large and small both lie under x 150. Their areas are
    // 1000 * 2560 and 100 * 2560.
    const int32_t low = 0x87FFF00;
    const int32_t high = 0x8800900;
    staff.AddObjectRect(&large, CRect(0, low, 1000, high));
    staff.AddObjectRect(&small, CRect(100, low, 200, high));
    // Sides count at most 65535: this one's area stays below the large one's.
    staff.AddObjectRect(&wide, CRect(-100000, 0x8800000, 100000, 0x8800001));
    // The order made here decides which rectangle wins a hit, so the sort comes before the
    // searches. The wide one has the smallest area, 65535 * 1, but it is one unit high and does
    // not reach 0x8800400.
    staff.SortObjectRects();
    CStaffRect* pHit = nullptr;
    ASSERT_TRUE(staff.FindStaffRect(150, 0x88004, 0, 0, 0, pHit));
    EXPECT_EQ(pHit->GetChunk(), &small);
    ASSERT_TRUE(staff.FindStaffRect(500, 0x88004, 0, 0, 0, pHit));
    EXPECT_EQ(pHit->GetChunk(), &large);
    // Across, x 5000 is inside the wide rectangle alone, whose height misses the pitch. A miss
    // also clears pHit, which still held the large one.
    EXPECT_FALSE(staff.FindStaffRect(5000, 0x88004, 0, 0, 0, pHit));
    EXPECT_EQ(pHit, nullptr);
    staff.RemoveAllRectsForChunk(&small);
    EXPECT_EQ(staff.GetObjectRects().size(), 2u);
}

// The hit order is by area, sides counting at most 65535, ties in the order the rectangles were
// added. A record's rectangle is set upright; one changed in place to be inverted has a
// negative area and still takes its place.
TEST(LineStaffTest, RectanglesSortByAreaWithTiesInTheirOrder)
{
    struct Row
    {
        const char* name;
        bool bInverted;
        int32_t nLargestSide;
    };
    // Whole sides of 0 to 8 cannot give more than 65 different areas, so among 300 rectangles some
    // must tie. Sides up to 400000 pass the limit of 65535. Negative sides give the inverted
    // rectangles.
    const Row rows[] = {
        {"small rectangles with many ties", false, 8},
        {"sides past the counted length", false, 400000},
        {"inverted rectangles among upright ones", true, 5000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlacedScoreBuilder builder;
        builder.AddPart(1, 1);
        CScore& score = builder.Finish();
        score.RearrangePages(nullptr);
        CZAZStaff& staff = FirstLineStaff(builder.Part(0));
        std::vector<std::unique_ptr<HitChunk>> chunks;
        for (uint32_t i = 0; i < 300; ++i)
            chunks.push_back(std::make_unique<HitChunk>(i + 1, ZAZTag("tst1")));
        // The same rectangles twice, as a line laid out again without a change, then others.
        for (const unsigned seed : {7u, 7u, 8u}) {
            staff.RemoveChunkRectangles(false);
            std::vector<std::pair<int64_t, CChunk*>> expected;
            std::mt19937 random(seed);
            std::uniform_int_distribution<int32_t> side(row.bInverted ? -row.nLargestSide : 0, row.nLargestSide);
            for (const auto& chunk : chunks) {
                const int32_t width = side(random);
                const int32_t height = side(random);
                // This rectangle goes in twice: adding it stores it upright, and writing m_rect
                // afterwards puts back a width or height below zero.
                const CRect rect(1000, 0x8800000, 1000 + width, 0x8800000 + height);
                (*staff.GetRectPool())[staff.AddObjectRect(chunk.get(), rect)].m_rect = rect;
                // Only large positive sides are cut: 400000 by 2 counts as 65535 * 2 = 131070,
                // while -3 by 4 stays -12 and sorts before the upright rectangles. Two full sides
                // make 65535 * 65535, more than a signed 32-bit number holds, hence int64_t.
                const int64_t area = std::min<int64_t>(width, CZAZStaff::kMaxAreaSide)
                                     * std::min<int64_t>(height, CZAZStaff::kMaxAreaSide);
                expected.emplace_back(area, chunk.get());
            }
            staff.SortObjectRects();
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<CChunk*> sorted;
            for (int index : staff.GetObjectRects())
                sorted.push_back((*staff.GetRectPool())[index].GetChunk());
            std::vector<CChunk*> wanted;
            for (const auto& each : expected)
                wanted.push_back(each.second);
            EXPECT_EQ(sorted, wanted) << "seed " << seed;
        }
        // The records point to chunks owned by this pass of the loop, so the staff lets go of them
        // while they still exist.
        staff.RemoveChunkRectangles(false);
    }
}

TEST(LineStaffTest, OssiaStaffKeepsWhatTouchesItsZones)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZStaff& staff = FirstLineStaff(builder.Part(0));
    test::TestSimpleChunk ossia(1, ZAZTag("oss~")), entering(2, ZAZTag("tst1")), between(3, ZAZTag("tst2")),
        spanning(4, ZAZTag("tst3"));
    const int32_t low = 0x87FFF00;
    const int32_t high = 0x8800900;
    // The ossia's zone runs from 1000 to 2000. A rectangle that ends at exactly 1000 touches it
    // and stays, one that starts at 2001 misses it by a unit and goes, and one from 500 to 2500
    // stays because it covers the zone.
    staff.AddObjectRect(&ossia, CRect(1000, low, 2000, high));
    staff.AddObjectRect(&entering, CRect(900, low, 1000, high));
    staff.AddObjectRect(&between, CRect(2001, low, 2500, high));
    staff.AddObjectRect(&spanning, CRect(500, low, 2500, high));
    staff.CalculateOssiaZones();
    staff.RemoveOssiaInvisibleRectangles();
    std::vector<CChunk*> kept;
    for (int index : staff.GetObjectRects())
        kept.push_back(score.GetStaffRects()[index].GetChunk());
    EXPECT_EQ(kept, (std::vector<CChunk*>{&ossia, &entering, &spanning}));
    EXPECT_EQ(staff.GetOssiaZones().size(), 1u);
}

TEST(LineStaffTest, MeasureUnderX)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Width(0, 1000).Width(1, 3000).BreakMode(1, CBarlineChunk::kBreakKeepInLine);
    builder.PageTemplate(0, 4000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    const CZAZStaff& staff = FirstLineStaff(builder.Part(0));
    CMeasure* pFirst = MeasureOf(builder.Part(0), 0, 0);
    CMeasure* pSecond = MeasureOf(builder.Part(0), 0, 1);
    struct Case
    {
        int32_t x;
        bool clamp;
        CMeasure* measure;
        int32_t pos;
    };
    // The first measure covers 0 to 999 and the second begins at 1000. The line's right edge,
    // 4000, still belongs to the last measure. Past it the answer is null unless clamp is set.
    // Clamping picks the nearest measure but leaves the position as it is, so it can be 3001 in a
    // measure 3000 wide, or -5.
    for (const Case& c : {Case{0, false, pFirst, 0}, Case{999, false, pFirst, 999}, Case{1000, false, pSecond, 0},
                          Case{4000, false, pSecond, 3000}, Case{4001, false, nullptr, 0},
                          Case{4001, true, pSecond, 3001}, Case{-5, true, pFirst, -5}}) {
        int32_t pos = 0;
        EXPECT_EQ(staff.FindMeasure(c.x, &pos, c.clamp), c.measure) << c.x;
        if (c.measure) {
            EXPECT_EQ(pos, c.pos) << c.x;
        }
    }
}

TEST(LineStaffTest, StaffHeightsAndSmallStaves)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(2, 1);
    grid.Measure(1, 0)->Show(nullptr, true);
    // A staff of one line still spans the steps 0x8000 to 0x8008, so its top and bottom do not
    // fall together on a single step.
    grid.Measure(1, 0)->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, 1);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    const auto& staves = builder.Part(0).GetFirstPage()->GetSystems().front()->GetStaves();
    ASSERT_EQ(staves.size(), 2u);
    EXPECT_EQ(staves[0]->GetHeight(), 2436);
    EXPECT_EQ(staves[1]->GetTopPos(), 0x8008);
    EXPECT_EQ(staves[1]->GetBottomPos(), 0x8000);
}

TEST(LineStaffTest, BarlineRectanglesOfALine)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Width(0, 2000).Width(1, 2000).Barline(0, BARLINE_LEFT_REPEAT);
    builder.PageTemplate(0, 4000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    pLine->CreateRectangles(false);
    const CZAZStaff& staff = *pLine->GetStaves().front();
    const auto& pool = *staff.GetRectPool();
    const int32_t a = staff.GetLineDistance();
    const auto& references = pLine->GetReferences();
    // Opening barline, its repeat part, and the two closing barlines.
    ASSERT_EQ(staff.GetBarlineRects().size(), 4u);
    const CStaffRect& opening = pool[staff.GetBarlineRects()[0]];
    // The measure number centred over the opening barline reaches a space left of it.
    EXPECT_EQ(opening.GetRect().left, -a);
    EXPECT_EQ(opening.GetRect().right, a + references[0].begWidth);
    EXPECT_EQ(opening.m_nKindFlags, 0x24);
    const CStaffRect& repeat = pool[staff.GetBarlineRects()[1]];
    EXPECT_EQ(repeat.m_nKindFlags, 0x64);
    EXPECT_EQ(repeat.GetRect().left, references[0].timeEnd - a);
    const CStaffRect& last = pool[staff.GetBarlineRects()[3]];
    EXPECT_EQ(last.m_nKindFlags, 0x28);
    // The two systems of 2000 end at 4000, and the closing barline's rectangle reaches a line
    // distance beyond that.
    EXPECT_EQ(last.GetRect().right, a + 4000);
    EXPECT_TRUE(staff.AreRectsReady());
}

TEST(LineTest, RepeatBarlinesWidenTheBeginningZones)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.BreakMode(1, CBarlineChunk::kBreakKeepInLine);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    ASSERT_EQ(pLine->GetReferences().size(), 2u);
    // Copies and not references, because CreateBegEndZones writes new numbers into the line's own
    // data.
    const CZAZSystemReferenceData plain0 = pLine->GetReferences()[0];
    const CZAZSystemReferenceData plain1 = pLine->GetReferences()[1];
    const int32_t a = pLine->GetStaves().front()->GetLineDistance();
    EXPECT_EQ(plain1.keyPos, a / 2);
    SystemOf(builder.Part(0), 0)->GetBegBarline()->SetPropertyDirect(BARLINE_PARAM_TYPE, BARLINE_LEFT_REPEAT);
    SystemOf(builder.Part(0), 1)->GetBegBarline()->SetPropertyDirect(BARLINE_PARAM_TYPE, BARLINE_LEFT_REPEAT);
    pLine->CreateBegEndZones();
    const CZAZSystemReferenceData& repeat0 = pLine->GetReferences()[0];
    EXPECT_EQ(repeat0.timeEnd, plain0.timeEnd + a);
    // The zone grows by three line distances in all, one of them before the end of the time
    // signature's part and two after it.
    EXPECT_EQ(repeat0.begWidth, plain0.begWidth + 3 * a);
    EXPECT_EQ(SystemOf(builder.Part(0), 0)->GetCurrentBeginZoneWidth(), repeat0.begWidth);
    // Written as 2 * (a / 2) because each half is rounded down: with a line distance of 609 the
    // result is 609 + 608 = 1217, not 1218.
    EXPECT_EQ(pLine->GetReferences()[1].keyPos, a + 2 * (a / 2));
    EXPECT_EQ(pLine->GetReferences()[1].begWidth - pLine->GetReferences()[1].timeEnd, 0);
}

TEST(LineTest, CourtesyTimeSignatureMakesTheEndZone)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Time(0, 4, 4).Time(1, 3, 4).Width(0, 6000).Width(1, 6000);
    builder.PageTemplate(0, 7000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    ASSERT_EQ(Shape(builder.Part(0)), (Layout{{1, 1}}));
    const CZAZSystem* pFirst = builder.Part(0).GetFirstPage()->GetSystems()[0];
    const CZAZSystem* pSecond = builder.Part(0).GetFirstPage()->GetSystems()[1];
    const int32_t a = pFirst->GetStaves().front()->GetLineDistance();
    // The next line opens with 3/4 after 4/4, so the first line announces it in an end zone two
    // line distances wide. Nothing follows the second line, so its end zone is 0.
    EXPECT_EQ(pFirst->GetReferences().back().endWidth, 2 * a);
    EXPECT_EQ(SystemOf(builder.Part(0), 0)->GetCurrentEndingZoneWidth(), 2 * a);
    EXPECT_EQ(pSecond->GetReferences().back().endWidth, 0);
}

// The first line of a placed score of one staff.
CZAZSystem* FirstLineOfOneStaff(PlacedScoreBuilder& builder)
{
    builder.AddPart(1, 1);
    builder.Finish().RearrangePages(nullptr);
    return builder.Part(0).GetFirstPage()->GetSystems().front();
}

TEST(LineTest, CorrectHeightKeepsTheLineWhenTheExcessIsTooLarge)
{
    PlacedScoreBuilder builder;
    CZAZSystem* pLine = FirstLineOfOneStaff(builder);
    // The height can only come out of the distances, 2286 above and 2286 below. An excess of 4573
    // is one more than they hold, so nothing is changed; the 2286 asked for next takes half of
    // them and leaves 4722.
    pLine->CorrectHeight(2 * 2286 + 1);
    EXPECT_EQ(pLine->GetHeight(), kLineHeight);
    pLine->CorrectHeight(2286);
    EXPECT_EQ(pLine->GetHeight(), kLineHeight - 2286);
}

// A damaged page can hand a line a negative excess whose scale takes a staff's distance
// past what an int holds; the distance stays at the range's end instead of wrapping.
TEST(LineTest, CorrectHeightHoldsAScaledDistanceInTheIntRange)
{
    PlacedScoreBuilder builder;
    CZAZSystem* pLine = FirstLineOfOneStaff(builder);
    CZAZStaff* pStaff = pLine->GetStaves().front();
    // The whole distance of 2^30 is above the staff. Taking off an excess of -2^31 asks for 2^30 +
    // 2^31 = 3221225472, past the 2147483647 an int holds, while the 0 below stays 0 under the
    // same scale.
    pStaff->SetDistancesDirect(1 << 30, 0);
    pLine->CorrectHeight(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(pStaff->GetTopDistance(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(pStaff->GetBottomDistance(), 0);
}

// Records the page calls as text.
class PageLogDC : public CScoreDC
{
public:
    void CalculatePage(int page, int32_t w, int32_t h, int32_t, int32_t, int32_t, int32_t, int32_t title,
                       int32_t composer, bool bFront) override
    {
        log.push_back("page " + std::to_string(page) + " " + std::to_string(w) + "x" + std::to_string(h) + " "
                      + std::to_string(title) + " " + std::to_string(composer) + (bFront ? " front" : ""));
    }
    void CalculateStaff(int k, CZAZStaff*, int32_t, int32_t top, int32_t line, int32_t bottom, int count, bool, bool,
                        bool bFirst, bool bLast, bool, int, int32_t, int32_t) override
    {
        log.push_back("staff " + std::to_string(k) + "/" + std::to_string(count) + " " + std::to_string(top) + " "
                      + std::to_string(line) + " " + std::to_string(bottom) + (bFirst ? " first" : "")
                      + (bLast ? " last" : ""));
    }
    void PageRectangle(int page, bool) override { log.push_back("rect " + std::to_string(page)); }
    void DrawPageNumber(int page, bool, int32_t, int32_t, int32_t, int alignment, int number) override
    {
        log.push_back("number " + std::to_string(page) + " " + std::to_string(alignment) + " "
                      + std::to_string(number));
    }
    void DrawTitle(const CString& text, int32_t y) override
    {
        log.push_back(std::string("title ") + text.GetString() + " " + std::to_string(y));
    }
    void DrawComposer(const CString& text, int32_t y) override
    {
        log.push_back(std::string("composer ") + text.GetString() + " " + std::to_string(y));
    }
    std::vector<std::string> log;
};

TEST(PageTest, FurnitureFollowsThePageNumberProperties)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2, "Oboe");
    grid.Width(0, 6000).Width(1, 6000);
    builder.AddPart(1, 1, "Flute");
    builder.PageTemplate(0, 7000, kLineHeight);
    CScore& score = builder.Finish();
    score.SetTitle(CString("Suite"));
    score.SetComposer(CString("Anon"));
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 1);
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersHorizontal, 0);
    CPart& part = builder.Part(0);
    part.SetParamDirect(CPart::kShowComposer, 1);
    part.SetParamDirect(CPart::kShowTitle, 1);
    score.RearrangePages(nullptr);
    ASSERT_EQ(part.GetNumberOfPages(), 2);
    PageLogDC dc;
    for (CZAZPage* pPage : part.GetPages()) {
        pPage->CalculateSelf(dc);
        pPage->DrawFurniture(dc, false);
    }
    // The title's y is the height of its block, 4572, and the composer's is that of both blocks,
    // 4572 + 3048 = 7620. The second page has neither block. Page index 1 prints the number 2 at
    // alignment -1, while the first page prints none even with numbers switched on.
    EXPECT_EQ(dc.log,
              (std::vector<std::string>{"page 0 7000x7008 4572 3048", "staff 0/1 2286 609 2286 first last", "rect 0",
                                        "title Suite - Oboe 4572", "composer Anon 7620", "page 1 7000x7008 0 0",
                                        "staff 0/1 2286 609 2286 first last", "rect 1", "number 1 -1 2"}));
    // The flute's pages follow the oboe's in the score's list.
    EXPECT_EQ(score.GetPages().size(), 3u);
    EXPECT_EQ(builder.Part(1).GetFirstPage()->GetScorePageIndex(), 2);
}

TEST(LineTest, StaffPropertyRectanglesInterpolateHiddenStaves)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(3, 1);
    grid.Measure(2, 0)->Show(nullptr, true);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    ASSERT_EQ(pLine->GetStaves().size(), 2u);
    CScoreDC dc;
    pLine->CalculateSelf(dc);
    const auto& pool = score.GetStaffPropRects();
    std::vector<int32_t> ys;
    for (int32_t index : pLine->GetStaffPropRects())
        ys.push_back(pool[index].m_y);
    // Shown staves sit at the middle of their lines; the hidden one halfway between them.
    const int32_t first = 1218;
    // Half a staff down to the bottom line, 2286 below it, 2286 above the next staff and half of
    // that one lead to 8226. The hidden staff takes up no height and gets 1218 + 7008 / 2 = 4722.
    const int32_t third = first + 1218 + 2286 + 2286 + 1218;
    EXPECT_EQ(ys, (std::vector<int32_t>{first, first + (third - first) / 2, third}));
    // The null line staff tells the button of a hidden staff from those of the staves shown on the
    // line.
    EXPECT_EQ(pool[pLine->GetStaffPropRects()[1]].m_pLineStaff, nullptr);
}

class NameLogDC : public CScoreDC
{
public:
    void DrawStaffName(const CString& text, int32_t x, bool bAbbreviation) override
    {
        log.push_back(std::string(text.GetString()) + "@" + std::to_string(x) + (bAbbreviation ? "a" : ""));
    }
    std::vector<std::string> log;
};

TEST(LineTest, StaffNamesFollowTheProperty)
{
    struct Case
    {
        int32_t mode;
        std::vector<std::string> expected;
    };
    // Two lines, so each mode shows what the first gets and what the second gets: 0 the full name,
    // then the abbreviation; 1 the full name on the first line only; 2 the abbreviation on both; 3
    // the abbreviation on the first only; 4 a number on both; 5 nothing.
    for (const Case& c :
         {Case{0, {"Violin@-100", "Vl.@-100a"}}, Case{1, {"Violin@-100"}}, Case{2, {"Vl.@-100a", "Vl.@-100a"}},
          Case{3, {"Vl.@-100a"}}, Case{4, {"1.@-100a", "1.@-100a"}}, Case{5, {}}}) {
        PlacedScoreBuilder builder;
        auto& grid = builder.AddPart(1, 2);
        grid.Width(0, 6000).Width(1, 6000);
        grid.Staff(0)->SetNameDirect(CString("Violin"));
        grid.Staff(0)->SetAbbreviationDirect(CString("Vl."));
        grid.System(0)->SetFavouriteSystemParamDirect(CSystem::kStaffNamePosition, -100);
        grid.System(1)->SetFavouriteSystemParamDirect(CSystem::kStaffNamePosition, -100);
        builder.PageTemplate(0, 7000, 100000);
        CScore& score = builder.Finish();
        builder.Document().SetPropertyValue_int(CZAZSystem::kPropShowPartNames, c.mode);
        score.RearrangePages(nullptr);
        NameLogDC dc;
        for (CZAZSystem* pLine : builder.Part(0).GetFirstPage()->GetSystems())
            pLine->DrawFurniture(dc);
        EXPECT_EQ(dc.log, c.expected) << c.mode;
    }
}

TEST(BarlineDrawingTest, TypesEndingsAndDragLimits)
{
    struct TypeCase
    {
        BarlineType type;
        bool start, end, repeat;
        int drawn;
    };
    // The drawn type depends on the place in the line. A left repeat becomes 1 at a line's end,
    // and its repeat part becomes 4 at a line's start. A double barline is 2 inside a line but 1
    // at a start.
    for (const TypeCase& c :
         {TypeCase{BARLINE_DOUBLE_REPEAT, false, true, false, 5}, TypeCase{BARLINE_LEFT_REPEAT, false, true, false, 1},
          TypeCase{BARLINE_LEFT_REPEAT_DOUBLE, false, true, false, 2},
          TypeCase{BARLINE_LEFT_REPEAT_ENDING, false, true, false, 3}, TypeCase{BARLINE_DOUBLE, true, false, false, 1},
          TypeCase{BARLINE_LEFT_REPEAT, true, false, true, 4}, TypeCase{BARLINE_DOUBLE, false, false, false, 2}}) {
        EXPECT_EQ(DrawnBarlineType(c.type, c.start, c.end, c.repeat), c.drawn) << c.type;
    }
    // Bits 0 and 2 are set in 0x5, and bit n gives the number n + 1. Each number comes with a
    // space before it and a full stop after.
    EXPECT_EQ(std::string(FormatEndingNumbers(0x5).GetString()), " 1. 3.");
    // A drag stops one unit short of the limit on its side: 800 - 1 to the right and 500 - 1 to
    // the left. A drag inside the limits comes back unchanged.
    EXPECT_EQ(LimitBarlineDrag(1000, 500, 800), 799);
    EXPECT_EQ(LimitBarlineDrag(-600, 500, 800), -499);
    EXPECT_EQ(LimitBarlineDrag(100, 500, 800), 100);
}

class BarlineLogDC : public CScoreDC
{
public:
    void DrawBarline(int type, bool bStart, bool bEnd) override
    {
        log.push_back("barline " + std::to_string(type) + (bStart ? " start" : "") + (bEnd ? " end" : ""));
    }
    void DrawBarlineNumber(int number) override { log.push_back("number " + std::to_string(number)); }
    void DrawAltRepeatBeg(int32_t, int bits) override { log.push_back("ending " + std::to_string(bits)); }
    std::vector<std::string> log;
};

TEST(BarlineDrawingTest, OnlyTheLastStaffDrawsTheLinesBarlines)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(2, 2);
    grid.Measure(1, 0)->Show(nullptr, true);
    grid.Width(0, 3000).Width(1, 3000).Barline(2, BARLINE_DOUBLE_REPEAT).Barline(1, BARLINE_DOUBLE);
    grid.GetBarline(1)->SetAltRepeatNumDirect(0x5);
    builder.PageTemplate(0, 6000, 100000);
    CScore& score = builder.Finish();
    builder.Document().SetPropertyValue_int(kPropMeasureNumbers, 2);
    builder.Document().SetPropertyValue_int(kPropNumberFirstMeasure, 1);
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
    ASSERT_EQ(pLine->GetStaves().size(), 2u);
    pLine->CreateRectangles(false);
    BarlineLogDC dc;
    // Asks for the barline rectangles of both staves to be drawn. The expected log holds each
    // barline once, so the upper staff's calls must have drawn nothing.
    for (const CZAZStaff* pStaff : pLine->GetStaves()) {
        for (int index : pStaff->GetBarlineRects()) {
            CStaffRect& rect = score.GetStaffRects()[index];
            rect.GetChunk()->Draw(&dc, &rect, 0, false);
        }
    }
    const int first = SystemOf(builder.Part(0), 0)->GetBegBarline()->GetNumber();
    std::vector<std::string> expected{"barline 1 start"};
    if (first > 0)
        expected.push_back("number " + std::to_string(first));
    expected.insert(expected.end(), {"barline 2", "ending 5", "barline 5 end"});
    EXPECT_EQ(dc.log, expected);
}

TEST(PageTest, ClosestStaffKeepsTheUpperLineOnTies)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Width(0, 6000).Width(1, 6000);
    builder.PageTemplate(0, 7000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    ASSERT_EQ(pPage->GetSystems().size(), 2u);
    CZAZStaff* pUpper = pPage->GetSystems()[0]->GetStaves().front();
    CZAZStaff* pLower = pPage->GetSystems()[1]->GetStaves().front();
    pUpper->SetStaffRect(CRect(0, 1000, 6000, 2000));
    pLower->SetStaffRect(CRect(0, 3000, 6000, 4000));
    CScoreDC dc;
    CZAZStaff* pStaff = nullptr;
    CZAZSystem* pLine = nullptr;
    // y 2500 lies 500 from both rectangles, and the tie goes to the upper line. At 2501 the
    // distances are 501 and 499, so the lower staff wins.
    EXPECT_TRUE(pPage->FindClosestStaffForPoint(CPoint(100, 2500), dc, pStaff, pLine));
    EXPECT_EQ(pStaff, pUpper);
    EXPECT_EQ(pLine, pPage->GetSystems()[0]);
    EXPECT_TRUE(pPage->FindClosestStaffForPoint(CPoint(100, 2501), dc, pStaff, pLine));
    EXPECT_EQ(pStaff, pLower);
}

// A new drum-style score: its template writes its instructions as a text high over the first
// staff. The first line stands low enough under the title and composer for the text's top to
// clear them, the text keeping its place over the staff.
TEST(PageTest, TheFirstLinesTextsStandUnderTheTitleAndComposer)
{
    test::TestScoreDocument document;
    CScore score;
    const CNewScoreTemplates templates;
    ASSERT_TRUE(
        test::CreateNewScore(score, document, templates, templates.FindTemplateById(CString("IDR_ST_SYSTEM_DRUM"))));
    CPart& part = *score.GetParts()[0];
    ASSERT_FALSE(part.GetPages().empty());
    const CZAZPage& page = *part.GetPages()[0];
    ASSERT_GT(page.GetTitleHeight(), 0);
    ASSERT_FALSE(page.GetSystems().empty());
    const CZAZSystem& line = *page.GetSystems().front();
    const CZAZStaff* pTop = line.GetStaves().front();
    const int64_t header = int64_t{page.GetPageInfo().topMargin} + page.GetTitleHeight() + page.GetComposerHeight();
    // The staff's top line is step 8 of its own staff, a line distance two steps.
    const int64_t topLine = line.GetTopPosOnPageForStaff(pTop);
    int nTexts = 0;
    for (const CMeasure* pMeasure : pTop->GetMeasures()) {
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            const auto* pText = dynamic_cast<const CTextChunk*>(pChunk);
            if (pText == nullptr)
                continue;
            ++nTexts;
            // 0x800800 stands for step 8, the staff's top line, with 256 units to a step and so
            // 512 to a line distance. A base of 0x800C00 is 1024 above it, two line distances up.
            // The mask drops the bits over the low 24 before the subtraction, and the result is
            // negative for a text under the top line.
            const int64_t rise =
                (int64_t{pText->GetBasePitchEx() & 0xFFFFFF} - 0x800800) * pTop->GetLineDistance() / 512;
            // y grows downwards on the page, so the text's top is the staff's top line less the
            // rise, and it must not lie above the header's bottom.
            EXPECT_GE(topLine - rise, header) << "the text's top over the header's bottom";
        }
    }
    EXPECT_GT(nTexts, 0) << "the template's instructions";
}

TEST(PageTest, PageNumberAlignmentAndTitle)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1, "Violin");
    builder.AddPart(1, 1, "");
    CScore& score = builder.Finish();
    score.SetTitle(CString("Suite"));
    CPageInfo left;
    left.position = kPageLeft;
    CPageInfo unset;
    const CZAZPage leftPage(left, 0, &builder.Part(0));
    const CZAZPage otherPage(unset, 1, &builder.Part(1));
    struct Case
    {
        int32_t position;
        int onLeft;
        int onOther;
    };
    // 0, 1 and 2 give the same place on both pages. 3 and 4 mirror each other: the number changes
    // sides between the left page and the one with no side set. 7 gives 0, like 2.
    for (const Case& c :
         {Case{0, -1, -1}, Case{1, 1, 1}, Case{2, 0, 0}, Case{3, 1, -1}, Case{4, -1, 1}, Case{7, 0, 0}}) {
        EXPECT_EQ(leftPage.GetPageNumberAlignment(c.position), c.onLeft) << c.position;
        EXPECT_EQ(otherPage.GetPageNumberAlignment(c.position), c.onOther) << c.position;
    }
    // The score has two parts, so the part's name is added to the title; an empty name leaves out
    // the dash as well.
    EXPECT_EQ(std::string(leftPage.GetTitleText().GetString()), "Suite - Violin");
    EXPECT_EQ(std::string(otherPage.GetTitleText().GetString()), "Suite");
}

} // namespace
} // namespace vq
