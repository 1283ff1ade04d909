#pragma once
// The number, string and buffer forms of the ZAZ object stream as the framework reads and
// writes them. The score layer's stream classes (CZAZLoader, CZAZSaver) implement these, so
// that framework records kept inside a score file, such as property blocks, can be read and
// written without the framework knowing the score layer.

#include "Mac/MacMFC/EncodingConversion.h"
#include "Mac/MacMFC/String.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vq {

class IZAZReader
{
public:
    virtual ~IZAZReader() = default;

    // nBytes (1, 2, 4 or 8) stored most significant first into a native integer field of that
    // size. A read past the end of the stream yields zeros.
    virtual void GetNumber(void* pDest, int nBytes) = 0;
    // A string, converted to enc when it was stored in another encoding.
    virtual CString GetStringMFC(CEncodingConversion::Encoding enc) = 0;
    // A buffer: its stored bytes, whatever their count.
    virtual std::vector<uint8_t> GetBuffer() = 0;
    // The file version that decides which fields a record holds.
    virtual int GetVersion() const = 0;
    virtual size_t GetPosition() const = 0;
    virtual size_t GetBytesLeft() const = 0;
    // A number at an absolute offset; the cursor stays where it is.
    virtual void GetNumberFromPos(void* pDest, size_t nPos, int nBytes) = 0;

    template <class T>
    void GetNumber(T& dest)
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "integer fields only");
        GetNumber(&dest, static_cast<int>(sizeof(T)));
    }
};

class IZAZWriter
{
public:
    virtual ~IZAZWriter() = default;

    // The nBytes bytes of a native integer field (1, 2, 4 or 8 bytes), most significant first.
    virtual void AddNumber(const void* pField, int nBytes) = 0;
    // enc names the encoding of the text in memory; the stream always receives UTF-8.
    virtual void AddStringMFC(const CString& text, CEncodingConversion::Encoding enc) = 0;

    template <class T>
    void AddNumber(T value)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "numbers only");
        AddNumber(&value, static_cast<int>(sizeof(T)));
    }
};

} // namespace vq
