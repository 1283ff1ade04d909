#pragma once
// A page read as a reader of music reads it. In a picture of a page drawn through the real
// device context it finds each staff's five lines as dark rows, and checks what every engraved
// page shows: the lines run under the clef, stop at the closing barline and do not start
// before the opening one, stay within the margins, and no notehead's ink touches the ink of a
// clef, key or time signature. It reports how far down the page the music reaches.
//
// `ReadStaves` needs the picture only (a screenshot of the built program); `CheckPage` draws a
// page of an editing controller and takes the symbols' places from its layout.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/ScoreContextPicture.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace vq::test {

struct PageReading
{
    int nStaves = 0;
    // Lowest staff line's bottom, from the usable top, in percent of the usable height.
    int nFillPercent = 0;
    std::vector<std::string> faults;
    bool Passed() const { return faults.empty(); }
    std::string Faults() const
    {
        std::string text;
        for (const std::string& fault : faults)
            text += fault + "\n";
        return text;
    }
};

// The drawing context's zoom of the view at 100 and 200 percent.
constexpr double kZoom100 = 1.0;
constexpr double kZoom200 = 2.0;

namespace page_check {

inline bool Dark(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    return qGray(image.pixel(x, y)) < 128;
}
// A staff line a pixel or two thick: dark at the row or the one under or over it.
inline bool LineDark(const QImage& image, int x, int y)
{
    return Dark(image, x, y) || Dark(image, x, y - 1) || Dark(image, x, y + 1);
}

// The dark run of a line row through x: its first and last column.
inline std::pair<int, int> RunThrough(const QImage& image, int x, int y)
{
    int left = x;
    int right = x;
    while (LineDark(image, left - 1, y))
        --left;
    while (LineDark(image, right + 1, y))
        ++right;
    return {left, right};
}

// A vertical stroke from the top line to the bottom one in one of the columns from x0 to x1.
inline bool StrokeBetween(const QImage& image, int x0, int x1, int top, int bottom)
{
    for (int x = x0; x <= x1; ++x) {
        bool bWhole = true;
        for (int y = top; y <= bottom && bWhole; ++y)
            bWhole = Dark(image, x, y);
        if (bWhole)
            return true;
    }
    return false;
}

// The five line rows of a staff: the dark rows nearest the places the staff should have
// them (lines a whole number of pixels apart, as the context draws them), at column x; empty
// when a line is missing.
inline std::vector<int> LinesNear(const QImage& image, int x, int top, int lineDistance)
{
    std::vector<int> rows;
    for (int k = 0; k < 5; ++k) {
        const int expected = top + k * lineDistance;
        int found = -1;
        for (int d = 0; d <= 2 && found < 0; ++d) {
            for (int y : {expected + d, expected - d}) {
                if (found < 0 && Dark(image, x, y) && Dark(image, x + 3, y) && Dark(image, x - 3, y))
                    found = y;
            }
        }
        if (found < 0)
            return {};
        rows.push_back(found);
    }
    return rows;
}

} // namespace page_check

