/*
 * Holds 8-bit samples in a CImg buffer and builds loading, saving, conversion, scaling and drawing
 * on it. The samples lie plane by plane: on a single page, channel c of (x, y) is at x + y * width
 * + c * width * height, so interleaved input has to be rearranged. A TIFF is first decoded once by
 * checkTiffForLibrary and only then loaded by the library; saving goes through a temporary file
 * that replaces the target at the end. Methods that return an Image pointer give the caller a new
 * object to delete.
 */
#include "Recognition/Image.h"

#include "ImageEditor/ImgStruct.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"
#include "Recognition/StringUtils.h"

// The image library without a display and without messages of its own (the engine shows none),
// reading TIFF through libtiff, so that it never starts an outside converter; a page of more than
// 1 GiB is refused by its own size check.
#define cimg_display 0
#define cimg_verbosity 0
#define cimg_use_tiff
// checkTiffForLibrary compares against this same bound. It has to be defined before the library's
// header is included, or the library takes its own default.
#define cimg_max_buf_size ((cimg_ulong)1024 * 1024 * 1024)
#include <CImg.h>

#include <tiffio.h>

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <vector>

namespace kestrin {

namespace {

// The alpha byte of a colour written as 0xAARRGGBB.
constexpr unsigned kOpaque = 0xFF000000u;

// The three helpers split such a colour: 0xFF123456 gives red 0x12, green 0x34 and blue 0x56.
unsigned char red(unsigned colour)
{
    return static_cast<unsigned char>((colour >> 16) & 0xFFu);
}

unsigned char green(unsigned colour)
{
    return static_cast<unsigned char>((colour >> 8) & 0xFFu);
}

unsigned char blue(unsigned colour)
{
    return static_cast<unsigned char>(colour & 0xFFu);
}

// The image library's TIFF loader switches libtiff's process-wide handlers off; the imaging
// library's handlers are put back once it is done.
class KeepTiffHandlers
{
public:
    // libtiff tells the current handler only as the result of setting another one, so each is
    // swapped for null here and put back at once.
    KeepTiffHandlers() : m_warning(TIFFSetWarningHandler(nullptr)), m_error(TIFFSetErrorHandler(nullptr))
    {
        TIFFSetWarningHandler(m_warning);
        TIFFSetErrorHandler(m_error);
    }
    // Runs on an exception too, so a refused or failed load also restores the handlers.
    ~KeepTiffHandlers()
    {
        TIFFSetWarningHandler(m_warning);
        TIFFSetErrorHandler(m_error);
    }
    // A copy would put the handlers back a second time, at the end of its own lifetime.
    KeepTiffHandlers(const KeepTiffHandlers&) = delete;
    KeepTiffHandlers& operator=(const KeepTiffHandlers&) = delete;

private:
    TIFFErrorHandler m_warning;
    TIFFErrorHandler m_error;
};

enum class TiffCheck
{
    // Also the answer for a file libtiff cannot open; the load that follows then reports it.
    Sound,
    // Also used when a page gives no usable strip or tile size, or its buffer cannot be allocated.
    DamagedStrip,
    TooLarge,
    UnsupportedLayout
};

// The image library leaves a file it refuses in two ways unsafely: a strip or tile that fails to
// decode is reported through the name of a handle it has already closed, and a volume of pages
// beyond its buffer bound is refused without closing the handle at all. It also trusts a page's
// layout: it makes room for the channels it means to keep (three for any colour page) but copies
// every sample of a pixel (four of a 16-bit CMYK page), reads a tile as if it were square, and
// leaves the pixels of a depth it has no case for, or of a page libtiff failed to render, as the
// allocator left them. The file is therefore measured, and every page decoded here first as the
// library will decode it, so that such a file fails with the library's own exception before the
// library opens it.
TiffCheck checkTiffForLibrary(const char* path)
{
    // Both handlers are still off on return, so the caller has to hold a KeepTiffHandlers around
    // this call.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TIFF* tif = TIFFOpen(path, "r");
    if (tif == nullptr)
        return TiffCheck::Sound; // the library's own open fails with its message
    struct Page
    {
        // These values stand when a tag is missing, because TIFFGetField leaves its argument alone
        // in that case.
        uint32_t width = 1;
        uint32_t height = 1;
        uint16_t samples = 1;
        uint16_t bits = 8;
        uint16_t photometric = 0;
        uint16_t sampleFormat = 1;
        bool hasSamples = false;
    };
    const auto readPage = [tif] {
        Page page;
        // Whether the tag is present matters as well as its value: without it the channel count
        // comes from the photometric tag.
        page.hasSamples = TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &page.samples) != 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &page.height);
        TIFFGetField(tif, TIFFTAG_SAMPLEFORMAT, &page.sampleFormat);
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &page.bits);
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &page.photometric);
        return page;
    };
    // All pages are loaded into one volume of the widest page's size and the most channels.
    double pages = 0, width = 0, height = 0, spectrum = 0;
    // TIFFOpen has already read the first directory, so the body runs before the first
    // TIFFReadDirectory.
    do {
        const Page page = readPage();
        ++pages;
        width = std::max(width, static_cast<double>(page.width));
        height = std::max(height, static_cast<double>(page.height));
        // A CMYK page (photometric 5) with four samples counts as 3 channels, an RGB page (2) with
        // four samples as 4, and a grey page (1) with one sample as 1.
        const int channels = !page.hasSamples || page.photometric >= 3 ? (page.photometric > 1 ? 3 : 1) : page.samples;
        spectrum = std::max(spectrum, static_cast<double>(channels));
    } while (TIFFReadDirectory(tif));
    // Computed in double, since the product can exceed 32 bits. Pages of 5000 by 7000 in three
    // channels take 105,000,000 bytes each: ten make 1,050,000,000 and pass the bound of
    // 1,073,741,824, eleven make 1,155,000,000 and do not.
    TiffCheck result = width * height * pages * spectrum > static_cast<double>(cimg_max_buf_size) ? TiffCheck::TooLarge
                                                                                                  : TiffCheck::Sound;
    // The measuring walk ended on the last page, so the decoding walk has to go back to the first.
    if (result == TiffCheck::Sound && TIFFSetDirectory(tif, 0)) {
        do {
            const Page page = readPage();
            // The pages decoded through libtiff's RGBA reader: unsigned 4-bit or 8-bit samples
            // with a photometric value of 3 or more and one, three or four of them per pixel, or
            // one-bit pages with one sample. All others are read strip by strip or tile by tile
            // below.
            const bool rendered = (page.photometric >= 3 && page.sampleFormat == 1 && (page.bits == 4 || page.bits == 8)
                                   && (page.samples == 1 || page.samples == 3 || page.samples == 4))
                                  || (page.bits == 1 && page.samples == 1);
            if (rendered) {
                char message[1024] = {};
                // Asks whether libtiff can render the layout at all, before the raster is
                // allocated. The message buffer is required by the call; its text is not used.
                if (TIFFRGBAImageOK(tif, message) == 0) {
                    result = TiffCheck::UnsupportedLayout;
                    break;
                }
                std::vector<uint32_t> raster(static_cast<size_t>(page.width) * page.height);
                // The last argument makes libtiff stop at the first error, so a damaged strip is
                // reported and not passed over.
                if (!raster.empty() && TIFFReadRGBAImage(tif, page.width, page.height, raster.data(), 1) == 0)
                    result = TiffCheck::DamagedStrip;
                // In a do loop this jumps to the condition, so the next page is still read, or the
                // loop ends if the raster failed.
                continue;
            }
            const int channels =
                !page.hasSamples || page.photometric >= 3 ? (page.photometric > 1 ? 3 : 1) : page.samples;
            uint16_t planar = PLANARCONFIG_CONTIG;
            TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
            const bool tiled = TIFFIsTiled(tif) != 0;
            uint32_t tileWidth = 0, tileLength = 0;
            if (tiled) {
                TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
                TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength);
            }
            // The first condition refuses the 16-bit CMYK page, with 3 channels against 4 samples.
            // The last concerns only tiles with interleaved samples; with separate planes, tiles
            // that are not square pass.
            if (channels != page.samples || (page.bits != 8 && page.bits != 16 && page.bits != 32 && page.bits != 64)
                || (planar != PLANARCONFIG_CONTIG && planar != PLANARCONFIG_SEPARATE)
                || (tiled && planar == PLANARCONFIG_CONTIG && tileWidth != tileLength)) {
                result = TiffCheck::UnsupportedLayout;
                break;
            }
            // One buffer serves all pieces of the page, as the size is that of a full strip or
            // tile.
            const tmsize_t size = tiled ? TIFFTileSize(tif) : TIFFStripSize(tif);
            void* buffer = size > 0 ? _TIFFmalloc(size) : nullptr;
            if (buffer == nullptr) {
                result = TiffCheck::DamagedStrip; // the library would leave the page unread
                break;
            }
            const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
            // The length of -1 asks for the whole piece, and a negative result is a decoding
            // error. The loop stops at the first one.
            for (uint32_t k = 0; k < pieces && result == TiffCheck::Sound; ++k)
                if ((tiled ? TIFFReadEncodedTile(tif, k, buffer, -1) : TIFFReadEncodedStrip(tif, k, buffer, -1)) < 0)
                    result = TiffCheck::DamagedStrip;
            // Reached after a failed piece as well, since the loop above ends without leaving the
            // block.
            _TIFFfree(buffer);
        } while (result == TiffCheck::Sound && TIFFReadDirectory(tif));
    }
    TIFFClose(tif);
    return result;
}

