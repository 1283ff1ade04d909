/*
 * Supplies two audio units built on FluidSynth, a synthesiser and an output, and registers a
 * factory for each. MIDI events and rendering share one mutex in the synthesiser, so they may come
 * from different threads. The output sets the pace: an audio driver's callback, or a pump thread
 * when no driver opens, calls RenderCycle, which asks the base's Render for 512 frames that
 * RenderAudio fills from the input. Samples wait in m_cycle until the driver has taken them, and
 * the volume is applied during that copy. Start needs an initialised unit; Stop, uninitialising
 * and destruction run StopPlaying.
 */
#include "Playback/AudioUnits/BuiltInAudioUnits.h"

#include "Mac/MacMFC/String.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"
#include "Playback/PlaybackLogging.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace vq {

namespace {

constexpr std::size_t kCycleSamples = CBuiltInAudioUnits::kFramesPerCycle * CBuiltInAudioUnits::kChannels;
constexpr const char* kDrivers[] = {"pulseaudio", "alsa", "jack"};
constexpr float kMinVolume = 0.0f;
constexpr float kMaxVolume = 2.0f;

// Below the smallest step of a 16-bit sample. FluidSynth's effects keep a tiny offset against
// denormal numbers, so an idle synthesiser is not exactly zero.
constexpr float kSilence = 1.0f / 65536.0f;

// True when no sample reaches kSilence in size, about 0.0000153. A buffer without data counts as
// silent.
bool IsSilent(const AudioBufferList* pData)
{
    for (uint32_t i = 0; i < pData->mNumberBuffers; ++i) {
        const auto* pSamples = static_cast<const float*>(pData->mBuffers[i].mData);
        const std::size_t nCount = pData->mBuffers[i].mDataByteSize / sizeof(float);
        if (pSamples != nullptr
            && std::any_of(pSamples, pSamples + nCount, [](float f) { return std::fabs(f) >= kSilence; }))
            return false;
    }
    return true;
}

// The General MIDI instrument: a synthesiser made when the unit is initialised.
class CInstrumentUnit : public ComponentInstanceRecord
{
public:
    using ComponentInstanceRecord::ComponentInstanceRecord;
    ~CInstrumentUnit() override { Release(); }

    OSStatus MIDIEvent(uint32_t nStatus, uint32_t nData1, uint32_t nData2, uint32_t) override
    {
        // Held until the event has been handled, so that Release cannot delete the synthesiser in
        // the middle of it.
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_t* pSynth = m_pSynth;
        if (pSynth == nullptr)
            return kAudioUnitErr_Uninitialized;
        fluid::MidiEvent event;
        // Packs the message as Parse wants it, status in the low byte: 0x90, 60 and 100 become
        // 0x643C90. A status that Parse refuses, such as system exclusive, does not reach the
        // synthesiser.
        if (!event.Parse((nStatus & 0xFF) | ((nData1 & 0xFF) << 8) | ((nData2 & 0xFF) << 16)))
            return kAudioUnitErr_InvalidPropertyValue;
        return fluid_synth_handle_midi_event(pSynth, event.Get()) == FLUID_FAILED ? kAudioUnitErr_InvalidElement
                                                                                  : noErr;
    }

protected:
    OSStatus OnInitialize() override
    {
        m_pSettings = new_fluid_settings();
        if (m_pSettings == nullptr)
            return kAudioUnitErr_FailedInitialization;
        fluid_settings_setnum(m_pSettings, "synth.sample-rate", CBuiltInAudioUnits::kSampleRate);
        fluid_settings_setint(m_pSettings, "synth.dynamic-sample-loading", 1);
        // As loud as the sound-font devices play.
        fluid_settings_setnum(m_pSettings, "synth.gain", 1.0);
        fluid_synth_t* pSynth = new_fluid_synth(m_pSettings);
        if (pSynth == nullptr) {
            // Release takes m_synthMutex itself, and a std::mutex cannot be locked twice by one
            // thread, so the lock must not be held here.
            Release();
            return kAudioUnitErr_FailedInitialization;
        }
        const CString strSoundfont =
            CFluidSynthDevice::GetDefaultSoundfontPath(CString(CFluidSynthSoundfontsManager::kDefaultSoundfont));
        // A soundfont that does not load leaves the unit initialised, with a warning in the log
        // and no instruments to play.
        if (fluid_synth_sfload(pSynth, strSoundfont.GetString(), 1) == FLUID_FAILED)
            qCWarning(lcPlayback, "%s: the soundfont \"%s\" does not load", CBuiltInAudioUnits::kInstrumentName,
                      strSoundfont.GetString());
        // Handed over after the load, so rendering and MIDI calls do not wait for the file; until
        // then they see a null pointer and take their uninitialised path.
        std::lock_guard<std::mutex> lock(m_synthMutex);
        m_pSynth = pSynth;
        return noErr;
    }

