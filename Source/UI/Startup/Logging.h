#pragma once
// The program's log: every message goes to the destinations start-up chose (the system log,
// standard error, a file), one line each with the process, thread, time, severity and source
// position. LOG(severity) writes always; VLOG(n) only when the verbose level of the source
// file (the switch "--v", or a "--vmodule" pattern matching the file) is at least n. Qt's own
// messages, the layers' logging categories among them, reach the same destinations.

#include <cstdint>
#include <sstream>
#include <string>

namespace logging {

enum LoggingDestination : uint32_t
{
    LOG_NONE = 0,
    LOG_TO_FILE = 1u << 0,
    LOG_TO_SYSTEM_DEBUG_LOG = 1u << 1,
    LOG_TO_STDERR = 1u << 2,
};

enum OldFileDeletionState
{
    APPEND_TO_OLD_LOG_FILE,
    DELETE_OLD_LOG_FILE,
};

struct LoggingSettings
{
    uint32_t logging_dest = LOG_TO_SYSTEM_DEBUG_LOG | LOG_TO_STDERR;
    std::string log_file_path;
    OldFileDeletionState delete_old = APPEND_TO_OLD_LOG_FILE;
};

// Named as the kit names them; the prefix keeps them apart from the system log's macros.
using LogSeverity = int;
constexpr LogSeverity LOGGING_VERBOSE = -1;
constexpr LogSeverity LOGGING_INFO = 0;
constexpr LogSeverity LOGGING_WARNING = 1;
constexpr LogSeverity LOGGING_ERROR = 2;

// Applies the settings and reads the verbose switches of the process's command line; a log
// file already open is closed first. False when the file destination was asked for and the
// file cannot be opened (the other destinations still work).
bool BaseInitLoggingImpl_built_with_NDEBUG(const LoggingSettings& settings);
// Closes the log file and gives Qt's messages back to the handler they had before.
void ShutdownLogging();

// The verbose level in force for a source file.
int GetVlogLevel(const char* pszFile);

class LogMessage
{
public:
    LogMessage(const char* pszFile, int nLine, LogSeverity severity);
    ~LogMessage();
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;

    std::ostream& stream() { return m_stream; }

private:
    const char* m_pszFile;
    int m_nLine;
    LogSeverity m_severity;
    std::ostringstream m_stream;
};

// Turns the stream expression of VLOG into a statement of type void.
struct LogMessageVoidify
{
    void operator&(std::ostream&) {}
};

} // namespace logging

#define LOG(severity) ::logging::LogMessage(__FILE__, __LINE__, ::logging::LOGGING_##severity).stream()
#define VLOG_IS_ON(verboselevel) ((verboselevel) <= ::logging::GetVlogLevel(__FILE__))
#define VLOG(verboselevel)                                                                                             \
    !VLOG_IS_ON(verboselevel)                                                                                          \
        ? (void)0                                                                                                      \
        : ::logging::LogMessageVoidify() & ::logging::LogMessage(__FILE__, __LINE__, -(verboselevel)).stream()