// The staves of a picture alone: in every column, five evenly spaced dark rows on light paper;
// for each staff so found, its five lines end at the same columns, a closing barline stands at
// their right end and an opening one at their left end.
inline PageReading ReadStaves(const QImage& image)
{
    using namespace page_check;
    PageReading reading;
    struct Staff
    {
        std::vector<int> rows;
        int x;
    };
    std::vector<Staff> staves;
    for (int x = 8; x + 8 < image.width(); x += 8) {
        std::vector<int> dark;
        for (int y = 0; y < image.height(); ++y) {
            bool bDark = true;
            for (int dx = -4; dx <= 4 && bDark; ++dx)
                bDark = Dark(image, x + dx, y);
            if (bDark && (dark.empty() || y > dark.back() + 1))
                dark.push_back(y);
        }
        for (size_t i = 0; i + 4 < dark.size(); ++i) {
            const int step = dark[i + 1] - dark[i];
            bool bEven = step >= 4 && step <= 40;
            for (size_t k = 1; k < 4 && bEven; ++k)
                bEven = std::abs(dark[i + k + 1] - dark[i + k] - step) <= 1;
            for (size_t k = 0; k < 4 && bEven; ++k)
                bEven = !Dark(image, x, (dark[i + k] + dark[i + k + 1]) / 2);
            if (!bEven)
                continue;
            // An octave line or a bracket drawn a space off the staff makes a sixth row in step
            // with its lines: of the two ends, the staff keeps the row that runs farther.
            if (i + 5 < dark.size() && std::abs(dark[i + 5] - dark[i + 4] - step) <= 1
                && !Dark(image, x, (dark[i + 4] + dark[i + 5]) / 2)) {
                const std::pair<int, int> top = RunThrough(image, x, dark[i]);
                const std::pair<int, int> sixth = RunThrough(image, x, dark[i + 5]);
                if (top.second - top.first < sixth.second - sixth.first)
                    ++i;
            }
            const std::vector<int> rows(dark.begin() + static_cast<long>(i), dark.begin() + static_cast<long>(i) + 5);
            const bool bKnown = std::any_of(staves.begin(), staves.end(), [&](const Staff& s) {
                return std::abs(s.rows[0] - rows[0]) <= 2 && std::abs(s.rows[4] - rows[4]) <= 2;
            });
            if (!bKnown)
                staves.push_back({rows, x});
            i += 4;
        }
    }
    int nRead = 0;
    for (const Staff& staff : staves) {
        std::pair<int, int> first = RunThrough(image, staff.x, staff.rows[0]);
        // Five short rows are a picture's pattern, not a staff.
        if (first.second - first.first < 10 * (staff.rows[1] - staff.rows[0]))
            continue;
        ++nRead;
        std::ostringstream where;
        where << "staff at y " << staff.rows[0] << ": ";
        for (int y : staff.rows) {
            const std::pair<int, int> run = RunThrough(image, staff.x, y);
            if (std::abs(run.first - first.first) > 1 || std::abs(run.second - first.second) > 1)
                reading.faults.push_back(where.str() + "its lines end at different columns");
        }
        if (!StrokeBetween(image, first.second - 4, first.second, staff.rows[0], staff.rows[4]))
            reading.faults.push_back(where.str() + "no closing barline where its lines end, x "
                                     + std::to_string(first.second));
        // A line of one staff may open without a barline, but then its clef stands at once.
        const int step = staff.rows[1] - staff.rows[0];
        bool bClefAtStart = false;
        for (int x = first.first; x <= first.first + 3 * step && !bClefAtStart; ++x)
            for (size_t k = 0; k < 4 && !bClefAtStart; ++k)
                bClefAtStart = Dark(image, x, (staff.rows[k] + staff.rows[k + 1]) / 2);
        if (!StrokeBetween(image, first.first, first.first + 4, staff.rows[0], staff.rows[4]) && !bClefAtStart)
            reading.faults.push_back(where.str() + "neither an opening barline nor a clef where its lines begin, x "
                                     + std::to_string(first.first));
    }
    reading.nStaves = nRead;
    return reading;
}

