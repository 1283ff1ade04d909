#pragma once
// Free functions of the framework that the rest of the system calls by name.

namespace vq {

class CString;

// Placeholder formatting: %1 to %9 take replacements 0 to 8, %A to %Z replacements 9 to 34.
// A null replacement puts nothing in place of its placeholder, one beyond the count a '?'.
void AfxFormatStrings(CString& rString, const char* lpszFormat, const char* const* rglpsz, int nString);
// The same with the format loaded by string id; the result is unchanged when it cannot be loaded.
void AfxFormatStrings(CString& rString, unsigned int nIDS, const char* const* rglpsz, int nString);
void AfxFormatString1(CString& rString, unsigned int nIDS, const char* lpsz1);
void AfxFormatString2(CString& rString, unsigned int nIDS, const char* lpsz1, const char* lpsz2);

} // namespace vq
