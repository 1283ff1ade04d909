/*
 * Sends pages through TiffRW in both directions and lets outside tools judge the result, so that a
 * mistake shared by its reader and writer cannot hide. Files come from the engine or from
 * ImageMagick and go into a temporary directory; each writer sits in its own scope and is gone
 * before its file is read back. Refused calls return false, null or a page count of -1 or 0, and
 * the tests then ask the same object for its last failure. The remaining tests cover the
 * conversion of one-bit rows in memory and replay stored fuzz inputs.
 */
#include "Recognition/TiffRW.h"
#include "Recognition/EngineTiffFuzzEntry.h"
#include "Recognition/Image.h"
#include "Support/FuzzCorpus.h"
#include "Support/ImageMagick.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestrin::TiffRW;
using Failure = kestrin::TiffRW::Failure;

// A tool that fails yields an empty string. A check that some text is absent would pass on that,
// so pair it with one for text that must be present.
QString tiffTool(const char* program, const QString& path)
{
    const auto output = vq::test::RunTool(QString::fromLatin1(program), {path});
    return output ? QString::fromLatin1(*output) : QString();
}

// Callers take c_str() of the returned temporary, which lives until the end of the full expression
// and so outlasts the constructor call it is passed to.
std::string utf8(const QString& path)
{
    return path.toStdString();
}

// A grey picture of the given size whose pixel (x, y) differs along both axes.
std::vector<uint8_t> greyPicture(int width, int height, int salt)
{
    // Neighbours differ by 29 across and 71 down, modulo 256, so swapped axes or shifted rows
    // change the bytes. With salt 0, pixel (3, 4) is (87 + 284) % 256 = 115.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<uint8_t>((x * 29 + y * 71 + salt * 13) % 256));
    return pixels;
}

TEST(EngineTiff, WritesThePdfPagesAsGreyLzwAt300DpiFromBottomUpRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pages.tif");
    const int width = 7;
    const int height = 5;
    const int padding = 1;
    // The bitmap's rows run bottom-up, each padded by a byte.
    std::vector<std::vector<uint8_t>> pictures;
    {
        TiffRW writer(utf8(path).c_str(), TiffRW::Write);
        // A writer has no page count to give, not even 0.
        EXPECT_EQ(writer.GetNImages(), -1);
        for (int page = 0; page < 2; ++page) {
            pictures.push_back(greyPicture(width, height, page));
            std::vector<uint8_t> bitmap;
            // Starts with the picture's last row to give the bottom-up layout that the final
            // argument of WriteImage announces.
            for (int row = height - 1; row >= 0; --row) {
                bitmap.insert(bitmap.end(), pictures.back().begin() + row * width,
                              pictures.back().begin() + (row + 1) * width);
                // The filler must not reach the file. If the writer took rows as 7 bytes instead
                // of 7 + 1, it would slip into the pixels and the comparison below would fail.
                bitmap.push_back(0xEE);
            }
            // Compression 5 is LZW in TIFF, which the tool's output confirms further down.
            ASSERT_TRUE(writer.WriteImage(bitmap.data(), TiffRW::Info(width, height, TiffRW::Grayscale, 5, 300, 300),
                                          padding, true));
        }
    }
    const QString info = tiffTool(VQ_TIFFINFO, path);
    EXPECT_TRUE(info.contains("Compression Scheme: LZW")) << info.toStdString();
    EXPECT_TRUE(info.contains("Photometric Interpretation: min-is-black")) << info.toStdString();
    EXPECT_TRUE(info.contains("Resolution: 300, 300")) << info.toStdString();
    EXPECT_TRUE(info.contains("Software: VelzaQuorn")) << info.toStdString();
    EXPECT_TRUE(info.contains("Bits/Sample: 8")) << info.toStdString();
    // The dump lists the stored tags themselves, which is what shows that a tag was left out. The
    // directory count proves that the dump is not empty and that there is one directory for each
    // page.
    const QString tags = tiffTool(VQ_TIFFDUMP, path);
    EXPECT_FALSE(tags.contains("ResolutionUnit")) << tags.toStdString();
    EXPECT_EQ(tags.count("Directory "), 2);

    // ImageMagick reads the picture upright: the bitmap's rows reversed.
    for (int page = 0; page < 2; ++page) {
        // The bracketed number after the path selects one page in ImageMagick, counted from 0.
        const auto decoded = vq::test::DecodeWithConvert(path + QStringLiteral("[%1]").arg(page), "gray");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, pictures[static_cast<size_t>(page)]) << page;
    }

    const TiffRW reader(utf8(path).c_str(), TiffRW::Read);
    EXPECT_EQ(reader.GetNImages(), 2);
    TiffRW::Info described;
    // Pages count from 0, so this is the second one.
    ASSERT_TRUE(reader.GetImageInfo(1, described));
    EXPECT_EQ(described.width, width);
    EXPECT_EQ(described.height, height);
    EXPECT_EQ(described.format, TiffRW::Grayscale);
    EXPECT_EQ(described.compression, 5);
    EXPECT_EQ(described.xResolution, 300.0f);
    EXPECT_EQ(described.yResolution, 300.0f);
    // The caller provides the memory: one byte a pixel for grey, rows top-down and without
    // padding, here 35 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(width * height));
    ASSERT_TRUE(reader.ReadImage(1, rows.data()));
    EXPECT_EQ(rows, pictures[1]);
    // This overload builds an image instead of filling a buffer. It is checked on page 0, so both
    // pages are read through one reader.
    const std::shared_ptr<kestrin::Image> image = reader.ReadImage(0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(3, 4) & 0xFFu, pictures[0][4 * width + 3]);
}

