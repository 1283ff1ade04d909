/*
 * Defines the logging category that the header declares, named vq.core for filtering.
 */
#include "Mac/MacMFC/CoreLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcCore, "vq.core")
}
