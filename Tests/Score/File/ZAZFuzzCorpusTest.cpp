#include "Score/File/ZAZFuzzEntry.h"
#include "Score/File/ZAZLoadSaveFuzzEntry.h"
#include "TestsDir.h"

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

// And through the entry that only loads and saves.
TEST(ZAZFuzzCorpusTest, CommittedInputsPassTheLoadAndSaveEntryPoint)
{
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Score/File/Corpus", vq::test::FuzzZAZLoadAndSave);
}

// So does every generated new-score template, through both.
TEST(ZAZFuzzCorpusTest, GeneratedTemplatesPassTheFuzzEntryPoints)
{
    int count = 0;
    for (QDirIterator it(":/templates"); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        const auto* pData = reinterpret_cast<const uint8_t*>(bytes.constData());
        EXPECT_TRUE(vq::test::FuzzZAZStream(pData, static_cast<size_t>(bytes.size()))) << file.fileName().toStdString();
        EXPECT_TRUE(vq::test::FuzzZAZLoadAndSave(pData, static_cast<size_t>(bytes.size())))
            << file.fileName().toStdString();
        ++count;
    }
    EXPECT_EQ(count, 17);
}

} // namespace
