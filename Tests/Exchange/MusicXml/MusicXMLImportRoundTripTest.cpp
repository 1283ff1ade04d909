// Scores exported as MusicXML come back through the import with their staves, clefs, keys,
// times, notes, rests, chords and voices: our own files, and the files MuseScore 3 writes after
// reading ours.

#include "Exchange/MusicXml/MusicXmlExport.h"
#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Exchange/MusicXml/MusicXmlImported.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Support/MirroredScore.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vq {
namespace {

// The fixtures whose staves, clefs, keys, times, notes, rests, chords and voices the import reads;
// the others need what it does not read yet (ornaments, trills and glissandi, tablature strings,
// multi-measure rests).
const std::set<std::string> kReadWhole = {"lyrics",   "chords",   "tempo",      "texts",    "piano",      "voices",
                                          "triplets", "ties",     "signatures", "clarinet", "percussion", "crossstaff",
                                          "trio",     "tenparts", "repeats",    "dynamics"};

// What a score part of the built fixture holds, as the import's text shows it.
std::string SourceText(const test::MusicXmlFixture& fixture, int nPart, std::string& exported)
{
    test::WholeScoreBuilder whole;
    fixture.build(whole);
    CScore& score = whole.Finish();
    score.RearrangePages(nullptr);
    exported = test::ExportedMusicXml(score, nPart);
    return test::PartText(*score.GetParts()[static_cast<size_t>(nPart)]);
}

// The notations a score part of the built fixture holds.
std::string NotationsOf(const test::MusicXmlFixture& fixture, int nPart)
{
    test::WholeScoreBuilder whole;
    fixture.build(whole);
    return test::NotationText(*whole.Finish().GetParts()[static_cast<size_t>(nPart)]);
}

TEST(MusicXMLImportRoundTripTest, OurExportImportsAsTheScoreItCameFrom)
{
    for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
        if (kReadWhole.count(fixture.name) == 0)
            continue;
        const size_t parts = std::max<size_t>(1, fixture.partNotes.size());
        for (size_t part = 0; part < parts; ++part) {
            SCOPED_TRACE(std::string(fixture.name) + " part " + std::to_string(part + 1));
            std::string exported;
            const std::string source = SourceText(fixture, static_cast<int>(part), exported);
            const auto imported = test::ImportMusicXml(exported);
            ASSERT_TRUE(imported->bImported);
            EXPECT_EQ(test::PartText(*imported->score->GetParts().front()), source);
            EXPECT_EQ(test::NotationText(*imported->score->GetParts().front()),
                      NotationsOf(fixture, static_cast<int>(part)));
        }
    }
}

TEST(MusicXMLImportRoundTripTest, TheClarinetKeepsItsTranspositionAndTheDrumsTheirKeys)
{
    for (const char* name : {"clarinet", "percussion"}) {
        SCOPED_TRACE(name);
        for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
            if (std::string(fixture.name) != name)
                continue;
            std::string exported;
            SourceText(fixture, 0, exported);
            const auto imported = test::ImportMusicXml(exported);
            ASSERT_TRUE(imported->bImported);
            const CStaff* pStaff = imported->Manager()->GetStaffRef(0);
            if (std::string(name) == "clarinet") {
                ASSERT_NE(pStaff->GetInstrument(0), nullptr);
                EXPECT_EQ(pStaff->GetInstrument(0)->GetTransposition(), -2);
                EXPECT_EQ(pStaff->GetInstrument(0)->GetBasicInstrument(), 71);
            } else {
                EXPECT_TRUE(pStaff->IsPercussionStaff());
            }
        }
    }
}

