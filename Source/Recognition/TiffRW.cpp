/*
 * Writes and reads TIFF pages through one libtiff handle that lives from Open to the destructor.
 * Open fixes the mode, and a call meant for the other mode is refused. Page reads start with
 * selectPage, which makes the page libtiff's current directory, so the tag and row reads that
 * follow belong to it. GetImageInfo maps the tags to a format, readRows copies rows unchanged, and
 * the ReadImage that returns an Image combines the two. The reason for a failure is kept until a
 * later call replaces it. The 1-bit conversion needs no open file.
 */
#include "Recognition/TiffRW.h"

#include "Recognition/Image.h"
#include "Recognition/Logger.h"

#include <tiffio.h>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace kestrin {

namespace {

// libtiff's messages about this file go to the engine's logger, not to the process's handlers.
int logError(TIFF*, void*, const char* module, const char* format, va_list arguments)
{
    // A message longer than 511 characters is cut, not overrun, because vsnprintf stops at the
    // buffer's size.
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    Logger::error("%s: %s", module ? module : "TIFF", text);
    return 1;
}

int logWarning(TIFF*, void*, const char* module, const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    Logger::warning("%s: %s", module ? module : "TIFF", text);
    return 1;
}

// Opens the file with the handlers above and a limit on a single libtiff allocation, so that a
// damaged count in a file cannot demand more memory than kMaxFileBytes.
TIFF* openBounded(const char* path, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(TiffRW::kMaxFileBytes));
    TIFFOpenOptionsSetErrorHandlerExtR(options, logError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, logWarning, nullptr);
    TIFF* tif = TIFFOpenExt(path, mode, options);
    // The options can go at once, as libtiff has copied what it needs into the handle.
    TIFFOpenOptionsFree(options);
    return tif;
}

// The tag values that describe a pixel layout to libtiff; WriteImage sets them before it asks for
// the scanline size.
struct Written
{
    uint16_t photometric;
    uint16_t bits;
    uint16_t samples;
};

// How each format is written. Grey with white at zero is written as such (photometric 0), as
// the reader makes it.
bool writtenAs(TiffRW::Format format, Written& out)
{
    switch (format) {
    case TiffRW::Mono_MinIsWhite:
        out = {PHOTOMETRIC_MINISWHITE, 1, 1};
        return true;
    case TiffRW::Mono_MinIsBlack:
        out = {PHOTOMETRIC_MINISBLACK, 1, 1};
        return true;
    case TiffRW::Grayscale:
        out = {PHOTOMETRIC_MINISBLACK, 8, 1};
        return true;
    case TiffRW::Grayscale_MinIsWhite:
        out = {PHOTOMETRIC_MINISWHITE, 8, 1};
        return true;
    case TiffRW::Argb32:
        out = {PHOTOMETRIC_RGB, 8, 4};
        return true;
    case TiffRW::Rgb24:
        out = {PHOTOMETRIC_RGB, 8, 3};
        return true;
    }
    // Reached only by a value outside the enum, which WriteImage reports as UnknownFormat.
    return false;
}

} // namespace

TiffRW::TiffRW(const char* path, Mode mode)
{
    Open(path, mode);
}

TiffRW::~TiffRW()
{
    if (m_tiff != nullptr)
        TIFFClose(m_tiff);
}

// Returns false so that a bool method can record the reason and leave in one statement. It can be
// const because m_failure is mutable.
bool TiffRW::fail(Failure failure) const
{
    m_failure = failure;
    return false;
}

tiff* TiffRW::Open(const char* path, Mode mode)
{
    // A second Open is refused and leaves the first file open and usable.
    if (m_tiff != nullptr || path == nullptr || *path == '\0') {
        fail(Failure::NoFile);
        return nullptr;
    }
    m_mode = mode;
    if (mode == Read) {
        // A regular file of bounded size: a device or a pipe would block, a huge file is no page.
        struct stat status
        {};
        if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) {
            fail(Failure::NoFile);
            return nullptr;
        }
        // A file of exactly 256 MiB still passes; one byte more is refused.
        if (status.st_size > kMaxFileBytes) {
            fail(Failure::TooLarge);
            return nullptr;
        }
    }
    // Mode "w" empties an existing file, so the pages written start from the first.
    m_tiff = openBounded(path, mode == Write ? "w" : "r");
    m_failure = m_tiff != nullptr ? Failure::None : Failure::NoFile;
    return m_tiff;
}