    OSStatus OnUninitialize() override
    {
        Release();
        return noErr;
    }

    OSStatus RenderAudio(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp*, uint32_t, uint32_t nFrames,
                         AudioBufferList* pData) override
    {
        std::lock_guard<std::mutex> lock(m_synthMutex);
        fluid_synth_t* pSynth = m_pSynth;
        AudioBuffer& buffer = pData->mBuffers[0];
        // The direct path needs one interleaved buffer large enough for the request: 512 frames
        // take 512 * 2 * 4 = 4096 bytes. Anything else, or a missing synthesiser, goes to the base
        // class.
        if (pSynth == nullptr || pData->mNumberBuffers != 1 || buffer.mData == nullptr
            || buffer.mDataByteSize < nFrames * CBuiltInAudioUnits::kChannels * sizeof(float))
            return ComponentInstanceRecord::RenderAudio(pActionFlags, nullptr, 0, nFrames, pData);
        auto* pSamples = static_cast<float*>(buffer.mData);
        // Both channels go into the same buffer, left from offset 0 and right from offset 1 in
        // steps of 2, so frame 3 lands in samples 6 and 7.
        if (fluid_synth_write_float(pSynth, static_cast<int>(nFrames), pSamples, 0, 2, pSamples, 1, 2) != FLUID_OK)
            return ComponentInstanceRecord::RenderAudio(pActionFlags, nullptr, 0, nFrames, pData);
        if (IsSilent(pData))
            *pActionFlags |= kAudioUnitRenderAction_OutputIsSilence;
        return noErr;
    }

private:
    void Release()
    {
        // The synthesiser goes before the settings it was made from, which FluidSynth requires to
        // outlive it. Nulling both pointers lets a second call do nothing, as when the destructor
        // follows OnUninitialize.
        std::lock_guard<std::mutex> lock(m_synthMutex);
        if (m_pSynth != nullptr) {
            delete_fluid_synth(m_pSynth);
            m_pSynth = nullptr;
        }
        if (m_pSettings != nullptr) {
            delete_fluid_settings(m_pSettings);
            m_pSettings = nullptr;
        }
    }

    // Made and deleted on the opening thread, played on the render and the timer threads.
    std::mutex m_synthMutex;
    fluid_settings_t* m_pSettings = nullptr;
    fluid_synth_t* m_pSynth = nullptr;
};

// The default output: while started, render cycles are pulled from the input and played.
class COutputUnit : public ComponentInstanceRecord
{
public:
    using ComponentInstanceRecord::ComponentInstanceRecord;
    ~COutputUnit() override { StopPlaying(); }

    OSStatus Start() override
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        if (!IsInitialized())
            return kAudioUnitErr_Uninitialized;
        if (m_pDriver != nullptr || m_pump.joinable())
            return noErr;
        // Puts the position at the end of a cycle, so the first frame asked for renders a new one
        // instead of replaying old samples. This comes before OpenDriver because the driver may
        // call back as soon as it exists.
        m_nCyclePosition = CBuiltInAudioUnits::kFramesPerCycle;
        m_fSampleTime = 0.0;
        OpenDriver();
        if (m_pDriver == nullptr) {
            // Set before the thread starts, or its loop could find the flag false and end at once.
            m_bPumping = true;
            m_pump = std::thread([this] { Pump(); });
        }
        return noErr;
    }

    OSStatus Stop() override
    {
        StopPlaying();
        return noErr;
    }

