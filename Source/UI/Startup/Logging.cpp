/*
 * Turns each message into one prefixed line and writes it to the destinations in force. A
 * LogMessage gathers text in its stream and passes it to Emit from its destructor; Qt's messages
 * reach Emit through QtMessageToLog. The settings sit in one LogState behind a non-recursive mutex
 * that Emit, GetVlogLevel, set-up and shutdown each take, so code holding it must not log. The
 * process's command line has to exist before set-up runs, or the verbose switches go unseen.
 */
#include "UI/Startup/Logging.h"

#include "UI/Startup/CommandLine.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <fnmatch.h>
#include <sys/syscall.h>
#include <syslog.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

namespace logging {

namespace {

struct VModulePattern
{
    std::string pattern;
    int nLevel;
};

struct LogState
{
    std::mutex mutex;
    uint32_t destinations = LOG_TO_SYSTEM_DEBUG_LOG | LOG_TO_STDERR;
    FILE* pFile = nullptr;
    int nVerbose = 0;
    std::vector<VModulePattern> vmodule;
    bool bSyslogOpen = false;
    bool bQtHandlerInstalled = false;
    QtMessageHandler previousQtHandler = nullptr;
};

LogState& State()
{
    static LogState s_state;
    return s_state;
}

int ParseLevel(const std::string& text, int nDefault)
{
    if (text.empty())
        return nDefault;
    char* pEnd = nullptr;
    const long nValue = std::strtol(text.c_str(), &pEnd, 10);
    // The whole text must be a number: "2x" gives the default, not 2.
    return (pEnd != nullptr && *pEnd == '\0') ? static_cast<int>(nValue) : nDefault;
}

// "pattern=N,pattern=N": a pattern without a path separator matches the file's base name
// without its extension; one with a separator the whole path. "*" and "?" are wildcards.
std::vector<VModulePattern> ParseVModule(const std::string& text)
{
    std::vector<VModulePattern> patterns;
    size_t nStart = 0;
    // For "a=1,b=2" nStart runs 0, 4, 8, and 8 exceeds the length 7, which ends the loop. An empty
    // text makes one pass whose empty item is dropped below.
    while (nStart <= text.size()) {
        size_t nEnd = text.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = text.size();
        const std::string item = text.substr(nStart, nEnd - nStart);
        const size_t nEquals = item.find('=');
        // Items without "=" or with nothing before it are skipped; "a=" is kept with level 0.
        if (nEquals != std::string::npos && nEquals > 0)
            patterns.push_back({item.substr(0, nEquals), ParseLevel(item.substr(nEquals + 1), 0)});
        nStart = nEnd + 1;
    }
    return patterns;
}

std::string ModuleOf(const std::string& path)
{
    const size_t nSlash = path.find_last_of("/\\");
    std::string module = nSlash == std::string::npos ? path : path.substr(nSlash + 1);
    // Cuts at the first dot, not the last: "UI/Some.test.cpp" gives "Some".
    const size_t nDot = module.find('.');
    if (nDot != std::string::npos)
        module.resize(nDot);
    return module;
}

const char* SeverityName(LogSeverity severity)
{
    switch (severity) {
    case LOGGING_INFO:
        return "INFO";
    case LOGGING_WARNING:
        return "WARNING";
    case LOGGING_ERROR:
        return "ERROR";
    default:
        // Verbose severities are negated levels, so each negative value shares one name; anything
        // above LOGGING_ERROR counts as fatal.
        return severity < 0 ? "VERBOSE" : "FATAL";
    }
}

int SyslogPriority(LogSeverity severity)
{
    if (severity >= LOGGING_ERROR)
        return LOG_ERR;
    if (severity == LOGGING_WARNING)
        return LOG_WARNING;
    return severity == LOGGING_INFO ? LOG_INFO : LOG_DEBUG;
}

std::string Prefix(LogSeverity severity, const std::string& where)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Only the part below one second is kept, since the broken-down time supplies the rest. 5
    // March, 14:07:09 and 42 ms prints as "0305/140709.042".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char szTime[32];
    std::snprintf(szTime, sizeof szTime, "%02d%02d/%02d%02d%02d.%03d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<int>(millis));
    const char* pszSeverity = SeverityName(severity);
    std::string prefix =
        "[" + std::to_string(getpid()) + ":" + std::to_string(syscall(SYS_gettid)) + ":" + szTime + ":" + pszSeverity;
    // The sign is turned back into the level: VLOG(2) logs with severity -2 and shows "VERBOSE2".
    if (severity < 0)
        prefix += std::to_string(-severity);
    return prefix + ":" + where + "] ";
}

// Writes one finished line to every destination in force.
void Emit(LogSeverity severity, const std::string& where, const std::string& message)
{
    const std::string line = Prefix(severity, where) + message + "\n";
    LogState& state = State();
    // Held across all the writes, so that lines from different threads neither mix nor appear in a
    // different order in each destination. The line is built before the lock to keep the wait
    // short.
    std::lock_guard<std::mutex> lock(state.mutex);
    // The fixed "%s" keeps percent signs in a message from being read as format directives.
    if ((state.destinations & LOG_TO_SYSTEM_DEBUG_LOG) != 0)
        syslog(SyslogPriority(severity), "%s", line.c_str());
    if ((state.destinations & LOG_TO_STDERR) != 0) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    // The file bit stays set when opening failed, so the pointer has to be tested too.
    if ((state.destinations & LOG_TO_FILE) != 0 && state.pFile != nullptr) {
        std::fwrite(line.data(), 1, line.size(), state.pFile);
        std::fflush(state.pFile);
    }
}

void QtMessageToLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    LogSeverity severity = LOGGING_INFO;
    switch (type) {
    case QtDebugMsg:
        severity = LOGGING_VERBOSE;
        break;
    case QtInfoMsg:
        severity = LOGGING_INFO;
        break;
    case QtWarningMsg:
        severity = LOGGING_WARNING;
        break;
    case QtCriticalMsg:
    // Qt itself ends the program after a fatal message once the handler returns, so this only has
    // to record it.
    case QtFatalMsg:
        severity = LOGGING_ERROR;
        break;
    }
    // Qt messages carry their logging category in the place where LOG puts the file name and line.
    const std::string where = context.category != nullptr ? context.category : "qt";
    Emit(severity, where, text.toStdString());
}

} // namespace

