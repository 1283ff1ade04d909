#include "Mac/MacMFC/GlobalFunctions.h"

#include "Mac/MacMFC/String.h"

#include <cstring>

namespace vq {

namespace {

// The replacement index of the placeholder character after a '%', or -1 when it is none.
int PlaceholderIndex(char ch)
{
    if (ch >= '1' && ch <= '9')
        return ch - '1';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 9;
    return -1;
}

// What goes in place of placeholder nIndex; null for nothing.
const char* Replacement(int nIndex, const char* const* rglpsz, int nString)
{
    return nIndex < nString ? rglpsz[nIndex] : "?";
}

} // namespace

void AfxFormatStrings(CString& rString, const char* lpszFormat, const char* const* rglpsz, int nString)
{
    int nTotalLength = 0;
    for (const char* pch = lpszFormat; *pch != '\0'; ++pch) {
        const int nIndex = *pch == '%' ? PlaceholderIndex(pch[1]) : -1;
        if (nIndex < 0) {
            ++nTotalLength;
            continue;
        }
        if (const char* lpszReplacement = Replacement(nIndex, rglpsz, nString))
            nTotalLength += static_cast<int>(std::strlen(lpszReplacement));
        ++pch;
    }

    if (nTotalLength == 0) {
        rString.Empty();
        return;
    }

    // Built apart from the result, since the format or a replacement may be the result's own
    // text, which reserving the buffer would move.
    CString strResult;
    char* pchDest = strResult.GetBuffer(nTotalLength);
    for (const char* pch = lpszFormat; *pch != '\0'; ++pch) {
        const int nIndex = *pch == '%' ? PlaceholderIndex(pch[1]) : -1;
        if (nIndex < 0) {
            *pchDest++ = *pch;
            continue;
        }
        if (const char* lpszReplacement = Replacement(nIndex, rglpsz, nString)) {
            const std::size_t nLength = std::strlen(lpszReplacement);
            std::memcpy(pchDest, lpszReplacement, nLength);
            pchDest += nLength;
        }
        ++pch;
    }
    strResult.ReleaseBuffer(static_cast<int>(pchDest - strResult.GetString()));
    rString = strResult;
}

void AfxFormatStrings(CString& rString, unsigned int nIDS, const char* const* rglpsz, int nString)
{
    CString strFormat;
    if (!strFormat.LoadStringA(nIDS))
        return;
    AfxFormatStrings(rString, strFormat.GetString(), rglpsz, nString);
}

void AfxFormatString1(CString& rString, unsigned int nIDS, const char* lpsz1)
{
    const char* const rglpsz[] = {lpsz1};
    AfxFormatStrings(rString, nIDS, rglpsz, 1);
}

void AfxFormatString2(CString& rString, unsigned int nIDS, const char* lpsz1, const char* lpsz2)
{
    const char* const rglpsz[] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, rglpsz, 2);
}

} // namespace vq