// An absent resolution has to survive a round trip. The first file is written without one, and
// what the reader reports for it is handed on unchanged to write the second.
TEST(EngineTiff, ResolutionsMissingStayMissing)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.tif");
    const QString second = dir.filePath("second.tif");
    const std::vector<uint8_t> picture = greyPicture(4, 3, 2);
    {
        TiffRW writer(utf8(first).c_str(), TiffRW::Write);
        ASSERT_TRUE(writer.WriteImage(picture.data(), 4, 3, TiffRW::Grayscale, 1, TiffRW::kNoResolution,
                                      TiffRW::kNoResolution));
    }
    const TiffRW reader(utf8(first).c_str(), TiffRW::Read);
    TiffRW::Info info;
    ASSERT_TRUE(reader.GetImageInfo(0, info));
    EXPECT_EQ(info.xResolution, -1.0f);
    EXPECT_EQ(info.yResolution, -1.0f);
    {
        TiffRW writer(utf8(second).c_str(), TiffRW::Write);
        // The info still carries -1 for both resolutions, which the writer has to take as none
        // rather than as a number to store.
        ASSERT_TRUE(writer.WriteImage(picture.data(), info, 0, false));
    }
    const QString tags = tiffTool(VQ_TIFFDUMP, second);
    // The bare word also matches the tags for both axes and for the unit, so one check rules out
    // all three.
    EXPECT_FALSE(tags.contains("Resolution")) << tags.toStdString();
    EXPECT_TRUE(tags.contains("Compression (259) SHORT (3) 1<1>")) << tags.toStdString();
}

