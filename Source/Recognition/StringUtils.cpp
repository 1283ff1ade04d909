/*
 * Converts strings between wide and narrow form. The overloads that fill a reference do the work
 * and assign the result only after a successful conversion, so a throw leaves the target as it
 * was; the pointer overloads wrap them and hand over a string the caller must delete.
 */
#include "Recognition/StringUtils.h"

#include "Recognition/Exceptions.h"

#include <cstdlib>
#include <cwchar>
#include <locale>
#include <memory>
#include <vector>

namespace kestrin {

void StringUtils::wideToMultiByte(std::string& out, const std::wstring& in)
{
    using Facet = std::codecvt<wchar_t, char, std::mbstate_t>;
    const std::locale locale;
    const Facet& facet = std::use_facet<Facet>(locale);
    std::vector<char> buffer(in.size() * static_cast<size_t>(facet.max_length()));
    std::mbstate_t state{};
    const wchar_t* fromNext = nullptr;
    char* toNext = nullptr;
    const std::codecvt_base::result result = facet.out(state, in.data(), in.data() + in.size(), fromNext, buffer.data(),
                                                       buffer.data() + buffer.size(), toNext);
    // A partial or failed conversion throws; noconv is accepted for empty input only.
    if (result != std::codecvt_base::ok && !(result == std::codecvt_base::noconv && in.empty()))
        throw StringConversionException();
    out.assign(buffer.data(), toNext);
}

std::string* StringUtils::wideToMultiByte(const std::wstring& in)
{
    auto out = std::make_unique<std::string>();
    wideToMultiByte(*out, in);
    return out.release();
}

void StringUtils::multiByteToWide(std::wstring& out, const std::string& in)
{
    std::vector<wchar_t> buffer(in.size() + 1);
    // The scan stops at the first null character, so text after an embedded null is not converted.
    const size_t count = std::mbstowcs(buffer.data(), in.c_str(), buffer.size());
    if (count == static_cast<size_t>(-1))
        throw StringConversionException();
    buffer.back() = L'\0';
    out.assign(buffer.data());
}

std::wstring* StringUtils::multiByteToWide(const std::string& in)
{
    auto out = std::make_unique<std::wstring>();
    multiByteToWide(*out, in);
    return out.release();
}

} // namespace kestrin
