// Older-generation files opened as scores, the way the program opens every score file: the
// columns and barlines of each line, the measures of every staff, the symbols, and what a
// damaged file leaves.

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZTag.h"
#include "Score/File/Zaz1x/ZAZ1xImporter.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/MessageCapture.h"
#include "Support/PageCheck.h"
#include "Support/PageLayoutRects.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreModelDump.h"
#include "Support/Zaz1xMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vq::test::zaz1x {

namespace {

// Pieces are written as this file version unless a test passes its own. The cases at 290 and 297
// do so to reach rules that depend on the version: a crescendo line without a voice, and stored
// text styles that map to the file's own records.
constexpr int kVersion = 300;

// Writes the piece out as file bytes and reads those back with LoadScore, so a test exercises the
// reading of a whole file and not just the importer. The quiet scope is declared first and so
// covers the load to its end. A failed load is reported in bLoaded, which the caller has to check
// before it touches the parts.
LoadedScore Open(const Piece& piece, int nVersion = kVersion)
{
    const ScopedQuietScoreLoad quiet;
    const Bytes bytes = Write(piece, nVersion);
    return LoadScore(bytes);
}

// A piece of one part, one page and one line of the staves' blocks.
Piece OneLine(std::vector<StaffBlock> blocks, std::vector<StaffEntry> entries = {})
{
    // Staff entries name a size by its index in staffSizes. This table has one row, five lines and
    // kStaffPx high, so 0 is the index that fits; a test can pass 9 to point outside it.
    Piece piece;
    piece.staffSizes = {{5, kStaffPx}};
    Part part;
    // A part gets at least one staff even when there are no blocks, which lets a test start from
    // OneLine({}) and fill in its own lines afterwards.
    part.staves.resize(std::max<size_t>(blocks.size(), 1));
    // Without entries of the caller's own, block i goes to staff row i with size 0. The first
    // staff has distance 0 and each later one 240 pixels. This loop needs the number of blocks, so
    // it has to run before the blocks are moved into the line.
    if (entries.empty()) {
        for (size_t i = 0; i < blocks.size(); ++i)
            entries.push_back({static_cast<uint8_t>(i), 0, static_cast<uint16_t>(i == 0 ? 0 : 240)});
    }
    Page page;
    Line line;
    line.entries = entries;
    line.blocks = std::move(blocks);
    page.lines = {line};
    part.pages = {page};
    piece.parts = {part};
    return piece;
}

// Gives the grid of columns and staves of one part, the first by default. The reference belongs to
// the loaded score, so it must not outlive it. A part number out of range throws from at() instead
// of reading past the list.
CSystemManager& Grid(const LoadedScore& loaded, size_t nPart = 0)
{
    return *loaded.score->GetParts().at(nPart)->GetSystemManager();
}

// Page units of a width in pixels at 300 dpi.
int32_t Units(int nPixels)
{
    // 300 pixels make 9144 units, so a pixel is 30.48 of them. Multiplying before dividing keeps
    // the fraction until the end, and the result is then cut down: 100 pixels give 3048 units, 10
    // pixels give 304 and not 300. Expected values have to go through the same rounding as here to
    // match exactly.
    return nPixels * 9144 / 300;
}

// Places a staff on the page: its left edge is at 150 pixels and nTop is its top line. The x of
// the records counts from that left edge, not from the page's, so a barline at 1000 ends a column
// 1000 pixels wide.
StaffBlock Block(std::vector<Rec> records, int nTop = 300)
{
    StaffBlock block;
    block.left = 150;
    block.right = 150 + kLineWidthPx;
    block.top = static_cast<uint16_t>(nTop);
    block.bottom = static_cast<uint16_t>(nTop + kStaffPx);
    block.records = std::move(records);
    return block;
}

// The rectangle spans the staff from its top line to its bottom one and is 4 pixels wide. The type
// is the file's own number, not a BARLINE_ constant; the first test shows pairs of the two, such
// as 134 in the file for BARLINE_LEFT_REPEAT.
Rec Barline(int x, int type = 0)
{
    Rec r = At("barl", x, 0, kStaffPx, 4);
    r.type = type;
    return r;
}

} // namespace

