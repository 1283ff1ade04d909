#pragma once
// Stream descriptions and sample bytes for the audio converter tests.

#include "Mac/MacOthers/System/CoreAudioTypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vq::test {

// Interleaved, packed linear PCM.
inline AudioStreamBasicDescription PcmFormat(AudioFormatFlags flags, uint32_t bytesPerSample, uint32_t channels,
                                             double sampleRate = 44100.0)
{
    AudioStreamBasicDescription format{};
    format.mSampleRate = sampleRate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = flags | kAudioFormatFlagIsPacked;
    format.mBytesPerPacket = bytesPerSample * channels;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = bytesPerSample * channels;
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = bytesPerSample * 8;
    return format;
}

// What the audio output renders and what the AIFF file holds.
inline AudioStreamBasicDescription RenderFormat()
{
    return PcmFormat(kAudioFormatFlagIsFloat, 4, 2);
}
inline AudioStreamBasicDescription AiffFormat()
{
    return PcmFormat(kAudioFormatFlagIsBigEndian | kAudioFormatFlagIsSignedInteger, 2, 2);
}

// Native-endian 32-bit floats as bytes.
inline std::vector<uint8_t> FloatBytes(const std::vector<float>& samples)
{
    std::vector<uint8_t> bytes(samples.size() * sizeof(float));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

} // namespace vq::test
