// What a view asks of laid-out lines and their staves: hit tests, property buttons, merges,
// voice tables, staff edits on one line, taking a staff off a line, and the page lookups.
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::PlacedOperationTestDocument;
using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

CZAZSystem* FirstLine(CPart& part)
{
    return part.GetFirstPage()->GetSystems().front();
}

// Lays the built score out on pages 7000 wide and all but endless.
CScore& LaidOut(WholeScoreBuilder& builder)
{
    // Width 7000 decides the line breaks for the callers: two systems of 3000 fill 6000, and a
    // third would make 9000, so it opens a new line. The template is set before Finish so that the
    // layout that follows reads it.
    builder.PageTemplate(0, 7000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    return score;
}

// Answers drawing y 100-199 as the steps of the current staff when it is the one given, and as
// the staff below otherwise; records the view marks.
class HitDC : public CScoreDC
{
public:
    const CZAZStaff* pOwner = nullptr;
    uint32_t GetStaffPitchNumber(int32_t y) const override
    {
        // One step for each 10 units, so y 180 gives 0x8008 and y 190 gives 0x8009. The division
        // truncates toward zero: y 91 to 99 still counts as the bottom step, and y 80 falls two
        // steps under it.
        const uint32_t step = static_cast<uint32_t>(CZAZStaff::kBottomStep + (y - 100) / 10);
        // The flag, not the step, tells the page's search whose staff this is: for the same y,
        // pOwner gets its own flag and another staff gets 0x10000.
        return (GetCurrentStaff() == pOwner ? NotePitch::kOwnStaff : 0x10000u) | step;
    }
    // The returned square of 10 by 10 is what the line later tests points against, so y + 5 hits a
    // button drawn at y.
    CRect DrawStaffPropRect(int32_t x, int32_t y) override
    {
        log.push_back("button " + std::to_string(x) + " " + std::to_string(y));
        return CRect(x, y, x + 10, y + 10);
    }
    void DrawSystemRect(const CRect& rect) override { log.push_back("system " + Text(rect)); }
    void DrawSpacings(const CRect& rect) override { log.push_back("spacing " + Text(rect)); }
    static std::string Text(const CRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
               + std::to_string(r.bottom);
    }
    std::vector<std::string> log;
};

TEST(LineToolsTest, StaffHitsFollowTheRectanglesAndTheSteps)
{
    PlacedScoreBuilder builder;
    builder.AddPart(2, 1).Measure(1, 0)->Show(nullptr, true);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    CZAZSystem* pLine = FirstLine(builder.Part(0));
    ASSERT_EQ(pLine->GetStaves().size(), 2u);
    CZAZStaff* pUpper = pLine->GetStaves()[0];
    CZAZStaff* pLower = pLine->GetStaves()[1];
    // The rectangles are set by hand in place of drawing. Each is 80 units high, and the gap from
    // 180 to 300 belongs to neither staff.
    pUpper->SetStaffRect(CRect(0, 100, 6000, 180));
    pLower->SetStaffRect(CRect(0, 300, 6000, 380));
    EXPECT_EQ(pLine->GetStaffForPoint(CPoint(10, 150)), 0);
    EXPECT_EQ(pLine->GetStaffForPoint(CPoint(10, 350)), 1);
    EXPECT_EQ(pLine->GetStaffForPoint(CPoint(10, 250)), -1);

    HitDC dc;
    CZAZStaff* pStaff = nullptr;
    CZAZSystem* pFound = nullptr;
    // Steps 0x8000 to 0x8008 of the staff's own flag, at a page x on the staff (edges included).
    dc.pOwner = pLower;
    // Both coordinates lie on an edge: x 6000 is the staff's right side and y 180 is step 0x8008,
    // the last one accepted. The lower staff is found although y 180 lies in the upper one's
    // rectangle, because the steps from the drawing context decide the vertical match.
    EXPECT_TRUE(pPage->FindStaffForPoint(CPoint(6000, 180), dc, pStaff, pFound));
    EXPECT_EQ(pStaff, pLower);
    EXPECT_EQ(pFound, pLine);
    // Cleared first, so the null check at the end shows that the three misses report no staff.
    pStaff = nullptr;
    EXPECT_FALSE(pPage->FindStaffForPoint(CPoint(6001, 180), dc, pStaff, pFound));
    EXPECT_FALSE(pPage->FindStaffForPoint(CPoint(100, 190), dc, pStaff, pFound)); // step 0x8009
    EXPECT_FALSE(pPage->FindStaffForPoint(CPoint(100, 80), dc, pStaff, pFound));  // below the bottom line
    EXPECT_EQ(pStaff, nullptr);
}

TEST(LineToolsTest, PropertyButtonsAndViewMarks)
{
    PlacedScoreBuilder builder;
    builder.AddPart(2, 1).Measure(1, 0)->Show(nullptr, true);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = FirstLine(builder.Part(0));
    CScoreDC plain;
    pLine->CalculateSelf(plain);
    pLine->GetStaves()[0]->SetStaffRect(CRect(0, 100, 6000, 180));
    pLine->GetStaves()[1]->SetStaffRect(CRect(0, 300, 5000, 380));
    HitDC dc;
    pLine->DrawStaffPropRects(dc);
    pLine->DrawSystemHighlight(dc);
    pLine->DrawSpacing(dc);
    // From the top of the line to the middle of the lower staff: half the upper staff down to its
    // middle, half to its bottom line, 2286 below it, 2286 above the next and half of that staff,
    // 8226 in total.
    const int32_t second = 1218 + 1218 + 2286 + 2286 + 1218;
    // Both marks run from the upper staff's top left corner to the lower staff's bottom right, so
    // the right side is 5000 and not the upper staff's 6000.
    EXPECT_EQ(dc.log, (std::vector<std::string>{"button 0 1218", "button 0 " + std::to_string(second),
                                                "system 0,100,5000,380", "spacing 0,100,5000,380"}));
    // Hits the square drawn at y 8226, which reaches to 8236. The button leads back to the staff
    // of the part that it stands for.
    const CStaffPropRect* pButton = pLine->FindPropStaffRect(CPoint(5, second + 5));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_pStaff, builder.Part(0).GetSystemManager()->GetStaffRef(1));
    EXPECT_EQ(pLine->FindPropStaffRect(CPoint(50, 50)), nullptr);
    EXPECT_EQ(pLine->FindPropStaffRect(builder.Part(0).GetSystemManager()->GetStaffRef(0))->m_y, 1218);
}