// One strip of 8-bit samples, in the order the tags are set.
void setPageTags(TIFF* tif, int width, int height, int compression, uint16_t planar, uint16_t photometric, int samples)
{
    // The tags have to be set before the first row is written, because libtiff fixes the layout at
    // that point.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, static_cast<uint16_t>(compression));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, planar);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(samples));
    // All rows go into one strip; with separate planes that makes one strip for each plane.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_SOFTWARE, "VelzaQuorn");
}

// A page written to a sibling, which replaces the file at the path only when every row and the
// directory reached the disk: a full disk or a read-only folder leaves the old file as it was.
template <class WriteRows>
bool writeTiffReplacing(const std::string& path, WriteRows writeRows)
{
    vq::CReplacingFile file(path);
    TIFF* tif = file.IsOpen() ? TIFFOpen(file.GetTemporaryPath().c_str(), "w") : nullptr;
    if (tif == nullptr)
        return false;
    // The callback writes the tags and the rows and tells whether all rows succeeded.
    bool written = writeRows(tif);
    // The flush stands on the left of && so that it runs even after a failed row.
    written = TIFFFlush(tif) == 1 && written;
    // Closed before Commit, so that libtiff has finished with the temporary file when it takes the
    // target's place. After a failure Commit is not called.
    TIFFClose(tif);
    return written && file.Commit();
}

