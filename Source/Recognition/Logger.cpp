/*
 * Passes messages on to callbacks, one static slot a level, which the setters in the class fill.
 * The format and the argument list go through unread, so the host decides what is written and how.
 */
#include "Recognition/Logger.h"

namespace kestrin {

// Messages are dropped until the host sets a callback. The initialisers are constant, so logging
// may be called even from constructors of other static objects.
Logger::Callback Logger::s_logFatal = nullptr;
Logger::Callback Logger::s_logError = nullptr;
Logger::Callback Logger::s_logWarning = nullptr;
Logger::Callback Logger::s_logInfo = nullptr;
Logger::Callback Logger::s_logDebug = nullptr;
Logger::Callback Logger::s_logVerbose = nullptr;

// The slot is copied once, so that the null test and the call see the same pointer. The argument
// list is valid only until the callback returns and must not be kept by it.
#define VQ_KESTRIN_LOG_LEVEL(name, slot)                                                                               \
    void Logger::name(const char* format, ...)                                                                         \
    {                                                                                                                  \
        const Callback callback = slot;                                                                                \
        if (callback == nullptr)                                                                                       \
            return;                                                                                                    \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        callback(format, arguments);                                                                                   \
        va_end(arguments);                                                                                             \
    }

VQ_KESTRIN_LOG_LEVEL(fatal, s_logFatal)
VQ_KESTRIN_LOG_LEVEL(error, s_logError)
VQ_KESTRIN_LOG_LEVEL(warning, s_logWarning)
VQ_KESTRIN_LOG_LEVEL(info, s_logInfo)
VQ_KESTRIN_LOG_LEVEL(debug, s_logDebug)
VQ_KESTRIN_LOG_LEVEL(verbose, s_logVerbose)

#undef VQ_KESTRIN_LOG_LEVEL

} // namespace kestrin
