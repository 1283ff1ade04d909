#pragma once
// Multi-page TIFF files for the recognition engine, one page (directory) at a time with one strip
// a page: page descriptions, raw rows, engine images, and 1-bit rows turned into bytes. Every
// failure is a result (false, null, -1 or 0 pages) with its reason kept in GetLastFailure.

#include <cstddef>
#include <memory>

struct tiff;

namespace kestrin {

class Image;

class TiffRW
{
public:
    enum Mode
    {
        Read = 0,
        Write = 1,
    };
    enum Format
    {
        Mono_MinIsWhite = 0,
        Mono_MinIsBlack = 1,
        Grayscale = 2,
        Grayscale_MinIsWhite = 3,
        Argb32 = 4,
        Rgb24 = 5,
    };
    enum class Failure
    {
        None,
        NoFile,          // nothing open, or the file could not be opened
        WrongMode,       // reading from a writer or writing to a reader
        NoSuchPage,      // the page cannot be selected
        UnsupportedPage, // planes, photometric, bits or samples the engine does not read
        Orientation,     // rows that do not start at the top left
        TooLarge,        // a side beyond kMaxSide, a file beyond kMaxFileBytes, or too many pages
        DamagedRow,      // a row that libtiff could not read or write
        UnknownFormat,   // a format or compression that cannot be written
        WriteFailed,     // the page's directory could not be written
    };

    // A page description; a resolution of -1 is not given (read for a missing tag, and writes none).
    struct Info
    {
        Info() = default;
        Info(int w, int h, Format f, int c, float x, float y)
            : width(w), height(h), format(f), compression(c), xResolution(x), yResolution(y)
        {}
        int width = 0;
        int height = 0;
        Format format = Grayscale;
        int compression = 1;
        float xResolution = -1.0f;
        float yResolution = -1.0f;
    };

    static constexpr float kNoResolution = -1.0f;
    // A scanned page is far smaller; anything beyond is refused before memory is taken for it.
    static constexpr int kMaxSide = 32768;
    static constexpr long long kMaxFileBytes = 256LL << 20;
    static constexpr int kMaxPages = 4096;

    TiffRW() = default;
    TiffRW(const char* path, Mode mode);
    ~TiffRW();
    TiffRW(const TiffRW&) = delete;
    TiffRW& operator=(const TiffRW&) = delete;

    // On an object without an open file; null on failure.
    tiff* Open(const char* path, Mode mode);

    // Appends one page; with bottomUp the buffer holds the picture's last row first. Each row is
    // libtiff's scanline size plus rowPadding bytes.
    bool WriteImage(const unsigned char* data, const Info& info, int rowPadding, bool bottomUp);
    bool WriteImage(const unsigned char* data, unsigned width, unsigned height, Format format,
                    unsigned short compression, float xres, float yres);

    bool GetImageInfo(int page, Info& info) const;
    // The page's rows as stored into buffer, which holds ImageLength x scanline size bytes.
    bool ReadImage(int page, unsigned char* buffer) const;
    // 8-bit grey (black is zero) and RGB pages only; null otherwise.
    std::shared_ptr<Image> ReadImage(int page) const;
    // -1 for a writer or without a file; 0 when the first page cannot be selected or the file has
    // more than kMaxPages pages.
    int GetNImages() const;

    Failure GetLastFailure() const { return m_failure; }

    static void miniToGrayscale(const unsigned char* src, unsigned width, unsigned height, Format format,
                                unsigned char* dst);
    // 1-bit rows to grey, RGB or four-byte pixels; dst may be src when it is large enough.
    static void convert(const unsigned char* src, unsigned width, unsigned height, Format srcFormat, unsigned char* dst,
                        Format dstFormat);

private:
    bool fail(Failure failure) const;
    bool selectPage(int page) const;
    bool readRows(int page, unsigned char* buffer) const;

    tiff* m_tiff = nullptr;
    Mode m_mode = Read;
    mutable Failure m_failure = Failure::None;
};

} // namespace kestrin