bool writeContiguousTiff(const std::string& path, const unsigned char* data, int width, int height, float xres,
                         float yres, int compression, int samples)
{
    return writeTiffReplacing(path, [&](TIFF* tif) {
        setPageTags(tif, width, height, compression, PLANARCONFIG_CONTIG, PHOTOMETRIC_RGB, samples);
        // libtiff writes both resolutions once one is set: a resolution known one way only stands
        // for both (square pixels), never a resolution of 0.
        if (xres != 0.0f || yres != 0.0f) {
            // With xres 300 and yres 0 both tags become 300; with both 0 neither tag is written.
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, xres != 0.0f ? xres : yres);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, yres != 0.0f ? yres : xres);
        }
        // Rows follow each other without padding: a row of 100 RGB pixels takes 300 bytes, one of
        // four samples 400.
        const size_t stride = static_cast<size_t>(samples) * static_cast<size_t>(width);
        bool rows = true;
        // A failed row does not end the loop; rows stays false from then on, because the earlier
        // result is joined by &&.
        for (int row = 0; row < height; ++row)
            rows = TIFFWriteScanline(tif, const_cast<unsigned char*>(data + static_cast<size_t>(row) * stride),
                                     static_cast<uint32_t>(row), 0)
                       == 1
                   && rows;
        return rows;
    });
}

} // namespace

// Each constructor here allocates the buffer object, so an image without pixels has an empty
// buffer and not a null m_pixels.
Image::Image() : m_pixels(std::make_unique<Pixels>()) {}

// Takes over the samples of a temporary library image, which is how the results of crops,
// rotations and resizes are wrapped.
Image::Image(Pixels&& pixels) : m_pixels(std::make_unique<Pixels>())
{
    pixels.move_to(*m_pixels);
}

// Only Grayscale and Rgb24 have a positive channel count here; another format, or a size of 0 or
// less, leaves the image empty. The samples are not given a value.
Image::Image(int width, int height, Format format) : Image()
{
    const int spectrum = formatToSpectrum(format);
    if (spectrum > 0 && width > 0 && height > 0)
        m_pixels->assign(static_cast<unsigned>(width), static_cast<unsigned>(height), 1,
                         static_cast<unsigned>(spectrum));
}

// Expects width * height * channels bytes already laid out plane after plane, and copies them as
// they are.
Image::Image(const unsigned char* data, int width, int height, Format format) : Image(width, height, format)
{
    if (!isNull())
        std::copy(data, data + m_pixels->size(), m_pixels->data());
}

// The unnamed flag only selects this overload, which takes interleaved samples. In an RGB image of
// 2 by 1 the second pixel's red, data[3], goes to out[1] and its green, data[4], to out[3].
Image::Image(const unsigned char* data, int width, int height, Format format, bool) : Image(width, height, format)
{
    if (isNull())
        return;
    const int channels = m_pixels->spectrum();
    const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
    unsigned char* out = m_pixels->data();
    for (size_t k = 0; k < plane; ++k)
        for (int c = 0; c < channels; ++c)
            out[k + plane * static_cast<size_t>(c)] = data[k * static_cast<size_t>(channels) + static_cast<size_t>(c)];
}

Image::Image(const char* path) : Image()
{
    // A null path or another extension leaves the image empty without an exception, while a
    // refused TIFF throws; callers have to expect both.
    if (path == nullptr || !hasTiffExtension(path))
        return;
    // Has to live until load_tiff returns, so that it also undoes the handler changes made there.
    const KeepTiffHandlers handlers;
    switch (checkTiffForLibrary(path)) {
    case TiffCheck::Sound:
        break;
    case TiffCheck::DamagedStrip:
        throw cimg_library::CImgIOException("load_tiff(): Invalid strip in file '%s'.", path);
    case TiffCheck::TooLarge:
        throw cimg_library::CImgArgumentException("load_tiff(): Pages of file '%s' exceed the buffer bound.", path);
    case TiffCheck::UnsupportedLayout:
        throw cimg_library::CImgIOException("load_tiff(): Unsupported page layout in file '%s'.", path);
    }
    m_pixels->load_tiff(path);
}

