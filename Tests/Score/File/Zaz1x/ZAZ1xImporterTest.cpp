/*
 * Builds song files in memory and runs them through the importer to check what it accepts, what it
 * reports and what score comes out. The usual path is a piece turned into bytes by Write at a
 * chosen version, then read by ImportBytes with a RecordingVisitor that keeps the reported parts,
 * lines and records as text. Good files must end with the read position equal to the length, so a
 * field read at the wrong size shows even where no value is compared. Damaged ones must fail with
 * their own error and quickly. The last test checks the position-to-pitch arithmetic without a
 * file.
 */
#include "Score/File/Zaz1x/ZAZ1xImporter.h"

#include "Score/File/Zaz1x/Zaz1xPieces.h"
#include "Score/Model/Score/Score.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Support/MessageCapture.h"
#include "Support/ThreadCpuClock.h"
#include "Support/Zaz1xBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vq::test::zaz1x {
namespace {

// nVersion is the version the bytes were written at; nMask is the version whose fields the lines
// are to show, so a 511 file can be listed as an older one would be. The checks are EXPECT because
// ASSERT needs a function returning void, so the lines come back even after a failed check.
// pResult may be null when only the lines matter.
std::vector<std::string> ReadLines(const Bytes& bytes, int nVersion, int nMask, Imported* pResult = nullptr)
{
    RecordingVisitor visitor(nMask);
    visitor.m_nVersion = nVersion;
    Imported result = ImportBytes(bytes, &visitor);
    EXPECT_TRUE(result.bOk) << nVersion;
    EXPECT_FALSE(result.bLoaderFailed) << nVersion;
    EXPECT_EQ(result.nPosition, result.nLength) << nVersion;
    if (pResult)
        *pResult = std::move(result);
    return visitor.lines;
}

// The every-tag block read as part of a whole file: the file reads to its end at each version.
TEST(ZAZ1xImporterTest, EveryTagInAFileReadsToItsEnd)
{
    for (int v = 265; v <= 300; ++v) {
        // The last turn stands for 511, so the versions tried are 265 to 299 and then 511.
        const int nVersion = v == 300 ? 511 : v;
        StaffBlock block = EveryTagBlock();
        // This record is in dropped and not in block.records, so the counts below fail if the
        // importer reports it.
        block.dropped = {Sample("fing")};
        RecordingVisitor visitor;
        Imported result = ImportBytes(Write(OneBlockPiece(block), nVersion), &visitor);
        EXPECT_TRUE(result.bOk) << nVersion;
        EXPECT_EQ(result.nPosition, result.nLength) << nVersion;
        // Read for the line's structure, then for the staff.
        ASSERT_EQ(visitor.blocks, 2) << nVersion;
        // The block is read twice but leaves one record count, so only one of the two reads adds
        // to records.
        ASSERT_EQ(visitor.records.size(), 1u);
        EXPECT_EQ(visitor.records[0], block.records.size()) << nVersion;
        // Each record of the file reads as it does alone.
        std::vector<std::string> records;
        for (const std::string& line : visitor.lines) {
            // Record lines are indented by two spaces. Words and lyrics share that indent but are
            // extra lines, and keeping them would break the match of one line to one record.
            if (line.rfind("  ", 0) == 0 && line.rfind("  words", 0) != 0 && line.rfind("  lyric", 0) != 0)
                records.push_back(line.substr(2));
        }
        ASSERT_EQ(records.size(), 2 * block.records.size()) << nVersion;
        // Both reads list the records, so the second half, from block.records.size() on, is the
        // staff's reading.
        for (size_t i = 0; i < block.records.size(); ++i)
            EXPECT_EQ(records[block.records.size() + i], DescribeAlone(block.records[i], nVersion)) << nVersion;
    }
}

// Runs a fresh copy of one piece through each case. Cases without a check still matter: a table
// entry or skip taken at the wrong width would leave the reader away from the end of the file,
// which the common checks after the import catch.
TEST(ZAZ1xImporterTest, LayoutCases)
{
    struct Case
    {
        const char* name;
        int version;
        // Alters the piece before it is written. It is called without a test for empty, so a case
        // with nothing to alter passes noChange, not nullptr.
        std::function<void(Piece&)> change;
        // Runs after the common checks; nullptr means those are enough.
        std::function<void(const RecordingVisitor&, const Imported&)> check;
    };
    const auto noChange = [](Piece&) {};
    // Returns the first line that begins with start, or an empty string if there is none.
    // Searching an empty result gives npos, so a check that some text is absent needs another that
    // shows the line exists.
    const auto findLine = [](const RecordingVisitor& v, const std::string& start) {
        for (const std::string& line : v.lines) {
            if (line.rfind(start, 0) == 0)
                return line;
        }
        return std::string();
    };
    const auto withTemplate = [](Piece& p) { p.parts[0].staves[1].templateIndex = 3; };
    const std::vector<Case> cases = {
        {"272: wide line-table entries and staff-entry skips", 272, noChange, nullptr},
        {"273: narrow ones", 273, noChange, nullptr},
        {"282: three bytes after the staff extra table", 282, noChange, nullptr},
        {"283: four bytes", 283, noChange, nullptr},
        {"275: no extra table, no template indexes", 275, withTemplate,
         [&](const RecordingVisitor& v, const Imported&) {
             // Also proves that the part line was found, without which the next check would pass
             // on an empty string.
             EXPECT_NE(findLine(v, "part 0").find("Piano/Pno. bracket 2 programs 0,0,0,0"), std::string::npos);
             EXPECT_EQ(findLine(v, "part 0").find("template 3"), std::string::npos);
         }},
        {"276: template indexes", 276, withTemplate,
         [&](const RecordingVisitor& v, const Imported&) {
             EXPECT_NE(findLine(v, "part 0").find("template 3"), std::string::npos);
         }},
        {"265: no text block", 265, noChange,
         [&](const RecordingVisitor& v, const Imported&) {
             EXPECT_EQ(findLine(v, "  words"), "");
             EXPECT_EQ(findLine(v, "  lyric"), "");
         }},
        {"266: text blocks", 266, noChange,
         [&](const RecordingVisitor& v, const Imported&) {
             EXPECT_EQ(findLine(v, "  words"), "  words dolce");
             EXPECT_EQ(findLine(v, "  lyric"), "  lyric Lo- ve-");
         }},
        {"records after the line end are dropped", 300, noChange,
         [&](const RecordingVisitor& v, const Imported&) {
             // A failed ASSERT here leaves only this lambda; the loop over the cases goes on.
             ASSERT_FALSE(v.records.empty());
             for (size_t n : v.records) {
                 EXPECT_EQ(n, 19u);
             }
         }},
        {"a string longer than its capacity", 300,
         [](Piece& p) {
             // Both names are longer than the file keeps: 60 characters come back as 47, and 20
             // come back as 15. The space after the short name in the check would expose a
             // sixteenth character.
             p.title = std::string(60, 't');
             p.parts[0].staves[0].shortName = std::string(20, 's');
         },
         [&](const RecordingVisitor& v, const Imported& r) {
             EXPECT_EQ(std::string(r.pScore->GetTitle().GetString()), std::string(47, 't'));
             EXPECT_NE(findLine(v, "part 0").find("Violin/" + std::string(15, 's') + " "), std::string::npos);
         }},
        {"page template at 300 dpi", 300, noChange,
         [&](const RecordingVisitor& v, const Imported&) {
             ASSERT_FALSE(v.pages.empty());
             EXPECT_EQ(v.pages[0].info.width, 77724);
             EXPECT_EQ(v.pages[0].info.height, 100584);
             EXPECT_EQ(v.pages[0].info.topMargin, 4572);
             EXPECT_EQ(v.pages[0].nResolution, 300);
             EXPECT_EQ(std::string(v.pages[0].strImagePath.GetString()), "scans/page1.tif");
         }},
        {"page template at 600 dpi", 300,
         [](Piece& p) {
             for (Page& page : p.parts[0].pages)
                 page.resolution = 600;
         },
         [&](const RecordingVisitor& v, const Imported&) {
             ASSERT_FALSE(v.pages.empty());
             // Twice the resolution gives half the width: 77724 at 300 dpi becomes 38862 at 600.
             EXPECT_EQ(v.pages[0].info.width, 38862);
             EXPECT_EQ(findLine(v, "line 0.0.0"), "line 0.0.0 | row 0 size 0 distance 0 | row 1 size 1 distance 3657");
         }},
        {"the first block of a line is read twice", 300, noChange,
         [&](const RecordingVisitor& v, const Imported&) {
             EXPECT_EQ(v.blocks, 2 * 2 * 3);
             EXPECT_NE(findLine(v, "structure 0.1.1.0"), "");
         }},
        {"DUVI magic", 300, [](Piece& p) { p.magic = "DUVI"; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's change can't reach the next.
        Piece piece = MakePiece();
        c.change(piece);
        RecordingVisitor visitor(c.version);
        visitor.m_nVersion = c.version;
        const Imported result = ImportBytes(Write(piece, c.version), &visitor);
        EXPECT_TRUE(result.bOk);
        EXPECT_EQ(result.error, ZAZ1xImportError::None);
        EXPECT_EQ(result.nPosition, result.nLength);
        EXPECT_EQ(std::string(result.pScore->GetComposer().GetString()), "Anna Vell");
        if (c.check)
            c.check(visitor, result);
    }
}

// One logical piece written at each version reads as the same records and tables, but for the
// fields a version does not store.
TEST(ZAZ1xImporterTest, OnePieceReadsAlikeAtEveryVersion)
{
    const Bytes newest = Write(MakePiece(), 511);
    for (int v : PieceVersions()) {
        SCOPED_TRACE(v);
        Imported older;
        Imported latest;
        // Both reads use v as the mask, so the 511 file's lines leave out what version v can't
        // store and the two lists can be compared line by line.
        const std::vector<std::string> atVersion = ReadLines(Write(MakePiece(), v), v, v, &older);
        const std::vector<std::string> at511 = ReadLines(newest, 511, v, &latest);
        // Must stop on a mismatch, since the loop indexes both lists by the size of the first.
        ASSERT_EQ(atVersion.size(), at511.size());
        for (size_t i = 0; i < atVersion.size(); ++i) {
            EXPECT_EQ(atVersion[i], at511[i]) << i;
        }
        EXPECT_TRUE(older.pScore->GetVoices() == latest.pScore->GetVoices());
        // The drum pattern is stored from 292 on: a file at 291 gives no sounding track, one at
        // 292 gives one.
        EXPECT_EQ(older.pScore->GetDrumPatternList().GetNumOfNonSilentTracks(), v >= 292 ? 1 : 0);
        EXPECT_EQ(std::string(older.pScore->GetTitle().GetString()), "Evening Song");
        // Below 298 the importer rearranges the stored styles and renames the first two, so the
        // tables match only from there on.
        if (v >= 298) {
            EXPECT_TRUE(older.pScore->GetTextStyles() == latest.pScore->GetTextStyles());
        }
    }
}

// Follows stored text styles into the score's table and checks that texts naming them still find
// them. There are three layouts: below 267 the defaults stay, from 267 to 297 stored styles from
// number 2 on move up by four, and from 298 those from number 5 on move up by one.
TEST(ZAZ1xImporterTest, TextStyles)
{
    const CETextStyleMgr fresh;
    struct Case
    {
        int version;
        int count;
    };
    const Case cases[] = {{266, 4}, {267, 2}, {267, 4}, {267, 9}, {297, 2}, {297, 4}, {297, 9}, {298, 3}, {298, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " with " + std::to_string(c.count));
        Piece piece = MakePiece();
        piece.styles.clear();
        for (int k = 0; k < c.count; ++k) {
            TextStyle style;
            style.name = "Stored " + std::to_string(k);
            // Odd styles get a negative height, such as -23 for k = 3, which must come back as 23.
            style.height = k % 2 ? -(20 + k) : 20 + k;
            // A width other than zero, to show that the import clears it.
            style.width = 9;
            style.face = std::string(40, 'F');
            piece.styles.push_back(style);
        }
        RecordingVisitor visitor;
        const Imported result = ImportBytes(Write(piece, c.version), &visitor);
        ASSERT_TRUE(result.bOk);
        const CETextStyleMgr& styles = result.pScore->GetTextStyles();
        for (int i = 0; i < styles.GetSize(); ++i) {
            EXPECT_GE(styles.GetAt(i).height, 0) << i;
            EXPECT_EQ(styles.GetAt(i).width, 0) << i;
        }
        const auto name = [&styles](int i) { return std::string(styles.GetAt(i).name); };
        if (c.version < 267) {
            ASSERT_EQ(styles.GetSize(), fresh.GetSize());
            for (int i = 0; i < styles.GetSize(); ++i) {
                EXPECT_EQ(name(i), std::string(fresh.GetAt(i).name)) << i;
            }
            continue;
        }
        // Where a text naming stored style k ends up, through the text block and the importer.
        const auto placed = [&](int k) {
            TextBlock block;
            const int n = block.AddText("x", k);
            Bytes bytes = block.Get();
            CZAZLoader loader(CZAZLoader::InPlace{}, bytes, nullptr);
            CZAZ1xTextBlockMgr texts;
            texts.Load(loader, bytes.size());
            CString text;
            int nStyle = 0;
            texts.GetText(c.version, block.Reference(n), text, nStyle);
            return CZAZ1xImporter::GetImportedTextStyle(nStyle);
        };
        // The rehearsal style keeps its default name in both layouts, so stored styles have to go
        // around it.
        EXPECT_EQ(name(CETextStyleMgr::kRehearsalStyle), std::string(fresh.GetAt(5).name));
        if (c.version < 298) {
            // Six places are the minimum. With 2 stored styles the size is 6, with 4 it is 8, and
            // with 9 it is 13, where style 8 lands at 12.
            ASSERT_EQ(styles.GetSize(), std::max(6, c.count + 4));
            // Stored styles 0 and 1 keep their places but take their names from string resources.
            EXPECT_EQ(name(0), CString::LoadString_(24580).GetString());
            EXPECT_EQ(name(1), CString::LoadString_(24581).GetString());
            for (int i = 2; i < 5; ++i) {
                EXPECT_EQ(name(i), std::string(fresh.GetAt(i).name)) << i;
            }
            for (int k = 2; k < c.count; ++k) {
                EXPECT_EQ(name(k + 4), "Stored " + std::to_string(k)) << k;
                EXPECT_EQ(placed(k), k + 4) << k;
                EXPECT_EQ(styles.GetAt(k + 4).height, 20 + k) << k;
            }
        } else {
            ASSERT_EQ(styles.GetSize(), std::max(6, c.count + 1));
            for (int k = 0; k < c.count; ++k) {
                // Index 5 is passed over: style 4 stays at 4, style 5 goes to 6, and with 9 stored
                // styles the last goes to 9, for a size of 10.
                const int at = k < 5 ? k : k + 1;
                EXPECT_EQ(name(at), "Stored " + std::to_string(k)) << k;
                EXPECT_EQ(placed(k), at) << k;
            }
        }
        for (int k : {0, 1}) {
            EXPECT_EQ(placed(k), k);
        }
        // The face is cut at its 32nd byte.
        EXPECT_EQ(std::string(styles.GetAt(0).faceName), std::string(31, 'F'));
    }
}

TEST(ZAZ1xImporterTest, DamagedFilesFailWithTheirReason)
{
    const std::vector<std::pair<std::string, Bytes>> files = DamagedFiles();
    // Paired by index with DamagedFiles(), so the two lists must keep the same order and length.
    const ZAZ1xImportError expected[] = {ZAZ1xImportError::Damaged,       ZAZ1xImportError::Damaged,
                                         ZAZ1xImportError::Damaged,       ZAZ1xImportError::ZeroResolution,
                                         ZAZ1xImportError::TooManyStaves, ZAZ1xImportError::Damaged};
    for (size_t i = 0; i < files.size(); ++i) {
        ScopedMessageCapture quiet;
        RecordingVisitor visitor;
        const auto start = vq::test::ThreadCpuClock::now();
        const Imported result = ImportBytes(files[i].second, &visitor);
        // Bounds the work on each file, so that a damaged count can't send the reader into a long
        // loop unnoticed.
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1)) << files[i].first;
        EXPECT_FALSE(result.bOk) << files[i].first;
        EXPECT_EQ(result.error, expected[i]) << files[i].first;
        if (expected[i] == ZAZ1xImportError::TooManyStaves) {
            // Too many staves must be refused before any staff block is reported.
            EXPECT_EQ(visitor.blocks, 0);
        }
    }
}

// Words a record names outside its block are empty, with one warning for the block each time
// it is read; the file itself reads on.
TEST(ZAZ1xImporterTest, WordsOutsideTheirBlockAreEmpty)
{
    struct Case
    {
        const char* name;
        int reference;
        // False leaves out the byte that closes the text.
        bool bClosed;
    };
    const Case cases[] = {
        {"reference 0", 0, true},
        {"reference past the block", -1, true},
        {"length leading outside", 3, true},
        {"no closing byte", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMessageCapture capture;
        RecordingVisitor visitor(300);
        visitor.m_nVersion = 300;
        const Imported result = ImportBytes(WithTextReference(c.reference, c.bClosed), &visitor);
        EXPECT_TRUE(result.bOk);
        EXPECT_EQ(result.nPosition, result.nLength);
        const auto first = std::find_if(visitor.lines.begin(), visitor.lines.end(),
                                        [](const std::string& line) { return line.rfind("  words", 0) == 0; });
        ASSERT_NE(first, visitor.lines.end());
        // The record is still reported with its style; only its text is empty, hence the two
        // spaces.
        EXPECT_EQ(*first, "  words  style Body");
        int nWarnings = 0;
        for (const QString& message : capture.Messages())
            nWarnings += message.contains("text block") ? 1 : 0;
        // The first block of the first line is read twice.
        EXPECT_EQ(nWarnings, 2);
    }
}

// A file cut at any byte fails, in no time, and never reads on past its end.
TEST(ZAZ1xImporterTest, TruncationAtEveryByteFails)
{
    ScopedMessageCapture quiet;
    const Bytes whole = Write(MakePiece(), 300);
    const auto start = vq::test::ThreadCpuClock::now();
    // Starts with an empty file and stops one byte short of the whole, the one length that must
    // succeed.
    for (size_t n = 0; n < whole.size(); ++n) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        const Imported result = ImportBytes(cut);
        ASSERT_FALSE(result.bOk) << n;
        ASSERT_EQ(result.error, ZAZ1xImportError::Damaged) << n;
        ASSERT_LE(result.nPosition, result.nLength) << n;
    }
    EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(30));
    // Shows that the failures above come from the cuts and not from the piece itself.
    EXPECT_TRUE(ImportBytes(whole).bOk);
}

