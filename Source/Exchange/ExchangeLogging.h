#pragma once
// Messages of the exchange formats: older score files and MusicXML.
// Filter it with QT_LOGGING_RULES, for example "vq.exchange.debug=true".

#include <QtCore/QLoggingCategory>

namespace vq {
Q_DECLARE_LOGGING_CATEGORY(lcExchange)
}
