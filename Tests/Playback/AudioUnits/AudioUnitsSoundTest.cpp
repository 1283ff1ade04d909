// What the "Audio Units" device sounds like: a score's mirror played through the timer core on the
// built-in instrument and output, recorded by the device's AIFF writer and analysed for where each
// note starts and at which pitch; a cancelled recording leaves no file.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Playback/AudioUnits/AiffFileWriter.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Support/AudioAnalysis.h"
#include "Support/AudioUnitsSettings.h"
#include "Support/EventLoop.h"
#include "Support/ScaleScore.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoxFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using namespace vq;
namespace audio = vq::test::audio;

namespace {

// The device's slot in the timer core: behind the placeholder and the four sound-font devices.
constexpr int kAudioUnitsSlot = 5;

// Brings up the real playback path for each test: settings, native player, timer core, instrument
// manager and playback object. The tests attach a writer to the device first and start the scale
// afterwards, so that the recording sees the music from its beginning.
class AudioUnitsSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::instance()->installEventFilter(&m_filter);
        // The in-use list must be stored before the timer core loads, because the device is
        // expected to be open right after that. The second string of the pair is the in-use list.
        m_settings.SetInUse(CAudioUnitsHost::DefaultPluginsProperties().second.ToStdString());
        // The native player's procedures have to be registered before LoadDLL, which opens its
        // devices through them.
        CNativeSoundsPlayer::RegisterProcedures();
        ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
        delete CMidiInstrumentManager::m_pInstance;
        // The mask has one bit per slot, here 1 << 5 = 32, so the Audio Units device alone is
        // enabled.
        CMidiInstrumentManager::GetInstance().SetDeviceMask(1u << kAudioUnitsSlot);
        m_pDevice = CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits);
        ASSERT_NE(m_pDevice, nullptr) << "Audio Units opened";
        m_pPlayback = std::make_unique<CMidiPlayback>();
    }
    void TearDown() override
    {
        // The playback object goes before the score it plays, and both go before the sound is
        // disabled. The custom procedures are cleared last so that the next test registers them
        // afresh.
        m_pPlayback.reset();
        m_mirrored.reset();
        delete CMidiInstrumentManager::m_pInstance;
        CMidiTimerDll::DisableSound();
        CMidiTimerDll::SetCustomProcedures({});
        QCoreApplication::instance()->removeEventFilter(&m_filter);
    }

    // Starts the scale; the caller stops it.
    void StartScale()
    {
        m_mirrored = vq::test::FallingScale(8, true);
        CMidi& midi = m_mirrored->Midi();
        // Moves the notes of the first measure to the Audio Units slot. Events that are not notes,
        // and notes without an instrument, are passed over.
        for (CMidiTrackEvent* pEvent : midi.GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents()) {
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote && pNote->GetInstrument())
                pNote->GetInstrument()->SetDevice(kAudioUnitsSlot);
        }
        // Silence first, which the recording leaves out.
        vq::test::PumpEventsUntil([] { return false; }, 300);
        midi.StartPlayback();
        // A failed assertion returns from this helper only, not from the test that called it.
        ASSERT_TRUE(m_pPlayback->IsPlaying());
    }

    // No sound server: the output paces its cycles itself.
    vq::test::ScopedEnvironment m_noPulse{"PULSE_SERVER", "unix:/nonexistent/pulse"};
    vq::test::ScopedEnvironment m_noAlsa{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"};
    GlobalEventFilter m_filter;
    QTemporaryDir m_dir;
    vq::test::AudioUnitsSettings m_settings;
    CNativeSoundsDevice* m_pDevice = nullptr;
    std::unique_ptr<vq::test::MirroredScore> m_mirrored;
    std::unique_ptr<CMidiPlayback> m_pPlayback;
};

TEST_F(AudioUnitsSound, TheRecordingStartsWithTheFirstNoteAndHoldsTheScale)
{
    const QString path = m_dir.filePath(QStringLiteral("scale.aiff"));
    // The writer is attached before the scale starts; otherwise the first note could be missing
    // from the file.
    m_pDevice->CreatePlaybackWriter(CString(path.toUtf8().constData()));
    ASSERT_NE(m_pDevice->GetPlaybackWriter(), nullptr);
    StartScale();
    // Ends as soon as the playback stops by itself, after 8 seconds at the latest.
    vq::test::PumpEventsUntil([this] { return !m_pPlayback->IsPlaying(); }, 8000);
    m_mirrored->Midi().StopPlayback();
    // The condition is never true, so this pumps events for the full second and lets the last note
    // ring out into the recording before the writer goes.
    vq::test::PumpEventsUntil([] { return false; }, 1000);
    // The file is examined only after the writer is deleted, when it is complete.
    m_pDevice->DeletePlaybackWriter();

    for (const auto& [option, expected] :
         {std::pair{"-t", "aiff"}, std::pair{"-r", "44100"}, std::pair{"-c", "2"}, std::pair{"-b", "16"}})
        EXPECT_EQ(vq::test::SoxInfo(path, option), expected) << option;
    const QString raw = m_dir.filePath(QStringLiteral("scale.raw"));
    ASSERT_TRUE(vq::test::SoxToRaw16(path, raw));
    // Raw samples carry no header, so the channel count and rate must be given here. They match
    // the 2 channels and 44100 Hz just confirmed on the AIFF file.
    const audio::Sound sound = audio::ReadRaw16(raw.toStdString(), 2, 44100.0);
    const std::vector<double> onsets = audio::Onsets(sound);
    // Fatal on a mismatch, since the loop below indexes the expected keys by onset.
    ASSERT_EQ(onsets.size(), std::size(vq::test::kScaleKeys))
        << "recorded " << sound.Seconds() << " s, onsets " << testing::PrintToString(onsets);
    // The device had been idle for 300 ms before the playback started. Had that been recorded, the
    // first onset would lie far beyond 20 ms.
    EXPECT_LT(onsets.front(), 0.02) << "the leading silence is left out";
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        if (i > 0) {
            // Notes are half a second apart, give or take 25 ms. Distances between neighbours are
            // compared, so a small error does not add up along the scale.
            EXPECT_NEAR(onsets[i] - onsets[i - 1], 0.5, 0.025) << "note " << i;
        }
        // The pitch is measured 10 ms behind the onset, when the note is already sounding. The
        // tolerance of 0.3 semitones is well below the step to a neighbouring key.
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, vq::test::kScaleKeys[i]), 0.0, 0.3)
            << "note " << i << " at " << dPitch << " Hz";
    }
}

