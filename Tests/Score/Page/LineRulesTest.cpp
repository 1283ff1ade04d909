// Rules of a line that files and users rely on as they are: how a tablature staff counts in the
// zones, and which barlines show their measure numbers.
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/BarlineChunkDraw.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

TEST(LineRulesTest, TablatureCountsAThirdInTheBeginningZonesAndInFullAtTheEnd)
{
    // A third of this, 1000, must exceed the normal staff's 609, or the normal staff would decide
    // the beginning zones and the test would no longer see the tablature.
    constexpr int32_t kTabDistance = 3000;
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(2, 2);
    // Two measures of 6000 exceed the 7000 page width set below, so each gets a line of its own.
    // The change to 3/4 then falls on a line break, which puts a courtesy meter at the end of the
    // first line.
    grid.Width(0, 6000).Width(1, 6000).Time(0, 4, 4).Time(1, 3, 4);
    for (int column = 0; column < 2; ++column) {
        grid.Measure(1, column)->Show(nullptr, true);
        grid.Measure(1, column)->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, kTabDistance);
    }
    grid.Tablature(1, 0);
    builder.PageTemplate(0, 7000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    const auto& lines = builder.Part(0).GetFirstPage()->GetSystems();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0]->GetStaves().size(), 2u);
    ASSERT_TRUE(lines[0]->GetStaves()[1]->IsTabulature());
    const CZAZSystemReferenceData& reference = lines[0]->GetReferences().front();
    // The normal staff's 609 is below a third of the tablature's 3000.
    EXPECT_EQ(reference.clefPos, kTabDistance / 3 / 2);
    // The end zones take the full distance: 2 * 3000 = 6000, where a third would give 2000.
    EXPECT_EQ(reference.courtesyTimePos, 2 * kTabDistance);
    EXPECT_EQ(reference.endWidth, 2 * kTabDistance);
}

// Records the measure numbers the barlines draw.
class NumberDC : public CScoreDC
{
public:
    void DrawBarlineNumber(int number) override { numbers.push_back(number); }
    std::vector<int> numbers;
};

