// The audio export of a sound-font device: a score's mirror written as a Standard MIDI File and
// rendered offline into a file. The renders are compared with what FluidSynth's own program
// renders from the same file and analysed for their notes' pitches and starts.

#include "Playback/Export/FluidSynthFileWriter.h"

#include "MIDI/File/MidiFileWriter.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Export/FluidMidiPlayer.h"
#include "Playback/Export/PlaybackDocument.h"
#include "Support/AudioAnalysis.h"
#include "Support/BenchmarkMusic.h"
#include "Support/FullDisk.h"
#include "Support/MirroredScore.h"
#include "Support/ScaleScore.h"
#include "Support/SmfBuilder.h"
#include "Support/SoundSettingsOwner.h"
#include "Support/SoxFiles.h"
#include "Support/ThreadCpuClock.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <pthread.h>
#include <time.h>

namespace vq {
namespace {

namespace audio = test::audio;
using test::Bytes;

constexpr const char* kTestSoundfont = VQ_TEST_SOUNDFONT;
constexpr double kRate = 44100.0;
// FluidSynth's float files: interleaved stereo 32-bit floats in the machine's order.
constexpr const char* kFloatFormat = "audio.file.format:float";

// A document of the test: its mirror written by our SMF writer, or nothing when it has none.
class MirrorPlaybackDocument : public IPlaybackDocument
{
public:
    explicit MirrorPlaybackDocument(CMidi* pMidi) : m_pMidi(pMidi) {}
    void OnPlayOnOff() override { ++m_nPlayed; }
    void OnStop() override { ++m_nStopped; }
    bool WriteMidiFile(const CString& strPath) override
    {
        m_written.push_back(strPath.GetString());
        if (m_pMidi == nullptr)
            return false;
        CMidiFileWriter writer(m_pMidi);
        return writer.WriteToMIDIFile(kMidiPlayTime, strPath);
    }

