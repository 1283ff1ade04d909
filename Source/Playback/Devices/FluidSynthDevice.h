#pragma once
// A sound-font synthesiser device ("Soundfont A" to "Soundfont D"): one FluidSynth settings
// object, synthesiser and audio driver, set up from the device's stored settings and soundfont
// list, playing every short message the timer core sends. FluidSynth's driver renders on its own
// thread; the device adds no lock, FluidSynth's event handling is thread-safe.

#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Devices/RenderedClock.h"
#include "Playback/Devices/SoundFontManager.h"

#include <fluidsynth/types.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

namespace vq {

class CFluidSynthFileWriter;
class CFluidSynthSettingsManager;

namespace fluid {
class MidiEvent;
}

class CFluidSynthDevice : public CNativeSoundsDevice
{
public:
    // The hidden string properties of each sound-font device, by kind.
    struct DeviceProperties
    {
        uint32_t nSettings;
        uint32_t nSoundfonts;
    };
    static constexpr std::array<DeviceProperties, 4> kProperties = {
        {{8364, 8363}, {8380, 8379}, {8382, 8381}, {8384, 8383}}};

    CFluidSynthDevice(Device kind, uint32_t nSettingsPropertyId, uint32_t nSoundfontPropertyId);
    ~CFluidSynthDevice() override;

    uint32_t GetSettingsPropertyId() const { return m_nSettingsPropertyId; }
    uint32_t GetSoundfontPropertyId() const { return m_nSoundfontPropertyId; }

    // The file in the program's resource folder. The program's own soundfont, when the folder
    // has none, is the system's General MIDI soundfont.
    static CString GetDefaultSoundfontPath(const CString& strFileName);

    // Rebuilds settings, synthesiser and driver from the stored settings and soundfonts.
    bool Initialize() override;
    bool Finalize() override;
    bool Reset() override;
    std::optional<uint32_t> GetVolume() const override { return std::nullopt; }
    bool SetVolume(uint32_t) override { return false; }
    bool SendShortMessage(uint32_t nMessage) override { return OnMidiMessage(nMessage); }
    bool OnMidiMessage(uint32_t nMessage) override;
    bool HandleEvent(const fluid::MidiEvent& event);
    // The writer renders offline with the device's stored settings and soundfont, not through
    // the live synthesiser.
    void CreatePlaybackWriter(const CString& strPath) override;
    void DeletePlaybackWriter() override;
    CAudioFileWriter* GetPlaybackWriter() override;

    bool LoadSoundFont(const std::string& path, bool bResetPresets);
    void UnloadSoundFont(const std::string& path);
    const SoundFontManager& GetSoundFonts() const { return m_soundFonts; }

    // Whether the audio output takes what the synthesiser renders: it has rendered more than its
    // driver's buffer holds since it opened. An output that has only just opened may take a
    // while before it plays (a sound server's stream, a sink waking up), and what is played into
    // it meanwhile is lost.
    bool IsSounding() const;
    // Waits until the output sounds, at most until the deadline; whether it sounds.
    bool WaitUntilSounding(std::chrono::steady_clock::time_point deadline) const;

    // The clock of the audio the synthesiser has rendered, which a play follows: it outlives the
    // device's renewals and runs on the system's clock while the device is closed.
    const std::shared_ptr<CRenderedClock>& GetRenderedClock() const { return m_pClock; }
    // Whether a play keeps time with the output by following the device's clock: while the
    // driver is open. A server that takes each cycle from its clients (JACK) plays nothing the
    // synthesiser did not render, and its late cycles hold the rendering back as much as the
    // sound. A PulseAudio stream that runs dry is played on from where it stopped, after the
    // silence the sink played meanwhile: its clock follows the sink's through the tops of the
    // audio rendered, which the gaps do not move.
    bool HasAudioClock() const { return m_pDriver != nullptr && m_pRendered != nullptr; }

    // For the tests and the set-up: the live FluidSynth objects, null while finalised.
    fluid_settings_t* GetSettings() const { return m_pSettings; }
    fluid_synth_t* GetSynth() const { return m_pSynth; }
    fluid_audio_driver_t* GetAudioDriver() const { return m_pDriver; }

private:
    // A buffered output's messages wait, in the order sent, for the block of audio they are heard
    // in, and are handled there by the rendering thread.
    struct Placed
    {
        unsigned int nDueMs;
        uint32_t nMessage;
    };
    bool Place(uint32_t nMessage);
    static void HandlePlaced(unsigned int nTime, fluid_event_t* pEvent, fluid_sequencer_t* pSequencer, void* pData);

    void ApplyStoredSettings(const CFluidSynthSettingsManager& stored);
    void LoadStoredSoundFonts();
    void CreateAudioDriver(const CFluidSynthSettingsManager& stored);
    fluid_audio_driver_t* OpenAudioDriver(const CFluidSynthSettingsManager& stored);

    uint32_t m_nSettingsPropertyId;
    uint32_t m_nSoundfontPropertyId;
    SoundFontManager m_soundFonts;
    fluid_settings_t* m_pSettings = nullptr;
    fluid_synth_t* m_pSynth = nullptr;
    fluid_audio_driver_t* m_pDriver = nullptr;
    // Driven by the synthesiser's rendering, not the system clock: its time is the audio rendered.
    fluid_sequencer_t* m_pRendered = nullptr;
    // The audio rendered, in ms, beyond which the output is known to play.
    unsigned int m_nSoundingMs = 0;
    // The output plays from a buffer rendered ahead, on through its gaps (PulseAudio).
    bool m_bBuffered = false;
    fluid_seq_id_t m_nPlacer = -1;
    std::mutex m_placedMutex;
    std::deque<Placed> m_placed;
    unsigned int m_nLastDueMs = 0;
    std::shared_ptr<CRenderedClock> m_pClock = std::make_shared<CRenderedClock>();
    std::unique_ptr<CFluidSynthFileWriter> m_pWriter;
};

} // namespace vq
