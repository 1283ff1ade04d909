/*
 * Gives tests a controller whose sound lands in a file. SetUp picks a path in a temporary
 * directory and passes the settings to Open, which loads the timer core and selects the device
 * before it builds the controller. Recorded then reads the samples back.
 */
#pragma once
// The playback controller over FluidSynth's "Soundfont A" on its file driver (the core's device
// 1, raw 16-bit stereo at 44100 Hz), whose recording a test reads back and analyses.

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Support/AudioAnalysis.h"
#include "Support/MirroredScore.h"
#include "Support/SoundSettingsOwner.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>

namespace vq::test {

class FileDriverSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("sound.raw")).toStdString();
        Open("audio.driver:file;audio.file.type:raw;audio.file.name:" + m_path
             + ";audio.period-size:441;synth.sample-rate:44100");
    }
    // "Soundfont A" with these settings, and the controller.
    void Open(const std::string& settings)
    {
        QCoreApplication::instance()->installEventFilter(&m_filter);
        m_settings.SetDevice(0, settings, VQ_TEST_SOUNDFONT);
        CNativeSoundsPlayer::RegisterProcedures();
        // A failed assertion leaves Open early; gtest then skips the test body but still runs
        // TearDown, where resetting a null pointer does no harm.
        ASSERT_TRUE(CMidiTimerDll::LoadDLL(nullptr, nullptr));
        delete CMidiInstrumentManager::m_pInstance;
        // Bit 1 alone is set, for the core's device 1; the native player counts the same device
        // from 0 below.
        CMidiInstrumentManager::GetInstance().SetDeviceMask(0b10);
        ASSERT_NE(CNativeSoundsPlayer::GetInstance()->GetDevice(0), nullptr) << "Soundfont A opened";
        m_pPlayback = std::make_unique<CMidiPlayback>();
    }
    void TearDown() override
    {
        m_pPlayback.reset();
        m_mirrored.reset();
        delete CMidiInstrumentManager::m_pInstance;
        CMidiTimerDll::DisableSound();
        CMidiTimerDll::SetCustomProcedures({});
        QCoreApplication::instance()->removeEventFilter(&m_filter);
    }
    // Raw audio has no header, so the channel count and rate must agree with the settings given in
    // SetUp.
    audio::Sound Recorded() const { return audio::ReadRaw16(m_path, 2, 44100.0); }

    GlobalEventFilter m_filter;
    QTemporaryDir m_dir;
    std::string m_path;
    SoundSettingsOwner m_settings{false};
    // Left null by SetUp; a test that needs a score fills it.
    std::unique_ptr<MirroredScore> m_mirrored;
    std::unique_ptr<CMidiPlayback> m_pPlayback;
};

} // namespace vq::test
