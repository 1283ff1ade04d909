/*
 * Defines the logging category vq.ui, which the header declares.
 */
#include "UI/UiLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcUi, "vq.ui")
}
