// The engine's thresholds: histograms, Otsu's threshold, the engine's own method, which looks for
// the foot of the paper's peak, and the tiled binarisation of a page. All read the first plane.

#include "Recognition/Image.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace kestrin {

namespace {

using Histogram = std::array<int, 256>;

// The first value of highest (or lowest) count among from ... 255; from itself when from >= 255.
int firstExtreme(const Histogram& counts, int from, bool highest)
{
    if (from >= 255)
        return from;
    int best = from;
    for (int v = from + 1; v < 256; ++v)
        if (highest ? counts[v] > counts[best] : counts[v] < counts[best])
            best = v;
    return best;
}

// The value among from ... 255 whose count is closest to target, the first on ties.
int closestCount(const Histogram& counts, int from, int target)
{
    if (from >= 255)
        return from;
    int best = from;
    for (int v = from + 1; v < 256; ++v)
        if (std::abs(counts[v] - target) < std::abs(counts[best] - target))
            best = v;
    return best;
}

} // namespace

// Adds to counts without clearing it, so the caller hands over 256 zeroed entries. The rectangle
// is not checked here and has to lie inside the image; vorenThreshold clips for that reason.
void Image::makeHistogram(const Rect& r, int* counts) const
{
    const unsigned char* plane = constBits();
    const int width = getWidth();
    for (int x = r.x; x < r.x + r.width; ++x)
        for (int y = r.y; y < r.y + r.height; ++y)
            ++counts[plane[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]];
}

// The caller owns the returned image. A pixel equal to t turns white, so t = 0 gives an all-white
// result.
Image* Image::threshold(unsigned char t) const
{
    auto result = std::make_unique<Image>(getWidth(), getHeight(), Grayscale);
    const size_t count = static_cast<size_t>(getWidth()) * static_cast<size_t>(getHeight());
    const unsigned char* source = constBits();
    unsigned char* target = result->bits();
    for (size_t k = 0; k < count; ++k)
        target[k] = source[k] >= t ? 255 : 0;
    return result.release();
}

// Tries each value as the upper end of the dark class and keeps the split with the greatest
// variance between the classes. The rectangle must lie inside the image, since total comes from
// its size and not from the histogram.
int Image::otsuThreshold(const Rect& r) const
{
    Histogram counts{};
    makeHistogram(r, counts.data());
    float sum = 0.0f;
    for (int i = 0; i < 256; ++i)
        sum += static_cast<float>(i) * static_cast<float>(counts[i]);
    const int total = r.width * r.height;
    int wB = 0;
    float sumB = 0.0f;
    float best = 0.0f;
    int t = 0;
    for (int i = 0; i < 256; ++i) {
        wB += counts[i];
        if (wB == 0)
            continue;
        // Nothing is left for the bright class; going on would divide by wF = 0.
        if (wB == total)
            break;
        sumB += static_cast<float>(i) * static_cast<float>(counts[i]);
        const int wF = total - wB;
        const float mB = sumB / static_cast<float>(wB);
        const float mF = (sum - sumB) / static_cast<float>(wF);
        const float v = static_cast<float>(wF) * static_cast<float>(wB) * (mB - mF) * (mB - mF);
        if (v > best) {
            best = v;
            t = i;
        }
    }
    return t;
}

// Finds where the paper's peak ends on its dark side, moves down from there by the length of its
// bright tail, and pulls the outcome towards the darkest pixels. An area without pixels gives 0.
int Image::vorenThreshold(const Rect& area) const
{
    // The area is clipped to the image, so that a tile at the border never reads outside it.
    Rect r = area;
    r.reduceTo(Rect{0, 0, getWidth(), getHeight()});
    Histogram counts{};
    makeHistogram(r, counts.data());
    int total = 0;
    for (const int c : counts)
        total += c;
    // Mostly pure black and white: the paper has no peak of its own to find.
    if (counts[0] + counts[255] > total / 2)
        return otsuThreshold(r);

    int lo = 0;
    while (lo < 256 && counts[lo] == 0)
        ++lo;
    if (lo == 256)
        lo = 0;
    int hi = 255;
    while (hi >= 0 && counts[hi] == 0)
        --hi;
    // From here on hi is exclusive. With values 20 ... 239 present, lo = 20, hi = 240 and mid =
    // 130, so the peak is sought in 130 ... 239.
    hi = hi < 0 ? 1 : hi + 1;

    // The peak of the bright half: the paper.
    const int mid = (lo + hi) / 2;
    int peak = mid;
    if (hi - mid >= 2)
        for (int v = mid + 1; v < hi; ++v)
            if (counts[v] > counts[peak])
                peak = v;

    // The value at which the darkest fiftieth of the pixels is reached: for 10000 pixels, where
    // the running count gets to 200. The initial 256 is always replaced, as that count ends at
    // total.
    int dark = 256;
    for (int d = 0, cumulative = 0; d < 256; ++d) {
        cumulative += counts[d];
        if (cumulative >= total / 50) {
            dark = d;
            break;
        }
    }

    // The foot of the peak: five values in a row below it at most a quarter of its height.
    const int quarter = (counts[peak] + 2) / 4;
    int run = 0;
    int runStart = 0;
    // No lower bound is needed: values below 0 count as empty and complete a run at v = -5 at the
    // latest. runStart is the upper end of the run, 180 for a run over 180 ... 176.
    for (int v = peak - 1;; --v) {
        const int count = v >= 0 ? counts[v] : 0;
        if (count > quarter) {
            run = 0;
            continue;
        }
        if (run == 0)
            runStart = v;
        if (++run == 5)
            break;
    }
    const int L = runStart;

    int c = 0;
    // The run began below 0, so the peak has no foot; the result is five below the peak, but not
    // under 0.
    if (L < 0) {
        c = std::max(peak, 5) - 5;
    } else {
        int G = peak;
        int C = G;
        // Seeks the point on the bright side where the count is nearest a quarter of the peak. If
        // a higher count follows, the search restarts there; M then lies above G, so G only rises
        // and the loop ends.
        for (;;) {
            C = closestCount(counts, G, quarter);
            const int M = firstExtreme(counts, C, true);
            if (counts[M] > counts[C])
                G = M;
            else
                break;
        }
        // N - C is the length of the bright tail. L = 180, C = 220 and N = 230 give 170.
        const int N = firstExtreme(counts, C, false);
        c = std::max(0, L - (N - C));
    }
    // From dark upwards, c moves a third of the way back to it: dark = 40 and c = 170 give 380 / 3
    // = 126.
    return c < dark ? c : (dark + 2 * c) / 3;
}

