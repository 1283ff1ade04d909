#pragma once
// Converts rendered sample buffers from one stream format into another for the audio file
// writers. The converter keeps one output buffer, which starts at 2048 bytes and grows to the
// largest conversion asked of it; its one-buffer list is the answer of every conversion.

#include "Mac/MacOthers/System/AudioConverter.h"
#include "Mac/MacOthers/System/CoreAudioTypes.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMacAudioConverter
{
public:
    static constexpr uint32_t kInitialCapacity = 2048;

    // Without either description there is no output buffer and no converter, and every later
    // call does nothing. A pair of formats the converter cannot convert leaves it without
    // converter: conversions then produce nothing.
    CMacAudioConverter(const AudioStreamBasicDescription* pSourceFormat,
                       const AudioStreamBasicDescription* pDestinationFormat);
    ~CMacAudioConverter();
    CMacAudioConverter(const CMacAudioConverter&) = delete;
    CMacAudioConverter& operator=(const CMacAudioConverter&) = delete;

    // False without converter or when the converter refuses.
    bool GetProperty(AudioConverterPropertyID propertyID, uint32_t* pSize, void* pData);
    // The platform conversion on caller buffers; kAudio_ParamError without converter.
    OSStatus ConvertBuffer(uint32_t nInputSize, const void* pInput, uint32_t* pOutputSize, void* pOutput);
    // Converts a list of exactly one interleaved buffer into the output buffer, sized input
    // bytes / source bytes per frame × destination bytes per frame, and returns the output
    // list, whose size holds what was produced. Any other list leaves the output unchanged.
    AudioBufferList* ConvertBuffer(const AudioBufferList* pInput);

    bool HasConverter() const { return m_converter != nullptr; }
    uint32_t GetCapacity() const { return m_nCapacity; }

private:
    AudioConverterRef m_converter = nullptr;
    AudioBufferList m_outputList{};
    std::unique_ptr<uint8_t[]> m_outputData;
    uint32_t m_nCapacity = kInitialCapacity;
    uint32_t m_nSourceBytesPerFrame = 0;
    uint32_t m_nDestinationBytesPerFrame = 0;
    uint32_t m_nDestinationChannels = 0;
};

} // namespace vq
