#pragma once
// What the MIDI model asks of the application around it: the console's refresh, the time
// positions of every document, the console's reopening after a device change, and whether the
// plug-in device plays. The application installs its host at start; without one nothing happens
// and no plug-in device plays.

#include <cstdint>

namespace vq {

class CMidi;

class IPlaybackHost
{
public:
    // The console's hints for a change of a channel's volume, pan, transposition and program.
    static constexpr int64_t kVolumeHint = 15;
    static constexpr int64_t kPanHint = 16;
    static constexpr int64_t kTranspositionHint = 17;
    static constexpr int64_t kProgramHint = 18;
    static constexpr int64_t kPlayStateHint = 13;
    static constexpr int64_t kTempoHint = 14;

    virtual ~IPlaybackHost() = default;

    // The console shows a change of the program's devices and channels (no document).
    virtual void UpdateConsole(int64_t) {}
    virtual void SetupTimePositionsInAllDocs() {}
    // An open console is closed, without offering to convert its document, and opened again for
    // the active score document.
    virtual void ReopenConsole() {}
    // The plug-in device is open, whose instruments need the global lock.
    virtual bool IsPluginDeviceOpen() const { return false; }

    // Playback of the model changed (hint 13: started, stopped or back at its start; 14: the
    // tempo): the mini console and the playback console show it.
    virtual void UpdatePlaybackConsoles(CMidi*, int64_t) {}
    // The play position of the model moved.
    virtual void OnPlaybackPeriod(CMidi*) {}
    // The commands' enabled states follow playback.
    virtual void UpdateCommandStates() {}
};

// The host in force; one that does nothing until the application installs its own.
IPlaybackHost& GetPlaybackHost();
// Null restores the one that does nothing.
void SetPlaybackHost(IPlaybackHost* pHost);

} // namespace vq
