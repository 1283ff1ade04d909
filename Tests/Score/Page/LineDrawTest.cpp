// A laid-out page draws its furniture, staves, symbols and barlines; measures lay out the
// rectangles of the signatures they show on their line.
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::PlacedScoreBuilder;
using test::RecordingScoreDC;
using test::WholeScoreBuilder;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Two staves, named, with clefs, a meter and one chord, on one page of one line.
void BuildSmallScore(WholeScoreBuilder& builder)
{
    auto& grid = builder.AddPart(2, 2);
    grid.Width(0, 6000).Width(1, 6000);
    for (int column = 0; column < 2; ++column)
        grid.Measure(1, column)->Show(nullptr, true);
    grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
    grid.Chord(0, 0, 16384, 0, 4, 0, {0x88004});
    grid.Staff(0)->SetNameDirect(CString("Violin"));
    grid.Staff(1)->SetNameDirect(CString("Cello"));
    builder.PageTemplate(0, 12000, 30000);
}

TEST(LineDrawTest, OneLaidOutPageDrawsAsRecorded)
{
    PlacedScoreBuilder builder;
    BuildSmallScore(builder);
    CScore& score = builder.Finish();
    builder.Document().SetPropertyValue_int(CZAZSystem::kPropShowPartNames, 1);
    builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
    score.RearrangePages(nullptr);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    ASSERT_NE(pPage, nullptr);
    RecordingScoreDC dc;
    pPage->CalculateSelf(dc);
    pPage->Draw(dc, nullptr, nullptr);
    // Registration, furniture, each staff's lines (measure by measure, at the running x) with
    // its ledger lines, then the symbols smallest first, and the barlines once.
    EXPECT_EQ(Joined(dc.Drawn()), R"(CalculatePage(0, 12000, 30000, 0, 0, 0, 0, 0, 0, false)
CalculateStaff(0, 0, 2286, 609, 2286, 2, false, false, true, false, false, 0x8008, 0x8000)
CalculateStaff(1, 0, 2286, 609, 2286, 2, false, false, false, true, false, 0x8008, 0x8000)
PageRectangle(0, false)
DrawPageNumber(0, false, 0, 0, 0, 0, 1)
DrawStaffName("Violin", 0, false)
DrawStaffName("Cello", 0, false)
DrawStaffLine(0, 0x8000, 6000)
DrawStaffLine(0, 0x8002, 6000)
DrawStaffLine(0, 0x8004, 6000)
DrawStaffLine(0, 0x8006, 6000)
DrawStaffLine(0, 0x8008, 6000)
DrawStaffLine(6000, 0x8000, 6000)
DrawStaffLine(6000, 0x8002, 6000)
DrawStaffLine(6000, 0x8004, 6000)
DrawStaffLine(6000, 0x8006, 6000)
DrawStaffLine(6000, 0x8008, 6000)
DrawLedgerLines(4826, 2147483647, 0, 32772, 32772, 0, 32768, 32776)
DrawStaffLine(0, 0x8000, 6000)
DrawStaffLine(0, 0x8002, 6000)
DrawStaffLine(0, 0x8004, 6000)
DrawStaffLine(0, 0x8006, 6000)
DrawStaffLine(0, 0x8008, 6000)
DrawStaffLine(6000, 0x8000, 6000)
DrawStaffLine(6000, 0x8002, 6000)
DrawStaffLine(6000, 0x8004, 6000)
DrawStaffLine(6000, 0x8006, 6000)
DrawStaffLine(6000, 0x8008, 6000)
DrawStem(4826, 4, 0x88004, 0x88004, -1792, 0, 0, false)
DrawStemArticulation(5168, 0x88007, 0x87ffa, marks, 0)
DrawNotehead(4826, 4, 0x88004, 0, 0)
DrawTimeSignature(3044, 4, 4, false)
DrawClef(1, 304, 32770, false)
DrawTimeSignature(3044, 4, 4, false)
DrawClef(2, 304, 32774, false)
DrawBarline(1, true, false)
DrawBarline(1, false, false)
DrawBarlineNumber(1)
DrawBarline(1, false, true)
)");
}

