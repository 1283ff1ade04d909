/*
 * Drives the converter through its C-style calls: create it from two stream descriptions, convert
 * a byte buffer, read a property, dispose of it. One table runs byte-exact conversions through the
 * Convert helper, and another checks that unsupported formats are refused already at creation. The
 * remaining tests cover an output buffer that is too short for the input and the size rules of
 * property reads. Samples are written as raw bytes, so the expected values also pin the byte
 * order.
 */
#include "Mac/MacOthers/System/AudioConverter.h"

#include "Support/AudioFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using vq::test::FloatBytes;
using vq::test::PcmFormat;

constexpr vq::AudioFormatFlags kFloat = vq::kAudioFormatFlagIsFloat;
constexpr vq::AudioFormatFlags kSigned = vq::kAudioFormatFlagIsSignedInteger;
constexpr vq::AudioFormatFlags kBig = vq::kAudioFormatFlagIsBigEndian;

// Converts all of the input with enough room for it.
Bytes Convert(const vq::AudioStreamBasicDescription& from, const vq::AudioStreamBasicDescription& to,
              const Bytes& input)
{
    vq::AudioConverterRef converter = nullptr;
    EXPECT_EQ(vq::AudioConverterNew(&from, &to, &converter), vq::noErr);
    if (converter == nullptr)
        return {};
    // Eight times the input suffices even for 8-bit mono going to 32-bit stereo, where 1 byte
    // becomes 8. The extra 16 bytes keep the buffer non-empty when the input is empty.
    Bytes output(input.size() * 8 + 16, 0xEE);
    // This goes in as the room in bytes and comes back as the bytes written, which is why the
    // buffer is cut to it afterwards.
    uint32_t nOutput = static_cast<uint32_t>(output.size());
    EXPECT_EQ(vq::AudioConverterConvertBuffer(converter, static_cast<uint32_t>(input.size()), input.data(), &nOutput,
                                              output.data()),
              vq::noErr);
    vq::AudioConverterDispose(converter);
    output.resize(nOutput);
    return output;
}

TEST(AudioConverterTest, SampleFormatsByteOrdersAndChannels)
{
    struct Case
    {
        const char* what;
        vq::AudioStreamBasicDescription from;
        vq::AudioStreamBasicDescription to;
        Bytes input;
        // Samples stand in the target's byte order: the 24-bit value 0x800001 widens to
        // 0x80000100, which is 00 01 00 80 in little-endian.
        Bytes expected;
    };
    // Float samples scale by 32768 and are clipped: 0.5 gives 0x4000, -1.0 gives 0x8000, and both
    // 1.0 and 2.0 end at 0x7FFF. Unsigned 8-bit samples are centred on 0x80, so 0x80 becomes 0,
    // 0x00 becomes 0x8000 and 0xFF becomes 0x7F00.
    const Case cases[] = {
        {"float stereo to big-endian 16-bit",
         PcmFormat(kFloat, 4, 2),
         PcmFormat(kSigned | kBig, 2, 2),
         FloatBytes({0.5f, -1.0f, 1.0f, 2.0f}),
         {0x40, 0x00, 0x80, 0x00, 0x7F, 0xFF, 0x7F, 0xFF}},
        {"float to little-endian 16-bit",
         PcmFormat(kFloat, 4, 1),
         PcmFormat(kSigned, 2, 1),
         FloatBytes({-0.5f, -2.0f}),
         {0x00, 0xC0, 0x00, 0x80}},
        {"16-bit byte order swap",
         PcmFormat(kSigned, 2, 1),
         PcmFormat(kSigned | kBig, 2, 1),
         {0x34, 0x12, 0xFF, 0xFF},
         {0x12, 0x34, 0xFF, 0xFF}},
        {"unsigned 8-bit to signed 16-bit",
         PcmFormat(0, 1, 1),
         PcmFormat(kSigned, 2, 1),
         {0x80, 0x00, 0xFF},
         {0x00, 0x00, 0x00, 0x80, 0x00, 0x7F}},
        {"big-endian 24-bit to little-endian 32-bit",
         PcmFormat(kSigned | kBig, 3, 1),
         PcmFormat(kSigned, 4, 1),
         {0x80, 0x00, 0x01, 0x12, 0x34, 0x56},
         {0x00, 0x01, 0x00, 0x80, 0x00, 0x56, 0x34, 0x12}},
        {"mono to stereo repeats the channel",
         PcmFormat(kSigned, 2, 1),
         PcmFormat(kSigned, 2, 2),
         {0x01, 0x02},
         {0x01, 0x02, 0x01, 0x02}},
        {"stereo to mono averages",
         PcmFormat(kSigned, 2, 2),
         PcmFormat(kSigned, 2, 1),
         {0x00, 0x10, 0x00, 0x30},
         {0x00, 0x20}},
        {"16-bit to float and back",
         PcmFormat(kSigned, 2, 1),
         PcmFormat(kFloat, 4, 1),
         {0x00, 0xC0},
         FloatBytes({-0.5f})},
        {"partial frame left out",
         PcmFormat(kSigned, 2, 2),
         PcmFormat(kSigned, 2, 2),
         {0x01, 0x00, 0x02, 0x00, 0x03},
         {0x01, 0x00, 0x02, 0x00}},
    };
    // The rows on channels and frames work on whole frames: 0x1000 and 0x3000 average to 0x2000,
    // and 5 bytes of 4-byte frames yield one frame, with the odd byte dropped without an error.
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.from, c.to, c.input), c.expected) << c.what;
}