// Runs two lines of two columns each. In the first, a barline stands at x 0 and another at the far
// end; in the second, neither end has one, and the columns still run from the line's start to its
// end with single barlines there.
TEST(ZAZ1xScore, TheFirstStaffsBarlinesMakeTheColumns)
{
    struct Case
    {
        const char* name;
        std::vector<Rec> records;
        // Barline types, begin and end of each column; widths in pixels.
        std::vector<int> types;
        // The distance between neighbouring barlines: 0, 1000 and 2250 give 1000 and 1250. Where
        // no barline closes the line, the last column reaches to the line's right edge, hence
        // kLineWidthPx - 900.
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"barlines at both ends",
         {Tagged("sbeg"), Barline(0, 131), At("vrte", 300, 0, 80), Barline(1000, 141), At("vrte", 1300, 0, 80),
          Barline(2250, 135), Tagged("send")},
         {BARLINE_DOUBLE, BARLINE_SINGLE, BARLINE_SINGLE, BARLINE_RIGHT_REPEAT},
         {1000, 1250}},
        {"line start and line end",
         {Tagged("sbeg"), At("clef", 10, -10, 90, 40), At("vrte", 300, 0, 80), Barline(900, 134),
          At("vrte", 1300, 0, 80), Tagged("send")},
         {BARLINE_SINGLE, BARLINE_LEFT_REPEAT, BARLINE_LEFT_REPEAT, BARLINE_SINGLE},
         {900, kLineWidthPx - 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaffBlock block = Block(c.records);
        const LoadedScore loaded = Open(OneLine({block}));
        ASSERT_TRUE(loaded.bLoaded);
        CSystemManager& grid = Grid(loaded);
        ASSERT_EQ(grid.GetNumOfSystems(), 2u);
        for (int i = 0; i < 2; ++i) {
            const CSystem* pSystem = grid.GetSystemRef(i);
            ASSERT_TRUE(pSystem->GetBegBarline() && pSystem->GetEndBarline());
            // The types list holds two values a column, so column i has its begin barline at 2 * i
            // and its end barline at 2 * i + 1. The barline between the columns is therefore
            // listed twice.
            EXPECT_EQ(pSystem->GetBegBarline()->GetType(), c.types[static_cast<size_t>(2 * i)]);
            EXPECT_EQ(pSystem->GetEndBarline()->GetType(), c.types[static_cast<size_t>(2 * i + 1)]);
            EXPECT_EQ(pSystem->GetFavouriteWidth(), Units(c.widths[static_cast<size_t>(i)]));
        }
        // Compares pointers, not types: neighbouring columns hold the very same barline object, so
        // a change made through one column shows in the other.
        EXPECT_EQ(grid.GetSystemRef(0)->GetEndBarline(), grid.GetSystemRef(1)->GetBegBarline());
    }
}

TEST(ZAZ1xScore, LinesShareTheirBarlinesAndGiveEveryStaffItsMeasures)
{
    // Two staves on the first line, the first staff alone on the second, then both again.
    Piece piece = OneLine({});
    // OneLine({}) gave the part a single staff. The entries below name rows 0 and 1, so the part
    // needs two before the file is written.
    piece.parts[0].staves.resize(2);
    Page& page = piece.parts[0].pages[0];
    // Builds one line with a block for each entry, every block holding the same two bars, with row
    // 1 standing 240 pixels below row 0. The entries are moved into the line after the loop,
    // because the loop still reads their rows.
    const auto line = [](std::vector<StaffEntry> entries) {
        Line l;
        for (const StaffEntry& e : entries) {
            l.blocks.push_back(
                Block({Tagged("sbeg"), At("vrte", 300, 0, 80), Barline(1000), At("vrte", 1300, 0, 80), Tagged("send")},
                      300 + 240 * e.row));
        }
        l.entries = std::move(entries);
        return l;
    };
    page.lines = {line({{0, 0, 100}, {1, 0, 240}}), line({{0, 0, 100}}), line({{0, 0, 100}, {1, 0, 240}})};
    const LoadedScore loaded = Open(piece);
    ASSERT_TRUE(loaded.bLoaded);
    CSystemManager& grid = Grid(loaded);
    // Three lines of two columns make six columns in one grid. The part has two staves throughout,
    // although its second line shows just the first of them.
    ASSERT_EQ(grid.GetNumOfSystems(), 6u);
    ASSERT_EQ(grid.GetNumOfStaffs(), 2);
    // The first barline of every later line is the last one of the line before.
    for (int i = 0; i + 1 < 6; ++i)
        EXPECT_EQ(grid.GetSystemRef(i)->GetEndBarline(), grid.GetSystemRef(i + 1)->GetBegBarline()) << i;
    // Each staff takes half its distance above and half below it, in every measure; the page's
    // first line keeps above it the room between the top margin (150) and its staff (300). The
    // later lines stand on the first in the file and leave none.
    const int32_t upper = Units(100) / 2;
    // With integer division the halves come out as 1524 units for the distance of 100 pixels and
    // 3657 for that of 240, where Units(240) is 7315.
    const int32_t lower = Units(240) / 2;
    // The room is 150 pixels, or 4572 units. It replaces the upper half distance in the top row of
    // the first line's two columns; their bottom distance stays the usual half.
    const int32_t first = Units(300 - 150);
    struct Cell
    {
        int column, row;
        bool shown;
        int32_t top, bottom;
    };
    // Columns 2 and 3 are the second line. Row 1 has no entry there, yet its measures exist and
    // are hidden, which keeps every column as tall as the part. The distances given for those two
    // cells are not compared, as the loop goes on to the next cell first.
    const Cell cells[] = {
        {0, 0, true, first, upper}, {1, 0, true, first, upper}, {0, 1, true, lower, lower}, {1, 1, true, lower, lower},
        {2, 1, false, 2286, 2286},  {3, 1, false, 2286, 2286},  {2, 0, true, upper, upper}, {4, 1, true, lower, lower},
    };
    for (const Cell& c : cells) {
        const CMeasure* pMeasure = grid.GetSystemRef(c.column)->GetMeasureRef(c.row);
        ASSERT_NE(pMeasure, nullptr);
        SCOPED_TRACE(std::to_string(c.column) + '/' + std::to_string(c.row));
        EXPECT_EQ(pMeasure->IsShown(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance), c.top);
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance), c.bottom);
        // A five-line staff has four spaces. The height is divided into whole pixels first and
        // converted afterwards, so the order of the operations matters when kStaffPx is not a
        // multiple of four.
        EXPECT_EQ(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance), (kStaffPx / 4) * 9144 / 300);
    }
}

TEST(ZAZ1xScore, OnlyAPathWithAFolderNamesAPageImage)
{
    // The two paths differ in nothing but the folder, so the result can depend on nothing else.
    // With a bare file name the first page of the first part has no image data.
    for (const auto& [path, bImage] : {std::pair{"page1.tif", false}, std::pair{"scans/page1.tif", true}}) {
        Piece piece = MakeSong(path);
        const LoadedScore loaded = Open(piece);
        ASSERT_TRUE(loaded.bLoaded);
        CString image;
        int nImage = 0;
        EXPECT_EQ(loaded.score->GetParts()[0]->GetImageData(0, image, nImage), bImage) << path;
    }
}

TEST(ZAZ1xScore, TheFirstPageOfEveryPartCarriesTheTitleAndComposerTheFileNames)
{
    struct Case
    {
        const char* pszTitle;
        const char* pszComposer;
    };
    // All four combinations of a title and a composer being there or empty, so each block's height
    // is seen alone, together with the other one and not at all.
    const Case cases[] = {{"Evening Song", "Anna Vell"}, {"Evening Song", ""}, {"", "Anna Vell"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("title '") + c.pszTitle + "' composer '" + c.pszComposer + "'");
        Piece piece = MakeSong();
        piece.title = c.pszTitle;
        piece.composer = c.pszComposer;
        const LoadedScore loaded = Open(piece);
        ASSERT_TRUE(loaded.bLoaded);
        // An empty string in the file leaves no room for its block. With a title and no composer,
        // the music starts at the top margin plus kTitleHeight.
        const int32_t title = *c.pszTitle ? CZAZPage::kTitleHeight : 0;
        const int32_t composer = *c.pszComposer ? CZAZPage::kComposerHeight : 0;
        ASSERT_EQ(loaded.score->GetParts().size(), 2u);
        for (CPart* pPart : loaded.score->GetParts()) {
            // The pages and their lines are read after RearrangePages has laid the part out. It
            // works on one part at a time, so it is called for each of them inside the loop.
            loaded.score->RearrangePages(pPart);
            const PagesStorageType& pages = pPart->GetPages();
            ASSERT_FALSE(pages.empty());
            const CZAZPage& first = *pages[0];
            EXPECT_EQ(first.GetTitleHeight(), title);
            EXPECT_EQ(first.GetComposerHeight(), composer);
            // The music starts below the blocks, and only the first page holds them.
            ASSERT_FALSE(first.GetSystems().empty());
            EXPECT_EQ(first.GetSystemPosOnPage(first.GetSystems().front()),
                      first.GetPageInfo().topMargin + title + composer);
            for (size_t i = 1; i < pages.size(); ++i)
                EXPECT_EQ(pages[i]->GetTitleHeight() + pages[i]->GetComposerHeight(), 0) << "page " << i + 1;
        }
    }
}

TEST(ZAZ1xScore, TheSongIsLaidOutInTheLinesAndPagesOfItsFile)
{
    const LoadedScore loaded = Open(MakeSong());
    ASSERT_TRUE(loaded.bLoaded);
    CPart* pPart = loaded.score->GetParts()[0];
    loaded.score->RearrangePages(pPart);
    const CSystemManager& grid = *pPart->GetSystemManager();
    // Per page, its lines by their first and last bar: two lines of four bars on the first
    // page, the closing line of three on the second.
    std::vector<std::vector<std::pair<int, int>>> laid;
    // Each page opens its own list before its lines are read, so a page without lines would show
    // up as an empty list instead of vanishing from the comparison.
    for (const CZAZPage* pPage : pPart->GetPages()) {
        laid.emplace_back();
        for (const CZAZSystem* pLine : pPage->GetSystems())
            laid.back().emplace_back(grid.FindSystemPosition(pLine->GetFirstSystem()),
                                     grid.FindSystemPosition(pLine->GetLastSystem()));
    }
    // The numbers are positions in the grid counted from 0 with both ends included: {8, 10} is the
    // line of three bars, and the song has eleven bars in all.
    const std::vector<std::vector<std::pair<int, int>>> expected = {{{0, 3}, {4, 7}}, {{8, 10}}};
    EXPECT_EQ(laid, expected);
}

