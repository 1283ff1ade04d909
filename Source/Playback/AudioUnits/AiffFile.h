#pragma once
// An AIFF file being written: a FORM container with the common chunk (channels, frames, sample
// size, the sample rate as an 80-bit extended number) and the sound-data chunk of big-endian
// signed samples. Frames handed to Append are queued and written by a thread of the file's own,
// so the caller never waits for the disk; Close writes what is queued and then the sizes. The
// frames go to a temporary sibling that replaces an old file at the path only when the whole
// recording reached the disk.

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vq {

class CReplacingFile;

class CAiffFile
{
public:
    static constexpr std::size_t kHeaderSize = 54;

    // None when the file cannot be created.
    static std::unique_ptr<CAiffFile> Create(const std::string& path, uint16_t nChannels, uint16_t nBitsPerSample,
                                             double dSampleRate);
    ~CAiffFile();
    CAiffFile(const CAiffFile&) = delete;
    CAiffFile& operator=(const CAiffFile&) = delete;

    // Whole frames of big-endian samples, as many bytes as frames × channels × sample bytes.
    void Append(const void* pData, uint32_t nBytes);
    // False when a write failed, or when bKeep is false (a cancelled recording): an old file at
    // the path then stays as it was.
    bool Close(bool bKeep = true);

    // The 10-byte extended (80-bit) number of a sample rate, big-endian.
    static void WriteExtended(double dValue, uint8_t* pOut);

private:
    CAiffFile(std::FILE* pFile, uint16_t nChannels, uint16_t nBitsPerSample, double dSampleRate);
    void WriteLoop();
    bool WriteHeader(uint32_t nFrames);

    std::unique_ptr<CReplacingFile> m_pTarget;
    std::FILE* m_pFile;
    uint16_t m_nChannels;
    uint16_t m_nBitsPerSample;
    double m_dSampleRate;
    uint64_t m_nDataBytes = 0;
    bool m_bFailed = false;
    bool m_bClosed = false;

    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::deque<std::vector<uint8_t>> m_queue;
    bool m_bEnding = false;
    std::thread m_writer;
};

} // namespace vq