// The false asks for a copy of the samples; a shared buffer would let drawing on one image change
// the other.
Image::Image(const Image& other) : m_pixels(std::make_unique<Pixels>(*other.m_pixels, false)) {}

Image& Image::operator=(const Image& other)
{
    if (this == &other)
        return *this;
    // Assigning an empty image releases the samples held here.
    if (other.m_pixels->is_empty())
        m_pixels->assign();
    else
        m_pixels->assign(*other.m_pixels, false);
    return *this;
}

Image::~Image() = default;

bool Image::hasTiffExtension(const std::string& path)
{
    // Compiled once, on first use. Just the listed spellings match: "scan.Tif" does, "scan.TiF"
    // does not.
    static const std::regex pattern(R"(.*\.(tiff|TIFF|tif|TIF|Tiff|Tif))", std::regex::ECMAScript);
    return std::regex_match(path, pattern);
}

// Formats without a case of their own, Argb32 among them, give -1; the sized constructor treats
// that like 0 and allocates nothing.
int Image::formatToSpectrum(Format format)
{
    switch (format) {
    case Invalid:
        return 0;
    case Grayscale:
        return 1;
    case Rgb24:
        return 3;
    default:
        return -1;
    }
}

// The format is derived from the channel count alone. Four channels read as Argb32, and two, or an
// empty image, as Invalid.
Image::Format Image::spectrumToFormat(int spectrum)
{
    switch (spectrum) {
    case 1:
        return Grayscale;
    case 3:
        return Rgb24;
    case 4:
        return Argb32;
    default:
        return Invalid;
    }
}

int Image::getWidth() const
{
    return m_pixels->width();
}

int Image::getHeight() const
{
    return m_pixels->height();
}

int Image::getDepth() const
{
    return m_pixels->depth();
}

int Image::getSpectrum() const
{
    return m_pixels->spectrum();
}

Image::Format Image::getFormat() const
{
    return spectrumToFormat(getSpectrum());
}

int Image::getBitsPerPixel() const
{
    return getBytesPerPixel() * 8;
}

int Image::getBytesPerPixel() const
{
    const int spectrum = getSpectrum();
    // Any other channel count gives 0, which carries through to the bit, byte and line counts
    // built on this.
    return spectrum == 1 || spectrum == 3 || spectrum == 4 ? spectrum : 0;
}

int Image::getByteCount() const
{
    return getWidth() * getHeight() * getBytesPerPixel();
}

int Image::getBytesPerLine() const
{
    // The test keeps an empty image from dividing by zero.
    return getHeight() == 0 ? 0 : getByteCount() / getHeight();
}

Rect* Image::getRect() const
{
    // The caller owns the rectangle and has to delete it.
    return new Rect{0, 0, getWidth(), getHeight()};
}

bool Image::isNull() const
{
    return m_pixels->data() == nullptr || m_pixels->width() == 0 || m_pixels->height() == 0 || m_pixels->depth() == 0
           || m_pixels->spectrum() == 0;
}

void Image::copyBits(void*&, unsigned long) const {}

// The first plane's first sample, or null for an empty image. Rows follow each other without
// padding.
unsigned char* Image::bits()
{
    return m_pixels->data();
}

const unsigned char* Image::constBits() const
{
    return m_pixels->data();
}

// Grey is repeated in all three colour bytes, so 0x80 reads as 0xFF808080. Other channel counts
// than 1 and 3 read as opaque black. The coordinates are not tested here, so they have to lie
// inside the image.
unsigned Image::pixel(int x, int y) const
{
    const Pixels& p = *m_pixels;
    switch (p.spectrum()) {
    case 1: {
        const unsigned v = p(x, y, 0, 0);
        return kOpaque | v << 16 | v << 8 | v;
    }
    case 3:
        return kOpaque | unsigned(p(x, y, 0, 0)) << 16 | unsigned(p(x, y, 0, 1)) << 8 | unsigned(p(x, y, 0, 2));
    default:
        return kOpaque;
    }
}

// A grey image takes the low byte, so a colour meant for both kinds of image should have equal
// red, green and blue. The alpha byte is ignored, and the caller keeps the coordinates inside.
void Image::setPixel(int x, int y, unsigned colour)
{
    Pixels& p = *m_pixels;
    switch (p.spectrum()) {
    case 1:
        p(x, y, 0, 0) = blue(colour);
        break;
    case 3:
        p(x, y, 0, 0) = red(colour);
        p(x, y, 0, 1) = green(colour);
        p(x, y, 0, 2) = blue(colour);
        break;
    default:
        break;
    }
}

