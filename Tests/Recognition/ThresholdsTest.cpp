/*
 * Checks the image's threshold methods against answers obtained another way. Otsu's split is
 * recomputed in floating point, the second method is held to worked values, a fixed cut is
 * compared with ImageMagick, and the tiled cut is rebuilt tile by tile from a copy kept
 * beforehand. The helpers build pages from seeded generators or from lists of values, so a failing
 * case can be run again on the same pixels. The closing test covers the dark-background decision
 * and the histogram the other checks rest on.
 */
#include "Recognition/Image.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using kestrin::Image;
using kestrin::Rect;

// A pixel value carries more than the grey level, so comparisons with 0 to 255 take the low byte
// alone.
int grey(const Image& image, int x, int y)
{
    return static_cast<int>(image.pixel(x, y) & 0xFFu);
}

// A page with paper and ink drawn from two seeded normal distributions.
Image bimodalPage(int width, int height, unsigned seed, double paper, double ink, double inkShare)
{
    // The standard fixes this engine's sequence but not how the distributions use it. Pages may
    // therefore differ between standard libraries, and tests should compare two results on one
    // page rather than expect literal numbers from it.
    std::mt19937 generator(seed);
    std::normal_distribution<double> paperTone(paper, 12.0);
    std::normal_distribution<double> inkTone(ink, 18.0);
    std::bernoulli_distribution isInk(inkShare);
    Image image(width, height, Image::Grayscale);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The tails of both distributions can pass the byte range. Clamping comes before the
            // cast because converting a negative double to unsigned is undefined.
            const double v = isInk(generator) ? inkTone(generator) : paperTone(generator);
            image.setPixel(x, y, static_cast<unsigned>(std::clamp(v, 0.0, 255.0)));
        }
    return image;
}

// An image holding the given (value, count) pixels in its area at column 3, row 2, on a frame of
// value 77 that the area leaves out.
struct Area
{
    Image image;
    Rect rect;
};

// The list must hold at least one pixel, since padding reads the last one. A method that ignores
// the rectangle's offset or size picks up the frame's 77 and gets a different histogram.
Area areaOf(const std::vector<std::pair<int, int>>& values)
{
    std::vector<int> pixels;
    for (const auto& [value, count] : values)
        pixels.insert(pixels.end(), static_cast<size_t>(count), value);
    const int width = 10;
    // Rounds up to whole rows: 45 pixels give (45 + 9) / 10 = 5 rows, the last half padded.
    const int height = static_cast<int>((pixels.size() + width - 1) / width);
    Image image(width + 6, height + 4, Image::Grayscale);
    image.fill(77);
    // Pad the last row with the last value, which the case lists last with room for it.
    for (size_t k = 0; k < static_cast<size_t>(width * height); ++k)
        image.setPixel(3 + static_cast<int>(k % width), 2 + static_cast<int>(k / width),
                       static_cast<unsigned>(k < pixels.size() ? pixels[k] : pixels.back()));
    return {image, Rect{3, 2, width, height}};
}

// Otsu's split in double over all splits, the first maximum winning.
int otsuInDouble(const Image& image, const Rect& r)
{
    // Must start at zero, because makeHistogram adds to what the array holds.
    int counts[256] = {};
    image.makeHistogram(r, counts);
    const double total = static_cast<double>(r.width) * r.height;
    double sum = 0.0;
    for (int i = 0; i < 256; ++i)
        sum += static_cast<double>(i) * counts[i];
    double best = 0.0;
    int t = 0;
    double wB = 0.0;
    double sumB = 0.0;
    // A split after 255 would leave nothing above it, so 254 is the last candidate.
    for (int i = 0; i < 255; ++i) {
        wB += counts[i];
        sumB += static_cast<double>(i) * counts[i];
        const double wF = total - wB;
        // An empty class has no mean and would divide by zero. With a single value in the area
        // every split is skipped and the answer stays 0.
        if (wB == 0.0 || wF == 0.0)
            continue;
        const double d = sumB / wB - (sum - sumB) / wF;
        const double v = wB * wF * d * d;
        // The strict comparison keeps the earliest of equal maxima. With 20 pixels each of 0 and
        // 255, every split scores 20 x 20 x 255 x 255, so 0 is returned.
        if (v > best) {
            best = v;
            t = i;
        }
    }
    return t;
}

