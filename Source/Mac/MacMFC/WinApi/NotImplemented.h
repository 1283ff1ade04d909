#pragma once
// Reporting of code paths that have no counterpart on this platform. A warning names the
// place that was reached and lets the caller go on with its fixed result; the fatal form
// ends the process. Setting the environment variable VQ_NOT_IMPLEMENTED to "ignore" or
// "ignore_assert" silences the warnings (never the fatal form); it is read on every report,
// so a running process can be switched either way.

namespace vq {

// True when VQ_NOT_IMPLEMENTED is exactly "ignore" or "ignore_assert".
bool IsNotImplementedSilenced();

// Writes "NOT_IMPLEMENTED_WARN: <file>:<line>" to standard error unless silenced.
void ReportNotImplemented(const char* pszFile, int nLine);

// Writes "NOT_IMPLEMENTED_WARN: <label> at <file>:<line>" to standard error unless silenced.
void ReportNotImplemented(const char* pszLabel, const char* pszFile, int nLine);

// Writes "NOT_IMPLEMENTED: <file>:<line>" to standard error whatever the environment says,
// then aborts.
[[noreturn]] void ReportNotImplementedFatal(const char* pszFile, int nLine);

// Shows the modal warning box "Not implemented yet. " and returns when it is closed; the
// environment variable does not silence it.
void ShowNotImplementedMessage();

} // namespace vq

// NOT_IMPLEMENTED_WARN() reports the calling line; NOT_IMPLEMENTED_WARN("label") adds a label.
#define NOT_IMPLEMENTED_WARN(...) ::vq::ReportNotImplemented(__VA_OPT__(__VA_ARGS__, ) __FILE__, __LINE__)

#define NOT_IMPLEMENTED() ::vq::ReportNotImplementedFatal(__FILE__, __LINE__)
