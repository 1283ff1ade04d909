/*
 * Converts strings between UTF-8 and Latin-1 by way of a QString. The CString and std::string
 * overloads share two helpers, one decoding to UTF-8 and one encoding from it, and Convert picks
 * one of them or chains both. Where the code for UTF-8 is given on both sides, the bytes are
 * copied unchecked. No state is kept between calls.
 */
#include "Mac/MacMFC/EncodingConversion.h"

#include "Mac/MacMFC/String.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringConverter>

#include <cstring>

namespace vq {

namespace {

QStringConverter::Encoding QtEncodingFor(CEncodingConversion::Encoding encoding)
{
    return encoding == CEncodingConversion::kLatin1 ? QStringConverter::Latin1 : QStringConverter::Utf8;
}

// Every call decodes a complete text with a fresh state; the stateless mode makes a sequence
// cut off at the end become a replacement character instead of waiting for bytes that never
// come.
constexpr QStringConverter::Flags kWholeTextFlags = QStringConverter::Flag::Stateless;

QString Decode(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, kWholeTextFlags);
    // requiredSpace gives an upper bound, not the exact length, and the buffer starts
    // uninitialised, so the resize after decoding is what removes the unwritten tail. The two
    // UTF-8 bytes C3 A9, for instance, end as one QChar.
    QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
    const QChar* end = decoder.appendToBuffer(text.data(), bytes);
    text.resize(end - text.constData());
    return text;
}

QByteArray Encode(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, kWholeTextFlags);
    QByteArray bytes(encoder.requiredSpace(text.size()), Qt::Uninitialized);
    const char* end = encoder.appendToBuffer(bytes.data(), text);
    bytes.resize(end - bytes.constData());
    return bytes;
}

// The UTF-8 form of the bytes up to the first NUL, which are in a non-UTF-8 encoding code or
// in UTF-8 that may be malformed.
std::string DecodeToUtf8(const char* bytes, std::size_t size, CEncodingConversion::Encoding encoding)
{
    // The search is limited to size, so the bytes need no terminator. For "ab\0cd" with size 5,
    // used is 2 and only "ab" is decoded.
    const void* nul = std::memchr(bytes, '\0', size);
    const std::size_t used = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
    const QByteArray utf8 =
        Decode(QByteArrayView(bytes, static_cast<qsizetype>(used)), QtEncodingFor(encoding)).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The UTF-8 bytes encoded for a non-UTF-8 target code, cut at the first NUL.
std::string EncodeFromUtf8(const char* bytes, std::size_t size, CEncodingConversion::Encoding target)
{
    const QByteArray encoded = Encode(
        Decode(QByteArrayView(bytes, static_cast<qsizetype>(size)), QStringConverter::Utf8), QtEncodingFor(target));
    // A NUL inside the UTF-8 text survives decoding and encoding, so the cut is made on the
    // result: "a\0b" encodes to 3 bytes, nul is 1 and "a" is returned.
    const qsizetype nul = encoded.indexOf('\0');
    return std::string(encoded.constData(), static_cast<std::size_t>(nul < 0 ? encoded.size() : nul));
}

CString ToCString(const std::string& bytes)
{
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

void CEncodingConversion::ConvertToUtf8(const CString& text, Encoding encoding, CString& dest)
{
    // Only the exact code kUtf8 takes this shortcut, which keeps malformed bytes and embedded
    // NULs. Another unknown code, such as 2, is also read as UTF-8 but goes through the decoder,
    // which replaces malformed sequences and stops at the first NUL.
    if (encoding == kUtf8) {
        dest = text;
        return;
    }
    dest = ToCString(DecodeToUtf8(text.GetString(), static_cast<std::size_t>(text.GetLength()), encoding));
}

void CEncodingConversion::ConvertToUtf8(const std::string& text, Encoding encoding, std::string& dest)
{
    if (encoding == kUtf8) {
        dest = text;
        return;
    }
    // The result is complete before dest is assigned, so text and dest may be the same string.
    dest = DecodeToUtf8(text.data(), text.size(), encoding);
}

void CEncodingConversion::ConvertFromUtf8(const CString& text, Encoding target, CString& dest)
{
    if (target == kUtf8) {
        dest = text;
        return;
    }
    dest = ToCString(EncodeFromUtf8(text.GetString(), static_cast<std::size_t>(text.GetLength()), target));
}

void CEncodingConversion::ConvertFromUtf8(const std::string& text, Encoding target, std::string& dest)
{
    if (target == kUtf8) {
        dest = text;
        return;
    }
    dest = EncodeFromUtf8(text.data(), text.size(), target);
}

void CEncodingConversion::Convert(const CString& text, Encoding source, CString& dest, Encoding target)
{
    if (source == kUtf8)
        ConvertFromUtf8(text, target, dest);
    else if (target == kUtf8)
        ConvertToUtf8(text, source, dest);
    else {
        // Neither side is UTF-8 here, so the first step's result needs its own string. Latin-1 E9
        // becomes C3 A9 in it, then E9 again for a Latin-1 target.
        CString utf8;
        ConvertToUtf8(text, source, utf8);
        ConvertFromUtf8(utf8, target, dest);
    }
}

void CEncodingConversion::Convert(const std::string& text, Encoding source, std::string& dest, Encoding target)
{
    if (source == kUtf8)
        ConvertFromUtf8(text, target, dest);
    else if (target == kUtf8)
        ConvertToUtf8(text, source, dest);
    else {
        std::string utf8;
        ConvertToUtf8(text, source, utf8);
        ConvertFromUtf8(utf8, target, dest);
    }
}

} // namespace vq