TEST(ZAZ1xScore, TheSongsStavesStandApartOnEveryLine)
{
    const LoadedScore loaded = Open(MakeSong());
    ASSERT_TRUE(loaded.bLoaded);
    CPart* pPart = loaded.score->GetParts()[0];
    loaded.score->RearrangePages(pPart);
    ASSERT_FALSE(pPart->GetPages().empty());
    for (size_t nPage = 0; nPage < pPart->GetPages().size(); ++nPage) {
        CZAZPage& page = *pPart->GetPages()[nPage];
        const std::unique_ptr<CScoreDC> pDC = LayOutPage(page, kZoom200);
        // Each page is laid out in a drawing context of its own, which therefore holds a single
        // page. That is why index 0 is read below, whatever nPage is.
        ASSERT_EQ(pDC->GetPages().size(), 1u);
        const std::vector<CDCStaffInfo>& staves = pDC->GetPages()[0].staves;
        // The treble and the bass staff of every line, as the page draws them.
        ASSERT_EQ(staves.size(), 2 * page.GetSystems().size()) << "page " << nPage + 1;
        // The staves come as one flat list, two to a line: index 0 is the first line's treble, 1
        // its bass, 2 the second line's treble. The size check above is what makes this pairing
        // valid, and the kLastInLine flags confirm it for each pair.
        for (size_t i = 0; i + 1 < staves.size(); i += 2) {
            SCOPED_TRACE("page " + std::to_string(nPage + 1) + ", line " + std::to_string(i / 2 + 1));
            const CDCStaffInfo& treble = staves[i];
            const CDCStaffInfo& bass = staves[i + 1];
            EXPECT_EQ(treble.flags & CDCStaffInfo::kLastInLine, 0);
            EXPECT_NE(bass.flags & CDCStaffInfo::kLastInLine, 0);
            // Two pitch steps make one line distance, so half the pitch range is the number of
            // spaces. A range of 8 steps gives 4 spaces, and the staff's bottom line lies 4 line
            // distances below its top.
            const int trebleBottom = treble.top + (treble.topPitch - treble.bottomPitch) / 2 * treble.lineDistance;
            // The room a grand staff leaves for the notes between its staves: four spaces at
            // least, where the file's staves are two staff heights apart.
            EXPECT_GE(bass.top - trebleBottom, 4 * treble.lineDistance)
                << "treble top " << treble.top << ", bass top " << bass.top;
        }
    }
}

// What stands above a line's first staff (stems, beams, a triplet's bracket, a chord name with
// its grid) keeps clear of the line above it, and on the first page of the title and composer.
TEST(ZAZ1xScore, WhatStandsAboveALineKeepsClearOfTheLineAboveAndOfTheComposer)
{
    const LoadedScore loaded = Open(MakeSong());
    ASSERT_TRUE(loaded.bLoaded);
    CPart* pPart = loaded.score->GetParts()[0];
    loaded.score->RearrangePages(pPart);
    // The kinds of symbol that are measured, by their tags. Objects of other kinds in a staff's
    // rectangles are passed over, both above a line and below it.
    const uint32_t kinds[] = {CNoteChunk::kTag, CStemChunk::kTag, CBeamChunkData::kTag, CTupletChunkData::kTag,
                              CGuitarChordChunk::kTag};
    // Records that a chord name was really met on the way. Without it the test would also pass on
    // a layout that had dropped the chord name altogether.
    bool bChordName = false;
    for (size_t nPage = 0; nPage < pPart->GetPages().size(); ++nPage) {
        CZAZPage& page = *pPart->GetPages()[nPage];
        const std::unique_ptr<CScoreDC> pDC = LayOutPage(page, kZoom200);
        CScoreDC& dc = *pDC;
        // The zoom is a percentage, so this is the factor that takes a distance in page units to
        // device rows.
        const double zoom = dc.GetZoomF() / 100.0;
        // In device rows: the bottom of the composer's block (the first line's top), then of
        // what hangs below each line.
        int above = 0;
        // The value in above is carried from one turn of this loop to the next: a line is checked
        // against it first, and then sets it to its own lower edge for the line that follows. It
        // starts afresh on each page.
        for (size_t nLine = 0; nLine < page.GetSystems().size(); ++nLine) {
            SCOPED_TRACE("page " + std::to_string(nPage + 1) + ", line " + std::to_string(nLine + 1));
            CZAZSystem* pLine = page.GetSystems()[nLine];
            // Builds the line's rectangles, which the loops over GetObjectRects read further down.
            pLine->CreateRectangles(false);
            CZAZStaff* pTop = pLine->GetStaves().front();
            // The context answers for its current staff. The staff must be chosen and its drawing
            // position set up before GetStaffTopLineY and DeviceRect are asked, and again when the
            // test turns to the bottom staff.
            dc.SetCurrentStaff(pTop);
            dc.SetupDrawingPositionForStaff();
            if (nLine == 0) {
                // How far the top staff lies below the top of its line, in page units. Scaled and
                // taken off the staff's row, it gives the row where the line's own room begins,
                // which is the limit for the first line on a page.
                const int32_t down = pLine->GetTopPosOnPageForStaff(pTop) - pLine->GetTopPosOnPage();
                above = dc.GetStaffTopLineY() - static_cast<int>(down * zoom);
            }
            // Starts from the staff's top line, so a line with nothing above its staff is still
            // measured. Device rows grow downwards, and a smaller top is therefore a higher
            // symbol.
            int highest = dc.GetStaffTopLineY();
            std::string what = "the staff";
            for (int index : pTop->GetObjectRects()) {
                const CStaffRect& rect = (*pTop->GetRectPool())[index];
                const uint32_t tag = rect.GetChunk()->GetTag();
                if (std::find(std::begin(kinds), std::end(kinds), tag) == std::end(kinds))
                    continue;
                bChordName |= tag == CGuitarChordChunk::kTag;
                const QRect device = DeviceRect(dc, rect);
                if (device.top() < highest) {
                    highest = device.top();
                    what = ZAZTagText(tag);
                }
            }
            // The comparison is strict: a symbol that just touches the row of what stands above it
            // fails too. The message names the kind of the highest symbol and the row it reaches.
            EXPECT_GT(highest, above) << "the " << what << " at row " << highest << " meets "
                                      << (nLine == 0 ? "the top of the line, below any title and composer"
                                                     : "the line above")
                                      << " at " << above;
            CZAZStaff* pBottom = pLine->GetStaves().back();
            dc.SetCurrentStaff(pBottom);
            dc.SetupDrawingPositionForStaff();
            // The bottom line of the last staff, four spaces under its top line. Symbols that hang
            // lower, such as the stems and beams of low notes, push the limit further down in the
            // loop that follows.
            above = dc.GetStaffTopLineY() + 4 * dc.GetScaledLineDistance();
            for (int index : pBottom->GetObjectRects()) {
                const CStaffRect& rect = (*pBottom->GetRectPool())[index];
                if (std::find(std::begin(kinds), std::end(kinds), rect.GetChunk()->GetTag()) != std::end(kinds))
                    above = std::max(above, DeviceRect(dc, rect).bottom());
            }
        }
    }
    EXPECT_TRUE(bChordName) << "the second line's chord name";
}

