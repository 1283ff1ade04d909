/*
 * Checks the path of a report from Error, Warning and VWarning to the installed handler. The
 * default error handler is tried in a child process because it exits; the rest runs with capturing
 * handlers, which must be installed before the first Error.
 */
#include "ImageEditor/ImagingReports.h"

#include "ImageEditor/ImagingReportCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;

// Passes a started va_list on, which is how VWarning is reached from a variadic caller.
void ForwardWarning(int nLevel, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    VWarning("Forward", nLevel, pszFormat, args);
    va_end(args);
}

TEST(ImagingReports, TheDefaultErrorHandlerPrintsOneLineAndEndsTheProcess)
{
    EXPECT_EXIT(Error("AddImage", "Out of memory"), testing::ExitedWithCode(1), "^AddImage: Out of memory\\.\n$");
    EXPECT_EXIT(Error(nullptr, "Page %d of %s", 3, "scan"), testing::ExitedWithCode(1), "^Page 3 of scan\\.\n$");
}

TEST(ImagingReports, HandlersReceiveWhatTheirLevelAllows)
{
    test::ScopedImagingReportCapture capture;
    Error("PutInShell", "Out of %s", "memory");
    Warning("Tiff", 1, "Bad tag %d", 7);
    Warning("Tiff", 2, "Unknown field");
    // At the starting level the level 2 warning was dropped; from here levels up to 3 pass and 4
    // doesn't.
    VerboseMode(3);
    Warning("Deskew", 3, "angle %.1f", 0.5);
    ForwardWarning(2, "row %u", 12u);
    Warning("Deskew", 4, "not passed");
    const std::vector<std::string> expected = {"PutInShell|Out of memory", "Tiff|1|Bad tag 7", "Deskew|3|angle 0.5",
                                               "Forward|2|row 12"};
    EXPECT_EQ(capture.Reports(), expected);

    // Null handlers silence the reports; the setters give back what was installed.
    const ErrorHandler errors = OCRSetErrorHandler(nullptr);
    const WarningHandler warnings = OCRSetWarningHandler(nullptr);
    Error("AddImage", "Out of memory");
    Warning("Tiff", 1, "Bad tag");
    EXPECT_EQ(capture.Reports().size(), 4u);
    // The setters return null here, as null was what they replaced.
    EXPECT_EQ(SetErrorHandler(errors), nullptr);
    EXPECT_EQ(SetWarningHandler(warnings), nullptr);
    ImagingInit();
    ImagingEnd();
    // Starting and ending the library must leave the handlers in place.
    Warning("Tiff", 1, "still installed");
    EXPECT_EQ(capture.Reports().back(), "Tiff|1|still installed");
}

} // namespace