TEST_F(AudioUnitsSound, ACancelledRecordingLeavesNoFile)
{
    const QString path = m_dir.filePath(QStringLiteral("cancelled.aiff"));
    m_pDevice->CreatePlaybackWriter(CString(path.toUtf8().constData()));
    auto* pWriter = dynamic_cast<CAiffFileWriter*>(m_pDevice->GetPlaybackWriter());
    ASSERT_NE(pWriter, nullptr);
    StartScale();
    CProgressInterface progress(CProgressInterface::JobFunction(), false);
    // Runs the writer's job on a thread of its own while this thread keeps pumping events. The job
    // uses progress by reference, so it must be joined before progress goes out of scope.
    std::thread job([pWriter, &progress] { pWriter->ThreadProc(&progress); });
    EXPECT_TRUE(vq::test::PumpEventsUntil([pWriter] { return pWriter->IsStarted(); }, vq::test::kGenerousWaitMs));
    EXPECT_TRUE(
        vq::test::PumpEventsUntil([pWriter] { return pWriter->isProgressThreadRunning(); }, vq::test::kGenerousWaitMs))
        << "the job follows the playback";
    // The render thread goes on writing while the job sees the cancel.
    vq::test::PumpEventsUntil([] { return false; }, 600);
    // The cancel reaches the job through the progress object alone; the playback goes on and is
    // stopped separately below.
    progress.Cancel();
    vq::test::PumpEventsUntil([pWriter] { return !pWriter->isProgressThreadRunning(); }, 2000);
    // The bounded wait above keeps events flowing while the job winds down; the join is what
    // guarantees that it has ended.
    job.join();
    // Asked while the writer still exists, as the deletion below makes the pointer invalid.
    EXPECT_TRUE(pWriter->IsCancelled());
    m_mirrored->Midi().StopPlayback();
    m_pDevice->DeletePlaybackWriter();
    EXPECT_EQ(m_pDevice->GetPlaybackWriter(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(AudioUnitsSound, DeletingTheWriterWhileItsJobRunsWaitsForTheJobAndKeepsTheFile)
{
    const QString path = m_dir.filePath(QStringLiteral("kept.aiff"));
    m_pDevice->CreatePlaybackWriter(CString(path.toUtf8().constData()));
    auto* pWriter = dynamic_cast<CAiffFileWriter*>(m_pDevice->GetPlaybackWriter());
    ASSERT_NE(pWriter, nullptr);
    StartScale();
    CProgressInterface progress(CProgressInterface::JobFunction(), false);
    // Set as the job's last step, from the other thread, hence atomic.
    std::atomic<bool> bJobEnded{false};
    std::thread job([pWriter, &progress, &bJobEnded] {
        pWriter->ThreadProc(&progress);
        bJobEnded = true;
    });
    ASSERT_TRUE(
        vq::test::PumpEventsUntil([pWriter] { return pWriter->isProgressThreadRunning(); }, vq::test::kGenerousWaitMs));
    // Records about 0.7 seconds of music, and the check that follows makes sure the scale has not
    // ended by itself.
    vq::test::PumpEventsUntil([] { return false; }, 700);
    EXPECT_TRUE(m_pPlayback->IsPlaying());
    // Nobody cancels the job here. Deleting the writer has to bring ThreadProc to its end by
    // itself, or the join would never return.
    m_pDevice->DeletePlaybackWriter();
    job.join();
    EXPECT_TRUE(bJobEnded.load());
    m_mirrored->Midi().StopPlayback();
    EXPECT_EQ(vq::test::SoxInfo(path, "-t"), "aiff");
    // The number of sample frames. An empty answer is replaced by "0", because std::stoll throws
    // on an empty string.
    const std::string frames = vq::test::SoxInfo(path, "-s");
    // More than 22050 frames, half a second at 44100 Hz. The 700 ms waited above would give some
    // 30870, which leaves room for a late start.
    EXPECT_GT(std::stoll(frames.empty() ? "0" : frames), 44100 / 2) << "the music up to the deletion";
}

} // namespace
