// The score's passes over every part: deleting the selection, empty ossias, the hidden grand
// staff copies of dynamics, lining up one kind of symbol, automatic beams and spacing of the
// selected measures, vertical alignment, the page passes and drawing, page images and the
// merge of a recognised score.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreImageFiles.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// The tests build small scores with a builder, call Finish, run one pass over the score or a part,
// and read the resulting grid back by staff, column and part index, where a left-out part means
// the first one. ExpectUndoRedoBytes leaves the edit applied, so the checks after it see the
// edited grid. Passes that work on lines or pages need RearrangePages first. The page and image
// tests swap the document for a recording device or a plain list and compare what the score
// reports to it.
constexpr int32_t kLow = 0x08800200;
// The order of the three pitches matters: kLow is the smallest and kHigh the largest, and the
// bottom alignment picks the smallest one.
constexpr int32_t kMiddle = 0x08800600;
constexpr int32_t kHigh = 0x08800C00;

// Places a mark with the fixed subtype 3, so that a test can recognise a copy by its subtype as
// well as by position and pitch.
CDynaSymbolChunk* Mark(ScoreBuilder& grid, int nRow, int nColumn, int32_t nPosition, int32_t nPitch)
{
    auto* pMark = grid.Place<CDynaSymbolChunk>(nRow, nColumn, nPosition, 3);
    pMark->SetBasePitchExDirect(nPitch);
    return pMark;
}

// Gathers the chunks of one class in the measure's own order, derived classes included. The result
// is empty when there are none, so a caller that takes element 0 must know the measure holds one.
template <class Chunk>
std::vector<Chunk*> All(CMeasure* pMeasure)
{
    std::vector<Chunk*> found;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* p = dynamic_cast<Chunk*>(pChunk))
            found.push_back(p);
    }
    return found;
}

// Two kinds of selection meet in one call: a whole measure in the first part and a single event in
// the second. The first part drops from two columns to one, the second keeps its column and loses
// one event of two.
TEST(ScorePassesTest, DeleteSelectedReachesEveryPartAndClearsTheSelection)
{
    OperationTestDocument doc;
    ScoreBuilder& first = doc.Builder().AddPart(1, 2);
    first.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {0x88000});
    first.Chord(0, 1, 1000, 0, CDurationChunk::kQuarter, 0, {0x88000});
    first.SelectMeasure(0, 1);
    ScoreBuilder& second = doc.Builder().AddPart(1, 1);
    second.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {0x88000});
    // Only the chord at 9000 is selected; the one at 1000 has to survive, which the count of one
    // event below relies on.
    second.Chord(0, 0, 9000, 0, CDurationChunk::kQuarter, 0, {0x88002})->Select();
    CScore& score = doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Builder().Score().DeleteSelected(&op); },
        "selection in two parts");
    EXPECT_EQ(doc.Manager(0)->GetNumOfSystems(), 1u) << "the emptied column goes";
    EXPECT_EQ(doc.Measure(0, 0, 1)->GetNumVEs(), 1);
    EXPECT_EQ(doc.Measure(0, 0, 1)->CalculateNumVEsWithSelection(), 0);
    // Column 0 exists in both parts after the deletion, because the removed column was the second
    // one of the first part.
    for (CPart* pPart : score.GetParts())
        EXPECT_FALSE(pPart->GetSystemManager()->GetSystemRef(0)->HasSelectedMeasures());
    test::ExpectGridsCheckAndReload(doc);
}

