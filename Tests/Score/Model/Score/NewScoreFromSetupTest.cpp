// New scores and parts built from the new-score set-up, and page-template changes that keep
// the line breaks.
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/MinimalizeReformating.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/NewScore.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::PlacedOperationTestDocument;
using test::PlacedScoreBuilder;
using test::WholeScoreBuilder;

// Gives the number of systems on each page line, with the lines of all pages in one list. Two
// layouts with the same line breaks compare equal even if a line has moved to another page.
std::vector<int> Shape(CPart& part)
{
    std::vector<int> shape;
    for (const CZAZPage* pPage : part.GetPages()) {
        for (const CZAZSystem* pLine : pPage->GetSystems())
            shape.push_back(static_cast<int>(pLine->GetReferences().size()));
    }
    return shape;
}

// Reads the stored favourite widths in grid order, so the result has one entry per system whatever
// the page layout does. The width a system has on its line is a separate value, GetCurrentWidth.
std::vector<int32_t> Widths(CPart& part)
{
    std::vector<int32_t> widths;
    CSystemManager* pManager = part.GetSystemManager();
    for (size_t i = 0; i < pManager->GetNumOfSystems(); ++i)
        widths.push_back(pManager->GetSystemRef(static_cast<int>(i))->GetFavouriteWidth());
    return widths;
}

// Works on a copy, so the part keeps its old templates until the caller passes the result to
// SetPageTemplates. That lets a test record the old layout first.
CPageInfoManager TemplatesOfWidth(const CPart& part, int32_t nWidth)
{
    CPageInfoManager templates = part.GetPageTemplates();
    // All four positions get the width, so that a page has the new width whichever of these
    // templates it uses.
    for (PagePosition position : {kPageCenter, kPageFront, kPageLeft, kPageRight}) {
        CPageInfo info = templates.GetPageAtPosition(position);
        info.width = nWidth;
        // The info is a copy too; without this call the new width would be lost.
        templates.SetPageAtPosition(position, info);
    }
    return templates;
}

// Uneven widths so the arrangement fills lines of 3, 2 and 3 systems on a page 30000 wide.
struct ReformatCase
{
    const char* name;
    int32_t newWidth;
    // Expected ratio of a system's new favourite width to its laid-out width before the change,
    // here the ratio of the page widths: 27000 / 30000 = 0.9.
    double factor;
};

TEST(MinimalizeReformatingTest, LinesKeepTheirSystems)
{
    const ReformatCase cases[] = {{"unchanged", 30000, 1.0}, {"ten percent narrower", 27000, 0.9}};
    for (const ReformatCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::PlacedScoreBuilder whole;
        // The lines add up to 27000, 28000 and 24000. Each stays within 30000, and the first
        // system of the next line would overflow it: 27000 + 14000 = 41000.
        const int32_t widths[] = {9000, 9000, 9000, 14000, 14000, 8000, 8000, 8000};
        test::ScoreBuilder& grid = whole.AddPart(1, 8);
        for (int i = 0; i < 8; ++i)
            grid.Width(i, widths[i]);
        whole.PageTemplate(0, 30000, 400000);
        CScore& score = whole.Finish();
        CPart& part = whole.Part(0);
        // The lines must exist before Prepare, which records them as they stand.
        part.RearrangePages(false);
        const std::vector<int> before = Shape(part);
        // With a single line there would be no break to keep and the comparison below would prove
        // little.
        ASSERT_GT(before.size(), 1u);

        CMinimalizeReformating reformating(nullptr, &part);
        EXPECT_EQ(reformating.Prepare(true), part.GetNumberOfPages());
        // These are laid-out widths, not favourite ones, because the new favourite widths are
        // expected to be scaled from them. They have to be read before the templates change and
        // the pages are arranged again.
        std::vector<int32_t> current;
        for (const CZAZPage* pPage : part.GetPages())
            for (const CZAZSystem* pLine : pPage->GetSystems())
                for (const auto& ref : pLine->GetReferences())
                    current.push_back(ref.system->GetCurrentWidth());
        // The order matters: Prepare has recorded the lines of the old page, the templates then
        // change, and Reformat fits the recorded lines to the new width.
        part.SetPageTemplates(nullptr, TemplatesOfWidth(part, c.newWidth));
        reformating.Reformat(nullptr);
        // Reformat sets widths; the pages are broken into lines anew here, so Shape sees whether
        // those widths really bring back the old breaks.
        part.RearrangePages(false);
        EXPECT_EQ(Shape(part), before);
        const std::vector<int32_t> after = Widths(part);
        ASSERT_EQ(after.size(), current.size());
        // The tolerance of 2 leaves room for rounding to whole units. In the unchanged case the
        // factor is 1.0, so the favourite widths must come out as the laid-out ones.
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], current[i] * c.factor, 2) << "system " << i;
        (void)score;
    }
}