// The song's "ppp" and its chord name stand at their bars' left edges in the file, ahead of
// the notes spaced into the bars: each goes under or over its bar's first note, clear of the
// clef, key and time signature that open the line, and the "ppp" under its chord's stem.
TEST(ZAZ1xScore, ADynamicOrChordNameAtABarsStartStandsAtItsFirstNote)
{
    const LoadedScore loaded = Open(MakeSong());
    ASSERT_TRUE(loaded.bLoaded);
    CPart* pPart = loaded.score->GetParts()[0];
    loaded.score->RearrangePages(pPart);
    ASSERT_FALSE(pPart->GetPages().empty());
    CZAZPage& page = *pPart->GetPages()[0];
    const std::unique_ptr<CScoreDC> pDC = LayOutPage(page, kZoom200);
    struct Case
    {
        const char* name;
        size_t nLine, nStaff;
        uint32_t tag;
    };
    // Lines and staves count from 0. The sixth bar is the second one on the second line, since the
    // first line holds four bars.
    const Case cases[] = {{"ppp under the first chord", 0, 1, CDynaSymbolChunk::kTag},
                          {"Emin7 over the sixth bar's first note", 1, 0, CGuitarChordChunk::kTag}};
    ASSERT_GE(page.GetSystems().size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZAZSystem* pLine = page.GetSystems()[c.nLine];
        pLine->CreateRectangles(false);
        const CZAZStaff& staff = *pLine->GetStaves().at(c.nStaff);
        const CStaffRect* pMark = nullptr;
        int32_t signaturesEnd = 0;
        // Collects two things in one pass: the first rectangle with the wanted tag, and the right
        // edge of the furthest clef, key or time signature. It does not stop once the mark is
        // found, because a signature may come later in the list.
        for (int index : staff.GetObjectRects()) {
            const CStaffRect& rect = (*staff.GetRectPool())[index];
            const uint32_t tag = rect.GetChunk()->GetTag();
            if (tag == c.tag && pMark == nullptr)
                pMark = &rect;
            if (tag == CClefChunk::kTag || tag == CKeySignatureChunk::kTag || tag == CTimeSignatureChunk::kTag)
                signaturesEnd = std::max<int32_t>(signaturesEnd, rect.GetRect().right);
        }
        ASSERT_NE(pMark, nullptr);
        // The way back from the drawn mark to its bar: from the rectangle to its chunk, and from
        // there to the measure that holds it. The first note is then looked up in that same
        // measure and not by its position on the page.
        const auto* pMeasure = dynamic_cast<const CMeasure*>(
            static_cast<const CMeasureChunk*>(pMark->GetChunk())->GetParentMeasureObject());
        ASSERT_NE(pMeasure, nullptr);
        const CChunk* pFirst = nullptr;
        // The first vertical event in the measure's own order is the bar's first note or chord.
        // Its first rectangle stands for it below.
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks())
            if (pFirst == nullptr && pChunk->GetTag() == CVerticalEventChunk::kTag)
                pFirst = pChunk;
        ASSERT_NE(pFirst, nullptr);
        ASSERT_FALSE(pFirst->GetRectIndexes().empty());
        const CStaffRect& note = (*pFirst->GetRectPool())[pFirst->GetRectIndexes().front()];
        // Both hang on the same horizontal anchor, so the mark follows the note wherever spacing
        // puts it. Equal left edges would not do as a check, since the two symbols differ in
        // width.
        EXPECT_EQ(pMark->m_nAnchorX, note.m_nAnchorX);
        EXPECT_GE(pMark->GetRect().left, signaturesEnd);
        // The chord's stem goes down past where the file put the "ppp": the mark stands under
        // the stem's end. Pitches rise upwards, so a rectangle's top is its lowest pitch.
        const auto* pStem =
            c.tag == CDynaSymbolChunk::kTag
                ? dynamic_cast<const CStemChunk*>(static_cast<const CVerticalEventChunk*>(pFirst)->GetVoiceChunk(0))
                : nullptr;
        // Applies to the dynamic alone; for the chord name pStem is null by the choice of tag.
        if (pStem != nullptr) {
            ASSERT_TRUE(pStem->IsStemDown());
            ASSERT_FALSE(pStem->GetRectIndexes().empty());
            // Begins at the largest value so that the first rectangle replaces it. The check just
            // above guarantees there is one. The smallest top over the stem's rectangles is the
            // lowest pitch it reaches.
            int32_t stemEnd = INT32_MAX;
            for (int index : pStem->GetRectIndexes())
                stemEnd = std::min(stemEnd, (*pStem->GetRectPool())[index].GetRect().top);
            // A rectangle's bottom is its highest pitch, so this is the upper edge of the mark as
            // seen on the page. It must lie at a lower pitch than the stem's end, which means
            // wholly beneath it.
            EXPECT_LT(pMark->GetRect().bottom, stemEnd) << "the mark's top against the stem's end";
        }
    }
}

namespace {

// The one measure's chunks of a line whose first staff holds the records, and the grid.
struct OneMeasure
{
    // Kept together with pGrid because pGrid points into this score. The pointer stays null when
    // the file did not load, so a test asserts bLoaded before it calls the methods below.
    LoadedScore loaded;
    CSystemManager* pGrid = nullptr;

    // Finds the chunks of one type in a single measure, in the measure's order. The type is tested
    // with dynamic_cast, so classes derived from T are found as well. Column and row count from 0,
    // and the defaults mean the first bar of the top staff.
    template <class T>
    std::vector<T*> All(int nColumn = 0, int nRow = 0) const
    {
        std::vector<T*> found;
        for (CMeasureChunk* pChunk : pGrid->GetSystemRef(nColumn)->GetMeasureRef(nRow)->GetChunks()) {
            if (auto* p = dynamic_cast<T*>(pChunk))
                found.push_back(p);
        }
        return found;
    }
    // Flattens the measure's events into one list, event by event and by voice number within an
    // event. Voices without content are left out: two events with one voice each give two entries,
    // which the tests then index as first and second.
    std::vector<CDurationChunk*> Voices(int nColumn = 0, int nRow = 0) const
    {
        std::vector<CDurationChunk*> found;
        for (CVerticalEventChunk* pVE : All<CVerticalEventChunk>(nColumn, nRow)) {
            for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
                if (CDurationChunk* p = pVE->GetVoiceChunk(v))
                    found.push_back(p);
            }
        }
        return found;
    }
};

