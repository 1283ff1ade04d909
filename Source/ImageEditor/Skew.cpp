/*
 * Finds by how many degrees a page is tilted and turns it straight. FindSkewing reduces the page
 * to a bilevel image, img2ptimg lists the set pixels of each row, and Projection counts them into
 * parallel strips for a trial angle, with a lower score the more they gather in few strips.
 * BestAngle brackets the lowest score and BrentSearch narrows the bracket. Deskew hands the angle
 * to Rotate, and DeskewImg puts the result in place of the caller's image.
 */
#include "ImageEditor/Skew.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImagingReports.h"
#include "ImageEditor/Resizing.h"
#include "ImageEditor/Rotation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace vq {

namespace {

// Angles are in degrees throughout; only Score converts them, for sin and cos.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kGolden = 1.618034;
// Pages larger than this are analysed at half size.
constexpr int kFullSizeWidth = 1000;
constexpr int kFullSizeHeight = 100;
constexpr unsigned char kHalfSizeThreshold = 250;
constexpr unsigned char kGreyThreshold = 127;
constexpr double kSmallestTurn = 0.01;

// The bins of the projections, allocated once for every angle of a search.
class Projection
{
public:
    explicit Projection(const ptimg* pPoints) : m_pPoints(pPoints) {}
    Projection(const Projection&) = delete;
    Projection& operator=(const Projection&) = delete;
    ~Projection() { std::free(m_pBins); }

    // Room for the bins of any angle: at most height + width + 1 of them.
    bool Reserve()
    {
        // Sine and cosine never exceed 1 in size, so the bin count in Score cannot pass height +
        // width.
        m_nCapacity = static_cast<size_t>(m_pPoints->height) + static_cast<size_t>(m_pPoints->width) + 1;
        m_pBins = static_cast<int32_t*>(std::malloc(m_nCapacity * sizeof(int32_t)));
        return m_pBins != nullptr;
    }

    // Needs a successful Reserve and at least one set pixel. The result is negated so that a
    // minimiser finds the angle at which the pixels gather in the fewest, fullest bins. Each call
    // refills the bins, because Weighted sorts them in place.
    double Score(double dAngle)
    {
        const ptimg& points = *m_pPoints;
        // Without a turn the strips are the rows themselves, so the stored counts serve as bins
        // and no pixel is visited.
        if (dAngle == 0) {
            const auto nBins = static_cast<size_t>(points.height);
            for (size_t i = 0; i < nBins; ++i)
                m_pBins[i] = points.rows[i].count;
            return Weighted(nBins);
        }
        const double dTheta = dAngle / kDegreesPerRadian;
        const double s = std::sin(dTheta);
        const double c = std::cos(dTheta);
        // The extent of the turned page across the strips: 100 high and 200 wide at 30 degrees
        // gives 86.6 + 100 + 0.5, so 187 bins.
        const auto nBins =
            static_cast<size_t>(std::trunc(std::fabs(c * points.height) + std::fabs(s * points.width) + 0.5));
        std::fill_n(m_pBins, nBins, 0);
        const auto nLimit = static_cast<double>(nBins);
        for (int y = 0; y < points.height; ++y) {
            const ptimg::row& row = points.rows[y];
            // Turns about the page centre, which lands in the middle bin. The part that depends on
            // y alone is computed once per row.
            const double dBase = (y - points.height * 0.5) * c + nBins * 0.5;
            for (int32_t k = 0; k < row.count; ++k) {
                const double dBin = dBase - (row.positions[k] - points.width * 0.5) * s;
                // The cast truncates towards zero, so values between -1 and 0 still count in bin
                // 0; anything further out is dropped to stay inside the array.
                if (dBin > -1.0 && dBin < nLimit)
                    ++m_pBins[static_cast<size_t>(dBin)];
            }
        }
        return Weighted(nBins);
    }

private:
    // The bins sorted fullest first, the k-th weighing N - k.
    double Weighted(size_t nBins)
    {
        // Counts 5, 3, 0, 0 weigh 4 and 3, giving -(20 + 9) / 7, about -4.14; the same eight
        // pixels spread as 2, 2, 2, 2 give only -2. The sum ends at the first empty bin, as only
        // empty ones follow.
        std::sort(m_pBins, m_pBins + nBins, std::greater<>());
        double dSum = 0;
        double dWeights = 0;
        for (size_t k = 0; k < nBins && m_pBins[k] != 0; ++k) {
            const auto nWeight = static_cast<int64_t>(nBins - k);
            dSum += static_cast<double>(nWeight * m_pBins[k]);
            dWeights += static_cast<double>(nWeight);
        }
        return -(dSum / dWeights);
    }

