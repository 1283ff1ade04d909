#pragma once
// Messages of the PDF pages: files refused, pages not rendered, conversions that failed.
// Filter it with QT_LOGGING_RULES, for example "vq.pdf.debug=true".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcPdf)
}