TEST(EngineTiff, ReadsThePagesImageMagickWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One page to be written by ImageMagick, with the format the reader must report and whether
    // the page can become an image. Formats that cannot are still readable as raw rows.
    struct Case
    {
        const char* name;
        QStringList options;
        const char* raw; // how the test decodes the page with ImageMagick
        TiffRW::Format format;
        bool readsAsImage;
    };
    const Case cases[] = {
        {"grey", {"-type", "grayscale", "-compress", "lzw"}, "gray", TiffRW::Grayscale, true},
        {"rgb", {"-type", "truecolor", "-compress", "none"}, "rgb", TiffRW::Rgb24, true},
        {"four samples", {"-type", "truecoloralpha", "-compress", "lzw"}, "rgba", TiffRW::Argb32, false},
        {"1-bit min-is-white",
         {"-threshold", "50%", "-depth", "1", "-type", "bilevel", "-define", "quantum:polarity=min-is-white"},
         "gray",
         TiffRW::Mono_MinIsWhite,
         false},
        {"1-bit min-is-black",
         {"-threshold", "50%", "-depth", "1", "-type", "bilevel", "-define", "quantum:polarity=min-is-black"},
         "gray",
         TiffRW::Mono_MinIsBlack,
         false},
    };
    // Eleven is no multiple of 8, so a one-bit row takes two bytes with five bits unused, which a
    // wrong row length would expose.
    const int width = 11;
    const int height = 6;
    std::vector<uint8_t> rgb;
    for (int k = 0; k < width * height; ++k) {
        rgb.push_back(static_cast<uint8_t>(k * 37));
        rgb.push_back(static_cast<uint8_t>(255 - k * 3));
        rgb.push_back(static_cast<uint8_t>(k * 11 + 5));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".tif");
        QStringList options = c.options;
        // Prepended in reverse, so the options begin with -depth 8. A one-bit case sets its own
        // depth later in the list and thereby overrides it.
        options.prepend("8");
        options.prepend("-depth");
        ASSERT_TRUE(vq::test::WriteWithConvert(rgb, width, height, "rgb", options, path));
        // The reference is decoded from the written file, not taken from the source bytes, so
        // whatever the conversion to grey or to one bit lost is missing on both sides.
        const auto decoded = vq::test::DecodeWithConvert(path, c.raw);
        ASSERT_TRUE(decoded);

        const TiffRW reader(utf8(path).c_str(), TiffRW::Read);
        EXPECT_EQ(reader.GetNImages(), 1);
        TiffRW::Info info;
        ASSERT_TRUE(reader.GetImageInfo(0, info));
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.width, width);
        const std::shared_ptr<kestrin::Image> image = reader.ReadImage(0);
        EXPECT_EQ(image != nullptr, c.readsAsImage);
        if (image) {
            const bool colour = c.format == TiffRW::Rgb24;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // The image holds opaque pixels with red in the higher byte and blue in the
                    // lowest. Grey repeats its level in all three: 0x80 becomes 0xFF808080.
                    const unsigned pixel = image->pixel(x, y);
                    const size_t k = static_cast<size_t>(y * width + x);
                    const unsigned expected = colour
                                                  ? 0xFF000000u | unsigned((*decoded)[3 * k]) << 16
                                                        | unsigned((*decoded)[3 * k + 1]) << 8 | (*decoded)[3 * k + 2]
                                                  : 0xFF000000u | unsigned((*decoded)[k]) * 0x010101u;
                    ASSERT_EQ(pixel, expected) << x << "," << y;
                }
        } else {
            EXPECT_EQ(reader.GetLastFailure(), Failure::UnsupportedPage);
        }
        if (c.format == TiffRW::Mono_MinIsWhite || c.format == TiffRW::Mono_MinIsBlack) {
            // Rows are rounded up to whole bytes: (11 + 7) / 8 = 2, times 6 rows gives 12.
            std::vector<uint8_t> packed(static_cast<size_t>((width + 7) / 8 * height));
            ASSERT_TRUE(reader.ReadImage(0, packed.data()));
            std::vector<uint8_t> bytes(static_cast<size_t>(width * height));
            // The reported format carries the polarity. Both one-bit cases must end with white as
            // 255, although their stored bits mean opposite things.
            TiffRW::miniToGrayscale(packed.data(), width, height, info.format, bytes.data());
            EXPECT_EQ(bytes, *decoded);
        }
        if (c.format == TiffRW::Argb32) {
            // Four bytes a pixel, in the order red, green, blue, alpha that ImageMagick was asked
            // for.
            std::vector<uint8_t> samples(static_cast<size_t>(4 * width * height));
            ASSERT_TRUE(reader.ReadImage(0, samples.data()));
            EXPECT_EQ(samples, *decoded);
        }
    }

    // Only the orientation tag is unusual here. The description is still available, but both ways
    // of reading the pixels refuse, so rows never come out upside down unnoticed.
    const QString turned = dir.filePath("bottom-left.tif");
    ASSERT_TRUE(
        vq::test::WriteWithConvert(rgb, width, height, "rgb", {"-type", "grayscale", "-orient", "BottomLeft"}, turned));
    const TiffRW reader(utf8(turned).c_str(), TiffRW::Read);
    TiffRW::Info info;
    EXPECT_TRUE(reader.GetImageInfo(0, info));
    std::vector<uint8_t> rows(static_cast<size_t>(width * height));
    EXPECT_FALSE(reader.ReadImage(0, rows.data()));
    EXPECT_EQ(reader.GetLastFailure(), Failure::Orientation);
    EXPECT_EQ(reader.ReadImage(0), nullptr);
}

