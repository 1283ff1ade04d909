/*
 * Defines the vq.pdf logging category that the PDF code reports to.
 */
#include "ImageEditor/Pdf/PdfLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcPdf, "vq.pdf")
}
