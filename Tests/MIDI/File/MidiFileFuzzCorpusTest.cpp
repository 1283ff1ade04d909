#include "MIDI/File/MidiFileFuzzEntry.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// Every committed input, those that once broke a save among them, keeps each promise of the
// round trip; a failure names the input and the promise with the dumps that differ.
TEST(MidiFileFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    const QDir corpus(QStringLiteral(VQ_TESTS_DIR "/MIDI/Corpus/Files"));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    const QtMessageHandler previous = qInstallMessageHandler(vq::test::QuietFuzzMessages);
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(vq::test::CheckMidiFileRoundTrip(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                   static_cast<size_t>(bytes.size())),
                  "")
            << name.toStdString();
    }
    qInstallMessageHandler(previous);
}

} // namespace
