#include "UI/Console/Jukebox.h"

namespace vq {

bool CJukebox::IsPlaying()
{
    return false;
}

} // namespace vq
