// Score-wide edits that reach the systems and page templates of every part (scaling, page
// templates kept in step across parts) and every arpeggio.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// The tests build two parts, run one edit over the whole score and then check each part by its
// index. Setup values are written directly, outside the edit, so they belong to the state that
// undo returns to. Numbers are chosen to leave a remainder or to differ between parts and
// positions, so wrong rounding, a skipped part or swapped entries show up in the checks.
constexpr int kLeftIndent = 1;

// Makes a template with a fixed height, so that the tests tell templates apart by width and name.
CPageInfo Page(int32_t nWidth, const char* pszName)
{
    CPageInfo info;
    info.width = nWidth;
    info.height = 400000;
    info.name = pszName;
    return info;
}

// Systems, their measures and the page templates of every part scale by the percentage, each
// value cut toward zero, as one undo step.
TEST(ScoreWideScaleTest, SystemsMeasuresAndPagesOfEveryPartScale)
{
    OperationTestDocument document;
    for (int part = 0; part < 2; ++part) {
        ScoreBuilder& grid = document.Builder().AddPart(1, 2);
        // At 150 percent the odd width 10001 gives 15001.5 and is cut to 15001, while 7000 gives
        // exactly 10500.
        grid.Width(0, 10001).Width(1, 7000);
        document.Builder().PageTemplate(part, 30000, 400000);
    }
    CScore& score = document.Finish();
    for (int part = 0; part < 2; ++part) {
        // A negative value shows the direction of the cut: -7 becomes -10.5 and then -10, not -11.
        // The distance 1001 below becomes 1501.5 and then 1501.
        document.System(0, part)->SetFavouriteSystemParamDirect(kLeftIndent, -7);
        document.Measure(0, 1, part)->SetFavouriteMeasureParamDirect(CMeasure::kTopDistance, 1001);
    }

    test::ExpectUndoRedoBytes(
        document, [](OperationTestDocument& doc, CScoreOperator& op) { doc.Builder().Score().Scale(&op, 150); },
        "scale 150");

    for (int part = 0; part < 2; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(document.System(0, part)->GetFavouriteWidth(), 15001);
        EXPECT_EQ(document.System(1, part)->GetFavouriteWidth(), 10500);
        EXPECT_EQ(document.System(0, part)->GetFavouriteSystemParam(kLeftIndent), -10);
        EXPECT_EQ(document.Measure(0, 1, part)->GetFavouriteMeasureParam(CMeasure::kTopDistance), 1501);
        EXPECT_EQ(score.GetParts()[static_cast<size_t>(part)]->GetPageTemplates().GetPageAtPosition(kPageCenter).width,
                  45000);
    }
}

