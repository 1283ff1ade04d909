/*
 * Keeps a borrowed pointer to the installed host and substitutes a static do-nothing one.
 */
#include "MIDI/PlaybackHost.h"

namespace vq {

namespace {

IPlaybackHost* g_pHost = nullptr;

} // namespace

IPlaybackHost& GetPlaybackHost()
{
    static IPlaybackHost s_none;
    return g_pHost != nullptr ? *g_pHost : s_none;
}

void SetPlaybackHost(IPlaybackHost* pHost)
{
    g_pHost = pHost;
}

} // namespace vq
