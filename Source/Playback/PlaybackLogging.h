#pragma once
// Messages of playback, the software sound devices and audio export.
// Filter it with QT_LOGGING_RULES, for example "vq.playback.debug=true".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcPlayback)
}