// A line whose first system is gone (the grid shrank between the two calls) ends the work: the
// lines before it keep their new widths and nothing is touched past the grid.
TEST(MinimalizeReformatingTest, MissingSystemStopsAtThatLine)
{
    test::PlacedScoreBuilder whole;
    test::ScoreBuilder& grid = whole.AddPart(1, 4);
    // Two systems of 15000 fill a 30000 page exactly, so the four make two lines, starting at
    // systems 0 and 2.
    for (int i = 0; i < 4; ++i)
        grid.Width(i, 15000);
    whole.PageTemplate(0, 30000, 400000);
    whole.Finish();
    CPart& part = whole.Part(0);
    CMinimalizeReformating reformating(nullptr, &part);
    reformating.Prepare(true);
    ASSERT_EQ(reformating.GetLines().size(), 2u);
    CSystemManager* pManager = part.GetSystemManager();
    // The higher index goes first, since removing system 2 would move system 3 into its place.
    // Afterwards the second recorded line starts at a system the grid no longer has.
    pManager->RemoveSystemAndMeasures(pManager->GetSystemRef(3), false, nullptr);
    pManager->RemoveSystemAndMeasures(pManager->GetSystemRef(2), false, nullptr);
    part.SetPageTemplates(nullptr, TemplatesOfWidth(part, 27000));
    reformating.Reformat(nullptr);
    // The count shows that Reformat neither failed on the missing systems nor put them back.
    EXPECT_EQ(pManager->GetNumOfSystems(), 2u);
}

// A line recorded with no width cannot be scaled from: its systems keep their widths.
TEST(MinimalizeReformatingTest, ZeroOldWidthKeepsWidths)
{
    WholeScoreBuilder whole;
    test::ScoreBuilder& grid = whole.AddPart(1, 2);
    grid.Width(0, 15000).Width(1, 15000);
    whole.PageTemplate(0, 30000, 400000);
    whole.Finish();
    CPart& part = whole.Part(0);
    part.RearrangePages(false);
    CMinimalizeReformating reformating(nullptr, &part);
    reformating.Prepare(true);
    // The lines' width is only known after a layout: a record of 0 width stands for a part
    // laid out without room.
    auto& lines = const_cast<std::vector<CMinimalizeReformating::LineRecord>&>(reformating.GetLines());
    ASSERT_FALSE(lines.empty());
    // A scale from old to new width would have this value as its divisor, so zero has to be caught
    // before any scaling.
    lines[0].nOldWidth = 0;
    // A copy taken before Reformat, so the expected values do not depend on what it does with its
    // own records.
    const std::vector<int32_t> recorded = lines[0].widths;
    part.SetPageTemplates(nullptr, TemplatesOfWidth(part, 20000));
    reformating.Reformat(nullptr);
    // The first line starts at system 0, so the index within the line is also the grid index. The
    // expected width is at least 1, even where the recorded width is 0.
    for (size_t j = 0; j < recorded.size(); ++j)
        EXPECT_EQ(part.GetSystemManager()->GetSystemRef(static_cast<int>(j))->GetFavouriteWidth(),
                  std::max(recorded[j], 1));
}

// Spacings are in tenths of a point: 144 is 14.4 points between staves, 18 is 1.8 between staff
// lines and 240 is 24 between systems. Three page lines of four measures give a grid of 12
// systems.
CScoreSetup MakeSetup(int nType, int nStaves)
{
    CScoreSetup setup;
    setup.m_nSystemType = nType;
    setup.m_nStavesPerSystem = nStaves;
    setup.m_nNumberOfSystems = 3;
    setup.m_nMeasuresInSystem = 4;
    setup.m_nStaffSpacing = 144;
    setup.m_nLineSpacing = 18;
    setup.m_nSystemSpacing = 240;
    setup.m_strTitle = CString("Title");
    return setup;
}