// The first line of a one-staff part whose systems fall on lines of their own (or share one).
struct OneStaffLines
{
    explicit OneStaffLines(int32_t nPageWidth, bool bKeyChange = false)
    {
        auto& grid = builder.AddPart(1, 2);
        grid.Width(0, 6000).Width(1, 6000);
        grid.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 2).Time(0, 4, 4);
        if (bKeyChange)
            grid.Key(0, 1, 3);
        builder.PageTemplate(0, nPageWidth, 100000);
    }
    void Layout()
    {
        builder.Finish().RearrangePages(nullptr);
        for (CZAZPage* pPage : builder.Part(0).GetPages()) {
            for (CZAZSystem* pLine : pPage->GetSystems()) {
                pLine->CreateRectangles(false);
                lines.push_back(pLine);
            }
        }
    }
    // Kind flags and left edges of the rectangles of the clef, key and time signatures.
    std::vector<std::pair<int32_t, int32_t>> Signatures(size_t nLine)
    {
        std::vector<std::pair<int32_t, int32_t>> found;
        const CZAZStaff& staff = *lines.at(nLine)->GetStaves().front();
        for (int index : staff.GetObjectRects()) {
            const CStaffRect& rect = (*staff.GetRectPool())[index];
            const uint32_t tag = rect.GetChunk()->GetTag();
            if (tag == CClefChunk::kTag || tag == CKeySignatureChunk::kTag || tag == CTimeSignatureChunk::kTag)
                found.emplace_back(rect.m_nKindFlags, rect.GetRect().left);
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return found;
    }

    PlacedScoreBuilder builder;
    std::vector<CZAZSystem*> lines;
};

TEST(MeasureRectanglesTest, ClefAndKeyRepeatAtALineStartUnlessClefsShowOnTheFirstLineOnly)
{
    for (const int32_t showClefs : {0, 1}) {
        OneStaffLines score(7000);
        score.Layout();
        score.builder.Document().SetPropertyValue_int(CMeasure::kPropShowClefs, showClefs);
        ASSERT_EQ(score.lines.size(), 2u);
        score.lines[1]->CreateRectangles(false);
        const auto second = score.Signatures(1);
        // The clef carried in is laid out in mode 129, the key as a line start.
        const std::vector<std::pair<int32_t, int32_t>> expected =
            showClefs == 0 ? std::vector<std::pair<int32_t, int32_t>>{{0x81, 304}, {1, 2435}}
                           : std::vector<std::pair<int32_t, int32_t>>{{1, 2435}};
        EXPECT_EQ(second, expected) << showClefs;
        // The first line shows its own clef in mode 1, the key and the time signature.
        ASSERT_EQ(score.Signatures(0).size(), 3u);
        EXPECT_EQ(score.Signatures(0)[0].first, 1);
    }
}

TEST(MeasureRectanglesTest, AMeasureInsideALineShowsOnlyTheSignaturesBeginningThere)
{
    OneStaffLines score(13000);
    score.Layout();
    ASSERT_EQ(score.lines.size(), 1u);
    ASSERT_EQ(score.Signatures(0).size(), 3u);
    for (const auto& [kind, left] : score.Signatures(0))
        EXPECT_LT(left, 6000) << kind;
    // A new key in the second measure is laid out there, not as a line start.
    OneStaffLines changed(13000, true);
    changed.Layout();
    const auto found = changed.Signatures(0);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found.back().first, 0);
    EXPECT_GE(found.back().second, 6000);
}

TEST(MeasureDrawTest, StaffLinesHighlightAndErrors)
{
    struct Case
    {
        const char* name;
        int lines;
        uint32_t mask;
        bool selected;
        bool error;
        unsigned int flags;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"three lines, mask 2",
         3,
         2,
         false,
         false,
         0,
         {"DrawStaffLine(0, 0x8000, 6000)", "DrawStaffLine(0, 0x8004, 6000)"}},
        {"selected and wrong",
         1,
         0,
         true,
         true,
         0,
         {"FillMeasureBackground(0, 6000, 1)", "DrawStaffLine(0, 0x8000, 6000)"}},
        {"wrong", 1, 0, false, true, 0, {"FillMeasureBackground(0, 6000, 2)", "DrawStaffLine(0, 0x8000, 6000)"}},
        {"plain by bit 7", 1, 0, true, true, CMeasure::kDrawPlain, {"DrawStaffLine(0, 0x8000, 6000)"}},
    };
    for (const Case& c : cases) {
        PlacedScoreBuilder builder;
        auto& grid = builder.AddPart(1, 1);
        grid.Width(0, 6000);
        builder.PageTemplate(0, 6000, 100000);
        CMeasure* pMeasure = grid.Measure(0, 0);
        builder.Finish().RearrangePages(nullptr);
        pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, c.lines);
        pMeasure->SetFavouriteMeasureParamDirect(CMeasure::kHiddenLines, static_cast<int32_t>(c.mask));
        if (c.selected)
            pMeasure->SelectMeasure();
        pMeasure->SetError(c.error);
        RecordingScoreDC dc;
        pMeasure->Draw(&dc, c.flags, nullptr, false);
        EXPECT_EQ(dc.Drawn(), c.expected) << c.name;
    }
}

