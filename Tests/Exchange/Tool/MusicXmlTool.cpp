// The test tool of the MusicXML exchange: "export <score.zaz> <out.musicxml>" opens the score as
// the program opens a file and writes each of its parts (name_partN when it has several).
// Exit codes: 0 written, 1 bad arguments, 2 unreadable score, 3 not written.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"
#include "Score/File/ZAZLoader.h"
#include "Score/Model/Score/Score.h"
#include "Support/TestScoreDocument.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vq::InstallFontSubstitutes();
    if (argc != 4 || std::strcmp(argv[1], "export") != 0) {
        std::fprintf(stderr, "usage: %s export <score.zaz> <out.musicxml>\n", argv[0]);
        return 1;
    }
    QFile in(QString::fromLocal8Bit(argv[2]));
    // A score file is read whole; anything larger than any score is refused.
    constexpr qint64 kLargestScore = 512LL * 1024 * 1024;
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestScore) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const QByteArray data = in.readAll();
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    vq::test::TestScoreDocument document;
    auto score = std::make_unique<vq::CScore>();
    vq::CZAZLoader loader(vq::CZAZLoader::InPlace{}, bytes, nullptr);
    loader.SetPath(vq::CString(argv[2]));
    if (!score->CreateScore(&document, loader)) {
        std::fprintf(stderr, "not a score: %s\n", argv[2]);
        return 2;
    }
    bool bWritten = true;
    for (size_t part = 0; part < score->GetParts().size(); ++part) {
        vq::CZAZtoMusicXML exporter(score.get(), vq::CString(argv[3]));
        bWritten = exporter.Export(nullptr, static_cast<int>(part)) && bWritten;
    }
    if (!bWritten) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 3;
    }
    return 0;
}
