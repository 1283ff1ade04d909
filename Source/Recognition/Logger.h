#pragma once
// Six levels of messages, each handed to a callback that the host sets; the engine formats,
// writes and aborts nothing itself.

#include <cstdarg>

namespace kestrin {

class Logger
{
public:
    using Callback = void (*)(const char* format, va_list arguments);

    static void fatal(const char* format, ...);
    static void error(const char* format, ...);
    static void warning(const char* format, ...);
    static void info(const char* format, ...);
    static void debug(const char* format, ...);
    static void verbose(const char* format, ...);

    // Null switches the level off.
    static void setFatalCallback(Callback callback) { s_logFatal = callback; }
    static void setErrorCallback(Callback callback) { s_logError = callback; }
    static void setWarningCallback(Callback callback) { s_logWarning = callback; }
    static void setInfoCallback(Callback callback) { s_logInfo = callback; }
    static void setDebugCallback(Callback callback) { s_logDebug = callback; }
    static void setVerboseCallback(Callback callback) { s_logVerbose = callback; }

private:
    static Callback s_logFatal;
    static Callback s_logError;
    static Callback s_logWarning;
    static Callback s_logInfo;
    static Callback s_logDebug;
    static Callback s_logVerbose;
};

} // namespace kestrin