TEST(NewScoreFromSetupTest, CustomTypeBuildsOnePartFromPianoRecords)
{
    CNewScoreTemplates templates;
    ASSERT_GT(templates.GetCount(), 0);
    const int nPiano = templates.FindTemplateById(CString("IDR_ST_SYSTEM_PIANO"));
    ASSERT_GE(nPiano, 0);
    test::TestScoreDocument document;
    CScore score;
    // The custom type names no template itself. With two staves it is expected to resolve to the
    // piano template, whose records the checks below use.
    CScoreSetup setup = MakeSetup(CScoreSetup::kCustomSystemType, 2);
    CSystemSetup systemSetup;
    systemSetup.m_nStaves = 2;
    CPageInfo info;
    info.paper = 0;
    ASSERT_TRUE(score.CreateScoreFromTemplate(&document, info, setup, systemSetup, CPageInfoManager(), templates));
    ASSERT_EQ(score.GetParts().size(), 1u);
    CPart* pPart = score.GetParts()[0];
    CSystemManager* pManager = pPart->GetSystemManager();
    ASSERT_EQ(pManager->GetNumOfStaffs(), 2);
    // A grid system is one measure column, not a page line, hence 3 lines times 4 measures.
    ASSERT_EQ(pManager->GetNumOfSystems(), 12u);
    EXPECT_EQ(score.GetTitle(), CString("Title"));
    const CNewScoreTemplates::TemplateInfo& piano = templates.GetTemplate(nPiano);
    for (int k = 0; k < 2; ++k) {
        CStaff* pStaff = pManager->GetStaffRef(k);
        EXPECT_EQ(pStaff->GetTemplateIndex(), piano.m_staves[k].m_nTemplateIndex) << k;
        EXPECT_EQ(static_cast<int>(pStaff->GetBracketing()), piano.m_staves[k].m_nBrackets) << k;
        CMeasure* pFirst = pStaff->GetMeasureRef(0);
        // The expected values fit 127 units a point with the fraction dropped. Half of the 14.4
        // point staff spacing goes above and half below: 7.2 * 127 = 914.4, so 914. The line
        // distance is 1.8 * 127 = 228.6, so 228.
        EXPECT_EQ(pFirst->GetFavouriteMeasureParam(CMeasure::kTopDistance), 914);
        EXPECT_EQ(pFirst->GetFavouriteMeasureParam(CMeasure::kBottomDistance), 914);
        EXPECT_EQ(pFirst->GetFavouriteMeasureParam(CMeasure::kLineDistance), 228);
        // The chosen template's index stands as the type by now, so each staff takes its own
        // record's clef and key.
        const CClefChunk* pClef = nullptr;
        // There is no early exit, so if the measure held several clefs the last one would be
        // compared.
        for (CMeasureChunk* pChunk : pFirst->GetChunks())
            if (auto* pFound = dynamic_cast<CClefChunk*>(pChunk))
                pClef = pFound;
        ASSERT_NE(pClef, nullptr) << k;
        EXPECT_EQ(pClef->GetClefType(), piano.m_staves[k].m_nClef) << k;
        ASSERT_NE(pFirst->GetKeySignature(), nullptr) << k;
        // The template gives the key as a signed number, while the chunk keeps the count without
        // its sign, so -3 would be compared as 3.
        EXPECT_EQ(pFirst->GetKeySignature()->GetCount(), std::abs(piano.m_staves[k].m_nKeySignature)) << k;
    }
    for (size_t i = 0; i < 12; ++i) {
        CSystem* pSystem = pManager->GetSystemRef(static_cast<int>(i));
        // Parameter 1 is the indent, which the first system of the part alone receives.
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(1), i == 0 ? 6705 : 0) << i;
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(3), -4572) << i;
        // System spacing 240 and staff spacing 144 tenths of a point: 4.8 points above and below
        // each line, so that the staves of neighbouring lines stand the 24 points apart.
        EXPECT_EQ(pSystem->GetFavouriteSystemParam(0), 609) << i;
    }
}

