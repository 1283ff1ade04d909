#include "Mac/MacOthers/System/AudioConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vq {

namespace {

// How one sample of a stream lies in memory.
struct SampleLayout
{
    uint32_t nChannels = 0;
    uint32_t nBytesPerFrame = 0;
    uint32_t nBytesPerSample = 0;
    bool bFloat = false;
    bool bSigned = false;
    bool bBigEndian = false;
};

bool DescribeSamples(const AudioStreamBasicDescription& format, SampleLayout& layout)
{
    if (format.mFormatID != kAudioFormatLinearPCM || (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) != 0)
        return false;
    if (format.mChannelsPerFrame == 0 || format.mBytesPerFrame == 0 || format.mFramesPerPacket != 1
        || format.mBytesPerPacket != format.mBytesPerFrame || format.mBytesPerFrame % format.mChannelsPerFrame != 0)
        return false;
    layout.nChannels = format.mChannelsPerFrame;
    layout.nBytesPerFrame = format.mBytesPerFrame;
    layout.nBytesPerSample = format.mBytesPerFrame / format.mChannelsPerFrame;
    layout.bFloat = (format.mFormatFlags & kAudioFormatFlagIsFloat) != 0;
    layout.bSigned = (format.mFormatFlags & kAudioFormatFlagIsSignedInteger) != 0;
    layout.bBigEndian = (format.mFormatFlags & kAudioFormatFlagIsBigEndian) != 0;
    // Samples fill their bytes: no padding bits to place.
    if (format.mBitsPerChannel != layout.nBytesPerSample * 8)
        return false;
    if (layout.bFloat)
        return layout.nBytesPerSample == 4 || layout.nBytesPerSample == 8;
    return layout.nBytesPerSample >= 1 && layout.nBytesPerSample <= 4;
}

uint64_t ReadWord(const uint8_t* p, uint32_t nBytes, bool bBigEndian)
{
    uint64_t nWord = 0;
    for (uint32_t i = 0; i < nBytes; ++i) {
        const uint32_t nIndex = bBigEndian ? i : nBytes - 1 - i;
        nWord = (nWord << 8) | p[nIndex];
    }
    return nWord;
}

void WriteWord(uint8_t* p, uint32_t nBytes, bool bBigEndian, uint64_t nWord)
{
    for (uint32_t i = 0; i < nBytes; ++i) {
        const uint32_t nIndex = bBigEndian ? nBytes - 1 - i : i;
        p[nIndex] = static_cast<uint8_t>(nWord & 0xFF);
        nWord >>= 8;
    }
}

// A sample as a value from -1 to just below 1 (floats pass unchanged).
double DecodeSample(const uint8_t* p, const SampleLayout& layout)
{
    const uint64_t nWord = ReadWord(p, layout.nBytesPerSample, layout.bBigEndian);
    if (layout.bFloat) {
        if (layout.nBytesPerSample == 4) {
            const auto nBits = static_cast<uint32_t>(nWord);
            float fValue;
            std::memcpy(&fValue, &nBits, sizeof(fValue));
            return fValue;
        }
        double dValue;
        std::memcpy(&dValue, &nWord, sizeof(dValue));
        return dValue;
    }
    const uint32_t nBits = layout.nBytesPerSample * 8;
    const int64_t nHalf = int64_t{1} << (nBits - 1);
    int64_t nValue = static_cast<int64_t>(nWord);
    if (layout.bSigned) {
        if (nValue >= nHalf)
            nValue -= nHalf * 2;
    } else {
        nValue -= nHalf;
    }
    return static_cast<double>(nValue) / static_cast<double>(nHalf);
}

void EncodeSample(uint8_t* p, const SampleLayout& layout, double dValue)
{
    if (layout.bFloat) {
        if (layout.nBytesPerSample == 4) {
            const auto fValue = static_cast<float>(dValue);
            uint32_t nBits;
            std::memcpy(&nBits, &fValue, sizeof(nBits));
            WriteWord(p, 4, layout.bBigEndian, nBits);
        } else {
            uint64_t nBits;
            std::memcpy(&nBits, &dValue, sizeof(nBits));
            WriteWord(p, 8, layout.bBigEndian, nBits);
        }
        return;
    }
    const uint32_t nBits = layout.nBytesPerSample * 8;
    const int64_t nHalf = int64_t{1} << (nBits - 1);
    double dScaled = std::isnan(dValue) ? 0.0 : std::nearbyint(dValue * static_cast<double>(nHalf));
    dScaled = std::clamp(dScaled, static_cast<double>(-nHalf), static_cast<double>(nHalf - 1));
    int64_t nValue = static_cast<int64_t>(dScaled);
    if (!layout.bSigned)
        nValue += nHalf;
    WriteWord(p, layout.nBytesPerSample, layout.bBigEndian, static_cast<uint64_t>(nValue));
}

} // namespace

