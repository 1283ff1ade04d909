#pragma once
// Conversions between the encodings that strings of the score stream may carry: UTF-8, which
// this system writes, and Latin-1, which older files hold.

#include <string>

namespace vq {

class CString;

class CEncodingConversion
{
public:
    // The encoding code stored with a string; any code other than kLatin1 is read as UTF-8.
    using Encoding = int;
    static constexpr Encoding kLatin1 = 1;
    static constexpr Encoding kUtf8 = 3;

    CEncodingConversion() = delete;

    // dest becomes the UTF-8 form of text, which is in the given encoding. Unless text is
    // already UTF-8, only its bytes up to the first NUL are converted.
    static void ConvertToUtf8(const CString& text, Encoding encoding, CString& dest);
    static void ConvertToUtf8(const std::string& text, Encoding encoding, std::string& dest);

    // dest becomes the UTF-8 text in the target encoding, up to the first NUL unless the
    // target is UTF-8. Characters that Latin-1 cannot hold become '?'.
    static void ConvertFromUtf8(const CString& text, Encoding target, CString& dest);
    static void ConvertFromUtf8(const std::string& text, Encoding target, std::string& dest);

    // dest becomes text, which is in encoding source, in the target encoding; any pair that
    // involves no UTF-8 passes through UTF-8.
    static void Convert(const CString& text, Encoding source, CString& dest, Encoding target);
    static void Convert(const std::string& text, Encoding source, std::string& dest, Encoding target);
};

} // namespace vq