    OSStatus GetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement, void* pData,
                         uint32_t* pSize) override
    {
        if (nId != kAudioUnitProperty_ParameterInfo)
            return ComponentInstanceRecord::GetProperty(nId, nScope, nElement, pData, pSize);
        // For this property the element carries the parameter's ID, so it is compared with a
        // parameter constant.
        if (nElement != kHALOutputParam_Volume)
            return kAudioUnitErr_InvalidParameter;
        if (pSize == nullptr)
            return kAudio_ParamError;
        // A null pData asks for the size alone, which is written in either case.
        if (pData != nullptr) {
            if (*pSize < sizeof(AudioUnitParameterInfo))
                return kAudioUnitErr_InvalidPropertyValue;
            AudioUnitParameterInfo info{};
            std::snprintf(info.name, sizeof(info.name), "Volume");
            info.minValue = kMinVolume;
            info.maxValue = kMaxVolume;
            info.defaultValue = 1.0f;
            std::memcpy(pData, &info, sizeof(info));
        }
        *pSize = sizeof(AudioUnitParameterInfo);
        return noErr;
    }

    OSStatus SetParameter(AudioUnitParameterID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                          float fValue) override
    {
        if (nId != kHALOutputParam_Volume || nScope != kAudioUnitScope_Output || nElement != 0)
            return kAudioUnitErr_InvalidParameter;
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // 0 and 2 themselves are accepted.
        if (!(fValue >= kMinVolume && fValue <= kMaxVolume))
            return kAudioUnitErr_InvalidPropertyValue;
        m_fVolume.store(fValue);
        return noErr;
    }

    OSStatus GetParameter(AudioUnitParameterID nId, AudioUnitScope nScope, AudioUnitElement nElement,
                          float* pValue) override
    {
        if (nId != kHALOutputParam_Volume || nScope != kAudioUnitScope_Output || nElement != 0)
            return kAudioUnitErr_InvalidParameter;
        if (pValue == nullptr)
            return kAudio_ParamError;
        *pValue = m_fVolume.load();
        return noErr;
    }

protected:
    OSStatus OnUninitialize() override
    {
        StopPlaying();
        return noErr;
    }

    OSStatus RenderAudio(AudioUnitRenderActionFlags* pActionFlags, const AudioTimeStamp* pTimeStamp, uint32_t,
                         uint32_t nFrames, AudioBufferList* pData) override
    {
        // A failing input is covered by the base class's rendering and not reported, so the cycle
        // still counts as rendered.
        const OSStatus status = PullInput(pActionFlags, pTimeStamp, nFrames, pData);
        if (status != noErr)
            ComponentInstanceRecord::RenderAudio(pActionFlags, pTimeStamp, 0, nFrames, pData);
        return noErr;
    }