// Systems of 3000 on a width of 7000 give lines of two and one. A merge asks for a neighbour in
// its direction, so the first line fails upwards and the last one downwards.
TEST(LineToolsTest, MergingNeedsANeighbouringLine)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 3);
    for (int i = 0; i < 3; ++i)
        grid.Width(i, 3000);
    LaidOut(builder);
    const auto& lines = builder.Part(0).GetFirstPage()->GetSystems();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]->MergeWithPrevSystem(nullptr));
    EXPECT_FALSE(lines[1]->MergeWithNextSystem(nullptr));
    // The second line holds one system: the first line's second finds no partner.
    EXPECT_FALSE(lines[0]->MergeWithNextSystem(nullptr));
}

TEST(LineToolsTest, VoiceTableOfTheLineAndRemovingUnmarkedVoices)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    // Voice 0 is used in the first measure and voice 1 in the second, so the table has to be
    // gathered over the whole line, not from one measure.
    grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
    grid.Chord(0, 1, 0, 1, 4, 0, {0x88004});
    grid.Width(0, 3000).Width(1, 3000);
    LaidOut(builder);
    CZAZSystem* pLine = FirstLine(builder.Part(0));
    int table[CZAZSystem::kVoiceTableRows][4];
    // The 7 would show in an entry that GetVoiceUsage leaves unwritten, so the zeros checked below
    // were really stored.
    std::fill(&table[0][0], &table[0][0] + CZAZSystem::kVoiceTableRows * 4, 7);
    pLine->GetVoiceUsage(table);
    EXPECT_EQ(std::vector<int>(table[0], table[0] + 4), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(table[1][0], 0);
    // A zero marks the voice for removal and a one keeps it: voice 1 goes from the second measure,
    // voice 0 stays.
    table[0][1] = 0;
    pLine->RemoveVoice(nullptr, table, false);
    EXPECT_TRUE(pLine->GetStaves().front()->ContainsVoice(0));
    EXPECT_FALSE(pLine->GetStaves().front()->ContainsVoice(1));
}

