#pragma once
// Symbols drawn over each other, as a reader sees them on a printed page. The page is drawn
// through the real painter once per kind of symbol, by a drawing context that lets only that
// kind's drawing calls through, and each pass leaves the ink of its kind alone: where two kinds
// ink the same pixels, they meet. Meetings that engraving itself makes (a stem on its notehead,
// a note on the staff lines) are given by the caller, each with its reason; every other meeting
// of more than a pixel or two is a collision, named by its two kinds and its page, line, staff
// and measure. The lines of a page are drawn in two sets besides, every other line in each, the
// page's title, composer and number with the second: ink of one line that touches a
// neighbouring line's, whatever their kinds, is a collision too. The same drawing tells whether every staff a line holds was drawn on it and
// whether the pages are filled before music runs over a bottom margin or onto the next page.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/InkFilterDC.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vq::test {

// Two kinds whose ink engraving lets meet, and why; some only where the ink of the second kind
// belongs to an end note (or chord) of a slur or tie.
struct InkMeeting
{
    Ink a;
    Ink b;
    const char* reason;
    bool bAtSpanEndsOnly = false;
};

// Where two kinds of ink meet on a page; the line, staff and measure count from 1 (0 when the
// place is on no staff).
struct Collision
{
    Ink a;
    Ink b;
    int nPage = 0;
    int nLine = 0;
    int nStaff = 0;
    int nMeasure = 0;
    int x = 0;
    int y = 0;
    int nPixels = 0;
    // Ink of one line meets a neighbouring line's, or the page's title, composer or number
    // meet its first line.
    bool bBetweenLines = false;
    std::string Describe() const
    {
        return std::string(InkName(a)) + " meets " + InkName(b) + (bBetweenLines ? " between two lines" : "")
               + " on page " + std::to_string(nPage) + ", line " + std::to_string(nLine) + ", staff "
               + std::to_string(nStaff) + ", measure " + std::to_string(nMeasure) + " at x " + std::to_string(x)
               + ", y " + std::to_string(y) + " (" + std::to_string(nPixels) + " px)";
    }
};

struct PageInkReading
{
    std::vector<Collision> collisions;
    // Staves and lines: a staff its line holds but that was not drawn, a line over a margin.
    std::vector<std::string> faults;
};

namespace collision_check {

// Meetings smaller than this many pixels in a square of a staff space are the pixel or two
// where two strokes drawn edge to edge round into each other.
constexpr int kTolerancePixels = 3;
// Two lines stand a clearance apart: a single pixel of one beside the other's is a touch.
constexpr int kTolerancePixelsBetweenLines = 1;
// A slur or tie crossing a stem covers only the pixel or two where the two thin strokes cross:
// any pixel of one on another symbol is a touch.
constexpr int kTolerancePixelsOfCurves = 1;

inline bool Allowed(const std::vector<InkMeeting>& allowed, Ink a, Ink b, bool bAtSpanEnd)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const InkMeeting& m) {
        return ((m.a == a && m.b == b) || (m.a == b && m.b == a)) && (!m.bAtSpanEndsOnly || bAtSpanEnd);
    });
}

// Where the stems of the part's slurs' and ties' end notes are drawn: their staff and x.
inline std::set<std::pair<const CZAZStaff*, int32_t>> SpanEndStems(const CPart& part)
{
    std::set<std::pair<const CZAZStaff*, int32_t>> places;
    const auto add = [&](const CDurationChunk* pStem) {
        if (const CStaffRect* pRect = pStem != nullptr ? pStem->GetSingleStaffRect() : nullptr)
            places.insert({pRect->GetStaff(), pRect->m_nAnchorX});
    };
    const CSystemManager* pManager = part.GetSystemManager();
    for (int row = 0; pManager != nullptr && row < pManager->GetNumOfStaffs(); ++row) {
        for (const CLongChunkData* pSpan : pManager->GetStaffRef(row)->GetLongSymbols()) {
            if (const auto* pSlur = dynamic_cast<const CSlurChunkData*>(pSpan)) {
                add(pSlur->GetFirstStem());
                add(pSlur->GetLastStem());
            } else if (const auto* pTie = dynamic_cast<const CTieChunkData*>(pSpan)) {
                for (const CNoteChunk* pNote : {pTie->GetBeginNote(), pTie->GetEndNote()})
                    add(pNote != nullptr ? pNote->GetParent() : nullptr);
            }
        }
    }
    return places;
}

