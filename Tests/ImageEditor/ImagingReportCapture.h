/*
 * Replaces the library's error and warning handlers for the lifetime of one object, turns each
 * report into text and restores the previous handlers at the end. The handlers are plain functions
 * without a context pointer, so they reach the list through a static function instead of a member.
 */
#pragma once
// Collects what the imaging library reports while it lives: every warning that reaches the
// warning handler and every error, as "module|level|message" ("module|message" for errors).

#include "ImageEditor/ImagingReports.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vq::test {

class ScopedImagingReportCapture
{
public:
    ScopedImagingReportCapture()
        : m_previousError(SetErrorHandler(&OnError)), m_previousWarning(SetWarningHandler(&OnWarning))
    {
        // The list outlives every capture, so what an earlier one left behind is dropped here.
        Reports().clear();
    }
    ~ScopedImagingReportCapture()
    {
        SetErrorHandler(m_previousError);
        SetWarningHandler(m_previousWarning);
        // The level goes back to 1, not to whatever was set before the capture.
        VerboseMode(1);
    }
    ScopedImagingReportCapture(const ScopedImagingReportCapture&) = delete;
    ScopedImagingReportCapture& operator=(const ScopedImagingReportCapture&) = delete;

    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

private:
    static std::string Format(const char* pszFormat, va_list args)
    {
        // Longer messages are cut to 255 characters and stay terminated.
        char text[256];
        std::vsnprintf(text, sizeof text, pszFormat, args);
        return text;
    }
    static void OnError(const char* pszModule, const char* pszFormat, va_list args)
    {
        Reports().push_back(std::string(pszModule ? pszModule : "") + "|" + Format(pszFormat, args));
    }
    static void OnWarning(const char* pszModule, int nLevel, const char* pszFormat, va_list args)
    {
        Reports().push_back(std::string(pszModule ? pszModule : "") + "|" + std::to_string(nLevel) + "|"
                            + Format(pszFormat, args));
    }

    ErrorHandler m_previousError;
    WarningHandler m_previousWarning;
};

} // namespace vq::test
