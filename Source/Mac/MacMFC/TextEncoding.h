#pragma once
// Conversions between the framework's UTF-8 byte strings and wide or UTF-32 text, through
// iconv. Every call opens and closes its own conversion descriptor, so the functions may be
// used from any thread.

#include <cstddef>
#include <string>

namespace vq {

// Converts count wide characters (one code point each) to UTF-8 in dest. Returns false when
// no converter is available (dest unchanged) or the text cannot be converted; dest then
// holds the part converted before the fault.
bool WideToUtf8(const wchar_t* pWide, std::size_t count, std::string& dest);
// The UTF-8 form of wide, or of its convertible beginning.
std::string WideToUtf8(const std::wstring& wide);

// Converts count UTF-8 bytes to wide characters in dest, with the same failure rules as
// WideToUtf8.
bool Utf8ToWide(const char* pUtf8, std::size_t count, std::wstring& dest);
// The wide form of utf8, or of its convertible beginning.
std::wstring Utf8ToWide(const std::string& utf8);

// The UTF-8 form of a UTF-32 text; empty when the text cannot be converted.
std::string Utf32ToUtf8(const std::u32string& utf32);
// The UTF-32 form of a UTF-8 text; empty when the text cannot be converted.
std::u32string Utf8ToUtf32(const std::string& utf8);

} // namespace vq
