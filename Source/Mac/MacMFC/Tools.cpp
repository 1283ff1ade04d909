#include "Mac/MacMFC/Tools.h"

#include "Mac/MacMFC/WinApi/WinApi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq {

int GCD(int a, int b)
{
    int nLarger = std::max(a, b);
    int nSmaller = std::min(a, b);
    while (nSmaller != 0) {
        const int nRest = nLarger % nSmaller;
        nLarger = nSmaller;
        nSmaller = nRest;
    }
    return nLarger;
}

int LCM(int a, int b)
{
    const int nDivisor = GCD(a, b);
    // Both zero: no multiple to divide.
    if (nDivisor == 0)
        return 0;
    // The product wraps in 32 bits, as an int product does on this platform.
    const auto nProduct = static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    return nProduct / nDivisor;
}

CString convUTF8toASCII(const CString& strText)
{
    return strText;
}

std::vector<std::string> SplitString(const std::string& text, char chSeparator)
{
    std::vector<std::string> pieces;
    size_t nStart = 0;
    while (nStart < text.size()) {
        const size_t nEnd = text.find(chSeparator, nStart);
        if (nEnd == std::string::npos) {
            pieces.push_back(text.substr(nStart));
            break;
        }
        pieces.push_back(text.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return pieces;
}

std::string JoinString(const std::vector<std::string>& pieces, char chSeparator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty())
            text += chSeparator;
        text += piece;
    }
    return text;
}

} // namespace vq
