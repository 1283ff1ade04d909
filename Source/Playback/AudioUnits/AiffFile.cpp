/*
 * Writes an AIFF recording in which the caller's thread queues blocks of samples and a second
 * thread puts them into a temporary file. Create first writes a header with zero sizes, so that
 * the samples start behind it, and then starts the thread. Close ends the queue, waits for the
 * thread, rewrites the header with the final sizes, and commits or discards the file. The mutex
 * guards the queue and the ending flag, while the byte count and failure flag reach Close through
 * the join.
 */
#include "Playback/AudioUnits/AiffFile.h"

#include "Mac/MacMFC/IO/ReplacingFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vq {

namespace {

void PutBig32(uint8_t* p, uint32_t n)
{
    p[0] = static_cast<uint8_t>(n >> 24);
    p[1] = static_cast<uint8_t>(n >> 16);
    p[2] = static_cast<uint8_t>(n >> 8);
    p[3] = static_cast<uint8_t>(n);
}

void PutBig16(uint8_t* p, uint16_t n)
{
    p[0] = static_cast<uint8_t>(n >> 8);
    p[1] = static_cast<uint8_t>(n);
}

// The chunk sizes are 32-bit: the sound data stops growing before they overflow.
constexpr uint64_t kMostDataBytes = std::numeric_limits<uint32_t>::max() - CAiffFile::kHeaderSize;

} // namespace

std::unique_ptr<CAiffFile> CAiffFile::Create(const std::string& path, uint16_t nChannels, uint16_t nBitsPerSample,
                                             double dSampleRate)
{
    // Channels and sample bytes form a divisor later, so a zero must not get past here. The
    // negated comparison also turns away a NaN rate.
    if (nChannels == 0 || nBitsPerSample == 0 || nBitsPerSample % 8 != 0 || !(dSampleRate > 0.0))
        return nullptr;
    auto pTarget = std::make_unique<CReplacingFile>(path);
    std::FILE* pFile = pTarget->IsOpen() ? std::fopen(pTarget->GetTemporaryPath().c_str(), "wb") : nullptr;
    if (pFile == nullptr)
        return nullptr;
    std::unique_ptr<CAiffFile> pAiff(new CAiffFile(pFile, nChannels, nBitsPerSample, dSampleRate));
    pAiff->m_pTarget = std::move(pTarget);
    // The target has to be attached before this, because Close discards through it. No thread runs
    // yet, so Close skips the join.
    if (!pAiff->WriteHeader(0)) {
        pAiff->Close(false);
        return nullptr;
    }
    pAiff->m_writer = std::thread([p = pAiff.get()] { p->WriteLoop(); });
    return pAiff;
}

CAiffFile::CAiffFile(std::FILE* pFile, uint16_t nChannels, uint16_t nBitsPerSample, double dSampleRate)
    : m_pFile(pFile), m_nChannels(nChannels), m_nBitsPerSample(nBitsPerSample), m_dSampleRate(dSampleRate)
{}

CAiffFile::~CAiffFile()
{
    Close();
}

void CAiffFile::Append(const void* pData, uint32_t nBytes)
{
    if (pData == nullptr || nBytes == 0)
        return;
    const auto* p = static_cast<const uint8_t*>(pData);
    // Copied before the lock is taken: the caller may reuse its buffer at once, and the lock is
    // held just for the queue.
    std::vector<uint8_t> bytes(p, p + nBytes);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bEnding)
            return;
        m_queue.push_back(std::move(bytes));
    }
    m_signal.notify_one();
}

