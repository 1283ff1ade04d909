#pragma once
// A software sound device as the score view's audio export sees it: the device makes, hands
// out and deletes the writer that records what it plays into an audio file. The base device
// has no writer. The sound engine's own operations come with the devices themselves.

#include "Mac/MacMFC/String.h"

namespace vq {

class CAudioFileWriter;

class CNativeSoundsDevice
{
public:
    // The device kinds, which are also their places in the player's table.
    enum Device : int
    {
        kSoundfontA = 0,
        kSoundfontB = 1,
        kSoundfontC = 2,
        kSoundfontD = 3,
        kAudioUnits = 4,
    };

    explicit CNativeSoundsDevice(Device kind) : m_kind(kind) {}
    virtual ~CNativeSoundsDevice() = default;
    CNativeSoundsDevice(const CNativeSoundsDevice&) = delete;
    CNativeSoundsDevice& operator=(const CNativeSoundsDevice&) = delete;

    Device GetType() const { return m_kind; }

    // Replaces the device's writer by a new one for the path.
    virtual void CreatePlaybackWriter(const CString&) {}
    virtual void DeletePlaybackWriter() {}
    virtual CAudioFileWriter* GetPlaybackWriter() { return nullptr; }

private:
    Device m_kind;
};

} // namespace vq
