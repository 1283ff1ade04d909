/*
 * Tells the developer that an unported path was reached, on standard error or in a message box.
 */
#include "Mac/MacMFC/WinApi/NotImplemented.h"

#include "Mac/MacMFC/GlobalFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq {

bool IsNotImplementedSilenced()
{
    // An unset variable leaves warnings on; the comparison is exact, so "IGNORE" silences nothing.
    const char* value = std::getenv("VQ_NOT_IMPLEMENTED");
    if (value == nullptr)
        return false;
    return std::strcmp(value, "ignore") == 0 || std::strcmp(value, "ignore_assert") == 0;
}

void ReportNotImplemented(const char* pszFile, int nLine)
{
    if (IsNotImplementedSilenced())
        return;
    std::fprintf(stderr, "NOT_IMPLEMENTED_WARN: %s:%d\n", pszFile, nLine);
}

void ReportNotImplemented(const char* pszLabel, const char* pszFile, int nLine)
{
    if (IsNotImplementedSilenced())
        return;
    std::fprintf(stderr, "NOT_IMPLEMENTED_WARN: %s at %s:%d\n", pszLabel, pszFile, nLine);
}

void ReportNotImplementedFatal(const char* pszFile, int nLine)
{
    std::fprintf(stderr, "NOT_IMPLEMENTED: %s:%d\n", pszFile, nLine);
    // abort need not flush open streams, so the line is pushed out first.
    std::fflush(stderr);
    std::abort();
}

void ShowNotImplementedMessage()
{
    // No caption is passed, and the box has just the warning icon.
    AfxShowMessageBox("Not implemented yet. ", nullptr, kMbIconExclamation);
}

} // namespace vq
