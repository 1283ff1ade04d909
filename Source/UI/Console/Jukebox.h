#pragma once
// The jukebox plays a list of scores one after another. Until it is built it never plays.

namespace vq {

class CJukebox
{
public:
    // Documents and the consoles leave playback alone while the jukebox plays.
    static bool IsPlaying();
};

} // namespace vq
