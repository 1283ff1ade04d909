#pragma once
// The audio components the program brings along, registered once at start: a General MIDI
// instrument ('aumu' 'dls ' 'appl', a FluidSynth synthesiser on the devices' default soundfont)
// and the default output ('auou' 'def ' 'appl'), which pulls 512-frame stereo float cycles at
// 44,100 Hz from its input and plays them through FluidSynth's audio driver (PulseAudio, ALSA or
// JACK, the first that opens). Without any driver a thread of its own paces the cycles in real
// time and drops the sound, so render notifications still see every cycle.

#include "Mac/MacOthers/System/AudioComponentRegistry.h"

#include <cstdint>

namespace vq {

class CBuiltInAudioUnits
{
public:
    static constexpr const char* kInstrumentName = "FluidSynth: GM Instrument";
    static constexpr const char* kOutputName = "FluidSynth: Default Output";
    static constexpr uint32_t kFramesPerCycle = 512;
    static constexpr uint32_t kChannels = 2;
    static constexpr double kSampleRate = 44100.0;

    // Registers both components the first time; later calls do nothing.
    static void Register();
    static OpaqueAudioComponent* GetInstrument();
    static OpaqueAudioComponent* GetOutput();
};

} // namespace vq
