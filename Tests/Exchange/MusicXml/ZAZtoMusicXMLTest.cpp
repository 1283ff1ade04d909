#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/MusicXml/MusicXmlExport.h"
#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Score/Model/Part/Part.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Support/ScoreBuilder.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace vq {
namespace {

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

TEST(ZAZtoMusicXMLTest, FixturesExportAsTheirGoldenFilesAndAreWellFormed)
{
    QTemporaryDir dir;
    for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
        BuiltFixture built(fixture);
        const std::string written = test::WithoutEncodingDate(test::ExportedMusicXml(built.score));
        const std::string golden = std::string(VQ_TESTS_DIR "/Exchange/Golden/") + fixture.name + ".musicxml";
        if (std::getenv("VQ_UPDATE_GOLDEN"))
            std::ofstream(golden, std::ios::binary) << written;
        EXPECT_EQ(written, ReadFile(golden)) << fixture.name << ": differs from " << golden;

        const QString path = dir.filePath(QString::fromUtf8(fixture.name) + ".musicxml");
        std::ofstream(path.toStdString(), std::ios::binary) << written;
        QProcess lint;
        lint.start(VQ_XMLLINT, {"--noout", path});
        ASSERT_TRUE(lint.waitForFinished(30000)) << fixture.name;
        EXPECT_EQ(lint.exitCode(), 0) << fixture.name << ": " << lint.readAllStandardError().toStdString();
    }
}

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
        CZAZtoMusicXML exporter(&score, CString(path));
        EXPECT_TRUE(exporter.Export(nullptr, part));
    }
    for (const char* name : {"trio_part1.musicxml", "trio_part2.musicxml", "trio_part3.musicxml"})
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
    EXPECT_FALSE(QFile::exists(dir.filePath("trio.musicxml")));

    CZAZtoMusicXML exporter(&score, CString(dir.filePath("missing/trio.musicxml").toStdString()));
    EXPECT_FALSE(exporter.Export(nullptr, 0));
}

TEST(ZAZtoMusicXMLTest, CodesOutsideTheTablesWriteNoEmptyElement)
{
    test::WholeScoreBuilder whole;
    test::TrebleStaff(whole, 1).Chord(0, 0, 0, 0, test::kW, 0, {test::kTrebleC5});
    CScore& score = whole.Finish();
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
        EXPECT_EQ(xml.GetDepth(), 0) << c.name;
    }
}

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
