#pragma once
// What playback and the file writer ask of an iteration over MIDI events, one track or many
// merged: resets to a time in either direction, steps, and where the iteration stands.

#include "MIDI/Events/MidiTrackEvent.h"

#include <cstdint>

namespace vq {

class CMidiSystem;

class IMidiIterator
{
public:
    virtual ~IMidiIterator() = default;
    // Places the iteration so that the next move yields the first position at or after the time
    // (forward) or the last one before it (backward).
    virtual void Reset(MidiTimeType nType, int64_t nTime) = 0;
    virtual void ResetDir(bool bForward, MidiTimeType nType, int64_t nTime) = 0;
    virtual bool MoveNext() = 0;
    virtual CMidiSystem* GetCurrentSystem() const = 0;
    virtual int64_t GetCurrentPlayTime() const { return GetCurrentAbsTime(kMidiPlayTime); }
    // Before the start the smallest value going forward and the largest going backward; after
    // the end the reverse.
    virtual int64_t GetCurrentAbsTime(MidiTimeType nType) const = 0;
    virtual bool IsBefore() const = 0;
    virtual bool IsAfter() const = 0;
    virtual bool IsInside() const { return !IsBefore() && !IsAfter(); }
    virtual bool IsForward() const = 0;
};

} // namespace vq