    const ptimg* m_pPoints;
    int32_t* m_pBins = nullptr;
    size_t m_nCapacity = 0;
};

// A zero dSign counts as positive, so a step built from it never vanishes.
double SignOf(double dMagnitude, double dSign)
{
    return dSign >= 0 ? std::fabs(dMagnitude) : -std::fabs(dMagnitude);
}

// Expects bx between ax and cx, which may come in either order, and fbx already computed as f(bx).
// It keeps the best point x, the second best w and the previous w in v, and shrinks lo and hi
// around x. The lowest score is returned and its position goes to pxMin, even when the iterations
// run out.
template <typename Score>
double BrentSearch(double ax, double bx, double cx, double fbx, Score f, double dTolerance, double* pxMin)
{
    constexpr int kIterations = 100;
    constexpr double kGoldenFraction = 0.381966;
    constexpr double kFloor = 1e-10;
    double lo = std::min(ax, cx);
    double hi = std::max(ax, cx);
    double x = bx;
    double w = bx;
    double v = bx;
    double fx = fbx;
    double fw = fbx;
    double fv = fbx;
    double d = 0;
    double e = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        const double xm = 0.5 * (lo + hi);
        // The tolerance grows with the angle: 0.01 at 2 degrees allows about 0.02. The floor keeps
        // it above zero when x is 0.
        const double tol1 = dTolerance * std::fabs(x) + kFloor;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (hi - lo))
            break;
        bool bParabola = false;
        // A parabola through x, w and v is tried only once the step before last was larger than
        // the tolerance; the first pass has no such step.
        if (std::fabs(e) > tol1) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0)
                p = -p;
            q = std::fabs(q);
            const double etemp = e;
            e = d;
            // A zero q makes the first test true, so p / q never divides by zero. The other tests
            // keep the new point between lo and hi, and the step must be under half the one before
            // last.
            if (!(std::fabs(p) >= std::fabs(0.5 * q * etemp) || p <= q * (lo - x) || p >= q * (hi - x))) {
                d = p / q;
                const double u = x + d;
                if (u - lo < tol2 || hi - u < tol2)
                    d = SignOf(tol1, xm - x);
                bParabola = true;
            }
        }
        if (!bParabola) {
            // Falls back to a golden section step into the larger of the two sides.
            e = x < xm ? hi - x : lo - x;
            d = kGoldenFraction * e;
        }
        // Moves by at least tol1, since closer points would not give a usefully different score.
        const double u = std::fabs(d) >= tol1 ? x + d : x + SignOf(tol1, d);
        const double fu = f(u);
        // On a tie the new point wins. The old best then becomes a bound; otherwise the new point
        // does.
        if (fu <= fx) {
            if (u >= x)
                lo = x;
            else
                hi = x;
            v = w;
            w = x;
            x = u;
            fv = fw;
            fw = fx;
            fx = fu;
        } else {
            if (u < x)
                lo = u;
            else
                hi = u;
            if (fu <= fw || w == x) {
                v = w;
                w = u;
                fv = fw;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    *pxMin = x;
    return fx;
}

// Brackets the best angle from -1 and 0 outwards, then minimises within the bracket.
template <typename Score>
double BestAngle(Score f)
{
    double fa = f(-1.0);
    double fb = f(0.0);
    double a = -1.0;
    double b = 0.0;
    // Orders the two so that going from a to b is downhill. With b at 0 the next trial is 1.618;
    // after a swap b is -1 and it is -2.618.
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    double c = b + kGolden * (b - a);
    double fc = f(c);
    // Goes on until c scores no better than b, so that a minimum lies between a and c.
    while (fc < fb) {
        const double r = (b - a) * (fb - fc);
        const double q = (b - c) * (fb - fa);
        // Keeps the divisor of the parabola step away from zero when the three points lie on a
        // line.
        const double dDenominator = SignOf(std::max(std::fabs(q - r), 1e-20), q - r);
        double u = b - ((b - c) * q - (b - a) * r) / (2.0 * dDenominator);
        // Limits one jump to 100 times the last interval, however far off the parabola puts its
        // minimum.
        const double ulim = b + 100.0 * (c - b);
        double fu = 0;
        if ((b - u) * (u - c) > 0) {
            fu = f(u);
            // Lower than both b and c, so u becomes the middle of the bracket.
            if (fu < fc) {
                a = b;
                b = u;
                fa = fb;
                fb = fu;
                break;
            }
            // Higher than b, so the minimum lies between a and u.
            if (fu > fb) {
                c = u;
                fc = fu;
                break;
            }
            u = c + kGolden * (c - b);
            fu = f(u);
        } else if ((c - u) * (u - ulim) > 0) {
            fu = f(u);
            // Still falling beyond c, so the points move on one step and a further one is tried.
            if (fu < fc) {
                const double next = u + kGolden * (u - c);
                b = c;
                c = u;
                u = next;
                fb = fc;
                fc = fu;
                fu = f(u);
            }
        } else if ((u - ulim) * (ulim - c) >= 0) {
            u = ulim;
            fu = f(u);
        } else {
            u = c + kGolden * (c - b);
            fu = f(u);
        }
        a = b;
        b = c;
        c = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }
    double dAngle = 0;
    BrentSearch(a, b, c, fb, f, 0.01, &dAngle);
    return dAngle;
}

struct ScopedPoints : ptimg
{
    ScopedPoints() = default;
    ScopedPoints(const ScopedPoints&) = delete;
    ScopedPoints& operator=(const ScopedPoints&) = delete;
    ~ScopedPoints() { FreePtimg(this); }
};

struct ScopedImage : IMGSTRUCT
{
    ScopedImage() = default;
    ScopedImage(const ScopedImage&) = delete;
    ScopedImage& operator=(const ScopedImage&) = delete;
    ~ScopedImage() { FreeImgstruct(this); }
};

} // namespace

