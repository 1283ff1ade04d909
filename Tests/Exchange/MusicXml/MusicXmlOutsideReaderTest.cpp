// The export read by outside notation programs: MuseScore 3 and LilyPond open every fixture our
// test tool writes from the saved score and play back the notes the score holds, the notes our own
// MIDI mirror of the score plays.

#include "Exchange/MusicXml/MusicXmlExport.h"
#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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

ToolRun Finished(QProcess& process)
{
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

struct ToolCall
{
    QString program;
    QStringList arguments;
};

// Runs the calls four at a time (the machine is shared) from the working folder; their results
// in the order of the calls.
std::vector<ToolRun> RunTools(const std::vector<ToolCall>& calls, const QProcessEnvironment& environment,
                              const QString& workingFolder = QString())
{
    constexpr size_t kAtOnce = 4;
    std::vector<ToolRun> runs;
    for (size_t first = 0; first < calls.size(); first += kAtOnce) {
        const size_t end = std::min(calls.size(), first + kAtOnce);
        std::vector<std::unique_ptr<QProcess>> processes;
        for (size_t i = first; i < end; ++i) {
            auto& process = processes.emplace_back(std::make_unique<QProcess>());
            process->setProcessEnvironment(environment);
            process->setProcessChannelMode(QProcess::MergedChannels);
            if (!workingFolder.isEmpty())
                process->setWorkingDirectory(workingFolder);
            process->start(calls[i].program, calls[i].arguments);
        }
        for (auto& process : processes)
            runs.push_back(Finished(*process));
    }
    return runs;
}

ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    return RunTools({{program, arguments}}, environment).front();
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
    // The grand staff's two instrument records sound alike: one instrument, never changed.
    {"piano", {{"<Staff id=\"2\">", 2}, {"<KeySig>", 2}, {"<InstrumentChange>", 0}}},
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
    // The notes written on the lower staff stay there; the beam's first note comes back unbeamed.
    {"crossstaff", {{"<staffMove>1</staffMove>", 2}, {"<BeamMode>no</BeamMode>", 1}}},
    // Each part's file is a score of its own instrument.
    {"trio_part3", {{"<trackName>Bassoon</trackName>", 1}, {"<concertClefType>F</concertClefType>", 1}}},
    {"tenparts_part10", {{"<trackName>Violin 10</trackName>", 1}}},
    {"percussion", {{"<useDrumset>1</useDrumset>", 1}, {"<Drum pitch=\"36\">", 1}, {"<Drum pitch=\"38\">", 1}}},
    // The tempo word plays its tempo (120) after the score's starting 100; pedal starts and stops
    // without a line become the pedal marks.
    {"tempo",
     {{"<text><b>Allegro</b></text>", 1},
      {"<tempo>1.66667</tempo>", 1},
      {"<tempo>2</tempo>", 1},
      {"<text><b>dolce</b></text>", 1},
      {"<name>keyboardPedalPed</name>", 1},
      {"<name>keyboardPedalUp</name>", 1}}},
    {"repeats", {{"<Volta>", 2}, {"<startRepeat/>", 0}, {"<endRepeat>", 1}}},
    // The score's 100, the accelerando's ten steps up to 150 and the 100 given back after it.
    {"accelerando",
     {{"<Tempo>", 11}, {"<tempo>1.66667</tempo>", 2}, {"<tempo>1.75</tempo>", 1}, {"<tempo>2.5</tempo>", 1}}},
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

// A temporary home (the folder's "home") and no display for the readers, which want neither.
QProcessEnvironment ReaderEnvironment(const QTemporaryDir& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    return environment;
}

const QString kNotesScript = VQ_TESTS_DIR "/MIDI/notes_in_quarters.py";

// Saves the fixture's score as base.zaz and exports it to base.musicxml with the test tool, as
// the program would; the saved bytes.
void ExportFixture(const test::MusicXmlFixture& fixture, const QString& base, const QProcessEnvironment& environment,
                   test::Bytes& zaz)
{
    test::WholeScoreBuilder whole;
    fixture.build(whole);
    zaz = whole.Save();
    std::ofstream(base.toStdString() + ".zaz", std::ios::binary)
        .write(reinterpret_cast<const char*>(zaz.data()), static_cast<std::streamsize>(zaz.size()));
    const ToolRun exported = RunTool(VQ_MUSICXML_TOOL, {"export", base + ".zaz", base + ".musicxml"}, environment);
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
}

// The files the tool writes for a fixture, without their extension: one, or one a score part
// named name_partN.
std::vector<QString> ExportedFiles(const test::MusicXmlFixture& fixture, const QString& base)
{
    if (fixture.partNotes.empty())
        return {base};
    std::vector<QString> files;
    for (size_t part = 1; part <= fixture.partNotes.size(); ++part)
        files.push_back(base + "_part" + QString::number(part));
    return files;
}

// What the reader of the fixture's k-th file must play.
const std::vector<std::string>& FileNotes(const test::MusicXmlFixture& fixture, size_t k)
{
    return fixture.partNotes.empty() ? fixture.notes : fixture.partNotes[k];
}

std::string StemOf(const QString& file)
{
    return file.mid(file.lastIndexOf('/') + 1).toStdString();
}

// The notes our own MIDI mirror of the saved score plays, as notes_in_quarters.py prints them.
void ExpectMirrorPlays(const test::Bytes& zaz, const std::vector<std::string>& notes, const QString& base,
                       const QProcessEnvironment& environment)
{
    auto mirrored = test::LoadMirrored(zaz);
    const test::Bytes smf = test::SmfBytes(mirrored->Midi());
    std::ofstream(base.toStdString() + "-mirror.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
    const ToolRun ours = RunTool(VQ_PYTHON3, {kNotesScript, base + "-mirror.mid"}, environment);
    ASSERT_EQ(ours.exitCode, 0) << ours.output;
    EXPECT_EQ(Lines(ours.output), notes);
}

TEST(MusicXmlOutsideReaderTest, MuseScorePlaysTheNotesOfEveryFixtureAsOurMirrorDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    const QProcessEnvironment environment = ReaderEnvironment(dir);
    // The tool's files, as the program writes them, checked against the schema in one run.
    QStringList written;
    for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
        SCOPED_TRACE(fixture.name);
        const QString base = dir.filePath(QString::fromUtf8(fixture.name));
        test::Bytes zaz;
        ASSERT_NO_FATAL_FAILURE(ExportFixture(fixture, base, environment, zaz));
        const std::vector<QString> files = ExportedFiles(fixture, base);
        for (size_t k = 0; k < files.size(); ++k) {
            const QString& file = files[k];
            SCOPED_TRACE(StemOf(file));
            written << file + ".musicxml";
            for (const char* extension : {".mid", ".mscx"}) {
                const ToolRun read = RunTool(VQ_MSCORE3, {"-o", file + extension, file + ".musicxml"}, environment);
                ASSERT_EQ(read.exitCode, 0) << read.output;
            }
            const auto elements = kReaderScoreElements.find(StemOf(file));
            if (elements != kReaderScoreElements.end()) {
                const std::string mscx = ReadFile(file + ".mscx");
                for (const auto& [element, count] : elements->second)
                    EXPECT_EQ(Count(mscx, element), count) << element;
            }
            if (FileNotes(fixture, k).empty())
                continue;
            const ToolRun theirs = RunTool(VQ_PYTHON3, {kNotesScript, file + ".mid"}, environment);
            ASSERT_EQ(theirs.exitCode, 0) << theirs.output;
            EXPECT_EQ(Lines(theirs.output), FileNotes(fixture, k));
        }
        if (!fixture.notes.empty())
            ExpectMirrorPlays(zaz, fixture.notes, base, environment);
    }
    const test::SchemaCheck lint = test::ValidateAgainstSchema(written);
    EXPECT_EQ(lint.exitCode, 0) << lint.messages;
    EXPECT_EQ(lint.messages, "");
}

// The text of a file with each run of white space made one space: the converter breaks its lines
// where it likes.
std::string Simplified(const std::string& text)
{
    std::string simple;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!space)
            simple += c;
        else if (!simple.empty() && simple.back() != ' ')
            simple += ' ';
    }
    return simple;
}

