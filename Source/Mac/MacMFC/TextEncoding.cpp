#include "Mac/MacMFC/TextEncoding.h"
#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QtGlobal>

#include <bit>
#include <iconv.h>

namespace vq {

namespace {

// iconv reads and writes char32_t buffers as UTF-32LE; that is their memory layout only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little, "UTF-32 buffers are passed to iconv as UTF-32LE");

constexpr const char* kWideCode = "WCHAR_T";
constexpr const char* kUtf8Code = "UTF-8";
constexpr const char* kUtf32Code = "UTF-32LE";

// The most UTF-8 bytes one code point can need.
constexpr std::size_t kMaxUtf8BytesPerCodePoint = 4;

enum class Outcome
{
    NoConverter,
    Failed,
    Converted,
};

// Converts a whole input in one pass into out, which the caller has sized for the longest
// possible result. produced receives the output bytes written, also when the conversion stops
// at a fault.
Outcome RunConversion(const char* toCode, const char* fromCode, const void* in, std::size_t inBytes, void* out,
                      std::size_t outBytes, std::size_t& produced)
{
    produced = 0;
    iconv_t cd = iconv_open(toCode, fromCode);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Outcome::NoConverter;

    // An empty input is passed as an empty buffer, never as a null one: a null input asks
    // iconv to reset its state instead of converting.
    char emptyInput = 0;
    char* inPtr = inBytes != 0 ? const_cast<char*>(static_cast<const char*>(in)) : &emptyInput;
    char* outPtr = static_cast<char*>(out);
    std::size_t inLeft = inBytes;
    std::size_t outLeft = outBytes;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);

    produced = outBytes - outLeft;
    return result == static_cast<std::size_t>(-1) ? Outcome::Failed : Outcome::Converted;
}

} // namespace

bool WideToUtf8(const wchar_t* pWide, std::size_t count, std::string& dest)
{
    std::string converted(kMaxUtf8BytesPerCodePoint * count, '\0');
    std::size_t produced = 0;
    const Outcome outcome = RunConversion(kUtf8Code, kWideCode, pWide, count * sizeof(wchar_t), converted.data(),
                                          converted.size(), produced);
    if (outcome == Outcome::NoConverter)
        return false;
    // Also after a fault only the bytes actually produced are kept: padding the text with
    // zero bytes would hand callers characters that were never in the input.
    converted.resize(produced);
    dest = std::move(converted);
    return outcome == Outcome::Converted;
}

std::string WideToUtf8(const std::wstring& wide)
{
    std::string result;
    if (!WideToUtf8(wide.data(), wide.size(), result))
        qCWarning(lcCore, "WideToUtf8: text of %zu wide characters could not be converted completely", wide.size());
    return result;
}

bool Utf8ToWide(const char* pUtf8, std::size_t count, std::wstring& dest)
{
    // Every code point takes at least one UTF-8 byte, so count wide characters always suffice.
    std::wstring converted(count, L'\0');
    std::size_t produced = 0;
    const Outcome outcome = RunConversion(kWideCode, kUtf8Code, pUtf8, count, converted.data(),
                                          converted.size() * sizeof(wchar_t), produced);
    if (outcome == Outcome::NoConverter)
        return false;
    converted.resize(produced / sizeof(wchar_t));
    dest = std::move(converted);
    return outcome == Outcome::Converted;
}

std::wstring Utf8ToWide(const std::string& utf8)
{
    std::wstring result;
    if (!Utf8ToWide(utf8.data(), utf8.size(), result))
        qCWarning(lcCore, "Utf8ToWide: text of %zu bytes could not be converted completely", utf8.size());
    return result;
}

std::string Utf32ToUtf8(const std::u32string& utf32)
{
    std::string converted(kMaxUtf8BytesPerCodePoint * utf32.size(), '\0');
    std::size_t produced = 0;
    if (RunConversion(kUtf8Code, kUtf32Code, utf32.data(), utf32.size() * sizeof(char32_t), converted.data(),
                      converted.size(), produced)
        != Outcome::Converted)
        return std::string();
    converted.resize(produced);
    return converted;
}

std::u32string Utf8ToUtf32(const std::string& utf8)
{
    std::u32string converted(utf8.size(), U'\0');
    std::size_t produced = 0;
    if (RunConversion(kUtf32Code, kUtf8Code, utf8.data(), utf8.size(), converted.data(),
                      converted.size() * sizeof(char32_t), produced)
        != Outcome::Converted)
        return std::u32string();
    converted.resize(produced / sizeof(char32_t));
    return converted;
}

} // namespace vq
