// The tapered arc: the curve is sampled by forward differencing and stroked as a chain of
// quadrilaterals between the edge points of consecutive samples. Samples that would change
// neither the direction, the width nor the pixel much are merged, so a curve of a hundred
// samples is filled with a few dozen pieces.

#include "Score/Drawing/ArcDrawer.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vq {

namespace {

constexpr int kMinimumSamples = 100;
constexpr int kSamplesPerThickness = 20;
// Full thickness is reached at this share of the half length, so it holds from 40 to 60 percent of
// the samples.
constexpr double kFullWidthShare = 0.8;
constexpr double kShortestStep = 0.0001;
constexpr double kStraightSine = 0.03;
constexpr double kThinnestEdge = 0.3;

// One counter per thread, so a caller sees the count of its own last drawing only.
thread_local int g_nLastPieces = 0;

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

// A pen and a brush like the device's current pen, the pen at the width given.
class PenScope
{
public:
    PenScope(CDC& dc, int nWidth, bool bBrush) : m_dc(dc)
    {
        // Zeroed first, so a device without a current pen yields a solid black one.
        tagLOGPEN log{};
        if (const CPen* pPen = dc.GetCurrentPen())
            pPen->GetLogPen(&log);
        m_pen = std::make_unique<CPen>(static_cast<int>(log.lopnStyle), nWidth, log.lopnColor);
        m_pOldPen = dc.SelectObject(m_pen.get());
        if (bBrush) {
            m_brush = std::make_unique<CBrush>(log.lopnColor);
            m_pOldBrush = dc.SelectObject(m_brush.get());
        }
    }
    ~PenScope()
    {
        // The old objects go back in before the members are destroyed, so the device never holds a
        // deleted pen or brush.
        m_dc.SelectObject(m_pOldPen);
        if (m_brush)
            m_dc.SelectObject(m_pOldBrush);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    CDC& m_dc;
    std::unique_ptr<CPen> m_pen;
    std::unique_ptr<CBrush> m_brush;
    CPen* m_pOldPen = nullptr;
    CBrush* m_pOldBrush = nullptr;
};

// The two edge points of a sample: the rounded centre plus and minus the offset, their
// distance in each direction kept at the rounded true distance by moving the point nearer to
// the centre line.
void EdgePoints(double x, double y, double ox, double oy, CPoint& a, CPoint& b)
{
    a = CPoint(Round(x + ox), Round(y + oy));
    b = CPoint(Round(x - ox), Round(y - oy));
    const auto correct = [](double c, double o, long& pa, long& pb) {
        const long want = std::lround(std::fabs(2 * o));
        if (std::labs(pa - pb) == want)
            return;
        const bool aHigh = pa >= pb;
        // Rounding both points can miss the wanted distance by one at most, so a single step is
        // enough. With centre 10.4 and offset 1.2 the points round to 12 and 9, three apart where
        // 2 is wanted; 9 is nearer the centre and moves to 10.
        long& nearer = std::fabs(pa - c) <= std::fabs(pb - c) ? pa : pb;
        const bool nearerIsHigh = (&nearer == &pa) == aHigh;
        const long grow = std::labs(pa - pb) < want ? 1 : -1;
        nearer += nearerIsHigh ? grow : -grow;
    };
    long ax = a.x, bx = b.x, ay = a.y, by = b.y;
    correct(x, ox, ax, bx);
    correct(y, oy, ay, by);
    a = CPoint(static_cast<int>(ax), static_cast<int>(ay));
    b = CPoint(static_cast<int>(bx), static_cast<int>(by));
}

void StrokeLine(CDC& dc, const CPoint& from, const CPoint& to)
{
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

} // namespace

int CArcDrawer::SampleCount(int nThickness)
{
    // Multiplied in 64 bits so that a huge thickness cannot overflow before the cap. Thickness 5
    // gives 100 samples, 8 gives 160.
    const int64_t n = int64_t(kSamplesPerThickness) * nThickness;
    return n < 104 ? kMinimumSamples : static_cast<int>(std::min<int64_t>(n, 1 << 20));
}

int CArcDrawer::LastPieceCount()
{
    return g_nLastPieces;
}

void CArcDrawer::Draw(CDC* pDC, const CPoint* p, int a, bool bFill)
{
    g_nLastPieces = 0;
    // A curve whose ends coincide draws nothing, whatever its inner points are. The piece count is
    // already 0 here, and stays so for the untapered paths below.
    if (!pDC || !p || p[0] == p[3])
        return;
    if (pDC->IsPrinting()) {
        PenScope pen(*pDC, a, false);
        pDC->PolyBezier(p, 4);
        return;
    }
    if (a <= 1) {
        pDC->PolyBezier(p, 4);
        return;
    }
    // Width 0 is the thinnest pen, so outlining the pieces does not fatten the taper.
    PenScope pen(*pDC, 0, true);
    const int n = SampleCount(a);
    const double h = 1.0 / n;
    // Coefficients of the curve as a cubic polynomial in t; the differences after them let each
    // sample be reached by additions alone.
    const double cx = 3.0 * (p[1].x - p[0].x), cy = 3.0 * (p[1].y - p[0].y);
    const double bx = 3.0 * (p[0].x - 2.0 * p[1].x + p[2].x), by = 3.0 * (p[0].y - 2.0 * p[1].y + p[2].y);
    const double ax = double(p[3].x) - p[0].x + 3.0 * (p[1].x - p[2].x);
    const double ay = double(p[3].y) - p[0].y + 3.0 * (p[1].y - p[2].y);
    double x = p[0].x, y = p[0].y;
    double d1x = cx * h + bx * h * h + ax * h * h * h, d1y = cy * h + by * h * h + ay * h * h * h;
    double d2x = 2 * bx * h * h + 6 * ax * h * h * h, d2y = 2 * by * h * h + 6 * ay * h * h * h;
    const double d3x = 6 * ax * h * h * h, d3y = 6 * ay * h * h * h;

    const double half = n / 2.0;
    const auto width = [&](int i) {
        // With thickness 8 and 160 samples, the width is 2.5 up to sample 20, grows to 8 at sample
        // 64, holds to 96 and shrinks again.
        const double share = std::max(n / 8.0, half - std::fabs(half - i)) / half;
        return a * std::min(kFullWidthShare, share) / kFullWidthShare;
    };
    CPoint lastA(0, 0), lastB(0, 0), lastCentre(0, 0);
    double lastDx = 0, lastDy = 0, lastWidth = 0;
    for (int i = 0; i <= n; ++i) {
        const double len = std::hypot(d1x, d1y);
        const bool bFinal = i == n;
        // A step this short has no usable direction, and the divisions by len below need one. The
        // last sample is exempt because it does not divide.
        if (!bFinal && len < kShortestStep)
            break;
        const double w = width(i);
        const CPoint centre(Round(x), Round(y));
        bool bMerge = false;
        // The first sample and the last two are never merged, so the strip has a start and reaches
        // its end.
        if (i > 0 && i < n - 1) {
            const double lastLen = std::hypot(lastDx, lastDy);
            // Compared with the last kept sample, not the previous one, so a slow bend adds up
            // until it forces a new piece.
            const double sine = lastLen > 0 ? (d1x * lastDy - d1y * lastDx) / (len * lastLen) : 0.0;
            bMerge = (std::fabs(sine) < kStraightSine && std::fabs(w - lastWidth) < 1.0)
                     || (std::abs(centre.x - lastCentre.x) <= 1 && std::abs(centre.y - lastCentre.y) <= 1);
        }
        if (!bMerge) {
            CPoint ea(0, 0), eb(0, 0);
            if (bFinal) {
                // Taking the given end point keeps rounding errors built up by the additions from
                // shifting the tip.
                ea = eb = p[3];
            } else if (w <= kThinnestEdge) {
                ea = eb = centre;
            } else {
                // The offset is the direction turned by a right angle and scaled to half the
                // width: step (3, 4) with width 10 gives (4, -3).
                const double ox = w / 2 * d1y / len, oy = -w / 2 * d1x / len;
                EdgePoints(x, y, ox, oy, ea, eb);
            }
            if (i > 0) {
                if (bFill) {
                    // The corners run round the piece; swapping ea and eb would make its sides
                    // cross.
                    const CPoint quad[4] = {lastA, ea, eb, lastB};
                    pDC->Polygon(quad, 4);
                    StrokeLine(*pDC, CPoint((lastA.x + lastB.x) / 2, (lastA.y + lastB.y) / 2),
                               CPoint((ea.x + eb.x) / 2, (ea.y + eb.y) / 2));
                    StrokeLine(*pDC, lastCentre, bFinal ? p[3] : centre);
                } else {
                    StrokeLine(*pDC, lastA, ea);
                    StrokeLine(*pDC, lastB, eb);
                }
                ++g_nLastPieces;
            }
            lastA = ea;
            lastB = eb;
            lastCentre = centre;
            lastDx = d1x;
            lastDy = d1y;
            lastWidth = w;
        }
        // The order matters: each value must take the next difference before that one is advanced
        // itself.
        x += d1x;
        y += d1y;
        d1x += d2x;
        d1y += d2y;
        d2x += d3x;
        d2y += d3y;
    }
}

} // namespace vq
