#pragma once
// Replays the committed inputs of a fuzz target through its entry point in the normal test
// run: every input, among them every one that once broke the reader, must pass with the
// normal compiler too.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace vq::test {

// Damaged inputs are reported as warnings by design; the replay keeps its output readable.
inline void QuietFuzzMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// The corpus folder comes from the build (below VQ_TESTS_DIR). With VQ_FUZZ_CORPUS_TIMES set,
// each input's replay time is printed: a sanitizer build must keep every input quick to replay.
inline void ReplayFuzzCorpus(const char* pszCorpus, bool (*pEntry)(const uint8_t*, size_t))
{
    const QDir corpus(QString::fromUtf8(pszCorpus));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << corpus.path().toStdString();
    const QtMessageHandler previous = qInstallMessageHandler(QuietFuzzMessages);
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(pEntry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())))
            << name.toStdString();
        if (std::getenv("VQ_FUZZ_CORPUS_TIMES") != nullptr)
            std::cout << "[ corpus   ] " << name.toStdString() << ": "
                      << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
    }
    qInstallMessageHandler(previous);
}

} // namespace vq::test
