#pragma once
// What the MusicXML export writes for a score, as text, with the encoding date masked so that
// a written file compares with a committed one on any day; and the checks of written files
// against the MusicXML 4.0 schema and by LilyPond's converter.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"
#include "Exchange/Xml/XMLCreator.h"
#include "Score/Model/Score/Score.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "TestsDir.h"

namespace vq::test {

inline std::string ExportedMusicXml(CScore& score, int nPart = 0)
{
    CZAZtoMusicXML exporter(&score, CString("unused.musicxml"));
    CXMLCreator xml;
    exporter.Write(xml, nPart);
    return std::string(xml.GetData(), static_cast<size_t>(xml.GetLength()));
}

inline std::string WithoutEncodingDate(const std::string& text)
{
    static const std::regex date("<encoding-date>[0-9-]*</encoding-date>");
    return std::regex_replace(text, date, "<encoding-date>DATE</encoding-date>");
}

// The public MusicXML 4.0 schema, its imports beside it, so that no check needs the network.
constexpr char kMusicXmlSchema[] = VQ_TESTS_DIR "/Exchange/Schema/musicxml-4.0/musicxml.xsd";

struct SchemaCheck
{
    int exitCode = -1;
    std::string messages;
};

// Validates the files with xmllint in one run (the schema is read once); its messages name
// each file that fails and why.
inline SchemaCheck ValidateAgainstSchema(const QStringList& files)
{
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(VQ_XMLLINT, QStringList{"--noout", "--nonet", "--schema", kMusicXmlSchema} + files);
    SchemaCheck check;
    if (!lint.waitForFinished(300000)) {
        lint.kill();
        lint.waitForFinished();
        check.messages = "xmllint timed out";
        return check;
    }
    check.exitCode = lint.exitStatus() == QProcess::NormalExit ? lint.exitCode() : -1;
    // Each valid file is reported as such; only the faults are worth reading.
    for (const QByteArray& line : lint.readAll().split('\n')) {
        if (!line.isEmpty() && !line.endsWith(" validates"))
            check.messages += line.toStdString() + "\n";
    }
    return check;
}

// LilyPond's converter reads each file, four at a time (the machine is shared), into a .ly beside
// it: the name and messages of every file it does not convert, empty when it converts them all.
inline std::string NotConvertedByMusicXml2ly(const QStringList& files)
{
    constexpr qsizetype kAtOnce = 4;
    std::string failures;
    for (qsizetype first = 0; first < files.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<QProcess>> converters;
        for (qsizetype i = first; i < std::min(files.size(), first + kAtOnce); ++i) {
            auto& converter = converters.emplace_back(std::make_unique<QProcess>());
            converter->setProcessChannelMode(QProcess::MergedChannels);
            converter->start(VQ_MUSICXML2LY, {"-o", files[i] + ".ly", files[i]});
        }
        for (size_t k = 0; k < converters.size(); ++k) {
            QProcess& converter = *converters[k];
            const QString& file = files[first + static_cast<qsizetype>(k)];
            if (!converter.waitForFinished(120000)) {
                converter.kill();
                converter.waitForFinished();
                failures += file.toStdString() + ": timed out\n";
            } else if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) {
                failures += file.toStdString() + ": " + converter.readAll().toStdString() + "\n";
            }
        }
    }
    return failures;
}

// The exports a test writes, kept as files to be checked as every export is: against the
// schema, and read by musicxml2ly.
class CheckedExports
{
public:
    // The export of the score part, kept under the name.
    std::string Export(CScore& score, const std::string& name, int nPart = 0)
    {
        std::string text = ExportedMusicXml(score, nPart);
        const QString path = m_dir.filePath(QString::fromStdString(name) + ".musicxml");
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        m_files << path;
        return text;
    }
    // Every file kept, and every other file named, is valid MusicXML 4.0 and converts.
    void ExpectEveryReaderTakes(const QStringList& others = {}) const
    {
        const QStringList files = m_files + others;
        ASSERT_FALSE(files.isEmpty());
        const SchemaCheck check = ValidateAgainstSchema(files);
        EXPECT_EQ(check.exitCode, 0) << check.messages;
        EXPECT_EQ(check.messages, "");
        EXPECT_EQ(NotConvertedByMusicXml2ly(files), "");
    }

private:
    QTemporaryDir m_dir;
    QStringList m_files;
};

} // namespace vq::test
