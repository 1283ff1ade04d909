// The AIFF writer fed by render notifications as the output unit gives them: the leading silence
// left out and the silence inside kept, the buffers it drops, the file soxi reads, a folder that
// does not exist, and a cancelled job whose file goes with the writer.

#include "Playback/AudioUnits/AiffFileWriter.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Playback/AudioUnits/AiffFile.h"
#include "Support/AudioAnalysis.h"
#include "Support/FullDisk.h"
#include "Support/MessageCapture.h"
#include "Support/SoxFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <vector>

using namespace vq;
namespace audio = vq::test::audio;

namespace {

constexpr uint32_t kFrames = 512;
constexpr uint32_t kPost = kAudioUnitRenderAction_PostRender;
constexpr uint32_t kSilent = kAudioUnitRenderAction_PostRender | kAudioUnitRenderAction_OutputIsSilence;
constexpr uint32_t kPre = kAudioUnitRenderAction_PreRender;

struct Cycle
{
    uint32_t nFlags;
    float fValue;
    uint32_t nFrames = kFrames;
    uint32_t nBuffers = 1;
};

// One render notification with a buffer of that value (two buffers: half the frames each).
void Notify(CAiffFileWriter& writer, const Cycle& cycle)
{
    std::vector<float> samples(static_cast<std::size_t>(kFrames) * 2, cycle.fValue);
    std::vector<uint8_t> storage(sizeof(AudioBufferList) + sizeof(AudioBuffer));
    auto* pList = reinterpret_cast<AudioBufferList*>(storage.data());
    pList->mNumberBuffers = cycle.nBuffers;
    for (uint32_t i = 0; i < cycle.nBuffers; ++i)
        pList->mBuffers[i] = {2 / cycle.nBuffers,
                              static_cast<uint32_t>(samples.size() * sizeof(float) / cycle.nBuffers),
                              samples.data() + i * samples.size() / cycle.nBuffers};
    uint32_t nFlags = cycle.nFlags;
    const AudioTimeStamp timeStamp{0.0, 0, 0};
    EXPECT_EQ(CAiffFileWriter::AURenderProc(&writer, &nFlags, &timeStamp, 0, cycle.nFrames, pList), noErr);
}

// soxi reads a file with sound; one without is the bare header, which sox does not open.
void ExpectFrames(const QString& path, const char* pszFrames, const char* pszWhat)
{
    if (std::string(pszFrames) == "0") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pszWhat;
        const QByteArray header = file.readAll();
        ASSERT_EQ(header.size(), static_cast<qsizetype>(CAiffFile::kHeaderSize)) << pszWhat;
        EXPECT_EQ(header.left(4), "FORM");
        EXPECT_EQ(header.mid(8, 8), "AIFFCOMM");
        EXPECT_EQ(header.mid(38, 4), "SSND");
        return;
    }
    for (const auto& [option, expected] :
         {std::pair{"-t", "aiff"}, std::pair{"-r", "44100"}, std::pair{"-c", "2"}, std::pair{"-b", "16"}})
        EXPECT_EQ(vq::test::SoxInfo(path, option), expected) << pszWhat << " " << option;
    EXPECT_EQ(vq::test::SoxInfo(path, "-s"), pszFrames) << pszWhat;
}

class AiffFileWriterTest : public ::testing::Test
{
protected:
    QString Path(const char* pszName) const { return m_dir.filePath(QString::fromUtf8(pszName)); }
    static CString Text(const QString& path) { return CString(path.toUtf8().constData()); }

    QTemporaryDir m_dir;
};

