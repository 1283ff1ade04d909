/*
 * Checks the engine's image class from pixel storage through conversion, scaling, rotation and
 * drawing to TIFF files. Most tests build a small grey image from a formula, run one operation and
 * compare pixels worked out by hand. Saved files are judged by outside tools as well as by the
 * class's own loader, so that a mistake shared by writer and reader cannot hide. Operations that
 * return a new image by pointer pass ownership to the caller, hence the unique_ptr around them.
 * Unsupported requests end in a null pointer, a null image, an unchanged image or an exception,
 * depending on the operation, and the tests pin which.
 */
#include "Recognition/Image.h"
#include "ImageEditor/ImgStruct.h"
#include "Support/FullDisk.h"
#include "Support/ImageMagick.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kestrin::Image;

// A grey image whose pixel (x, y) is f(x, y).
template <typename F>
Image greyImage(int width, int height, F f)
{
    // The formula's result is cut to its low byte, so 256 would be stored as 0.
    Image image(width, height, Image::Grayscale);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, static_cast<unsigned>(f(x, y)) & 0xFFu);
    return image;
}

// pixel() repeats the shade in all three colour bytes, so the lowest one is enough.
int grey(const Image& image, int x, int y)
{
    return static_cast<int>(image.pixel(x, y) & 0xFFu);
}

// The dashed pattern as text: '#' for a set pixel, '.' for the background.
std::string picture(const Image& image)
{
    // Any shade other than 0 shows as the background, so the drawings compared this way use colour
    // 0.
    std::string text;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x)
            text += grey(image, x, y) == 0 ? '#' : '.';
        text += '\n';
    }
    return text;
}

Image whiteImage(int width, int height)
{
    return greyImage(width, height, [](int, int) { return 255; });
}