TEST(EngineTiff, RefusesWhatItCannotDoWithTypedReasons)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("one.tif");
    const std::vector<uint8_t> picture = greyPicture(6, 4, 0);
    {
        TiffRW writer(utf8(path).c_str(), TiffRW::Write);
        std::vector<uint8_t> none(24);
        // The mode is checked for each call: a writer refuses to read, and further down a reader
        // refuses to write.
        EXPECT_FALSE(writer.ReadImage(0, none.data()));
        EXPECT_EQ(writer.GetLastFailure(), Failure::WrongMode);
        // The cast forces a number the writer does not know as a format. The same writer must stay
        // usable, as the good page written next shows.
        EXPECT_FALSE(writer.WriteImage(picture.data(), 6, 4, static_cast<TiffRW::Format>(6), 1, 300, 300));
        EXPECT_EQ(writer.GetLastFailure(), Failure::UnknownFormat);
        ASSERT_TRUE(writer.WriteImage(picture.data(), 6, 4, TiffRW::Grayscale, 5, 72, 72));
    }
    const TiffRW reader(utf8(path).c_str(), TiffRW::Read);
    EXPECT_EQ(reader.GetNImages(), 1) << "the refused page wrote nothing";
    TiffRW::Info info;
    EXPECT_FALSE(reader.GetImageInfo(1, info));
    EXPECT_EQ(reader.GetLastFailure(), Failure::NoSuchPage);
    // A negative index is refused like one past the end.
    EXPECT_FALSE(reader.GetImageInfo(-1, info));
    TiffRW* mutableReader = const_cast<TiffRW*>(&reader);
    EXPECT_FALSE(mutableReader->WriteImage(picture.data(), 6, 4, TiffRW::Grayscale, 1, 0, 0));
    EXPECT_EQ(reader.GetLastFailure(), Failure::WrongMode);

    const TiffRW missing(utf8(dir.filePath("missing.tif")).c_str(), TiffRW::Read);
    EXPECT_EQ(missing.GetNImages(), -1);
    EXPECT_EQ(missing.GetLastFailure(), Failure::NoFile);
    const TiffRW folder(utf8(dir.path()).c_str(), TiffRW::Read);
    EXPECT_EQ(folder.GetLastFailure(), Failure::NoFile) << "only regular files are opened";
    EXPECT_EQ(TiffRW().GetNImages(), -1);

    // A damaged strip is a failure, not rows of garbage.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first 8 bytes are the TIFF header, which points to the directory. They stay intact, so
    // the page is still found and only its compressed data is ruined.
    for (int k = 8; k < 20; ++k)
        bytes[k] = static_cast<char>(0xFF);
    file.seek(0);
    file.write(bytes);
    // Closing writes out what is buffered, so it has to come before the next reader opens the
    // file.
    file.close();
    const TiffRW damaged(utf8(path).c_str(), TiffRW::Read);
    std::vector<uint8_t> rows(24);
    EXPECT_FALSE(damaged.ReadImage(0, rows.data()));
    EXPECT_EQ(damaged.GetLastFailure(), Failure::DamagedRow);
    EXPECT_EQ(damaged.ReadImage(0), nullptr);
}

// The bytes pass through unchanged in both directions; only the tag tells that 0 means white.
// Nothing may invert them on the way.
TEST(EngineTiff, GreyWithWhiteAtZeroIsWrittenAsTheReaderMakesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("white-zero.tif");
    const std::vector<uint8_t> picture = greyPicture(5, 2, 1);
    {
        TiffRW writer(utf8(path).c_str(), TiffRW::Write);
        ASSERT_TRUE(writer.WriteImage(picture.data(), 5, 2, TiffRW::Grayscale_MinIsWhite, 5, 300, 300));
    }
    const QString info = tiffTool(VQ_TIFFINFO, path);
    EXPECT_TRUE(info.contains("min-is-white")) << info.toStdString();
    EXPECT_TRUE(info.contains("Samples/Pixel: 1")) << info.toStdString();
    const TiffRW reader(utf8(path).c_str(), TiffRW::Read);
    TiffRW::Info described;
    ASSERT_TRUE(reader.GetImageInfo(0, described));
    EXPECT_EQ(described.format, TiffRW::Grayscale_MinIsWhite);
    std::vector<uint8_t> rows(picture.size());
    ASSERT_TRUE(reader.ReadImage(0, rows.data()));
    EXPECT_EQ(rows, picture);
    EXPECT_EQ(reader.ReadImage(0), nullptr) << "only grey with black at zero reads as an image";
}

