// What a channel strip's volume change sounds like: an organ note held on "Soundfont A"
// (FluidSynth on its file driver, the TimGM6mb soundfont) while the strip's volume slider goes
// from 100 to 50 drops by the level FluidSynth's own program renders for a file written by mido
// with the same two volume controllers.

#include "UI/Console/TrPlDlg.h"

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Support/AudioAnalysis.h"
#include "Support/FileMidiDocument.h"
#include "Support/MidiPlayDump.h"
#include "Support/RecordingMidiEngine.h"
#include "Support/SoundSettingsOwner.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QSlider>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace vq {
namespace {

namespace audio = vq::test::audio;
using Clock = std::chrono::steady_clock;

constexpr double kHeld = 3.0;
constexpr double kChangeAt = 1.5;
constexpr int kLowered = 50;

// The engine the model sends the instrument's state through: straight to the timer core, as
// the playback controller does.
class CoreEngine : public test::RecordingMidiEngine
{
public:
    void ShortMessage(uint32_t nWord) override
    {
        test::RecordingMidiEngine::ShortMessage(nWord);
        CMidiTimerDll::MidiMessage(nWord, 0);
    }
};

// The change of level in decibels between the held note before and after the change.
double LevelChange(const audio::Sound& sound, double dOnset, double dChange)
{
    const double dBefore = audio::Rms(sound, dOnset + 0.6, dChange - 0.1);
    const double dAfter = audio::Rms(sound, dChange + 0.3, dChange + 1.1);
    EXPECT_GT(dBefore, 1e-3) << "the note sounds";
    return 20.0 * std::log10(dAfter / dBefore);
}

std::string WriteHeldNote(const QTemporaryDir& dir, const char* pszName, const std::string& extra)
{
    const std::string path = dir.filePath(QString::fromLatin1(pszName)).toStdString();
    EXPECT_EQ(test::RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/UI/Console/write_held_note.py '" + path
                               + "' " + std::to_string(kHeld) + extra),
              "");
    return path;
}

class ChannelStripSound : public ::testing::Test
{};

TEST_F(ChannelStripSound, LoweringTheVolumeSoundsAsTheSameControllerInAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The reference: FluidSynth's program renders the note with the volume change in the file.
    const std::string reference =
        WriteHeldNote(dir, "reference.mid", " --change " + std::to_string(kChangeAt) + " " + std::to_string(kLowered));
    const std::string referenceRaw = dir.filePath(QStringLiteral("reference.raw")).toStdString();
    ASSERT_EQ(test::RunCommand(std::string(VQ_FLUIDSYNTH) + " -ni -F '" + referenceRaw
                               + "' -T raw -O s16 -r 44100 " VQ_TEST_SOUNDFONT " '" + reference + "' >/dev/null 2>&1"),
              "");
    const audio::Sound expected = audio::ReadRaw16(referenceRaw, 2, 44100.0);
    const std::vector<double> referenceOnsets = audio::Onsets(expected);
    ASSERT_FALSE(referenceOnsets.empty());
    const double dExpected = LevelChange(expected, referenceOnsets.front(), referenceOnsets.front() + kChangeAt);

    // The document of the same note without the change, its strips built before the core
    // loads, so that the port box lists only the internal entry.
    const std::string held = WriteHeldNote(dir, "held.mid", "");
    test::FileMidiDocument document;
    CMidiFileReader reader{CString(held.c_str())};
    ASSERT_TRUE(reader.ReadFromDisk(&document.Midi()));
    CMidi& midi = document.Midi();
    CMidiTrack* pTrack = midi.GetPart(0)->GetTrack(1);
    ASSERT_NE(pTrack, nullptr);
    ASSERT_FALSE(pTrack->GetUsageTable().empty());
    CMidiInstrument* pInstrument = pTrack->GetUsageTable().begin()->first;
    pInstrument->SetDevice(1);
    pInstrument->SetChannel(0);
    pInstrument->SetVolume(100);

    std::unique_ptr<CMidiInstrumentManager> pOwnManager;
    if (CMidiInstrumentManager::m_pInstance == nullptr)
        pOwnManager = std::make_unique<CMidiInstrumentManager>();
    CoreEngine engine;
    VQQtMidiConsoleChannelsWidget table;
    CTrPlDlg host(&midi);
    ASSERT_TRUE(host.Attach(&table));
    host.OnInitDialog();
    ASSERT_EQ(host.GetStrips().size(), 1u);
    auto* pSlider = qobject_cast<QSlider*>(host.GetStrips().front()->GetControl(kTrCtrlVolume)->m_hWnd);
    ASSERT_NE(pSlider, nullptr);
    ASSERT_EQ(pSlider->value(), 100);

    // "Soundfont A" is the core's device 1, opened when sound is enabled on its bit.
    const std::string raw = dir.filePath(QStringLiteral("strip.raw")).toStdString();
    test::SoundSettingsOwner settings(false);
    settings.SetDevice(0,
                       "audio.driver:file;audio.file.type:raw;audio.file.name:" + raw
                           + ";audio.period-size:441;synth.sample-rate:44100",
                       VQ_TEST_SOUNDFONT);
    CNativeSoundsPlayer::RegisterProcedures();
    ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
    CMidiTimerDll::EnableSound(1u << 1);
    ASSERT_NE(CNativeSoundsPlayer::GetInstance()->GetDevice(0), nullptr);

    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(300);
    std::this_thread::sleep_until(start);
    pInstrument->InitInstrumentState();
    CMidiTimerDll::MidiMessage(MakeMidiWord(1, 0x90, 69, 100), 0);
    const Clock::time_point noteOn = Clock::now();
    std::this_thread::sleep_until(noteOn + std::chrono::duration<double>(kChangeAt));
    engine.ClearSentMessages();
    pSlider->setValue(kLowered);
    const double dChangeSent = std::chrono::duration<double>(Clock::now() - noteOn).count();
    std::this_thread::sleep_until(noteOn + std::chrono::duration<double>(kHeld));
    CMidiTimerDll::MidiMessage(MakeMidiWord(1, 0x80, 69, 0), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const audio::Sound sound = audio::ReadRaw16(raw, 2, 44100.0);
    CMidiTimerDll::DisableSound();
    CMidiTimerDll::SetCustomProcedures({});
    host.OnDestroy();

    // The strip sent the instrument's whole state, the new volume last of the channel messages.
    EXPECT_EQ(pInstrument->GetVolume(), kLowered);
    bool bVolumeSent = false;
    for (uint32_t nWord : engine.GetSentMessages())
        bVolumeSent = bVolumeSent || nWord == MakeMidiWord(1, 0xB0, 7, kLowered);
    EXPECT_TRUE(bVolumeSent);

    const std::vector<double> onsets = audio::Onsets(sound);
    ASSERT_FALSE(onsets.empty()) << "recorded " << sound.Seconds() << " s";
    const double dHeard = LevelChange(sound, onsets.front(), onsets.front() + dChangeSent);
    RecordProperty("file_db", std::to_string(dExpected));
    RecordProperty("heard_db", std::to_string(dHeard));
    EXPECT_LT(dExpected, -6.0) << "the reference drops";
    EXPECT_NEAR(dHeard, dExpected, 1.0) << "heard " << dHeard << " dB, the file " << dExpected << " dB";
}

} // namespace
} // namespace vq
