// Raw audio encoded to MP3: the parameters from the preferences, the samples split and swapped,
// and a rendered scale encoded, decoded again by lame and analysed for its length and pitches.

#include "Playback/Export/MP3Encoder.h"

#include "MIDI/File/MidiFileWriter.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Playback/Export/FluidSynthFileWriter.h"
#include "Playback/Export/PlaybackDocument.h"
#include "Support/AudioAnalysis.h"
#include "Support/FullDisk.h"
#include "Support/MessageCapture.h"
#include "Support/ScaleScore.h"
#include "Support/SoundSettingsOwner.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <iterator>

namespace vq {
namespace {

namespace audio = test::audio;

constexpr int kFrameBytes = 4; // two channels of 16 bits

// A file that cannot be opened gives an empty vector instead of an error, so a test that compares
// two results has to make sure first that the expected one is not empty.
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// encoder opens it. An existing file is overwritten from its start, which lets a loop reuse one
// name.
void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(MP3EncoderParameters, TheStoredChoicesGiveLamesNumbers)
{
    test::SoundSettingsOwner owner(false);
    struct Case
    {
        // The choices as stored in the properties, then the numbers expected from them.
        int nBitrate, nChanneling, nQuality;
        int nBitRate, nMode, nLameQuality;
    };
    // The choices are not the numbers themselves: a stored 0, 0, 0 stands for bit rate 192, mode 3
    // and quality 7. The row 5, 7, 9 ends at the same 64, 0, 5 as the row whose properties are not
    // declared.
    const Case cases[] = {
        {0, 0, 0, 192, 3, 7},
        {1, 2, 2, 224, 1, 2},
        {2, 1, 1, 256, 0, 5},
        {5, 7, 9, 64, 0, 5},
        // Not declared: what the program reads today.
        {-1, -1, -1, 64, 0, 5},
    };
    for (const Case& c : cases) {
        // The last case creates no items, so it relies on none being left from the cases before
        // it.
        owner.InitializeProperties(false);
        // The bit rate's sign decides for all three: a negative one leaves every item undeclared.
        if (c.nBitrate >= 0) {
            owner.CreateItem_int(MP3Encoder::kPropBitrate, false, c.nBitrate);
            owner.CreateItem_int(MP3Encoder::kPropChanneling, false, c.nChanneling);
            owner.CreateItem_int(MP3Encoder::kPropQuality, false, c.nQuality);
        }
        const MP3Encoder::Parameters p = MP3Encoder::ParametersFromProperties();
        // Comparing vectors shows all five numbers when one differs. Two channels at 44100 Hz are
        // expected whatever choices were stored.
        EXPECT_EQ((std::vector<int>{p.nChannels, p.nSampleRate, p.nBitRate, p.nMode, p.nQuality}),
                  (std::vector<int>{2, 44100, c.nBitRate, c.nMode, c.nLameQuality}))
            << c.nBitrate << " " << c.nChanneling << " " << c.nQuality;
    }
}

TEST(MP3EncoderParameters, SettingThemLogsThem)
{
    struct Case
    {
        MP3Encoder::Parameters parameters;
        const char* mode;
    };
    // Mode 0 is logged as Stereo and 3 as Mono, while 1 and 4 both give JStereo.
    const Case cases[] = {
        {{2, 44100, 256, 0, 5}, "Stereo"},
        {{1, 22050, 64, 3, 7}, "Mono"},
        {{2, 48000, 192, 1, 2}, "JStereo"},
        {{2, 44100, 128, 4, 5}, "JStereo"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, opened before the parameters are set, keeps an earlier
        // case's message from satisfying this one.
        test::ScopedMessageCapture capture;
        MP3Encoder encoder(MP3BitOrder{1});
        EXPECT_TRUE(encoder.SetParameters(c.parameters)) << c.mode;
        const MP3Encoder::Parameters& p = c.parameters;
        // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in
        // the order of the markers.
        const QString expected = QStringLiteral("MP3Encoder parameters:\n    number of channels: %1\n    samplerate: "
                                                "%2\n    bitrate: %3\n    mode: %4\n    quality: %5")
                                     .arg(p.nChannels)
                                     .arg(p.nSampleRate)
                                     .arg(p.nBitRate)
                                     .arg(QString::fromUtf8(c.mode))
                                     .arg(p.nQuality);
        EXPECT_TRUE(capture.Messages().contains(expected))
            << capture.Messages().join(QStringLiteral("|")).toStdString();
    }
}

TEST(MP3EncoderSamples, FramesAreSplitAndBigEndianSamplesSwapped)
{
    // The bytes 0x12 0x34 and 0x56 0x78, one stereo frame or two mono ones.
    const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78};
    // The copy keeps the bytes in memory order. A little-endian machine therefore reads 0x3412 and
    // 0x7856 here, and the expected values below are written for such a machine.
    int16_t samples[2];
    std::memcpy(samples, bytes, sizeof(bytes));
    struct Case
    {
        uint32_t nOrder;
        int nChannels;
        std::size_t nFrames;
        std::vector<uint16_t> left, right;
    };
    // Order 0 swaps each sample's bytes, 0x3412 becoming 0x1234; orders 1 and 7 leave them alone.
    // In stereo the two samples are one frame, one for each side. In mono they are two frames,
    // both going to the left, and the right stays at zero.
    const Case cases[] = {
        {0, 2, 1, {0x1234}, {0x5678}},       {1, 2, 1, {0x3412}, {0x7856}},       {7, 2, 1, {0x3412}, {0x7856}},
        {0, 1, 2, {0x1234, 0x5678}, {0, 0}}, {1, 1, 2, {0x3412, 0x7856}, {0, 0}},
    };
    for (const Case& c : cases) {
        MP3Encoder encoder(MP3BitOrder{c.nOrder});
        // One channel goes with mode 3 and two with mode 0, the modes logged as Mono and Stereo.
        ASSERT_TRUE(encoder.SetParameters({c.nChannels, 44100, 128, c.nChannels == 1 ? 3 : 0, 5}));
        // Zeroed because the loop below reads both sides for mono input too, so the right side has
        // a defined value there in any case.
        int16_t left[2] = {};
        int16_t right[2] = {};
        encoder.PrepareChannelsSamples(samples, c.nFrames, left, right);
        std::vector<uint16_t> gotLeft, gotRight;
        for (std::size_t i = 0; i < c.nFrames; ++i) {
            gotLeft.push_back(static_cast<uint16_t>(left[i]));
            gotRight.push_back(static_cast<uint16_t>(right[i]));
        }
        EXPECT_EQ(gotLeft, c.left) << "order " << c.nOrder << ", " << c.nChannels << " channels";
        EXPECT_EQ(gotRight, c.right) << "order " << c.nOrder << ", " << c.nChannels << " channels";
    }
}

// The scale is rendered once for the whole suite into s_dir, and the tests only read it. What a
// test writes goes into its own m_dir, so no test sees another's output.
class MP3EncoderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The folder must exist before RawPath() is called, which dereferences s_dir.
        s_dir = std::make_unique<QTemporaryDir>();
        // The settings have to live until the render below is done. They name no audio file
        // format, and the tests read the result as 16-bit stereo.
        test::SoundSettingsOwner settings(false);
        settings.SetDevice(0, "synth.cpu-cores:1", VQ_TEST_SOUNDFONT);
        auto mirrored = test::FallingScale(8, true);
        const std::string midi = s_dir->filePath(QStringLiteral("scale.mid")).toStdString();
        CMidiFileWriter writer(&mirrored->Midi());
        ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(midi)));
        CFluidSynthFileWriter render(8364, 8363, CString(RawPath()));
        render.SetMidFilePath(CString(midi));
        render.ThreadProc(nullptr);
    }
    static void TearDownTestSuite() { s_dir.reset(); }
    static std::string RawPath() { return s_dir->filePath(QStringLiteral("scale.raw")).toStdString(); }
    std::string Path(const char* pszName) const { return m_dir.filePath(QString::fromUtf8(pszName)).toStdString(); }

    // The offset counts bytes, not frames. The encoder's answer is dropped here, so tests using
    // this helper judge by the output file. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    void Encode(const std::string& input, const std::string& output, MP3BitOrder order = {1}, int64_t nOffset = 0) const
    {
        MP3Encoder encoder(order);
        ASSERT_TRUE(encoder.SetParameters({2, 44100, 256, 0, 5}));
        encoder.Encode(m_progress.get(), input, output, nOffset);
    }
    // lame's own decoding, headerless samples; empty when it fails.
    audio::Sound Decode(const std::string& mp3) const
    {
        const std::string raw = mp3 + ".decoded.raw";
        QProcess lame;
        lame.setProcessChannelMode(QProcess::MergedChannels);
        lame.start(QStringLiteral(VQ_LAME),
                   {QStringLiteral("--quiet"), QStringLiteral("--decode"), QStringLiteral("-t"),
                    QString::fromStdString(mp3), QString::fromStdString(raw)});
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(lame.waitForFinished(60000));
        EXPECT_EQ(lame.exitCode(), 0) << lame.readAll().toStdString();
        return audio::ReadRaw16(raw, 2, 44100.0);
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    QTemporaryDir m_dir;
    std::unique_ptr<CProgressInterface> m_progress =
        std::make_unique<CProgressInterface>([](CProgressInterface*) { return true; }, true);
};