TEST(EngineImage, TiffExtensionSpellings)
{
    // The ending must close the name and be all small, all capital or capital in its first letter
    // only; other mixes such as tIf are refused. Only the text of the path counts, so a bare .tif
    // passes.
    const std::pair<const char*, bool> cases[] = {
        {"page.tif", true}, {"/x/y/PAGE.TIFF", true}, {"a.Tiff", true},     {"a.Tif", true},
        {"a.TIF", true},    {"a.tiff", true},         {"page.tIf", false},  {"page.tiff.bak", false},
        {"tif", false},     {".tif", true},           {"page.tif ", false}, {"page.png", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(Image::hasTiffExtension(path), expected) << path;
}

TEST(EngineImage, FormatsSizesAndPixels)
{
    // Rows carry no padding: 10 pixels of 3 bytes make 30 a line and 300 in all, and a grey row of
    // 7 stays at 7 bytes.
    const Image rgb(10, 10, Image::Rgb24);
    EXPECT_EQ(rgb.getFormat(), Image::Rgb24);
    EXPECT_EQ(rgb.getByteCount(), 300);
    EXPECT_EQ(rgb.getBytesPerLine(), 30);
    EXPECT_EQ(rgb.getBitsPerPixel(), 24);
    const Image greyPage(7, 3, Image::Grayscale);
    EXPECT_EQ(greyPage.getFormat(), Image::Grayscale);
    EXPECT_EQ(greyPage.getBytesPerPixel(), 1);
    EXPECT_EQ(greyPage.getBytesPerLine(), 7);
    const std::unique_ptr<kestrin::Rect> rect(greyPage.getRect());
    EXPECT_EQ(rect->width, 7);
    EXPECT_EQ(rect->height, 3);
    EXPECT_TRUE(greyPage.contains({6, 2}));
    EXPECT_FALSE(greyPage.contains({7, 0}));
    EXPECT_FALSE(greyPage.contains({0, -1}));
    // A size alone makes storage for Rgb24 and Grayscale only; these formats give a null image
    // whose counts are 0 despite the 5 x 5 asked for.
    for (const Image::Format format : {Image::Invalid, Image::Mono, Image::Argb32}) {
        const Image empty(5, 5, format);
        EXPECT_TRUE(empty.isNull()) << format;
        EXPECT_EQ(empty.getByteCount(), 0);
        EXPECT_EQ(empty.getBytesPerLine(), 0);
    }
    EXPECT_TRUE(Image().isNull());
    // Channel counts and formats do not map one to one: two channels have no format, and Mono has
    // no channel count, shown by -1.
    EXPECT_EQ(Image::spectrumToFormat(2), Image::Invalid);
    EXPECT_EQ(Image::spectrumToFormat(4), Image::Argb32);
    EXPECT_EQ(Image::formatToSpectrum(Image::Mono), -1);

    Image g(2, 1, Image::Grayscale);
    g.setPixel(0, 0, 0x12345680u);
    EXPECT_EQ(g.pixel(0, 0), 0xFF808080u) << "grey keeps the low byte";
    Image c(2, 1, Image::Rgb24);
    // The top byte given to fill() or setPixel() is dropped, and pixel() reads back as opaque, so
    // 0xAA turns into 0xFF.
    c.fill(0x00102030u);
    c.setPixel(1, 0, 0xAA405060u);
    EXPECT_EQ(c.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(c.pixel(1, 0), 0xFF405060u);
    // The six bytes are 10 40, 20 50, 30 60 in hex: both reds, both greens, both blues. Index 1 is
    // thus the second pixel's red and index 3 its green.
    EXPECT_EQ(c.constBits()[1], 0x40) << "planar: red plane first";
    EXPECT_EQ(c.constBits()[3], 0x50);
    c.invert();
    // 0x10 becomes 255 - 16 = 0xEF, while green and blue keep their values.
    EXPECT_EQ(c.pixel(0, 0), 0xFFEF2030u) << "only the first plane is inverted";

    Image copy = c;
    copy.setPixel(0, 0, 0);
    EXPECT_EQ(c.pixel(0, 0), 0xFFEF2030u) << "copies are deep";
    // Assigning a null image must drop the pixels held before.
    copy = Image();
    EXPECT_TRUE(copy.isNull());
}

TEST(EngineImage, ConversionsBetweenFormats)
{
    // Two pixels, (200, 100, 50) and (0, 255, 10); the last constructor argument says the bytes
    // come interleaved, and they are sorted into planes.
    const unsigned char interleaved[] = {200, 100, 50, 0, 255, 10};
    const Image rgb(interleaved, 2, 1, Image::Rgb24, true);
    EXPECT_EQ(rgb.pixel(0, 0), 0xFFC86432u);
    EXPECT_EQ(rgb.pixel(1, 0), 0xFF00FF0Au);
    const std::unique_ptr<Image> fromRgb(rgb.convertToGrayscale());
    // The weights 11, 16 and 5 add up to 32, so the shift by 5 divides by their sum: 4050 / 32
    // gives 126, rounded down. White therefore stays 255.
    EXPECT_EQ(grey(*fromRgb, 0, 0), (11 * 200 + 16 * 100 + 5 * 50) >> 5);
    EXPECT_EQ(grey(*fromRgb, 1, 0), (16 * 255 + 5 * 10) >> 5);
    const std::unique_ptr<Image> rgbCopy(rgb.convertToFormat(Image::Rgb24));
    EXPECT_EQ(rgbCopy->pixel(1, 0), rgb.pixel(1, 0));
    // An unsupported target gives a null pointer, not an exception, so callers have to check.
    EXPECT_EQ(rgb.convertToFormat(Image::Mono), nullptr);
    EXPECT_EQ(rgb.convertToFormat(Image::Argb32), nullptr);

    const unsigned char planar[] = {1, 2, 3, 4};
    const Image g(planar, 2, 2, Image::Grayscale);
    const std::unique_ptr<Image> spread(g.convertToRgb24());
    EXPECT_EQ(spread->pixel(1, 1), 0xFF040404u);
    // The Mono image is already null, and converting it gives no object at all.
    EXPECT_EQ(Image(3, 3, Image::Mono).convertToGrayscale(), nullptr);

    // The shades are packed at the front of the same buffer, one byte a pixel: the second pixel is
    // read from bytes 4 to 6 and lands in byte 1.
    unsigned char pixels[] = {200, 100, 50, 255, 10, 20, 30, 255};
    Image::convertToGrayscaleInPlace(pixels, 2, 1, Image::Argb32);
    EXPECT_EQ(pixels[0], (11 * 200 + 16 * 100 + 5 * 50) >> 5);
    EXPECT_EQ(pixels[1], (11 * 10 + 16 * 20 + 5 * 30) >> 5);
    // With Rgb24 this function weighs the bytes in the opposite order: the first gets 5 and the
    // third 11, so the same three bytes give 3150 / 32 = 98 instead of 126.
    unsigned char bgra[] = {200, 100, 50, 255};
    Image::convertToGrayscaleInPlace(bgra, 1, 1, Image::Rgb24);
    EXPECT_EQ(bgra[0], (11 * 50 + 16 * 100 + 5 * 200) >> 5);
}

TEST(EngineImage, TakesRecordsOfTheImagingLibrary)
{
    vq::IMGSTRUCT record;
    // Rows come before columns here, the reverse of the image constructor: 3 rows of 5 pixels.
    ASSERT_EQ(vq::AllocImgstruct(&record, 3, 5, vq::kImgGrey), vq::kImgOk);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x)
            vq::GetLine(&record, row)[x] = static_cast<uint8_t>(row * 10 + x);
    const std::unique_ptr<Image> image(vq::convertImgToKestrinImage(&record));
    ASSERT_EQ(image->getWidth(), 5);
    ASSERT_EQ(image->getHeight(), 3);
    EXPECT_EQ(grey(*image, 4, 0), 4) << "picture row 0 is the top";
    EXPECT_EQ(grey(*image, 2, 2), 22);
    const std::unique_ptr<Image> rgb(vq::convertImgToKestrinImage(&record, Image::Rgb24));
    // Row 1, column 1 holds 11, or 0x0B, and the grey value is spread over all three colours.
    EXPECT_EQ(rgb->pixel(1, 1), 0xFF0B0B0Bu);
    EXPECT_EQ(vq::convertImgToKestrinImage(&record, Image::Mono), nullptr);
    vq::FreeImgstruct(&record);
}

TEST(EngineImage, AreaScaling)
{
    // 10 x 10 to 5 x 5: 2 x 2 blocks, the last block of each row and column one short.
    const Image ramp = greyImage(10, 10, [](int x, int y) { return x * 10 + y; });
    // Each result pixel is the mean of its block, rounded down: the four values 24, 25, 34 and 35
    // add up to 118 and give 29. Short blocks divide by the pixels they really have, so (4, 0) is
    // (80 + 81) / 2 = 80.
    const std::unique_ptr<Image> half(ramp.scale(5, 5, Image::IgnoreAspectRatio, Image::DefaultInterpolation));
    ASSERT_EQ(half->getWidth(), 5);
    EXPECT_EQ(grey(*half, 0, 0), (0 + 1 + 10 + 11) / 4);
    EXPECT_EQ(grey(*half, 1, 2), (24 + 25 + 34 + 35) / 4);
    EXPECT_EQ(grey(*half, 4, 4), 88) << "ranges [8, 9) at the edge";
    EXPECT_EQ(grey(*half, 4, 0), (80 + 81) / 2);

    // A target side of 0 is raised to 1.
    const std::unique_ptr<Image> dot(ramp.scale(0, 0, Image::IgnoreAspectRatio, Image::DefaultInterpolation));
    EXPECT_EQ(dot->getWidth(), 1);
    EXPECT_EQ(dot->getHeight(), 1);

    // When the size already fits, the pixels must come through exactly, without any smoothing.
    const Image square = greyImage(29, 29, [](int x, int y) { return (x * 7 + y * 3) % 256; });
    const std::unique_ptr<Image> same(square.scaleAndCenter(29, 29, Image::DefaultInterpolation));
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x)
            ASSERT_EQ(grey(*same, x, y), grey(square, x, y)) << x << "," << y;

    const Image wide = greyImage(58, 29, [](int x, int) { return x < 29 ? 0 : 200; });
    // Halving 58 x 29 gives 29 columns and 15 rows. They start at row (29 - 15) / 2 = 7 and end at
    // row 21, and the margins above and below are white.
    const std::unique_ptr<Image> centred(wide.scaleAndCenter(29, 29, Image::DefaultInterpolation));
    EXPECT_EQ(grey(*centred, 0, 6), 255);
    EXPECT_EQ(grey(*centred, 0, 7), 0);
    EXPECT_EQ(grey(*centred, 28, 21), 200);
    EXPECT_EQ(grey(*centred, 28, 22), 255);

    const Image tall = greyImage(10, 40, [](int, int) { return 0; });
    // A width of 10 * 29 / 40 = 7.25 becomes 7, placed from column (29 - 7) / 2 = 11 to column 17.
    const std::unique_ptr<Image> narrow(tall.scaleAndCenter(29, 29, Image::DefaultInterpolation));
    EXPECT_EQ(grey(*narrow, 10, 14), 255);
    EXPECT_EQ(grey(*narrow, 11, 14), 0) << "7 columns placed at column 11";
    EXPECT_EQ(grey(*narrow, 17, 14), 0);
    EXPECT_EQ(grey(*narrow, 18, 14), 255);

    const std::unique_ptr<Image> up(square.scale(58, 10, Image::IgnoreAspectRatio, Image::DefaultInterpolation));
    EXPECT_EQ(up->getWidth(), 58);
    EXPECT_EQ(up->getHeight(), 10);
    // The width follows the height: 58 * 10 / 29 = 20.
    const std::unique_ptr<Image> byHeight(wide.scaleToHeight(10, Image::DefaultInterpolation));
    EXPECT_EQ(byHeight->getWidth(), 20);
    EXPECT_EQ(byHeight->getHeight(), 10);

    const Image colour(4, 4, Image::Rgb24);
    // Caught by hand because the message itself is pinned; EXPECT_THROW checks only the type.
    try {
        std::unique_ptr<Image>(colour.scale(2, 2, Image::IgnoreAspectRatio, Image::DefaultInterpolation));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "only scaling grayscale images supported");
    }
    EXPECT_THROW(std::unique_ptr<Image>(colour.scaleAndCenter(2, 2, Image::DefaultInterpolation)), std::runtime_error);
}

