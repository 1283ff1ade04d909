// Every committed input of the scan-frame fuzz target passes its entry point, and the layouts a
// back end may not give are refused with a reason.

#include "ImageEditor/Scanning/ScanFramesFuzzEntry.h"
#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"
#include "Support/FuzzCorpus.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using ImageData = CScannerDeviceManagerPimplSane::ImageData;

TEST(ScanFramesFuzz, CommittedInputsPassTheEntryPoint)
{
    test::ReplayFuzzCorpus(VQ_TESTS_DIR "/ImageEditor/Scanning/Corpus/Frames", test::FuzzScanFrames);
}

TEST(ScanFramesTest, LayoutsThatCannotBeTakenAreRefused)
{
    struct Case
    {
        const char* pszName;
        ImageData::Frame frame;
        int nRawBytes;
        bool bTaken;
    };
    // A frame lists format, depth, pixels and bytes per line. Ten 8-bit RGB pixels need 30 bytes,
    // so lines of 29 are refused; ten 16-bit grey pixels need 20, so 19 is too few. Lines longer
    // than their pixels are taken, and so are 5 bytes of 2-byte lines, which end in half a line.
    const Case cases[] = {
        {"grey lines", {ImageData::Frame::kGray, 8, 10, 12}, 36, true},
        {"lines shorter than their pixels", {ImageData::Frame::kRgb, 8, 10, 29}, 87, false},
        {"16-bit lines shorter than their pixels", {ImageData::Frame::kGray, 16, 10, 19}, 57, false},
        {"1-bit colour", {ImageData::Frame::kRgb, 1, 8, 3}, 9, false},
        {"depth 4", {ImageData::Frame::kGray, 4, 8, 4}, 8, false},
        {"no pixels", {ImageData::Frame::kGray, 8, 0, 4}, 8, false},
        {"a partial last line", {ImageData::Frame::kGray, 1, 9, 2}, 5, true},
    };
    for (const Case& c : cases) {
        ImageData data;
        CString error;
        EXPECT_EQ(data.AddFrame(c.frame, QByteArray(c.nRawBytes, '\x5a'), error), c.bTaken) << c.pszName;
        // Refusal and reason go together: a taken frame must leave the error empty, a refused one
        // must fill it.
        EXPECT_EQ(error.IsEmpty(), c.bTaken) << c.pszName;
    }
}

TEST(ScanFramesTest, RowsShorterThanTheSizeGiveNoImage)
{
    ImageData data;
    data.m_width = 10;
    data.m_height = 4;
    data.m_bytesPerRow = 12;
    // Four rows of 12 bytes need 48, so 47 is one short and the byte appended below completes the
    // last row.
    data.m_data = QByteArray(47, '\0');
    EXPECT_TRUE(data.CreateImage().isNull());
    data.m_data.append('\0');
    EXPECT_FALSE(data.CreateImage().isNull());
}

} // namespace
} // namespace vq