// Wraps the records in a complete line: a clef that ends at pixel 50, the records, a barline at
// 1200 and one event after it. The case's own music thus lies in column 0, which is 1200 pixels
// wide, and column 1 takes the rest of the line.
OneMeasure OpenRecords(std::vector<Rec> records, std::vector<Rec> second = {}, int nVersion = kVersion)
{
    std::vector<Rec> first = {Tagged("sbeg"), At("clef", 10, -10, 90, 40)};
    first.insert(first.end(), records.begin(), records.end());
    first.push_back(Barline(1200));
    first.push_back(At("vrte", 1500, 0, 80));
    first.push_back(Tagged("send"));
    std::vector<StaffBlock> blocks = {Block(first)};
    // The second staff gets its start and end records and no barline, as the first staff's
    // barlines make the columns for both. Its top at 540 pixels is 240 below the first staff, in
    // step with the distance OneLine gives it.
    if (!second.empty()) {
        second.insert(second.begin(), Tagged("sbeg"));
        second.push_back(Tagged("send"));
        blocks.push_back(Block(second, 540));
    }
    OneMeasure result{Open(OneLine(blocks), nVersion)};
    // The grid is taken from the score already stored in the result, not from a temporary, and
    // just when there is a score to take it from.
    if (result.loaded.bLoaded)
        result.pGrid = &Grid(result.loaded);
    return result;
}

// The direction sits in two separate bits, 0x08 for up and 0x04 for down, not in one bit that is
// on or off. That leaves 0 free to mean something else, as RestAt shows.
Rec Stem(int x, int duration, bool up, int top = 0, int bottom = 80)
{
    Rec r = At("stem", x, top, bottom);
    r.duration = duration;
    r.stemFlags = up ? 0x08 : 0x04;
    return r;
}

// A rest is written with the same tag as a stem and differs by having neither direction bit set.
// Its rectangle is 30 pixels high around nCentre, and the height of that centre decides where the
// rest sits on the staff.
Rec RestAt(int x, int duration, int nCentre)
{
    Rec r = At("stem", x, nCentre - 15, nCentre + 15);
    r.duration = duration;
    r.stemFlags = 0;
    return r;
}

// The position is stored with 128 added, so 4 is written as 132 and a negative position still
// gives a positive number.
Rec NoteAt(int position)
{
    Rec r = Tagged("not~");
    r.step = 128 + position;
    return r;
}

// Takes the record by value and hands back the changed copy, so it can be wrapped around At or
// Stem inside a list. Records that share an id belong to the same symbol, such as a beam and its
// later references.
Rec WithId(Rec r, int id)
{
    r.id = id;
    return r;
}

} // namespace

TEST(ZAZ1xScore, NotesRestsAndSignatures)
{
    struct Case
    {
        const char* name;
        std::vector<Rec> records;
        std::vector<Rec> second;
        std::function<void(const OneMeasure&)> check;
    };
    const Case cases[] = {
        {"a rest of 12 is a multi-measure rest of 12",
         {At("vrte", 300, 0, 80), RestAt(300, 12, 40), At("vrte", 600, 0, 80), Stem(600, 4, true), NoteAt(4)},
         {},
         [](const OneMeasure& m) {
             // The number comes from the rest's duration field and goes to the column, not to a
             // rest in the staff. Both ways of finding a rest are tried, among the measure's
             // chunks and in the voices of its events, and neither may show one.
             EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetMultiRest(), 12);
             EXPECT_TRUE(m.All<CRestChunk>().empty());
             for (CDurationChunk* p : m.Voices())
                 EXPECT_EQ(dynamic_cast<CRestChunk*>(p), nullptr);
         }},
        {"quarter rests one and two steps below the middle line",
         {At("vrte", 300, 0, 80), RestAt(300, 4, 50), At("vrte", 600, 0, 80), RestAt(600, 4, 60)},
         {},
         [](const OneMeasure& m) {
             const std::vector<CDurationChunk*> voices = m.Voices();
             ASSERT_EQ(voices.size(), 2u);
             // The rests are centred at 50 and 60 pixels, below a middle line at 40. One step
             // further down lowers the base pitch by 2, from 0x88004 to 0x88002.
             EXPECT_EQ(dynamic_cast<CRestChunk*>(voices[0])->GetBasePitch(), 0x88004u);
             EXPECT_EQ(dynamic_cast<CRestChunk*>(voices[1])->GetBasePitch(), 0x88002u);
         }},
        {"a grace note's down stem is three quarters long",
         {At("grcn", 300, 0, 80), Stem(300, 5, false), NoteAt(6), At("vrte", 600, 0, 80), Stem(600, 4, false),
          NoteAt(6)},
         {},
         [](const OneMeasure& m) {
             const std::vector<CDurationChunk*> voices = m.Voices();
             ASSERT_EQ(voices.size(), 2u);
             // Down stems have negative heights. The grace note is a vertical event like the
             // full-sized note after it, hence two voices in the list, and the second one shows
             // the default length for comparison.
             EXPECT_EQ(dynamic_cast<CStemChunk*>(voices[0])->GetOwnHeight(), -(CStemChunk::kDefaultHeight * 3 / 4));
             EXPECT_EQ(dynamic_cast<CStemChunk*>(voices[1])->GetOwnHeight(), -CStemChunk::kDefaultHeight);
         }},
        {"a beam over three stems, then a reference after a rest",
         {At("vrte", 200, 0, 80), Stem(200, 5, true, 10, 70), NoteAt(2), WithId(At("beam", 200, 0, 10), 9),
          At("vrte", 400, 0, 80), Stem(400, 5, true, 20, 70), NoteAt(3), WithId(At("bea~", 400, 0, 10), 9),
          At("vrte", 600, 0, 80), Stem(600, 5, true, 30, 70), NoteAt(4), WithId(At("bea~", 600, 0, 10), 9),
          At("vrte", 800, 0, 80), RestAt(800, 5, 40), WithId(At("bea~", 800, 0, 10), 9)},
         {},
         [](const OneMeasure& m) {
             const CStaff* pStaff = m.pGrid->GetStaffRef(0);
             ASSERT_EQ(pStaff->GetLongSymbols().size(), 1u);
             auto* pBeam = dynamic_cast<CBeamChunkData*>(pStaff->GetLongSymbols().front());
             ASSERT_NE(pBeam, nullptr);
             // Four records carry the beam's id, the opening one and three references. The last
             // stands at a rest and adds no stem, so three are counted, and the beam's right end
             // stays with the third stem.
             EXPECT_EQ(pBeam->GetNumStems(), 3u);
             const int32_t s = Units(kStaffPx) / 4;
             // The ends follow the tops of the outer stems, at 10 and 30 pixels, and not the beam
             // records, which have the same height everywhere. The importer's own function turns a
             // distance below the staff's top line into a pitch, given the line distance s.
             EXPECT_EQ(pBeam->GetLeftPitchEx(), static_cast<int32_t>(CZAZ1xImporter::MarkedPitchEx(Units(10), s)));
             EXPECT_EQ(pBeam->GetRightPitchEx(), static_cast<int32_t>(CZAZ1xImporter::MarkedPitchEx(Units(30), s)));
         }},
        {"the first staff's time signature stands for the column",
         {[] {
             Rec r = At("tmsg", 60, 0, 80, 30);
             // In a time signature record the accidentals field holds the upper number and
             // secondCount the lower one, so this is 3/4 against the 2/4 of the second staff.
             r.accidentals = 3;
             r.secondCount = 4;
             return r;
         }()},
         {[] {
             Rec r = At("tmsg", 60, 0, 80, 30);
             r.accidentals = 2;
             r.secondCount = 4;
             return r;
         }()},
         [](const OneMeasure& m) {
             const CTimeSignatureChunk* pTime = m.pGrid->GetSystemRef(0)->GetTimeSignature();
             ASSERT_NE(pTime, nullptr);
             // A column has one time signature for all its staves. The second staff's 2/4 is read
             // from the file too but does not replace the first staff's.
             EXPECT_EQ(pTime->GetNumerator(), 3);
             EXPECT_EQ(pTime->GetDenominator(), 4);
         }},
        {"a time signature of 0/0 makes none",
         {At("tmsg", 60, 0, 80, 30), At("vrte", 600, 0, 80), Stem(600, 4, true), NoteAt(4)},
         {},
         [](const OneMeasure& m) { EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetTimeSignature(), nullptr); }},
        {"a key reaching into the next column narrows the first by its reach only",
         {[] {
              // Starts at 1100 and is 200 pixels wide, so it ends at 1300, past the barline at
              // 1200. It also comes before the note at 600 in the file, so the records of this
              // line are not sorted by x.
              Rec r = At("kysg", 1100, 0, 80, 200);
              r.accidentals = 2;
              return r;
          }(),
          At("vrte", 600, 0, 80), Stem(600, 4, true), NoteAt(4)},
         {},
         [](const OneMeasure& m) {
             // The key's right edge lies 100 pixels into the second column: the first measure's
             // begin zone is those 100 pixels (more than the clef's 50), not the key's 1300
             // from the column's start.
             const std::vector<CVerticalEventChunk*> events = m.All<CVerticalEventChunk>();
             ASSERT_EQ(events.size(), 1u);
             const int32_t zone = Units(100);
             // Logical positions run from 0 to 32768 over the part of the measure after its begin
             // zone, so the zone comes off both the note's place and the width. In pixels that is
             // (600 - 100) / (1200 - 100), or 5/11, and 5/11 of 32768 is cut down to 14894.
             const auto expected = static_cast<int32_t>(static_cast<double>(Units(600) - zone) * 32768
                                                        / static_cast<double>(Units(1200) - zone));
             EXPECT_EQ(events[0]->GetLogicalPos(), expected);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OneMeasure m = OpenRecords(c.records, c.second);
        ASSERT_TRUE(m.loaded.bLoaded);
        c.check(m);
    }
}

