#pragma once
// The recording side of a MIDI state. Its options are hidden program settings, read and written
// here directly; they survive a restart.

#include "MIDI/Model/MidiEngine.h"

#include <cstdint>

namespace vq {

class CMidiRecState
{
public:
    // The hidden settings, in this order from 1429.
    static constexpr uint32_t kPropEcho = 1429;
    static constexpr uint32_t kPropExternalTimer = 1430;
    static constexpr uint32_t kPropMetronome = 1431;
    static constexpr uint32_t kPropMetronomePrimary = 1432;
    static constexpr uint32_t kPropMetronomeSecondary = 1433;
    static constexpr uint32_t kPropMetronomePrimaryPitch = 1434;
    static constexpr uint32_t kPropMetronomeSecondaryPitch = 1435;
    static constexpr uint32_t kPropMetronomePrimaryVolume = 1436;
    static constexpr uint32_t kPropMetronomeSecondaryVolume = 1437;
    static constexpr uint32_t kPropMetronomeDevice = 1438;
    static constexpr uint32_t kPropMetronomeChannel = 1439;
    static constexpr uint32_t kPropSynchroStart = 1440;
    static constexpr uint32_t kPropLeadInMeasures = 1441;

    // Input echoed to the outputs while recording.
    static bool IsEcho();
    static void SetEcho(bool bOn);
    // Recording timed by an external MIDI clock.
    static bool IsExternalTimer();
    static void SetExternalTimer(bool bOn);
    static bool IsMetronome();
    static void SetMetronome(bool bOn);
    static bool IsMetronomePrimary();
    static void SetMetronomePrimary(bool bOn);
    static bool IsMetronomeSecondary();
    static void SetMetronomeSecondary(bool bOn);
    static int GetMetronomePrimaryPitch();
    static void SetMetronomePrimaryPitch(int nPitch);
    static int GetMetronomeSecondaryPitch();
    static void SetMetronomeSecondaryPitch(int nPitch);
    static int GetMetronomePrimaryVolume();
    static void SetMetronomePrimaryVolume(int nVolume);
    static int GetMetronomeSecondaryVolume();
    static void SetMetronomeSecondaryVolume(int nVolume);
    static int GetMetronomeDevice();
    static void SetMetronomeDevice(int nDevice);
    static int GetMetronomeChannel();
    static void SetMetronomeChannel(int nChannel);
    // Recording starts with the first message that comes in.
    static bool IsSynchroStart();
    static void SetSynchroStart(bool bOn);
    // None for step recording or a synchronised start, else the setting.
    static int GetLeadInMeasures(RecordingType eType);
    static void SetLeadInMeasures(int nMeasures);
    // Every device, and the channel unchanged.
    static int GetEchoDevice() { return 255; }
    static int GetEchoChannel() { return 255; }
};

} // namespace vq
