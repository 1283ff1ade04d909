/*
 * Wraps one platform audio converter, created for a fixed pair of stream formats and disposed of
 * with the object. Raw buffers go straight through to the converter, while the list version writes
 * into an output buffer owned by the object, which grows on demand and is reused. The list it
 * returns belongs to the object too, and the next conversion overwrites it.
 */
#include "Mac/MacOthers/System/MacAudioConverter.h"
#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QtDebug>

namespace vq {

CMacAudioConverter::CMacAudioConverter(const AudioStreamBasicDescription* pSourceFormat,
                                       const AudioStreamBasicDescription* pDestinationFormat)
{
    m_outputList.mNumberBuffers = 1;
    // Leaves the output buffer unallocated, which the list version of ConvertBuffer() tests before
    // it converts.
    if (pSourceFormat == nullptr || pDestinationFormat == nullptr)
        return;
    m_outputData = std::make_unique<uint8_t[]>(kInitialCapacity);
    m_outputList.mBuffers[0].mNumberChannels = pDestinationFormat->mChannelsPerFrame;
    m_outputList.mBuffers[0].mDataByteSize = 0;
    m_outputList.mBuffers[0].mData = m_outputData.get();
    m_nSourceBytesPerFrame = pSourceFormat->mBytesPerFrame;
    m_nDestinationBytesPerFrame = pDestinationFormat->mBytesPerFrame;
    m_nDestinationChannels = pDestinationFormat->mChannelsPerFrame;
    const OSStatus status = AudioConverterNew(pSourceFormat, pDestinationFormat, &m_converter);
    if (status != noErr) {
        // A null converter marks the failed creation for the methods below and keeps the
        // destructor from disposing of it.
        m_converter = nullptr;
        qCWarning(lcCore, "Audio converter not created (status %d)", static_cast<int>(status));
    }
}

CMacAudioConverter::~CMacAudioConverter()
{
    if (m_converter != nullptr)
        AudioConverterDispose(m_converter);
}

bool CMacAudioConverter::GetProperty(AudioConverterPropertyID propertyID, uint32_t* pSize, void* pData)
{
    if (m_converter == nullptr)
        return false;
    return AudioConverterGetProperty(m_converter, propertyID, pSize, pData) == noErr;
}

// pOutputSize holds the room at pOutput on entry and the number of bytes written on return.
OSStatus CMacAudioConverter::ConvertBuffer(uint32_t nInputSize, const void* pInput, uint32_t* pOutputSize,
                                           void* pOutput)
{
    if (m_converter == nullptr)
        return kAudio_ParamError;
    return AudioConverterConvertBuffer(m_converter, nInputSize, pInput, pOutputSize, pOutput);
}

AudioBufferList* CMacAudioConverter::ConvertBuffer(const AudioBufferList* pInput)
{
    // Only input with exactly one buffer is converted. The returned pointer is never null, even
    // here.
    if (pInput == nullptr || pInput->mNumberBuffers != 1 || !m_outputData)
        return &m_outputList;
    const AudioBuffer& input = pInput->mBuffers[0];
    AudioBuffer& output = m_outputList.mBuffers[0];

    // A zero frame size describes no frames at all.
    const uint32_t nOutputBytes =
        m_nSourceBytesPerFrame == 0 ? 0 : input.mDataByteSize / m_nSourceBytesPerFrame * m_nDestinationBytesPerFrame;
    if (nOutputBytes > m_nCapacity) {
        m_outputData = std::make_unique<uint8_t[]>(nOutputBytes);
        m_nCapacity = nOutputBytes;
        // The assignment above freed the old block, so the list must point at the new one. Old
        // samples are not carried over.
        output.mData = m_outputData.get();
    }
    output.mNumberChannels = m_nDestinationChannels;
    // Tells the converter how much room it has; the call then replaces it with the size produced.
    output.mDataByteSize = nOutputBytes;
    if (m_converter == nullptr
        || AudioConverterConvertBuffer(m_converter, input.mDataByteSize, input.mData, &output.mDataByteSize,
                                       output.mData)
               != noErr) {
        // Nothing was converted: the buffer's old bytes are no part of this conversion.
        output.mDataByteSize = 0;
    }
    return &m_outputList;
}

} // namespace vq
