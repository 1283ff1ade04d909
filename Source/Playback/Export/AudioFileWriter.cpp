/*
 * Default start and end steps: each passes the call to the document when there is one and reports
 * success either way.
 */
#include "Playback/Export/AudioFileWriter.h"

#include "Playback/Export/PlaybackDocument.h"

namespace vq {

bool CAudioFileWriter::OnStart(IPlaybackDocument* pDocument)
{
    if (pDocument != nullptr)
        pDocument->OnPlayOnOff();
    return true;
}

bool CAudioFileWriter::OnEnd(IPlaybackDocument* pDocument)
{
    if (pDocument != nullptr)
        pDocument->OnStop();
    return true;
}

} // namespace vq