// Returns 0 when pixels were found, 1 when the image has none, and otherwise an error code with no
// rows left allocated. Whatever pPoints held before is overwritten without being freed, so pass an
// empty one; release the result with FreePtimg.
int img2ptimg(ptimg* pPoints, const IMGSTRUCT* pImg)
{
    *pPoints = ptimg{};
    if (!pImg || !pImg->info || !pImg->bitmap || GetType(pImg) != kImgBlackWhite)
        return kImgNotHandled;
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    // Wider rows would wrap their 16-bit positions into wrong bins.
    if (nWidth > kMaxPtimgWidth) {
        Warning("img2ptimg", 1, "Image too wide");
        return kImgNotHandled;
    }
    // Zeroed rows have null positions, so FreePtimg can release a half-filled list after a
    // failure.
    pPoints->rows = static_cast<ptimg::row*>(std::calloc(static_cast<size_t>(nHeight), sizeof(ptimg::row)));
    if (!pPoints->rows) {
        Warning("img2ptimg", 1, "Allocation error 1");
        return kImgOutOfMemory;
    }
    pPoints->width = nWidth;
    pPoints->height = nHeight;
    auto* pScratch = static_cast<uint16_t*>(std::malloc(static_cast<size_t>(nWidth) * sizeof(uint16_t)));
    if (!pScratch) {
        Warning("img2ptimg", 1, "Allocation error 2");
        FreePtimg(pPoints);
        return kImgOutOfMemory;
    }
    bool bAny = false;
    const int nBytes = (nWidth + 7) / 8;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pImg, y);
        int32_t nCount = 0;
        for (int b = 0; b < nBytes; ++b) {
            unsigned bits = pRow[b];
            while (bits) {
                // The highest bit is the leftmost pixel: 0xA0 in byte 1 gives x = 8 and x = 10.
                const int nBit = std::countl_zero(static_cast<uint8_t>(bits));
                bits &= ~(0x80u >> nBit);
                const int x = b * 8 + nBit;
                // Skips padding bits after the last pixel, which would also overrun the scratch
                // row.
                if (x < nWidth)
                    pScratch[nCount++] = static_cast<uint16_t>(x);
            }
        }
        if (nCount == 0)
            continue;
        auto* pPositions = static_cast<uint16_t*>(std::malloc(static_cast<size_t>(nCount) * sizeof(uint16_t)));
        if (!pPositions) {
            Warning("img2ptimg", 1, "Allocation error 3");
            std::free(pScratch);
            FreePtimg(pPoints);
            return kImgOutOfMemory;
        }
        std::memcpy(pPositions, pScratch, static_cast<size_t>(nCount) * sizeof(uint16_t));
        pPoints->rows[y] = {nCount, pPositions};
        bAny = true;
    }
    std::free(pScratch);
    return bAny ? 0 : 1;
}