// The first part starts with one normal staff and gains an ossia above and one below it, three
// staves in all. Only the lower ossia is empty, so two staves remain; the second part falls back
// to its single normal staff.
TEST(ScorePassesTest, OnlyOssiasWithoutAPieceGo)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    grid.OssiaStaff(0, true).OssiaStaff(1, false);
    // The piece lies on row 0, the upper ossia, and this alone keeps that staff alive.
    grid.Spanning<COssiaChunkData>(0, 0, 0, 0, 0x4000);
    doc.Builder().AddPart(1, 1).OssiaStaff(0, false);
    CScore& score = doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Builder().Score().RemoveEmptyOssias(&op); },
        "one ossia carries a piece");
    ASSERT_EQ(doc.Manager(0)->GetNumOfStaffs(), 2);
    EXPECT_EQ(doc.Staff(0)->GetStaffType(), STAFF_OSSIA_ABOVE);
    EXPECT_EQ(doc.Staff(1)->GetStaffType(), STAFF_NORMAL);
    EXPECT_EQ(doc.Manager(1)->GetNumOfStaffs(), 1);
    // One part with an ossia is enough for the score to answer yes, even though the second part
    // has lost its own.
    EXPECT_TRUE(score.HasOssia());
    EXPECT_FALSE(doc.Manager(1)->HasOssia());
    test::ExpectGridsCheckAndReload(doc);
}

// The pass looks at the pitch of each mark to choose whether the other staff of the pair gets a
// copy, and copies a hairpin together with both of its ends. The second part has two staves but no
// grand staff, and so acts as the control.
TEST(ScorePassesTest, GrandStaffDynamicsGetHiddenCopiesOnTheOtherStaff)
{
    OperationTestDocument doc;
    ScoreBuilder& piano = doc.Builder().AddPart(2, 2);
    piano.GrandStaff(0, 1);
    // This mark sits on the upper staff in column 0, so its copy is looked for on row 1 in column
    // 0; the next one sits on the lower staff in column 1 and is looked for on row 0.
    Mark(piano, 0, 0, 1000, kLow);
    Mark(piano, 1, 1, 2000, kHigh);
    // The hairpin crosses a barline, from 3000 in column 0 to 4000 in column 1, so the copy must
    // carry over an end in a different measure from its beginning.
    piano.Spanning<CHairpinChunkData>(1, 0, 3000, 1, 4000, CDynamicCommonChunkData::kCrescendo);
    ScoreBuilder& solo = doc.Builder().AddPart(2, 1);
    Mark(solo, 0, 0, 1000, kLow);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Builder().Score().SetupDynamics(&op); },
        "grand staff and two plain staves");

    // A mark below the middle line goes down, one above it up; both copies are hidden.
    const std::vector<CDynaSymbolChunk*> down = All<CDynaSymbolChunk>(doc.Measure(1, 0));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_TRUE(down[0]->IsHidden());
    // The copy keeps the position and the pitch of its source; only the staff and the hidden flag
    // differ.
    EXPECT_EQ(down[0]->GetLogicalPos(), 1000);
    EXPECT_EQ(down[0]->GetBasePitchEx(), kLow);
    const std::vector<CDynaSymbolChunk*> up = All<CDynaSymbolChunk>(doc.Measure(0, 1));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_TRUE(up[0]->IsHidden());
    EXPECT_EQ(up[0]->GetSubType(), 3);

    // The original hairpin lies on staff 1, so one found on staff 0 can only be the copy.
    auto* pCopy = doc.FindSpan<CHairpinChunkData>(0);
    ASSERT_NE(pCopy, nullptr) << "the hairpin of the lower staff is copied to the upper one";
    EXPECT_TRUE(pCopy->IsHidden());
    EXPECT_EQ(pCopy->GetSubType(), CDynamicCommonChunkData::kCrescendo);
    // The end is asserted before use, since the checks below read its flag and position.
    ASSERT_NE(pCopy->GetEndEnd(), nullptr);
    EXPECT_TRUE(pCopy->GetBeginEnd()->IsHidden());
    EXPECT_TRUE(pCopy->GetEndEnd()->IsHidden());
    EXPECT_EQ(pCopy->GetBeginEnd()->GetLogicalPos(), 3000);
    EXPECT_EQ(pCopy->GetEndEnd()->GetLogicalPos(), 4000);

    EXPECT_TRUE(All<CDynaSymbolChunk>(doc.Measure(1, 0, 1)).empty()) << "no grand staff, no copy";
    test::ExpectGridsCheckAndReload(doc);
}