    CMidi* m_pMidi;
    int m_nPlayed = 0;
    int m_nStopped = 0;
    std::vector<std::string> m_written;
};

// The file's first samples, all of them unless fewer are asked for.
std::vector<float> ReadFloats(const std::string& path, std::size_t nMost = SIZE_MAX)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<float> samples(
        std::min<std::size_t>(nMost, static_cast<std::size_t>(QFileInfo(QString::fromStdString(path)).size()) / 4));
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

audio::Sound MonoOf(const std::vector<float>& stereo)
{
    audio::Sound sound;
    sound.dSampleRate = kRate;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
        sound.samples.push_back((stereo[i] + stereo[i + 1]) / 2.0f);
    return sound;
}

// A format-0 file at 480 ticks a quarter (120 beats a minute by default): one organ note that
// is never released, on a track that ends after the given ticks.
Bytes EndlessOrganNote(uint64_t nTrackTicks)
{
    using namespace test;
    return Cat(
        {SmfHeader(0, 1, 480), SmfTrack(Cat({Ev(0, {0xC0, 19}), Ev(0, {0x90, 60, 100}), EndOfTrack(nTrackTicks)}))});
}

class FluidSynthFileWriterTest : public ::testing::Test
{
protected:
    std::string Path(const char* pszName) const { return m_dir.filePath(QString::fromUtf8(pszName)).toStdString(); }
    std::string WriteFile(const char* pszName, const Bytes& bytes) const
    {
        const std::string path = Path(pszName);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The mirror's SMF, as the export writes it.
    std::string WriteScale(const char* pszName, bool bDetached) const
    {
        const std::string path = Path(pszName);
        auto mirrored = test::FallingScale(8, bDetached);
        MirrorPlaybackDocument document(&mirrored->Midi());
        EXPECT_TRUE(document.WriteMidiFile(CString(path)));
        return path;
    }
    // "Soundfont A"'s writer renders the file into the output.
    void Render(const std::string& midi, const std::string& output, CProgressInterface* pProgress = nullptr) const
    {
        CFluidSynthFileWriter writer(8364, 8363, CString(output));
        writer.SetMidFilePath(CString(midi));
        writer.ThreadProc(pProgress != nullptr ? pProgress : m_progress.get());
    }

    QTemporaryDir m_dir;
    test::SoundSettingsOwner m_settings{false};
    std::unique_ptr<CProgressInterface> m_progress =
        std::make_unique<CProgressInterface>([](CProgressInterface*) { return true; }, true);
};

TEST_F(FluidSynthFileWriterTest, NamesAndFileTypes)
{
    const std::string name254(254, 'n');
    const std::string name255(255, 'n');
    EXPECT_EQ(std::string(CFluidSynthFileWriter::MidiFileName(CString(name254)).GetString()), name254 + ".mid");
    EXPECT_EQ(std::string(CFluidSynthFileWriter::MidiFileName(CString(name255)).GetString()), name255)
        << "the name with .mid would pass 259 bytes";

    struct Case
    {
        const char* path;
        const char* type;
    };
    const Case cases[] = {{"/tmp/out.raw", "raw"}, {"/tmp/out", "raw"},      {"/tmp/v1.2/out", "raw"},
                          {"/tmp/out.RAW", "raw"}, {"/tmp/out.wav", "auto"}, {"/tmp/out.flac", "auto"},
                          {"/tmp/o.aiff", "auto"}};
    for (const Case& c : cases)
        EXPECT_EQ(CFluidSynthFileWriter::FileTypeFor(CString(c.path)), c.type) << c.path;
}

TEST_F(FluidSynthFileWriterTest, StartingWritesTheDocumentsMidiIntoATemporaryFile)
{
    auto mirrored = test::FallingScale(4);
    MirrorPlaybackDocument writes(&mirrored->Midi());
    MirrorPlaybackDocument fails(nullptr);
    struct Case
    {
        const char* label;
        MirrorPlaybackDocument* pDocument;
        bool bStarts;
        bool bMidiPath;
    };
    const Case cases[] = {
        {"no document", nullptr, false, false},
        {"the document writes its MIDI", &writes, true, true},
        // Rendering an empty file would call silence a success.
        {"the document writes nothing", &fails, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFluidSynthFileWriter writer(8364, 8363, CString(Path("out.raw")));
        EXPECT_EQ(writer.OnStart(c.pDocument), c.bStarts);
        const std::string midi = writer.GetMidFilePath().GetString();
        EXPECT_EQ(!midi.empty(), c.bMidiPath) << midi;
        if (c.pDocument != nullptr) {
            ASSERT_EQ(c.pDocument->m_written.size(), 1u);
            EXPECT_TRUE(QString::fromStdString(c.pDocument->m_written[0]).endsWith(QStringLiteral(".mid")));
        }
        if (c.bMidiPath) {
            QFile file(QString::fromStdString(midi));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << midi;
            EXPECT_EQ(file.read(4), QByteArray("MThd"));
        }
        EXPECT_TRUE(writer.OnEnd(c.pDocument));
    }
    EXPECT_EQ(writes.m_nPlayed + writes.m_nStopped, 0) << "the render does not play the document";
}

TEST_F(FluidSynthFileWriterTest, ADeviceKeepsOneWriterForItsOwnStores)
{
    CFluidSynthDevice device(CNativeSoundsDevice::kSoundfontB, 8380, 8379);
    EXPECT_EQ(device.GetPlaybackWriter(), nullptr);
    device.CreatePlaybackWriter(CString("/tmp/first.raw"));
    device.CreatePlaybackWriter(CString("/tmp/second.wav"));
    auto* pWriter = dynamic_cast<CFluidSynthFileWriter*>(device.GetPlaybackWriter());
    ASSERT_NE(pWriter, nullptr);
    EXPECT_STREQ(pWriter->GetOutputPath().GetString(), "/tmp/second.wav");

    // "Soundfont B"'s soundfont, not "Soundfont A"'s, is what the writer renders with.
    m_settings.SetDevice(0, kFloatFormat, "/no/such.sf2");
    m_settings.SetDevice(1, kFloatFormat, kTestSoundfont);
    const std::string midi = WriteScale("scale.mid", true);
    const std::string output = Path("b.raw");
    device.CreatePlaybackWriter(CString(output));
    pWriter = dynamic_cast<CFluidSynthFileWriter*>(device.GetPlaybackWriter());
    pWriter->SetMidFilePath(CString(midi));
    pWriter->ThreadProc(m_progress.get());
    EXPECT_EQ(audio::Onsets(MonoOf(ReadFloats(output))).size(), 8u);
    device.DeletePlaybackWriter();
    EXPECT_EQ(device.GetPlaybackWriter(), nullptr);
}

// A render that cannot be written whole (a full disk, a read-only folder) is a failure, and the
// file it was to replace stays as it was; FluidSynth's raw and WAV files alike.
TEST_F(FluidSynthFileWriterTest, AFailedRenderKeepsTheOldFile)
{
    m_settings.SetDevice(0, kFloatFormat, kTestSoundfont);
    const auto writeScale = [this](int nNotes, const char* pszName) {
        auto scale = test::FallingScale(nNotes, true);
        MirrorPlaybackDocument document(&scale->Midi());
        const std::string path = Path(pszName);
        EXPECT_TRUE(document.WriteMidiFile(CString(path)));
        return path;
    };
    const std::string shortScale = writeScale(2, "short.mid");
    const std::string longScale = writeScale(8, "long.mid");
    for (const char* name : {"export.raw", "export.wav"}) {
        SCOPED_TRACE(name);
        test::ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) {
                CProgressInterface progress([](CProgressInterface*) { return true; }, true);
                CFluidSynthFileWriter writer(8364, 8363, CString(path.toStdString().c_str()));
                writer.SetMidFilePath(CString(nVariant == 0 ? shortScale : longScale));
                writer.ConvertMidToRawFile(&progress);
                // The job's failure is its cancellation, which the export reports.
                return !progress.WasCancel();
            },
            QString::fromLatin1(name));
    }
}

TEST_F(FluidSynthFileWriterTest, NothingIsRenderedWithoutBothPaths)
{
    m_settings.SetDevice(0, kFloatFormat, kTestSoundfont);
    const std::string midi = WriteScale("scale.mid", false);
    const std::string output = Path("out.raw");
    struct Case
    {
        const char* label;
        std::string midi;
        std::string output;
    };
    const Case cases[] = {{"no MIDI file", "", output}, {"no output", midi, ""}};
    for (const Case& c : cases) {
        CFluidSynthFileWriter writer(8364, 8363, CString(c.output));
        writer.SetMidFilePath(CString(c.midi));
        writer.ThreadProc(m_progress.get());
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(output))) << c.label;
    }
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("scale.mid")});
}

