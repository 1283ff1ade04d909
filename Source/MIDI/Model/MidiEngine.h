#pragma once
// What the MIDI model, its parts, tracks and instruments call on the playback engine and on the
// play state it drives. The engine lives in the playback layer above the model; the model reaches
// it only through these interfaces and the factory that layer installs.

#include <cstdint>
#include <functional>

namespace vq {

class CMidi;
class CMidiDurationEvent;
class CMidiTrack;
class CMidiTrackEvent;

// How a recording takes its input: in real time (all events, or notes only) or step by step.
enum RecordingType : int32_t
{
    kRecordRealTime = 0,
    kRecordRealTimeNotes = 1,
    kRecordStep = 2,
};

// The play and record state of one MIDI model, owned by the model: it is created by the engine
// and ends itself in `Detach`.
class IMidiState
{
public:
    virtual ~IMidiState() = default;

    // The model lets go of the state, which then ends itself.
    virtual void Detach(CMidi* pMidi) = 0;
    // Back to the play start, stopped.
    virtual void Reset() = 0;
    virtual void TrackInserted(CMidiTrack* pTrack) = 0;
    virtual void TrackRemoved(CMidiTrack* pTrack) = 0;
    // An event is about to go; a running iteration must not keep it.
    virtual void EventRemoved(CMidiTrackEvent* pEvent) = 0;

    virtual bool IsStarted() const = 0;
    virtual bool IsRecording() const = 0;
    // Stopped and not reset since it last ran.
    virtual bool IsPaused() const = 0;
    virtual void SetShuttle(bool bShuttle) = 0;
    virtual bool IsShuttle() const = 0;

    // Each gives the state its play or record part when it has none yet.
    virtual void CreatePlayState() = 0;
    virtual void CreateRecState() = 0;

    virtual void JumpToScoreTime(int64_t nScoreTime) = 0;
    // Moves the play position by whole measures (back when negative).
    virtual void JumpMeasures(int nMeasures) = 0;
    // The MIDI views' scrubbing and their position line.
    virtual void ShuttleTo(int64_t nPlayTime) = 0;
    virtual int64_t GetCurrentScoreTime() const = 0;
};

// The one playback engine of the program, as the model, its instruments and the note player see it.
class IMidiEngine
{
public:
    virtual ~IMidiEngine() = default;

    virtual IMidiState* GetState() const = 0;
    virtual void SetState(IMidiState* pState) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // One message word of the timer core, sent at once: status with channel, two data bytes and
    // the device number in bits 24 to 31, or a command word.
    virtual void ShortMessage(uint32_t nWord) = 0;
    virtual uint32_t GetDeviceMask() const = 0;
    // The preview of one note (or other duration event) outside the play buffer.
    virtual void PlayDurationEvent(CMidiDurationEvent* pEvent, bool bNoTimer) = 0;
    virtual void EndDurationEvent(CMidiDurationEvent* pEvent) = 0;
    // Ends the preview sounding, if any, and forgets it.
    virtual void EndSoundingEvent() = 0;
    // A new state for the model; the model owns it.
    virtual IMidiState* CreateState(CMidi* pMidi) = 0;
};

using MidiEngineFactory = std::function<IMidiEngine*()>;

// The engine, made through the installed factory; nullptr while none is installed (a model
// without playback layer plays nothing).
IMidiEngine* GetMidiEngine();
// Installs the factory and returns the one it replaces.
MidiEngineFactory SetMidiEngineFactory(MidiEngineFactory factory);

// The message word of a channel message on a device: status (with channel), data bytes, device.
constexpr uint32_t MakeMidiWord(int nDevice, uint8_t nStatusAndChannel, uint8_t nData1, uint8_t nData2)
{
    return (uint32_t(nDevice & 0xFF) << 24) | (uint32_t(nData2) << 16) | (uint32_t(nData1) << 8) | nStatusAndChannel;
}

} // namespace vq
