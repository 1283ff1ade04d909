#include "ImageEditor/ImageFilesFuzzEntry.h"
#include "ImageEditor/ImagingReportCapture.h"
#include "Support/FuzzCorpus.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

namespace {

// Every committed input of the two page-file fuzz targets passes their entry points.
TEST(ImageFilesFuzz, CommittedInputsPassTheEntryPoints)
{
    vq::test::ScopedImagingReportCapture quiet;
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/ImageEditor/Corpus/Tiff", vq::test::FuzzTiffSets);
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/ImageEditor/Corpus/Bmp", vq::test::FuzzBmpMemory);
}

} // namespace