// The page of the controller at the zoom, drawn and read: the staves the layout put on it
// must all be found in the picture, and each must read as an engraved staff.
inline PageReading CheckPage(CScoreContext& context, double dZoom, int nPage = 0)
{
    using namespace page_check;
    PageReading reading;
    CRect shadow;
    const QImage image = DrawnPage(context, dZoom, nPage, &shadow);
    CScoreDC& dc = context.GetDC();
    if (nPage < 0 || nPage >= static_cast<int>(dc.GetPages().size())) {
        reading.faults.push_back("no such page");
        return reading;
    }
    const CDCPageInfo& page = dc.GetPages()[static_cast<size_t>(nPage)];
    const auto X = [&](int64_t x) { return static_cast<int>(x * dZoom / 100.0) - shadow.left; };
    const auto Y = [&](int64_t y) { return static_cast<int>(y * dZoom / 100.0) - shadow.top; };
    const int left = X(int64_t(page.rect.left) + page.leftMargin);
    const int right = X(int64_t(page.rect.right) - page.rightMargin);
    const int top = Y(int64_t(page.rect.top) + page.topMargin);
    const int bottom = Y(int64_t(page.rect.bottom) - page.bottomMargin);
    int lowest = top;

    // The line staves of the page in the order the drawing recorded them.
    std::vector<CZAZStaff*> lineStaves;
    CPart* pPart = context.GetCurrentPart();
    if (pPart != nullptr && nPage < static_cast<int>(pPart->GetPages().size())) {
        for (CZAZSystem* pLine : pPart->GetPages()[static_cast<size_t>(nPage)]->GetSystems())
            for (CZAZStaff* pStaff : pLine->GetStaves())
                lineStaves.push_back(pStaff);
    }
    int nExpected = 0;
    for (CZAZStaff* pStaff : lineStaves) {
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        const CDCStaffInfo* pRecord = nullptr;
        for (const CDCStaffInfo& record : page.staves)
            if (record.top == dc.GetStaffTopLineY() && record.x == dc.GetStaffOriginX())
                pRecord = &record;
        if (pRecord == nullptr || pStaff->GetMeasures().empty() || pRecord->topPitch - pRecord->bottomPitch != 8)
            continue;
        ++nExpected;
        const int32_t nOrigin = pRecord->x;
        int64_t width = 0;
        for (const CMeasure* pMeasure : pStaff->GetMeasures())
            width += pMeasure->GetCurrentWidth();
        const int open = X(nOrigin);
        const int close = X(nOrigin + width);
        const int staffTop = pRecord->top - shadow.top;
        std::ostringstream where;
        where << "page " << nPage + 1 << ", staff at y " << staffTop << ": ";
        const std::vector<int> rows = LinesNear(image, (open + close) / 2, staffTop, pRecord->lineDistance);
        if (rows.empty()) {
            reading.faults.push_back(where.str() + "five lines not found at x " + std::to_string((open + close) / 2));
            continue;
        }
        ++reading.nStaves;
        lowest = std::max(lowest, rows[4]);

        // The symbols the reader looks at, as columns of the picture.
        std::vector<QRect> signatures;
        std::vector<QRect> noteheads;
        int clefCentre = -1;
        if (CStaffRect::Pool* pPool = pStaff->GetRectPool()) {
            for (int index : pStaff->GetObjectRects()) {
                const CStaffRect& area = (*pPool)[index];
                const CChunk* pChunk = area.GetChunk();
                if (pChunk == nullptr)
                    continue;
                const QRect columns(
                    QPoint(X(int64_t(nOrigin) + area.GetRect().left), rows[0] - 3 * (rows[1] - rows[0])),
                    QPoint(X(int64_t(nOrigin) + area.GetRect().right), rows[4] + 3 * (rows[1] - rows[0])));
                const uint32_t tag = pChunk->GetTag();
                if (tag == CClefChunk::kTag || tag == CKeySignatureChunk::kTag || tag == CTimeSignatureChunk::kTag)
                    signatures.push_back(columns);
                if (tag == CClefChunk::kTag && clefCentre < 0 && columns.center().x() < (open + close) / 2)
                    clefCentre = columns.center().x();
                if (tag == CNoteChunk::kTag)
                    noteheads.push_back(columns);
            }
        }
        for (size_t k = 0; k < 5; ++k) {
            const int y = rows[k];
            const std::string line = where.str() + "line " + std::to_string(k + 1) + " ";
            if (clefCentre >= 0 && !LineDark(image, clefCentre, y))
                reading.faults.push_back(line + "is not under the clef's centre, x " + std::to_string(clefCentre));
            if (LineDark(image, close + 2, y))
                reading.faults.push_back(line + "runs past the closing barline, x " + std::to_string(close));
            // The outer lines meet a bracket's hooks in the margin; the inner ones meet nothing.
            if (k == 0 || k == 4)
                continue;
            if (LineDark(image, open - 2, y))
                reading.faults.push_back(line + "begins before the opening barline, x " + std::to_string(open));
            const std::pair<int, int> run = RunThrough(image, (open + close) / 2, y);
            if (run.first < left - 1 || run.second > right + 1)
                reading.faults.push_back(line + "leaves the margins: " + std::to_string(run.first) + " to "
                                         + std::to_string(run.second) + ", margins " + std::to_string(left) + " to "
                                         + std::to_string(right));
        }
        // Ink of a notehead and of a signature in the same column: not on the staff lines.
        for (const QRect& note : noteheads) {
            for (const QRect& signature : signatures) {
                const QRect both = note.intersected(signature);
                bool bTouch = false;
                for (int x = both.left(); x <= both.right() && !both.isEmpty() && !bTouch; ++x)
                    for (int y = both.top(); y <= both.bottom() && !bTouch; ++y)
                        bTouch = Dark(image, x, y)
                                 && std::none_of(rows.begin(), rows.end(), [y](int r) { return std::abs(r - y) <= 1; });
                if (bTouch)
                    reading.faults.push_back(where.str() + "a notehead at x " + std::to_string(note.left())
                                             + " touches a signature at x " + std::to_string(signature.left()));
            }
        }
    }
    if (reading.nStaves < nExpected)
        reading.faults.push_back("page " + std::to_string(nPage + 1) + ": " + std::to_string(reading.nStaves) + " of "
                                 + std::to_string(nExpected) + " staves read");
    reading.nFillPercent = bottom > top ? (lowest - top) * 100 / (bottom - top) : 0;
    return reading;
}

} // namespace vq::test
