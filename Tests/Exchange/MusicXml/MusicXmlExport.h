#pragma once
// What the MusicXML export writes for a score, as text, with the encoding date masked so that
// a written file compares with a committed one on any day; and the check of written files
// against the MusicXML 4.0 schema.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"
#include "Exchange/Xml/XMLCreator.h"
#include "Score/Model/Score/Score.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <regex>
#include <string>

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

} // namespace vq::test