// A staff of the page as the picture has it.
struct StaffPlace
{
    CZAZStaff* pStaff = nullptr;
    CZAZSystem* pLine = nullptr;
    int nLine = 0;
    int nStaff = 0;
    int nFirstMeasure = 1;
    int32_t originX = 0;
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int lineDistance = 0;
    int nLines = 5;
};

inline int ToPictureX(int64_t x, double dZoom, const CRect& shadow)
{
    return static_cast<int>(x * dZoom / 100.0) - shadow.left;
}

// Where the layout pass keeps a page of a part: the parts' pages one after the other.
inline int LaidPageIndex(CPart& part, int nPage)
{
    int nIndex = nPage;
    CScore* pScore = part.GetScore();
    for (CPart* pOther : pScore != nullptr ? pScore->GetParts() : std::vector<CPart*>()) {
        if (pOther == &part)
            break;
        nIndex += static_cast<int>(pOther->GetPages().size());
    }
    return nIndex;
}

// The staves of a page of the part with their places in the picture, line by line.
inline std::vector<StaffPlace> StavesOf(CScoreContext& context, CPart& part, int nPage, double dZoom,
                                        const CRect& shadow)
{
    std::vector<StaffPlace> places;
    CScoreDC& dc = context.GetDC();
    const int nLaid = LaidPageIndex(part, nPage);
    if (nPage < 0 || nPage >= static_cast<int>(part.GetPages().size())
        || nLaid >= static_cast<int>(dc.GetPages().size()))
        return places;
    const CDCPageInfo& page = dc.GetPages()[static_cast<size_t>(nLaid)];
    int nLine = 0;
    for (CZAZSystem* pLine : part.GetPages()[static_cast<size_t>(nPage)]->GetSystems()) {
        ++nLine;
        int nStaff = 0;
        for (CZAZStaff* pStaff : pLine->GetStaves()) {
            ++nStaff;
            dc.SetCurrentStaff(pStaff);
            dc.SetupDrawingPositionForStaff();
            for (const CDCStaffInfo& record : page.staves) {
                if (record.top != dc.GetStaffTopLineY() || record.x != dc.GetStaffOriginX())
                    continue;
                StaffPlace place;
                place.pStaff = pStaff;
                place.pLine = pLine;
                place.nLine = nLine;
                place.nStaff = nStaff;
                place.nFirstMeasure = pLine->GetFirstSystem() != nullptr ? pLine->GetFirstSystem()->GetNumber() : 1;
                place.originX = record.x;
                place.top = record.top - shadow.top;
                place.nLines = (record.topPitch - record.bottomPitch) / 2 + 1;
                place.bottom = place.top + (place.nLines - 1) * record.lineDistance;
                place.lineDistance = record.lineDistance;
                int64_t width = 0;
                for (const CMeasure* pMeasure : pStaff->GetMeasures())
                    width += pMeasure->GetCurrentWidth();
                place.left = ToPictureX(record.x, dZoom, shadow);
                place.right = ToPictureX(int64_t(record.x) + width, dZoom, shadow);
                places.push_back(place);
                break;
            }
        }
    }
    return places;
}

// The staff nearest a point of the picture, and the measure of that staff under it.
inline void Locate(const std::vector<StaffPlace>& places, double dZoom, const CRect& shadow, Collision& collision)
{
    const StaffPlace* pBest = nullptr;
    int nBest = INT32_MAX;
    for (const StaffPlace& place : places) {
        const int dy = collision.y < place.top      ? place.top - collision.y
                       : collision.y > place.bottom ? collision.y - place.bottom
                                                    : 0;
        const int dx = collision.x < place.left    ? place.left - collision.x
                       : collision.x > place.right ? collision.x - place.right
                                                   : 0;
        if (dy + dx < nBest) {
            nBest = dy + dx;
            pBest = &place;
        }
    }
    if (pBest == nullptr)
        return;
    collision.nLine = pBest->nLine;
    collision.nStaff = pBest->nStaff;
    const int64_t x = static_cast<int64_t>((collision.x + shadow.left) * 100.0 / dZoom) - pBest->originX;
    int64_t end = 0;
    int nIndex = 0;
    for (const CMeasure* pMeasure : pBest->pStaff->GetMeasures()) {
        end += pMeasure->GetCurrentWidth();
        if (x < end)
            break;
        ++nIndex;
    }
    nIndex = std::min(nIndex, static_cast<int>(pBest->pStaff->GetMeasures().size()) - 1);
    collision.nMeasure = pBest->nFirstMeasure + std::max(nIndex, 0);
}

} // namespace collision_check