// Clears rows afterwards, so a second call does nothing.
void FreePtimg(ptimg* pPoints)
{
    if (!pPoints)
        return;
    if (pPoints->rows)
        for (int y = 0; y < pPoints->height; ++y)
            std::free(pPoints->rows[y].positions);
    std::free(pPoints->rows);
    pPoints->rows = nullptr;
}

// Scores a single angle with bins of its own, allocated on each call; FindSkewing shares one
// Projection across its search instead. Returns -1.0 when the bins cannot be allocated.
double VertHistoAngle(const ptimg* pPoints, double dAngle)
{
    Projection projection(pPoints);
    if (!projection.Reserve()) {
        Warning("VertHistoAngle", 1, dAngle == 0 ? "Allocation error 0" : "Allocation Error");
        return -1.0;
    }
    return projection.Score(dAngle);
}

double brent(double ax, double bx, double cx, double fbx, const ptimg* pPoints, double dTolerance, double* pxMin)
{
    return BrentSearch(
        ax, bx, cx, fbx, [pPoints](double dAngle) { return VertHistoAngle(pPoints, dAngle); }, dTolerance, pxMin);
}

double FMAX(double a, double b)
{
    return a > b ? a : b;
}

// Returns the angle in degrees, 0 for a page without set pixels, or kNoSkew when the image type is
// not handled or a step fails.
double FindSkewing(const IMGSTRUCT* pImg)
{
    const int nKind = pImg && pImg->info && pImg->bitmap ? GetType(pImg) : kImgNotHandled;
    ScopedImage halfSize;
    ScopedImage binary;
    const IMGSTRUCT* pAnalysed = pImg;
    if (nKind == kImgBlackWhite) {
        // Both sides must exceed their limits: 1200 by 80 is analysed at full size. Halving both
        // sides leaves the angle unchanged.
        if (GetWidth(pImg) > kFullSizeWidth && GetHeight(pImg) > kFullSizeHeight) {
            if (BWHalfSizeToGrayscale(&halfSize, pImg) != kImgOk) {
                Warning("Deskew", 1, "Error during resizing");
                return kNoSkew;
            }
            if (GRAYToBINARY(&binary, &halfSize, kHalfSizeThreshold) != kImgOk) {
                Warning("Deskew", 1, "Error during conversion to bilevel");
                return kNoSkew;
            }
            pAnalysed = &binary;
        }
    } else if (nKind == kImgGrey) {
        if (GRAYToBINARY(&binary, pImg, kGreyThreshold) != kImgOk)
            return kNoSkew;
        pAnalysed = &binary;
    } else {
        Warning("Deskew", 1, "Works only with BINARY or GRAY images");
        return kNoSkew;
    }
    ScopedPoints points;
    const int nPoints = img2ptimg(&points, pAnalysed);
    // Must return before scoring, because with every bin empty the weights would sum to zero.
    if (nPoints == 1)
        return 0.0;
    if (nPoints != 0)
        return kNoSkew;
    Projection projection(&points);
    if (!projection.Reserve()) {
        Warning("VertHistoAngle", 1, "Allocation Error");
        return kNoSkew;
    }
    return BestAngle([&projection](double dAngle) { return projection.Score(dAngle); });
}

// Returns -1 when no angle could be found, otherwise the result of Rotate.
int Deskew(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    const double dAngle = FindSkewing(pSource);
    if (dAngle == kNoSkew)
        return -1;
    // A tilt below 0.01 degrees is passed as 0, but Rotate still runs to fill the target.
    return Rotate(pTarget, pSource, std::fabs(dAngle) < kSmallestTurn ? 0.0 : dAngle, 1);
}

// On failure the caller's image is left as it was.
int DeskewImg(IMGSTRUCT* pImg)
{
    IMGSTRUCT deskewed{};
    if (!pImg || Deskew(&deskewed, pImg) != kImgOk) {
        FreeImgstruct(&deskewed);
        return -1;
    }
    // The old pixels go first, then the struct copy hands the new ones to pImg, so deskewed must
    // not be freed here.
    FreeImgstruct(pImg);
    *pImg = deskewed;
    return kImgOk;
}

} // namespace vq
