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
#include <fstream>
#include <map>
#include <set>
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

// A temporary home and no display for MuseScore.
QProcessEnvironment MuseScoreEnvironment(const QTemporaryDir& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    return environment;
}

// What the import of MuseScore's file plays otherwise than MuseScore. The import reads the repeat
// barlines but not the endings, so the second pass plays the first ending again before the last
// bar; MuseScore's own MIDI of our file plays the three bars once. The eighths written on the lower staff from the upper one play where the
// source has them, beamed on the upper staff; MuseScore's own MIDI of our file moves them after the
// lower staff's half rest.
const std::map<std::string, std::vector<std::string>> kImportPlaysOtherwise = {
    {"repeats", {"72 0 4", "74 4 4", "72 8 4", "74 12 4", "76 16 4"}},
    {"crossstaff", {"64 0 2", "72 0 1/2", "69 1/2 1/2", "53 1 1/2", "50 3/2 1/2", "48 2 2", "67 2 2", "76 2 2"}},
};

// What the import of MuseScore's file holds otherwise than the source: MuseScore beams the triplet
// eighths it writes.
const std::map<std::string, std::string> kImportHoldsOtherwise = {
    {"triplets", "beams:1 tuplets:1 "},
};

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
        EXPECT_EQ(test::NotationText(*imported.score->GetParts().front()),
                  holds != kImportHoldsOtherwise.end() ? holds->second : NotationsOf(fixture, 0));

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

} // namespace
} // namespace vq
