#pragma once
// Reads a template library's text the way a formatted text stream does: tokens between white
// space, decimal integers and single characters after white space. A read that fails leaves the
// scanner failed, and every read after it fails too.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace vq {

class CTextTokens
{
public:
    CTextTokens(const char* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool Failed() const { return m_bFailed; }

    // The next run of non-blank bytes; empty (and failed) at the end of the data.
    std::string Token()
    {
        SkipBlanks();
        const size_t nStart = m_nPos;
        while (m_nPos < m_nSize && !IsBlank(m_pData[m_nPos]))
            ++m_nPos;
        if (m_nPos == nStart)
            m_bFailed = true;
        return m_bFailed ? std::string() : std::string(m_pData + nStart, m_nPos - nStart);
    }

    // An optional sign and decimal digits after blanks; false without a digit or beyond 32 bits.
    bool Integer(int32_t& nValue)
    {
        SkipBlanks();
        size_t nPos = m_nPos;
        bool bNegative = false;
        if (nPos < m_nSize && (m_pData[nPos] == '-' || m_pData[nPos] == '+'))
            bNegative = m_pData[nPos++] == '-';
        int64_t nMagnitude = 0;
        const size_t nDigits = nPos;
        while (!m_bFailed && nPos < m_nSize && std::isdigit(static_cast<unsigned char>(m_pData[nPos]))) {
            nMagnitude = nMagnitude * 10 + (m_pData[nPos++] - '0');
            if (nMagnitude > int64_t(std::numeric_limits<int32_t>::max()) + 1)
                m_bFailed = true;
        }
        const int64_t nSigned = bNegative ? -nMagnitude : nMagnitude;
        if (nPos == nDigits || nSigned > std::numeric_limits<int32_t>::max())
            m_bFailed = true;
        if (m_bFailed)
            return false;
        m_nPos = nPos;
        nValue = static_cast<int32_t>(nSigned);
        return true;
    }

    // One byte after blanks; false at the end of the data.
    bool Byte(uint8_t& nByte)
    {
        SkipBlanks();
        if (m_bFailed || m_nPos >= m_nSize) {
            m_bFailed = true;
            return false;
        }
        nByte = static_cast<uint8_t>(m_pData[m_nPos++]);
        return true;
    }

    // The blanks a text stream skips: space, tab, line feed, vertical tab, form feed, return.
    static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    void SkipBlanks()
    {
        while (m_nPos < m_nSize && IsBlank(m_pData[m_nPos]))
            ++m_nPos;
    }

    const char* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    bool m_bFailed = false;
};

} // namespace vq