TEST(LineStaffEditsTest, DistancesChunksAndLyricLinesOfTheLine)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 3);
    grid.Width(0, 3000).Width(1, 3000).Width(2, 3000);
    CVerticalEventChunk* pSecond = grid.Event(0, 1, 0);
    grid.Lyric(0, 1, 0, 1, "la");
    grid.Measure(0, 1)->RecalculateNumLyricLines();
    CMeasure* pOffTheLine = grid.Measure(0, 2);
    LaidOut(builder);
    CZAZStaff& staff = *FirstLine(builder.Part(0))->GetStaves().front();
    ASSERT_EQ(staff.GetMeasures().size(), 2u);
    EXPECT_TRUE(staff.IsMelodyStaff());
    EXPECT_FALSE(staff.IsPercussionStaff());
    // The walk crosses from the empty first measure into the second, and back.
    EXPECT_EQ(staff.FindFirstVeInStaff(), pSecond);
    // A null start makes the backward walk begin at the end of the line, so it meets the last
    // event first.
    EXPECT_EQ(staff.GetPrevChunk(nullptr, CVerticalEventChunk::kTag), pSecond);
    EXPECT_EQ(staff.GetNextChunk(pSecond, CVerticalEventChunk::kTag), nullptr);
    EXPECT_TRUE(staff.HasLyric());
    EXPECT_EQ(staff.GetNumLyricLines(), 2);
    EXPECT_FALSE(staff.IsLyricLineEmpty(1));
    EXPECT_TRUE(staff.IsLyricLineEmpty(0));

    // A drag in progress writes the line staff's own distance straight into its measures.
    const int32_t top = staff.GetTopDistance();
    staff.ChangeTopDistanceBy(-100);
    EXPECT_EQ(staff.GetTopDistance(), top - 100);
    for (const CMeasure* pMeasure : staff.GetMeasures())
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), top - 100);
    staff.SetTopDistance(nullptr, 1000);
    staff.SetLineDistance(nullptr, 500);
    staff.SetBottomDistance(nullptr, 1500);
    for (const CMeasure* pMeasure : staff.GetMeasures()) {
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), 1000);
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), 500);
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance), 1500);
    }
    // The measure off the line keeps its distances.
    EXPECT_NE(pOffTheLine->GetFavouriteMeasureParam(CMeasure::kLineDistance), 500);
}

TEST(LineStaffEditsTest, RemovingTheLastStaffHandsItsTextsUpAndUndoesAsBytes)
{
    PlacedOperationTestDocument document;
    auto& grid = document.Builder().AddPart(3, 1);
    grid.Measure(1, 0)->Show(nullptr, true);
    grid.Measure(2, 0)->Show(nullptr, true);
    grid.Ossia(1, STAFF_OSSIA_ABOVE);
    grid.Place<CTextChunk>(2, 0, 500);
    grid.Chord(2, 0, 0, 0, 4, 0, {0x88004});
    document.Finish();
    // The edit starts from a line staff, so the lines must exist before the recorded step begins.
    document.Part(0)->RearrangePages();
    test::ExpectUndoRedoBytes(
        document,
        [](OperationTestDocument& doc, CScoreOperator& op) {
            CZAZSystem* pLine = FirstLine(*doc.Part(0));
            ASSERT_EQ(pLine->GetStaves().size(), 3u);
            pLine->GetStaves().back()->Remove(&op);
        },
        "delete staff from the line");
    // The text skipped the ossia above and went to the normal staff; the staff and its ossia
    // are hidden and empty.
    EXPECT_NE(document.Find<CTextChunk>(document.Measure(0, 0)), nullptr);
    EXPECT_EQ(document.Find<CTextChunk>(document.Measure(2, 0)), nullptr);
    EXPECT_EQ(document.Find<CVerticalEventChunk>(document.Measure(2, 0)), nullptr);
    EXPECT_FALSE(document.Measure(2, 0)->IsShown());
    EXPECT_FALSE(document.Measure(1, 0)->IsShown());
    EXPECT_TRUE(document.Measure(0, 0)->IsShown());
}