// Each part is lined up on its own: the mark of the first part stays at kLow in all four cases,
// and the two marks of the second part only ever follow each other.
TEST(ScorePassesTest, SymbolsOfOneKindLineUpAcrossParts)
{
    struct Case
    {
        const char* name;
        bool selectMiddle;
        bool toSelected;
        bool result;
        // Expected pitches after the call: the mark of the first part, then the marks in columns 0
        // and 1 of the second part.
        int32_t first, second, third;
    };
    // With kMiddle selected, aligning to it pulls kHigh down to kMiddle. Aligning only the
    // selected marks to their bottom moves nothing, as a lone mark is its own bottom, yet the call
    // still returns true. Without a selection, the bottom of the second part is the smaller of
    // kMiddle and kHigh, so kHigh moves to kMiddle.
    const Case cases[] = {
        {"to the selected one", true, true, true, kLow, kMiddle, kMiddle},
        {"nothing selected", false, true, false, kLow, kMiddle, kHigh},
        {"bottom of the selected", true, false, true, kLow, kMiddle, kHigh},
        {"bottom of each part", false, false, true, kLow, kMiddle, kMiddle},
    };
    for (const Case& c : cases) {
        OperationTestDocument doc;
        ScoreBuilder& first = doc.Builder().AddPart(1, 1);
        Mark(first, 0, 0, 1000, kLow);
        ScoreBuilder& second = doc.Builder().AddPart(1, 2);
        CDynaSymbolChunk* pMiddle = Mark(second, 0, 0, 1000, kMiddle);
        Mark(second, 0, 1, 1000, kHigh);
        CScore& score = doc.Finish();
        if (c.selectMiddle)
            pMiddle->Select();
        // Taken after the mark is selected, so the comparison below covers the alignment alone.
        const test::Bytes before = doc.Save();
        doc.Operator().BeginOperation(0);
        // The selection flag also serves as the last argument of ChunksAlignBottom, which limits
        // that pass to selected marks.
        const bool result = c.toSelected
                                ? score.ChunksAlignToSelected(&doc.Operator(), CDynaSymbolChunk::kTag)
                                : score.ChunksAlignBottom(&doc.Operator(), CDynaSymbolChunk::kTag, c.selectMiddle);
        doc.Operator().FinishOperation();
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(All<CDynaSymbolChunk>(doc.Measure(0, 0))[0]->GetBasePitchEx(), c.first) << c.name;
        EXPECT_EQ(All<CDynaSymbolChunk>(doc.Measure(0, 0, 1))[0]->GetBasePitchEx(), c.second) << c.name;
        EXPECT_EQ(All<CDynaSymbolChunk>(doc.Measure(0, 1, 1))[0]->GetBasePitchEx(), c.third) << c.name;
        // Two of the cases leave the pitches as they were, so undo is tried only when the saved
        // bytes differ.
        if (doc.Save() != before) {
            ASSERT_TRUE(doc.UndoManager().Undo()) << c.name;
            EXPECT_EQ(doc.Save(), before) << c.name;
        }
    }
}

// The same call works both ways and the number of selected events decides: one selected event has
// its selected voice split off, two selected events are merged. The test goes from one event to
// two and back to one.
TEST(ScorePassesTest, OneSelectedEventSplitsAndSeveralJoin)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 1);
    // Both chords stand at 1000 in different voices and therefore share one vertical event; only
    // voice 0 is selected for the split.
    CStemChunk* pUpper = grid.Chord(0, 0, 1000, 0, CDurationChunk::kQuarter, 0, {0x88006});
    grid.Chord(0, 0, 1000, 1, CDurationChunk::kQuarter, 0, {0x88001});
    doc.Finish();
    CPart* pPart = doc.Part(0);
    pUpper->Select();
    test::ExpectUndoRedoBytes(
        doc, [&](OperationTestDocument&, CScoreOperator& op) { pPart->VerticalAlignment(&op); }, "split");
    EXPECT_EQ(doc.Measure(0, 0)->GetNumVEs(), 2);
    EXPECT_EQ(doc.Measure(0, 0)->CalculateNumVEsWithSelection(), 0) << "the selection is cleared";

    // The split has cleared the selection, so every voice of both events is selected afresh for
    // the join.
    for (CMeasureChunk* pChunk : doc.Measure(0, 0)->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        // The null test in the loop condition skips chunks that are not vertical events, and a
        // voice without a chunk is passed over in the body.
        for (int voice = 0; pVE && voice < CVerticalEventChunk::kVoices; ++voice) {
            if (CChunk* pVoice = pVE->GetVoiceChunk(voice))
                pVoice->Select();
        }
    }
    // The join depends on two selected events; with one, the call below would take the splitting
    // path instead.
    ASSERT_EQ(doc.Measure(0, 0)->CalculateNumVEsWithSelection(), 2);
    test::ExpectUndoRedoBytes(
        doc, [&](OperationTestDocument&, CScoreOperator& op) { pPart->VerticalAlignment(&op); }, "join");
    EXPECT_EQ(doc.Measure(0, 0)->GetNumVEs(), 1);
    test::ExpectGridsCheckAndReload(doc);
}

