/*
 * Serves reads, writes and seeks from one growable byte vector, with a single position shared by
 * all three. Flush, Close and Abort leave bytes and position alone, so a test can still examine
 * the contents after the code it runs has closed the file. Tests reach the bytes, the read count
 * and the write failure switch directly as public fields.
 */
#pragma once
// A framework file over bytes in memory, so that archive tests can see every byte written
// and hand in cut or damaged contents.

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/File.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace vq::test {

class MemoryFile : public vq::CFile
{
public:
    explicit MemoryFile(std::vector<uint8_t> bytes = {}, const char* lpszName = "/memory/file.bin")
        : m_bytes(std::move(bytes))
    {
        m_strFileName = lpszName;
    }

    uint64_t GetPosition() const override { return m_nPos; }
    uint64_t GetLength() const override { return m_bytes.size(); }

    uint64_t Seek(int64_t lOff, uint32_t nFrom) override
    {
        const int64_t nBase = nFrom == begin     ? 0
                              : nFrom == current ? static_cast<int64_t>(m_nPos)
                                                 : static_cast<int64_t>(m_bytes.size());
        // A target before the start becomes 0, while one past the end is kept.
        m_nPos = static_cast<uint64_t>(std::max<int64_t>(0, nBase + lOff));
        return m_nPos;
    }

    uint32_t Read(void* lpBuf, uint32_t nCount) override
    {
        if (m_nPos >= m_bytes.size())
            return 0;
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(nCount, m_bytes.size() - m_nPos));
        std::memcpy(lpBuf, m_bytes.data() + m_nPos, n);
        m_nPos += n;
        // A read that starts at or past the end has already returned and is not counted.
        ++m_nReadCalls;
        return n;
    }

    uint32_t Write(const void* lpBuf, uint32_t nCount) override
    {
        if (m_bFailWrites)
            throw new vq::CFileException(vq::CFileException::diskFull, -1, m_strFileName);
        // Resizing fills a gap left by a seek past the end with zeros: with 4 bytes and position
        // 6, writing 2 gives 8 bytes, of which 4 and 5 are zero.
        if (m_nPos + nCount > m_bytes.size())
            m_bytes.resize(m_nPos + nCount);
        std::memcpy(m_bytes.data() + m_nPos, lpBuf, nCount);
        m_nPos += nCount;
        return nCount;
    }

    bool Flush() override { return true; }
    void Close() override {}
    void Abort() override {}

    std::vector<uint8_t> m_bytes;
    uint64_t m_nPos = 0;
    int m_nReadCalls = 0;
    bool m_bFailWrites = false;
};

} // namespace vq::test
