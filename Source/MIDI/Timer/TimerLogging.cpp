/*
 * Holds the single definition of the category that TimerLogging.h declares.
 */
#include "MIDI/Timer/TimerLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcTimer, "vq.timer")
}