struct OpaqueAudioConverter
{
    AudioStreamBasicDescription source;
    AudioStreamBasicDescription destination;
    SampleLayout sourceLayout;
    SampleLayout destinationLayout;
};

OSStatus AudioConverterNew(const AudioStreamBasicDescription* pSourceFormat,
                           const AudioStreamBasicDescription* pDestinationFormat, AudioConverterRef* pConverter)
{
    if (pSourceFormat == nullptr || pDestinationFormat == nullptr || pConverter == nullptr)
        return kAudio_ParamError;
    SampleLayout sourceLayout;
    SampleLayout destinationLayout;
    if (!DescribeSamples(*pSourceFormat, sourceLayout) || !DescribeSamples(*pDestinationFormat, destinationLayout)
        || pSourceFormat->mSampleRate != pDestinationFormat->mSampleRate)
        return kAudioConverterErr_FormatNotSupported;
    *pConverter = new OpaqueAudioConverter{*pSourceFormat, *pDestinationFormat, sourceLayout, destinationLayout};
    return noErr;
}

OSStatus AudioConverterDispose(AudioConverterRef converter)
{
    if (converter == nullptr)
        return kAudio_ParamError;
    delete converter;
    return noErr;
}

OSStatus AudioConverterGetProperty(AudioConverterRef converter, AudioConverterPropertyID propertyID, uint32_t* pSize,
                                   void* pData)
{
    if (converter == nullptr || pSize == nullptr || pData == nullptr)
        return kAudio_ParamError;
    const AudioStreamBasicDescription* pFormat = nullptr;
    if (propertyID == kAudioConverterCurrentInputStreamDescription)
        pFormat = &converter->source;
    else if (propertyID == kAudioConverterCurrentOutputStreamDescription)
        pFormat = &converter->destination;
    else
        return kAudioConverterErr_PropertyNotSupported;
    if (*pSize < sizeof(AudioStreamBasicDescription))
        return kAudioConverterErr_BadPropertySizeError;
    std::memcpy(pData, pFormat, sizeof(AudioStreamBasicDescription));
    *pSize = sizeof(AudioStreamBasicDescription);
    return noErr;
}

OSStatus AudioConverterConvertBuffer(AudioConverterRef converter, uint32_t nInputSize, const void* pInput,
                                     uint32_t* pOutputSize, void* pOutput)
{
    if (converter == nullptr || pOutputSize == nullptr || (nInputSize > 0 && pInput == nullptr)
        || (*pOutputSize > 0 && pOutput == nullptr))
        return kAudio_ParamError;
    const SampleLayout& in = converter->sourceLayout;
    const SampleLayout& out = converter->destinationLayout;
    const uint32_t nFrames = std::min(nInputSize / in.nBytesPerFrame, *pOutputSize / out.nBytesPerFrame);

    const auto* pSource = static_cast<const uint8_t*>(pInput);
    auto* pDestination = static_cast<uint8_t*>(pOutput);
    std::vector<double> frame(in.nChannels);
    for (uint32_t f = 0; f < nFrames; ++f) {
        const uint8_t* pFrameIn = pSource + static_cast<size_t>(f) * in.nBytesPerFrame;
        for (uint32_t c = 0; c < in.nChannels; ++c)
            frame[c] = DecodeSample(pFrameIn + static_cast<size_t>(c) * in.nBytesPerSample, in);

        uint8_t* pFrameOut = pDestination + static_cast<size_t>(f) * out.nBytesPerFrame;
        if (out.nChannels == 1 && in.nChannels > 1) {
            double dSum = 0.0;
            for (const double dSample : frame)
                dSum += dSample;
            EncodeSample(pFrameOut, out, dSum / in.nChannels);
            continue;
        }
        for (uint32_t c = 0; c < out.nChannels; ++c)
            EncodeSample(pFrameOut + static_cast<size_t>(c) * out.nBytesPerSample, out, frame[c % in.nChannels]);
    }
    *pOutputSize = nFrames * out.nBytesPerFrame;
    return noErr;
}

} // namespace vq
