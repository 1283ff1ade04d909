/*
 * Builds small scores in memory, exports them as MusicXML and checks the text or the files that
 * come out. A test fills a WholeScoreBuilder, takes the CScore from Finish and lays it out with
 * RearrangePages before a full export; some tests call single methods of the exporter or the
 * number manager instead. Expected values are found in the text by plain string search, not by an
 * XML parser. Where a CheckedExports object gathers the exports of a loop, ExpectEveryReaderTakes
 * has to come after that loop to cover them all.
 */
#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/MusicXml/MusicXmlExport.h"
#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Part/Part.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Support/ScoreBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vq {
namespace {

// Binary mode keeps the carriage returns, so comparisons are byte for byte. A file that cannot be
// opened gives an empty string, so a missing golden file shows up as a difference.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The laid-out score of a fixture, as a document holds it.
struct BuiltFixture
{
    // Declared before score because members are initialised in that order: Build fills whole and
    // returns the reference that score holds. Swapped, Build would work on a builder not yet
    // constructed.
    test::WholeScoreBuilder whole;
    CScore& score;
    explicit BuiltFixture(const test::MusicXmlFixture& fixture) : score(Build(whole, fixture)) {}
    static CScore& Build(test::WholeScoreBuilder& whole, const test::MusicXmlFixture& fixture)
    {
        fixture.build(whole);
        CScore& score = whole.Finish();
        score.RearrangePages(nullptr);
        return score;
    }
};

TEST(ZAZtoMusicXMLTest, FixturesExportAsTheirGoldenFilesAndMatchTheSchema)
{
    QTemporaryDir dir;
    QStringList written;
    for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
        BuiltFixture built(fixture);
        const std::string first = test::ExportedMusicXml(built.score);
        const std::string golden = std::string(VQ_TESTS_DIR "/Exchange/Golden/") + fixture.name + ".musicxml";
        // Only the presence of the variable counts, so a value of 0 rewrites the files too. The
        // temporary stream closes at the end of its statement, so ReadFile below sees the full new
        // text and the comparison then matches.
        if (std::getenv("VQ_UPDATE_GOLDEN"))
            std::ofstream(golden, std::ios::binary) << test::WithoutEncodingDate(first);
        EXPECT_EQ(test::WithoutEncodingDate(first), ReadFile(golden)) << fixture.name << ": differs from " << golden;

        // Every part's file as it is written, its date too.
        const size_t parts = built.score.GetParts().size();
        // Part 0 reuses the text already exported. A fixture with one part keeps its plain name;
        // with more, the files are numbered from one while the export index counts from zero.
        for (size_t part = 0; part < parts; ++part) {
            const QString path =
                dir.filePath(QString::fromUtf8(fixture.name)
                             + (parts >= 2 ? QString("_part%1").arg(part + 1) : QString()) + ".musicxml");
            std::ofstream(path.toStdString(), std::ios::binary)
                << (part == 0 ? first : test::ExportedMusicXml(built.score, static_cast<int>(part)));
            written << path;
        }
    }
    // Runs once over all files, while dir is still in scope: QTemporaryDir deletes them when it is
    // destroyed.
    const test::SchemaCheck check = test::ValidateAgainstSchema(written);
    EXPECT_EQ(check.exitCode, 0) << check.messages;
    EXPECT_EQ(check.messages, "");
}

// The values of every element of the name in the text, in order.
std::vector<std::string> ElementTexts(const std::string& text, const std::string& name)
{
    std::vector<std::string> values;
    // The start tag is matched whole, so "octave" does not find a display-octave, and an element
    // with attributes is not found at all. The value ends at the next opening bracket, which suits
    // elements that hold only text.
    const std::string open = "<" + name + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t start = at + open.size();
        values.push_back(text.substr(start, text.find('<', start) - start));
    }
    return values;
}