TEST(EngineThresholds, OtsuFindsTheFirstMaximumOfTheClassVariance)
{
    for (const unsigned seed : {1u, 7u, 42u, 1234u}) {
        // Seed 42, for example, gives paper 198, ink 62 and an ink share of 0.3.
        const Image page = bimodalPage(120, 90, seed, 210.0 - seed % 30, 60.0 + seed % 40, 0.2 + (seed % 5) * 0.05);
        const Rect whole{0, 0, 120, 90};
        // Starts away from the origin and ends before the edges, so a histogram taken over the
        // wrong pixels shows up.
        const Rect part{17, 11, 60, 50};
        EXPECT_EQ(page.otsuThreshold(whole), otsuInDouble(page, whole)) << seed;
        EXPECT_EQ(page.otsuThreshold(part), otsuInDouble(page, part)) << seed;
    }
    const Area flat = areaOf({{130, 40}});
    EXPECT_EQ(flat.image.otsuThreshold(flat.rect), 0) << "no split";
    const Area halves = areaOf({{0, 20}, {255, 20}});
    EXPECT_EQ(halves.image.otsuThreshold(halves.rect), 0) << "the split after value 0 separates them";
}

TEST(EngineThresholds, EngineMethodBranches)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> values;
        int expected;
    };
    // Ten pixels of 0 and thirty of each value from 1 to 33 make 1000 pixels, exactly 100 rows
    // without padding.
    std::vector<std::pair<int, int>> ramp{{0, 10}};
    for (int v = 1; v <= 33; ++v)
        ramp.emplace_back(v, 30);
    const Case cases[] = {
        // Peak 200, run of five from 199, the peak's right side empty: c = 199 >= dark 50, pulled
        // to (50 + 2 x 199) / 3.
        {"run found, pulled towards the dark", {{50, 20}, {100, 20}, {200, 60}}, 149},
        // A single value: dark is 200 and c = 199 lies below it.
        {"run found, below the dark", {{200, 100}}, 199},
        // Value 0 stands above a quarter of the peak: L = -1, c = 17 - 5, pulled towards dark 1.
        {"no run above value 0", ramp, (1 + 2 * 12) / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Area area = areaOf(c.values);
        EXPECT_EQ(area.image.vorenThreshold(area.rect), c.expected);
    }

    // Of 60 pixels, 50 are pure black or white, and here the method has to answer as Otsu does. By
    // the reference arithmetic that is 120: 40 x 20 x 225 squared exceeds 30 x 30 x 210 squared.
    const Area mostlyPure = areaOf({{0, 30}, {120, 10}, {255, 20}});
    EXPECT_EQ(mostlyPure.image.vorenThreshold(mostlyPure.rect), mostlyPure.image.otsuThreshold(mostlyPure.rect));
    const Area any = areaOf({{90, 10}});
    EXPECT_EQ(any.image.vorenThreshold(Rect{4, 4, 0, 0}), 0) << "empty area";
    EXPECT_EQ(any.image.vorenThreshold(Rect{100, 100, 5, 5}), 0) << "an area outside the image is empty";
}

TEST(EngineThresholds, FixedThresholdAgreesWithImageMagick)
{
    const Image page = bimodalPage(40, 30, 5u, 200.0, 70.0, 0.3);
    std::vector<uint8_t> raw;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            raw.push_back(static_cast<uint8_t>(grey(page, x, y)));
    // The engine makes white what reaches t, ImageMagick what exceeds its value, hence t - 1. A
    // byte v widens to v x 257, so for t = 128 the limit is 32639: 127 stays black and 128 turns
    // white. Starting at 1 keeps the limit from going negative.
    for (const int t : {1, 71, 128, 200, 255}) {
        SCOPED_TRACE(t);
        const std::unique_ptr<Image> cut(page.threshold(static_cast<unsigned char>(t)));
        // At 16 bits a sample ImageMagick makes white what lies above its value.
        const auto judged =
            vq::test::ConvertRaw(raw, 40, 30, "gray", {QStringLiteral("-threshold"), QString::number((t - 1) * 257)});
        ASSERT_TRUE(judged);
        ASSERT_EQ(judged->size(), raw.size());
        for (int k = 0; k < 40 * 30; ++k)
            ASSERT_EQ(grey(*cut, k % 40, k / 40), (*judged)[static_cast<size_t>(k)]) << k;
    }
}

