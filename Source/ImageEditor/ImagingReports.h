#pragma once
// How the imaging library reports: errors go to a replaceable error handler (the default one
// prints the message and ends the process), warnings to a replaceable warning handler when
// their level is at most the verbosity (default handler silent, verbosity 1). Level-3 warnings
// are traces. The handlers and the verbosity are process globals without locking.

#include <cstdarg>

namespace vq {

using ErrorHandler = void (*)(const char* pszModule, const char* pszFormat, va_list args);
using WarningHandler = void (*)(const char* pszModule, int nLevel, const char* pszFormat, va_list args);

void Error(const char* pszModule, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void Warning(const char* pszModule, int nLevel, const char* pszFormat, ...) __attribute__((format(printf, 3, 4)));
void VWarning(const char* pszModule, int nLevel, const char* pszFormat, va_list args);

// Writes "module: message.\n" to standard error (without "module: " for a null module) and
// ends the process with status 1.
[[noreturn]] void DefaultErrorHandler(const char* pszModule, const char* pszFormat, va_list args);

// Each installs a handler and returns the previous one; a null handler silences the reports.
ErrorHandler SetErrorHandler(ErrorHandler handler);
ErrorHandler OCRSetErrorHandler(ErrorHandler handler);
WarningHandler SetWarningHandler(WarningHandler handler);
WarningHandler OCRSetWarningHandler(WarningHandler handler);
void VerboseMode(int nLevel);

// The library needs no start or end; callers still bracket their use with these.
void ImagingInit();
void ImagingEnd();

} // namespace vq
