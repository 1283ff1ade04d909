#pragma once
// A page of staves laid out through the drawing context's own pass, at a zoom, with a white
// canvas bound for painting in black: for tests of the symbols the context draws on a staff.
// The page is at the origin of the one-page view and its staves start at x 0, so a symbol at
// score x is drawn at device x = int(x x zoom / 100).

#include "Score/Drawing/DravikFont.h"
#include "Score/Drawing/ScoreDC.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"

#include <QtCore/QRect>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vq::test {

struct StaffSpec
{
    bool joinsAbove = false;
    bool joinsBelow = false;
    bool ossia = false;
    int32_t topPitch = 0x8008;
    int32_t bottomPitch = 0x8000;
};

class StaffSymbolPage
{
public:
    static constexpr int32_t kLineDistance = 609;
    static constexpr int32_t kSpaceAbove = 4000;
    static constexpr int32_t kSpaceBelow = 1500;

    StaffSymbolPage(double fZoom, const std::vector<StaffSpec>& staves, int nWidth, int nHeight)
        : canvas(nWidth, nHeight)
    {
        LoadDravikFace();
        dc.SetZoom(fZoom);
        dc.BeginCalculations(CScoreDC::kOnePage);
        dc.CalculatePage(0, 30000, 60000, 0, 0, 0, 0, 0, 0, false);
        const int n = static_cast<int>(staves.size());
        for (int i = 0; i < n; ++i) {
            const StaffSpec& spec = staves[static_cast<size_t>(i)];
            dc.CalculateStaff(i, Key(i), 0, kSpaceAbove, kLineDistance, kSpaceBelow, n, spec.joinsAbove,
                              spec.joinsBelow, i == 0, i + 1 == n, spec.ossia, 0, spec.topPitch, spec.bottomPitch);
        }
        dc.FinishCalculations();
        dc.BeginPainting(&canvas.DC(), false, false);
        Staff(0);
        dc.SetDefaultColor(CScoreDC::kColorBlack, -1);
    }
    ~StaffSymbolPage()
    {
        dc.RestoreColor();
        dc.EndPainting();
    }
    StaffSymbolPage(const StaffSymbolPage&) = delete;
    StaffSymbolPage& operator=(const StaffSymbolPage&) = delete;

    // The context keys its records by the staff objects and never reads them.
    static CZAZStaff* Key(int n) { return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }
    void Staff(int n)
    {
        dc.SetCurrentStaff(Key(n));
        dc.SetupDrawingPositionForStaff();
    }
    const CDCStaffInfo& Record(int n) const { return dc.GetPages()[0].staves[static_cast<size_t>(n)]; }
    int LS() const { return Record(0).lineDistance; }
    int Top(int n = 0) const { return Record(n).top; }
    int Bottom(int n = 0) const
    {
        const CDCStaffInfo& r = Record(n);
        return r.top + (r.topPitch - r.bottomPitch) / 2 * r.lineDistance;
    }
    int X(int32_t x) const { return static_cast<int>(x * dc.GetZoomF() / 100.0); }

    // The ink runs [start, end) of a row between x0 and x1 (exclusive).
    std::vector<std::pair<int, int>> Runs(int y, int x0, int x1) const
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = x0; x < x1; ++x) {
            if (!canvas.IsInk(x, y))
                continue;
            if (!runs.empty() && runs.back().second == x)
                runs.back().second = x + 1;
            else
                runs.emplace_back(x, x + 1);
        }
        return runs;
    }
    // The ink runs of a column between y0 and y1 (exclusive).
    std::vector<std::pair<int, int>> ColumnRuns(int x, int y0, int y1) const
    {
        std::vector<std::pair<int, int>> runs;
        for (int y = y0; y < y1; ++y) {
            if (!canvas.IsInk(x, y))
                continue;
            if (!runs.empty() && runs.back().second == y)
                runs.back().second = y + 1;
            else
                runs.emplace_back(y, y + 1);
        }
        return runs;
    }
    // The ink inside an area; empty when there is none.
    QRect InkIn(const QRect& area) const
    {
        QRect bounds;
        const QRect clipped = area & canvas.Image().rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                if (canvas.IsInk(x, y))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    PaintCanvas canvas;
    CScoreDC dc;
};

// The same page drawn by hand with the font primitives, for comparing a drawer with the
// primitives it stands for.
class PrimitiveCanvas
{
public:
    PrimitiveCanvas(const StaffSymbolPage& page, int nMusicSize)
        : canvas(page.canvas.Image().width(), page.canvas.Image().height())
    {
        font.Use(&canvas.DC(), nMusicSize, page.dc.GetTextSize(), page.dc.GetZoomF());
        canvas.DC().SetTextColor(0);
    }
    ~PrimitiveCanvas() { font.Unbind(); }
    PrimitiveCanvas(const PrimitiveCanvas&) = delete;
    PrimitiveCanvas& operator=(const PrimitiveCanvas&) = delete;

    PaintCanvas canvas;
    CDravikFont font;
};

// Whether two canvases hold the same picture; the first differing point otherwise.
inline bool SamePicture(const PaintCanvas& a, const PaintCanvas& b, QPoint* pDiffer = nullptr)
{
    for (int y = 0; y < a.Image().height(); ++y)
        for (int x = 0; x < a.Image().width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                if (pDiffer)
                    *pDiffer = QPoint(x, y);
                return false;
            }
    return true;
}

} // namespace vq::test
