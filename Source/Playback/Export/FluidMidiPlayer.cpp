/*
 * Builds a FluidSynth chain of settings, synthesiser and player, each made from the one before,
 * and drives it in one of two ways. Render attaches a file renderer, and the caller pulls the
 * sound block by block with ProcessBlock; Play attaches an audio driver, which pulls it by itself.
 * Stop and then Join end a run. A construction step that fails leaves its pointer null, and the
 * methods test for that.
 */
#include "Playback/Export/FluidMidiPlayer.h"

#include <fluidsynth.h>

namespace vq::fluid {

namespace {

constexpr const char* kAudioDriver = "audio.driver";
constexpr const char* kFileName = "audio.file.name";
constexpr const char* kFileType = "audio.file.type";

} // namespace

MidiPlayer::MidiPlayer(const std::string& midiPath, const std::string& soundfontPath, int nCpuCores)
{
    m_pSettings = new_fluid_settings();
    if (m_pSettings == nullptr)
        return;
    if (nCpuCores > 0)
        fluid_settings_setint(m_pSettings, "synth.cpu-cores", nCpuCores);
    m_pSynth = new_fluid_synth(m_pSettings);
    if (m_pSynth == nullptr)
        return;
    m_pPlayer = new_fluid_player(m_pSynth);
    // The last argument resets the presets, so the channels take their programs from the font just
    // loaded.
    fluid_synth_sfload(m_pSynth, soundfontPath.c_str(), 1);
    if (m_pPlayer != nullptr)
        fluid_player_add(m_pPlayer, midiPath.c_str());
}

MidiPlayer::~MidiPlayer()
{
    // Users go before what they use: the renderer, driver and player all hold the synthesiser,
    // which holds the settings.
    if (m_pRenderer != nullptr)
        delete_fluid_file_renderer(m_pRenderer);
    if (m_pDriver != nullptr)
        delete_fluid_audio_driver(m_pDriver);
    if (m_pPlayer != nullptr)
        delete_fluid_player(m_pPlayer);
    if (m_pSynth != nullptr)
        delete_fluid_synth(m_pSynth);
    if (m_pSettings != nullptr)
        delete_fluid_settings(m_pSettings);
}

bool MidiPlayer::Set(const std::string& name, int nValue)
{
    // The type test also guards null settings, since GetType then gives FLUID_NO_TYPE and the
    // setter is not reached. An int for "synth.sample-rate", a number setting, is refused here.
    return GetType(name) == FLUID_INT_TYPE && fluid_settings_setint(m_pSettings, name.c_str(), nValue) == FLUID_OK;
}

bool MidiPlayer::Set(const std::string& name, double dValue)
{
    return GetType(name) == FLUID_NUM_TYPE && fluid_settings_setnum(m_pSettings, name.c_str(), dValue) == FLUID_OK;
}

bool MidiPlayer::Set(const std::string& name, const std::string& value)
{
    return GetType(name) == FLUID_STR_TYPE
           && fluid_settings_setstr(m_pSettings, name.c_str(), value.c_str()) == FLUID_OK;
}

int MidiPlayer::GetType(const std::string& name) const
{
    return m_pSettings != nullptr ? fluid_settings_get_type(m_pSettings, name.c_str()) : FLUID_NO_TYPE;
}

bool MidiPlayer::Render(const std::string& fileName, const std::string& fileType)
{
    if (m_pSynth == nullptr || m_pPlayer == nullptr || IsPlaying())
        return false;
    Set(kAudioDriver, "file");
    // The renderer reads the name and type when it is made, so both must be set before that.
    Set(kFileName, fileName);
    Set(kFileType, fileType);
    Set("player.timing-source", "sample");
    Set("synth.lock-memory", 0);
    if (m_pRenderer != nullptr)
        delete_fluid_file_renderer(m_pRenderer);
    m_pRenderer = new_fluid_file_renderer(m_pSynth);
    if (m_pRenderer == nullptr)
        return false;
    // This only starts the player; the sound is made as the caller runs ProcessBlock.
    return fluid_player_play(m_pPlayer) != FLUID_FAILED;
}

bool MidiPlayer::ProcessBlock()
{
    return m_pRenderer != nullptr && fluid_file_renderer_process_block(m_pRenderer) == FLUID_OK;
}

bool MidiPlayer::IsPlaying() const
{
    return m_pPlayer != nullptr && fluid_player_get_status(m_pPlayer) == FLUID_PLAYER_PLAYING;
}

void MidiPlayer::Stop()
{
    if (m_pPlayer != nullptr)
        fluid_player_stop(m_pPlayer);
}

void MidiPlayer::Join()
{
    // An offline render has no thread of its own to move the player on, so a caller that leaves
    // its block loop early must call Stop first or this wait would not end.
    if (m_pPlayer != nullptr)
        fluid_player_join(m_pPlayer);
    if (m_pDriver != nullptr) {
        delete_fluid_audio_driver(m_pDriver);
        // Cleared so that a second Join or the destructor does not delete it again.
        m_pDriver = nullptr;
    }
    if (m_pRenderer != nullptr) {
        delete_fluid_file_renderer(m_pRenderer);
        m_pRenderer = nullptr;
    }
}

MidiPlayer::Ticks MidiPlayer::GetTicks() const
{
    if (m_pPlayer == nullptr)
        return {};
    return {fluid_player_get_current_tick(m_pPlayer), fluid_player_get_total_ticks(m_pPlayer)};
}

int MidiPlayer::GetCurrentTick() const
{
    return m_pPlayer != nullptr ? fluid_player_get_current_tick(m_pPlayer) : 0;
}

int MidiPlayer::GetBlockSize() const
{
    int nFrames = 0;
    if (m_pSettings == nullptr || fluid_settings_getint(m_pSettings, "audio.period-size", &nFrames) != FLUID_OK)
        return 0;
    return nFrames;
}

double MidiPlayer::GetSampleRate() const
{
    double dRate = 0.0;
    // With 0.0 the file writer's allowance after the last tick is 0 frames, so its loop ends at
    // the first block there.
    if (m_pSettings == nullptr || fluid_settings_getnum(m_pSettings, "synth.sample-rate", &dRate) != FLUID_OK)
        return 0.0;
    return dRate;
}

bool MidiPlayer::Play(const std::string& driverName)
{
    if (m_pSynth == nullptr || IsPlaying())
        return false;
    Set(kAudioDriver, driverName);
    if (m_pDriver != nullptr)
        delete_fluid_audio_driver(m_pDriver);
    // The driver picks its back end from "audio.driver" as it is made, hence the setting first.
    m_pDriver = new_fluid_audio_driver(m_pSettings, m_pSynth);
    return StartPlayer();
}

bool MidiPlayer::Play(const std::string& driverName, const std::string& fileName, const std::string& fileType)
{
    if (m_pSynth == nullptr || IsPlaying())
        return false;
    Set(kAudioDriver, driverName);
    Set(kFileName, fileName);
    Set(kFileType, fileType);
    if (m_pDriver != nullptr)
        delete_fluid_audio_driver(m_pDriver);
    m_pDriver = new_fluid_audio_driver(m_pSettings, m_pSynth);
    // Without a driver nothing would pull the sound, so the player stays unstarted.
    return m_pDriver != nullptr && StartPlayer();
}

bool MidiPlayer::StartPlayer()
{
    return m_pPlayer != nullptr && fluid_player_play(m_pPlayer) != FLUID_FAILED;
}

} // namespace vq::fluid