TEST(ZAZtoMusicXMLTest, NotesUnderAPercussionClefChangeAreWrittenAsADrumStaffPlacesThem)
{
    const auto fixtures = test::MusicXmlFixtures();
    const auto fixture = std::find_if(fixtures.begin(), fixtures.end(),
                                      [](const auto& f) { return std::string(f.name) == "percussionclef"; });
    ASSERT_NE(fixture, fixtures.end());
    BuiltFixture built(*fixture);
    const std::string written = test::ExportedMusicXml(built.score);
    // A MusicXML note has either a pitch with an octave or an unpitched display position, so the
    // two octaves belong to the notes before the clef change and the display values to the two
    // after it.
    EXPECT_EQ(ElementTexts(written, "octave"), (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(ElementTexts(written, "display-step"), (std::vector<std::string>{"F", "C"}));
    EXPECT_EQ(ElementTexts(written, "display-octave"), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(ElementTexts(written, "sign"), (std::vector<std::string>{"G", "percussion"}));
}

// Damaged notes: positions at the ends of what a position word holds, far outside any staff.
TEST(ZAZtoMusicXMLTest, DamagedNotesFarOutsideTheStaffKeepToTheWrittenOctaves)
{
    // Set in all four positions; only the low 16 bits differ, at their smallest (0x80000) and
    // largest (0x8FFFF).
    constexpr uint32_t kOwnStaff = 0x80000;
    struct Case
    {
        const char* name;
        int32_t clef;
        uint32_t position;
        const char* element;
        const char* expected;
    };
    // 0 and 9 are the ends of the octave range that MusicXML allows, so these results are limits
    // and not octaves worked out from the position.
    const Case cases[] = {
        {"treble, lowest", CLEF_TREBLE, kOwnStaff, "octave", "0"},
        {"treble, highest", CLEF_TREBLE, kOwnStaff | 0xFFFF, "octave", "9"},
        {"percussion, lowest", CLEF_PERCUSSION, kOwnStaff, "display-octave", "0"},
        {"percussion, highest", CLEF_PERCUSSION, kOwnStaff | 0xFFFF, "display-octave", "9"},
    };
    test::CheckedExports exports;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        test::WholeScoreBuilder whole;
        test::ScoreBuilder& grid = test::TrebleStaff(whole, 1, "Flute", c.clef);
        grid.Chord(0, 0, 0, 0, test::kW, 0, {c.position});
        CScore& score = whole.Finish();
        score.RearrangePages(nullptr);
        EXPECT_EQ(ElementTexts(exports.Export(score, "damaged" + std::to_string(i)), c.element),
                  std::vector<std::string>{c.expected})
            << c.name;
    }
    exports.ExpectEveryReaderTakes();
}

TEST(ZAZtoMusicXMLTest, PartsAreAbbreviatedOnlyAsTheScoreAbbreviatesThem)
{
    struct Case
    {
        const char* name;
        const char* ownName;
        const char* ownAbbreviation;
        std::vector<std::string> partName;
        // An empty list means that no such element is found; one with empty text between its tags
        // would give a list holding one empty string.
        std::vector<std::string> abbreviation;
    };
    // Staves made on the piano template, whose names are "PianoR" and "PiaR".
    const Case cases[] = {
        {"a name of its own, no abbreviation", "MusicXML Part", "", {"MusicXML Part"}, {}},
        {"a name and an abbreviation of its own", "Flute", "Fl.", {"Flute"}, {"Fl."}},
        {"the template's names", "", "", {"Piano"}, {"Pno"}},
    };
    test::CheckedExports exports;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        test::WholeScoreBuilder whole;
        test::ScoreBuilder& grid = test::TrebleStaff(whole, 1);
        // An empty name leaves the template's in force, as the third case shows. The first case
        // shows that a name of its own also switches off the template's abbreviation, even with no
        // abbreviation to replace it.
        grid.Staff(0)->SetNameDirect(CString(c.ownName));
        grid.Staff(0)->SetAbbreviationDirect(CString(c.ownAbbreviation));
        grid.Chord(0, 0, 0, 0, test::kW, 0, {test::kTrebleC5});
        CScore& score = whole.Finish();
        score.RearrangePages(nullptr);
        const std::string written = exports.Export(score, "named" + std::to_string(i));
        EXPECT_EQ(ElementTexts(written, "part-name"), c.partName) << c.name;
        EXPECT_EQ(ElementTexts(written, "part-abbreviation"), c.abbreviation) << c.name;
    }
    exports.ExpectEveryReaderTakes();
}

// The ids of the start tags that begin with the text ("<instrument id=\""), in order.
std::vector<std::string> IdsAfter(const std::string& text, const std::string& tagStart)
{
    // The tag start must end with the opening quote, since the value runs to the next quote.
    // Values other than ids can be read this way too: the tempo test passes the start of a sound
    // tag and gets "100", "105" and so on.
    std::vector<std::string> ids;
    for (size_t at = text.find(tagStart); at != std::string::npos; at = text.find(tagStart, at + 1)) {
        const size_t start = at + tagStart.size();
        ids.push_back(text.substr(start, text.find('"', start) - start));
    }
    return ids;
}

TEST(ZAZtoMusicXMLTest, StavesOfAPartThatSoundAlikeShareOneInstrument)
{
    struct Case
    {
        const char* name;
        // 0 leaves the lower staff's program as the builder set it.
        int lowerProgram;
        std::vector<std::string> instruments;
        // What each note names, upper staff first.
        std::vector<std::string> named;
    };
    // With one shared instrument the part declares P1-S0V0 alone and its notes name none. With
    // program 42 below there are two, and all four notes name theirs: two of staff 0, then two of
    // staff 1.
    const Case cases[] = {
        {"a piano's two staves", 0, {"P1-S0V0"}, {}},
        {"a violin above a cello", 42, {"P1-S0V0", "P1-S1V0"}, {"P1-S0V0", "P1-S0V0", "P1-S1V0", "P1-S1V0"}},
    };
    test::CheckedExports exports;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        test::WholeScoreBuilder whole;
        test::ScoreBuilder& grid = whole.AddPart(2, 1, "Piano");
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).GrandStaff(0, 1);
        whole.PageTemplate(0, 77724, 100584);
        grid.Chord(0, 0, 0, 0, test::kH, 0, {test::kTrebleC5});
        grid.Chord(0, 0, 16384, 0, test::kH, 0, {test::kTrebleE5});
        grid.Chord(1, 0, 0, 0, test::kH, 0, {test::kE4Line});
        grid.Chord(1, 0, 16384, 0, test::kH, 0, {test::kE4Line + 2 * test::kStep});
        // The staves hold separate instrument objects, so sharing must come from equal sound, and
        // the program change below touches the lower staff alone.
        ASSERT_NE(grid.Staff(0)->GetInstrument(0), grid.Staff(1)->GetInstrument(0)) << c.name;
        if (c.lowerProgram != 0)
            grid.Staff(1)->GetInstrument(0)->SetBasicInstrument(c.lowerProgram);
        CScore& score = whole.Finish();
        score.RearrangePages(nullptr);
        const std::string written = exports.Export(score, "staves" + std::to_string(i));
        EXPECT_EQ(IdsAfter(written, "<score-instrument id=\""), c.instruments) << c.name;
        EXPECT_EQ(IdsAfter(written, "<midi-instrument id=\""), c.instruments) << c.name;
        EXPECT_EQ(IdsAfter(written, "<instrument id=\""), c.named) << c.name;
    }
    exports.ExpectEveryReaderTakes();
}

