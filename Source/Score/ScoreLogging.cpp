/*
 * Defines the logging category that the score code's warnings go through.
 */
#include "Score/ScoreLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcScore, "vq.score")
}