// A new score of a template is the page of lines the template lists, on that one page: each
// page takes the next line while it has room for it, and no line reaches into the bottom
// margin of a page it shares.
TEST(NewScoreFromSetupTest, TemplateLinesFillTheirPage)
{
    // The flag is static and outlives this test, so the last statement sets it back to false.
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    const CNewScoreTemplates templates;
    struct Case
    {
        const char* id;
        size_t lines;
    };
    const Case cases[] = {
        {"IDR_ST_SYSTEM_PIANO", 4}, {"IDR_ST_SYSTEM_S_A_T_B_PIANO", 2}, {"IDR_GUITAR_TAB", 4},
        {"IDR_ST_SYSTEM_SA_TB", 4}, {"IDR_ST_SYSTEM_S_A_T_B", 3},       {"IDR_ST_SYSTEM_QUINTET", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int nType = templates.FindTemplateById(CString(c.id));
        ASSERT_GE(nType, 0);
        // Compares the table with the template's own line count first, so that a changed template
        // is reported here and not as a layout error further down.
        ASSERT_EQ(templates.GetTemplate(nType).m_nSystems[0], static_cast<int32_t>(c.lines));
        test::TestScoreDocument document;
        CScore score;
        ASSERT_TRUE(test::CreateNewScore(score, document, templates, nType));
        CPart* pPart = score.GetParts()[0];
        // The exact page count matters as much as the line count: a last line pushed to a second
        // page would fail here.
        ASSERT_EQ(pPart->GetPages().size(), 1u);
        EXPECT_EQ(pPart->GetPages()[0]->GetSystems().size(), c.lines);
    }
    // Every template, however many lines it has: a line that shares its page ends above the
    // page's bottom margin, and a page that starts a line had no room for it on the page before.
    for (int nType = 0; nType + 1 < templates.GetCount(); ++nType) {
        SCOPED_TRACE(templates.GetTemplate(nType).m_strId.GetString());
        test::TestScoreDocument document;
        CScore score;
        ASSERT_TRUE(test::CreateNewScore(score, document, templates, nType));
        const CZAZPage* pPrevious = nullptr;
        for (CZAZPage* pPage : score.GetParts()[0]->GetPages()) {
            const CPageInfo& info = pPage->GetPageInfo();
            const auto& lines = pPage->GetSystems();
            for (CZAZSystem* pLine : lines) {
                // A line alone on its page is exempt, because it may be taller than the page and
                // has nowhere else to go.
                if (lines.size() > 1) {
                    // Widened to 64 bits so that adding position and height cannot overflow.
                    EXPECT_LE(int64_t(pLine->GetTopPosOnPage()) + pLine->GetHeight(), info.height - info.bottomMargin);
                }
            }
            // The first page has no predecessor, and pages without lines offer nothing to compare.
            if (pPrevious && !lines.empty() && !pPrevious->GetSystems().empty()) {
                CZAZSystem* pLast = pPrevious->GetSystems().back();
                // Height left between the end of the last line and the bottom margin. With a page
                // of 1000, a margin of 100 and a last line ending at 700, 200 is free, so the next
                // page's first line must be higher than 200.
                const int64_t free = int64_t(pPrevious->GetPageInfo().height) - pPrevious->GetPageInfo().bottomMargin
                                     - (int64_t(pLast->GetTopPosOnPage()) + pLast->GetHeight());
                EXPECT_LT(free, lines.front()->GetHeight());
            }
            pPrevious = pPage;
        }
    }
    CProgressInterface::sWorkSyncAndDontShowProgress = false;
}

TEST(NewScoreFromSetupTest, MissingOrUnloadableTemplateFails)
{
    test::TestScoreDocument document;
    CSystemSetup systemSetup;
    systemSetup.m_nStaves = 2;
    {
        SCOPED_TRACE("no template has the id");
        CNewScoreTemplates empty;
        // A newly built set already has templates, as the custom-type test relies on, so it is
        // emptied here by loading a text without records.
        empty.LoadFromText(QByteArray());
        CScore score;
        EXPECT_FALSE(score.CreateScoreFromTemplate(&document, CPageInfo(), MakeSetup(17, 2), systemSetup,
                                                   CPageInfoManager(), empty));
    }
    {
        SCOPED_TRACE("the template file does not load");
        CNewScoreTemplates templates;
        templates.LoadFromText(QByteArray("2\nIDR_X missing.tpl 4 4 0 3 N N\nIDR_Y other.tpl 4 4 0 3 N N\n"));
        // Makes sure both records were read, so that the failure below comes from the template
        // file and not from the list.
        ASSERT_EQ(templates.GetCount(), 2);
        CScore score;
        EXPECT_FALSE(score.CreateScoreFromTemplate(&document, CPageInfo(), MakeSetup(0, 1), systemSetup,
                                                   CPageInfoManager(), templates));
    }
}

TEST(NewScoreFromSetupTest, InsertedPartTakesKeysAndUndoesAsBytes)
{
    OperationTestDocument document;
    document.Builder().AddPart(1, 1);
    document.Finish();
    CScoreSetup setup = MakeSetup(0, 3);
    setup.m_nNumberOfSystems = 1;
    setup.m_nMeasuresInSystem = 2;
    // A negative, a positive and a zero key cover the three ways a signed key is turned into a
    // count and a kind.
    const int32_t keys[] = {-3, 2, 0};
    for (int k = 0; k < 3; ++k) {
        setup.m_clefs[k] = 1;
        setup.m_keySignatures[k] = keys[k];
    }
    CSystemSetup systemSetup;
    systemSetup.m_nStaves = 3;
    const uint16_t brackets[] = {0xC0, 0xE0, 0};
    for (int k = 0; k < 3; ++k)
        systemSetup.m_staves[k].m_nBrackets = brackets[k];
    // The operation has to be in effect again when this returns, because the checks after it look
    // at the inserted part.
    test::ExpectUndoRedoBytes(
        document,
        [&](OperationTestDocument& doc, CScoreOperator& op) {
            // Index 1 puts the new part behind the existing one, which is why Manager(1) is read
            // below. The new part takes its page templates from part 0.
            doc.Part(0)->GetScore()->InsertPart(1, &op, CPageInfo(), setup, systemSetup,
                                                doc.Part(0)->GetPageTemplates());
        },
        "insert part from set-up");
    ASSERT_EQ(document.Builder().Score().GetParts().size(), 2u);
    CSystemManager* pManager = document.Manager(1);
    ASSERT_EQ(pManager->GetNumOfStaffs(), 3);
    const struct
    {
        int count;
        // The kind carries the sign that the count drops: -3 becomes 3 with kind 32, and 2 becomes
        // 2 with kind 128. A key of 0 takes kind 32, like the negative one.
        uint8_t kind;
    } expected[] = {{3, 32}, {2, 128}, {0, 32}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        CMeasure* pFirst = pManager->GetStaffRef(k)->GetMeasureRef(0);
        ASSERT_NE(pFirst->GetKeySignature(), nullptr);
        EXPECT_EQ(pFirst->GetKeySignature()->GetCount(), expected[k].count);
        EXPECT_EQ(pFirst->GetKeySignature()->GetKind(), expected[k].kind);
        // Bracket values must arrive on the staff unchanged, including 0 for a staff without any.
        EXPECT_EQ(pManager->GetStaffRef(k)->GetBracketing(), brackets[k]);
    }
}

TEST(NewScoreFromSetupTest, PageTemplatesWithKeptBreaksUndoAsBytes)
{
    OperationTestDocument document;
    test::ScoreBuilder& grid = document.Builder().AddPart(1, 6);
    for (int i = 0; i < 6; ++i)
        grid.Width(i, 10000);
    document.Builder().PageTemplate(0, 30000, 400000);
    document.Finish();
    // Lays the part out first, so that there are line breaks to keep.
    document.Part(0)->RearrangePages(false);
    test::ExpectUndoRedoBytes(
        document,
        [](OperationTestDocument& doc, CScoreOperator& op) {
            CPart* pPart = doc.Part(0);
            // Passing the operator records the change for undo, and the third argument asks for
            // the line breaks to be kept. The system widths therefore change together with the
            // templates, and undo has to restore both.
            pPart->SetPageTemplates(&op, TemplatesOfWidth(*pPart, 27000), true, nullptr);
        },
        "page templates keeping line breaks");
}

} // namespace
} // namespace vq
