/*
 * Passes the start on to the document's play switch and the end to its stop, succeeding without a
 * document too.
 */
#include "UI/AudioFileWriter.h"

#include "UI/VelzaQuorn4Doc.h"

namespace vq {

bool CAudioFileWriter::OnStart(CVelzaQuorn4Doc* pDocument)
{
    if (pDocument != nullptr)
        pDocument->OnPlayOnOff();
    return true;
}

bool CAudioFileWriter::OnEnd(CVelzaQuorn4Doc* pDocument)
{
    if (pDocument != nullptr)
        pDocument->OnStop();
    return true;
}

} // namespace vq