// One staff of chords at 1000, 2000 and 3000 and a rest at 4000, laid out on one line.
struct LaneScore
{
    LaneScore()
    {
        auto& grid = builder.AddPart(1, 2);
        grid.Width(0, 6000).Width(1, 6000);
        for (int32_t position : {1000, 2000, 3000})
            chords.push_back(grid.Chord(0, 0, position, 0, 4, 0, {0x88004}));
        grid.Rest(0, 0, 4000, 0, 4);
        pSecond = grid.Measure(0, 1);
        builder.PageTemplate(0, 12000, 100000);
        builder.Finish().RearrangePages(nullptr);
        pLine = builder.Part(0).GetFirstPage()->GetSystems().front();
        pLine->CreateRectangles(false);
        pStaff = pLine->GetStaves().front();
    }
    int32_t VelocityX(size_t n) const
    {
        return (*pStaff->GetVelocityPool())[pStaff->GetVelocityRects().at(n)].GetRect().left;
    }

    // A tempo deviation of the level at a position of the second measure.
    CTempoRubatoChunk* Deviation(int32_t nPosition, int32_t nPermill)
    {
        auto* pChunk = new CTempoRubatoChunk(builder.Document().GetIDGen()->GetNewID());
        pChunk->SetLogicalPos(nPosition);
        pChunk->SetData(nPermill);
        pSecond->InsertChunk(pChunk);
        return pChunk;
    }

    PlacedScoreBuilder builder;
    CMeasure* pSecond = nullptr;
    std::vector<CStemChunk*> chords;
    CZAZSystem* pLine = nullptr;
    CZAZStaff* pStaff = nullptr;
};

TEST(ControllerLanesTest, VelocitiesFollowALineDrawnOverTheLane)
{
    LaneScore score;
    score.pStaff->CalculateGrctControllersPitchesRectangles();
    // Chords get a bar; the rest does not.
    ASSERT_EQ(score.pStaff->GetVelocityRects().size(), 3u);
    const int32_t x0 = score.VelocityX(0) + 2;
    const int32_t x2 = score.VelocityX(2) + 2;
    ASSERT_EQ(score.VelocityX(1) + 2 - x0, x2 - (score.VelocityX(1) + 2));
    EXPECT_EQ(score.pStaff->FindGrctVelocityControllerVerticalEvent(x0 - 2, 0x8800000), score.chords[0]->GetVE());
    EXPECT_EQ(score.pStaff->FindGrctVelocityControllerVerticalEvent(x0 + 5, 0x8800000), nullptr);
    // From the bottom of the band at the first bar to its top at the last, in drawing terms
    // (with the staff flag): 0, 64 and 128, which the notes keep within 127.
    EXPECT_TRUE(score.pStaff->UpdateGrctControllerVerticalEvents(nullptr, x2, 0x8800F00, x0, 0x87FF900));
    std::vector<int> velocities;
    for (const CStemChunk* pChord : score.chords)
        velocities.push_back(pChord->GetVE()->GetVelocity());
    EXPECT_EQ(velocities, (std::vector<int>{0, 64, 127}));
    EXPECT_FALSE(score.pStaff->UpdateGrctControllerVerticalEvents(nullptr, x0, 0x87FF900, x0, 0x8800F00));

    RecordingScoreDC dc;
    score.pStaff->DrawVelocityControllers(dc);
    ASSERT_EQ(dc.Drawn().size(), 3u);
    // The bar of the middle chord stands 2 left of its chord, at velocity 64.
    EXPECT_EQ(dc.Drawn()[1],
              "DrawVLineForGrctController(" + std::to_string(score.VelocityX(1) + 2) + ", 0x7ff900, 0x800400, 33023)");
}

