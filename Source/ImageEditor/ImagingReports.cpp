/*
 * Routes printf-style messages to the two installed handlers. Error calls its handler whenever one
 * is set, while Warning packs its arguments for VWarning, which alone applies the verbosity limit.
 */
#include "ImageEditor/ImagingReports.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vq {

namespace {

void SilentWarningHandler(const char*, int, const char*, va_list) {}

// While this default stands, Error does not return, so the failure codes that follow an Error call
// reach callers only under another handler or null.
ErrorHandler g_errorHandler = &DefaultErrorHandler;
WarningHandler g_warningHandler = &SilentWarningHandler;
int g_nVerbosity = 1;

} // namespace

void Error(const char* pszModule, const char* pszFormat, ...)
{
    if (!g_errorHandler)
        return;
    va_list args;
    va_start(args, pszFormat);
    g_errorHandler(pszModule, pszFormat, args);
    va_end(args);
}

void Warning(const char* pszModule, int nLevel, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    VWarning(pszModule, nLevel, pszFormat, args);
    va_end(args);
}

void VWarning(const char* pszModule, int nLevel, const char* pszFormat, va_list args)
{
    // At verbosity 1 a level 1 warning passes and a level 3 trace is dropped.
    if (g_warningHandler && nLevel <= g_nVerbosity)
        g_warningHandler(pszModule, nLevel, pszFormat, args);
}

void DefaultErrorHandler(const char* pszModule, const char* pszFormat, va_list args)
{
    if (pszModule)
        std::fprintf(stderr, "%s: ", pszModule);
    std::vfprintf(stderr, pszFormat, args);
    std::fprintf(stderr, ".\n");
    std::exit(1);
}

ErrorHandler SetErrorHandler(ErrorHandler handler)
{
    // The previous handler is returned so that a caller can put it back later.
    return std::exchange(g_errorHandler, handler);
}

ErrorHandler OCRSetErrorHandler(ErrorHandler handler)
{
    return SetErrorHandler(handler);
}

WarningHandler SetWarningHandler(WarningHandler handler)
{
    return std::exchange(g_warningHandler, handler);
}

WarningHandler OCRSetWarningHandler(WarningHandler handler)
{
    return SetWarningHandler(handler);
}

void VerboseMode(int nLevel)
{
    g_nVerbosity = nLevel;
}

void ImagingInit() {}

void ImagingEnd() {}

} // namespace vq
