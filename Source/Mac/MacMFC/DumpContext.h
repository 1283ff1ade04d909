#pragma once
// Diagnostic text written to a file. Numbers are formatted as the C library prints them;
// objects cannot be dumped in this build and say so.

#include <cstdint>

namespace vq {

class CFile;
class CObject;

class CDumpContext
{
public:
    explicit CDumpContext(CFile* pFile = nullptr);

    CDumpContext& operator<<(const char* lpsz);
    CDumpContext& operator<<(const wchar_t* lpsz);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(uint8_t by);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(uint16_t w);
    CDumpContext& operator<<(uint32_t dw);
    CDumpContext& operator<<(int64_t n);
    CDumpContext& operator<<(uint64_t n);

    CDumpContext& DumpAsHex(uint8_t by);
    CDumpContext& DumpAsHex(uint16_t w);
    CDumpContext& DumpAsHex(uint32_t dw);
    CDumpContext& DumpAsHex(int32_t n);
    CDumpContext& DumpAsHex(int64_t n);
    CDumpContext& DumpAsHex(uint64_t n);

    // Prints lpszLine (a printf format that takes the byte's address) at the start of every
    // line, then each byte as " %02X", nWidth bytes to a line.
    void HexDump(const char* lpszLine, const uint8_t* pby, int nBytes, int nWidth);
    void Flush();
    // Writes the text's bytes; a null text throws a CUserException.
    void OutputString(const char* lpsz);

    int32_t m_nDepth;
    CFile* m_pFile;
};

} // namespace vq