// Imported pieces written out again: a part that came in without an abbreviation gets none, and
// every file is valid MusicXML 4.0 that LilyPond's converter reads.
TEST(MusicXMLImportRoundTripTest, ImportedPiecesExportAsEveryReaderTakesThem)
{
    const auto note = [](const char* step, int octave, int duration, const char* type, const std::string& extra = "") {
        return "<note><pitch><step>" + std::string(step) + "</step><octave>" + std::to_string(octave)
               + "</octave></pitch><duration>" + std::to_string(duration) + "</duration>" + extra + "<type>" + type
               + "</type></note>";
    };
    const auto document = [](const std::string& partList, const std::string& measures) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" + partList
               + "</part-list><part id=\"P1\">" + measures + "</part></score-partwise>";
    };
    const std::string time = "<time><beats>4</beats><beat-type>4</beat-type></time>";
    const struct
    {
        const char* name;
        std::string document;
        std::vector<std::string> abbreviation;
        int transposition;
    } cases[] = {
        {"a piano piece named as its writer names a part without a name, its lower staff without a clef",
         document("<score-part id=\"P1\"><part-name>MusicXML Part</part-name></score-part>",
                  "<measure number=\"1\"><attributes><divisions>2</divisions>" + time
                      + "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef></attributes>"
                      + note("E", 5, 4, "half", "<staff>1</staff>") + note("D", 5, 4, "half", "<staff>1</staff>")
                      + "<backup><duration>8</duration></backup>" + note("C", 4, 8, "whole", "<staff>2</staff>")
                      + "</measure>"),
         {},
         0},
        {"a clarinet changing to the A instrument",
         document("<score-part id=\"P1\"><part-name>Clarinet</part-name><part-abbreviation>Cl.</part-abbreviation>"
                  "</score-part>",
                  "<measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>1</fifths></key>" + time
                      + "<clef><sign>G</sign><line>2</line></clef><transpose><diatonic>-1</diatonic><chromatic>-2"
                        "</chromatic></transpose></attributes>"
                      + note("G", 4, 8, "whole")
                      + "</measure><measure number=\"2\"><attributes><key><fifths>-4</fifths></key><transpose>"
                        "<diatonic>-2</diatonic><chromatic>-3</chromatic></transpose></attributes>"
                      + note("C", 5, 8, "whole") + "</measure>"),
         {"Cl."},
         -2},
    };
    test::CheckedExports exports;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto imported = test::ImportMusicXml(cases[i].document);
        ASSERT_TRUE(imported->bImported);
        const std::string written = exports.Export(*imported->score, "imported" + std::to_string(i));
        std::vector<std::string> abbreviations;
        for (size_t at = written.find("<part-abbreviation>"); at != std::string::npos;
             at = written.find("<part-abbreviation>", at + 1)) {
            const size_t start = at + std::strlen("<part-abbreviation>");
            abbreviations.push_back(written.substr(start, written.find('<', start) - start));
        }
        EXPECT_EQ(abbreviations, cases[i].abbreviation);
        EXPECT_EQ(written.find("<chromatic>") == std::string::npos ? 0 : -2, cases[i].transposition);
    }
    exports.ExpectEveryReaderTakes();
}

// A temporary home and no display for MuseScore.
QProcessEnvironment MuseScoreEnvironment(const QTemporaryDir& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    return environment;
}

// What the import of MuseScore's file plays otherwise than MuseScore. The eighths written on the
// lower staff from the upper one play where the source has them, beamed on the upper staff;
// MuseScore's own MIDI of our file moves them after the lower staff's half rest.
const std::map<std::string, std::vector<std::string>> kImportPlaysOtherwise = {
    {"crossstaff", {"64 0 2", "72 0 1/2", "69 1/2 1/2", "53 1 1/2", "50 3/2 1/2", "48 2 2", "67 2 2", "76 2 2"}},
};

// What the import of MuseScore's file holds otherwise than the source: MuseScore beams the triplet
// eighths it writes.
const std::map<std::string, std::string> kImportHoldsOtherwise = {
    {"triplets", "beams:1 tuplets:1 "},
};