TEST(EngineImage, SubImagesAndRotations)
{
    const Image source = greyImage(3, 2, [](int x, int y) { return 1 + x + 3 * y; }); // 1 2 3 / 4 5 6
    // The cut starts at column 2, row 1 and reaches past both borders, so only its first pixel
    // comes from the source. The asked size is kept.
    const std::unique_ptr<Image> cut(source.getSubImage(2, 1, 3, 2));
    ASSERT_EQ(cut->getWidth(), 3);
    EXPECT_EQ(grey(*cut, 0, 0), 6);
    EXPECT_EQ(grey(*cut, 1, 0), 0) << "outside the image is 0";
    EXPECT_EQ(grey(*cut, 0, 1), 0);
    // A null source still gives an object, which is itself null.
    const std::unique_ptr<Image> none(Image().getSubImage(kestrin::Rect{0, 0, 2, 2}));
    EXPECT_TRUE(none->isNull());

    const std::unique_ptr<Image> r90(source.rotate90());
    const std::unique_ptr<Image> r180(source.rotate180());
    const std::unique_ptr<Image> r270(source.rotate270());
    ASSERT_EQ(r90->getWidth(), 2);
    ASSERT_EQ(r90->getHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            // Worked on the corner: (0, 0) of the quarter turn takes source (0, 1), which is 4,
            // while the three-quarter turn takes source (2, 0), which is 3.
            EXPECT_EQ(grey(*r90, x, y), grey(source, y, 1 - x));
            EXPECT_EQ(grey(*r270, x, y), grey(source, 2 - y, x));
        }
    EXPECT_EQ(grey(*r90, 0, 0), 4) << "clockwise: the bottom-left comes to the top-left";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(grey(*r180, x, y), grey(source, 2 - x, 1 - y));

    const Image page = whiteImage(20, 10);
    // The result grows to hold the whole turned page: at 45 degrees 20 x 10 needs about 30 * 0.71
    // = 21 pixels each way. The corners then lie outside the white page.
    const std::unique_ptr<Image> turned(page.rotate(0, 1, 45.0f));
    EXPECT_GT(turned->getWidth(), 20);
    EXPECT_GT(turned->getHeight(), 10);
    EXPECT_EQ(grey(*turned, 0, 0), 0) << "border 0 fills with 0";
    // The first argument picks the border; 3 and -1 are refused with an exception.
    EXPECT_THROW(std::unique_ptr<Image>(page.rotate(3, 1, 45.0f)), std::exception);
    EXPECT_THROW(std::unique_ptr<Image>(page.rotate(-1, 1, 45.0f)), std::exception);
}

