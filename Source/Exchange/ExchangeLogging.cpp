/*
 * Defines the logging category that Qt's filter rules address as vq.exchange.
 */
#include "Exchange/ExchangeLogging.h"

namespace vq {
Q_LOGGING_CATEGORY(lcExchange, "vq.exchange")
}
