#pragma once
// A Standard MIDI File played by a FluidSynth synthesiser of its own, offline into a file or
// through an audio driver. It owns its settings, synthesiser, player, driver and file renderer,
// so a render never disturbs the live devices.

#include <fluidsynth/types.h>

#include <string>

namespace vq::fluid {

class MidiPlayer
{
public:
    struct Ticks
    {
        int nCurrent = 0;
        int nTotal = 0;
    };

    // A positive core count is set as "synth.cpu-cores" before the synthesiser is made, the one
    // setting a synthesiser reads only then. Whether the soundfont and the file load is not
    // checked: a player without them has nothing to play.
    MidiPlayer(const std::string& midiPath, const std::string& soundfontPath, int nCpuCores = 0);
    ~MidiPlayer();
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;

    // Each sets the setting only when FluidSynth gives it that type; true when it was set.
    bool Set(const std::string& name, int nValue);
    bool Set(const std::string& name, double dValue);
    bool Set(const std::string& name, const std::string& value);
    bool Set(const std::string& name, const char* pszValue) { return Set(name, std::string(pszValue)); }
    int GetType(const std::string& name) const;

    // Starts the player into a new file renderer writing that file; false while it plays or
    // when no renderer could be made.
    bool Render(const std::string& fileName, const std::string& fileType);
    bool ProcessBlock();
    bool IsPlaying() const;
    void Stop();
    // Waits for the player, then releases the driver and the file renderer (closing the file).
    void Join();
    // The total walks every track's events: ask for it once, the current tick every block.
    Ticks GetTicks() const;
    int GetCurrentTick() const;
    // "audio.period-size": the frames of one block; 0 when it cannot be read.
    int GetBlockSize() const;
    double GetSampleRate() const;

    // Playing through an audio driver; nothing in the program calls these.
    bool Play(const std::string& driverName);
    bool Play(const std::string& driverName, const std::string& fileName, const std::string& fileType);
    bool StartPlayer();

private:
    fluid_settings_t* m_pSettings = nullptr;
    fluid_synth_t* m_pSynth = nullptr;
    fluid_player_t* m_pPlayer = nullptr;
    fluid_audio_driver_t* m_pDriver = nullptr;
    fluid_file_renderer_t* m_pRenderer = nullptr;
};

} // namespace vq::fluid
