/*
 * Draws the ruler bands of a score view and lets the user drag the markers on them. Draw asks the
 * view for page origin, scroll position and zoom on each call, then paints the band, the page
 * field, the scale from MeasureMarks and the markers in that order. A drag runs from
 * OnLMouseButton, which picks a marker, through MouseMove, which changes its stored position, to
 * OnLButtonUp, which hands the result to the view. The three are linked by the marker's code in
 * m_nSelected and not by a pointer, so the marker list may be rebuilt during a drag. Without a
 * view from Initialize, nothing is drawn, picked or reported.
 */
#include "UI/ScoreView/VQRuler.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace vq {

namespace {

constexpr int kFontHeight = -10;
constexpr int kFontWeight = 400;
constexpr uint8_t kSwissFamily = 0x20;
constexpr int kLabelAcross = 13;

// Rounds toward zero, so -2.7 becomes -2 and not -3. The value must fit an int, as the cast is
// undefined otherwise.
int Trunc(double d)
{
    return static_cast<int>(d);
}

void Polyline(CDC* pDC, std::initializer_list<CPoint> points)
{
    const CPoint* pFirst = points.begin();
    pDC->MoveTo(*pFirst);
    for (const CPoint* p = pFirst + 1; p != points.end(); ++p)
        pDC->LineTo(*p);
}

// A pointed marker: the filled outline, then its lit and shaded edges one pixel inside.
void DrawPointed(CDC* pDC, CBrush* pFill, CPen* pOutline, const CPoint (&shape)[5], CPen* pHighlight,
                 std::initializer_list<CPoint> lit, CPen* pShadow, std::initializer_list<CPoint> shaded)
{
    // The previous brush and pen go back at the end, so the caller may destroy the marker's own
    // brush and pens as soon as this returns.
    CBrush* pOldBrush = pDC->SelectObject(pFill);
    CPen* pOldPen = pDC->SelectObject(pOutline);
    pDC->Polygon(shape, 5);
    pDC->SelectObject(pHighlight);
    Polyline(pDC, lit);
    pDC->SelectObject(pShadow);
    Polyline(pDC, shaded);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

} // namespace

void CVQRuler::AddPosition(int nPos, int nCode, bool bSide, bool bTab)
{
    AddPosition(nPos, nCode, bSide, bTab, Colors{kDefaultFill, kDefaultShadow, kDefaultHighlight});
}

void CVQRuler::AddPosition(int nPos, int nCode, bool bSide, bool bTab, const Colors& colors)
{
    Position position;
    position.side = bSide;
    position.tab = bTab;
    position.highlightColor = colors.highlight;
    position.shadowColor = colors.shadow;
    position.fillColor = colors.fill;
    position.code = nCode;
    // Positions are page units from the page edge and are kept at 0 or above; MouseMove applies
    // the same lower limit during a drag.
    position.pos = nPos < 1 ? 0 : nPos;
    m_positions.push_back(position);
}

CVQRuler::ScaleMarks CVQRuler::MeasureMarks(int nStart, int nOrigin, int nLength, double dUnit)
{
    ScaleMarks marks;
    // Written as a negated comparison so that a NaN unit is turned away together with zero and
    // negative ones; each of them would break the divisions and the loops below.
    if (!(dUnit > 0))
        return marks;
    double dStep = dUnit;
    if (dUnit < kMinLabelStep) {
        // Units closer together than 30 pixels get a label only on each k-th unit, with k at least
        // 2. For a unit of 12 pixels, 30 / 12 = 2.5 gives k = 3 and labels 36 pixels apart; for 20
        // pixels k is 2 and the step 40.
        double k = std::max(2.0, std::ceil(kMinLabelStep / dUnit));
        // The smallest multiple that reaches the step, whatever the rounding of the division.
        while (k > 2 && (k - 1) * dUnit >= kMinLabelStep)
            --k;
        while (k * dUnit < kMinLabelStep)
            ++k;
        dStep = k * dUnit;
    }
    // Starts at the first unit mark at or after the origin's zero, shifted by nStart. With nOrigin
    // 100, nStart -10 and a unit of 36, two whole units fit into 100, 28 pixels remain, and the
    // first mark falls at 18. The marks then run 18, 54, 90, 126, and the page edge at 100 - 10 =
    // 90 is one of them.
    const double dFirst = Trunc(nStart + (nOrigin - Trunc(nOrigin / dUnit) * dUnit));
    const int nEnd = nStart + nLength;
    // Kept at 1 or more, because the label values are divided by it and a unit below one pixel
    // would truncate to 0.
    const int nUnit = Trunc(std::max(1.0, dUnit));
    // Goes half a step past the end, so that a centred label still shows the half that reaches
    // into the band. Values count away from the page edge in both directions: in the example above
    // they are 2, 1, 0, 1.
    for (double x = dFirst; x < nEnd + dStep / 2; x += dStep)
        marks.labels.push_back({Trunc(x), std::abs(Trunc(x) - (nOrigin + nStart)) / nUnit});
    if (dUnit >= kMinLabelStep) {
        // Begins half a step before the first label, as the gap in front of that label needs its
        // middle tick too.
        for (double x = dFirst - dStep / 2; x < nEnd; x += dStep)
            marks.ticks.push_back({Trunc(x), 8, 12});
        // The quarter ticks come in pairs around each middle tick and are shorter, 2 pixels
        // against 4.
        for (double x = dFirst - dStep / 4; x < nEnd; x += dStep) {
            marks.ticks.push_back({Trunc(x), 9, 11});
            marks.ticks.push_back({Trunc(x + dStep / 2), 9, 11});
        }
    }
    return marks;
}

void CVQRuler::DrawMeasure(CDC* pDC, int nStart, int nOrigin, int nLength, double dUnit)
{
    CFont font;
    // Escapement and orientation are in tenths of a degree, so 900 turns the text of the vertical
    // ruler by a quarter turn to run along the band.
    font.CreateFont(kFontHeight, 0, m_bVertical ? 900 : 0, m_bVertical ? 900 : 0, kFontWeight, 0, 0, 0, 1, 0, 0, 0,
                    kSwissFamily, "Arial");
    CFont* pOldFont = pDC->SelectObject(&font);
    const uint32_t nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(0x000000);
    const ScaleMarks marks = MeasureMarks(nStart, nOrigin, nLength, dUnit);
    for (const ScaleMarks::Label& label : marks.labels) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", label.value);
        if (m_bVertical)
            pDC->TextOut(kLabelAcross, label.at, CString(text));
        else
            pDC->TextOut(label.at, kLabelAcross, CString(text));
    }
    for (const ScaleMarks::Tick& tick : marks.ticks) {
        if (m_bVertical) {
            pDC->MoveTo(tick.from, tick.at);
            pDC->LineTo(tick.to, tick.at);
        } else {
            pDC->MoveTo(tick.at, tick.from);
            pDC->LineTo(tick.at, tick.to);
        }
    }
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextAlign(nOldAlign);
    // The local font must be out of the DC before it is destroyed at the end of this method.
    pDC->SelectObject(pOldFont);
}