// The zoom at which a staff space of the part's first staff is about ten pixels: where a
// pixel or two of tolerance is a tenth of a space.
inline double CollisionZoom(CScoreContext& context)
{
    context.SetZoom(1.0);
    if (!context.Validate_Correct() || context.GetDC().GetPages().empty()
        || context.GetDC().GetPages()[0].staves.empty())
        return 1.5;
    const double dSpace = context.GetDC().GetPages()[0].staves[0].lineDistanceExact;
    return dSpace > 0.5 ? 10.0 / dSpace : 1.5;
}

// Draws a page kind by kind and finds where kinds meet that the allowed list does not let.
// Each kind's ink is what its pass inks darker than mid-grey, printed in black on white.
// The page's picture, when asked for, shows the ink in grey and the collisions in red.
inline PageInkReading FindCollisions(CScoreContext& context, CScore& score, CPart& part, double dZoom, int nPage,
                                     const std::vector<InkMeeting>& allowed, QImage* pPicture = nullptr)
{
    using namespace collision_check;
    PageInkReading reading;
    context.SetZoom(dZoom);
    if (!context.Validate_Correct()) {
        reading.faults.push_back("the layout did not validate");
        return reading;
    }
    CScoreDC& laid = context.GetDC();
    const int nLaid = LaidPageIndex(part, nPage);
    if (nPage < 0 || nLaid >= static_cast<int>(laid.GetPages().size())) {
        reading.faults.push_back("no page " + std::to_string(nPage + 1));
        return reading;
    }
    const CRect shadow = laid.GetPageWithShadowRect(nLaid);
    const int width = std::max(1, shadow.Width());
    const int height = std::max(1, shadow.Height());
    InkFilterDC dc(&score.GetTextStyles());
    dc.SetZoom(laid.GetZoomF());
    dc.SetLayoutPass(laid.GetLayoutPass());
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    CGProperties::getInstance().m_pApp = nullptr;
    const auto draw = [&](Ink kind) {
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(255);
        dc.Only(kind);
        {
            CDC cdc(nullptr, new QPainter(&image), nullptr);
            cdc.SetViewportOrg(CPoint(-shadow.left, -shadow.top));
            dc.BeginPainting(&cdc, true, true);
            CLineDrawState state;
            context.FillLineDrawState(state, true);
            state.pCurrentStaff = nullptr;
            state.pContext = &context;
            score.DrawPages(dc, &state, shadow);
            dc.EndPainting();
        }
        return image;
    };
    // The page's lines in two sets, so that neighbouring lines fall into different ones: the
    // first, third, ... line, and the second, fourth, ... with the page's own ink (its title,
    // composer and number stand over the first line).
    std::vector<const CZAZSystem*> odd;
    std::vector<const CZAZSystem*> even;
    for (const CZAZSystem* pLine : part.GetPages()[static_cast<size_t>(nPage)]->GetSystems())
        (odd.size() == even.size() ? odd : even).push_back(pLine);
    const auto isPageInk = [](Ink kind) { return kind == Ink::kPage || kind == Ink::kTitles; };
    // The unsorted pass draws only what no call of a kind draws; every pass draws it too.
    dc.ForgetCalls();
    const QImage unsorted = draw(Ink::kUnsorted);
    const uint64_t called = dc.Called();
    const size_t nPixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The kinds each pixel is inked by, in the lines of either set.
    std::vector<uint64_t> oddBits(nPixels, 0);
    std::vector<uint64_t> evenBits(nPixels, 0);
    std::vector<uint64_t> bits(nPixels, 0);
    std::vector<uint8_t> stems(nPixels, 0);
    const auto take = [&](Ink kind, const QImage& image, std::vector<uint64_t>& into) {
        for (int y = 0; y < height; ++y) {
            const uchar* row = image.constScanLine(y);
            const uchar* base = unsorted.constScanLine(y);
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                const bool bInk = row[x] < 128 && (kind == Ink::kUnsorted || base[x] >= 128);
                if (kind == Ink::kStems && bInk)
                    stems[i] |= &into == &oddBits ? 1 : 2;
                if (bInk && !(kind == Ink::kFlags && (stems[i] & (&into == &oddBits ? 1 : 2)) != 0))
                    into[i] |= uint64_t{1} << static_cast<int>(kind);
            }
        }
    };
    take(Ink::kUnsorted, unsorted, bits);
    // Stems before flags: the flags' pass draws the stems again.
    for (int k = 1; k < static_cast<int>(Ink::kCount); ++k) {
        const Ink kind = static_cast<Ink>(k);
        if ((called & (uint64_t{1} << k)) == 0)
            continue;
        if (!isPageInk(kind)) {
            dc.OnlyLines(odd, false);
            take(kind, draw(kind), oddBits);
        }
        if (!even.empty() || isPageInk(kind)) {
            dc.OnlyLines(even, true);
            take(kind, draw(kind), evenBits);
        }
    }
    dc.AllLines();
    // The stems and heads of the slurs' and ties' end notes, which their curves may meet.
    std::vector<uint8_t> spanEnds(nPixels, 0);
    const bool bEndsMatter =
        std::any_of(allowed.begin(), allowed.end(), [](const InkMeeting& m) { return m.bAtSpanEndsOnly; });
    if (std::set<std::pair<const CZAZStaff*, int32_t>> ends = SpanEndStems(part); bEndsMatter && !ends.empty()) {
        dc.OnlyStemsAt(std::move(ends));
        for (const Ink kind : {Ink::kStems, Ink::kNoteheads}) {
            const QImage image = draw(kind);
            for (int y = 0; y < height; ++y) {
                const uchar* row = image.constScanLine(y);
                for (int x = 0; x < width; ++x)
                    spanEnds[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] |=
                        row[x] < 128 ? 1 : 0;
            }
        }
        dc.OnlyStemsAt({});
    }
    CGProperties::getInstance().m_pApp = pSettings;
    for (size_t i = 0; i < nPixels; ++i)
        bits[i] |= oddBits[i] | evenBits[i];

    // Pixels where two kinds of a line meet, counted per pair in squares of about a staff space;
    // and pixels of one set's lines that touch the other's ink (a pixel beside it or on it),
    // where neighbouring lines or the page's texts and its first line meet whatever their kinds.
    const int cell = 10;
    using Cells = std::map<std::tuple<int, int, int, int>, std::pair<int, std::pair<int, int>>>;
    Cells cells;
    Cells between;
    const uint64_t unsortedBit = uint64_t{1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const uint64_t b = bits[p];
            const uint64_t inOdd = oddBits[p] | (b & unsortedBit);
            const uint64_t inEven = evenBits[p] | (b & unsortedBit);
            for (int i = 0; (b & (b - 1)) != 0 && i < static_cast<int>(Ink::kCount); ++i) {
                if ((b & (uint64_t{1} << i)) == 0)
                    continue;
                for (int j = i + 1; j < static_cast<int>(Ink::kCount); ++j) {
                    const uint64_t both = (uint64_t{1} << i) | (uint64_t{1} << j);
                    if ((b & both) != both || ((inOdd & both) != both && (inEven & both) != both)
                        || Allowed(allowed, static_cast<Ink>(i), static_cast<Ink>(j), spanEnds[p] != 0))
                        continue;
                    auto& entry = cells[{i, j, y / cell, x / cell}];
                    if (entry.first++ == 0)
                        entry.second = {x, y};
                }
            }
            if (oddBits[p] == 0)
                continue;
            uint64_t near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = x + dx;
                    const int qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < width && qy < height)
                        near |=
                            evenBits[static_cast<size_t>(qy) * static_cast<size_t>(width) + static_cast<size_t>(qx)];
                }
            for (int i = 0; near != 0 && i < static_cast<int>(Ink::kCount); ++i) {
                if ((oddBits[p] & (uint64_t{1} << i)) == 0)
                    continue;
                for (int j = 0; j < static_cast<int>(Ink::kCount); ++j) {
                    if ((near & (uint64_t{1} << j)) == 0)
                        continue;
                    auto& entry = between[{std::min(i, j), std::max(i, j), y / cell, x / cell}];
                    if (entry.first++ == 0)
                        entry.second = {x, y};
                }
            }
        }
    }
    CPart* pPart = &part;
    const std::vector<StaffPlace> places = StavesOf(context, part, nPage, dZoom, shadow);
    // One collision per pair and measure, at its first square.
    std::map<std::tuple<int, int, int, int, int, bool>, size_t> found;
    const auto tolerance = [](bool bBetweenLines, int a, int b) {
        const int curves = static_cast<int>(Ink::kSlurs);
        return bBetweenLines                ? kTolerancePixelsBetweenLines
               : a == curves || b == curves ? kTolerancePixelsOfCurves
                                            : kTolerancePixels;
    };
    const auto collect = [&](const Cells& from, bool bBetweenLines) {
        for (const auto& [key, entry] : from) {
            if (entry.first < tolerance(bBetweenLines, std::get<0>(key), std::get<1>(key)))
                continue;
            Collision collision{static_cast<Ink>(std::get<0>(key)), static_cast<Ink>(std::get<1>(key))};
            collision.bBetweenLines = bBetweenLines;
            collision.nPage = nPage + 1;
            collision.x = entry.second.first;
            collision.y = entry.second.second;
            collision.nPixels = entry.first;
            Locate(places, dZoom, shadow, collision);
            const auto where = std::make_tuple(std::get<0>(key), std::get<1>(key), collision.nLine, collision.nStaff,
                                               collision.nMeasure, bBetweenLines);
            if (const auto it = found.find(where); it != found.end()) {
                reading.collisions[it->second].nPixels += entry.first;
                continue;
            }
            found[where] = reading.collisions.size();
            reading.collisions.push_back(collision);
        }
    };
    collect(cells, false);
    collect(between, true);

    if (pPicture != nullptr) {
        *pPicture = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint64_t b = bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                pPicture->setPixel(x, y, b == 0 ? qRgb(255, 255, 255) : qRgb(120, 120, 120));
            }
        const auto mark = [&](const Cells& from, bool bBetweenLines, const auto& inked) {
            for (const auto& [key, entry] : from) {
                if (entry.first < tolerance(bBetweenLines, std::get<0>(key), std::get<1>(key)))
                    continue;
                const int x0 = std::get<3>(key) * cell;
                const int y0 = std::get<2>(key) * cell;
                for (int y = y0; y < std::min(height, y0 + cell); ++y)
                    for (int x = x0; x < std::min(width, x0 + cell); ++x) {
                        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                        if (inked(i, uint64_t{1} << std::get<0>(key), uint64_t{1} << std::get<1>(key)))
                            pPicture->setPixel(x, y, qRgb(230, 0, 0));
                    }
            }
        };
        mark(cells, false, [&](size_t i, uint64_t a, uint64_t b) { return (bits[i] & (a | b)) == (a | b); });
        mark(between, true, [&](size_t i, uint64_t a, uint64_t b) { return (bits[i] & (a | b)) != 0; });
    }

    // Every staff of every line drawn: its lines are staff-line ink across the middle.
    const size_t staffBit = static_cast<size_t>(Ink::kStaffLines);
    for (const StaffPlace& place : places) {
        const int x = (place.left + place.right) / 2;
        int nFound = 0;
        for (int k = 0; k < place.nLines; ++k) {
            const int y = place.top + k * place.lineDistance;
            bool bDrawn = false;
            for (int dy = -1; dy <= 1 && !bDrawn; ++dy)
                for (int dx = -3; dx <= 3 && !bDrawn; ++dx) {
                    const int px = x + dx;
                    const int py = y + dy;
                    bDrawn = px >= 0 && py >= 0 && px < width && py < height
                             && (bits[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)]
                                 & (uint64_t{1} << staffBit))
                                    != 0;
                }
            nFound += bDrawn ? 1 : 0;
        }
        if (nFound < place.nLines)
            reading.faults.push_back("page " + std::to_string(nPage + 1) + ", line " + std::to_string(place.nLine)
                                     + ", staff " + std::to_string(place.nStaff) + ": " + std::to_string(nFound)
                                     + " of its " + std::to_string(place.nLines) + " lines drawn");
    }
    // Staves side by side on the page never lie over each other: two staves' lines meeting
    // are a collision of the staff lines with themselves, at the lower staff's start.
    for (size_t i = 0; i < places.size(); ++i) {
        for (size_t j = i + 1; j < places.size(); ++j) {
            const StaffPlace& upper = places[i];
            const StaffPlace& lower = places[j];
            if (upper.left >= lower.right || lower.left >= upper.right || upper.top > lower.bottom
                || lower.top > upper.bottom)
                continue;
            Collision collision{Ink::kStaffLines, Ink::kStaffLines};
            collision.nPage = nPage + 1;
            collision.nLine = lower.nLine;
            collision.nStaff = lower.nStaff;
            collision.nMeasure = lower.nFirstMeasure;
            collision.x = std::max(upper.left, lower.left);
            collision.y = lower.top;
            collision.nPixels = (std::min(upper.right, lower.right) - collision.x)
                                * (std::min(upper.bottom, lower.bottom) - std::max(upper.top, lower.top) + 1);
            reading.collisions.push_back(collision);
        }
    }
    if (pPart != nullptr && nPage < static_cast<int>(pPart->GetPages().size())) {
        int nLine = 0;
        for (CZAZSystem* pLine : pPart->GetPages()[static_cast<size_t>(nPage)]->GetSystems()) {
            ++nLine;
            const CSystem* pFirst = pLine->GetFirstSystem();
            if (pFirst == nullptr)
                continue;
            const std::vector<bool>& shown = pLine->GetStaffVisibility();
            int nShown = 0;
            for (size_t row = 0; row < shown.size() && row < pFirst->GetNumMeasures(); ++row) {
                const CStaff* pStaff = pFirst->GetStaffRef(static_cast<int>(row));
                nShown += shown[row] && pStaff != nullptr && !pStaff->IsOssia() ? 1 : 0;
            }
            const int nPlaced = static_cast<int>(std::count_if(places.begin(), places.end(), [&](const StaffPlace& p) {
                return p.pLine == pLine && !p.pStaff->IsOssia();
            }));
            if (nPlaced < nShown)
                reading.faults.push_back("page " + std::to_string(nPage + 1) + ", line " + std::to_string(nLine) + ": "
                                         + std::to_string(nPlaced) + " of its " + std::to_string(nShown)
                                         + " staves laid out on the page");
        }
    }
    return reading;
}