// The four positioned templates and the layout kind come from the given manager; the part keeps
// its recognised pages. With reformat the lines keep their systems.
TEST(ScoreWidePageTemplatesTest, EveryPartTakesTheFourTemplatesAndTheLayoutKindAndKeepsTheRest)
{
    OperationTestDocument document;
    for (int part = 0; part < 2; ++part) {
        ScoreBuilder& grid = document.Builder().AddPart(1, 6);
        for (int i = 0; i < 6; ++i)
            grid.Width(i, 10000);
        // The parts start with different layout kinds, and neither is the one asked for later, so
        // both have to change.
        document.Builder().PageTemplate(part, 30000, 400000, kPageCenter,
                                        part == 0 ? CPageInfoManager::kLooseLeaf : CPageInfoManager::kFacing);
    }
    CScore& score = document.Finish();
    // Only the second part has a recognised page, and the edit must neither remove it nor give one
    // to the first part.
    score.GetParts()[1]->GetPageTemplates().AppendRecognizedPageInfo(Page(31000, "scanned"));
    // The lines have to exist before the edit, because reformatting with kept lines starts from
    // them.
    score.RearrangePages(nullptr);

    CPageInfoManager wanted;
    // The names are looked up by the position's own value, so their order must follow the
    // numbering of PagePosition.
    const char* names[] = {"centre", "front", "left", "right"};
    for (PagePosition position : {kPageCenter, kPageFront, kPageLeft, kPageRight})
        wanted.SetPageAtPosition(position, Page(27000 + position, names[position]));
    wanted.SetMode(CPageInfoManager::kCenterOnPage);

    test::ExpectUndoRedoBytes(
        document,
        [&](OperationTestDocument& doc, CScoreOperator& op) {
            // The true asks for the reformat, so the byte comparison covers the new layout as well
            // as the templates.
            doc.Builder().Score().ChangePageTemplatesInAllParts(&op, wanted, true, nullptr);
        },
        "page templates in all parts");

    for (int part = 0; part < 2; ++part) {
        SCOPED_TRACE(part);
        const CPageInfoManager& own = score.GetParts()[static_cast<size_t>(part)]->GetPageTemplates();
        for (PagePosition position : {kPageCenter, kPageFront, kPageLeft, kPageRight}) {
            EXPECT_EQ(own.GetPageAtPosition(position).width, 27000 + position) << position;
            EXPECT_EQ(own.GetPageAtPosition(position).name, names[position]) << position;
        }
        EXPECT_EQ(own.GetMode(), CPageInfoManager::kCenterOnPage) << "the layout kind chosen for all parts";
        // The recognised pages are counted apart from the four positioned templates: none in the
        // first part, one in the second.
        EXPECT_EQ(own.GetPages().size(), part == 0 ? 0u : 1u);
    }
}

// Looks at the event in column 0 and returns null both when there is no event and when the event
// has no arpeggio, so a null result says something only where a chord is known to stand.
CArpeggioChunk* ArpeggioAt(OperationTestDocument& document, int nRow, int nPart)
{
    auto* pVE = document.Find<CVerticalEventChunk>(document.Measure(nRow, 0, nPart));
    return pVE ? pVE->GetArpeggio() : nullptr;
}

// Every arpeggio of every part, chained or alone, takes the value; an event without one is left.
TEST(ScoreWideArpeggioTest, EveryArpeggioTakesTheDurationByte)
{
    // The first part has an arpeggio on each of its two staves, later chained together. The second
    // has a lone one without limits on row 0 and a plain chord on row 1.
    OperationTestDocument document;
    ScoreBuilder& first = document.Builder().AddPart(2, 1);
    for (int row = 0; row < 2; ++row) {
        first.Chord(row, 0, 1000, 0, 4, 0, {0x80000, 0x80004});
        first.Arpeggio(row, 0, 1000, 0x80006, 0x80002, 0);
    }
    ScoreBuilder& second = document.Builder().AddPart(2, 1);
    second.Chord(0, 0, 1000, 0, 4, 0, {0x80000});
    second.Arpeggio(0, 0, 1000, CArpeggioChunk::kNoTopLimit, CArpeggioChunk::kNoBottomLimit, 1);
    second.Chord(1, 0, 1000, 0, 4, 0, {0x80000});
    document.Finish();
    // Links the upper arpeggio to the lower one before the edit, so that the chained case is
    // covered along with the single one.
    ArpeggioAt(document, 0, 0)->ConnectDownToDirect(ArpeggioAt(document, 1, 0), true);

    test::ExpectUndoRedoBytes(
        document,
        [](OperationTestDocument& doc, CScoreOperator& op) {
            doc.Builder().Score().ChangeAllArpeggioProperties(&op, 96);
        },
        "arpeggio duration");

    // These pairs are row and part: both links of the chain, then the lone arpeggio.
    for (auto [row, part] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
        CArpeggioChunk* pArpeggio = ArpeggioAt(document, row, part);
        ASSERT_NE(pArpeggio, nullptr) << row << " " << part;
        EXPECT_EQ(pArpeggio->GetDurationProperty(), 96) << row << " " << part;
    }
    // A chord does stand at this place, so null means that the edit has not given it an arpeggio.
    EXPECT_EQ(ArpeggioAt(document, 1, 1), nullptr);
}

} // namespace
} // namespace vq