void Image::fill(unsigned colour)
{
    const int spectrum = getSpectrum();
    if (spectrum != 1 && spectrum != 3)
        return;
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x)
            setPixel(x, y, colour);
}

void Image::invert()
{
    unsigned char* plane = m_pixels->data();
    if (plane == nullptr)
        return;
    const size_t count = static_cast<size_t>(getWidth()) * static_cast<size_t>(getHeight());
    for (size_t k = 0; k < count; ++k)
        plane[k] = static_cast<unsigned char>(255 - plane[k]);
}

// Null for any target but Rgb24 and Grayscale, and also when the source's channel count cannot be
// converted.
Image* Image::convertToFormat(Format format) const
{
    switch (format) {
    case Rgb24:
        return convertToRgb24();
    case Grayscale:
        return convertToGrayscale();
    default:
        return nullptr;
    }
}

Image* Image::convertToGrayscale() const
{
    const int spectrum = getSpectrum();
    // Even an image that is grey already gives a new object. Slice 0 is the first page, so further
    // pages are dropped.
    if (spectrum == 1)
        return new Image(m_pixels->get_slice(0));
    if (spectrum != 3 && spectrum != 4)
        return nullptr;
    auto grey = std::make_unique<Image>(getWidth(), getHeight(), Grayscale);
    const Pixels& p = *m_pixels;
    // The weights 11, 16 and 5 add up to 32, so the shift by 5 divides by their sum and white
    // stays 255. The samples 200, 100 and 50 give 4050 >> 5 = 126.
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x)
            (*grey->m_pixels)(x, y, 0, 0) =
                static_cast<unsigned char>((11 * p(x, y, 0, 0) + 16 * p(x, y, 0, 1) + 5 * p(x, y, 0, 2)) >> 5);
    return grey.release();
}

Image* Image::convertToRgb24() const
{
    const int spectrum = getSpectrum();
    if (spectrum == 3)
        return new Image(m_pixels->get_slice(0));
    // Only grey is widened to three channels; a four-channel image gives null, although
    // convertToGrayscale accepts it.
    if (spectrum != 1)
        return nullptr;
    auto rgb = std::make_unique<Image>(getWidth(), getHeight(), Rgb24);
    const Pixels& p = *m_pixels;
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x)
            for (int c = 0; c < 3; ++c)
                (*rgb->m_pixels)(x, y, 0, c) = p(x, y, 0, 0);
    return rgb.release();
}

// Packs four-byte pixels into one grey byte each at the front of the same buffer. Pixel k is
// written at k but read from 4 * k, so no byte is overwritten before it has been read. The bytes
// 200, 100, 50 give 126 for Argb32 and 98 for any other format, which puts the weight 11 on the
// third byte.
void Image::convertToGrayscaleInPlace(unsigned char* data, int width, int height, Format format)
{
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t k = 0; k < count; ++k) {
        const unsigned b0 = data[4 * k];
        const unsigned b1 = data[4 * k + 1];
        const unsigned b2 = data[4 * k + 2];
        data[k] = static_cast<unsigned char>(format == Argb32 ? (11 * b0 + 16 * b1 + 5 * b2) >> 5
                                                              : (11 * b2 + 16 * b1 + 5 * b0) >> 5);
    }
}

Image* Image::getSubImage(unsigned x, unsigned y, unsigned w, unsigned h) const
{
    if (isNull())
        return new Image();
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    // The crop's corners are inclusive, hence the -1: x = 10 and w = 5 take columns 10 to 14.
    // Parts outside the image are filled with 0, and only the first page is taken.
    return new Image(m_pixels->get_crop(x0, y0, 0, 0, x0 + static_cast<int>(w) - 1, y0 + static_cast<int>(h) - 1, 0,
                                        getSpectrum() - 1, false));
}

Image* Image::getSubImage(const Rect& rect) const
{
    // A negative x or y survives the trip through unsigned, because the other overload converts it
    // back to int.
    return getSubImage(static_cast<unsigned>(rect.x), static_cast<unsigned>(rect.y), static_cast<unsigned>(rect.width),
                       static_cast<unsigned>(rect.height));
}

Image* Image::rotate(int border, int interpolation, float angle) const
{
    // The library takes a mirror border (3) as well; the engine keeps to its three modes.
    if (border < 0 || border > 2)
        throw cimg_library::CImgArgumentException("rotate(): Invalid border mode %d.", border);
    // Border 0 fills the uncovered area with 0, 1 repeats the nearest edge pixel and 2 repeats the
    // whole image.
    return new Image(m_pixels->get_rotate(angle, static_cast<unsigned>(interpolation), static_cast<unsigned>(border)));
}

Image* Image::rotate90() const
{
    // The library turns by right angles by moving pixels, so nothing is interpolated; width and
    // height swap at 90 and 270 degrees.
    return rotate(0, 1, 90.0f);
}

Image* Image::rotate180() const
{
    return rotate(0, 1, 180.0f);
}

