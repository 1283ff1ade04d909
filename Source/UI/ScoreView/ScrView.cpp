/*
 * Turns scroll requests of every kind into a movement in content pixels, then shifts the pixels
 * already drawn and sets the scroll bars. Bar messages, wheel steps and programmatic positions
 * meet in OnScroll, which works out a distance for each axis and hands it to OnScrollBy for
 * limiting and carrying out. The bars themselves hold the scroll position, in units of m_nScaleX
 * and m_nScaleY pixels, so a position read from a bar has to be multiplied by its scale.
 * SetScrollSizes derives the scales and ranges from the content and client sizes and has to run
 * again whenever either changes, as OnSize does.
 */
#include "UI/ScoreView/ScrView.h"

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Splitter/SplitterWnd.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace vq {

namespace {

constexpr uint32_t kMkControl = 0x0008;
constexpr uint32_t kWheelHorizontal = 0x8000;
// The first range that needs scaling: 32760 still fits a bar at scale 1, while 32761 gets scale 2.
constexpr int kScaleThreshold = CScrView::kMaxBarValue + 1;
// The keys reach the view through the scroll area itself, which holds the focus: key press,
// key release, input-method text and the characters the key presses post.
std::vector<int> KeyEvents()
{
    return {6, 7, 83, 1002};
}

int ClampToInt(int64_t n)
{
    return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

} // namespace

IMPLEMENT_DYNCREATE(CScrView, CScrollView)

CScrView::CScrView() = default;

CScrView::~CScrView() = default;

int CScrView::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    CWnd* pParent = GetParent();
    // Outside a splitter the base class creates the window, and only the key events are registered
    // here.
    if (dynamic_cast<CSplitterWnd*>(pParent) == nullptr) {
        if (CScrollView::OnCreate(lpCreateStruct) != 0)
            return -1;
        RegisterForQtEvents(KeyEvents(), m_hWnd);
        return 0;
    }

    // A splitter pane: the scroll area in the pane, with bars of its own.
    auto* pArea = new VQQtScrollArea(pParent->m_hWnd, this);
    // This path does not go through CScrollView::OnCreate, so the handles and the ownership flag
    // are set here, before the registrations and the calls below that use them.
    m_hWnd = pArea;
    m_hWindowWidget = pArea;
    m_bOwnsWidget = true;
    const std::vector<int> viewportEvents{2, 3, 4, 5, 11, 14, 31, 1001};
    RegisterForQtEvents(viewportEvents, pArea->viewport());
    RegisterForQtEvents(KeyEvents(), pArea);
    RememberPtrToProperty();
    ::vq::SetControlID(pArea, ControlID{pParent->MacGetChildId(this), kControlKindView});
    m_pHScrollBar = std::make_unique<CScrollBar>();
    m_pVScrollBar = std::make_unique<CScrollBar>();
    const CRect tiny(0, 0, 1, 1);
    // If either bar cannot be created, both are dropped. GetScrollBarCtrl then falls back to the
    // base class for both directions, and creation goes on.
    if (!m_pHScrollBar->Create(kWsChild | kWsVisible, tiny, this, kIdHScrollBar)
        || !m_pVScrollBar->Create(kWsChild | kWsVisible | CScrollBar::kSbsVert, tiny, this, kIdVScrollBar)) {
        m_pHScrollBar.reset();
        m_pVScrollBar.reset();
    }
    pArea->SetupScrollBars(nullptr);
    if (CView::OnCreate(lpCreateStruct) != 0)
        return -1;
    return 0;
}

CScrollBar* CScrView::GetScrollBarCtrl(int nBar) const
{
    if (nBar == kSbHorz && m_pHScrollBar != nullptr)
        return m_pHScrollBar.get();
    if (nBar == kSbVert && m_pVScrollBar != nullptr)
        return m_pVScrollBar.get();
    return CScrollView::GetScrollBarCtrl(nBar);
}

// A direction counts as scrollable if it has a bar control or if the window style asks for one.
// OnScrollBy leaves the other directions where they are.
bool CScrView::HasBar(int nBar) const
{
    if (GetScrollBarCtrl(nBar) != nullptr)
        return true;
    return (GetStyle() & (nBar == kSbHorz ? kWsHScroll : kWsVScroll)) != 0;
}

void CScrView::SetScrollSizes(tagSIZE total, tagSIZE line)
{
    CRect client;
    GetClientRect(&client);
    const CSize visible(client.Width() - m_nRulerLeft, client.Height() - m_nRulerTop);
    // The position has to be read before the scales change, because it is the bar value times the
    // old scale. The pixel position is then restored at the end under the new scales.
    const CPoint position = GetScrollPosition();

    m_totalSize = total;
    m_lineSize = line;
    m_scrollRange = CSize(std::max(0, total.cx - visible.cx), std::max(0, total.cy - visible.cy));
    m_pageSize = visible;
    // Dividing by kMaxBarValue and adding 1 keeps the bar range within the limit. A scroll range
    // of 100000 gives 100000 / 32760 + 1 = 4 and a bar range of 25000.
    m_nScaleX = m_scrollRange.cx >= kScaleThreshold ? m_scrollRange.cx / kMaxBarValue + 1 : 1;
    m_nScaleY = m_scrollRange.cy >= kScaleThreshold ? m_scrollRange.cy / kMaxBarValue + 1 : 1;
    m_barRange = CSize(m_scrollRange.cx / m_nScaleX, m_scrollRange.cy / m_nScaleY);
    // The sizes can be set before the window exists; the bars are then left for a later call.
    if (m_hWnd != nullptr)
        UpdateBars();
    OnHScroll2(kSbThumbTrack, position.x);
    OnVScroll2(kSbThumbTrack, position.y);
}

void CScrView::UpdateBars()
{
    const struct
    {
        int nBar;
        int nRange;
        int nTotal;
        int nPage;
        int nScale;
    } axes[] = {
        {kSbHorz, m_barRange.cx, m_totalSize.cx, m_pageSize.cx, m_nScaleX},
        {kSbVert, m_barRange.cy, m_totalSize.cy, m_pageSize.cy, m_nScaleY},
    };
    for (const auto& axis : axes) {
        CScrollBar* pBar = GetScrollBarCtrl(axis.nBar);
        if (pBar == nullptr)
            continue;
        // The content fits in this direction, so the bar goes back to 0 and is disabled.
        if (axis.nRange < 1) {
            pBar->SetScrollPos(0, false);
            MacEnableBar(axis.nBar, false);
            continue;
        }
        MacEnableBar(axis.nBar, true);
        // The bar's largest value is its maximum less one page: this maximum makes it the
        // bar range exactly.
        const int nPage = std::max(1, axis.nPage / axis.nScale);
        tagSCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = kSifPage | kSifRange;
        info.nMin = 0;
        // With a bar range of 100 and a page of 20 this is 119, and 119 - (20 - 1) = 100 is the
        // furthest position. The page is in bar units and at least 1.
        info.nMax = axis.nRange + nPage - 1;
        info.nPage = static_cast<uint32_t>(nPage);
        if (pBar->SetScrollInfo(&info, true) == 0)
            pBar->SetScrollRange(0, axis.nRange, true);
    }
}

CPoint CScrView::GetScrollPosition() const
{
    return CPoint(MacGetBarPos(kSbHorz) * m_nScaleX, MacGetBarPos(kSbVert) * m_nScaleY);
}

void CScrView::SetScrollPosition(CPoint point)
{
    OnHScroll2(kSbThumbTrack, point.x);
    OnVScroll2(kSbThumbTrack, point.y);
}

void CScrView::OnHScroll2(uint32_t nCode, int nPixelPos)
{
    // nPixelPos must not be negative: the unsigned cast would make it a huge position, which ends
    // at the far limit. The division rounds down to a whole bar unit, so pixel 10 at scale 4
    // becomes unit 2, which is pixel 8.
    const uint32_t nPos = static_cast<uint32_t>(nPixelPos) / static_cast<uint32_t>(m_nScaleX);
    // The low byte holds the horizontal code and the next byte the vertical one; 0xFF there keeps
    // the vertical direction still.
    OnScroll((nCode & 0xFF) | 0xFF00, nPos, true);
}

void CScrView::OnVScroll2(uint32_t nCode, int nPixelPos)
{
    const uint32_t nPos = static_cast<uint32_t>(nPixelPos) / static_cast<uint32_t>(m_nScaleY);
    OnScroll(((nCode & 0xFF) << 8) | 0xFF, nPos, true);
}

void CScrView::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar*)
{
    OnScroll((nSBCode & 0xFF) | 0xFF00, nPos, true);
}

