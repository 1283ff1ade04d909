#pragma once
// Wide and narrow strings, through the locale; a failed conversion throws
// StringConversionException.

#include <string>

namespace kestrin {

class StringUtils
{
public:
    // Through the global locale's wide-to-narrow facet.
    static void wideToMultiByte(std::string& out, const std::wstring& in);
    static std::string* wideToMultiByte(const std::wstring& in);
    // Through the C library's conversion of the current locale.
    static void multiByteToWide(std::wstring& out, const std::string& in);
    static std::wstring* multiByteToWide(const std::string& in);
};

} // namespace kestrin
