#pragma once
// Raw audio (interleaved signed 16-bit samples, no header) encoded into an MP3 file by LAME, as a
// progress job that can be cancelled. The parameters come from the MP3 export preferences.

#include <cstddef>
#include <cstdint>
#include <string>

struct lame_global_struct;

namespace vq {

class CProgressInterface;

// The byte order of the input samples: 0 big-endian (each sample swapped before encoding), any
// other value the machine's own.
struct MP3BitOrder
{
    uint32_t nOrder = 1;
};

class MP3Encoder
{
public:
    struct Parameters
    {
        int32_t nChannels = 2;
        int32_t nSampleRate = 44100;
        int32_t nBitRate = 64; // kbit/s
        int32_t nMode = 0;     // LAME's: 0 stereo, 1 joint stereo, 3 mono
        int32_t nQuality = 5;  // 0 best to 9 fastest
    };

    // The preferences' combo boxes, by their stored indexes.
    static constexpr uint32_t kPropChanneling = 8368;
    static constexpr uint32_t kPropBitrate = 8369;
    static constexpr uint32_t kPropQuality = 8370;
    // One read chunk holds this many sample frames.
    static constexpr int kChunkFrames = 8192;

    explicit MP3Encoder(MP3BitOrder order);
    ~MP3Encoder();
    MP3Encoder(const MP3Encoder&) = delete;
    MP3Encoder& operator=(const MP3Encoder&) = delete;

    // Logs the parameters and hands them to LAME; false when LAME refuses them.
    bool SetParameters(const Parameters& parameters);
    bool LoadParametersFromProperties();
    static Parameters ParametersFromProperties();
    // The text SetParameters logs.
    static std::string DescribeParameters(const Parameters& parameters);

    // Encodes the input from the byte offset on into the output, which replaces an old file
    // there only once it is whole. Nothing is made when either file cannot be opened; a cancel
    // keeps what was written, without the last frames and tags. False unless the whole file was
    // written (a full disk or a read-only folder leaves the old file as it was), and after a cancel.
    bool Encode(CProgressInterface* pProgress, const std::string& inputPath, const std::string& outputPath,
                int64_t nStartOffset);
    // The interleaved frames split into left and right (right silent for one channel), each
    // sample swapped for big-endian input.
    void PrepareChannelsSamples(const int16_t* pSamples, std::size_t nFrames, int16_t* pLeft, int16_t* pRight) const;

    // What LAME may give for that many frames at most: 1.25 x frames + 7,200 bytes.
    static std::size_t OutputBufferSize(std::size_t nFrames);

private:
    lame_global_struct* m_pLame;
    MP3BitOrder m_order;
};

} // namespace vq
