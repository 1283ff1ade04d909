#include "Playback/Devices/FluidSynthDevice.h"

#include "Mac/MacMFC/FileTools.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"
#include "Playback/Export/FluidSynthFileWriter.h"
#include "Playback/PlaybackLogging.h"

#include <QtCore/QFileInfo>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vq {

namespace {

// Debian's General MIDI soundfont, the link that follows the installed GM font.
constexpr const char* kSystemGMSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kAudioDriver = "audio.driver";
// Loaded whole, the program's soundfont costs each synthesiser about 150 MB and 0.3 s, and two
// devices open with the first document; loaded on demand, a program change brings in its samples.
constexpr const char* kDynamicSampleLoading = "synth.dynamic-sample-loading";
// Tried in turn when the settings name no driver and FluidSynth's own choice does not open.
constexpr const char* kFallbackDrivers[] = {"pulseaudio", "jack"};
// Rendered beyond the driver's own buffer before the output counts as playing: the buffer takes
// a burst at once, whether the output plays or not.
constexpr double kSoundingBeyondBufferMs = 50.0;
// FluidSynth's PulseAudio driver asks the server for a buffer of one period, 64 frames (1.5 ms)
// unless the settings say otherwise: a stream that small runs dry whenever the rendering thread
// wakes a little late, many times a second on a busy machine, and each time the note playing
// breaks. A period of 2048 frames (46 ms at 44.1 kHz) rides out the late wake-ups of a loaded
// machine, and a clicked note still sounds within a twentieth of a second; the driver's buffer
// is that one period, so two are what the device waits for before the output counts as playing.
constexpr const char* kPulseAudio = "pulseaudio";
constexpr const char* kPeriodSize = "audio.period-size";
constexpr const char* kPeriods = "audio.periods";
constexpr int kPulseAudioPeriodSize = 2048;
constexpr int kPulseAudioPeriods = 2;

void LogFromFluidSynth(int nLevel, const char* pszMessage, void*)
{
    switch (nLevel) {
    case FLUID_PANIC:
    case FLUID_ERR:
    case FLUID_WARN:
        qCWarning(lcPlayback, "FluidSynth: %s", pszMessage);
        break;
    default:
        qCDebug(lcPlayback, "FluidSynth: %s", pszMessage);
        break;
    }
}

// FluidSynth writes to the standard streams unless told otherwise; its messages join the log.
void RouteFluidSynthLog()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        for (int nLevel = FLUID_PANIC; nLevel <= FLUID_INFO; ++nLevel)
            fluid_set_log_function(nLevel, &LogFromFluidSynth, nullptr);
        // Its debugging messages name every sample it loads and unloads.
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// The driver's buffer (periods of the period size at the sample rate) and the margin beyond it.
unsigned int SoundingMs(fluid_settings_t* pSettings)
{
    int nPeriodSize = 0;
    int nPeriods = 0;
    double dRate = 0.0;
    fluid_settings_getint(pSettings, kPeriodSize, &nPeriodSize);
    fluid_settings_getint(pSettings, kPeriods, &nPeriods);
    fluid_settings_getnum(pSettings, "synth.sample-rate", &dRate);
    const double dBufferMs = dRate > 0.0 ? 1000.0 * nPeriodSize * nPeriods / dRate : 0.0;
    return static_cast<unsigned int>(dBufferMs + kSoundingBeyondBufferMs);
}

} // namespace

CFluidSynthDevice::CFluidSynthDevice(Device kind, uint32_t nSettingsPropertyId, uint32_t nSoundfontPropertyId)
    : CNativeSoundsDevice(kind), m_nSettingsPropertyId(nSettingsPropertyId),
      m_nSoundfontPropertyId(nSoundfontPropertyId)
{}

CFluidSynthDevice::~CFluidSynthDevice()
{
    DeletePlaybackWriter();
    Finalize();
}

CString CFluidSynthDevice::GetDefaultSoundfontPath(const CString& strFileName)
{
    const CString strPath = GetResourceDir() + "/" + strFileName;
    if (strFileName == CString(CFluidSynthSoundfontsManager::kDefaultSoundfont)
        && !QFileInfo::exists(QString::fromUtf8(strPath.GetString())))
        return CString(kSystemGMSoundfont);
    return strPath;
}

