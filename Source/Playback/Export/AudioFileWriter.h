#pragma once
// What a sound device's file writer does for the audio export, in three steps: it starts on
// the user-interface thread, renders as a progress job on the worker, and ends when the job
// fails or is cancelled. The base starts and stops the document's playback.

namespace vq {

class CProgressInterface;
class IPlaybackDocument;

class CAudioFileWriter
{
public:
    CAudioFileWriter() = default;
    virtual ~CAudioFileWriter() = default;
    CAudioFileWriter(const CAudioFileWriter&) = delete;
    CAudioFileWriter& operator=(const CAudioFileWriter&) = delete;

    // False when the writer cannot start; the export then stops.
    virtual bool OnStart(IPlaybackDocument* pDocument);
    virtual bool OnEnd(IPlaybackDocument* pDocument);
    virtual void ThreadProc(CProgressInterface* pProgress) = 0;
};

} // namespace vq