namespace {

// Lies above the staff, from 40 to 20 pixels over its top line, as wide as the line it stands for.
// The type picks the variant within a tag: 4096 and 0 turn the same all8 record into subtypes 5
// and 6.
Rec Span(const std::string& tag, int x, int width, int type = 0, int id = 30)
{
    Rec r = At(tag, x, -40, -20, width);
    r.type = type;
    r.id = id;
    return r;
}

// A step of the pedal line id at x pixels from the line's left end.
Rec PedalStep(int id, int nIndex, int x)
{
    // Ties itself to its pedal line by the id and gives its place in the row of steps in second.
    // The type is 16, the same as the pedal line's own record in the case that uses it.
    Rec r = Tagged("ped^");
    r.id = id;
    r.type = 16;
    r.second = nIndex;
    r.first = x;
    return r;
}

// Spanning symbols are listed by the staff and not by a measure, so they are looked up there. The
// count is checked with EXPECT because an ASSERT of the test library works just in functions that
// return nothing. With no span the result is null.
const CLongChunkData* OnlySpan(const OneMeasure& m)
{
    const auto& spans = m.pGrid->GetStaffRef(0)->GetLongSymbols();
    EXPECT_EQ(spans.size(), 1u);
    return spans.empty() ? nullptr : spans.front();
}

} // namespace

