#pragma once
// Messages of the window layer: windows, commands, documents, dialogs, controls and printing.
// Filter it with QT_LOGGING_RULES, for example "vq.framework.debug=true" or "vq.framework.warning=false".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcFramework)
}