TEST_F(FluidSynthFileWriterTest, RenderingWhilePlayingIsRefused)
{
    const std::string midi = WriteScale("scale.mid", false);
    fluid::MidiPlayer player(midi, kTestSoundfont);
    ASSERT_TRUE(player.Set("audio.file.format", "float"));
    EXPECT_FALSE(player.Set("audio.file.format", 3)) << "a text setting takes no number";
    ASSERT_TRUE(player.Render(Path("first.raw"), "raw"));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.Render(Path("second.raw"), "raw"));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(player.ProcessBlock());
    player.Stop();
    player.Join();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("second.raw"))));
    EXPECT_EQ(QFileInfo(QString::fromStdString(Path("first.raw"))).size(), 100 * 64 * 2 * 4)
        << "the first renderer kept writing, 64 frames a block";
}

// The render is FluidSynth's own: its program, given the same file, soundfont and settings,
// writes the same samples, within float rounding where the voices are mixed on several threads.
TEST_F(FluidSynthFileWriterTest, TheMirrorRendersAsFluidSynthsOwnProgramRendersIt)
{
    m_settings.SetDevice(0, kFloatFormat, kTestSoundfont);
    const std::string midi = WriteScale("scale.mid", false);
    const std::string ours = Path("ours.raw");
    Render(midi, ours);
    const int nCores =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, CFluidSynthFileWriter::kMostCpuCores);
    const std::string theirs = Path("theirs.raw");
    QStringList arguments{QStringLiteral("-n"),
                          QStringLiteral("-i"),
                          QStringLiteral("-q"),
                          QStringLiteral("-F"),
                          QString::fromStdString(theirs),
                          QStringLiteral("-T"),
                          QStringLiteral("raw"),
                          QStringLiteral("-O"),
                          QStringLiteral("float"),
                          QStringLiteral("-r"),
                          QStringLiteral("44100"),
                          QStringLiteral("-o"),
                          QStringLiteral("synth.cpu-cores=%1").arg(nCores)};
    const CFluidSynthSettingsManager defaults = CFluidSynthSettingsManager::Defaults(8364);
    for (const auto& [key, value] : defaults.GetSettings())
        arguments << QStringLiteral("-o") << QString::fromStdString(key + "=" + value);
    arguments << QString::fromUtf8(kTestSoundfont) << QString::fromStdString(midi);
    QProcess fluidsynth;
    fluidsynth.setProcessChannelMode(QProcess::MergedChannels);
    fluidsynth.start(QStringLiteral(VQ_FLUIDSYNTH), arguments);
    ASSERT_TRUE(fluidsynth.waitForFinished(60000));
    ASSERT_EQ(fluidsynth.exitCode(), 0) << fluidsynth.readAll().toStdString();

    const std::vector<float> a = ReadFloats(ours);
    const std::vector<float> b = ReadFloats(theirs);
    ASSERT_EQ(a.size(), b.size());
    float fLargest = 0.0f;
    float fDifference = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        fLargest = std::max(fLargest, std::fabs(a[i]));
        fDifference = std::max(fDifference, std::fabs(a[i] - b[i]));
    }
    EXPECT_GT(fLargest, 0.05f * CFluidSynthSettingsManager::kDefaultGain) << "the render has sound";
    EXPECT_LE(fDifference, 1e-6f * std::max(1.0f, fLargest));
}