TEST(LineRulesTest, MeasureNumbersFollowTheirTwoProperties)
{
    struct Case
    {
        const char* name;
        int32_t appearance; // 8243: 0 none, 1 at line starts, 2 every measure
        bool numberFirst;   // 8241
        // Indices of the barlines expected to show a number, in drawing order, not the numbers
        // themselves.
        std::vector<int> barlines;
    };
    // Barlines 0 to 3 of three systems on lines of two and one: 0 and 2 start lines, 2 also
    // ends the first line, where it shows no number.
    const Case cases[] = {
        {"every measure", 2, true, {0, 1, 2}},
        {"every measure but the first", 2, false, {1, 2}},
        {"line starts", 1, true, {0, 2}},
        {"none", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedScoreBuilder builder;
        auto& grid = builder.AddPart(1, 3);
        // Three widths of 3000 on a 7000 page put two measures on the first line (6000) and the
        // third on the next, since 9000 does not fit.
        grid.Width(0, 3000).Width(1, 3000).Width(2, 3000).FirstMeasureNumber(1);
        std::vector<const CBarlineChunk*> barlines;
        for (int n = 0; n < 4; ++n)
            barlines.push_back(grid.GetBarline(n));
        builder.PageTemplate(0, 7000, 100000);
        CScore& score = builder.Finish();
        builder.Document().SetPropertyValue_int(kPropMeasureNumbers, c.appearance);
        builder.Document().SetPropertyValue_bool(kPropNumberFirstMeasure, c.numberFirst);
        score.RearrangePages(nullptr);
        NumberDC dc;
        for (CZAZSystem* pLine : builder.Part(0).GetFirstPage()->GetSystems()) {
            // Barline 2 gets a rectangle on both lines. Were its number drawn at the line end too,
            // the first case would record four numbers instead of three.
            pLine->CreateRectangles(false);
            const CZAZStaff& staff = *pLine->GetStaves().front();
            // The staff holds indices into its rectangle pool, so each one is looked up there
            // before its chunk draws it.
            for (int index : staff.GetBarlineRects()) {
                CStaffRect& rect = (*staff.GetRectPool())[index];
                rect.GetChunk()->Draw(&dc, &rect, 0, false);
            }
        }
        std::vector<int> expected;
        for (int n : c.barlines) {
            // Expected numbers come from the barlines after layout. Requiring them to be positive
            // keeps unset zeros from matching each other.
            ASSERT_GT(barlines[static_cast<size_t>(n)]->GetNumber(), 0);
            expected.push_back(barlines[static_cast<size_t>(n)]->GetNumber());
        }
        EXPECT_EQ(dc.numbers, expected);
    }
}

// The application's "Show margins" switch, set while it lives.
class MarginsShown : public IPropertiesOwner
{
public:
    // Saves the current application owner before taking its place, so the destructor can put it
    // back. Nested instances must therefore end in reverse order.
    explicit MarginsShown(bool bShown)
    {
        InitializeProperties(false);
        CreateItem_bool(CZAZPage::kPropShowMargins, false, bShown);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    // Without this the global pointer would outlive the object it points to.
    ~MarginsShown() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

TEST(LineRulesTest, MarginsShowOnlyWhenTheApplicationSaysSo)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    for (const bool bShown : {false, true}) {
        // Must be a named object: a temporary would restore the previous owner before the page is
        // drawn. It ends with each pass, so the second pass starts from the original owner.
        const MarginsShown app(bShown);
        test::RecordingScoreDC dc;
        builder.Part(0).GetFirstPage()->DrawFurniture(dc, false);
        bool bDrawn = false;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that ignores the arguments.
        for (const std::string& call : dc.calls)
            bDrawn = bDrawn || call.rfind("DrawMargins", 0) == 0;
        EXPECT_EQ(bDrawn, bShown);
    }
}

TEST(LineRulesTest, PageNumberStandsInTheMarginItsVerticalPropertyNames)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    CPageInfo info = pPage->GetPageInfo();
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
    const std::string sides = std::to_string(info.leftMargin) + ", " + std::to_string(info.rightMargin);
    for (const int32_t vertical : {0, 1}) {
        // The pages are not arranged again after this change, so the drawing itself has to pick up
        // the new value.
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersVertical, vertical);
        test::RecordingScoreDC dc;
        pPage->DrawFurniture(dc, false);
        // The expected text stops after the side margins without a closing bracket, so any later
        // arguments are left unchecked.
        const std::string expected =
            vertical == 0 ? "DrawPageNumber(0, true, " + std::to_string(info.topMargin) + ", " + sides
                          : "DrawPageNumber(0, false, " + std::to_string(info.bottomMargin) + ", " + sides;
        // Stays empty if no page number is drawn, and the prefix check below then fails. With
        // several such calls the last one counts.
        std::string number;
        for (const std::string& call : dc.Drawn()) {
            if (call.rfind("DrawPageNumber", 0) == 0)
                number = call;
        }
        EXPECT_EQ(number.rfind(expected, 0), 0u) << number;
    }
}

TEST(LineRulesTest, AMeasureDrawsItsRepeatSignAndTheSystemsMultiMeasureRest)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 1);
    grid.Width(0, 6000).MultiRest(0, 3);
    CMeasure* pMeasure = grid.Measure(0, 0);
    pMeasure->SetRepeatLastMeasureDirect(true);
    builder.PageTemplate(0, 6000, 100000);
    builder.Finish().RearrangePages(nullptr);
    test::RecordingScoreDC dc;
    pMeasure->Draw(&dc, 0, nullptr, false);
    const std::vector<std::string> drawn = dc.Drawn();
    // Guards the size() - 2 index below, which would wrap around on a shorter list.
    ASSERT_GE(drawn.size(), 2u);
    // The sign in the middle of the measure, the rest in the middle of its inside area.
    EXPECT_EQ(drawn[drawn.size() - 2], "DrawRepeatLastMeasure(0, " + std::to_string(6000 / 2) + ")");
    // The rest is centred between the zones, not in the whole measure: a begin zone of 1000 and an
    // inside width of 3000 would give 2500, while the repeat sign stays at 3000.
    const int32_t middle = pMeasure->GetCurrentBeginZoneWidth() + pMeasure->GetCurrentInsideWidth() / 2;
    EXPECT_EQ(drawn.back(), "DrawMultiMeasureRest(0, " + std::to_string(middle) + ", 3)");
}

} // namespace
} // namespace vq