TEST(ZAZ1xScore, MarksTextsAndSpanningLines)
{
    const std::vector<Rec> notes = {At("vrte", 300, 0, 80), Stem(300, 4, true), NoteAt(4),
                                    At("vrte", 900, 0, 80), Stem(900, 4, true), NoteAt(4)};
    // Copies the two notes and puts the case's records behind them, so each case starts from the
    // same bar. The extras come last in the file whatever their x is, and they find their place by
    // position.
    const auto with = [&](std::vector<Rec> extra) {
        std::vector<Rec> records = notes;
        records.insert(records.end(), extra.begin(), extra.end());
        return records;
    };
    struct Case
    {
        const char* name;
        int version;
        std::vector<Rec> records;
        std::function<void(const OneMeasure&)> check;
    };
    const Case cases[] = {
        {"repeat-measure sign", kVersion, with({Span("repe", 500, 30, 10)}),
         [](const OneMeasure& m) {
             // The repe tag covers two different things, told apart by type. Type 10 is a property
             // of the measure and must not also leave a jump symbol at the barline.
             EXPECT_TRUE(m.pGrid->GetSystemRef(0)->GetMeasureRef(0)->GetRepeatLastMeasure());
             EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetBegBarline()->GetNumJumpSymbols(), 0u);
         }},
        {"segno in the first half: the begin barline", kVersion, with({Span("repe", 200, 30, 6)}),
         [](const OneMeasure& m) {
             // The column is 1200 pixels wide, so its middle is at 600. The sign at 200 belongs to
             // the barline on its left, and the one at 1000 in the next case to the barline on its
             // right.
             EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetBegBarline()->GetNumJumpSymbols(), 1u);
             EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetEndBarline()->GetNumJumpSymbols(), 0u);
         }},
        {"segno in the second half: the end barline", kVersion, with({Span("repe", 1000, 30, 6)}),
         [](const OneMeasure& m) {
             EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetBegBarline()->GetNumJumpSymbols(), 0u);
             ASSERT_EQ(m.pGrid->GetSystemRef(0)->GetEndBarline()->GetNumJumpSymbols(), 1u);
             EXPECT_EQ(m.pGrid->GetSystemRef(0)->GetEndBarline()->GetJumpSymbol(0)->GetKind(), REPEAT_SEGNO);
         }},
        {"bit 1 of the flags hides a mark", kVersion, with({[] {
             Rec r = At("dyns", 300, 90, 110);
             r.type = 3;
             // The value 2 is bit 1 alone. The mark is still created and kept in the measure, so a
             // hidden mark is not lost when the score is opened.
             r.flags = 2;
             return r;
         }()}),
         [](const OneMeasure& m) {
             const std::vector<CDynaSymbolChunk*> marks = m.All<CDynaSymbolChunk>();
             ASSERT_EQ(marks.size(), 1u);
             EXPECT_TRUE(marks[0]->IsHidden());
         }},
        {"8va line", kVersion, with({Span("all8", 300, 600, 4096)}),
         [](const OneMeasure& m) { EXPECT_EQ(OnlySpan(m)->GetSubType(), 5); }},
        {"8vb line", kVersion, with({Span("all8", 300, 600, 0)}),
         [](const OneMeasure& m) { EXPECT_EQ(OnlySpan(m)->GetSubType(), 6); }},
        {"accelerando", kVersion, with({Span("acct", 300, 600, 4)}),
         [](const OneMeasure& m) { EXPECT_EQ(OnlySpan(m)->GetSubType(), 3); }},
        {"ritardando by type", kVersion, with({Span("acct", 300, 600, 1)}),
         [](const OneMeasure& m) { EXPECT_EQ(OnlySpan(m)->GetSubType(), 4); }},
        {"ritardando line", kVersion, with({Span("ritt", 300, 600, 4)}),
         [](const OneMeasure& m) {
             // The same type 4 under the acct tag gives subtype 3, so the tag decides before the
             // type does. The begin of this line is nevertheless a chunk with the acc[ tag.
             EXPECT_EQ(OnlySpan(m)->GetSubType(), 9);
             EXPECT_EQ(OnlySpan(m)->GetBeginEnd()->GetTag(), ZAZTag("acc["));
         }},
        {"crescendo line before 291 has no voice", 290, with({Span("cres", 300, 600, 1)}),
         [](const OneMeasure& m) {
             EXPECT_EQ(OnlySpan(m)->GetSubType(), 1);
             // The value -1 stands for no voice, since voices count from 0. This case needs
             // version 290, the last one before the limit its name gives.
             EXPECT_EQ(OnlySpan(m)->GetVoice(), -1);
         }},
        {"slur begins one line spacing left of its rectangle", kVersion, with({[] {
             Rec r = Span("slur", 300, 600);
             r.x[0] = 300;
             r.x[1] = 400;
             r.x[2] = 800;
             r.x[3] = 900;
             return r;
         }()}),
         [](const OneMeasure& m) {
             const CLongChunkData* pSlur = OnlySpan(m);
             const int32_t s = Units(kStaffPx) / 4;
             // The begin zone ends where the clef does, at 10 + 40 = 50 pixels. It is taken off
             // both the slur's place and the width of the measure, as for the note after the wide
             // key signature.
             const int32_t zone = Units(50);
             const auto expected = static_cast<int32_t>(static_cast<double>(Units(300) - s - zone) * 32768
                                                        / static_cast<double>(Units(1200) - zone));
             EXPECT_EQ(pSlur->GetBeginEnd()->GetLogicalPos(), expected);
         }},
        {"metronome mark", kVersion, with({[] {
             Rec r = At("temk", 300, -60, -40, 60);
             // Two numbers packed in one field: the low byte 0x04 is the note value and the high
             // byte 0x01 the number of dots. The beats a minute are in second.
             r.first = 0x0104;
             r.second = 120;
             return r;
         }()}),
         [](const OneMeasure& m) {
             const std::vector<CTempoMarkChunk*> marks = m.All<CTempoMarkChunk>();
             ASSERT_EQ(marks.size(), 1u);
             int32_t value = 0, dots = 0, count = 0;
             marks[0]->GetData(value, dots, count);
             EXPECT_EQ(value, 4);
             EXPECT_EQ(dots, 1);
             EXPECT_EQ(count, 120);
         }},
        {"a pedal line of three steps takes steps 0 and 1", kVersion,
         with({[] {
                   Rec r = Span("pedd", 300, 600, 16, 40);
                   // Here id2 holds the number of steps, three, and the step records follow with
                   // the same id 40 and the indexes 0 to 2.
                   r.id2 = 3;
                   return r;
               }(),
               PedalStep(40, 0, 100), PedalStep(40, 1, 200), PedalStep(40, 2, 300)}),
         [](const OneMeasure& m) {
             const auto* pLine = dynamic_cast<const CLongPedalChunkData*>(OnlySpan(m));
             ASSERT_NE(pLine, nullptr);
             EXPECT_EQ(pLine->GetSubType(), 8);
             // The finished line has four steps although two are taken from the file's records, so
             // the size of this list is not the number of step records read.
             EXPECT_EQ(pLine->GetSteps().size(), 4u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OneMeasure m = OpenRecords(c.records, {}, c.version);
        ASSERT_TRUE(m.loaded.bLoaded);
        c.check(m);
    }
}

TEST(ZAZ1xScore, AnOlderTextTakesTheStyleOfItsRecord)
{
    // At 297 the stored styles 0 and 1 are the default and lyric ones; a text of stored style 2
    // takes the third record, which follows the standard styles.
    TextBlock words;
    // The second argument is the stored style. The returned number is turned into the reference
    // that the text record carries, and the block's text is fetched further down, after the words
    // have been added to it.
    const int nText = words.AddText("dolce", 2);
    Rec text = At("text", 300, -50, -30, 80);
    text.textRef = words.Reference(nText);
    StaffBlock block =
        Block({Tagged("sbeg"), At("vrte", 300, 0, 80), Stem(300, 4, true), NoteAt(4), text, Tagged("send")});
    block.text = words.Get();
    Piece piece = OneLine({block});
    piece.styles = {{"Body"}, {"Words"}, {"Heading"}};
    const LoadedScore loaded = Open(piece, 297);
    ASSERT_TRUE(loaded.bLoaded);
    const CMeasure* pMeasure = Grid(loaded).GetSystemRef(0)->GetMeasureRef(0);
    const CTextChunk* pText = nullptr;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks())
        if (auto* p = dynamic_cast<CTextChunk*>(pChunk))
            pText = p;
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(CTextData::ToUtf8(pText->GetData().GetLines().at(0)), "dolce");
    const int nStyle = pText->GetData().GetStyle();
    // Guards the lookup that follows, because the style number is used as an index. The style is
    // then checked by name, as its index depends on how many standard styles come first.
    ASSERT_LT(nStyle, loaded.score->GetTextStyles().GetSize());
    EXPECT_STREQ(loaded.score->GetTextStyles().GetAt(nStyle).name, "Heading");
}

} // namespace vq::test::zaz1x