// Both passes return false and record nothing while no measure is selected. Once the measure with
// the notes is selected, both return true.
TEST(ScorePassesTest, AutoBeamsAndSpacingNeedASelectedMeasure)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 2);
    grid.Time(0, 4, 4);
    // The notes are one step shorter than a quarter, because quarters take no beam. The cast is
    // needed as adding to the enumerator gives a plain integer.
    for (int32_t position : {0, 4096, 8192, 12288})
        grid.Chord(0, 1, position, 0, static_cast<ZAZ_DURATION>(CDurationChunk::kQuarter + 1), 0, {0x88000});
    CScore& score = doc.Finish();
    EXPECT_FALSE(score.ApplyAutoBeamsInSelectedMeasures(&doc.Operator()));
    EXPECT_FALSE(score.ApplyAutoSpaceInSelectedMeasures(&doc.Operator()));
    EXPECT_EQ(doc.UndoManager().GetUndoStackLength(), 0);

    doc.Measure(0, 1)->SelectMeasure();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) {
            EXPECT_TRUE(d.Builder().Score().ApplyAutoBeamsInSelectedMeasures(&op));
        },
        "beams");
    // Beams are kept among the long symbols of the staff, so a list that is no longer empty shows
    // that the pass made some.
    EXPECT_FALSE(doc.Staff(0)->GetLongSymbols().empty());
    doc.Operator().BeginOperation(0);
    // This relies on the measure still being selected after the beam pass and its undo and redo.
    EXPECT_TRUE(score.ApplyAutoSpaceInSelectedMeasures(&doc.Operator()));
    doc.Operator().FinishOperation();
    test::ExpectGridsCheckAndReload(doc);
}

// Column 0 is hidden and column 1 is the first shown one. Column 2 is shown as well but is given
// no distances of its own, so a pass that took the last shown measure would not yield these
// numbers.
TEST(ScorePassesTest, HiddenMeasuresTakeTheDistancesOfTheFirstShownOne)
{
    OperationTestDocument doc;
    ScoreBuilder& grid = doc.Builder().AddPart(1, 3);
    grid.Measure(0, 0)->Show(nullptr, false);
    // Three different values make a mix-up of top, bottom and line distance visible.
    grid.Measure(0, 1)->SetFavouriteDistances(nullptr, 111, 222, 333);
    doc.Finish();
    test::ExpectUndoRedoBytes(
        doc,
        [](OperationTestDocument& d, CScoreOperator& op) { d.Builder().Score().SetupDistancesInHiddenMeasures(&op); },
        "one hidden measure");
    const CMeasure* pHidden = doc.Measure(0, 0);
    EXPECT_EQ(pHidden->GetFavouriteMeasureParam(CMeasure::kTopDistance), 111);
    EXPECT_EQ(pHidden->GetFavouriteMeasureParam(CMeasure::kBottomDistance), 222);
    EXPECT_EQ(pHidden->GetFavouriteMeasureParam(CMeasure::kLineDistance), 333);
}