void CScrView::OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar*)
{
    OnScroll(((nSBCode & 0xFF) << 8) | 0xFF, nPos, true);
}

int CScrView::GetScrollPos2(int nBar) const
{
    return MacGetBarPos(nBar) * (nBar == kSbHorz ? m_nScaleX : m_nScaleY);
}

// The bar's range converted to pixels. Without a bar control both ends are 0, and either pointer
// may be null.
void CScrView::GetScrollRange2(int nBar, int* pMin, int* pMax) const
{
    int nMin = 0;
    int nMax = 0;
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->GetScrollRange(&nMin, &nMax);
    const int nScale = nBar == kSbHorz ? m_nScaleX : m_nScaleY;
    if (pMin != nullptr)
        *pMin = nMin * nScale;
    if (pMax != nullptr)
        *pMax = nMax * nScale;
}

int CScrView::GetScrollLimit2(int nBar) const
{
    int nMax = 0;
    GetScrollRange2(nBar, nullptr, &nMax);
    return nMax;
}

// Finds the wanted pixel position of each axis from its code and passes on the difference from the
// present one. The sums are 64-bit, so scaled positions and the INT_MAX target cannot overflow;
// limiting to the real range is left to OnScrollBy.
bool CScrView::OnScroll(uint32_t nScrollCode, uint32_t nPos, bool bDoScroll)
{
    const struct
    {
        uint32_t nCode;
        int nLine;
        int nPage;
        int nScale;
        int nCur;
    } axes[2] = {
        {nScrollCode & 0xFF, m_lineSize.cx, m_pageSize.cx, m_nScaleX, MacGetBarPos(kSbHorz)},
        {(nScrollCode >> 8) & 0xFF, m_lineSize.cy, m_pageSize.cy, m_nScaleY, MacGetBarPos(kSbVert)},
    };
    int64_t moved[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto& axis = axes[i];
        const int64_t nCur = axis.nCur;
        // Starting from the current position makes any code not handled below, kNoScroll among
        // them, a movement of 0.
        int64_t nNew = nCur * axis.nScale;
        // The line and page steps are added to the bar position before scaling, so a scaled
        // bar steps by several lines' worth of pixels.
        switch (axis.nCode) {
        case 0:
            nNew = (nCur - axis.nLine) * axis.nScale;
            break;
        case 1:
            // At scale 4, bar position 100 and line size 10, this goes from pixel 400 to 440.
            nNew = (nCur + axis.nLine) * axis.nScale;
            break;
        case 2:
            nNew = (nCur - axis.nPage) * axis.nScale;
            break;
        case 3:
            nNew = (nCur + axis.nPage) * axis.nScale;
            break;
        case 5:
            nNew = static_cast<int64_t>(nPos) * axis.nScale;
            break;
        case 6:
            nNew = 0;
            break;
        case 7:
            // Stands for the end of the content; OnScrollBy cuts it down to the limit.
            nNew = INT_MAX;
            break;
        default:
            break;
        }
        moved[i] = nNew - nCur * axis.nScale;
    }
    return OnScrollBy(CSize(ClampToInt(moved[0]), ClampToInt(moved[1])), bDoScroll);
}