TEST(PageToolsTest, PagesPartsAndScoreAnswerAboutTheLayout)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 3);
    // Each system of 6000 fills a line of its own, and the page height set below, 7008, is the
    // height of one line. That gives the first part three pages of one line each.
    for (int i = 0; i < 3; ++i)
        grid.Width(i, 6000);
    CBarlineChunk* pSecondLineStart = grid.GetBarline(1);
    CBarlineChunk* pThirdLineStart = grid.GetBarline(2);
    CBarlineChunk* pClosing = grid.GetBarline(3);
    builder.AddPart(1, 1);
    builder.PageTemplate(0, 7000, 7008);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CPart& part = builder.Part(0);
    ASSERT_EQ(part.GetNumberOfPages(), 3);
    EXPECT_EQ(score.GetPageNum(part.GetPage(2)), 2);
    // Page numbers run on through the score: the first part uses 0 to 2, so the second part begins
    // at 3.
    EXPECT_EQ(score.GetPageNum(builder.Part(1).GetFirstPage()), 3);
    EXPECT_EQ(score.GetPageNum(nullptr), -1);
    EXPECT_TRUE(part.IsFirst(part.GetPage(0)));
    EXPECT_EQ(part.FindMeasureByNumber(pThirdLineStart->GetNumber()),
              FirstLine(part)->GetNextZAZSystem()->GetNextZAZSystem());
    EXPECT_EQ(part.GetMaximalWidth(), part.GetSystemManager()->CalculateMaximalWidth());
    EXPECT_EQ(std::string(part.GetPage(0)->GetTemplateSizeDescription().GetString()),
              part.GetPage(0)->GetPageInfo().GetSizeDescription());

    // Only the barline that opens a line has a line-start rectangle.
    for (int n = 0; n < 3; ++n) {
        // IsFirstInZAZSystem looks for a line-start rectangle, so the rectangles of the lines are
        // made before it is asked.
        CZAZSystem* pLine = part.GetPage(n)->GetSystems().front();
        pLine->CreateRectangles(false);
    }
    CZAZSystem* pFound = nullptr;
    EXPECT_TRUE(pSecondLineStart->IsFirstInZAZSystem(pFound));
    EXPECT_EQ(pFound, part.GetPage(1)->GetSystems().front());
    EXPECT_FALSE(pClosing->IsFirstInZAZSystem(pFound));

    // The part draws its first page only.
    test::RecordingScoreDC dc;
    part.Draw(dc, nullptr, nullptr);
    size_t pages = 0;
    for (const std::string& call : dc.Drawn())
        pages += call.rfind("PageRectangle(", 0) == 0;
    EXPECT_EQ(pages, 1u);

    // No image tied to a page.
    CString path;
    int imagePage = -1;
    EXPECT_FALSE(part.GetPage(0)->GetAssociatedImageData(path, imagePage));
}

TEST(PageToolsTest, StaffTakenOffTheLinesFromASystemOn)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(2, 2);
    grid.Width(0, 6000).Width(1, 6000);
    grid.Measure(1, 0)->Show(nullptr, true);
    grid.Measure(1, 1)->Show(nullptr, true);
    // The pointers are taken before the builder finishes, while the grid can still be asked by row
    // and column.
    CStaff* pStaff = grid.Staff(1);
    CMeasure* pKept = grid.Measure(1, 0);
    CMeasure* pHidden = grid.Measure(1, 1);
    LaidOut(builder);
    // The last argument is the first system affected: system 0, on the line before, keeps the
    // staff.
    builder.Part(0).RemoveAllZAZStaffsForStaff(nullptr, pStaff, 1);
    EXPECT_TRUE(pKept->IsShown());
    EXPECT_FALSE(pHidden->IsShown());
}

