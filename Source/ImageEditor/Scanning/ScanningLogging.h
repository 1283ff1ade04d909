#pragma once
// Messages of the scanner access: devices found, sessions, scans and their failures.
// Filter it with QT_LOGGING_RULES, for example "vq.scanning.debug=true".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcScanning)
}
