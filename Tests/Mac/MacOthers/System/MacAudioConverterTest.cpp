/*
 * Drives one converter object through its list-based and direct conversions, from 32-bit float
 * samples to big-endian 16-bit ones. The list form hands back a list that the converter keeps
 * between calls, so its contents and capacity depend on what was converted before. The tests read
 * that state after good, refused and impossible input. Converters built without usable
 * descriptions must still answer calls, with empty output, false or an error code.
 */
#include "Mac/MacOthers/System/MacAudioConverter.h"

#include "Support/AudioFormats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vq::CMacAudioConverter;

// A one-buffer list over caller bytes.
vq::AudioBufferList OneBuffer(std::vector<uint8_t>& bytes, uint32_t channels = 2)
{
    vq::AudioBufferList list{};
    list.mNumberBuffers = 1;
    list.mBuffers[0].mNumberChannels = channels;
    list.mBuffers[0].mDataByteSize = static_cast<uint32_t>(bytes.size());
    // The list only borrows this memory, so the vector must outlive it and must not be resized
    // while the list is in use.
    list.mBuffers[0].mData = bytes.data();
    return list;
}

TEST(MacAudioConverterTest, RenderedBuffersBecomeFileSamplesOfHalfTheSize)
{
    const auto render = vq::test::RenderFormat();
    const auto file = vq::test::AiffFormat();
    CMacAudioConverter converter(&render, &file);
    ASSERT_TRUE(converter.HasConverter());

    struct Case
    {
        uint32_t inputBytes;
        uint32_t outputBytes;
        uint32_t capacity;
    };
    // The output buffer grows to the largest conversion and keeps that size.
    const Case cases[] = {
        {1024, 512, 2048}, {8192, 4096, 4096}, {2048, 1024, 4096}, {6000, 3000, 4096}, {16384, 8192, 8192},
    };
    // One converter serves all cases, so their order matters: 2048 bytes yield only 1024, yet the
    // capacity stays at the 4096 left by the 8192-byte case. 6000 bytes yield 3000 and still fit;
    // 16384 yield 8192 and force growth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputBytes);
        std::vector<float> samples(c.inputBytes / sizeof(float), 0.25f);
        std::vector<uint8_t> bytes = vq::test::FloatBytes(samples);
        const vq::AudioBufferList input = OneBuffer(bytes);
        const vq::AudioBufferList* pOutput = converter.ConvertBuffer(&input);
        ASSERT_NE(pOutput, nullptr);
        ASSERT_EQ(pOutput->mNumberBuffers, 1u);
        EXPECT_EQ(pOutput->mBuffers[0].mNumberChannels, 2u);
        EXPECT_EQ(pOutput->mBuffers[0].mDataByteSize, c.outputBytes);
        EXPECT_EQ(converter.GetCapacity(), c.capacity);
        const auto* pData = static_cast<const uint8_t*>(pOutput->mBuffers[0].mData);
        // 0.25 is 0x2000 as a big-endian 16-bit sample.
        EXPECT_EQ(pData[0], 0x20);
        // Checking the last sample as well shows that the conversion ran to the end of the buffer.
        EXPECT_EQ(pData[c.outputBytes - 1], 0x00);
        EXPECT_EQ(pData[c.outputBytes - 2], 0x20);
    }
}

TEST(MacAudioConverterTest, OnlyListsOfOneBufferAreConverted)
{
    const auto render = vq::test::RenderFormat();
    const auto file = vq::test::AiffFormat();
    CMacAudioConverter converter(&render, &file);
    std::vector<uint8_t> bytes = vq::test::FloatBytes(std::vector<float>(16, 0.5f));
    vq::AudioBufferList input = OneBuffer(bytes);
    // 16 floats are 64 bytes, which become 32 bytes of 16-bit samples.
    ASSERT_EQ(converter.ConvertBuffer(&input)->mBuffers[0].mDataByteSize, 32u);

    input.mNumberBuffers = 2;
    // Converting these 8 bytes would give 4, so a size still at 32 below proves that the earlier
    // output was left alone.
    input.mBuffers[0].mDataByteSize = 8;
    EXPECT_EQ(converter.ConvertBuffer(&input)->mBuffers[0].mDataByteSize, 32u);
    EXPECT_EQ(converter.ConvertBuffer(nullptr)->mBuffers[0].mDataByteSize, 32u);
}

TEST(MacAudioConverterTest, WithoutDescriptionsNothingIsMade)
{
    const auto file = vq::test::AiffFormat();
    // One missing description is enough to leave the object without a converter.
    CMacAudioConverter converter(nullptr, &file);
    EXPECT_FALSE(converter.HasConverter());
    std::vector<uint8_t> bytes(64, 0);
    const vq::AudioBufferList input = OneBuffer(bytes);
    const vq::AudioBufferList* pOutput = converter.ConvertBuffer(&input);
    EXPECT_EQ(pOutput->mBuffers[0].mData, nullptr);
    EXPECT_EQ(pOutput->mBuffers[0].mDataByteSize, 0u);
    uint32_t nSize = 0;
    EXPECT_FALSE(converter.GetProperty(vq::kAudioConverterCurrentInputStreamDescription, &nSize, &bytes[0]));
}

TEST(MacAudioConverterTest, FormatsWithoutFramesProduceNothing)
{
    auto noFrames = vq::test::RenderFormat();
    // Both descriptions are present here, but a frame size of zero makes the input one unusable.
    noFrames.mBytesPerFrame = 0;
    noFrames.mBytesPerPacket = 0;
    const auto file = vq::test::AiffFormat();
    CMacAudioConverter converter(&noFrames, &file);
    EXPECT_FALSE(converter.HasConverter());
    std::vector<uint8_t> bytes(8192, 0x11);
    const vq::AudioBufferList input = OneBuffer(bytes);
    const vq::AudioBufferList* pOutput = converter.ConvertBuffer(&input);
    EXPECT_EQ(pOutput->mBuffers[0].mDataByteSize, 0u);
    // The same 8192 bytes raise the capacity to 4096 in a working converter; here nothing may
    // grow.
    EXPECT_EQ(converter.GetCapacity(), CMacAudioConverter::kInitialCapacity);
}

TEST(MacAudioConverterTest, DirectConversionNeedsAConverter)
{
    const auto render = vq::test::RenderFormat();
    const auto file = vq::test::AiffFormat();
    CMacAudioConverter converter(&render, &file);
    std::vector<uint8_t> input = vq::test::FloatBytes({-0.5f, 0.5f});
    std::vector<uint8_t> output(4, 0);
    uint32_t nOutput = 4;
    ASSERT_EQ(converter.ConvertBuffer(8, input.data(), &nOutput, output.data()), vq::noErr);
    // -0.5 scales to -16384, which is 0xC000, and 0.5 to 16384, which is 0x4000, high byte first.
    EXPECT_EQ(output, (std::vector<uint8_t>{0xC0, 0x00, 0x40, 0x00}));

    CMacAudioConverter none(nullptr, nullptr);
    // The input and buffers are those that just succeeded, so the error comes from the absent
    // converter.
    EXPECT_EQ(none.ConvertBuffer(8, input.data(), &nOutput, output.data()), vq::kAudio_ParamError);

    vq::AudioStreamBasicDescription answer{};
    uint32_t nSize = sizeof(answer);
    EXPECT_TRUE(converter.GetProperty(vq::kAudioConverterCurrentOutputStreamDescription, &nSize, &answer));
    // Two channels of 2 bytes each make a 4-byte frame.
    EXPECT_EQ(answer.mBytesPerFrame, 4u);
}

} // namespace