// Every chunk reaches the file: the decoded sound is as long as the input, give or take LAME's
// delay and padding (a chunk is 8,192 frames), and holds the scale at its pitches.
TEST_F(MP3EncoderTest, TheRenderedScaleDecodesBackWholeAndInTune)
{
    const std::string mp3 = Path("scale.mp3");
    m_progress->Reset();
    Encode(RawPath(), mp3);
    const audio::Sound input = audio::ReadRaw16(RawPath(), 2, 44100.0);
    const audio::Sound decoded = Decode(mp3);
    // More than eight chunks, 65,536 frames, so the encoder has to go round its loop many times.
    ASSERT_GT(input.samples.size(), 8u * MP3Encoder::kChunkFrames);
    // The tolerance is 2,304 frames, well below a chunk's 8,192, so a single lost or doubled chunk
    // fails the test.
    EXPECT_NEAR(static_cast<double>(decoded.samples.size()), static_cast<double>(input.samples.size()), 2.0 * 1152)
        << "input " << input.samples.size() << " frames";
    const std::vector<double> onsets = audio::Onsets(decoded);
    // Fatal, because the loop indexes kScaleKeys by onset.
    ASSERT_EQ(onsets.size(), std::size(test::kScaleKeys));
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        // Times are taken from the first onset, so a delay common to all notes cancels out: note 3
        // is due 1.5 s after note 0.
        EXPECT_NEAR(onsets[i] - onsets[0], 0.5 * static_cast<double>(i), 0.01) << "note " << i;
        const double dPitch = audio::LowestPartial(decoded, onsets[i] + 0.01);
        // A tolerance of 0.3 semitones is too narrow for a neighbouring key to pass.
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, test::kScaleKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
}