bool TiffRW::WriteImage(const unsigned char* data, const Info& info, int rowPadding, bool bottomUp)
{
    if (m_tiff == nullptr)
        return fail(Failure::NoFile);
    if (m_mode != Write)
        return fail(Failure::WrongMode);
    Written as{};
    // Everything is checked before the first tag is set, so a refused call leaves the page being
    // built untouched.
    if (!writtenAs(info.format, as) || data == nullptr || info.width < 1 || info.height < 1 || rowPadding < 0)
        return fail(Failure::UnknownFormat);
    TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(info.width));
    TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(info.height));
    // Of the fields set here only this one has its result checked: a compression that libtiff
    // turns down ends the call before any row is written.
    if (TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, static_cast<uint16_t>(info.compression & 0xFFFF)) != 1)
        return fail(Failure::UnknownFormat);
    TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG));
    TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, as.photometric);
    TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, as.bits);
    TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, as.samples);
    // The whole page is one strip, which is why the rows below must be handed over in ascending
    // order.
    TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(info.height));
    TIFFSetField(m_tiff, TIFFTAG_SOFTWARE, "VelzaQuorn");
    if (info.xResolution != kNoResolution)
        TIFFSetField(m_tiff, TIFFTAG_XRESOLUTION, info.xResolution);
    if (info.yResolution != kNoResolution)
        TIFFSetField(m_tiff, TIFFTAG_YRESOLUTION, info.yResolution);

    // The scanline size follows from the width, bits and samples set above, so it is asked for
    // only now. A 1-bit row of 10 pixels takes 2 bytes; with a rowPadding of 2 the source rows lie
    // 4 bytes apart.
    const size_t stride = static_cast<size_t>(TIFFScanlineSize(m_tiff)) + static_cast<size_t>(rowPadding);
    bool rowsWritten = true;
    for (int i = 0; i < info.height; ++i) {
        // Only the source row is mirrored, while the row number given to libtiff still ascends.
        // With height 3 and bottomUp, rows 0, 1, 2 of the file come from buffer rows 2, 1, 0.
        const size_t row = bottomUp ? static_cast<size_t>(info.height - 1 - i) : static_cast<size_t>(i);
        if (TIFFWriteScanline(m_tiff, const_cast<unsigned char*>(data + row * stride), static_cast<uint32_t>(i), 0)
            != 1)
            rowsWritten = false;
    }
    // The directory is written even after a failed row. This closes the page, so that the next
    // WriteImage starts a new one, and DamagedRow is reported afterwards; if both fail,
    // WriteFailed wins.
    if (TIFFWriteDirectory(m_tiff) != 1)
        return fail(Failure::WriteFailed);
    if (!rowsWritten)
        return fail(Failure::DamagedRow);
    m_failure = Failure::None;
    return true;
}

bool TiffRW::WriteImage(const unsigned char* data, unsigned width, unsigned height, Format format,
                        unsigned short compression, float xres, float yres)
{
    return WriteImage(data, Info(static_cast<int>(width), static_cast<int>(height), format, compression, xres, yres), 0,
                      false);
}

// Checks the handle, the mode and the page number for the page readers. The range test comes
// before the cast, so a negative or large number cannot wrap round to an existing page.
bool TiffRW::selectPage(int page) const
{
    if (m_tiff == nullptr)
        return fail(Failure::NoFile);
    if (m_mode != Read)
        return fail(Failure::WrongMode);
    if (page < 0 || page >= kMaxPages || TIFFSetDirectory(m_tiff, static_cast<tdir_t>(page)) != 1)
        return fail(Failure::NoSuchPage);
    return true;
}