void CAiffFile::WriteLoop()
{
    const uint32_t nFrameBytes = static_cast<uint32_t>(m_nChannels) * (m_nBitsPerSample / 8);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_signal.wait(lock, [this] { return m_bEnding || !m_queue.empty(); });
        // Blocks still queued when the end is signalled are written first.
        if (m_queue.empty() && m_bEnding)
            return;
        std::vector<uint8_t> bytes = std::move(m_queue.front());
        m_queue.pop_front();
        // The disk write runs unlocked, otherwise Append would wait for it.
        lock.unlock();
        // Whole frames only, within what the sizes can tell.
        uint64_t nBytes = bytes.size() - bytes.size() % nFrameBytes;
        // With 4-byte frames and 6 bytes left below the limit, 4 are written and later blocks add
        // nothing.
        if (m_nDataBytes + nBytes > kMostDataBytes)
            nBytes = (kMostDataBytes - m_nDataBytes) / nFrameBytes * nFrameBytes;
        // After a failed write the remaining blocks are taken off the queue unwritten, so the join
        // in Close still ends.
        if (!m_bFailed && nBytes > 0) {
            if (std::fwrite(bytes.data(), 1, nBytes, m_pFile) == nBytes)
                m_nDataBytes += nBytes;
            else
                m_bFailed = true;
        }
        lock.lock();
    }
}

void CAiffFile::WriteExtended(double dValue, uint8_t* pOut)
{
    std::memset(pOut, 0, 10);
    if (!(dValue > 0.0) || !std::isfinite(dValue))
        return;
    int nExponent = 0;
    // For 44100 this gives about 0.6729 and exponent 16: the biased exponent is 16398 (0x400E) and
    // the mantissa 0xAC44 followed by zeros. A fraction of at least 0.5 sets the top bit, which
    // the 80-bit format stores explicitly.
    const double dMantissa = std::frexp(dValue, &nExponent); // in [0.5, 1)
    const uint16_t nBiased = static_cast<uint16_t>(nExponent - 1 + 16383);
    const uint64_t nBits = static_cast<uint64_t>(std::ldexp(dMantissa, 64));
    PutBig16(pOut, nBiased);
    for (int i = 0; i < 8; ++i)
        pOut[2 + i] = static_cast<uint8_t>(nBits >> (56 - 8 * i));
}

bool CAiffFile::WriteHeader(uint32_t nFrames)
{
    uint8_t header[kHeaderSize] = {};
    const uint32_t nData = static_cast<uint32_t>(m_nDataBytes);
    std::memcpy(header, "FORM", 4);
    // Counts everything behind the first 8 bytes. With 176400 data bytes, one second of 16-bit
    // stereo at 44,100 Hz, this is 176446 and the SSND size 176408.
    PutBig32(header + 4, static_cast<uint32_t>(kHeaderSize - 8) + nData);
    std::memcpy(header + 8, "AIFF", 4);
    std::memcpy(header + 12, "COMM", 4);
    PutBig32(header + 16, 18);
    PutBig16(header + 20, m_nChannels);
    PutBig32(header + 22, nFrames);
    PutBig16(header + 26, m_nBitsPerSample);
    WriteExtended(m_dSampleRate, header + 28);
    std::memcpy(header + 38, "SSND", 4);
    PutBig32(header + 42, 8 + nData);
    // Offset and block size 0.
    return std::fseek(m_pFile, 0, SEEK_SET) == 0 && std::fwrite(header, 1, kHeaderSize, m_pFile) == kHeaderSize;
}

bool CAiffFile::Close(bool bKeep)
{
    // A repeated call, such as the destructor's, returns the first outcome whatever bKeep says.
    if (m_bClosed)
        return !m_bFailed;
    m_bClosed = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bEnding = true;
    }
    m_signal.notify_one();
    if (m_writer.joinable())
        m_writer.join();
    const uint32_t nFrameBytes = static_cast<uint32_t>(m_nChannels) * (m_nBitsPerSample / 8);
    // Must follow the join: the byte count is final only then, and the seek to the start would
    // misplace blocks still being written.
    if (!WriteHeader(static_cast<uint32_t>(m_nDataBytes / nFrameBytes)))
        m_bFailed = true;
    if (std::fclose(m_pFile) != 0)
        m_bFailed = true;
    m_pFile = nullptr;
    if (!bKeep)
        m_bFailed = true;
    if (m_bFailed || !m_pTarget->Commit()) {
        m_pTarget->Discard();
        m_bFailed = true;
    }
    return !m_bFailed;
}

} // namespace vq
