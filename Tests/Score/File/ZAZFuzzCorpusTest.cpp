#include "Score/File/ZAZFuzzEntry.h"

#include "Support/FuzzCorpus.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>

namespace {

// Every committed input, among them every one that once crashed the reader, goes through the
// fuzzer's own entry point with the normal compiler.
TEST(ZAZFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Score/File/Corpus", vq::test::FuzzZAZStream);
}

// So does every generated new-score template.
TEST(ZAZFuzzCorpusTest, GeneratedTemplatesPassTheFuzzEntryPoint)
{
    int count = 0;
    for (QDirIterator it(":/templates"); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(vq::test::FuzzZAZStream(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                            static_cast<size_t>(bytes.size())))
            << file.fileName().toStdString();
        ++count;
    }
    EXPECT_EQ(count, 17);
}

} // namespace
