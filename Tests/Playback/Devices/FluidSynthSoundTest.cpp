// What "Soundfont A" sounds like: notes sent to it are rendered by FluidSynth and the recording
// is analysed for where each note starts and at which pitch.

#include "MIDI/Timer/MidiTimerDll.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Support/AudioAnalysis.h"
#include "Support/JackDummyServer.h"
#include "Support/SoundSettingsOwner.h"
#include "Support/SoxFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

using namespace vq;
namespace audio = vq::test::audio;

namespace {

// A falling C major arpeggio on the piano, so that the notes still sounding lie above the new one.
constexpr int kKeys[] = {72, 67, 64, 60};
constexpr auto kSpacing = std::chrono::milliseconds(500);
constexpr auto kHeld = std::chrono::milliseconds(400);
// A note goes into the period the driver renders when it arrives; a loaded machine wakes the
// driver's thread a period or two late and the driver then catches up, so a note may lie a few
// periods from its time. 30 ms is still far inside the half second between the notes.
constexpr double kSpacingTolerance = 0.03;

// Plays the arpeggio through the send function: silence first, each note-on kSpacing after the
// last, its note-off kHeld later, then time for the release to fade. The seconds at which each
// note-on was sent, on a loaded machine a little later than asked.
std::vector<double> PlayArpeggio(const std::function<void(uint32_t)>& send)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(300);
    std::vector<double> sent;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const uint32_t nKey = static_cast<uint32_t>(kKeys[i]) << 8;
        std::this_thread::sleep_until(start + i * kSpacing);
        send(0x00640090 | nKey);
        sent.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_until(start + i * kSpacing + kHeld);
        send(0x00000080 | nKey);
    }
    std::this_thread::sleep_until(start + (std::size(kKeys) - 1) * kSpacing + kHeld + std::chrono::seconds(2));
    return sent;
}

// The recording holds the arpeggio: four starts as far apart as they were sent (kSpacing), at the
// keys' pitches, silent before the first and once the last has faded.
void ExpectArpeggio(const audio::Sound& sound, const std::vector<double>& sent)
{
    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_EQ(onsets.size(), std::size(kKeys)) << "recorded " << sound.Seconds() << " s";
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        if (i > 0) {
            EXPECT_NEAR(onsets[i] - onsets[i - 1], sent[i] - sent[i - 1], kSpacingTolerance) << "note " << i;
        }
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, kKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch << " Hz";
    }
    EXPECT_LT(audio::Rms(sound, 0.0, onsets.front() - 0.05), 1e-4) << "before the first note";
    const double dLastOff = onsets.back() + std::chrono::duration<double>(kHeld).count();
    EXPECT_GT(audio::Rms(sound, onsets.back(), dLastOff), 0.01 * CFluidSynthSettingsManager::kDefaultGain)
        << "the last note sounds";
    EXPECT_LT(audio::Rms(sound, dLastOff + 1.2, sound.Seconds()), 1e-3) << "after the note-offs";
}

class FluidSynthSound : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    vq::test::SoundSettingsOwner m_settings{false};
};

TEST_F(FluidSynthSound, TheFileDriverRecordsEachNoteAtItsTimeAndPitch)
{
    const std::string path = m_dir.filePath(QStringLiteral("arpeggio.raw")).toStdString();
    m_settings.SetDevice(0,
                         "audio.driver:file;audio.file.type:raw;audio.file.name:" + path
                             + ";audio.period-size:441;synth.sample-rate:44100",
                         VQ_TEST_SOUNDFONT);
    // "Soundfont A" is the core's device 1, opened when sound is enabled on its bit.
    CNativeSoundsPlayer::RegisterProcedures();
    ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
    CMidiTimerDll::EnableSound(1u << 1);
    ASSERT_NE(CNativeSoundsPlayer::GetInstance()->GetDevice(0), nullptr);
    const std::vector<double> sent =
        PlayArpeggio([](uint32_t nMessage) { CMidiTimerDll::MidiMessage((1u << 24) | nMessage, 0); });
    // Closing resets the device, and its new driver starts the file anew: the recording is read
    // while it plays on (what the driver still buffers is the silent end).
    const audio::Sound sound = audio::ReadRaw16(path, 2, 44100.0);
    CMidiTimerDll::DisableSound();
    CMidiTimerDll::SetCustomProcedures({});
    ExpectArpeggio(sound, sent);
}

TEST_F(FluidSynthSound, JackRecordsTheSynthesisersPorts)
{
    vq::test::JackDummyServer server(256);
    ASSERT_TRUE(server.IsReady()) << server.Output().toStdString();
    const std::string client = "vqsynth-" + std::to_string(getpid());
    m_settings.SetDevice(0, "audio.driver:jack;audio.jack.id:" + client, VQ_TEST_SOUNDFONT);
    CFluidSynthDevice device(CNativeSoundsDevice::kSoundfontA, 8364, 8363);
    ASSERT_TRUE(device.Initialize());

    const QString wav = m_dir.filePath(QStringLiteral("arpeggio.wav"));
    QProcess recorder;
    recorder.setProcessChannelMode(QProcess::MergedChannels);
    recorder.start(QStringLiteral(VQ_JACK_REC), vq::test::JackRecArguments(wav, 5, client));
    ASSERT_TRUE(recorder.waitForStarted(5000));
    ASSERT_TRUE(server.WaitForConnection(client + ":left")) << recorder.readAll().toStdString();
    const std::vector<double> sent =
        PlayArpeggio([&device](uint32_t nMessage) { EXPECT_TRUE(device.OnMidiMessage(nMessage)); });
    ASSERT_TRUE(recorder.waitForFinished(15000)) << recorder.readAll().toStdString();
    device.Finalize();

    for (const auto& [option, expected] : {std::pair{"-r", "48000"}, std::pair{"-c", "2"}})
        EXPECT_EQ(vq::test::SoxInfo(wav, option), expected) << option;
    const QString raw = m_dir.filePath(QStringLiteral("arpeggio.raw"));
    ASSERT_TRUE(vq::test::SoxToRaw16(wav, raw));
    ExpectArpeggio(audio::ReadRaw16(raw.toStdString(), 2, 48000.0), sent);
}

} // namespace
