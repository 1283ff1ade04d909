#pragma once
// Messages of the timer core, its facade and the MIDI device entries.
// Filter it with QT_LOGGING_RULES, for example "vq.timer.debug=true".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcTimer)
}
