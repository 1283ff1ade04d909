#pragma once
// Messages of the symbol recognition engine.
// Filter it with QT_LOGGING_RULES, for example "vq.recognition.debug=true".

#include <QtCore/QLoggingCategory>

namespace kestrin {
Q_DECLARE_LOGGING_CATEGORY(lcRecognition)
}