bool CScrView::OnScrollBy(CSize sizeScroll, bool bDoScroll)
{
    const int x = MacGetBarPos(kSbHorz) * m_nScaleX;
    const int y = MacGetBarPos(kSbVert) * m_nScaleY;
    const int xMax = std::max(0, MacGetBarLimit(kSbHorz)) * m_nScaleX;
    const int yMax = std::max(0, MacGetBarLimit(kSbVert)) * m_nScaleY;
    // Without bDoScroll nothing moves, and the answer is true whatever the distance.
    if (!bDoScroll)
        return true;
    int newY = y;
    if (HasBar(kSbVert))
        newY = ClampToInt(std::clamp<int64_t>(static_cast<int64_t>(y) + sizeScroll.cy, 0, yMax));
    int newX = x;
    if (HasBar(kSbHorz))
        newX = ClampToInt(std::clamp<int64_t>(static_cast<int64_t>(x) + sizeScroll.cx, 0, xMax));

    CRect client;
    GetClientRect(&client);
    const CRect content(m_nRulerLeft, m_nRulerTop, client.right, client.bottom);
    // Drawn pixels move against the scroll: going 30 pixels right shifts them by -30. The ruler
    // strips are left out here because each follows one axis only and is shifted separately below.
    ScrollClientPixels(x - newX, y - newY, content);
    if (newX != x) {
        MacSetBarPos(kSbHorz, newX / m_nScaleX);
        if (m_nRulerTop > 0)
            ScrollClientPixels(x - newX, 0, CRect(m_nRulerLeft, 0, client.right, m_nRulerTop));
    }
    if (newY != y) {
        MacSetBarPos(kSbVert, newY / m_nScaleY);
        if (m_nRulerLeft > 0)
            ScrollClientPixels(0, y - newY, CRect(0, m_nRulerTop, m_nRulerLeft, client.bottom));
    }
    return true;
}