// MuseScore keeps the tempo our files start at as a tempo mark of its own: one tempo more than the
// source's notations count.
std::string WithStartingTempoMark(const std::string& notations)
{
    std::map<std::string, int> counts;
    std::istringstream tokens(notations);
    for (std::string token; tokens >> token;) {
        const size_t colon = token.find(':');
        counts[token.substr(0, colon)] = std::stoi(token.substr(colon + 1));
    }
    ++counts["tempo"];
    std::string text;
    for (const auto& [name, count] : counts)
        text += name + ":" + std::to_string(count) + " ";
    return text;
}

bool RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
             std::string& output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool bFinished = process.waitForFinished(120000);
    output = process.readAll().toStdString();
    return bFinished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The notes of a MIDI file as notes_in_quarters.py prints them, a line each.
std::vector<std::string> NotesOf(const QString& midi, const QProcessEnvironment& environment)
{
    std::string output;
    EXPECT_TRUE(RunTool(VQ_PYTHON3, {VQ_TESTS_DIR "/MIDI/notes_in_quarters.py", midi}, environment, output)) << output;
    std::vector<std::string> lines;
    for (size_t at = 0; at < output.size();) {
        const size_t end = std::min(output.find('\n', at), output.size());
        if (end > at)
            lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(MusicXMLImportRoundTripTest, MuseScoresFileOfOurExportImportsAsTheSource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    const QProcessEnvironment environment = MuseScoreEnvironment(dir);
    for (const test::MusicXmlFixture& fixture : test::MusicXmlFixtures()) {
        if (kReadWhole.count(fixture.name) == 0 || !fixture.partNotes.empty())
            continue;
        SCOPED_TRACE(fixture.name);
        std::string exported;
        const std::string source = SourceText(fixture, 0, exported);
        const QString ours = dir.filePath(QString::fromUtf8(fixture.name) + ".musicxml");
        const QString theirs = dir.filePath(QString::fromUtf8(fixture.name) + "-mscore.musicxml");
        std::ofstream(ours.toStdString(), std::ios::binary) << exported;
        const QString theirMidi = dir.filePath(QString::fromUtf8(fixture.name) + "-mscore.mid");
        std::string output;
        ASSERT_TRUE(RunTool(VQ_MSCORE3, {"-o", theirs, ours}, environment, output)) << output;
        ASSERT_TRUE(RunTool(VQ_MSCORE3, {"-o", theirMidi, ours}, environment, output)) << output;
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        ASSERT_NE(written.indexOf("MuseScore 3"), -1) << "written by MuseScore";
        test::ImportedScore imported;
        imported.importer = std::make_unique<CMusicXMLImport>(imported.score.get(), nullptr);
        CScoreOperator op(nullptr, nullptr, imported.document->GetIDGen());
        ASSERT_TRUE(imported.importer->Import(&op, CString(theirs.toStdString())));
        EXPECT_EQ(test::PartText(*imported.score->GetParts().front()), source);
        const auto holds = kImportHoldsOtherwise.find(fixture.name);
        EXPECT_EQ(
            test::NotationText(*imported.score->GetParts().front()),
            WithStartingTempoMark(holds != kImportHoldsOtherwise.end() ? holds->second : NotationsOf(fixture, 0)));

        // Saved and opened as a file opens, the imported score plays what MuseScore plays.
        const auto mirrored = test::LoadMirrored(test::SaveScore(*imported.score));
        const test::Bytes smf = test::SmfBytes(mirrored->Midi());
        const QString ourMidi = dir.filePath(QString::fromUtf8(fixture.name) + "-imported.mid");
        std::ofstream(ourMidi.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
        const auto otherwise = kImportPlaysOtherwise.find(fixture.name);
        EXPECT_EQ(NotesOf(ourMidi, environment),
                  otherwise != kImportPlaysOtherwise.end() ? otherwise->second : NotesOf(theirMidi, environment));
    }
}

// Scores MuseScore writes itself: note tables made into its own files by write_mscx.py, written
// out by MuseScore as MusicXML and MIDI. The import's text of each table's staves, clefs, keys,
// times and notes, read as the table says; the file's parts become staves of one score part.
struct MuseScoreTable
{
    const char* name;
    const char* table;
    const char* imported;
    // The import's count of the notations (NotationText).
    const char* notations;
    // What the imported score plays where it is not what MuseScore plays.
    std::vector<std::string> plays = {};
    // The articulations, frames and breaks of the imported score (MarksText).
    const char* marks = "";
};

const MuseScoreTable kMuseScoreTables[] = {
    // A grand staff in 3/4 and three flats, then 6/8 and two sharps: chords and dotted values in
    // two voices, a rest in the second, a grace note before the upper staff's dotted quarter.
    {"grandstaff",
     R"({"parts": [{"name": "Piano", "program": 0, "clefs": ["G", "F"], "measures": [
         {"time": "3/4", "key": -3, "staves": [[["q 72,75", "q. 74", "e 70"], ["h 67", "q r"]], [["h. 48,55"]]]},
         {"time": "6/8", "key": 2, "staves": [[["grace e 78", "q. 74", "e 73", "e 71", "e 69"]],
                                             [["q. 50", "q. r"]]]}]}]})",
     "| clef1 key3b time3/4 [ v0:4,72,75 v1:3,67 ] [ v0:4.1,74 ] [ v1:4r ] [ v0:5,70 ]"
     "| key2# time6/8 grace[ v0:5,78 ] [ v0:4.1,74 ] [ v0:5,73 ] [ v0:5,71 ] [ v0:5,69 ]\n"
     "| clef2 key3b time3/4 [ v0:3.1,48,55 ]| key2# time6/8 [ v0:4.1,50 ] [ v0:4.1r ]\n",
     // MuseScore beams the 6/8 bar's three eighths.
     "beams:1 "},
    // Three parts with the treble, alto and bass clefs, one flat and then one sharp: a B-flat
    // clarinet, written a tone above what it plays, a viola's double stop and a bassoon.
    {"trio",
     R"({"parts": [
         {"name": "Clarinet in B-flat", "program": 71, "clefs": ["G"], "transpose": -2, "measures": [
          {"time": "4/4", "key": -1, "staves": [[["q 65", "q 67", "h 69"]]]},
          {"key": 1, "staves": [[["h. 67", "q 66"]]]}]},
         {"name": "Viola", "program": 41, "clefs": ["C"], "measures": [
          {"time": "4/4", "key": -1, "staves": [[["h 60", "h 58"]]]},
          {"key": 1, "staves": [[["w 55,62"]]]}]},
         {"name": "Bassoon", "program": 70, "clefs": ["F"], "measures": [
          {"time": "4/4", "key": -1, "staves": [[["w 41"]]]},
          {"key": 1, "staves": [[["h 43", "q 38", "q r"]]]}]}]})",
     // The clarinet's staff holds its written notes in its written keys.
     "| clef1 key1# time4/4 [ v0:4,67 ] [ v0:4,69 ] [ v0:3,71 ]| key3# [ v0:3.1,69 ] [ v0:4,68 ]\n"
     "| clef4 key1b time4/4 [ v0:3,60 ] [ v0:3,58 ]| key1# [ v0:2,55,62 ]\n"
     "| clef2 key1b time4/4 [ v0:2,41 ]| key1# [ v0:3,43 ] [ v0:4,38 ] [ v0:4r ]\n",
     ""},
    // A drum staff: bass and snare drum in the first voice, the closed hi-hat in the second.
    {"drums",
     R"({"parts": [{"name": "Drums", "clefs": ["P"], "drums": true, "measures": [
         {"time": "4/4", "staves": [[["q 36", "q 38", "q 36", "q 38"],
                                     ["e 42", "e 42", "e 42", "e 42", "h r"]]]}]}]})",
     // The drum keys come from the file's instruments; the measure's voices are ordered from the
     // top, so the hi-hat written above the drums takes the first.
     "| clef10 time4/4 [ v0:5,42 v1:4,36 ] [ v0:5,42 ] [ v0:5,42 v1:4,38 ] [ v0:5,42 ] [ v0:3r v1:4,36 ]"
     " [ v1:4,38 ]\n",
     "beams:1 "},
    // Notations, chord symbols and directions on a grand staff, the second bar repeated with two
    // endings: beamed eighths and a dotted eighth with its sixteenth under a crescendo, grace
    // notes beamed together, a triplet, a tie across the barline, a slur from the upper to the
    // lower staff, articulations above and below, lyrics in two lines with hyphens and an
    // extender, chord symbols with a kind, a degree, a bass and a frame with a barre, dynamics, a
    // pedal, a metronome mark, tempo words, and line and page breaks.
    {"marks",
     R"table({"parts": [{"name": "Piano", "program": 0, "clefs": ["G", "F"], "measures": [
         {"time": "4/4", "key": 0, "staves": [
           [["q 72 +slur1 a:AccentAbove l1:Ky- l2:la_ dyn:mf tempo:100 h:Bb:m7", "e 74 a:StaccatoBelow l1:ri-",
             "e 76 l1:e l2:lu a:AccentBelow", "e. 79 +cresc1 a:TenutoAbove", "s 77 -cresc1 a:StaccatoAbove",
             "q 76 ~ h:F:7(b9):A a:TenutoBelow"]],
           [["h 48,55 +ped1 -ped1", "h 43 -slur1"]]]},
         {"startRepeat": true, "break": "line", "staves": [
           [["q 76 fret:5:1:1,3,3,2,1,1 h:A", "e 74 (3", "e 72", "e 71 )", "grace e 79", "grace e 77", "h 76 text:Allegro"]],
           [["w 45 dyn:p"]]]},
         {"volta": 1, "endRepeat": true, "staves": [[["w 74"]], [["w 43"]]]},
         {"volta": 2, "break": "page", "staves": [[["w 77"]], [["w 41"]]]},
         {"staves": [[["w 72"]], [["w 48"]]]}]}]})table",
     "| clef1 time4/4 [ v0:4,72 ] [ v0:5,74 ] [ v0:5,76 ] [ v0:5.1,79 ] [ v0:6,77 ] [ v0:4,76 ]"
     "| [ v0:4,76 ] [ v0:5,74 ] [ v0:5,72 ] [ v0:5,71 ] grace[ v0:5,79 ] grace[ v0:5,77 ] [ v0:3,76 ]"
     "| [ v0:2,74 ]| [ v0:2,77 ]| [ v0:2,72 ]\n"
     "| clef2 time4/4 [ v0:3,48,55 ] [ v0:3,43 ]| [ v0:2,45 ]| [ v0:2,43 ]| [ v0:2,41 ]| [ v0:2,48 ]\n",
     // Four beams (two pairs, the triplet, the grace notes); five syllables and the extender's
     // continuation; the pedal's start and stop; the metronome mark and the tempo words.
     "beams:4 chords:3 dynamics:2 hairpins:1 lyrics:6 pedals:2 slurs:1 tempo:2 ties:1 tuplets:1 ",
     // MuseScore plays its written lengths; our playback makes the slurred notes legato, the
     // staccato short and the tenuto full. The tied quarter that begins the repeated bar sounds
     // when the repeat comes back to it.
     {"48 0 2",      "55 0 2",  "72 0 5/4", "74 1 5/16", "76 3/2 5/8",  "43 2 2",      "79 2 47/48",
      "77 11/4 1/8", "76 3 2",  "45 4 4",   "74 5 1/3",  "72 16/3 1/3", "71 17/3 1/3", "76 6 2",
      "43 8 4",      "74 8 4",  "45 12 4",  "76 12 1",   "74 13 1/3",   "72 40/3 1/3", "71 41/3 1/3",
      "76 14 2",     "41 16 4", "77 16 4",  "48 20 4",   "72 20 4"},
     // MuseScore writes the articulations without their places, so all come in above; it writes
     // the barre's frame without its first fret. The page break sits on the fifth bar's left
     // barline; a new system is the barline's default.
     "accent^ staccato^ accent^ tenuto^ staccato^ tenuto^ frame6x4@0+barre m5:page "},
};

