#include "Score/ZAZFuzzEntry.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtGlobal>

namespace {

// Damaged inputs are reported as warnings by design; the replay keeps its output readable.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// Every committed input, among them every one that once crashed the reader, goes through the
// fuzzer's own entry point with the normal compiler.
TEST(ZAZFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    QDir corpus(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/Corpus");
    // A compiler cache may record this file's path relative to the build folder; the sources
    // then lie above the test program.
    for (QDir up(QCoreApplication::applicationDirPath()); !corpus.exists() && up.cdUp();)
        corpus.setPath(up.filePath("Tests/Score/Corpus"));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << corpus.path().toStdString();
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    for (const QString& name : names)
    {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(vq::test::FuzzZAZStream(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                            static_cast<size_t>(bytes.size())))
            << name.toStdString();
    }
    qInstallMessageHandler(previous);
}

} // namespace
