// The export read by an outside notation program: MuseScore 3 opens every fixture our test tool
// writes from the saved score and plays back the notes the score holds, the notes our own MIDI
// mirror of the score plays.

#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TestsDir.h"

namespace vq {
namespace {

struct ToolRun
{
    int exitCode = -1;
    std::string output;
};

ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.output = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll().toStdString();
    return run;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty())
            lines.push_back(line);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// What the outside reader keeps besides the notes: elements of its own score file and how often.
const std::map<std::string, std::vector<std::pair<std::string, int>>> kReaderScoreElements = {
    // Each staff of the grand staff plays its own instrument record, so the part lists two
    // instruments and the reader marks an instrument change wherever the notes go from one staff's
    // to the other's.
    {"piano", {{"<Staff id=\"2\">", 2}, {"<KeySig>", 2}, {"<InstrumentChange>", 13}}},
    {"chords", {{"<Harmony>", 2}, {"<FretDiagram>", 2}}},
    {"clarinet", {{"<transposeChromatic>-2</transposeChromatic>", 1}}},
    {"dynamics", {{"<tempo>1.5</tempo>", 1}, {"<Dynamic>", 2}, {"<HairPin>", 1}}},
    {"lyrics", {{"<Lyrics>", 3}, {"<syllabic>begin</syllabic>", 1}, {"<syllabic>middle</syllabic>", 1}}},
    // The stem's mordent goes out as an inverted mordent, which the reader names its mordent; a
    // tenuto below comes back above.
    {"marks",
     {{"<subtype>ornamentMordent</subtype>", 1},
      {"<subtype>ornamentTurn</subtype>", 1},
      {"<subtype>articTenutoAbove</subtype>", 1},
      {"<subtype>stringsUpBow</subtype>", 1},
      {"<subtype>sf</subtype>", 1},
      {"<Fermata>", 1},
      {"<Trill>", 1},
      {"<Glissando>", 1}}},
    {"multirest", {{"<Measure>", 6}}},
    {"percussion", {{"<useDrumset>1</useDrumset>", 1}, {"<Drum pitch=\"36\">", 1}, {"<Drum pitch=\"38\">", 1}}},
    // Tempo words carry no sound tempo: the reader keeps them as staff texts; pedal starts and
    // stops without a line become the pedal marks.
    {"tempo",
     {{"<text><b>Allegro</b></text>", 1},
      {"<text><b>dolce</b></text>", 1},
      {"<name>keyboardPedalPed</name>", 1},
      {"<name>keyboardPedalUp</name>", 1}}},
    {"repeats", {{"<Volta>", 2}, {"<startRepeat/>", 0}, {"<endRepeat>", 1}}},
    {"signatures", {{"<KeySig>", 2}, {"<TimeSig>", 2}, {"<sigN>3</sigN>", 1}}},
    // The line feed written as a carriage-return reference reaches the reader as no break at all.
    {"texts",
     {{"<StaffText>", 1},
      {"Dolce \xC3\xA9\xE2\x82\xAC \xF0\x9F\x8E\xB5</text>", 1},
      {"<text>Caf\xC3\xA9 \xE2\x82\xAC &amp; &lt;\xF0\x9F\x8E\xB5&gt;</text>", 1},
      {"<text>Ren\xC3\xA9"
       "e &quot;Q&quot;",
       1}}},
};

TEST(MusicXmlOutsideReaderTest, MuseScorePlaysTheNotesOfEveryFixtureAsOurMirrorDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    const QString script = VQ_TESTS_DIR "/MIDI/notes_in_quarters.py";
    for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
        SCOPED_TRACE(fixture.name);
        const QString base = dir.filePath(QString::fromUtf8(fixture.name));
        test::WholeScoreBuilder whole;
        fixture.build(whole);
        const test::Bytes zaz = whole.Save();
        std::ofstream(base.toStdString() + ".zaz", std::ios::binary)
            .write(reinterpret_cast<const char*>(zaz.data()), static_cast<std::streamsize>(zaz.size()));

        const ToolRun exported = RunTool(VQ_MUSICXML_TOOL, {"export", base + ".zaz", base + ".musicxml"}, environment);
        ASSERT_EQ(exported.exitCode, 0) << exported.output;
        const ToolRun lint = RunTool(VQ_XMLLINT, {"--noout", base + ".musicxml"}, environment);
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
        for (const char* extension : {".mid", ".mscx"}) {
            const ToolRun read = RunTool(VQ_MSCORE3, {"-o", base + extension, base + ".musicxml"}, environment);
            ASSERT_EQ(read.exitCode, 0) << read.output;
        }
        const auto elements = kReaderScoreElements.find(fixture.name);
        if (elements != kReaderScoreElements.end()) {
            const std::string mscx = ReadFile(base + ".mscx");
            for (const auto& [element, count] : elements->second)
                EXPECT_EQ(Count(mscx, element), count) << element;
        }
        if (fixture.notes.empty())
            continue;
        const ToolRun theirs = RunTool(VQ_PYTHON3, {script, base + ".mid"}, environment);
        ASSERT_EQ(theirs.exitCode, 0) << theirs.output;
        EXPECT_EQ(Lines(theirs.output), fixture.notes);

        auto mirrored = test::LoadMirrored(zaz);
        const test::Bytes smf = test::SmfBytes(mirrored->Midi());
        std::ofstream(base.toStdString() + "-mirror.mid", std::ios::binary)
            .write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
        const ToolRun ours = RunTool(VQ_PYTHON3, {script, base + "-mirror.mid"}, environment);
        ASSERT_EQ(ours.exitCode, 0) << ours.output;
        EXPECT_EQ(Lines(ours.output), fixture.notes);
    }
}

} // namespace
} // namespace vq
