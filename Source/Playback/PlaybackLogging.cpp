/*
 * Defines the logging category that playback messages share, named "vq.playback".
 */
#include "Playback/PlaybackLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcPlayback, "vq.playback")
}
