/*
 * Defines the logging category that the window layer's messages share.
 */
#include "Mac/MacMFC/Window/FrameworkLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcFramework, "vq.framework")
}