TEST(LineTest, CourtesyKeySignatureAddsItsWidthAndAGap)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Width(0, 6000).Width(1, 6000).Key(0, 0, 1).Key(0, 1, 3);
    CKeySignatureChunk* pNext = grid.Measure(0, 1)->GetKeySignature();
    ASSERT_NE(pNext, nullptr);
    pNext->Set(3, CKeySignatureChunk::kSharps, true);
    LaidOut(builder);
    const CZAZSystem* pFirst = FirstLine(builder.Part(0));
    const int32_t a = pFirst->GetStaves().front()->GetLineDistance();
    const CZAZSystemReferenceData& last = pFirst->GetReferences().back();
    // No time signature changes, so its position stays 0, and the end zone is the key signature's
    // width with half a line distance beside it.
    EXPECT_EQ(last.courtesyTimePos, 0);
    EXPECT_EQ(last.courtesyKeyPos, pNext->GetWidth(a, true));
    EXPECT_EQ(last.endWidth, pNext->GetWidth(a, true) + a / 2);
}

TEST(PageTest, AOnePartScoreShowsOnlyItsTitle)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1, "Violin");
    CScore& score = builder.Finish();
    score.SetTitle(CString("Suite"));
    score.RearrangePages(nullptr);
    EXPECT_EQ(std::string(builder.Part(0).GetFirstPage()->GetTitleText().GetString()), "Suite");
}

TEST(LineStaffTest, BarlinesWithoutAClipDrawInPrintedBlack)
{
    PlacedScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    CZAZSystem* pLine = FirstLine(builder.Part(0));
    pLine->CreateRectangles(false);
    CZAZStaff& staff = *pLine->GetStaves().front();
    const CRect clip(-100000, -100000, 100000, 100000);
    // The cast gives both entries the same type, which the braced list needs. The clip reaches far
    // beyond the line, so the two passes differ in having a clip and not in what it cuts off.
    for (const CRect* pClip : {static_cast<const CRect*>(nullptr), &clip}) {
        test::RecordingScoreDC dc;
        staff.DrawBarlines(dc, pClip);
        ASSERT_FALSE(dc.calls.empty());
        EXPECT_EQ(dc.calls.front(), pClip ? "SetDefaultColor(8, -1)" : "SetDefaultColor(136, -1)");
    }
}

TEST(LineToolsTest, TheViewsMarksGoOverItsCurrentLineOnly)
{
    PlacedScoreBuilder builder;
    auto& grid = builder.AddPart(1, 2);
    grid.Width(0, 6000).Width(1, 6000);
    LaidOut(builder);
    CZAZPage* pPage = builder.Part(0).GetFirstPage();
    ASSERT_EQ(pPage->GetSystems().size(), 2u);
    CLineDrawState state;
    state.pCurrentPage = pPage;
    // The second line is the current one, so marks drawn on the first as well would add entries to
    // the log.
    state.pCurrentLine = pPage->GetSystems()[1];
    state.bSystemHighlight = true;
    state.bSpacing = true;
    state.bPropertiesMode = true;
    const auto kinds = [](const std::vector<std::string>& log) {
        std::vector<std::string> words;
        for (const std::string& entry : log)
            words.push_back(entry.substr(0, entry.find(' ')));
        return words;
    };
    HitDC dc;
    pPage->CalculateSelf(dc);
    pPage->Draw(dc, &state, nullptr);
    EXPECT_EQ(kinds(dc.log), (std::vector<std::string>{"system", "spacing", "button"}));
    // The buttons keep where they were drawn, for the hit test.
    EXPECT_NE(state.pCurrentLine->FindPropStaffRect(CPoint(5, 1218 + 5)), nullptr);

    HitDC plain;
    pPage->Draw(plain, nullptr, nullptr);
    // The current line is still set, and highlight and spacing are still on, so it is the missing
    // current page that keeps them from being drawn.
    state.pCurrentPage = nullptr;
    state.bPropertiesMode = false;
    pPage->Draw(plain, &state, nullptr);
    EXPECT_TRUE(plain.log.empty());
}

} // namespace
} // namespace vq