// The pages of the part at the zoom: none has its music over its bottom margin unless a line
// alone is too tall for it, and none ends with room left for the next page's first line.
inline std::vector<std::string> CheckPageFill(CScoreContext& context, CPart& part, double dZoom)
{
    using namespace collision_check;
    std::vector<std::string> faults;
    context.SetZoom(dZoom);
    if (!context.Validate_Correct())
        return {"the layout did not validate"};
    CScoreDC& dc = context.GetDC();
    struct Extent
    {
        int top;
        int bottom;
    };
    std::vector<std::vector<Extent>> lines;
    std::vector<int> margins;
    for (int nPage = 0; nPage < static_cast<int>(part.GetPages().size())
                        && LaidPageIndex(part, nPage) < static_cast<int>(dc.GetPages().size());
         ++nPage) {
        const CRect shadow = dc.GetPageWithShadowRect(LaidPageIndex(part, nPage));
        const CDCPageInfo& page = dc.GetPages()[static_cast<size_t>(LaidPageIndex(part, nPage))];
        margins.push_back(static_cast<int>((int64_t(page.rect.bottom) - page.bottomMargin) * dZoom / 100.0)
                          - shadow.top);
        std::vector<Extent> extents;
        for (const StaffPlace& place : StavesOf(context, part, nPage, dZoom, shadow)) {
            if (extents.size() < static_cast<size_t>(place.nLine))
                extents.push_back({place.top, place.bottom});
            extents.back().top = std::min(extents.back().top, place.top);
            extents.back().bottom = std::max(extents.back().bottom, place.bottom);
        }
        lines.push_back(extents);
    }
    for (size_t nPage = 0; nPage < lines.size(); ++nPage) {
        const std::vector<Extent>& page = lines[nPage];
        const std::string name = "page " + std::to_string(nPage + 1);
        for (size_t i = 0; i < page.size(); ++i) {
            if (page[i].bottom > margins[nPage] && page.size() > 1)
                faults.push_back(name + ", line " + std::to_string(i + 1) + ": its bottom staff line at y "
                                 + std::to_string(page[i].bottom) + " is below the bottom margin at y "
                                 + std::to_string(margins[nPage]));
        }
        if (page.empty() || nPage + 1 >= lines.size() || lines[nPage + 1].empty())
            continue;
        // A page the music asks to end there may end with room.
        const CZAZSystem* pLast = part.GetPages()[nPage]->GetSystems().back();
        const CZAZSystem* pNext = part.GetPages()[nPage + 1]->GetSystems().front();
        if ((!pLast->GetReferences().empty() && pLast->GetReferences().back().system->BreakPageAfter())
            || (pNext->GetFirstSystem() != nullptr && pNext->GetFirstSystem()->BreakPageBefore()))
            continue;
        // The gap between lines as the page plan spaces them on this page or the next.
        const std::vector<Extent>& spaced = page.size() > 1 ? page : lines[nPage + 1];
        if (spaced.size() < 2)
            continue;
        const int gap = spaced[1].top - spaced[0].bottom;
        const Extent& next = lines[nPage + 1].front();
        if (page.back().bottom + gap + (next.bottom - next.top) <= margins[nPage])
            faults.push_back(name + " ends at y " + std::to_string(page.back().bottom)
                             + " with room above its margin at y " + std::to_string(margins[nPage])
                             + " for the next page's first line (" + std::to_string(next.bottom - next.top)
                             + " px and a gap of " + std::to_string(gap) + ")");
    }
    return faults;
}