// The distance is written to column 0 only, and columns 1 and 2 must take it over, which they do
// only if all three systems share one line.
TEST(ScorePassesTest, StorePositionsCopiesTheFirstSystemOfEachLine)
{
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 3);
    // The page is made large enough to keep the three systems together.
    doc.Builder().PageTemplate(0, 200000, 200000);
    CScore& score = doc.Finish();
    doc.System(0)->SetFavouriteSystemParamDirect(CSystem::kDistanceAbove, 777);
    // The layout has to come before the pass, because the first system of a line is known only
    // once the lines exist.
    score.RearrangePages(nullptr);
    ASSERT_EQ(doc.Part(0)->GetNumberOfPages(), 1);
    test::ExpectUndoRedoBytes(
        doc, [](OperationTestDocument& d, CScoreOperator& op) { d.Builder().Score().StorePositionsFromFirst(&op); },
        "one line");
    for (int column = 1; column < 3; ++column)
        EXPECT_EQ(doc.System(column)->GetFavouriteSystemParam(CSystem::kDistanceAbove), 777) << column;
}

// Places page n from n * 1000 to n * 1000 + 900, so page 0 ends at 900, page 1 begins at 1000, and
// a strip 100 wide between them belongs to no page.
class PageRectScoreDC : public test::RecordingScoreDC
{
public:
    CRect GetPageWithShadowRect(int nPage) const override { return CRect(nPage * 1000, 0, nPage * 1000 + 900, 1000); }
};

// Each part fills one page, and the pages are numbered through the whole score: page 0 is from the
// first part, page 1 from the second.
TEST(ScorePassesTest, DrawPagesDrawsOnlyThePagesThatMeetTheClip)
{
    test::WholeScoreBuilder builder;
    builder.AddPart(1, 1);
    builder.AddPart(1, 1);
    builder.PageTemplate(0, 9000, 100000).PageTemplate(1, 8000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    ASSERT_EQ(score.GetPages().size(), 2u);

    const struct
    {
        CRect clip;
        std::vector<std::string> pages;
    } cases[] = {
        {CRect(1000, 0, 1500, 100), {"PageRectangle(1, false)"}},
        {CRect(0, 0, 2000, 100), {"PageRectangle(0, false)", "PageRectangle(1, false)"}},
        {CRect(950, 0, 990, 100), {}},
    };
    for (const auto& c : cases) {
        PageRectScoreDC dc;
        score.DrawPages(dc, nullptr, c.clip);
        std::vector<std::string> pages;
        // The device records other drawing calls too, so only those that begin with the page
        // rectangle's name are compared.
        for (const std::string& call : dc.calls) {
            if (call.rfind("PageRectangle", 0) == 0)
                pages.push_back(call);
        }
        // The left edges 1000, 0 and 950 differ, so the printed value tells which case failed.
        EXPECT_EQ(pages, c.pages) << c.clip.left;
    }
}

struct ImageRow
{
    std::string path;
    int group;
    int index;
};

// Has no base class, so EnumerateImageFiles has to accept any type with a matching AddItem. The
// three integers in the middle are not kept; the tests look only at path, group and index.
struct ImageList
{
    std::vector<ImageRow> rows;
    void AddItem(const CString& strPath, int, int, int nGroup, int nIndex)
    {
        rows.push_back({strPath.ToStdString(), nGroup, nIndex});
    }
};

// The first part has one page and the second three, which makes four rows. The group is the part
// index, and the page index starts again at 0 in each part.
TEST(ScorePassesTest, PageImagesHaveOneEntryPerPage)
{
    test::WholeScoreBuilder builder;
    builder.AddPart(1, 1);
    // Page breaks before the second and the third system.
    builder.AddPart(1, 3).BreakMode(1, 1).BreakMode(2, 1);
    builder.PageTemplate(0, 100000, 100000).PageTemplate(1, 100000, 100000);
    CScore& score = builder.Finish();
    score.RearrangePages(nullptr);
    ASSERT_EQ(score.GetParts()[1]->GetNumberOfPages(), 3);

    // The first argument is the part and the second the page within it. The score has parts 0 and
    // 1, so the next call, for part 2, attaches nothing, and row 2 stays without a path.
    score.AssociateImage(1, 0, "/nonexistent/scan.tif", 1);
    score.AssociateImage(2, 0, "/nonexistent/other.tif", 1);
    EXPECT_TRUE(score.HasAssociatedImages());
    // An association counts as soon as a path is stored, but it is valid only if the file can be
    // found.
    EXPECT_FALSE(score.HasAnyValidAssociation());

    ImageList list;
    score.EnumerateImageFiles(&list);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[0].group, 0);
    EXPECT_EQ(list.rows[1].path, "/nonexistent/scan.tif");
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(list.rows[static_cast<size_t>(n + 1)].group, 1);
        EXPECT_EQ(list.rows[static_cast<size_t>(n + 1)].index, n);
    }
    // A page without an image still gets its row, with an empty path.
    EXPECT_EQ(list.rows[2].path, "");

    std::vector<std::vector<CBitmap*>> zoomed;
    score.CreateEmptyZoomedImages(zoomed);
    // The outer list has one entry per part. The inner one follows the images and not the pages:
    // the second part has three pages but one image, hence a single null slot.
    ASSERT_EQ(zoomed.size(), 2u);
    EXPECT_TRUE(zoomed[0].empty());
    EXPECT_EQ(zoomed[1], std::vector<CBitmap*>(1, nullptr));
}

