/*
 * Gives framework records an in-memory writer and a matching reader, so a test can write a record,
 * look at its bytes and read it back. Strings and buffers rest on the number form for their
 * encoding byte and length, and the reader then fetches their contents through Take. All reads
 * move one cursor forward, except GetNumberFromPos, which puts it back. The version handed to the
 * reader decides how it parses strings.
 */
#pragma once
// The ZAZ number, string and buffer forms over plain bytes, for tests of framework records that
// live in score files (property blocks) without the score layer: numbers most significant byte
// first, strings as encoding byte (from version 583 on), 16-bit length and bytes, buffers as
// 16-bit count and bytes. A read past the end yields zeros and stays at the end.

#include "Mac/MacMFC/EncodingConversion.h"
#include "Mac/MacMFC/IO/ZAZStream.h"
#include "Mac/MacMFC/String.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq::test {

class MemoryZAZWriter : public IZAZWriter
{
public:
    using IZAZWriter::AddNumber;

    void AddNumber(const void* pField, int nBytes) override
    {
        uint64_t value = 0;
        // The field lands in the low bytes of value, so the shifts below work for widths up to 8:
        // a 16-bit 0x0102 is appended as 01 02.
        std::memcpy(&value, pField, static_cast<size_t>(nBytes)); // little-endian host
        for (int i = nBytes - 1; i >= 0; --i)
            m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void AddStringMFC(const CString& text, CEncodingConversion::Encoding) override
    {
        // The encoding byte is written whatever encoding is asked for, so these strings must be
        // read back with version 583 or later; an older version would take this byte for the first
        // half of the length.
        m_bytes.push_back(static_cast<uint8_t>(CEncodingConversion::kUtf8));
        const auto nLength = static_cast<uint16_t>(text.GetLength());
        AddNumber(nLength);
        m_bytes.insert(m_bytes.end(), text.GetString(), text.GetString() + nLength);
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

class MemoryZAZReader : public IZAZReader
{
public:
    using IZAZReader::GetNumber;

    explicit MemoryZAZReader(std::vector<uint8_t> bytes, int nVersion = 586)
        : m_bytes(std::move(bytes)), m_nVersion(nVersion)
    {}

    void GetNumber(void* pDest, int nBytes) override
    {
        uint64_t value = 0;
        // A number that is cut short is not read in part: with 3 bytes left, a 4-byte read gives 0
        // and skips those 3.
        if (static_cast<size_t>(nBytes) > GetBytesLeft())
            m_nCursor = m_bytes.size();
        else {
            for (int i = 0; i < nBytes; ++i)
                value = (value << 8) | m_bytes[m_nCursor++];
        }
        std::memcpy(pDest, &value, static_cast<size_t>(nBytes));
    }
    CString GetStringMFC(CEncodingConversion::Encoding enc) override
    {
        // Strings before version 583 carry no encoding byte and count as Latin-1, so at version
        // 582 a caller asking for UTF-8 gets converted text.
        uint8_t nStored = CEncodingConversion::kLatin1;
        if (m_nVersion >= 583)
            GetNumber(nStored);
        uint16_t nLength = 0;
        GetNumber(nLength);
        const std::string text = Take(nLength);
        const CString strText(text.c_str());
        if (nStored == enc)
            return strText;
        CString strConverted;
        CEncodingConversion::ConvertToUtf8(strText, nStored, strConverted);
        return strConverted;
    }
    std::vector<uint8_t> GetBuffer() override
    {
        uint16_t nCount = 0;
        GetNumber(nCount);
        const std::string bytes = Take(nCount);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    int GetVersion() const override { return m_nVersion; }
    size_t GetPosition() const override { return m_nCursor; }
    size_t GetBytesLeft() const override { return m_bytes.size() - m_nCursor; }
    void GetNumberFromPos(void* pDest, size_t nPos, int nBytes) override
    {
        const size_t nSaved = m_nCursor;
        // The clamp keeps the cursor within the bytes, so a position past the end reads as zero.
        // The saved cursor comes back even when the read ran out of data.
        m_nCursor = std::min(nPos, m_bytes.size());
        GetNumber(pDest, nBytes);
        m_nCursor = nSaved;
    }

private:
    std::string Take(size_t nCount)
    {
        // All or nothing, as with numbers: a buffer that claims 5 bytes with 3 left comes back
        // empty.
        if (nCount > GetBytesLeft()) {
            m_nCursor = m_bytes.size();
            return std::string();
        }
        std::string bytes(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nCursor),
                          m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nCursor + nCount));
        m_nCursor += nCount;
        return bytes;
    }

    std::vector<uint8_t> m_bytes;
    // Stays at or below m_bytes.size(), because GetBytesLeft subtracts unsigned values and would
    // wrap round to a huge count.
    size_t m_nCursor = 0;
    int m_nVersion;
};

// Big-endian bytes of (value, byte count) pairs, for expected streams.
inline std::vector<uint8_t> BigEndian(std::initializer_list<std::pair<uint32_t, int>> fields)
{
    std::vector<uint8_t> bytes;
    for (const auto& [value, nBytes] : fields) {
        // Counts go up to 4, the width of value; the pairs {0x0102, 2} and {5, 1} give 01 02 05.
        for (int i = nBytes - 1; i >= 0; --i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

} // namespace vq::test