bool CFluidSynthDevice::Initialize()
{
    Finalize();
    RouteFluidSynthLog();
    m_pSettings = new_fluid_settings();
    if (m_pSettings == nullptr)
        return false;
    CFluidSynthSettingsManager stored(m_nSettingsPropertyId);
    stored.Load();
    ApplyStoredSettings(stored);
    m_pSynth = new_fluid_synth(m_pSettings);
    if (m_pSynth != nullptr)
        LoadStoredSoundFonts();
    if (m_pSynth != nullptr) {
        m_pRendered = new_fluid_sequencer2(0);
        if (m_pRendered != nullptr && fluid_sequencer_register_fluidsynth(m_pRendered, m_pSynth) == FLUID_FAILED) {
            delete_fluid_sequencer(m_pRendered);
            m_pRendered = nullptr;
        }
        CreateAudioDriver(stored);
        if (m_pRendered != nullptr && m_pDriver != nullptr && m_bBuffered)
            m_nPlacer = fluid_sequencer_register_client(m_pRendered, "placed", &CFluidSynthDevice::HandlePlaced, this);
        if (m_pRendered != nullptr && m_pDriver != nullptr)
            m_pClock->Attach([pRendered = m_pRendered] { return fluid_sequencer_get_tick(pRendered); },
                             m_bBuffered ? CRenderedClock::Output::Buffered : CRenderedClock::Output::AsRendered);
        m_nSoundingMs = SoundingMs(m_pSettings);
    }
    return m_pSettings != nullptr && m_pSynth != nullptr && m_pDriver != nullptr;
}

void CFluidSynthDevice::ApplyStoredSettings(const CFluidSynthSettingsManager& stored)
{
    for (const auto& [key, value] : stored.GetSettings()) {
        switch (fluid_settings_get_type(m_pSettings, key.c_str())) {
        case FLUID_NUM_TYPE:
            fluid_settings_setnum(m_pSettings, key.c_str(), std::atof(value.c_str()));
            break;
        case FLUID_INT_TYPE:
            fluid_settings_setint(m_pSettings, key.c_str(), std::atoi(value.c_str()));
            break;
        case FLUID_STR_TYPE:
            fluid_settings_setstr(m_pSettings, key.c_str(), value.c_str());
            break;
        default:
            qCDebug(lcPlayback, "%s: no setting \"%s\"", GetLogName(GetType()), key.c_str());
            break;
        }
    }
    if (!stored.Exists(kDynamicSampleLoading))
        fluid_settings_setint(m_pSettings, kDynamicSampleLoading, 1);
}

void CFluidSynthDevice::LoadStoredSoundFonts()
{
    CFluidSynthSoundfontsManager stored(m_nSoundfontPropertyId);
    stored.Load();
    int nLoaded = 0;
    for (std::size_t i = 0; i < stored.Count(); ++i) {
        const std::string path = stored.GetSoundfont(i);
        if (LoadSoundFont(path, true))
            ++nLoaded;
        else
            qCWarning(lcPlayback, "%s: the soundfont \"%s\" does not load", GetLogName(GetType()), path.c_str());
    }
    if (nLoaded == 0)
        qCWarning(lcPlayback, "%s has no soundfont and plays nothing", GetLogName(GetType()));
}

void CFluidSynthDevice::CreateAudioDriver(const CFluidSynthSettingsManager& stored)
{
    const bool bDriverNamed = stored.Exists(kAudioDriver);
    m_pDriver = OpenAudioDriver(stored);
    if (m_pDriver == nullptr && !bDriverNamed) {
        // The settings object keeps the driver it tries last; the stored text stays as it was.
        for (const char* pszDriver : kFallbackDrivers) {
            fluid_settings_setstr(m_pSettings, kAudioDriver, pszDriver);
            m_pDriver = OpenAudioDriver(stored);
            if (m_pDriver != nullptr)
                break;
        }
    }
    m_bBuffered = false;
    char* pszDriver = nullptr;
    if (m_pDriver == nullptr || fluid_settings_dupstr(m_pSettings, kAudioDriver, &pszDriver) != FLUID_OK
        || pszDriver == nullptr)
        return;
    if (!bDriverNamed)
        qCInfo(lcPlayback, "%s plays through %s", GetLogName(GetType()), pszDriver);
    m_bBuffered = std::strcmp(pszDriver, kPulseAudio) == 0;
    fluid_free(pszDriver);
}

fluid_audio_driver_t* CFluidSynthDevice::OpenAudioDriver(const CFluidSynthSettingsManager& stored)
{
    // A period the user has stored is kept.
    if (fluid_settings_str_equal(m_pSettings, kAudioDriver, kPulseAudio) != 0 && !stored.Exists(kPeriodSize)) {
        fluid_settings_setint(m_pSettings, kPeriodSize, kPulseAudioPeriodSize);
        if (!stored.Exists(kPeriods))
            fluid_settings_setint(m_pSettings, kPeriods, kPulseAudioPeriods);
    }
    return new_fluid_audio_driver(m_pSettings, m_pSynth);
}

bool CFluidSynthDevice::Finalize()
{
    // No play reads the sequencer once it goes.
    m_pClock->Detach();
    // The driver first: its thread renders into the synthesiser and the sequencer.
    if (m_pDriver != nullptr) {
        delete_fluid_audio_driver(m_pDriver);
        m_pDriver = nullptr;
    }
    if (m_pRendered != nullptr) {
        delete_fluid_sequencer(m_pRendered);
        m_pRendered = nullptr;
    }
    m_nPlacer = -1;
    {
        // What was still to be heard goes with the audio.
        std::lock_guard lock(m_placedMutex);
        m_placed.clear();
        m_nLastDueMs = 0;
    }
    if (m_pSynth != nullptr) {
        delete_fluid_synth(m_pSynth);
        m_pSynth = nullptr;
    }
    if (m_pSettings != nullptr) {
        delete_fluid_settings(m_pSettings);
        m_pSettings = nullptr;
    }
    return true;
}

