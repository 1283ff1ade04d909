#include "Score/Setup/SetupFuzzEntry.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtGlobal>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Every committed input, the hostile counts and the generated files among them, goes through
// the fuzzer's own entry point with the normal compiler.
TEST(SetupFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    const QDir corpus(QStringLiteral(VQ_TESTS_DIR "/Score/Setup/Corpus"));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 15) << corpus.path().toStdString();
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(vq::test::FuzzSetupFiles(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                             static_cast<size_t>(bytes.size())))
            << name.toStdString();
    }
    qInstallMessageHandler(previous);
}

} // namespace