private:
    // One cycle into m_cycle, the notifications of the output around it.
    void RenderCycle()
    {
        AudioBufferList list{};
        list.mNumberBuffers = 1;
        list.mBuffers[0].mNumberChannels = CBuiltInAudioUnits::kChannels;
        list.mBuffers[0].mDataByteSize = static_cast<uint32_t>(kCycleSamples * sizeof(float));
        list.mBuffers[0].mData = m_cycle.data();
        const AudioTimeStamp timeStamp{m_fSampleTime, 0, 1};
        AudioUnitRenderActionFlags nFlags = 0;
        // The result is not looked at: the sample time moves on by 512 either way, giving 0, 512,
        // 1024 for successive cycles.
        Render(&nFlags, &timeStamp, 0, CBuiltInAudioUnits::kFramesPerCycle, &list);
        m_fSampleTime += CBuiltInAudioUnits::kFramesPerCycle;
    }

    static int DriverCallback(void* pData, int nLength, int, float*[], int nOut, float* pOut[])
    {
        static_cast<COutputUnit*>(pData)->FillDriver(nLength, nOut, pOut);
        return FLUID_OK;
    }

    void FillDriver(int nLength, int nOut, float* pOut[])
    {
        const float fVolume = m_fVolume.load();
        // The driver's block need not match a cycle. After Start, a request for 700 frames plays
        // one cycle of 512 and 188 frames of the next, and the next call goes on from position
        // 188.
        for (int i = 0; i < nLength; ++i) {
            if (m_nCyclePosition >= CBuiltInAudioUnits::kFramesPerCycle) {
                RenderCycle();
                m_nCyclePosition = 0;
            }
            // m_cycle is interleaved, so frame 10 is read from samples 20 and 21; outputs after
            // the second get zeros.
            for (int c = 0; c < nOut; ++c)
                if (pOut[c] != nullptr)
                    pOut[c][i] = c < 2 ? m_cycle[m_nCyclePosition * 2 + static_cast<std::size_t>(c)] * fVolume : 0.0f;
            ++m_nCyclePosition;
        }
    }

    void OpenDriver()
    {
        m_pSettings = new_fluid_settings();
        if (m_pSettings == nullptr)
            return;
        fluid_settings_setnum(m_pSettings, "synth.sample-rate", CBuiltInAudioUnits::kSampleRate);
        fluid_settings_setint(m_pSettings, "audio.period-size", static_cast<int>(CBuiltInAudioUnits::kFramesPerCycle));
        fluid_settings_setstr(m_pSettings, "audio.jack.id", "VelzaQuorn Audio Units");
        for (const char* pszDriver : kDrivers) {
            if (fluid_settings_setstr(m_pSettings, "audio.driver", pszDriver) != FLUID_OK)
                continue;
            m_pDriver = new_fluid_audio_driver2(m_pSettings, &DriverCallback, this);
            if (m_pDriver != nullptr) {
                qCInfo(lcPlayback, "%s plays through %s", CBuiltInAudioUnits::kOutputName, pszDriver);
                return;
            }
        }
        qCInfo(lcPlayback, "%s has no audio driver and plays silently", CBuiltInAudioUnits::kOutputName);
        delete_fluid_settings(m_pSettings);
        m_pSettings = nullptr;
    }

    void Pump()
    {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(CBuiltInAudioUnits::kFramesPerCycle / CBuiltInAudioUnits::kSampleRate));
        Clock::time_point next = Clock::now();
        while (m_bPumping.load()) {
            RenderCycle();
            // Counted from the previous deadline and not from the present time, so a late wake-up
            // shortens the next wait and the delays do not add up.
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    // Does nothing when the unit is not playing, so its callers can follow one another. It must
    // run on a thread other than the pump, which it joins.
    void StopPlaying()
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        if (m_pDriver != nullptr) {
            // The driver's thread calls into this object and the driver was made from the
            // settings, so it goes first.
            delete_fluid_audio_driver(m_pDriver);
            m_pDriver = nullptr;
        }
        if (m_pSettings != nullptr) {
            delete_fluid_settings(m_pSettings);
            m_pSettings = nullptr;
        }
        // Cleared before the join, since the pump checks it once a cycle and would otherwise run
        // on.
        m_bPumping = false;
        if (m_pump.joinable())
            m_pump.join();
    }

    std::mutex m_startMutex;
    fluid_settings_t* m_pSettings = nullptr;
    fluid_audio_driver_t* m_pDriver = nullptr;
    std::thread m_pump;
    std::atomic<bool> m_bPumping{false};
    std::atomic<float> m_fVolume{1.0f};
    std::array<float, kCycleSamples> m_cycle{};
    // In frames, 0 to 512; 512 means the cycle is used up.
    uint32_t m_nCyclePosition = CBuiltInAudioUnits::kFramesPerCycle;
    double m_fSampleTime = 0.0;
};

template <class Unit>
OSStatus MakeUnit(OpaqueAudioComponent* pComponent, uint32_t, std::unique_ptr<ComponentInstanceRecord>& pInstance)
{
    pInstance = std::make_unique<Unit>(pComponent);
    return noErr;
}

std::once_flag g_registered;
// Filled by Register, so the getters return null before it has run.
OpaqueAudioComponent* g_pInstrument = nullptr;
OpaqueAudioComponent* g_pOutput = nullptr;

} // namespace

void CBuiltInAudioUnits::Register()
{
    std::call_once(g_registered, [] {
        CAudioComponentRegistry& registry = CAudioComponentRegistry::Get();
        g_pInstrument = registry.Register({kAudioUnitType_MusicDevice, kAudioUnitSubType_DLSSynth,
                                           kAudioUnitManufacturer_Apple, kAudioComponentFlag_CanLoadInProcess, 0},
                                          std::string(kInstrumentName), &MakeUnit<CInstrumentUnit>);
        g_pOutput = registry.Register({kAudioUnitType_Output, kAudioUnitSubType_DefaultOutput,
                                       kAudioUnitManufacturer_Apple, kAudioComponentFlag_CanLoadInProcess, 0},
                                      std::string(kOutputName), &MakeUnit<COutputUnit>);
    });
}

OpaqueAudioComponent* CBuiltInAudioUnits::GetInstrument()
{
    return g_pInstrument;
}

OpaqueAudioComponent* CBuiltInAudioUnits::GetOutput()
{
    return g_pOutput;
}

} // namespace vq