Image* Image::rotate270() const
{
    return rotate(0, 1, 270.0f);
}

Image* Image::scale(int w, int h, AspectRatioMode mode, InterpolationType) const
{
    // Throws for an empty image too, as its channel count is 0, so the divisions by width and
    // height below never meet a zero.
    if (getSpectrum() != 1)
        throw std::runtime_error("only scaling grayscale images supported");
    const int width = getWidth();
    const int height = getHeight();
    // The target is a box to fit into, and the tighter side decides. For 400 by 200 into 100 by
    // 100 the test compares 40000 with 20000, so w stays 100 and h becomes 50.
    if (mode == KeepAspectRatio) {
        if (width * h < height * w)
            w = static_cast<int>(static_cast<float>(width) * (static_cast<float>(h) / static_cast<float>(height))
                                 + 0.5f);
        else
            h = static_cast<int>(static_cast<float>(height) * (static_cast<float>(w) / static_cast<float>(width))
                                 + 0.5f);
    }
    // A very narrow or flat image can round down to 0; one pixel is kept so that the result is not
    // empty.
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    // Enlarging in width goes to the library's linear interpolation (3). An equal or smaller width
    // takes the averaging below, whatever the height does.
    if (w > width)
        return new Image(m_pixels->get_resize(w, h, 1, 1, 3, 0, 0.0f, 0.0f, 0.0f, 0.0f));

    // Boundaries of the source ranges: running sums of the step, rounded half up; the last
    // source column and row enter only a range that would otherwise be empty at the edge.
    const auto boundaries = [](int source, int target) {
        std::vector<int> bounds(static_cast<size_t>(target) + 1);
        const double step = static_cast<double>(source) / target;
        double sum = 0.0;
        for (int k = 0; k <= target; ++k) {
            bounds[static_cast<size_t>(k)] = static_cast<int>(sum + 0.5);
            sum += step;
        }
        return bounds;
    };
    const auto range = [](const std::vector<int>& bounds, int k, int source) {
        int start = bounds[static_cast<size_t>(k)];
        int end = bounds[static_cast<size_t>(k) + 1];
        // For 5 source columns and 2 target columns the boundaries are 0, 3 and 5. The first range
        // covers columns 0 to 2; the second has its end moved from 5 to 4 and covers column 3
        // alone.
        if (start == source)
            --start;
        if (end == source)
            --end;
        // Two equal boundaries occur when the height grows while the width does not; the range
        // then takes one row, so neighbouring target rows can repeat it.
        if (start == end)
            ++end;
        return std::pair<int, int>(start, end);
    };
    const std::vector<int> columns = boundaries(width, w);
    const std::vector<int> rows = boundaries(height, h);
    auto result = std::make_unique<Image>(w, h, Grayscale);
    const Pixels& p = *m_pixels;
    for (int ty = 0; ty < h; ++ty) {
        const auto [rs, re] = range(rows, ty, height);
        for (int tx = 0; tx < w; ++tx) {
            // The target pixel is the mean of its source block, cut to a whole number: 10, 11, 11
            // and 11 give 43 / 4 = 10.
            const auto [cs, ce] = range(columns, tx, width);
            long long sum = 0;
            for (int sy = rs; sy < re; ++sy)
                for (int sx = cs; sx < ce; ++sx)
                    sum += p(sx, sy, 0, 0);
            const long long count = static_cast<long long>(re - rs) * (ce - cs);
            (*result->m_pixels)(tx, ty, 0, 0) = static_cast<unsigned char>(count > 0 ? sum / count : 0);
        }
    }
    return result.release();
}

Image* Image::scaleToHeight(int h, InterpolationType) const
{
    // The width follows the height's ratio: 300 by 150 scaled to a height of 50 becomes 100 wide,
    // and never less than 1.
    const int w = std::max(
        1, static_cast<int>(static_cast<float>(getWidth()) * (static_cast<float>(h) / static_cast<float>(getHeight()))
                            + 0.5f));
    // The two -100 are percentages that keep depth and channels as they are, so colour images work
    // here, unlike in scale.
    return new Image(m_pixels->get_resize(w, h, -100, -100, 3, 0, 0.0f, 0.0f, 0.0f, 0.0f));
}

Image* Image::scaleAndCenter(int w, int h, InterpolationType interpolation) const
{
    auto canvas = std::make_unique<Image>(w, h, Grayscale);
    // White margins; the canvas has no defined samples until this fill.
    canvas->m_pixels->fill(255);
    const std::unique_ptr<Image> scaled(scale(w, h, KeepAspectRatio, interpolation));
    // Half of the spare space goes to each side: an image of 100 by 50 in a box of 100 by 100
    // starts at row 25. An odd pixel is left at the right or bottom.
    canvas->m_pixels->draw_image((w - scaled->getWidth()) / 2, (h - scaled->getHeight()) / 2, 0, 0, *scaled->m_pixels,
                                 1.0f);
    return canvas.release();
}