TEST(ControllerLanesTest, ADynamicSpreadsOverUnmarkedChordsOnly)
{
    LaneScore score;
    std::vector<CStemChunk*> stems = score.chords;
    for (size_t i = 0; i < stems.size(); ++i)
        stems[i]->GetVE()->SetTimePos(static_cast<int32_t>(i) * 43008);
    stems[0]->GetVE()->SetVelocity(nullptr, 85);
    stems[1]->GetVE()->SetVelocity(nullptr, 85);
    stems[2]->GetVE()->SetVelocity(nullptr, 90);
    std::map<int, int32_t> table;
    score.pStaff->FillTableForDynamicChunks(stems, 40, 40, table);
    EXPECT_TRUE(table.empty());
    score.pStaff->FillTableForDynamicChunks(stems, 40, 100, table);
    std::vector<int32_t> levels;
    for (const CStemChunk* pStem : stems)
        levels.push_back(
            (table.at(score.pStaff->FindStaffRectForVerticalEvent(pStem->GetVE())) - CZAZStaff::kLaneBottom)
            / CZAZStaff::kLaneVelocityStep);
    EXPECT_EQ(levels, (std::vector<int32_t>{40, 70, 90}));
    // A diminuendo counts down.
    table.clear();
    score.pStaff->FillTableForDynamicChunks(stems, 100, 40, table);
    EXPECT_EQ(table.at(score.pStaff->FindStaffRectForVerticalEvent(stems[1]->GetVE())),
              CZAZStaff::GetLaneYForVelocity(70));
}

TEST(ControllerLanesTest, TempoCurveRunsOverTheLineAndContinuesOnTheNext)
{
    LaneScore score;
    RecordingScoreDC flat;
    score.pStaff->DrawTempoControllers(flat, nullptr);
    EXPECT_EQ(flat.Drawn(), (std::vector<std::string>{"DrawHLineForGrctController(0, 12000, 0x800400)"}));

    // Two deviations at one x: the one found later goes first.
    score.Deviation(1000, 150);
    const CTempoRubatoChunk* pDown = score.Deviation(1000, -150);
    score.pStaff->CalculateGrctControllersTempoRectangles();
    const auto& rects = score.pStaff->GetTempoRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ((*score.pStaff->GetTempoPool())[rects[0]].GetChunk(), pDown);
    RecordingScoreDC dc;
    score.pStaff->DrawTempoControllers(dc, nullptr);
    const int32_t x = (*score.pStaff->GetTempoPool())[rects[0]].GetRect().left;
    const std::string at = std::to_string(x);
    EXPECT_EQ(dc.Drawn(), (std::vector<std::string>{
                              "DrawHLineForGrctController(0, " + at + ", 0x800400)",
                              "DrawVLineForGrctController(" + at + ", 0x800400, 0x7ff900, 33023)",
                              "DrawHLineForGrctController(" + at + ", " + at + ", 0x7ff900)",
                              "DrawVLineForGrctController(" + at + ", 0x7ff900, 0x800f00, 33023)",
                              "DrawHLineForGrctController(" + at + ", 12000, 0x800f00)",
                          }));

    // A line without tempo symbols continues at the last level of the line before.
    LaneScore next;
    RecordingScoreDC continued;
    next.pStaff->DrawTempoControllers(continued, score.pStaff);
    EXPECT_EQ(continued.Drawn(), (std::vector<std::string>{"DrawHLineForGrctController(0, 12000, 0x800f00)"}));
}

TEST(ControllerLanesTest, TheLineDrawsTheLanesTheViewAsksFor)
{
    LaneScore score;
    CLineDrawState state;
    state.bVelocityLane = true;
    state.bTempoLane = true;
    RecordingScoreDC dc;
    score.pLine->Draw(dc, &state, nullptr);
    size_t velocity = 0;
    size_t tempo = 0;
    for (const std::string& call : dc.Drawn()) {
        velocity += call.rfind("DrawVLineForGrctController", 0) == 0;
        tempo += call.rfind("DrawHLineForGrctController", 0) == 0;
    }
    EXPECT_EQ(velocity, 3u);
    EXPECT_EQ(tempo, 1u);
    RecordingScoreDC plain;
    score.pLine->Draw(plain, nullptr, nullptr);
    for (const std::string& call : plain.Drawn())
        EXPECT_EQ(call.find("Grct"), std::string::npos) << call;
}

} // namespace
} // namespace vq
