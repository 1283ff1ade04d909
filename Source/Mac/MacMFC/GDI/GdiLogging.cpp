/*
 * Defines the logging category object that the header only declares.
 */
#include "Mac/MacMFC/GDI/GdiLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcGdi, "vq.gdi")
}