TEST_F(AiffFileWriterTest, TheFileStartsAtTheFirstSoundAndKeepsTheSilenceInside)
{
    struct Case
    {
        const char* pszName;
        std::vector<Cycle> cycles;
        const char* pszFrames;
        bool bStarted;
    };
    const Case cases[] = {
        {"leading silence",
         {{kSilent, 0.0f}, {kSilent, 0.0f}, {kPost, 0.5f}, {kSilent, 0.0f}, {kPost, 0.5f}},
         "1536",
         true},
        {"pre-render calls", {{kPre, 0.5f}, {kPre | kAudioUnitRenderAction_OutputIsSilence, 0.0f}}, "0", false},
        {"two buffers", {{kPost, 0.5f, kFrames, 2}}, "0", true},
        {"no frames", {{kPost, 0.5f, 0}, {kSilent, 0.0f}}, "512", true},
        {"silence only", {{kSilent, 0.0f}, {kSilent, 0.0f}}, "0", false},
    };
    for (const Case& c : cases) {
        const QString path = Path(c.pszName) + QStringLiteral(".aiff");
        {
            CAiffFileWriter writer(Text(path));
            ASSERT_TRUE(writer.HasFile()) << c.pszName;
            for (const Cycle& cycle : c.cycles)
                Notify(writer, cycle);
            EXPECT_EQ(writer.IsStarted(), c.bStarted) << c.pszName;
        }
        ExpectFrames(path, c.pszFrames, c.pszName);
    }

    const QString raw = Path("leading.raw");
    ASSERT_TRUE(vq::test::SoxToRaw16(Path("leading silence.aiff"), raw));
    const audio::Sound sound = audio::ReadRaw16(raw.toStdString(), 2, 44100.0);
    ASSERT_EQ(sound.Seconds() * 44100.0, 1536.0);
    const double dCycle = kFrames / 44100.0;
    EXPECT_NEAR(audio::Rms(sound, 0.0, dCycle), 0.5, 0.001) << "the first sound first";
    EXPECT_EQ(audio::Rms(sound, dCycle, 2 * dCycle), 0.0) << "the silence inside kept";
    EXPECT_NEAR(audio::Rms(sound, 2 * dCycle, 3 * dCycle), 0.5, 0.001);
}

TEST_F(AiffFileWriterTest, WithoutItsFolderThereIsNoFileNoMessageAndTheJobReturnsAtOnce)
{
    const char* paths[] = {"/nonexistent-folder/playback.aiff", "playback-without-folder.aiff"};
    for (const char* pszPath : paths) {
        vq::test::ScopedMessageCapture log;
        {
            CAiffFileWriter writer{CString(pszPath)};
            EXPECT_FALSE(writer.HasFile()) << pszPath;
            Notify(writer, {kPost, 0.5f});
            CProgressInterface progress(CProgressInterface::JobFunction(), false);
            const auto start = std::chrono::steady_clock::now();
            // Without a file the job would poll until it is cancelled, which never comes here: a
            // bound far above a busy machine's delays tells the two apart.
            writer.ThreadProc(&progress);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << pszPath;
            EXPECT_FALSE(writer.isProgressThreadRunning());
        }
        EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(pszPath))) << pszPath;
        EXPECT_TRUE(log.Messages().isEmpty()) << pszPath;
    }
}

TEST_F(AiffFileWriterTest, ACancelledJobStopsTheWritingAndTheFileGoesWithTheWriter)
{
    const QString kept = Path("kept.aiff");
    const QString cancelled = Path("cancelled.aiff");
    for (const QString& path : {kept, cancelled}) {
        const bool bCancel = path == cancelled;
        {
            CAiffFileWriter writer(Text(path));
            Notify(writer, {kPost, 0.5f});
            CProgressInterface progress(CProgressInterface::JobFunction(), false);
            if (bCancel)
                progress.Cancel();
            // No playback runs: the job ends at once.
            writer.ThreadProc(&progress);
            EXPECT_EQ(writer.IsCancelled(), bCancel);
            EXPECT_FALSE(writer.isProgressThreadRunning());
            Notify(writer, {kPost, 0.5f});
            EXPECT_FALSE(QFileInfo::exists(path)) << "the file is there only once whole, at the writer's end";
        }
        EXPECT_EQ(QFileInfo::exists(path), !bCancel) << path.toStdString();
    }
    ExpectFrames(kept, "1024", "kept");

    // A cancelled recording leaves an old file at the path as it was.
    {
        CAiffFileWriter writer(Text(kept));
        Notify(writer, {kPost, 0.5f});
        CProgressInterface progress(CProgressInterface::JobFunction(), false);
        progress.Cancel();
        writer.ThreadProc(&progress);
    }
    ExpectFrames(kept, "1024", "kept after a cancel");

    // An old file at the path is replaced.
    {
        CAiffFileWriter writer(Text(kept));
    }
    ExpectFrames(kept, "0", "replaced");
}

// A recording that cannot be written whole answers so, and an old file at the path stays.
TEST(AiffFile, AFailedRecordingKeepsTheOldFile)
{
    vq::test::ExpectWriterKeepsTheOldFile(
        [](const QString& path, int nVariant) {
            const auto pFile = CAiffFile::Create(path.toStdString(), 2, 16, 44100.0);
            if (pFile == nullptr)
                return false;
            const std::vector<uint8_t> frames(4096, 0x11);
            for (int k = 0; k < (nVariant == 0 ? 2 : 200); ++k)
                pFile->Append(frames.data(), static_cast<uint32_t>(frames.size()));
            return pFile->Close();
        },
        QStringLiteral("recording.aiff"));
}

} // namespace
