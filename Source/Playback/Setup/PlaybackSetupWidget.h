#pragma once
// A settings page of a software sound device in the MIDI device dialog: it shows the stored
// values and stores what the user set only when asked.

namespace vq {

class IPlaybackSetupWidget
{
public:
    virtual void Save() = 0;
    virtual void Load() = 0;

protected:
    ~IPlaybackSetupWidget() = default;
};

} // namespace vq