TEST(EngineImage, DashedAndSolidDrawing)
{
    Image dashed = whiteImage(3, 3);
    // A skipped visit leaves the pixel as it is. The ninth visit returns to (0, 0) on a skip, and
    // the pixel set by the first one stays. The middle stays clear although the last argument is
    // 5.
    dashed.drawRect(0, 0, 3, 3, 0, Image::DashLine, 5);
    // Visits: (0,0) (1,0) (2,0) (2,1) (2,2) (1,2) (0,2) (0,1) (0,0): set, set, skip, ...
    EXPECT_EQ(picture(dashed), "##.\n#.#\n#.#\n");

    Image unchanged = whiteImage(5, 5);
    // A style value the drawing does not handle leaves the image as it was.
    unchanged.drawRect(0, 0, 5, 5, 0, static_cast<Image::PenStyle>(3), 1);
    EXPECT_EQ(picture(unchanged), picture(whiteImage(5, 5)));
    // Drawing on a null image does nothing and must not touch any storage.
    Image null;
    null.drawRect(0, 0, 5, 5, 0, Image::SolidLine, 1);
    EXPECT_TRUE(null.isNull());

    Image thick = whiteImage(9, 9);
    // The outline runs along 2 and 6; a thickness of 3 adds one pixel on each side, giving 1 to 3
    // and 5 to 7. Only the centre pixel stays white inside, and the outermost corners such as (1,
    // 1) are not filled.
    thick.drawSolidLineRect(2, 2, 5, 5, 0, 3);
    EXPECT_EQ(picture(thick), ".........\n"
                              "..#####..\n"
                              ".#######.\n"
                              ".#######.\n"
                              ".###.###.\n"
                              ".#######.\n"
                              ".#######.\n"
                              "..#####..\n"
                              ".........\n");

    Image line = whiteImage(7, 1);
    // The pattern sets two pixels and skips one: columns 2 and 5 are skipped, and the end at 6
    // falls on a set.
    line.drawLine(0, 0, 6, 0, 0, Image::DashLine);
    EXPECT_EQ(picture(line), "##.##.#\n");
    Image endAgain = whiteImage(6, 1);
    // One pixel shorter, so the end at column 5 falls on a skip and shows the exception for the
    // last pixel.
    endAgain.drawLine(0, 0, 5, 0, 0, Image::DashLine);
    EXPECT_EQ(picture(endAgain), "##.###\n") << "the end pixel is set whatever the counter";

    Image solid = whiteImage(4, 4);
    // Differs from setPixel(), which takes the low byte for grey: there this colour would give
    // 0xCD.
    solid.drawLine(0, 0, 3, 3, 0x00AB00CDu, Image::SolidLine);
    EXPECT_EQ(grey(solid, 2, 2), 0xAB) << "a grey image takes bits 16 to 23";
    solid.drawLine(kestrin::Line{0, 3, 3, 3}, 0x00110022u, Image::DashLine);
    EXPECT_EQ(grey(solid, 2, 3), 0x11) << "a line object is always drawn solid";

    Image band = whiteImage(8, 5);
    // Top pixels use counts 0 to 7, and every third count, 2, 5, 8 and so on, is a skip. The right
    // edge goes on at row 1 with count 8, which is skipped, and sets rows 2 and 3. The bottom runs
    // right to left from column 6 with count 12, and the left edge climbs from row 3 with count
    // 19. Restarting the count at a corner would change the picture.
    band.draw(kestrin::HorParlgrm(0, 0, 7, 0, 5), 0, Image::SolidLine, 3);
    // One counter runs on from the top edge to the right, bottom and left edges.
    EXPECT_EQ(picture(band), "##.##.##\n"
                             "#.......\n"
                             ".......#\n"
                             "#......#\n"
                             "#.##.##.\n");

    Image filled = whiteImage(4, 4);
    // The rectangle reaches past the 4 x 4 image and is clipped to it. The colour's low byte is
    // the shade here, unlike in drawLine().
    filled.fillRect(2, 2, 5, 5, 0x00000010u);
    EXPECT_EQ(grey(filled, 3, 3), 0x10);
    EXPECT_EQ(grey(filled, 1, 3), 255);
}