// Fills info only on success; on failure the caller's description keeps its old values.
bool TiffRW::GetImageInfo(int page, Info& info) const
{
    if (!selectPage(page))
        return false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
    uint16_t planar = PLANARCONFIG_CONTIG;
    // No valid photometric is this large, so a page without the tag fails the test below. Bits and
    // samples start at 1, the values TIFF gives a missing tag.
    uint16_t photometric = 0xFFFF;
    uint16_t bits = 1;
    uint16_t samples = 1;
    TIFFGetField(m_tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(m_tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(m_tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // Photometric 0, 1 and 2 pass (white at zero, black at zero, RGB); palette pages, at 3, do
    // not.
    if (planar != PLANARCONFIG_CONTIG || photometric > PHOTOMETRIC_RGB || (bits != 8 && bits != 1))
        return fail(Failure::UnsupportedPage);
    Format format = Grayscale;
    // Three or four samples decide the format without a look at the bits, so a 1-bit colour page
    // is also described as Rgb24 or Argb32. One sample needs a grey photometric, and two samples
    // are refused.
    if (samples == 4)
        format = Argb32;
    else if (samples == 3)
        format = Rgb24;
    else if (samples == 1 && photometric == PHOTOMETRIC_MINISBLACK)
        format = bits == 8 ? Grayscale : Mono_MinIsBlack;
    else if (samples == 1 && photometric == PHOTOMETRIC_MINISWHITE)
        format = bits == 8 ? Grayscale_MinIsWhite : Mono_MinIsWhite;
    else
        return fail(Failure::UnsupportedPage);

    float xres = kNoResolution;
    float yres = kNoResolution;
    if (TIFFGetField(m_tiff, TIFFTAG_XRESOLUTION, &xres) != 1)
        xres = kNoResolution;
    if (TIFFGetField(m_tiff, TIFFTAG_YRESOLUTION, &yres) != 1)
        yres = kNoResolution;
    info = Info(static_cast<int>(width), static_cast<int>(height), format, compression, xres, yres);
    m_failure = Failure::None;
    return true;
}

// The buffer's size cannot be checked here, so the caller must provide height times scanline size
// bytes. A page of height 0 succeeds without touching it.
bool TiffRW::readRows(int page, unsigned char* buffer) const
{
    if (!selectPage(page))
        return false;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(m_tiff, TIFFTAG_ORIENTATION, &orientation);
    if (orientation != ORIENTATION_TOPLEFT)
        return fail(Failure::Orientation);
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height);
    if (width > static_cast<uint32_t>(kMaxSide) || height > static_cast<uint32_t>(kMaxSide))
        return fail(Failure::TooLarge);
    const tmsize_t scanline = TIFFScanlineSize(m_tiff);
    // libtiff gives 0 when the size cannot be computed, and every row would then land on the same
    // place.
    if (scanline <= 0 && height > 0)
        return fail(Failure::UnsupportedPage);
    // Rows are read in ascending order, as a compressed strip is decoded from its start. The first
    // bad row ends the read, and the rows before it stay in the buffer.
    for (uint32_t row = 0; row < height; ++row)
        if (TIFFReadScanline(m_tiff, buffer + static_cast<size_t>(row) * static_cast<size_t>(scanline), row, 0) != 1)
            return fail(Failure::DamagedRow);
    m_failure = Failure::None;
    return true;
}

bool TiffRW::ReadImage(int page, unsigned char* buffer) const
{
    return readRows(page, buffer);
}

std::shared_ptr<Image> TiffRW::ReadImage(int page) const
{
    Info info;
    if (!GetImageInfo(page, info))
        return nullptr;
    if (info.format != Grayscale && info.format != Rgb24) {
        fail(Failure::UnsupportedPage);
        return nullptr;
    }
    if (info.width > kMaxSide || info.height > kMaxSide) {
        fail(Failure::TooLarge);
        return nullptr;
    }
    // A page of 8 bits a sample fills the image exactly; a 1-bit colour page needs less than the
    // image holds, and is no colour page the engine reads.
    uint16_t bits = 1;
    // GetImageInfo has left this page selected, so the tag is this page's; if it is missing, bits
    // stays 1 and the page is refused.
    TIFFGetField(m_tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    if (bits != 8) {
        fail(Failure::UnsupportedPage);
        return nullptr;
    }
    const Image::Format imageFormat = info.format == Grayscale ? Image::Grayscale : Image::Rgb24;
    auto image = std::make_shared<Image>(info.width, info.height, imageFormat);
    if (image->isNull()) {
        fail(Failure::UnsupportedPage);
        return nullptr;
    }
    if (!readRows(page, image->bits()))
        return nullptr;
    if (info.format == Rgb24)
        image = std::make_shared<Image>(image->constBits(), info.width, info.height, Image::Rgb24, true);
    return image;
}

// Counts by walking the directories, which moves libtiff's current page; the page readers select
// theirs again.
int TiffRW::GetNImages() const
{
    if (m_tiff == nullptr || m_mode != Read)
        return -1;
    if (TIFFSetDirectory(m_tiff, 0) != 1)
        return 0;
    // Selecting directory 0 has already loaded the first page, so the count starts at 1. The walk
    // stops when no further directory can be read.
    int pages = 1;
    while (TIFFReadDirectory(m_tiff) == 1) {
        if (++pages > kMaxPages) {
            fail(Failure::TooLarge);
            return 0;
        }
    }
    return pages;
}

void TiffRW::miniToGrayscale(const unsigned char* src, unsigned width, unsigned height, Format format,
                             unsigned char* dst)
{
    convert(src, width, height, format, dst, Grayscale);
}

// Expands each bit to 0 or 255 in all bytes of its pixel. A dstFormat other than the three below
// leaves dst untouched.
void TiffRW::convert(const unsigned char* src, unsigned width, unsigned height, Format srcFormat, unsigned char* dst,
                     Format dstFormat)
{
    size_t bytesPerPixel = 0;
    switch (dstFormat) {
    case Grayscale:
        bytesPerPixel = 1;
        break;
    case Rgb24:
        bytesPerPixel = 3;
        break;
    case Argb32:
        bytesPerPixel = 4;
        break;
    default:
        return;
    }
    // Source rows start on a byte boundary, while output rows follow each other without padding: a
    // width of 10 gives (10 + 7) / 8 = 2 bytes.
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    // From the last pixel back, so that the bytes never overtake the bits they come from.
    for (size_t row = height; row-- > 0;)
        for (size_t x = width; x-- > 0;) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5. The
            // bit is taken before the output is written, since in place both may share a byte.
            const bool bit = (src[row * rowBytes + x / 8] >> (7 - x % 8)) & 1;
            const bool white = srcFormat == Mono_MinIsWhite ? !bit : bit;
            const unsigned char v = white ? 255 : 0;
            unsigned char* out = dst + (row * width + x) * bytesPerPixel;
            for (size_t k = 0; k < bytesPerPixel; ++k)
                out[k] = v;
            // The fourth byte is 255 for black pixels too.
            if (bytesPerPixel == 4)
                out[3] = 255;
        }
}

} // namespace kestrin