// Runs the merge once with the recognised part added behind the existing one and once with its
// columns appended to the last part. In both cases the source score ends up without parts.
TEST(ScorePassesTest, ARecognisedScoreJoinsAsANewPartOrIntoTheLastPart)
{
    for (bool bAsNewPart : {true, false}) {
        SCOPED_TRACE(bAsNewPart ? "new part" : "joined");
        test::WholeScoreBuilder source;
        // The recognised rectangle is set on column 1 with page 0, so that the shift of its page
        // number can be followed into the target.
        source.AddPart(1, 2).Recognised(0, 1, 0, CRect(1, 2, 3, 4));
        // Only the first part moves; the other score deletes the rest instead of dropping them.
        source.AddPart(2, 1);
        CScore& recognised = source.Finish();
        recognised.GetTextStyles().AddRecogStyle(20, true);
        recognised.GetParts()[0]->AssociateImage(0, "/nonexistent/page.tif", 1, CString());

        OperationTestDocument doc;
        doc.Builder().AddPart(1, 1);
        CScore& score = doc.Finish();
        doc.Part(0)->AssociateImage(0, "/nonexistent/first.tif", 1, CString());
        // A style the target lacks is appended, so its index equals the number of styles there
        // were before.
        const int styles = score.GetTextStyles().GetSize();
        score.AddDataFromScore(&recognised, bAsNewPart, false);

        EXPECT_TRUE(recognised.GetParts().empty());
        EXPECT_EQ(score.GetTextStyles().GetSize(), styles + 1);
        EXPECT_EQ(score.GetTextStyles().FindRecogStyle(20, true), styles);
        ASSERT_EQ(score.GetParts().size(), bAsNewPart ? 2u : 1u);
        CSystemManager* pGrid = score.GetParts().back()->GetSystemManager();
        // As a new part, the recognised measure keeps column 1. Joined, it comes after the one
        // column already there, 1 + 1 = 2. It is the last column either way, so the grid has two
        // or three systems.
        const int column = bAsNewPart ? 1 : 2;
        ASSERT_EQ(pGrid->GetNumOfSystems(), static_cast<size_t>(column + 1));
        // The target part already has one image, so page 0 of the joined scans becomes page 1; a
        // new part has no earlier images and keeps 0.
        EXPECT_EQ(pGrid->GetSystemRef(column)->GetMeasureRef(0)->GetRecogRect().GetPage(), bAsNewPart ? 0 : 1)
            << "a joined part's scans follow the images already there";
        // The part's objects came with ids of the other document: they are given fresh ones,
        // so the merged grid holds every id once and the score reloads.
        EXPECT_EQ(pGrid->CheckGrid(), CSystemManager::GridError::None);
        test::ExpectGridsCheckAndReload(doc);
    }
}

} // namespace
} // namespace vq