TEST(AudioConverterTest, OutputRoomLimitsTheFramesConverted)
{
    const auto from = PcmFormat(kSigned, 2, 1);
    const auto to = PcmFormat(kSigned | kBig, 2, 1);
    vq::AudioConverterRef converter = nullptr;
    ASSERT_EQ(vq::AudioConverterNew(&from, &to, &converter), vq::noErr);
    const Bytes input = {1, 0, 2, 0, 3, 0};
    Bytes output(5, 0xEE);
    // Five bytes hold two whole 2-byte frames. The third input frame is not converted, the size
    // comes back as 4, and the fifth byte must keep its 0xEE filler; the call still succeeds.
    uint32_t nOutput = 5;
    EXPECT_EQ(vq::AudioConverterConvertBuffer(converter, 6, input.data(), &nOutput, output.data()), vq::noErr);
    EXPECT_EQ(nOutput, 4u);
    EXPECT_EQ(output, (Bytes{0, 1, 0, 2, 0xEE}));
    vq::AudioConverterDispose(converter);
}

TEST(AudioConverterTest, FormatsItCannotConvertAreRefused)
{
    auto other = PcmFormat(kSigned, 2, 2);
    other.mFormatID = 0x2E6D7033; // '.mp3'
    auto planar = PcmFormat(kSigned, 2, 2);
    planar.mFormatFlags |= vq::kAudioFormatFlagIsNonInterleaved;
    auto padded = PcmFormat(kSigned, 4, 2);
    // Each sample now has 24 valid bits in a 4-byte slot, so the sample width no longer follows
    // from the frame size.
    padded.mBitsPerChannel = 24;
    auto zeroFrame = PcmFormat(kSigned, 2, 2);
    zeroFrame.mBytesPerFrame = 0;
    zeroFrame.mBytesPerPacket = 0;
    auto unevenFrame = PcmFormat(kSigned, 2, 2);
    // Two 16-bit channels take 4 bytes, so a 5-byte frame cannot be split into whole samples.
    unevenFrame.mBytesPerFrame = 5;
    unevenFrame.mBytesPerPacket = 5;

    struct Case
    {
        const char* what;
        vq::AudioStreamBasicDescription from;
        vq::AudioStreamBasicDescription to;
    };
    // Each row but the last has one description that is refused by itself. In the last, both sides
    // are plain 16-bit stereo and only the differing rates rule the pair out.
    const Case cases[] = {
        {"not linear PCM", other, PcmFormat(kSigned, 2, 2)},
        {"non-interleaved", planar, PcmFormat(kSigned, 2, 2)},
        {"padded samples", padded, PcmFormat(kSigned, 2, 2)},
        {"zero frame size", zeroFrame, PcmFormat(kSigned, 2, 2)},
        {"frame not whole samples", unevenFrame, PcmFormat(kSigned, 2, 2)},
        {"16-bit float", PcmFormat(kFloat, 2, 2), PcmFormat(kSigned, 2, 2)},
        {"two sample rates", PcmFormat(kSigned, 2, 2, 44100.0), PcmFormat(kSigned, 2, 2, 48000.0)},
    };
    for (const Case& c : cases) {
        vq::AudioConverterRef converter = nullptr;
        EXPECT_EQ(vq::AudioConverterNew(&c.from, &c.to, &converter), vq::kAudioConverterErr_FormatNotSupported)
            << c.what;
        // A refusal must leave the handle null, so the loop has nothing to dispose of.
        EXPECT_EQ(converter, nullptr) << c.what;
    }
}

TEST(AudioConverterTest, PropertiesAreTheTwoDescriptions)
{
    const auto from = vq::test::RenderFormat();
    const auto to = vq::test::AiffFormat();
    vq::AudioConverterRef converter = nullptr;
    ASSERT_EQ(vq::AudioConverterNew(&from, &to, &converter), vq::noErr);

    vq::AudioStreamBasicDescription answer{};
    uint32_t nSize = sizeof(answer);
    ASSERT_EQ(
        vq::AudioConverterGetProperty(converter, vq::kAudioConverterCurrentOutputStreamDescription, &nSize, &answer),
        vq::noErr);
    EXPECT_EQ(nSize, sizeof(answer));
    EXPECT_EQ(answer.mFormatFlags, to.mFormatFlags);
    ASSERT_EQ(
        vq::AudioConverterGetProperty(converter, vq::kAudioConverterCurrentInputStreamDescription, &nSize, &answer),
        vq::noErr);
    EXPECT_EQ(answer.mFormatFlags, from.mFormatFlags);

    // One byte short of the structure is refused for its size, even though the property itself is
    // known.
    nSize = sizeof(answer) - 1;
    EXPECT_EQ(
        vq::AudioConverterGetProperty(converter, vq::kAudioConverterCurrentInputStreamDescription, &nSize, &answer),
        vq::kAudioConverterErr_BadPropertySizeError);
    // The full size is restored so that the unknown property, not the size, is what causes the
    // refusal.
    nSize = sizeof(answer);
    EXPECT_EQ(vq::AudioConverterGetProperty(converter, 0x70726D6D, &nSize, &answer),
              vq::kAudioConverterErr_PropertyNotSupported);
    vq::AudioConverterDispose(converter);
}

} // namespace