TEST(EngineThresholds, TiledBinarisationCoversEveryPixelOnce)
{
    // Columns and rows get different paper and ink, so that each tile has a threshold of its own.
    Image page(250, 250, Image::Grayscale);
    std::mt19937 generator(99);
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x) {
            const int paper = 150 + x / 3;
            const int ink = 20 + y / 4;
            const bool isInk = std::uniform_int_distribution<int>(0, 9)(generator) < 3;
            const int noise = std::uniform_int_distribution<int>(-8, 8)(generator);
            // Tones stay between 12 and 241, so a pixel the tiling missed cannot pass for 0 or
            // 255.
            page.setPixel(x, y, static_cast<unsigned>(std::clamp((isInk ? ink : paper) + noise, 1, 254)));
        }
    // Taken before the call below, which overwrites the page in place; the expected thresholds
    // need the grey values.
    const Image original = page;
    page.frameThreshold(100);

    // The one region covering (x, y): whole tiles at 0 and 100, the strips at 200 to 249 with the
    // tile aligned at 150.
    const auto tileStart = [](int v) { return v < 200 ? (v / 100) * 100 : 150; };
    std::map<std::pair<int, int>, int> thresholds;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x) {
            // Columns 150 to 199 lie in two candidate tiles, and the earlier one owns them: 199
            // maps to 100, 200 to 150. Rows work alike.
            const std::pair<int, int> tile{tileStart(x), tileStart(y)};
            auto found = thresholds.find(tile);
            if (found == thresholds.end())
                found =
                    thresholds.emplace(tile, original.vorenThreshold(Rect{tile.first, tile.second, 100, 100})).first;
            const int expected = grey(original, x, y) >= found->second ? 255 : 0;
            ASSERT_EQ(grey(page, x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(thresholds.size(), 9u);
    const int strip = thresholds[{150, 0}];
    const int whole = thresholds[{100, 0}];
    // If both thresholds were equal, the loop could not tell which tile had judged the strip.
    EXPECT_NE(strip, whole) << "the strip's own tile decides";
    EXPECT_TRUE(page.isBlackAndWhite());
    EXPECT_FALSE(original.isBlackAndWhite());

    Image tiny(6, 4, Image::Grayscale);
    tiny.fill(100);
    tiny.frameThreshold();
    EXPECT_EQ(grey(tiny, 0, 0), 100) << "a longer side below 7 gives tile 0";
    Image same = original;
    same.frameThreshold(251);
    EXPECT_EQ(grey(same, 10, 10), grey(original, 10, 10)) << "a tile beyond the image changes nothing";
    same.frameThreshold();
    EXPECT_TRUE(same.isBlackAndWhite()) << "the default tile is 20 on 250";
}

TEST(EngineThresholds, BackgroundAndHistogram)
{
    Image half(4, 2, Image::Grayscale);
    half.fill(200);
    for (int x = 0; x < 4; ++x)
        half.setPixel(x, 1, 10);
    EXPECT_FALSE(half.determineIfhasBlackBackground()) << "equal counts";
    // Turns one light pixel dark, making five against three, and shows that 127 counts as dark.
    half.setPixel(0, 0, 127);
    EXPECT_TRUE(half.determineIfhasBlackBackground());
    EXPECT_FALSE(Image().determineIfhasBlackBackground());
    EXPECT_TRUE(Image().isBlackAndWhite());

    int counts[256] = {};
    counts[200] = 5;
    // The area starts at column 1, so it leaves out the 127 and holds three pixels of each other
    // value: 5 + 3 = 8.
    half.makeHistogram(Rect{1, 0, 3, 2}, counts);
    EXPECT_EQ(counts[200], 8) << "counts are added to, not cleared";
    EXPECT_EQ(counts[10], 3);
    EXPECT_EQ(counts[127], 0);
}

} // namespace