void CVQRuler::Draw(CDC* pDC)
{
    if (pDC == nullptr || m_pView == nullptr)
        return;
    CRect client;
    m_pView->GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    const COLORREF crFace = GetSysColor(kColorFace);
    CPen shadowPen(0, 1, GetSysColor(kColorShadow));
    CPen lightPen(0, 1, GetSysColor(kColorLight));
    CPen facePen(0, 1, crFace);
    CPen blackPen(0, 1, COLORREF{0});
    CBrush faceBrush;
    faceBrush.CreateSolidBrush(crFace);
    CBrush whiteBrush;
    whiteBrush.CreateSolidBrush(0xFFFFFF);
    CPen* pOldPen = pDC->SelectObject(&facePen);
    CBrush* pOldBrush = pDC->SelectObject(&faceBrush);

    if (m_bVertical) {
        pDC->Rectangle(0, 0, kBand, H);
        pDC->SelectObject(&lightPen);
        Polyline(pDC, {CPoint(0, 0), CPoint(0, H)});
        pDC->SelectObject(&shadowPen);
        Polyline(pDC, {CPoint(kBand - 1, 0), CPoint(kBand - 1, H)});
    } else {
        pDC->Rectangle(0, 0, W, kBand);
        pDC->SelectObject(&lightPen);
        Polyline(pDC, {CPoint(0, 0), CPoint(W, 0)});
        pDC->SelectObject(&shadowPen);
        Polyline(pDC, {CPoint(0, kBand - 1), CPoint(W, kBand - 1)});
    }

    const CPoint origin = m_pView->GetCurrentPageOrigin(true);
    const CPoint scroll = m_pView->GetScrollPosition();
    const CSize page = m_pView->GetCurrentPageDimension();
    const double z = m_pView->GetZoom();
    pDC->SelectObject(&whiteBrush);
    pDC->SelectObject(&blackPen);
    // From here on, 0 along the band lies just past the corner square. PagePosition takes the same
    // kBand pixels off again for the mouse.
    pDC->SetViewportOrg(m_bVertical ? CPoint(0, kBand) : CPoint(kBand, 0));
    const int O = m_bVertical ? origin.y : origin.x;
    const int S = m_bVertical ? scroll.y : scroll.x;
    // The page edge in band pixels, negative once the page has scrolled past the start.
    const int e = O - S;
    const int l = Trunc((m_bVertical ? page.cy : page.cx) * z / 100);
    if (m_bVertical)
        pDC->Rectangle(3, e, 17, e + l);
    else
        pDC->Rectangle(e, 3, e + l, 17);
    // The start is -S and the length is the client extent plus S, so the scale ends at the client
    // extent whatever the scroll position.
    DrawMeasure(pDC, -S, O, (m_bVertical ? H : W) + S, m_pView->GetUnitSizeInVqdiu());

    for (const Position& position : m_positions) {
        const int m = Trunc(position.pos * z / 100 + e);
        // Tabs on the vertical ruler are drawn as a small T in the face colour and ignore the
        // colours stored with the marker. On the horizontal ruler the tab flag has no effect.
        if (m_bVertical && position.tab) {
            pDC->SelectObject(&faceBrush);
            pDC->SelectObject(&blackPen);
            if (position.side) {
                pDC->Rectangle(2, m - 5, 4, m + 5);
                pDC->Rectangle(2, m - 1, 7, m + 1);
            } else {
                pDC->Rectangle(18, m - 5, 16, m + 5);
                pDC->Rectangle(18, m - 1, 13, m + 1);
            }
            continue;
        }
        CBrush fill;
        // These objects live for one pass of the loop, which works because DrawPointed takes them
        // out of the DC again before it returns.
        fill.CreateSolidBrush(position.fillColor);
        CPen highlight(0, 1, position.highlightColor);
        CPen shadow(0, 1, position.shadowColor);
        if (!m_bVertical) {
            if (position.side)
                DrawPosTop(pDC, &fill, &blackPen, &highlight, &shadow, m);
            else
                DrawPosBottom(pDC, &fill, &blackPen, &highlight, &shadow, m);
        } else if (position.side) {
            DrawPosLeft(pDC, &fill, &blackPen, &highlight, &shadow, m);
        } else {
            DrawPosRight(pDC, &fill, &blackPen, &highlight, &shadow, m);
        }
    }

    // The corner is painted last, back in client coordinates, so that it covers whatever part of
    // the page field, scale or markers has scrolled into it.
    pDC->SetViewportOrg(CPoint(0, 0));
    pDC->SelectObject(&lightPen);
    pDC->SelectObject(&faceBrush);
    pDC->Rectangle(0, 0, kBand, kBand);
    pDC->SelectObject(&shadowPen);
    Polyline(pDC, {CPoint(18, 0), CPoint(18, 18), CPoint(0, 18)});
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CVQRuler::DrawPosTop(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a)
{
    // The tip sits at 9 across the band and that of the opposite marker at 10, so two markers at
    // the same place on different sides do not overlap. The body reaches 5 pixels to each side,
    // which is also the hit tolerance.
    const CPoint shape[5] = {{a, 9}, {a - 5, 4}, {a - 5, 2}, {a + 5, 2}, {a + 5, 4}};
    DrawPointed(pDC, pFill, pOutline, shape, pHighlight, {CPoint(a - 4, 4), CPoint(a - 4, 3), CPoint(a + 4, 3)},
                pShadow, {CPoint(a + 4, 3), CPoint(a + 4, 4), CPoint(a, 8), CPoint(a - 4, 4)});
}

void CVQRuler::DrawPosBottom(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a)
{
    const CPoint shape[5] = {{a, 10}, {a - 5, 15}, {a - 5, 17}, {a + 5, 17}, {a + 5, 15}};
    DrawPointed(pDC, pFill, pOutline, shape, pHighlight, {CPoint(a, 11), CPoint(a - 4, 15)}, pShadow,
                {CPoint(a - 4, 15), CPoint(a - 4, 16), CPoint(a + 4, 16), CPoint(a + 4, 15), CPoint(a, 11)});
}

void CVQRuler::DrawPosLeft(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a)
{
    const CPoint shape[5] = {{9, a}, {4, a - 5}, {2, a - 5}, {2, a + 5}, {4, a + 5}};
    DrawPointed(pDC, pFill, pOutline, shape, pHighlight, {CPoint(4, a - 4), CPoint(3, a - 4), CPoint(3, a + 4)},
                pShadow, {CPoint(3, a + 4), CPoint(4, a + 4), CPoint(8, a), CPoint(4, a - 4)});
}

void CVQRuler::DrawPosRight(CDC* pDC, CBrush* pFill, CPen* pOutline, CPen* pHighlight, CPen* pShadow, int a)
{
    const CPoint shape[5] = {{10, a}, {15, a - 5}, {17, a - 5}, {17, a + 5}, {15, a + 5}};
    DrawPointed(pDC, pFill, pOutline, shape, pHighlight, {CPoint(11, a), CPoint(15, a - 4)}, pShadow,
                {CPoint(15, a - 4), CPoint(16, a - 4), CPoint(16, a + 4), CPoint(15, a + 4), CPoint(11, a)});
}

int CVQRuler::PagePosition(int nAlong, int* pTolerance) const
{
    const CPoint origin = m_pView->GetCurrentPageOrigin(true);
    const CPoint scroll = m_pView->GetScrollPosition();
    const double z = m_pView->GetZoom();
    const int64_t q = int64_t{nAlong} + (m_bVertical ? scroll.y - origin.y : scroll.x - origin.x);
    // The inverse of the placing in Draw: 2000 is 100 times the 20 pixels of the corner. With zoom
    // 1, the page edge at 30 and the pointer at 150, q is 120 and P is 10000; Draw puts 10000 at
    // 100 + 30 in the band, which is client pixel 150.
    const int P = Trunc((100.0 * static_cast<double>(q) - 2000) / z);
    if (pTolerance != nullptr)
        *pTolerance = Trunc((100.0 * static_cast<double>(q) - 1500) / z) - P;
    return P;
}

void CVQRuler::OnLMouseButton(int x, int y)
{
    // Code 0 stands for no selection, so a marker added with code 0 cannot be dragged.
    m_nSelected = 0;
    if (m_pView == nullptr)
        return;
    const int nAlong = m_bVertical ? y : x;
    // The half of the band nearer the window edge belongs to markers with side set, matching where
    // Draw puts them.
    const bool bNear = (m_bVertical ? x : y) < kBand / 2;
    int T = 0;
    const int P = PagePosition(nAlong, &T);
    for (const Position& position : m_positions) {
        // There is no break: of several markers within reach the last one wins, which is also the
        // one painted on top. The 64-bit difference cannot overflow.
        if (position.side == bNear && std::abs(int64_t{position.pos} - P) < T)
            m_nSelected = position.code;
    }
}

void CVQRuler::MouseMove(int nAlong)
{
    if (m_pView == nullptr || m_nSelected == 0)
        return;
    const int P = std::max(0, PagePosition(nAlong, nullptr));
    // Each marker with the selected code moves, so markers that share a code travel together. The
    // view hears nothing until the button is released.
    for (Position& position : m_positions) {
        if (position.code == m_nSelected)
            position.pos = P;
    }
}

void CVQRuler::OnLButtonUp()
{
    const Position* pDragged = nullptr;
    for (const Position& position : m_positions) {
        if (m_nSelected != 0 && position.code == m_nSelected)
            pDragged = &position;
    }
    // Cleared before the report, so that IsDragging is already false while the view reacts, and
    // cleared even when the marker has gone.
    m_nSelected = 0;
    if (pDragged != nullptr && m_pView != nullptr) {
        // The view's report rebuilds the markers: take the values before.
        const int nCode = pDragged->code;
        const int nPos = pDragged->pos;
        m_pView->OnRulerChange(nCode, nPos);
    }
}

} // namespace vq
