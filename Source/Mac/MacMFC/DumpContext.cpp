/*
 * Writes values as text to a CFile for diagnostic dumps. Each operator formats its value into a
 * small local buffer, or forwards to a wider type, and ends in OutputString, the one place that
 * writes. With a null file nothing is written, and the operators return the context so that calls
 * can be chained.
 */
#include "Mac/MacMFC/DumpContext.h"

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/String.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace vq {

namespace {

constexpr const char kNullText[] = "NULL";
constexpr const char kCannotDumpObject[] = "Unable to dump object in static release builds";

} // namespace

CDumpContext::CDumpContext(CFile* pFile) : m_nDepth(0), m_pFile(pFile) {}

void CDumpContext::OutputString(const char* lpsz)
{
    if (m_pFile == nullptr)
        return;
    // Null is an error here, though only once a file is set; operator<< puts its own text in place
    // of a null string first.
    if (lpsz == nullptr)
        throw new CUserException();
    m_pFile->Write(lpsz, static_cast<uint32_t>(std::strlen(lpsz)));
}

void CDumpContext::Flush()
{
    if (m_pFile != nullptr)
        m_pFile->Flush();
}

CDumpContext& CDumpContext::operator<<(const char* lpsz)
{
    OutputString(lpsz != nullptr ? lpsz : kNullText);
    return *this;
}

// Wide strings are accepted but write nothing.
CDumpContext& CDumpContext::operator<<(const wchar_t*)
{
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "$%p", lp);
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    // Objects are not asked to describe themselves; only null and non-null are told apart.
    OutputString(pOb != nullptr ? kCannotDumpObject : kNullText);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject&)
{
    OutputString(kCannotDumpObject);
    return *this;
}

CDumpContext& CDumpContext::operator<<(uint8_t by)
{
    // Widened so that a byte prints as a number: 65 gives "65", not "A".
    return *this << static_cast<int>(by);
}

CDumpContext& CDumpContext::operator<<(int n)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%d", n);
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(uint16_t w)
{
    return *this << static_cast<uint32_t>(w);
}

CDumpContext& CDumpContext::operator<<(uint32_t dw)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%u", dw);
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(int64_t n)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%" PRId64, n);
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(uint64_t n)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%" PRIu64, n);
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(uint8_t by)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "0x%02x", static_cast<unsigned int>(by));
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(uint16_t w)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "0x%04x", static_cast<unsigned int>(w));
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(uint32_t dw)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "0x%08x", dw);
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(int32_t n)
{
    // The cast keeps the bit pattern, so -1 prints as 0xffffffff.
    return DumpAsHex(static_cast<uint32_t>(n));
}

CDumpContext& CDumpContext::DumpAsHex(int64_t n)
{
    return DumpAsHex(static_cast<uint64_t>(n));
}

CDumpContext& CDumpContext::DumpAsHex(uint64_t n)
{
    char sz[32];
    // Eight is the minimum width, not a limit: 1 prints as 0x00000001, while larger values take up
    // to sixteen digits.
    std::snprintf(sz, sizeof(sz), "0x%08" PRIx64, n);
    OutputString(sz);
    return *this;
}

void CDumpContext::HexDump(const char* lpszLine, const uint8_t* pby, int nBytes, int nWidth)
{
    if (pby == nullptr || nBytes <= 0)
        return;
    // A width below 1 has no line breaks to make: everything goes on one line.
    if (nWidth < 1)
        nWidth = nBytes;
    bool bLineEnded = false;
    for (int i = 0; i < nBytes; ++i) {
        if (i % nWidth == 0) {
            CString strLine;
            // lpszLine is a printf format that receives the address of the line's first byte, so
            // it may hold at most one pointer conversion.
            strLine.Format(lpszLine != nullptr ? lpszLine : "", static_cast<const void*>(pby + i));
            OutputString(strLine);
        }
        char sz[8];
        std::snprintf(sz, sizeof(sz), " %02X", static_cast<unsigned int>(pby[i]));
        OutputString(sz);
        // Remembers whether the last byte closed its line, so that the end adds no blank line.
        // Five bytes at width 4 break after the fourth, and the fifth gets its line end after the
        // loop.
        bLineEnded = (i + 1) % nWidth == 0;
        if (bLineEnded)
            OutputString("\n");
    }
    if (!bLineEnded)
        OutputString("\n");
}

} // namespace vq
