#pragma once
// The platform's audio converter interface, on a converter of our own for interleaved linear
// PCM: float (32 or 64 bits) and integer samples (8, 16, 24 or 32 bits, signed or unsigned),
// either byte order, any channel counts at one sample rate. Channels map one to one; a
// destination with more channels repeats the source channels in turn, a mono destination
// takes their average. Float samples outside -1 to 1 are clipped when they become integers.

#include "Mac/MacOthers/System/CoreAudioTypes.h"

#include <cstdint>

namespace vq {

struct OpaqueAudioConverter;
using AudioConverterRef = OpaqueAudioConverter*;
using AudioConverterPropertyID = uint32_t;

// Properties that GetProperty answers: the two stream descriptions.
constexpr AudioConverterPropertyID kAudioConverterCurrentInputStreamDescription = 0x61636964;  // 'acid'
constexpr AudioConverterPropertyID kAudioConverterCurrentOutputStreamDescription = 0x61636F64; // 'acod'

constexpr OSStatus kAudioConverterErr_FormatNotSupported = 0x666D743F;   // 'fmt?'
constexpr OSStatus kAudioConverterErr_PropertyNotSupported = 0x70726F70; // 'prop'
constexpr OSStatus kAudioConverterErr_BadPropertySizeError = 0x2173697A; // '!siz'

// Makes a converter between two stream descriptions it can convert between; a format it
// cannot convert (another format than linear PCM, non-interleaved buffers, a frame layout that
// does not add up, two sample rates) gives kAudioConverterErr_FormatNotSupported.
OSStatus AudioConverterNew(const AudioStreamBasicDescription* pSourceFormat,
                           const AudioStreamBasicDescription* pDestinationFormat, AudioConverterRef* pConverter);
OSStatus AudioConverterDispose(AudioConverterRef converter);
// *pSize holds the room of pData on entry and the bytes written on return.
OSStatus AudioConverterGetProperty(AudioConverterRef converter, AudioConverterPropertyID propertyID, uint32_t* pSize,
                                   void* pData);
// Converts the whole frames of the input that fit the output's room (*pOutputSize on entry);
// *pOutputSize holds the bytes produced on return.
OSStatus AudioConverterConvertBuffer(AudioConverterRef converter, uint32_t nInputSize, const void* pInput,
                                     uint32_t* pOutputSize, void* pOutput);

} // namespace vq