void CScrView::ScrollClientPixels(int dx, int dy, const CRect& rect)
{
    // If the window is not a scroll area no pixels are shifted, though OnScrollBy still sets the
    // bars.
    auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd);
    if ((dx == 0 && dy == 0) || pArea == nullptr || rect.IsRectEmpty())
        return;
    ++m_nPixelScrolls;
    pArea->viewport()->scroll(dx, dy, QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CScrView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr)
        return;
    if (pDC->IsPrinting()) {
        // The scroll position and the ruler strips do not apply on paper.
        pDC->SetViewportOrg(CPoint(0, 0));
    } else {
        const CPoint position = GetScrollPosition();
        // Content begins after the rulers: with a scroll of 200 and a strip of 20 the origin is
        // -180.
        pDC->SetViewportOrg(CPoint(-position.x + m_nRulerLeft, -position.y + m_nRulerTop));
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrView::OnSize(uint32_t nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The visible part has changed, so the ranges, scales and bars are worked out again from the
    // same content and line sizes.
    SetScrollSizes(m_totalSize, m_lineSize);
    VQQtActionManager::Get()->UpdateCommandUI();
}

bool CScrView::OnMouseWheel(uint32_t nFlags, int16_t zDelta, CPoint pt)
{
    const bool bHorizontal = (nFlags & kWheelHorizontal) != 0;
    if ((nFlags & kMkControl) == 0) {
        // Each wheel event is one line step however large zDelta is; a positive value goes up or
        // left. With Ctrl a vertical wheel zooms instead, and a horizontal one does neither.
        const uint32_t nCode = zDelta > 0 ? 0 : 1;
        OnScroll(bHorizontal ? (0xFF00 | nCode) : ((nCode << 8) | 0xFF), 0, true);
    } else if (!bHorizontal) {
        if (zDelta <= 0)
            ZoomOut();
        else
            ZoomIn();
    }
    Invalidate(true);
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CScrView::OnMouseMove(uint32_t nFlags, CPoint point)
{
    m_ptLastMouse = point;
    CWnd::OnMouseMove(nFlags, point);
}

void CScrView::SetVisibleScrollBar(int nBar, bool bShow)
{
    auto* pArea = qobject_cast<VQQtScrollArea*>(m_hWnd);
    if (pArea == nullptr)
        return;
    // Showing a bar only allows it: it still appears just when needed. Any nBar other than kSbHorz
    // means the vertical one.
    const Qt::ScrollBarPolicy policy = bShow ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (nBar != kSbHorz)
        pArea->setVerticalScrollBarPolicy(policy);
    else
        pArea->setHorizontalScrollBarPolicy(policy);
}

} // namespace vq