void Image::fillRect(int x, int y, int w, int h, unsigned colour)
{
    const int spectrum = getSpectrum();
    if (isNull() || (spectrum != 1 && spectrum != 3))
        return;
    const unsigned char rgb[3] = {red(colour), green(colour), blue(colour)};
    const unsigned char grey[1] = {blue(colour)};
    // The library takes inclusive corners and clips the rectangle to the image. A grey image gets
    // the colour's low byte, as in setPixel.
    m_pixels->draw_rectangle(x, y, x + w - 1, y + h - 1, spectrum == 1 ? grey : rgb, 1.0f);
}

void Image::drawRect(int x, int y, int w, int h, unsigned colour, PenStyle style, int thickness)
{
    if (isNull())
        return;
    // Styles other than these two draw nothing, and the dashed form is one pixel wide whatever the
    // thickness.
    if (style == SolidLine)
        drawSolidLineRect(x, y, w, h, colour, thickness);
    else if (style == DashLine)
        drawDashLineRect(x, y, w, h, colour);
}

void Image::drawSolidLineRect(int x, int y, int w, int h, unsigned colour, int t)
{
    if (t < 1)
        return;
    // The part of the thickness that lies before the nominal edge. With t = 3 it is 1, and the top
    // band covers rows y - 1 to y + 1; with t = 2 it is 0, and the band covers y and y + 1.
    const int e = (t - 1) / 2;
    const auto band = [&](int left, int right, int top, int bottom) {
        for (int py = top; py <= bottom; ++py)
            for (int px = left; px <= right; ++px)
                if (contains(Point{px, py}))
                    setPixel(px, py, colour);
    };
    // Top, right, bottom, left. The bands follow the sides' own length, so thick lines leave the
    // outermost corner squares unpainted.
    band(x, x + w - 1, y - e, y - e + t - 1);
    band(x + w - 1 - e, x + w - 2 - e + t, y, y + h - 1);
    band(x, x + w - 1, y + h - 1 - e, y + h - 2 - e + t);
    band(x - e, x - e + t - 1, y, y + h - 1);
}

// Paints two pixels of every three. The counter moves on even for a pixel outside the image, so
// clipping does not shift the pattern.
void Image::drawDashed(int x, int y, int& counter, unsigned colour)
{
    if (counter < 2 && contains(Point{x, y}))
        setPixel(x, y, colour);
    counter = (counter + 1) % 3;
}

void Image::drawDashLineRect(int x, int y, int w, int h, unsigned colour)
{
    // One counter runs around all four sides, which lets the dashes continue across corners. Each
    // side after the first starts one pixel past the corner where the last one ended, so that
    // corner is not counted twice.
    int counter = 0;
    for (int px = x; px <= x + w - 1; ++px)
        drawDashed(px, y, counter, colour);
    for (int py = y + 1; py <= y + h - 1; ++py)
        drawDashed(x + w - 1, py, counter, colour);
    for (int px = x + w - 2; px >= x; --px)
        drawDashed(px, y + h - 1, counter, colour);
    for (int py = y + h - 2; py >= y; --py)
        drawDashed(x, py, counter, colour);
}

// Walks the line with Bresenham's method, passing each pixel to drawDashed. The caller keeps the
// counter, so that several lines can share one dash pattern.
void Image::walkDashedLine(int x1, int y1, int x2, int y2, int& counter, unsigned colour, bool visitEnd)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx - dy;
    int x = x1;
    int y = y1;
    for (;;) {
        drawDashed(x, y, counter, colour);
        if (x == x2 && y == y2)
            break;
        // Both tests use the error from before the step, so x and y can move together. From (0, 0)
        // to (3, 1) the error starts at 2 and the walk visits (0, 0), (1, 0), (2, 1) and (3, 1).
        const int e2 = 2 * error;
        if (e2 > -dy) {
            error -= dy;
            x += sx;
        }
        if (e2 < dx) {
            error += dx;
            y += sy;
        }
    }
    // Paints the end pixel even where the pattern has a gap, so that the line visibly reaches its
    // end.
    if (visitEnd && contains(Point{x2, y2}))
        setPixel(x2, y2, colour);
}

void Image::drawLine(int x1, int y1, int x2, int y2, unsigned colour, PenStyle style)
{
    if (style == DashLine) {
        // Starting from 0 makes the line begin with two painted pixels.
        int counter = 0;
        walkDashedLine(x1, y1, x2, y2, counter, colour, true);
        return;
    }
    const unsigned char channels[3] = {red(colour), green(colour), blue(colour)};
    // The pattern ~0U has all bits set, which gives a solid line.
    m_pixels->draw_line(x1, y1, x2, y2, channels, 1.0f, ~0U, true);
}

void Image::drawLine(const Line& line, unsigned colour, PenStyle)
{
    drawLine(line.x1, line.y1, line.x2, line.y2, colour, SolidLine);
}

