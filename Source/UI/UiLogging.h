#pragma once
// Messages of the application's windows, dialogs, themes and preferences.
// Filter it with QT_LOGGING_RULES, for example "vq.ui.debug=true" or "vq.ui.warning=false".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcUi)
}