// Every part of the score on the paper (0 letter, 1 A4, upright), its margins kept, and laid out
// again.
inline void OnPaper(CScore& score, int32_t nPaper)
{
    for (CPart* pPart : score.GetParts()) {
        CPageInfoManager& templates = pPart->GetPageTemplates();
        for (int position = 0; position < 4; ++position) {
            CPageInfo info = templates.GetPageAtPosition(static_cast<PagePosition>(position));
            info.SetValues(nPaper, 0);
            templates.SetPageAtPosition(static_cast<PagePosition>(position), info);
        }
        if (templates.GetMode() == CPageInfoManager::kFromRecognition)
            templates.SetMode(CPageInfoManager::kLooseLeaf);
    }
    score.RearrangePages(nullptr);
}

// What engraving draws over each other on purpose, each with its reason.
inline const std::vector<InkMeeting>& EngravingAllows()
{
    static const std::vector<InkMeeting> allowed = {
        {Ink::kNoteheads, Ink::kStaffLines, "a note sits on its line or between two"},
        {Ink::kAccidentals, Ink::kStaffLines, "an accidental stands at its note's pitch on the staff"},
        {Ink::kStems, Ink::kStaffLines, "a stem crosses the lines it spans"},
        {Ink::kFlags, Ink::kStaffLines, "a flag hangs from its stem over the staff"},
        {Ink::kBeams, Ink::kStaffLines, "a beam lies across the staff between its stems"},
        {Ink::kRests, Ink::kStaffLines, "a rest stands on the staff, a whole rest hangs from a line"},
        {Ink::kClefs, Ink::kStaffLines, "a clef is drawn on the lines it names"},
        {Ink::kKeySignatures, Ink::kStaffLines, "a key's accidentals stand on their lines and spaces"},
        {Ink::kTimeSignatures, Ink::kStaffLines, "a meter's numbers fill the staff"},
        {Ink::kBarlines, Ink::kStaffLines, "a barline crosses the lines"},
        {Ink::kSlurs, Ink::kStaffLines, "a slur or tie runs over the staff from note to note"},
        {Ink::kArticulations, Ink::kStaffLines, "a mark at a note inside the staff stands on it"},
        {Ink::kMultiRests, Ink::kStaffLines, "a multi-measure rest's bar lies on the middle line"},
        {Ink::kTablature, Ink::kStaffLines, "a fret number stands on its string's line"},
        {Ink::kArpeggios, Ink::kStaffLines, "an arpeggio runs up the staff beside its chord"},
        {Ink::kBraces, Ink::kStaffLines, "a bracket's or brace's edge meets the lines' start"},
        {Ink::kDots, Ink::kStaffLines, "a dot of a note in a space lies between two lines"},
        {Ink::kLedgerLines, Ink::kNoteheads, "a note above or below the staff sits on its ledger lines"},
        {Ink::kLedgerLines, Ink::kStems, "a stem crosses its note's ledger lines"},
        {Ink::kLedgerLines, Ink::kStaffLines, "ledger lines continue the staff's spacing at its edge"},
        {Ink::kStems, Ink::kNoteheads, "a stem touches its own notehead"},
        {Ink::kStems, Ink::kBeams, "a beam meets its stems"},
        {Ink::kStems, Ink::kFlags, "a flag grows from its stem"},
        {Ink::kSlurs, Ink::kNoteheads, "a slur or tie may touch the heads of its end notes", true},
        {Ink::kSlurs, Ink::kStems, "a slur on the stem side ends at its end notes' stems", true},
        {Ink::kBarlines, Ink::kBraces, "the opening barline joins the bracket or brace"},
        {Ink::kBarlines, Ink::kEndings, "an ending's bracket hangs from its barline"},
        {Ink::kBarlines, Ink::kSlurs, "a tie over the barline crosses it"},
        {Ink::kBarlines, Ink::kMultiRests, "a multi-measure rest fills its measure from barline to barline"},
        {Ink::kGlissandos, Ink::kStaffLines, "a glissando runs from note to note across the lines"},
    };
    return allowed;
}