void Image::frameThreshold()
{
    // Rounded to the nearest: a longer side of 2560 gives tiles of 200, one of 1000 gives 78.
    frameThreshold((std::max(getWidth(), getHeight()) * 200 + 1280) / 2560);
}

void Image::frameThreshold(int tile)
{
    const int width = getWidth();
    const int height = getHeight();
    // Keeps nx and ny at 1 or more; a tile longer than either side leaves the page unchanged.
    if (tile < 1 || tile > width || tile > height)
        return;
    const int nx = width / tile;
    const int ny = height / tile;
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) {
            const int x0 = ix * tile;
            const int y0 = iy * tile;
            const bool right = ix == nx - 1 && width % tile != 0;
            const bool below = iy == ny - 1 && height % tile != 0;
            Rect rects[4] = {Rect{x0, y0, tile, tile}, Rect{}, Rect{}, Rect{}};
            // The remainder takes its threshold from a full tile moved back inside the page: at
            // width 1000 and tile 300 that is columns 700 ... 999, of which only 900 ... 999 are
            // written with it.
            if (right)
                rects[1] = Rect{width - tile, y0, tile, tile};
            if (below)
                rects[2] = Rect{x0, height - tile, tile, tile};
            if (right && below)
                rects[3] = Rect{width - tile, height - tile, tile, tile};
            // Every threshold of the tile is taken before any of its pixels changes.
            int thresholds[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k)
                if (rects[k].width > 0 && rects[k].height > 0)
                    thresholds[k] = vorenThreshold(rects[k]);
            applyThresholds(rects, thresholds);
        }
}

// Beyond the tile itself, writes the strips up to the page's border and not the rectangles their
// thresholds came from, which overlap the tile and would binarise its pixels twice.
void Image::applyThresholds(Rect* rects, int* thresholds)
{
    const int width = getWidth();
    const int height = getHeight();
    unsigned char* plane = bits();
    const auto apply = [&](int left, int right, int top, int bottom, int t) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                unsigned char& v = plane[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                v = v >= t ? 255 : 0;
            }
    };
    const Rect& r0 = rects[0];
    const auto exists = [&](int k) { return rects[k].width > 0 && rects[k].height > 0; };
    if (exists(0))
        apply(r0.x, r0.x + r0.width - 1, r0.y, r0.y + r0.height - 1, thresholds[0]);
    if (exists(1))
        apply(r0.x + r0.width, width - 1, r0.y, r0.y + rects[1].height - 1, thresholds[1]);
    if (exists(2))
        apply(r0.x, r0.x + rects[2].width - 1, r0.y + r0.height, height - 1, thresholds[2]);
    if (exists(3))
        apply(r0.x + r0.width, width - 1, r0.y + r0.height, height - 1, thresholds[3]);
}

bool Image::isBlackAndWhite() const
{
    const size_t count = static_cast<size_t>(getWidth()) * static_cast<size_t>(getHeight());
    const unsigned char* plane = constBits();
    for (size_t k = 0; k < count; ++k)
        if (plane[k] != 0 && plane[k] != 255)
            return false;
    return true;
}

// A tie between light and dark pixels gives false, and so does a plane without pixels.
bool Image::determineIfhasBlackBackground() const
{
    const size_t count = static_cast<size_t>(getWidth()) * static_cast<size_t>(getHeight());
    const unsigned char* plane = constBits();
    size_t light = 0;
    for (size_t k = 0; k < count; ++k)
        if (plane[k] >= 128)
            ++light;
    return light < count - light;
}

} // namespace kestrin
