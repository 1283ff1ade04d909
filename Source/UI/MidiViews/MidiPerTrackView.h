#pragma once
// A MIDI view that shows one track of its document: the piano roll, the controllers view and
// the event list. Recording goes into the track of the view armed for it.

namespace vq {

class CMidiTrack;

class CMidiPerTrackView
{
public:
    virtual ~CMidiPerTrackView() = default;

    virtual CMidiTrack* GetDisplayedTrack() const = 0;
    virtual void SetDisplayedTrack(CMidiTrack* pTrack) = 0;
    // The voice or channel a recording into the track takes.
    virtual int GetSelectedVoiceOrChannel() const { return 0; }
};

} // namespace vq