TEST(ZAZtoMusicXMLTest, TheScoreStartsAtItsTempoAndRampsAsItPlays)
{
    const auto fixtures = test::MusicXmlFixtures();
    const auto fixture = std::find_if(fixtures.begin(), fixtures.end(),
                                      [](const auto& f) { return std::string(f.name) == "accelerando"; });
    ASSERT_NE(fixture, fixtures.end());
    BuiltFixture built(*fixture);
    // The rising values are 100 + 50k/9 cut to whole numbers: k = 1 gives 105.6 and so 105, k = 2
    // gives 111, k = 9 gives 150. The tenth step then returns to 100.
    const std::string written = test::ExportedMusicXml(built.score);
    // The score's 100, then ten steps over the bar's 480 ticks, the last giving 100 back.
    EXPECT_EQ(IdsAfter(written, "<sound tempo=\""),
              (std::vector<std::string>{"100", "105", "111", "116", "122", "127", "133", "138", "144", "150", "100"}));
    // The last step on the second bar's start.
    const size_t second = written.find("<measure number=\"1\"");
    // The test must stop here if the bar is not found, because substr throws when given npos.
    ASSERT_NE(second, std::string::npos);
    // One tempo from here on means that the other ten stand before the second bar. In the check
    // below, the notes end at division 40 and the backup of 36 returns to division 4, where 105
    // begins.
    EXPECT_EQ(IdsAfter(written.substr(second), "<sound tempo=\""), std::vector<std::string>{"100"});
    // The first step a tenth of the bar (4 divisions) in, after the bar's notes.
    EXPECT_NE(written.find("<backup>\r\n\t\t\t\t<duration>36</duration>\r\n\t\t\t</backup>\r\n\t\t\t<sound "
                           "tempo=\"105\"/>"),
              std::string::npos);
}