bool BaseInitLoggingImpl_built_with_NDEBUG(const LoggingSettings& settings)
{
    LogState& state = State();
    bool bResult = true;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.pFile != nullptr) {
            std::fclose(state.pFile);
            state.pFile = nullptr;
        }
        state.destinations = settings.logging_dest;
        if ((settings.logging_dest & LOG_TO_FILE) != 0) {
            if (settings.delete_old == DELETE_OLD_LOG_FILE)
                std::remove(settings.log_file_path.c_str());
            state.pFile = std::fopen(settings.log_file_path.c_str(), "a");
            bResult = state.pFile != nullptr;
        }
        // The flag outlives ShutdownLogging, so a repeated set-up does not open the system log
        // again.
        if ((settings.logging_dest & LOG_TO_SYSTEM_DEBUG_LOG) != 0 && !state.bSyslogOpen) {
            openlog(nullptr, LOG_PID, LOG_USER);
            state.bSyslogOpen = true;
        }
        // Cleared first, so that a second set-up without the switches does not inherit earlier
        // levels.
        state.nVerbose = 0;
        state.vmodule.clear();
        if (const base::CommandLine* pLine = base::CommandLine::ForCurrentProcess()) {
            if (pLine->HasSwitch("v"))
                state.nVerbose = ParseLevel(pLine->GetSwitchValueASCII("v"), 0);
            if (pLine->HasSwitch("vmodule"))
                state.vmodule = ParseVModule(pLine->GetSwitchValueASCII("vmodule"));
        }
        // Installing twice would save QtMessageToLog as its own predecessor, and shutdown could
        // then no longer restore the real one.
        if (!state.bQtHandlerInstalled) {
            state.previousQtHandler = qInstallMessageHandler(&QtMessageToLog);
            state.bQtHandlerInstalled = true;
        }
    }
    // Logged after the block above has released the mutex, because Emit locks it again and would
    // otherwise block forever. The file pointer is null here, so the error goes to the other
    // chosen destinations.
    if (!bResult)
        LOG(ERROR) << "Cannot open the log file " << settings.log_file_path;
    return bResult;
}

void ShutdownLogging()
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.pFile != nullptr) {
        std::fclose(state.pFile);
        state.pFile = nullptr;
    }
    if (state.bQtHandlerInstalled) {
        // A null previous handler makes Qt return to its default one.
        qInstallMessageHandler(state.previousQtHandler);
        state.previousQtHandler = nullptr;
        state.bQtHandlerInstalled = false;
    }
    // Messages logged after shutdown still reach standard error.
    state.destinations = LOG_TO_STDERR;
    state.nVerbose = 0;
    state.vmodule.clear();
}

int GetVlogLevel(const char* pszFile)
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.vmodule.empty() && pszFile != nullptr) {
        const std::string path(pszFile);
        const std::string module = ModuleOf(path);
        // The first matching pattern decides, so narrow patterns belong before broad ones. Its
        // level replaces the general one even when lower: with "--v=2 --vmodule=Logging=0",
        // Logging.cpp gets 0.
        for (const VModulePattern& entry : state.vmodule) {
            const bool bWholePath = entry.pattern.find_first_of("/\\") != std::string::npos;
            const std::string& subject = bWholePath ? path : module;
            if (fnmatch(entry.pattern.c_str(), subject.c_str(), 0) == 0)
                return entry.nLevel;
        }
    }
    return state.nVerbose;
}

LogMessage::LogMessage(const char* pszFile, int nLine, LogSeverity severity)
    : m_pszFile(pszFile), m_nLine(nLine), m_severity(severity)
{}

// The temporary made by LOG dies at the end of the full statement, when everything streamed into
// it is complete; that is the moment the line is written.
LogMessage::~LogMessage()
{
    const std::string path(m_pszFile != nullptr ? m_pszFile : "");
    const size_t nSlash = path.find_last_of("/\\");
    const std::string where =
        (nSlash == std::string::npos ? path : path.substr(nSlash + 1)) + "(" + std::to_string(m_nLine) + ")";
    Emit(m_severity, where, m_stream.str());
}

} // namespace logging