// What LilyPond keeps besides the notes: what its converter writes into the .ly, white space made
// single, and how often. The converter writes each score twice, engraved and played, the played
// one with its repeats unrolled.
const std::map<std::string, std::vector<std::pair<std::string, int>>> kLilyPondElements = {
    {"piano", {{R"(\new PianoStaff)", 2}, {R"(\clef "bass")", 1}, {R"(\key d \major)", 2}}},
    // A major chord symbol comes back as ":5", which this LilyPond reads as a power chord.
    {"chords", {{R"(\chordmode { | % 1 c2:5 g2:7 })", 1}, {R"(\fret-diagram)", 2}}},
    {"clarinet", {{R"(\transposition bes)", 1}}},
    // The dynamics stand under the staff, as the score draws them.
    {"dynamics", {{R"(\tempo 4.=60)", 1}, {R"(_\p)", 1}, {R"(_\<)", 1}, {R"(_\!)", 1}, {R"(_\f)", 1}}},
    // The last syllable keeps a space of its own before the extender.
    {"lyrics", {{R"(Ky -- ri -- "e " __)", 1}}},
    // The stem's mordent goes out as an inverted mordent, LilyPond's \prall; the tenuto stays below;
    // the turn's accidental mark comes back as a sharp written above it, the trill's flat is lost.
    {"marks",
     {{R"(^> ^.)", 1},
      {R"(^\fermata _-)", 1},
      {R"(^\turn ^\markup { \sharp })", 1},
      {R"(^\prall ^\upbow _\sf)", 1},
      {R"(\glissando \startTrillSpan)", 1},
      {R"(\stopTrillSpan)", 1},
      {R"(\flat)", 0}}},
    // The bars of rest become a spacer: nothing is shown for them.
    {"multirest", {{"s1*4", 1}, {"R1", 0}}},
    // The beam over both staves, its last two notes on the lower one: the upper staff's stems
    // point down to the beam between the staves, the lower staff's up.
    {"crossstaff", {{R"(\stemDown c8 [ \stemDown a8 \change Staff="2" \stemUp f,8 \stemUp d8 ])", 1}}},
    {"trio_part3", {{R"(\clef "bass")", 1}, {R"(instrumentName = "Bassoon")", 2}}},
    {"tenparts_part10", {{R"(instrumentName = "Violin 10")", 2}}},
    // The arpeggio is written once per note of its chord; the two-note tremolo comes back as two
    // single-note tremolos of halved value.
    {"ornaments", {{R"(\acciaccatura)", 1}, {R"(\arpeggio)", 3}, {"c2*1/2 :32", 1}, {R"(\repeat tremolo)", 0}}},
    // The drum staff's notes stay pitches that no drum plays.
    {"percussion", {{R"(\new DrumStaff)", 2}, {R"(\clef "percussion")", 1}, {R"(\drummode)", 0}}},
    {"repeats", {{R"(\repeat volta 2)", 1}, {R"(\alternative)", 1}, {R"(\unfoldRepeats)", 1}}},
    {"signatures", {{R"(\time 4/4)", 1}, {R"(\key d \major)", 1}, {R"(\time 3/4)", 1}, {R"(\key f \major)", 1}}},
    {"tablature", {{R"(\new TabStaff)", 2}, {"line-count = #6", 1}, {R"(<g e''>2 \6 \1)", 1}}},
    // Seven tunings in each score's staff: the seventh line, written without one, gets middle C.
    {"sevenstrings",
     {{"line-count = #7", 1}, {"(ly:make-pitch", 14}, {"stringTunings = #`( ,(ly:make-pitch 0 0 0)", 2}}},
    {"tempo",
     {{R"(^\markup{ \bold {Allegro} })", 1},
      {R"(^\markup{ \bold {dolce} })", 1},
      {R"(\sustainOn)", 1},
      {R"(\sustainOff)", 1}}},
    // The delete character, which XML allows, is kept as written; the carriage-return reference
    // between the two lines of the text comes back as a space; the converter puts a space of its
    // own after the composer's opening quote.
    {"texts",
     {{"title = \"Caf\xC3\xA9 \xE2\x82\xAC & <\xF0\x9F\x8E\xB5>\"", 1},
      {"composer = \"Ren\xC3\xA9"
       "e \\\" Q\\\"\x7F\"",
       1},
      {"{Dolce \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5}", 1}}},
    {"ties", {{"g2 ~ | % 2 \\stemNeutral g1", 1}}},
};