bool CFluidSynthDevice::IsSounding() const
{
    // Without the sequencer nothing is known, and nothing is waited for.
    if (m_pDriver == nullptr)
        return false;
    return m_pRendered == nullptr || fluid_sequencer_get_tick(m_pRendered) >= m_nSoundingMs;
}

bool CFluidSynthDevice::WaitUntilSounding(std::chrono::steady_clock::time_point deadline) const
{
    constexpr auto kPoll = std::chrono::milliseconds(2);
    while (!IsSounding()) {
        if (m_pDriver == nullptr || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

bool CFluidSynthDevice::Reset()
{
    return Initialize();
}

bool CFluidSynthDevice::OnMidiMessage(uint32_t nMessage)
{
    fluid::MidiEvent event;
    if (!event.Parse(nMessage))
        return false;
    if (Place(nMessage))
        return true;
    return HandleEvent(event);
}

bool CFluidSynthDevice::Place(uint32_t nMessage)
{
    if (m_nPlacer < 0 || m_pRendered == nullptr)
        return false;
    const std::optional<double> heard = m_pClock->HeardPosition();
    unsigned int nDueMs = 0;
    {
        std::lock_guard lock(m_placedMutex);
        // Once a message waits, those after it wait behind it, placed or not.
        if (!heard && m_placed.empty())
            return false;
        nDueMs = std::max(m_nLastDueMs, heard ? static_cast<unsigned int>(std::lround(std::max(0.0, *heard))) : 0u);
        m_nLastDueMs = nDueMs;
        m_placed.push_back(Placed{nDueMs, nMessage});
    }
    // The sequencer calls back in the rendering thread when the synthesiser renders the block
    // where the message is due; the message itself waits in the queue, which keeps the order.
    fluid_event_t* pEvent = new_fluid_event();
    fluid_event_set_source(pEvent, -1);
    fluid_event_set_dest(pEvent, m_nPlacer);
    fluid_event_timer(pEvent, nullptr);
    fluid_sequencer_send_at(m_pRendered, pEvent, nDueMs, 1);
    delete_fluid_event(pEvent);
    return true;
}

void CFluidSynthDevice::HandlePlaced(unsigned int nTime, fluid_event_t* pEvent, fluid_sequencer_t*, void* pData)
{
    if (fluid_event_get_type(pEvent) != FLUID_SEQ_TIMER)
        return;
    auto* pDevice = static_cast<CFluidSynthDevice*>(pData);
    std::vector<uint32_t> due;
    {
        std::lock_guard lock(pDevice->m_placedMutex);
        while (!pDevice->m_placed.empty() && pDevice->m_placed.front().nDueMs <= nTime) {
            due.push_back(pDevice->m_placed.front().nMessage);
            pDevice->m_placed.pop_front();
        }
    }
    for (const uint32_t nMessage : due) {
        fluid::MidiEvent event;
        if (event.Parse(nMessage))
            pDevice->HandleEvent(event);
    }
}

bool CFluidSynthDevice::HandleEvent(const fluid::MidiEvent& event)
{
    if (m_pSynth == nullptr || event.Get() == nullptr)
        return false;
    return fluid_synth_handle_midi_event(m_pSynth, event.Get()) != FLUID_FAILED;
}

void CFluidSynthDevice::CreatePlaybackWriter(const CString& strPath)
{
    m_pWriter = std::make_unique<CFluidSynthFileWriter>(m_nSettingsPropertyId, m_nSoundfontPropertyId, strPath);
}

void CFluidSynthDevice::DeletePlaybackWriter()
{
    m_pWriter.reset();
}

CAudioFileWriter* CFluidSynthDevice::GetPlaybackWriter()
{
    return m_pWriter.get();
}

bool CFluidSynthDevice::LoadSoundFont(const std::string& path, bool bResetPresets)
{
    if (m_pSynth == nullptr)
        return false;
    const int nId = fluid_synth_sfload(m_pSynth, path.c_str(), bResetPresets ? 1 : 0);
    if (nId == FLUID_FAILED)
        return false;
    m_soundFonts.Add(SoundFont{nId, path});
    return true;
}

void CFluidSynthDevice::UnloadSoundFont(const std::string& path)
{
    if (m_pSynth == nullptr)
        return;
    const SoundFont* pSoundFont = m_soundFonts.Get(path);
    if (pSoundFont != nullptr && fluid_synth_sfunload(m_pSynth, pSoundFont->id, 1) != FLUID_FAILED)
        m_soundFonts.Remove(path);
}

} // namespace vq