// Pitch rises as y falls, one step for each half of the spacing. With y = 150 and spacing 100 that
// is 3 steps down, or 768 in the Ex values, which count 256 to a step.
TEST(ZAZ1xImporterTest, PitchesFromPositions)
{
    struct Case
    {
        int32_t y;
        int32_t spacing;
        int32_t pitch;
        int32_t pitchEx;
        int32_t heightEx;
    };
    const Case cases[] = {
        {0, 100, 0x8008, 0x800800, 0},
        {150, 100, 0x8008 - 3, 0x800800 - 768, 768},
        {-50, 100, 0x8008 + 1, 0x800800 + 256, -256},
        {-75, 100, 0x8008 + 1, 0x800800 + 384, -384},
        {7, 0, 0x8008 - 14, 0x800800 - 3584, 3584},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CZAZ1xImporter::YtoPitch(c.y, c.spacing), c.pitch) << c.y;
        EXPECT_EQ(CZAZ1xImporter::YtoPitchEx(c.y, c.spacing), c.pitchEx) << c.y;
        // The height is the Ex pitch measured down from 0x800800, so the two add up to that value
        // in each row.
        EXPECT_EQ(CZAZ1xImporter::HeightToPitchEx(c.y, c.spacing), c.heightEx) << c.y;
    }
}

} // namespace
} // namespace vq::test::zaz1x
