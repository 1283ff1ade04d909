#pragma once
// Messages of the score model, its symbols, its files and its undo operations.
// Filter it with QT_LOGGING_RULES, for example "vq.score.debug=true" or "vq.score.warning=false".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcScore)
}