bool WriteText(const QString& path, const char* text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == static_cast<qint64>(std::strlen(text));
}

// The MusicXML file MuseScore writes from a table's score, imported.
std::unique_ptr<test::ImportedScore> ImportWrittenByMuseScore(const QString& mscx, const QString& musicxml,
                                                              const QProcessEnvironment& environment)
{
    std::string output;
    EXPECT_TRUE(RunTool(VQ_MSCORE3, {"-o", musicxml, mscx}, environment, output)) << output;
    auto imported = std::make_unique<test::ImportedScore>();
    imported->importer = std::make_unique<CMusicXMLImport>(imported->score.get(), nullptr);
    CScoreOperator op(nullptr, nullptr, imported->document->GetIDGen());
    imported->bImported = imported->importer->Import(&op, CString(musicxml.toStdString()));
    return imported;
}

TEST(MusicXMLImportRoundTripTest, MuseScoresOwnScoresImportAsTheirNoteTables)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    const QProcessEnvironment environment = MuseScoreEnvironment(dir);
    const QString script = VQ_TESTS_DIR "/Exchange/write_mscx.py";
    for (const MuseScoreTable& fixture : kMuseScoreTables) {
        SCOPED_TRACE(fixture.name);
        const QString base = dir.filePath(QString::fromUtf8(fixture.name));
        ASSERT_TRUE(WriteText(base + ".json", fixture.table));
        std::string output;
        ASSERT_TRUE(RunTool(VQ_PYTHON3, {script, base + ".json", base + ".mscx"}, environment, output)) << output;
        const auto imported = ImportWrittenByMuseScore(base + ".mscx", base + ".musicxml", environment);
        ASSERT_TRUE(imported->bImported);
        ASSERT_EQ(imported->score->GetParts().size(), 1u);
        EXPECT_EQ(test::PartText(*imported->score->GetParts().front()), fixture.imported);
        EXPECT_EQ(test::NotationText(*imported->score->GetParts().front()), fixture.notations);
        EXPECT_EQ(test::MarksText(*imported->score->GetParts().front()), fixture.marks);

        // MuseScore and our playback each give a grace note a time of their own from the note it
        // leads to: the score played is the table's without its grace notes, imported as well.
        ASSERT_TRUE(RunTool(VQ_PYTHON3, {script, base + ".json", base + "-played.mscx", "--without-grace"}, environment,
                            output))
            << output;
        ASSERT_TRUE(RunTool(VQ_MSCORE3, {"-o", base + ".mid", base + "-played.mscx"}, environment, output)) << output;
        const auto played = ImportWrittenByMuseScore(base + "-played.mscx", base + "-played.musicxml", environment);
        ASSERT_TRUE(played->bImported);
        const auto mirrored = test::LoadMirrored(test::SaveScore(*played->score));
        const test::Bytes smf = test::SmfBytes(mirrored->Midi());
        const QString ourMidi = base + "-imported.mid";
        std::ofstream(ourMidi.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
        const std::vector<std::string> theirs = NotesOf(base + ".mid", environment);
        EXPECT_FALSE(theirs.empty());
        EXPECT_EQ(NotesOf(ourMidi, environment), fixture.plays.empty() ? theirs : fixture.plays);
    }
}

} // namespace
} // namespace vq
