#pragma once
// The program's sound as a test hears it: of the output devices only "Soundfont A" is stored as
// in use, and it renders with the tests' soundfont through FluidSynth's file driver (raw 16-bit
// stereo, 44100 Hz, period 441) into a file the test reads. Without a file it names no audio
// driver, and on a machine without sound card it opens none. The instrument manager is made
// anew on the next use, so that it takes these settings.

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Support/SoundSettingsOwner.h"

#include <string>

namespace vq::test {

inline void UseSoundSettingsHome(IPropertiesOwner& settings, const std::string& rawPath)
{
    CAppProfile::Current().WriteProfileString("Midi Devs", "OutDevNames", "Soundfont A");
    const std::string driver =
        rawPath.empty() ? std::string() : "audio.driver:file;audio.file.type:raw;audio.file.name:" + rawPath + ";";
    StoreSoundDevice(settings, 0, driver + "audio.period-size:441;synth.sample-rate:44100", VQ_TEST_SOUNDFONT);
    delete CMidiInstrumentManager::m_pInstance;
}

} // namespace vq::test