TEST(EngineTiff, PageChainsBeyondTheBoundCountNoPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("many.tif");
    const uint8_t pixel = 0x80;
    {
        TiffRW writer(utf8(path).c_str(), TiffRW::Write);
        // The bound is included in the loop, which makes one page more than the reader accepts.
        for (int page = 0; page <= TiffRW::kMaxPages; ++page)
            ASSERT_TRUE(writer.WriteImage(&pixel, 1, 1, TiffRW::Grayscale, 1, -1, -1)) << page;
    }
    const TiffRW reader(utf8(path).c_str(), TiffRW::Read);
    // The count is 0 here, not the -1 of a file that could not be opened, and none of the pages
    // within the bound is counted either.
    EXPECT_EQ(reader.GetNImages(), 0);
    EXPECT_EQ(reader.GetLastFailure(), Failure::TooLarge);
}

TEST(EngineTiff, OneBitRowsToBytes)
{
    const unsigned char row = 0xA0; // 1 0 1
    unsigned char grey[3] = {};
    // The highest bit is the leftmost pixel. A set bit becomes 255 when 0 is black and 0 when 0 is
    // white, so the two calls give opposite bytes.
    TiffRW::miniToGrayscale(&row, 3, 1, TiffRW::Mono_MinIsBlack, grey);
    EXPECT_EQ(std::vector<int>(grey, grey + 3), (std::vector<int>{255, 0, 255}));
    TiffRW::miniToGrayscale(&row, 3, 1, TiffRW::Mono_MinIsWhite, grey);
    EXPECT_EQ(std::vector<int>(grey, grey + 3), (std::vector<int>{0, 255, 0}));

    // Width 9: two bytes a row; converted in place into four-byte pixels.
    std::vector<unsigned char> buffer(9 * 2 * 4, 0x5A);
    // The four packed bytes lie where the first output pixel goes. Writing pixels from the front
    // while still reading would destroy the input, so this checks that converting in place is
    // allowed for. Any output byte left unwritten keeps its 0x5A.
    buffer[0] = 0x80; // row 0: pixel 0
    buffer[1] = 0x80; // row 0: pixel 8
    buffer[2] = 0x40; // row 1: pixel 1
    buffer[3] = 0x00;
    TiffRW::convert(buffer.data(), 9, 2, TiffRW::Mono_MinIsBlack, buffer.data(), TiffRW::Argb32);
    // Yields the first of a pixel's four bytes; rows of output have no padding.
    const auto at = [&](int x, int y) { return buffer[static_cast<size_t>((y * 9 + x) * 4)]; };
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(1, 0), 0);
    EXPECT_EQ(at(8, 0), 255);
    EXPECT_EQ(at(0, 1), 0);
    EXPECT_EQ(at(1, 1), 255);
    EXPECT_EQ(buffer[3], 255) << "the fourth byte is 255";
    EXPECT_EQ(buffer[1], 255);

    // Only the first byte is input; the array has the nine bytes the three output pixels need.
    unsigned char rgb[3 * 3] = {0xA0};
    TiffRW::convert(rgb, 3, 1, TiffRW::Mono_MinIsWhite, rgb, TiffRW::Rgb24);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 9), (std::vector<int>{0, 0, 0, 255, 255, 255, 0, 0, 0}));
    unsigned char untouched[4] = {1, 2, 3, 4};
    // A one-bit target is not converted to, and the destination keeps its bytes.
    TiffRW::convert(&row, 3, 1, TiffRW::Mono_MinIsBlack, untouched, TiffRW::Mono_MinIsBlack);
    EXPECT_EQ(untouched[0], 1);
}

// Every committed input of the engine's TIFF fuzz target passes its entry point.
TEST(EngineTiff, CommittedFuzzInputsPassTheEntryPoint)
{
    // The corpus path is joined from adjacent literals, so the directory macro has to be a string
    // literal.
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Recognition/Corpus/Tiff", vq::test::FuzzEngineTiff);
}

} // namespace