// An encoding that cannot be written whole answers so and leaves the old MP3 file as it was.
TEST_F(MP3EncoderTest, AFailedEncodingKeepsTheOldFile)
{
    const long long nInput = static_cast<long long>(ReadBytes(RawPath()).size());
    ASSERT_GT(nInput, 4);
    // The two variants encode different stretches of the scale, so the old file and its
    // replacement differ in content. The lambda calls the encoder directly because it needs the
    // answer that the fixture's Encode() drops.
    test::ExpectWriterKeepsTheOldFile(
        [&](const QString& path, int nVariant) {
            MP3Encoder encoder({1});
            EXPECT_TRUE(encoder.SetParameters({2, 44100, 256, 0, 5}));
            // The old file is the scale's second half, the new one all of it.
            const int64_t nOffset = nVariant == 0 ? nInput / 4 * 2 : 0;
            return encoder.Encode(m_progress.get(), RawPath(), path.toStdString(), nOffset);
        },
        QStringLiteral("scale.mp3"));
}

TEST_F(MP3EncoderTest, OddSizesByteOrderOffsetsAndMissingFiles)
{
    const std::vector<char> input = ReadBytes(RawPath());
    const std::string plain = Path("plain.mp3");
    Encode(RawPath(), plain);
    const std::vector<char> expected = ReadBytes(plain);
    // Without this, a failed reference encoding would equal any other failed one, both being
    // empty.
    ASSERT_FALSE(expected.empty());

    // The last partial frame is left out, and big-endian input with order 0 is the same sound.
    std::vector<char> bigEndian = input;
    for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
        std::swap(bigEndian[i], bigEndian[i + 1]);
    struct Case
    {
        const char* name;
        std::vector<char> bytes;
        MP3BitOrder order;
    };
    // One and three extra bytes are both less than a 4-byte frame, so neither may change the MP3.
    // The comparison is byte for byte, which works because the same samples and parameters go into
    // each encoding.
    const Case cases[] = {
        {"one byte more",
         [&] {
             auto b = input;
             b.push_back(1);
             return b;
         }(),
         {1}},
        {"three bytes more",
         [&] {
             auto b = input;
             b.insert(b.end(), {1, 2, 3});
             return b;
         }(),
         {1}},
        {"big-endian", bigEndian, {0}},
    };
    for (const Case& c : cases) {
        const std::string in = Path("in.raw");
        const std::string out = Path("out.mp3");
        WriteBytes(in, c.bytes);
        Encode(in, out, c.order);
        EXPECT_TRUE(ReadBytes(out) == expected) << c.name;
    }

    // Past the end nothing is encoded: the file holds what flush and tags give.
    const std::string beyond = Path("beyond.mp3");
    // The offset lies four whole frames, 16 bytes, past the last byte of the input.
    Encode(RawPath(), beyond, {1}, static_cast<int64_t>(input.size()) + 4 * kFrameBytes);
    const std::vector<char> tail = ReadBytes(beyond);
    EXPECT_LT(tail.size(), 3000u);
    EXPECT_LT(Decode(beyond).samples.size(), 2u * 1152u);

    // A file that cannot be opened makes nothing.
    const std::string missing = Path("missing.mp3");
    Encode(Path("no-such.raw"), missing);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
    // Here the input is good and the output's folder is absent. The check is on the folder, so it
    // also shows that the encoder does not create one.
    Encode(RawPath(), Path("no-such-folder/out.mp3"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("no-such-folder"))));
}

} // namespace
} // namespace vq