// A ".wav" name gives a WAV file, which sox reads as the scale at its pitches, 500 ms apart.
TEST_F(FluidSynthFileWriterTest, AWavNameGivesTheScaleAsAWavFile)
{
    m_settings.SetDevice(0, "", kTestSoundfont);
    const std::string midi = WriteScale("scale.mid", true);
    const QString wav = QString::fromStdString(Path("scale.wav"));
    Render(midi, wav.toStdString());
    for (const auto& [option, expected] : {std::pair{"-t", "wav"}, std::pair{"-r", "44100"}, std::pair{"-c", "2"}})
        EXPECT_EQ(test::SoxInfo(wav, option), expected) << option;
    const QString raw = m_dir.filePath(QStringLiteral("scale-s16.raw"));
    ASSERT_TRUE(test::SoxToRaw16(wav, raw));
    const audio::Sound sound = audio::ReadRaw16(raw.toStdString(), 2, kRate);
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_EQ(onsets.size(), std::size(test::kScaleKeys)) << sound.Seconds() << " s";
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        EXPECT_NEAR(onsets[i] - onsets[0], 0.5 * static_cast<double>(i), 0.01) << "note " << i;
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, test::kScaleKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
    EXPECT_LT(onsets[0], 0.05) << "the first note starts the file";
}

// An organ note that never ends keeps FluidSynth's player playing: the render stops 5 s of sound
// after the file's end.
TEST_F(FluidSynthFileWriterTest, AnEndlessNoteStopsFiveSecondsAfterTheEnd)
{
    m_settings.SetDevice(0, kFloatFormat, kTestSoundfont);
    const std::string midi = WriteFile("organ.mid", EndlessOrganNote(480));
    const std::string output = Path("organ.raw");
    Render(midi, output);
    const audio::Sound sound = MonoOf(ReadFloats(output));
    EXPECT_NEAR(sound.Seconds(), 0.5 + CFluidSynthFileWriter::kSecondsAfterEnd, 0.01);
    EXPECT_GT(audio::Rms(sound, sound.Seconds() - 0.1, sound.Seconds()), 0.01) << "still sounding at the cut";
}

// A cancel is noticed at the next progress update: the render stops within 250 ms of its own
// work (the rendering thread's CPU time, which a loaded machine does not stretch) and the file
// keeps what was rendered.
TEST_F(FluidSynthFileWriterTest, ACancelStopsSoonAndKeepsThePartialFile)
{
    m_settings.SetDevice(0, kFloatFormat, kTestSoundfont);
    // Ten minutes of organ, far longer to render than the test waits.
    const std::string midi = WriteFile("long.mid", EndlessOrganNote(480ull * 2 * 600));
    const std::string output = Path("long.raw");
    // The render runs on this thread; the canceller reads this thread's CPU clock as it cancels.
    clockid_t renderClock{};
    ASSERT_EQ(pthread_getcpuclockid(pthread_self(), &renderClock), 0);
    test::ThreadCpuClock::time_point cancelled;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        timespec now{};
        clock_gettime(renderClock, &now);
        cancelled =
            test::ThreadCpuClock::time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
        m_progress->Cancel();
    });
    m_progress->Reset();
    Render(midi, output);
    const test::ThreadCpuClock::time_point returned = test::ThreadCpuClock::now();
    canceller.join();
    EXPECT_LT(std::chrono::duration<double>(returned - cancelled).count(), 0.25);
    const double dSeconds = static_cast<double>(QFileInfo(QString::fromStdString(output)).size()) / (8.0 * kRate);
    EXPECT_GT(dSeconds, 1.0);
    EXPECT_LT(dSeconds, 590.0);
    EXPECT_GT(audio::Rms(MonoOf(ReadFloats(output, 2 * 44100)), 0.1, 0.5), 0.01) << "the partial file has sound";
}