namespace vq::test::zaz1x {

TEST(ZAZ1xScore, ATupletEndingInALaterMeasureIsListedThereOnly)
{
    // The tuplet opens at the last event of the first measure, and two references with the same id
    // name the events at 1300 and 1500, beyond the barline at 1200. Its end therefore belongs to
    // the second measure.
    Rec tuplet = WithId(At("tupl", 900, -40, -20), 5);
    tuplet.first = 3;
    tuplet.second = 2;
    const std::vector<Rec> records = {Tagged("sbeg"),
                                      At("clef", 10, -10, 90, 40),
                                      At("vrte", 900, 0, 80),
                                      Stem(900, 5, true),
                                      NoteAt(4),
                                      tuplet,
                                      Barline(1200),
                                      At("vrte", 1300, 0, 80),
                                      Stem(1300, 5, true),
                                      NoteAt(5),
                                      WithId(At("tup~", 1300, -40, -20), 5),
                                      At("vrte", 1500, 0, 80),
                                      Stem(1500, 5, true),
                                      NoteAt(6),
                                      WithId(At("tup~", 1500, -40, -20), 5),
                                      Tagged("send")};
    // Has to exist before the file is opened, since the message checked at the end of the test is
    // raised during the load.
    ScopedMessageCapture messages;
    const LoadedScore loaded = Open(OneLine({Block(records)}));
    ASSERT_TRUE(loaded.bLoaded);
    CSystemManager& grid = Grid(loaded);
    const auto& spans = grid.GetStaffRef(0)->GetLongSymbols();
    ASSERT_EQ(spans.size(), 1u);
    const CLongChunkEnd* pEnd = spans.front()->GetEndEnd();
    ASSERT_NE(pEnd, nullptr);
    const CMeasure* pSecond = grid.GetSystemRef(1)->GetMeasureRef(0);
    EXPECT_EQ(pEnd->GetParentMeasureObject(), pSecond);
    // The last event that names the tuplet is the one it ends just after.
    const std::vector<CMeasureChunk*> second(pSecond->GetChunks().begin(), pSecond->GetChunks().end());
    // Counts the events passed so far while walking the measure. When the end is reached the count
    // must be 2, so it stands after the event at 1500 and not after the first reference at 1300.
    int nEvents = 0;
    for (const CMeasureChunk* pChunk : second) {
        nEvents += pChunk->GetTag() == CVerticalEventChunk::kTag ? 1 : 0;
        if (pChunk == pEnd) {
            EXPECT_EQ(nEvents, 2);
        }
    }
    // The end is a chunk in exactly one measure's list. Listing it in the measure where the tuplet
    // begins as well would give one object two places.
    for (const CMeasureChunk* pChunk : grid.GetSystemRef(0)->GetMeasureRef(0)->GetChunks()) {
        EXPECT_NE(pChunk, pEnd);
    }
    EXPECT_EQ(messages.Messages().filter("repaired").size(), 1);
}

TEST(ZAZ1xScore, RepairedFilesOpenWithOneWarningAKind)
{
    // A sound bar with two notes, a barline at 1200 and an event after it. The extra records go in
    // ahead of the notes, and each case then spoils a single thing, so one warning is all that may
    // come.
    const auto music = [](std::vector<Rec> extra = {}) {
        std::vector<Rec> records = {Tagged("sbeg"), At("clef", 10, -10, 90, 40)};
        records.insert(records.end(), extra.begin(), extra.end());
        for (int x : {300, 600})
            for (const Rec& r : {At("vrte", x, 0, 80), Stem(x, 4, true), NoteAt(4)})
                records.push_back(r);
        records.push_back(Barline(1200));
        records.push_back(At("vrte", 1500, 0, 80));
        records.push_back(Tagged("send"));
        return records;
    };
    struct Case
    {
        const char* name;
        Piece piece;
        const char* warning;
        std::function<void(const LoadedScore&)> check;
    };
    // An entry holds the staff row, the index of its size and its distance. Here the row is 7 in a
    // part of two staves, and in the next piece the size index is 9 in a table of one row.
    Piece beyond = OneLine({Block(music()), Block(music(), 540)}, {{0, 0, 0}, {7, 0, 240}});
    Piece size = OneLine({Block(music()), Block(music(), 540)}, {{0, 0, 0}, {1, 9, 240}});
    Piece flat = OneLine({Block(music())});
    // Two pixels divided into four spaces come to 0 whole pixels a space, which is no usable line
    // distance.
    flat.staffSizes = {{5, 2}};
    // A second line whose first staff holds no barline and no symbol.
    Piece empty = OneLine({Block(music()), Block(music(), 540)});
    Line second;
    // Both staves are on this line, and the second has music with a barline. It still adds no
    // columns, because columns come from the first staff, which has nothing but its start and end
    // records.
    second.entries = {{0, 0, 0}, {1, 0, 240}};
    second.blocks = {Block({Tagged("sbeg"), Tagged("send")}), Block(music(), 540)};
    empty.parts[0].pages[0].lines.push_back(second);
    // 7500 pixels between lines at 300 dpi: 228600 units, more than a measure record keeps.
    Piece tall = OneLine({Block(music())});
    tall.staffSizes = {{5, 30000}};
    // This clef runs from 10 to 1410 pixels while its column ends at 1200. A begin zone that wide
    // would leave no room for the notes at 300 and 600.
    Piece wide = OneLine({Block(music({At("clef", 10, -10, 90, 1400)}))});
    const Case cases[] = {
        {"a staff row beyond the part's staves", beyond, "beyond the part's staves",
         [](const LoadedScore& loaded) {
             // The second staff takes no symbols and is hidden.
             EXPECT_FALSE(Grid(loaded).GetSystemRef(0)->GetMeasureRef(1)->IsShown());
         }},
        {"a staff size outside the table", size, "staff size",
         [](const LoadedScore& loaded) {
             // The staff is kept and takes the default line distance, so a bad size costs its
             // scale and not its music.
             EXPECT_EQ(
                 Grid(loaded).GetSystemRef(0)->GetMeasureRef(1)->GetFavouriteMeasureParam(CMeasure::kLineDistance),
                 CMeasure::kDefaultLineDistance);
         }},
        {"a staff height of 2 pixels", flat, "staff size",
         [](const LoadedScore& loaded) {
             EXPECT_EQ(
                 Grid(loaded).GetSystemRef(0)->GetMeasureRef(0)->GetFavouriteMeasureParam(CMeasure::kLineDistance),
                 CMeasure::kDefaultLineDistance);
         }},
        {"a staff too tall for the line distance a file keeps", tall, "staff size",
         [](const LoadedScore& loaded) {
             const auto lineDistance = [](const LoadedScore& score) {
                 return Grid(score).GetSystemRef(0)->GetMeasureRef(0)->GetFavouriteMeasureParam(
                     CMeasure::kLineDistance);
             };
             EXPECT_EQ(lineDistance(loaded), CMeasure::kDefaultLineDistance);
             // A second way round through the program's own format: what was repaired on opening
             // must survive saving and loading unchanged, which a line distance too large for a
             // measure record would not.
             const auto saved = loaded.Save();
             ASSERT_TRUE(saved.has_value());
             EXPECT_EQ(lineDistance(LoadScore(*saved)), lineDistance(loaded)) << "saved as it reads";
         }},
        {"a line whose first staff makes no column", empty, "no column",
         [](const LoadedScore& loaded) {
             // The first line's two columns, and none of the second line's symbols.
             EXPECT_EQ(Grid(loaded).GetNumOfSystems(), 2u);
         }},
        {"a clef wider than its column", wide, "outside its measure",
         [](const LoadedScore& loaded) {
             for (CMeasureChunk* pChunk : Grid(loaded).GetSystemRef(0)->GetMeasureRef(0)->GetChunks()) {
                 // The limits are those of a logical position, 0 at the end of the begin zone and
                 // 32768 at the measure's end. Every chunk of the measure must lie within them,
                 // the notes beside the wide clef included.
                 EXPECT_GE(pChunk->GetLogicalPos(), 0);
                 EXPECT_LE(pChunk->GetLogicalPos(), 32768);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMessageCapture messages;
        const LoadedScore loaded = Open(c.piece);
        const QStringList repairs = messages.Messages().filter("repaired");
        // One message for each kind of damage, however many records it touches. The messages are
        // joined into the failure text, so a surplus one can be read there.
        EXPECT_EQ(repairs.size(), 1) << repairs.join('\n').toStdString();
        EXPECT_TRUE(repairs.join('\n').contains(QString::fromLatin1(c.warning))) << repairs.join('\n').toStdString();
        // Either outcome is allowed here, but nothing in between: a file that opens must pass its
        // own check, and one that is refused must leave a score with no parts.
        if (loaded.bLoaded)
            c.check(loaded);
        else
            EXPECT_TRUE(loaded.score->GetParts().empty());
    }
}

} // namespace vq::test::zaz1x
