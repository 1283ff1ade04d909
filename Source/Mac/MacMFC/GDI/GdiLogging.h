#pragma once
// Messages of the drawing layer: device contexts, GDI objects, bitmaps and the desktop services.
// Filter it with QT_LOGGING_RULES, for example "vq.gdi.debug=true" or "vq.gdi.warning=false".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcGdi)
}
