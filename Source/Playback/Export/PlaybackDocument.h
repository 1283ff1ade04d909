#pragma once
// What the audio export asks of the document whose sound it writes: to start and stop its
// playback, and to write its MIDI as a Standard MIDI File.

namespace vq {

class CString;

class IPlaybackDocument
{
public:
    virtual void OnPlayOnOff() = 0;
    virtual void OnStop() = 0;
    // False when nothing was written.
    virtual bool WriteMidiFile(const CString& strPath) = 0;

protected:
    ~IPlaybackDocument() = default;
};

} // namespace vq