// Damaged instrument records: values past what their MIDI messages carry.
TEST(ZAZtoMusicXMLTest, DamagedInstrumentsAreWrittenInTheMidiRange)
{
    test::WholeScoreBuilder whole;
    test::ScoreBuilder& grid = test::TrebleStaff(whole, 1);
    grid.Chord(0, 0, 0, 0, test::kW, 0, {test::kTrebleC5});
    CMidiInstrument* pInstrument = grid.Staff(0)->GetInstrument(0);
    ASSERT_NE(pInstrument, nullptr);
    // A channel plays in its low four bits; programs, volumes and pans keep to 0-127.
    pInstrument->SetChannel(200);
    pInstrument->SetBasicInstrument(200);
    pInstrument->SetVolume(300);
    pInstrument->SetPan(-50);
    CScore& score = whole.Finish();
    score.RearrangePages(nullptr);
    test::CheckedExports exports;
    const std::string written = exports.Export(score, "instrument");
    // 200 is 0xC8, whose low four bits are 8; MusicXML counts channels from 1, hence 9.
    EXPECT_EQ(ElementTexts(written, "midi-channel"), std::vector<std::string>{"9"});
    // 200 is held to 127 and written counted from 1.
    EXPECT_EQ(ElementTexts(written, "midi-program"), std::vector<std::string>{"128"});
    // 300 is held to 127, which is 100 percent.
    EXPECT_EQ(ElementTexts(written, "volume"), std::vector<std::string>{"100"});
    // -50 is held to 0, the far left, which MusicXML writes as -90 degrees.
    EXPECT_EQ(ElementTexts(written, "pan"), std::vector<std::string>{"-90"});
    exports.ExpectEveryReaderTakes();
}

// The brace joins staves 0 and 1 into P1, and the remaining staff becomes P2; the ossia row counts
// in neither. CreateXmlParts is called directly, so no layout or file is needed.
TEST(ZAZtoMusicXMLTest, StavesFormPartsByTheirBracesWithoutOssias)
{
    test::WholeScoreBuilder whole;
    test::ScoreBuilder& grid = whole.AddPart(3, 1, "Trio");
    grid.GrandStaff(0, 1).OssiaRow(2, STAFF_OSSIA_ABOVE);
    CScore& score = whole.Finish();
    CZAZtoMusicXML exporter(&score, CString("x.musicxml"));
    exporter.CreateXmlParts(score.GetParts()[0]);
    const auto& parts = exporter.GetXmlParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(std::string(parts[0].id), "P1");
    EXPECT_EQ(parts[0].staves.size(), 2u);
    EXPECT_EQ(std::string(parts[1].id), "P2");
    ASSERT_EQ(parts[1].staves.size(), 1u);
    EXPECT_FALSE(parts[1].staves[0]->IsOssia());
}