// Fixtures LilyPond plays otherwise than written, with what it plays, each note at its written
// length.
const std::map<std::string, std::vector<std::string>> kLilyPondNotes = {
    // The converter's played score puts the chord symbols and the staff one after the other: the
    // symbols sound first, C as a power chord, then the staff's notes.
    {"chords", {"60 0 2", "67 0 2", "67 2 2", "71 2 2", "74 2 2", "77 2 2", "72 4 2", "71 6 2"}},
    {"percussion", {}},
};

// A note's pitch and onset as notes_in_quarters.py prints them, and its length as a fraction.
struct PlayedNote
{
    std::string pitchAndOnset;
    long long numerator = 0;
    long long denominator = 1;
};

PlayedNote Played(const std::string& line)
{
    std::istringstream fields(line);
    std::string pitch, onset, length;
    fields >> pitch >> onset >> length;
    PlayedNote note{pitch + " " + onset};
    const size_t slash = length.find('/');
    note.numerator = std::atoll(length.substr(0, slash).c_str());
    if (slash != std::string::npos)
        note.denominator = std::atoll(length.substr(slash + 1).c_str());
    return note;
}

TEST(MusicXmlOutsideReaderTest, LilyPondPlaysTheNotesOfEveryFixtureAsOurMirrorDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    const QProcessEnvironment environment = ReaderEnvironment(dir);
    const std::vector<test::MusicXmlFixture> fixtures = test::MusicXmlFixtures();
    std::vector<test::Bytes> saved(fixtures.size());
    std::vector<ToolCall> conversions;
    std::vector<QString> allFiles;
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(fixtures[i].name);
        const QString base = dir.filePath(QString::fromUtf8(fixtures[i].name));
        ASSERT_NO_FATAL_FAILURE(ExportFixture(fixtures[i], base, environment, saved[i]));
        // With --midi the converter writes a second score, to be played: its repeats unrolled and
        // its notes articulated.
        for (const QString& file : ExportedFiles(fixtures[i], base)) {
            conversions.push_back({VQ_MUSICXML2LY, {"--midi", "-o", file + ".ly", file + ".musicxml"}});
            allFiles.push_back(file);
        }
    }
    const std::vector<ToolRun> converted = RunTools(conversions, environment);
    for (size_t i = 0; i < allFiles.size(); ++i) {
        ASSERT_EQ(converted[i].exitCode, 0) << StemOf(allFiles[i]) << ": " << converted[i].output;
        ASSERT_TRUE(QFile::exists(allFiles[i] + ".ly")) << StemOf(allFiles[i]);
    }

    // LilyPond takes seconds to start and a fraction of one a file: a few processes share the files.
    constexpr size_t kProcesses = 4;
    std::vector<ToolCall> engravings(kProcesses, ToolCall{VQ_LILYPOND, {"-s", "-dno-print-pages"}});
    for (size_t i = 0; i < allFiles.size(); ++i)
        engravings[i % kProcesses].arguments << QString::fromStdString(StemOf(allFiles[i])) + ".ly";
    for (const ToolRun& engraved : RunTools(engravings, environment, dir.path()))
        ASSERT_EQ(engraved.exitCode, 0) << engraved.output;

    for (size_t i = 0; i < fixtures.size(); ++i) {
        const test::MusicXmlFixture& fixture = fixtures[i];
        SCOPED_TRACE(fixture.name);
        const QString base = dir.filePath(QString::fromUtf8(fixture.name));
        const std::vector<QString> files = ExportedFiles(fixture, base);
        for (size_t k = 0; k < files.size(); ++k) {
            const QString& file = files[k];
            SCOPED_TRACE(StemOf(file));
            ASSERT_TRUE(QFile::exists(file + ".midi"));
            const auto elements = kLilyPondElements.find(StemOf(file));
            if (elements != kLilyPondElements.end()) {
                const std::string ly = Simplified(ReadFile(file + ".ly"));
                for (const auto& [element, count] : elements->second)
                    EXPECT_EQ(Count(ly, element), count) << element;
            }
            const auto own = kLilyPondNotes.find(StemOf(file));
            const std::vector<std::string>& expected =
                own != kLilyPondNotes.end() ? own->second : FileNotes(fixture, k);
            if (expected.empty() && own == kLilyPondNotes.end())
                continue;
            const ToolRun theirs = RunTool(VQ_PYTHON3, {kNotesScript, file + ".midi"}, environment);
            ASSERT_EQ(theirs.exitCode, 0) << theirs.output;
            const std::vector<std::string> played = Lines(theirs.output);
            ASSERT_EQ(played.size(), expected.size()) << theirs.output;
            for (size_t n = 0; n < played.size(); ++n) {
                const PlayedNote theirNote = Played(played[n]);
                const PlayedNote written = Played(expected[n]);
                EXPECT_EQ(theirNote.pitchAndOnset, written.pitchAndOnset);
                // The articulated score sounds each note for 7/8 of its last tied value: at least
                // 7/8 of the written length and never beyond it.
                const long long sounded = theirNote.numerator * written.denominator;
                const long long full = written.numerator * theirNote.denominator;
                EXPECT_LE(sounded, full) << played[n] << " against " << expected[n];
                EXPECT_GE(8 * sounded, 7 * full) << played[n] << " against " << expected[n];
            }
        }
        if (!fixture.notes.empty())
            ExpectMirrorPlays(saved[i], fixture.notes, base, environment);
    }
}

} // namespace
} // namespace vq
