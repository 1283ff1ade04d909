// Scores exported as MusicXML come back through the import with their staves, clefs, keys,
// times, notes, rests, chords and voices: our own files, and the files MuseScore 3 writes after
// reading ours.

#include "Exchange/MusicXml/MusicXmlExport.h"
#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Exchange/MusicXml/MusicXmlImported.h"
#include "MIDI/Instruments/MidiInstrument.h"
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

namespace vq {
namespace {

// The fixtures whose music the import reads whole; the others carry what it does not read yet
// (ornaments, tablature strings, chord symbols, multi-measure rests, lyrics, directions).
const std::set<std::string> kReadWhole = {"piano",      "voices",     "triplets", "ties",     "signatures", "clarinet",
                                          "percussion", "crossstaff", "trio",     "tenparts", "repeats",    "dynamics"};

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

// What the import reads otherwise than the source, the same from our file and MuseScore's: the
// beam that says which staff a note is written on from is not read yet, so the notes written on
// the staff below from the upper staff come in as notes of the lower staff (sounding the same).
const std::map<std::string, std::string> kImportedOtherwise = {
    {"crossstaff", "| clef1 time4/4 [ v0:5,72 v1:3,64 ] [ v0:5,69 ] [ v0:3,76 v1:3,67 ]\n"
                   "| clef2 time4/4 [ v0:3r ] [ v0:5,53 ] [ v0:5,50 ] [ v0:3,48 ]\n"},
};

std::string ExpectedText(const test::MusicXmlFixture& fixture, const std::string& source)
{
    const auto otherwise = kImportedOtherwise.find(fixture.name);
    return otherwise != kImportedOtherwise.end() ? otherwise->second : source;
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
            EXPECT_EQ(test::PartText(*imported->score->GetParts().front()), ExpectedText(fixture, source));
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
        QProcess mscore;
        mscore.setProcessEnvironment(environment);
        mscore.setProcessChannelMode(QProcess::MergedChannels);
        mscore.start(VQ_MSCORE3, {"-o", theirs, ours});
        ASSERT_TRUE(mscore.waitForFinished(120000));
        ASSERT_EQ(mscore.exitCode(), 0) << mscore.readAll().toStdString();
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        ASSERT_NE(written.indexOf("MuseScore 3"), -1) << "written by MuseScore";
        test::ImportedScore imported;
        imported.importer = std::make_unique<CMusicXMLImport>(imported.score.get(), nullptr);
        CScoreOperator op(nullptr, nullptr, imported.document->GetIDGen());
        ASSERT_TRUE(imported.importer->Import(&op, CString(theirs.toStdString())));
        EXPECT_EQ(test::PartText(*imported.score->GetParts().front()), ExpectedText(fixture, source));
    }
}

} // namespace
} // namespace vq
