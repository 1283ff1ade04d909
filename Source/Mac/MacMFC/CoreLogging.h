#pragma once
// The framework core's messages: objects, strings, files, archives, settings and tasks.
// Filter it with QT_LOGGING_RULES, for example "vq.core.debug=true" or "vq.core.warning=false".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcCore)
}