// libtiff's own description of a file (tiffinfo) or its tags (tiffdump).
QString tiffTool(const char* program, const QString& path)
{
    // A tool that gives no result yields an empty text. A check that some tag is absent therefore
    // only means something beside a check for a tag that is present.
    const auto output = vq::test::RunTool(QString::fromLatin1(program), {path});
    return output ? QString::fromLatin1(*output) : QString();
}

TEST(EngineImage, SavesTiffPagesThatOutsideReadersRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Image page = greyImage(5, 3, [](int x, int y) { return x * 40 + y * 7; });
    const QString greyPath = dir.filePath("grey.tif");
    page.save(greyPath.toStdString());
    // An outside decoder must find the same shades, one byte a pixel without row padding: 5 * 3 =
    // 15 bytes.
    const auto decodedGrey = vq::test::DecodeWithConvert(greyPath, "gray");
    ASSERT_TRUE(decodedGrey);
    ASSERT_EQ(decodedGrey->size(), 15u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ((*decodedGrey)[static_cast<size_t>(y * 5 + x)], grey(page, x, y)) << x << "," << y;
    const QString greyInfo = tiffTool(VQ_TIFFINFO, greyPath);
    EXPECT_TRUE(greyInfo.contains("Compression Scheme: LZW")) << greyInfo.toStdString();
    EXPECT_TRUE(greyInfo.contains("min-is-black")) << greyInfo.toStdString();
    EXPECT_TRUE(greyInfo.contains("Software: VelzaQuorn")) << greyInfo.toStdString();

    const unsigned char interleaved[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const Image colour(interleaved, 3, 2, Image::Rgb24, true);
    const QString rgbPath = dir.filePath("colour.TIFF");
    // Goes through the wide-character path and a capital extension. The file keeps separate colour
    // planes, yet the outside decoder has to return the interleaved order of the input.
    colour.saveAsTiff(rgbPath.toStdWString());
    const auto decodedRgb = vq::test::DecodeWithConvert(rgbPath, "rgb");
    ASSERT_TRUE(decodedRgb);
    EXPECT_EQ(*decodedRgb, std::vector<uint8_t>(std::begin(interleaved), std::end(interleaved)));
    const QString rgbInfo = tiffTool(VQ_TIFFINFO, rgbPath);
    EXPECT_TRUE(rgbInfo.contains("separate image planes")) << rgbInfo.toStdString();
    EXPECT_TRUE(rgbInfo.contains("Photometric Interpretation: RGB color")) << rgbInfo.toStdString();

    // Read back through the image library's loader.
    const Image reread(rgbPath.toStdString().c_str());
    ASSERT_EQ(reread.getFormat(), Image::Rgb24);
    // The last pixel written was (70, 80, 90), or 46 50 5A in hex.
    EXPECT_EQ(reread.pixel(2, 1), 0xFF46505Au);
    // A name without a TIFF ending gives a null image quietly, while the missing .tif file further
    // down throws.
    EXPECT_TRUE(Image(dir.filePath("grey.png").toStdString().c_str()).isNull());

    page.save(dir.filePath("grey.png").toStdString());
    EXPECT_FALSE(QFile::exists(dir.filePath("grey.png"))) << "only TIFF names are saved";

    // Four samples load as Argb32, and are not saved.
    const std::vector<uint8_t> rgba{1, 2, 3, 4, 5, 6, 7, 8};
    const QString rgbaPath = dir.filePath("rgba.tif");
    ASSERT_TRUE(vq::test::WriteWithConvert(rgba, 2, 1, "rgba", {}, rgbaPath));
    const Image four(rgbaPath.toStdString().c_str());
    EXPECT_EQ(four.getFormat(), Image::Argb32);
    EXPECT_EQ(four.getByteCount(), 8);
    // The channels of a four-sample image are stored, 2 * 4 = 8 bytes, but pixel() answers opaque
    // black for it.
    EXPECT_EQ(four.pixel(0, 0), 0xFF000000u);
    four.saveAsTiff(dir.filePath("four.tif").toStdString());
    EXPECT_FALSE(QFile::exists(dir.filePath("four.tif")));
    EXPECT_THROW(Image(dir.filePath("missing.tif").toStdString().c_str()), std::exception);

    const QString contig = dir.filePath("contig.tif");
    // The last three numbers are the resolution across, the resolution down and the compression,
    // which is written as the file's Compression value.
    Image::saveContigRgbAsTiff(contig.toStdString(), interleaved, 3, 2, 300.0f, 0.0f, 1);
    const auto decodedContig = vq::test::DecodeWithConvert(contig, "rgb");
    ASSERT_TRUE(decodedContig);
    EXPECT_EQ(*decodedContig, std::vector<uint8_t>(std::begin(interleaved), std::end(interleaved)));
    const QString contigTags = tiffTool(VQ_TIFFDUMP, contig);
    // A resolution known one way only stands for both: no resolution of 0 is written.
    EXPECT_TRUE(contigTags.contains("XResolution (282) RATIONAL (5) 1<300>")) << contigTags.toStdString();
    EXPECT_TRUE(contigTags.contains("YResolution (283) RATIONAL (5) 1<300>")) << contigTags.toStdString();
    EXPECT_FALSE(contigTags.contains("ResolutionUnit (296)")) << contigTags.toStdString();

    const unsigned char argb[] = {9, 8, 7, 255, 6, 5, 4, 255};
    const QString contigArgb = dir.filePath("argb.tif");
    // With no resolution known either way, no resolution tag is written at all. The compression of
    // 5 appears unchanged in the tag checked below.
    Image::saveContigArgbAsTiff(contigArgb.toStdString(), argb, 2, 1, 0.0f, 0.0f, 5);
    const auto decodedArgb = vq::test::DecodeWithConvert(contigArgb, "rgba");
    ASSERT_TRUE(decodedArgb);
    EXPECT_EQ(*decodedArgb, std::vector<uint8_t>(std::begin(argb), std::end(argb)));
    const QString argbTags = tiffTool(VQ_TIFFDUMP, contigArgb);
    EXPECT_TRUE(argbTags.contains("Compression (259) SHORT (3) 1<5>")) << argbTags.toStdString();
    EXPECT_FALSE(argbTags.contains("Resolution")) << argbTags.toStdString();
}

// Every save of a page over an older one on a full disk or into a read-only folder: it answers
// false and the older page stays whole.
TEST(EngineImage, AFullDiskOrAReadOnlyFolderKeepsTheOldPage)
{
    struct Case
    {
        const char* name;
        // Writes a page of the side at the path.
        std::function<bool(const std::string& path, int side)> save;
    };
    // A varied but repeatable byte pattern, so a page that is cut short or mixed with another does
    // not look like the right one.
    const auto pixels = [](int side, int samples) {
        std::vector<unsigned char> bytes(static_cast<size_t>(side * side * samples));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>((i * 37) % 251);
        return bytes;
    };
    const Case cases[] = {
        {"a grey page by its name",
         [](const std::string& path, int side) {
             return greyImage(side, side, [](int x, int y) { return (x * 37 + y * 11) % 251; }).save(path);
         }},
        {"a colour page in planes",
         [&](const std::string& path, int side) {
             // The temporary buffer lives until the end of this whole expression, so its pointer
             // stays valid through the save.
             return Image(pixels(side, 3).data(), side, side, Image::Rgb24, true).saveAsTiff(path);
         }},
        {"interleaved RGB",
         [&](const std::string& path, int side) {
             return Image::saveContigRgbAsTiff(path, pixels(side, 3).data(), side, side, 300.0f, 300.0f, 1);
         }},
        {"interleaved ARGB",
         [&](const std::string& path, int side) {
             return Image::saveContigArgbAsTiff(path, pixels(side, 4).data(), side, side, 300.0f, 300.0f, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variant picks the page's side, 8 for variant 0 and 400 otherwise, so the two pages
        // differ clearly in size and content.
        vq::test::ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) { return c.save(path.toStdString(), nVariant == 0 ? 8 : 400); },
            QStringLiteral("page.tif"));
    }
}

// Files the image library would refuse through a closed handle or without closing it: refused
// here with its exception, while a sound file of several pages still loads.
TEST(EngineImage, RefusesDamagedAndOversizedTiffFilesCleanly)
{
    struct Case
    {
        const char* file;
        // A part of the exception's message, which shows that the file was refused for the
        // expected cause and not for some other one.
        const char* reason;
    };
    const Case cases[] = {
        {"damaged-strip-grey.tif", "Invalid strip"},
        {"pages-beyond-bound.tif", "exceed the buffer bound"},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(VQ_TESTS_DIR "/Recognition/Corpus/Tiff/") + c.file;
        try {
            const Image image(path.c_str());
            // Reached only when no exception came; without it a file that loads would pass
            // unnoticed.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.file << ": " << message;
            // The message has to name the file, so that a user can tell which one was refused.
            EXPECT_NE(message.find(path), std::string::npos) << c.file << ": " << message;
        }
    }
    const Image pages(VQ_TESTS_DIR "/Recognition/Corpus/Tiff/pages-3.tif");
    // The counterpart to the refusals: several pages alone must not be taken for damage.
    EXPECT_FALSE(pages.isNull());
}

// Pages of the layouts scanners and outside programs write: each loads with its pixels, or is
// refused with the library's exception, never half read.
TEST(EngineImage, LoadsOrRefusesEveryPageLayoutWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither side is a multiple of 16, so the 16-pixel tiles used below are only partly filled at
    // the right and lower edges.
    const int width = 40;
    const int height = 24;
    std::vector<uint8_t> rgb;
    for (int k = 0; k < width * height; ++k) {
        const int x = k % width;
        const int y = k / width;
        // A chequerboard of 8 x 8 squares, which line up with JPEG's blocks. The shades 20 and 230
        // lie 210 apart, far more than any change of colour space or lossy compression should move
        // them.
        const uint8_t value = (x / 8 + y / 8) % 2 == 0 ? 20 : 230;
        rgb.insert(rgb.end(), {value, value, static_cast<uint8_t>(255 - value)});
    }
    const QString source = dir.filePath("source.tif");
    ASSERT_TRUE(vq::test::WriteWithConvert(rgb, width, height, "rgb", {"-compress", "none"}, source));
    // Rewrites the source page in another layout. A failed run gives an empty path, which the loop
    // reports under the case's name. The source file must exist before the table is built, because
    // the table's entries call this.
    const auto tiffcp = [&](const QStringList& options, const QString& name) {
        const QString path = dir.filePath(name);
        QStringList arguments = options;
        arguments << source << path;
        return vq::test::RunTool(QStringLiteral(VQ_TIFFCP), arguments).has_value() ? path : QString();
    };
    struct Case
    {
        const char* name;
        QString path;
        const char* refusal; // nullptr: the page loads
    };
    // Tiles of 16 x 16 load, while those of 16 x 32 are refused. CMYK loads with 8 bits a sample
    // and is refused with 16.
    const Case cases[] = {
        {"16-bit CMYK", VQ_TESTS_DIR "/Recognition/Corpus/Tiff/cmyk-16-bit.tif", "Unsupported page layout"},
        {"16-bit CMYK from convert",
         [&] {
             const QString path = dir.filePath("cmyk16.tif");
             return vq::test::WriteWithConvert(rgb, width, height, "rgb",
                                               {"-colorspace", "CMYK", "-depth", "16", "-compress", "none"}, path)
                        ? path
                        : QString();
         }(),
         "Unsupported page layout"},
        {"8-bit CMYK from convert",
         [&] {
             const QString path = dir.filePath("cmyk8.tif");
             return vq::test::WriteWithConvert(rgb, width, height, "rgb",
                                               {"-colorspace", "CMYK", "-depth", "8", "-compress", "none"}, path)
                        ? path
                        : QString();
         }(),
         nullptr},
        {"RGBA",
         [&] {
             const QString path = dir.filePath("rgba.tif");
             return vq::test::WriteWithConvert(rgb, width, height, "rgb", {"-alpha", "on", "-compress", "lzw"}, path)
                        ? path
                        : QString();
         }(),
         nullptr},
        {"square tiles", tiffcp({"-t", "-w", "16", "-l", "16"}, "tiled.tif"), nullptr},
        {"tall tiles", tiffcp({"-t", "-w", "16", "-l", "32"}, "tall-tiles.tif"), "Unsupported page layout"},
        {"YCbCr JPEG", tiffcp({"-c", "jpeg"}, "jpeg.tif"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty()) << "the page was not made";
        try {
            const Image image(c.path.toStdString().c_str());
            // An image that loads is only right for a case without a refusal text; the catch below
            // checks the other half.
            EXPECT_EQ(c.refusal, nullptr) << "loaded";
            // Only pages made in this test have the known size and colours; the one from the
            // corpus is not compared.
            if (c.path.startsWith(dir.path())) {
                ASSERT_EQ(image.getWidth(), width);
                ASSERT_EQ(image.getHeight(), height);
                // This continue moves on to the next case, not to the next pixel.
                if (image.getSpectrum() == 4)
                    continue; // four samples keep no colour of their own to compare
                // Every pixel lands near the colour written (JPEG and CMYK move a few steps).
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        // The written page has three bytes a pixel, so pixel (1, 0) has its red at
                        // index 3.
                        const int expected = rgb[static_cast<size_t>(3 * (y * width + x))];
                        const int red = static_cast<int>((image.pixel(x, y) >> 16) & 0xFFu);
                        // A tolerance of 40 allows for conversion losses, yet a shifted or missing
                        // square would be off by about 210.
                        ASSERT_NEAR(red, expected, 40) << x << "," << y;
                    }
            }
        } catch (const std::exception& error) {
            // Comes first and ends the test, because the search below needs a text and would be
            // given a null pointer by a case that should load.
            ASSERT_NE(c.refusal, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    }
}

} // namespace