// Outlines the band in dashes whatever style and thickness are passed. The counter runs along the
// top, down the right side, back along the bottom and up the left side, so the pattern is
// continuous.
void Image::draw(const HorParlgrm& parallelogram, unsigned colour, PenStyle, int)
{
    const Line& top = parallelogram.getTop();
    const int below = parallelogram.getHeight() - 1;
    int counter = 0;
    walkDashedLine(top.x1, top.y1, top.x2, top.y2, counter, colour, false);
    // Covers only the rows between the right corners, which the two sloping walks visit
    // themselves.
    for (int py = top.y2 + 1; py <= top.y2 + below - 1; ++py)
        drawDashed(top.x2, py, counter, colour);
    walkDashedLine(top.x2, top.y2 + below, top.x1, top.y1 + below, counter, colour, false);
    // Ends on the top left corner, where the outline began, so that pixel is visited twice.
    for (int py = top.y1 + below - 1; py >= top.y1; --py)
        drawDashed(top.x1, py, counter, colour);
}

bool Image::save(const std::string& path) const
{
    // Another extension gives false without touching the disk. saveAsTiff has no such test and
    // writes TIFF under whatever name it gets.
    return hasTiffExtension(path) && saveAsTiff(path);
}

bool Image::save(const std::wstring& path) const
{
    std::string narrow;
    StringUtils::wideToMultiByte(narrow, path);
    return save(narrow);
}

bool Image::saveAsTiff(const std::wstring& path) const
{
    std::string narrow;
    StringUtils::wideToMultiByte(narrow, path);
    return saveAsTiff(narrow);
}

bool Image::saveAsTiff(const std::string& path) const
{
    const int channels = getSpectrum();
    // Four-channel images are refused here; interleaved four-byte pixels go through
    // saveContigArgbAsTiff.
    if (isNull() || (channels != 1 && channels != 3))
        return false;
    return writeTiffReplacing(path, [&](TIFF* tif) {
        const int width = getWidth();
        const int height = getHeight();
        // Grey as min-is-black; RGB plane by plane.
        if (channels == 1)
            setPageTags(tif, width, height, COMPRESSION_LZW, PLANARCONFIG_CONTIG, PHOTOMETRIC_MINISBLACK, 1);
        else
            setPageTags(tif, width, height, COMPRESSION_LZW, PLANARCONFIG_SEPARATE, PHOTOMETRIC_RGB, 3);
        // A plane holds all pages of its channel, so the depth belongs in the step from one
        // channel to the next. The rows written are those of the first page.
        const size_t planeSize =
            static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(getDepth());
        bool rows = true;
        // The channel goes to libtiff as the sample number, which picks the plane to write; the
        // rows of one plane are finished before the next begins.
        for (int c = 0; c < channels; ++c)
            for (int row = 0; row < height; ++row)
                rows = TIFFWriteScanline(
                           tif,
                           const_cast<unsigned char*>(constBits() + planeSize * static_cast<size_t>(c)
                                                      + static_cast<size_t>(row) * static_cast<size_t>(width)),
                           static_cast<uint32_t>(row), static_cast<uint16_t>(c))
                           == 1
                       && rows;
        return rows;
    });
}

// Writes the caller's interleaved buffer directly, three bytes a pixel, without building an Image.
bool Image::saveContigRgbAsTiff(const std::string& path, const unsigned char* data, int width, int height, float xres,
                                float yres, int compression)
{
    return writeContiguousTiff(path, data, width, height, xres, yres, compression, 3);
}

// The same for four bytes a pixel, stored in the order in which they come.
bool Image::saveContigArgbAsTiff(const std::string& path, const unsigned char* data, int width, int height, float xres,
                                 float yres, int compression)
{
    return writeContiguousTiff(path, data, width, height, xres, yres, compression, 4);
}

} // namespace kestrin

namespace vq {

// Copies the record row by row into a new grey image, which the caller has to delete. Each line
// has to supply at least width bytes.
kestrin::Image* convertImgToKestrinImage(IMGSTRUCT* record)
{
    int width = 0;
    int height = 0;
    GetImgSize(record, &width, &height);
    auto image = std::make_unique<kestrin::Image>(width, height, kestrin::Image::Grayscale);
    unsigned char* bits = image->bits();
    // A record without area gives an image whose bits are null; the loop is then skipped and the
    // empty image is returned.
    for (int row = 0; row < height && bits != nullptr; ++row) {
        const uint8_t* line = GetLine(record, row);
        std::copy(line, line + width, bits + static_cast<size_t>(row) * static_cast<size_t>(width));
    }
    return image.release();
}

kestrin::Image* convertImgToKestrinImage(IMGSTRUCT* record, kestrin::Image::Format format)
{
    // The grey image is only a step on the way and is deleted on return. The result is a separate
    // object, or null for a format that convertToFormat does not make.
    const std::unique_ptr<kestrin::Image> grey(convertImgToKestrinImage(record));
    return grey->convertToFormat(format);
}

} // namespace vq