TEST(ZAZtoMusicXMLTest, PartFilesAreNamedBeforeTheExtension)
{
    struct Case
    {
        const char* path;
        int index;
        const char* expected;
    };
    // The index counts from zero and the name from one, so index 9 gives part10. A dot in a
    // directory name starts no extension: for /tmp/a.b/song the suffix goes at the very end.
    const Case cases[] = {
        {"/tmp/song.xml", 0, "/tmp/song_part1.xml"},
        {"/tmp/song.musicxml", 2, "/tmp/song_part3.musicxml"},
        {"/tmp/song.xml", 9, "/tmp/song_part10.xml"},
        {"/tmp/a.b/song", 0, "/tmp/a.b/song_part1"},
        {"ab", 1, "ab_part2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CZAZtoMusicXML::ConstructMuliPartFilePath(CString(c.path), c.index)), c.expected)
            << c.path << " " << c.index;
}

TEST(ZAZtoMusicXMLTest, ExportWritesOneFileForEveryScorePartOrAnswersFalse)
{
    QTemporaryDir dir;
    test::WholeScoreBuilder whole;
    for (int i = 0; i < 3; ++i)
        test::TrebleStaff(whole, 1).Chord(0, 0, 0, 0, test::kW, 0, {test::kTrebleC5});
    CScore& score = whole.Finish();
    score.RearrangePages(nullptr);
    const std::string path = dir.filePath("trio.musicxml").toStdString();
    for (int part = 0; part < 3; ++part) {
        // All three exporters get the same plain path; the exporter itself adds the part's suffix.
        CZAZtoMusicXML exporter(&score, CString(path));
        EXPECT_TRUE(exporter.Export(nullptr, part));
    }
    QStringList written;
    for (const char* name : {"trio_part1.musicxml", "trio_part2.musicxml", "trio_part3.musicxml"}) {
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
        written << dir.filePath(name);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("trio.musicxml")));
    test::CheckedExports().ExpectEveryReaderTakes(written);

    // The directory does not exist, so the file cannot be created and Export has to report that
    // through its result.
    CZAZtoMusicXML exporter(&score, CString(dir.filePath("missing/trio.musicxml").toStdString()));
    EXPECT_FALSE(exporter.Export(nullptr, 0));
}

TEST(ZAZtoMusicXMLTest, CodesOutsideTheTablesWriteNoEmptyElement)
{
    test::WholeScoreBuilder whole;
    test::TrebleStaff(whole, 1).Chord(0, 0, 0, 0, test::kW, 0, {test::kTrebleC5});
    CScore& score = whole.Finish();
    // Nothing is saved here; the exporter only supplies the methods under test. The lambdas below
    // hold it by reference, so it must outlive them.
    CZAZtoMusicXML exporter(&score, CString("x.musicxml"));
    struct Case
    {
        const char* name;
        std::function<void(CXMLCreator&)> write;
        std::string expected;
    };
    const Case cases[] = {
        {"natural in parentheses", [&](CXMLCreator& xml) { exporter.PutAccidental(xml, 8 | 4); },
         "\r\n<accidental parentheses=\"yes\">natural</accidental>"},
        {"accidental code outside the table", [&](CXMLCreator& xml) { exporter.PutAccidental(xml, 0x10); }, ""},
        {"accidental mark outside the table", [&](CXMLCreator& xml) { exporter.PutAccidental_Mark(xml, 0x40, -1); },
         ""},
        {"segno", [&](CXMLCreator& xml) { exporter.AddJumpSymbol(xml, REPEAT_SEGNO); },
         "\r\n<direction placement=\"above\">\r\n\t<direction-type>\r\n\t\t<segno/>\r\n\t</direction-type>\r\n"
         "</direction>"},
        {"jump of another kind", [&](CXMLCreator& xml) { exporter.AddJumpSymbol(xml, REPEAT_LAST_MEASURE); }, ""},
    };
    for (const Case& c : cases) {
        CXMLCreator xml;
        c.write(xml);
        EXPECT_EQ(std::string(xml.GetData(), static_cast<size_t>(xml.GetLength())), c.expected) << c.name;
        // Depth 0 shows that no element is left open, also where a code writes nothing.
        EXPECT_EQ(xml.GetDepth(), 0) << c.name;
    }
}

// Ids 10 to 60 take the numbers 1 to 6. Zero means no number: 70 is refused and not remembered.
// Removing 20 frees 2, which 80 then takes as the lowest free number.
TEST(MusicXmlNumberManagerTest, GivesTheLowestFreeNumberUpToSix)
{
    CMusicXmlNumberManager numbers;
    for (uint32_t id = 1; id <= 6; ++id)
        EXPECT_EQ(numbers.Assign(id * 10), static_cast<int>(id));
    EXPECT_EQ(numbers.Assign(70), 0);
    EXPECT_EQ(numbers.Find(70), 0);
    EXPECT_EQ(numbers.Remove(20), 2);
    EXPECT_EQ(numbers.Remove(20), 0);
    EXPECT_EQ(numbers.Assign(80), 2);
    EXPECT_EQ(numbers.Find(80), 2);
}

} // namespace
} // namespace vq
