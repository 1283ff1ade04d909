/*
 * Holds the single definition of the logging category that the header declares.
 */
#include "Recognition/RecognitionLogging.h"

namespace kestrin {
Q_LOGGING_CATEGORY(lcRecognition, "vq.recognition")
}
