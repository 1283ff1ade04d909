#pragma once
// The recognition engine's raster image: an 8-bit grey or colour page or symbol image on which
// the engine thresholds, cuts out symbol areas, scales them to a classifier's input and draws
// marks for inspection. Pixels are planar (channel by channel, rows top-down); colours are
// packed 0xAARRGGBB.

#include "Recognition/HorParlgrm.h"
#include "Recognition/Line.h"
#include "Recognition/Point.h"
#include "Recognition/Rect.h"

#include <memory>
#include <string>

namespace cimg_library {
template <typename T>
struct CImg;
}

namespace vq {
struct IMGSTRUCT;
}

namespace kestrin {

class Image
{
public:
    enum Format
    {
        Invalid = 0,
        Mono = 1,
        Grayscale = 2,
        Rgb24 = 3,
        Argb32 = 4,
    };
    enum AspectRatioMode
    {
        IgnoreAspectRatio = 0,
        KeepAspectRatio = 1,
    };
    // Accepted by the scaling operations and not used by them.
    enum InterpolationType
    {
        DefaultInterpolation = 0,
    };
    enum PenStyle
    {
        SolidLine = 1,
        DashLine = 2,
    };

    Image();
    // The pixels are not initialised. Invalid, Mono and Argb32 give an empty image: they have no
    // planar channel count of their own.
    Image(int width, int height, Format format);
    // Copies planar bytes (width x height x channels) as they stand.
    Image(const unsigned char* data, int width, int height, Format format);
    // Takes interleaved pixels (1 byte grey, 3 bytes red, green, blue) into the planar layout.
    Image(const unsigned char* data, int width, int height, Format format, bool interleaved);
    // Every page of a TIFF file (the first as slice 0); any other path leaves the image empty.
    // The image library's exception propagates when the file cannot be read.
    explicit Image(const char* path);
    Image(const Image& other);
    Image& operator=(const Image& other);
    ~Image();

    static bool hasTiffExtension(const std::string& path);
    // -1 for the formats without a planar channel count (Mono, Argb32).
    static int formatToSpectrum(Format format);
    static Format spectrumToFormat(int spectrum);

    int getWidth() const;
    int getHeight() const;
    Format getFormat() const;
    int getBitsPerPixel() const;
    int getBytesPerPixel() const;
    int getByteCount() const;
    int getBytesPerLine() const;
    // The caller owns the rectangle.
    Rect* getRect() const;
    bool contains(Point p) const { return p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight(); }
    bool isNull() const;
    void copyBits(void*& bits, unsigned long size) const;
    int getDepth() const;
    int getSpectrum() const;
    // The planar buffer (null for an empty image): channel c, slice z, row y, column x is byte
    // x + width * (y + height * (z + depth * c)).
    unsigned char* bits();
    const unsigned char* constBits() const;

    // No range check: the caller passes coordinates inside the image.
    unsigned pixel(int x, int y) const;
    unsigned pixel(Point p) const { return pixel(p.x, p.y); }
    void setPixel(int x, int y, unsigned colour);
    void setPixel(Point p, unsigned colour) { setPixel(p.x, p.y, colour); }
    void fill(unsigned colour);
    void invert();

    // Each returns a new image owned by the caller, or null.
    Image* convertToFormat(Format format) const;
    Image* convertToGrayscale() const;
    Image* convertToRgb24() const;
    static void convertToGrayscaleInPlace(unsigned char* data, int width, int height, Format format);

    // Areas outside the image read as 0; w and h are at least 1.
    Image* getSubImage(unsigned x, unsigned y, unsigned w, unsigned h) const;
    Image* getSubImage(const Rect& rect) const;
    // border: 0 outside is 0, 1 nearest edge pixel, 2 cyclic (others throw the image library's
    // argument exception); interpolation: 0 nearest, 1 linear, 2 cubic.
    Image* rotate(int border, int interpolation, float angle) const;
    Image* rotate90() const;
    Image* rotate180() const;
    Image* rotate270() const;
    // Grey images only (std::runtime_error otherwise): the engine's area average when the target
    // is not wider than the source, else the image library's linear resize.
    Image* scale(int w, int h, AspectRatioMode mode, InterpolationType interpolation) const;
    Image* scaleToHeight(int h, InterpolationType interpolation) const;
    // A classifier's input: the symbol scaled inside w x h and centred on a white canvas.
    Image* scaleAndCenter(int w, int h, InterpolationType interpolation) const;

    void fillRect(int x, int y, int w, int h, unsigned colour);
    void drawRect(int x, int y, int w, int h, unsigned colour, PenStyle style, int thickness);
    void drawSolidLineRect(int x, int y, int w, int h, unsigned colour, int thickness);
    void drawDashLineRect(int x, int y, int w, int h, unsigned colour);
    void drawLine(int x1, int y1, int x2, int y2, unsigned colour, PenStyle style);
    // Always the image library's continuous line, whatever the style.
    void drawLine(const Line& line, unsigned colour, PenStyle style);
    // Always dashed.
    void draw(const HorParlgrm& parallelogram, unsigned colour, PenStyle style, int thickness);

    // Each save answers whether the whole file was written; a failed one (a full disk, a read-only
    // folder) leaves the file that was there as it was.
    bool save(const std::string& path) const;
    bool save(const std::wstring& path) const;
    // Grey as min-is-black, RGB as separate planes, LZW; other channel counts write no file.
    bool saveAsTiff(const std::string& path) const;
    bool saveAsTiff(const std::wstring& path) const;
    static bool saveContigRgbAsTiff(const std::string& path, const unsigned char* data, int width, int height,
                                    float xres, float yres, int compression);
    static bool saveContigArgbAsTiff(const std::string& path, const unsigned char* data, int width, int height,
                                     float xres, float yres, int compression);

    // Thresholds (ImageThresholds.cpp): all read the first plane only.
    void makeHistogram(const Rect& r, int* counts) const;
    Image* threshold(unsigned char t) const;
    int otsuThreshold(const Rect& r) const;
    int vorenThreshold(const Rect& r) const;
    void frameThreshold(int tile);
    void frameThreshold();
    void applyThresholds(Rect* rects, int* thresholds);
    bool isBlackAndWhite() const;
    bool determineIfhasBlackBackground() const;

private:
    using Pixels = cimg_library::CImg<unsigned char>;
    explicit Image(Pixels&& pixels);
    void drawDashed(int x, int y, int& counter, unsigned colour);
    void walkDashedLine(int x1, int y1, int x2, int y2, int& counter, unsigned colour, bool visitEnd);

    std::unique_ptr<Pixels> m_pixels;
};

} // namespace kestrin

namespace vq {

// An 8-bit grey record as a grey engine image (owned by the caller); the record is not checked.
kestrin::Image* convertImgToKestrinImage(IMGSTRUCT* record);
// The same converted to the format; null for formats other than Grayscale and Rgb24.
kestrin::Image* convertImgToKestrinImage(IMGSTRUCT* record, kestrin::Image::Format format);

} // namespace vq