// A collision the program is known to draw: a score, the two kinds, how many places of theirs
// the score has on its letter and A4 pages together, and what a reader sees.
struct KnownCollision
{
    const char* score;
    Ink a;
    Ink b;
    int nAtMost;
    const char* what;
};

// Scores read on letter and A4 paper against the allowed meetings and a list of known
// collisions. A fault is a line: a collision not known, more places of a known one than the
// list says, a known one no longer met (so that the list only shrinks), a staff not drawn,
// a page not filled. A folder named by VQ_COLLISION_PICTURES receives a picture of each page
// that has collisions.
class CollisionLedger
{
public:
    CollisionLedger(const std::vector<KnownCollision>& known, IScoreContextView* pView)
        : m_known(known), m_seen(known.size(), 0), m_pView(pView)
    {}

    void Read(const std::string& name, CScore& score)
    {
        m_names.push_back(name);
        std::vector<std::vector<std::string>> places(m_known.size());
        for (const int32_t nPaper : {0, 1}) {
            OnPaper(score, nPaper);
            score.SwitchToView(CScoreDC::kPagesOneUnderTheOther);
            CScoreContext context(&score, nullptr, m_pView);
            const double dZoom = CollisionZoom(context);
            const char* pszPaper = nPaper == 1 ? "A4" : "letter";
            for (size_t nPart = 0; nPart < score.GetParts().size(); ++nPart) {
                CPart* pPart = score.GetParts()[nPart];
                const std::string where = name + (nPart > 0 ? ", part " + std::to_string(nPart + 1) : std::string())
                                          + " on " + pszPaper + ": ";
                for (const std::string& fault : CheckPageFill(context, *pPart, dZoom))
                    m_faults.push_back(where + fault);
                for (int nPage = 0; nPage < static_cast<int>(pPart->GetPages().size()); ++nPage) {
                    QImage picture;
                    const PageInkReading reading =
                        FindCollisions(context, score, *pPart, dZoom, nPage, EngravingAllows(),
                                       m_pictures.isEmpty() ? nullptr : &picture);
                    if (!m_pictures.isEmpty() && !reading.collisions.empty())
                        picture.save(m_pictures + "/" + QString::fromStdString(name).replace(' ', '_') + "-"
                                     + QString::number(nPart + 1) + "-" + pszPaper + "-" + QString::number(nPage + 1)
                                     + ".png");
                    for (const std::string& fault : reading.faults)
                        m_faults.push_back(where + fault);
                    for (const Collision& collision : reading.collisions) {
                        bool bKnown = false;
                        for (size_t i = 0; i < m_known.size(); ++i) {
                            if (Matches(m_known[i], name, collision)) {
                                ++m_seen[i];
                                places[i].push_back(where + collision.Describe());
                                bKnown = true;
                            }
                        }
                        if (!bKnown)
                            m_faults.push_back(where + collision.Describe());
                    }
                }
            }
        }
        for (size_t i = 0; i < m_known.size(); ++i) {
            if (static_cast<int>(places[i].size()) <= m_known[i].nAtMost)
                continue;
            m_faults.push_back("more places than known of " + std::string(m_known[i].what) + ":");
            m_faults.insert(m_faults.end(), places[i].begin(), places[i].end());
        }
    }

    // The faults of every score read, and the known collisions of those scores not met.
    std::vector<std::string> Faults() const
    {
        std::vector<std::string> faults = m_faults;
        for (size_t i = 0; i < m_known.size(); ++i) {
            const KnownCollision& known = m_known[i];
            if (m_seen[i] == 0 && std::find(m_names.begin(), m_names.end(), known.score) != m_names.end())
                faults.push_back(std::string("no longer met, take it off the known list: ") + known.score + ", "
                                 + InkName(known.a) + " and " + InkName(known.b) + " (" + known.what + ")");
        }
        return faults;
    }

private:
    static bool Matches(const KnownCollision& known, const std::string& score, const Collision& c)
    {
        return score == known.score && ((c.a == known.a && c.b == known.b) || (c.a == known.b && c.b == known.a));
    }

    const std::vector<KnownCollision>& m_known;
    std::vector<int> m_seen;
    IScoreContextView* m_pView;
    std::vector<std::string> m_names;
    std::vector<std::string> m_faults;
    const QString m_pictures = qEnvironmentVariable("VQ_COLLISION_PICTURES");
};

inline std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace vq::test