// With no soundfont listed the device renders with the program's default soundfont.
TEST_F(FluidSynthFileWriterTest, AnEmptySoundfontListRendersWithTheDefault)
{
    const std::string midi = WriteScale("scale.mid", true);
    const std::string defaultPath =
        CFluidSynthDevice::GetDefaultSoundfontPath(CString(CFluidSynthSoundfontsManager::kDefaultSoundfont))
            .GetString();
    struct Case
    {
        const char* name;
        std::string soundfonts;
    };
    const Case cases[] = {{"empty.raw", ""}, {"default.raw", defaultPath}, {"other.raw", kTestSoundfont}};
    std::vector<std::vector<float>> renders;
    for (const Case& c : cases) {
        m_settings.SetDevice(0, std::string(kFloatFormat) + ";synth.cpu-cores:1", c.soundfonts);
        Render(midi, Path(c.name));
        renders.push_back(ReadFloats(Path(c.name)));
        EXPECT_EQ(audio::Onsets(MonoOf(renders.back())).size(), 8u) << c.name;
    }
    EXPECT_TRUE(renders[0] == renders[1]) << "the empty list sounds as the default soundfont";
    EXPECT_FALSE(renders[0] == renders[2]);
}

// A full score of ordinary music, sixteen staves at their own dynamics, exported with the settings
// a new user has: every sample lies below full scale, so nothing of the sound is clipped off.
TEST_F(FluidSynthFileWriterTest, AFullScoreAtTheDefaultSettingsIsNotClipped)
{
    constexpr int kStaves = 16;
    constexpr int kMeasures = 20;
    test::WholeScoreBuilder whole;
    test::BenchmarkMusic::Write(whole, kStaves, kMeasures, {.pszName = "Band"});
    auto mirrored = test::LoadMirrored(whole);
    MirrorPlaybackDocument document(&mirrored->Midi());
    const std::string midi = Path("band.mid");
    ASSERT_TRUE(document.WriteMidiFile(CString(midi)));
    const std::string output = Path("band.raw");
    Render(midi, output);

    std::ifstream file(output, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), std::size_t{4 * 44100}) << "a second of sound at least";
    int nPeak = 0;
    std::size_t nClipped = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t nSample = 0;
        std::memcpy(&nSample, bytes.data() + i, 2);
        const int nMagnitude = std::abs(int{nSample});
        nPeak = std::max(nPeak, nMagnitude);
        if (nMagnitude >= 32767)
            ++nClipped;
    }
    const double dPeakDb = 20.0 * std::log10(std::max(1, nPeak) / 32768.0);
    EXPECT_EQ(nClipped, 0u) << "peak " << dPeakDb << " dBFS";
    EXPECT_GT(nPeak, 32768 / 100) << "the score sounds, at " << dPeakDb << " dBFS";
}

// The quieter default is only a default: a gain the user stored sounds as stored.
TEST_F(FluidSynthFileWriterTest, AStoredGainIsKept)
{
    const std::string midi = WriteScale("scale.mid", true);
    const auto peakOf = [&](const std::string& settings, const char* pszName) {
        m_settings.SetDevice(0, std::string(kFloatFormat) + ";synth.cpu-cores:1" + settings, kTestSoundfont);
        Render(midi, Path(pszName));
        float fPeak = 0.0f;
        for (const float f : ReadFloats(Path(pszName)))
            fPeak = std::max(fPeak, std::fabs(f));
        return fPeak;
    };
    const float fDefault = peakOf("", "default.raw");
    const float fStored = peakOf(";synth.gain:1.000000", "stored.raw");
    ASSERT_GT(fDefault, 0.0f);
    EXPECT_NEAR(fStored / fDefault, 1.0 / CFluidSynthSettingsManager::kDefaultGain, 0.05);
}

} // namespace
} // namespace vq
