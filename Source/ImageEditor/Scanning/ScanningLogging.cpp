/*
 * Defines the logging category that the header declares for scanner messages.
 */
#include "ImageEditor/Scanning/ScanningLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcScanning, "vq.scanning")
}
