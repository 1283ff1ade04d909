// The paper of a page with its outline and shadow, its margin frame, its page number, and
// the scanned image that belongs to it or the text that stands in for a missing one.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Score/Drawing/ScoreDC.h"

#include <algorithm>
#include <cstdio>

namespace vq {

namespace {

constexpr int kPageNumberSize = 1000;
constexpr int kPageNumberSlot = 12;
constexpr int kAltTextLine = 20;

// Fills device pixels exactly (the framework's thinnest pen blends its edges).
void FillDeviceRect(CDC& dc, int x, int y, int w, int h, COLORREF nColour)
{
    CBrush brush(nColour);
    CBrush* pOld = dc.SelectObject(&brush);
    dc.PatBlt(x, y, w, h, 0);
    dc.SelectObject(pOld);
}

// The pixels a rectangle's outline covers: columns left and right - 1, rows top and bottom - 1.
void FrameDeviceRect(CDC& dc, const CRect& rect, COLORREF nColour)
{
    FillDeviceRect(dc, rect.left, rect.top, rect.Width(), 1, nColour);
    FillDeviceRect(dc, rect.left, rect.bottom - 1, rect.Width(), 1, nColour);
    FillDeviceRect(dc, rect.left, rect.top, 1, rect.Height(), nColour);
    FillDeviceRect(dc, rect.right - 1, rect.top, 1, rect.Height(), nColour);
}

} // namespace

int CScoreDC::PageIndexOf(int nPage) const
{
    const auto found = m_pageIndex.find(nPage);
    return found == m_pageIndex.end() ? 0 : found->second;
}

void CScoreDC::PageRectangle(int nPage, bool bImagePage)
{
    if (m_pages.empty())
        return;
    m_nCurrentPage = PageIndexOf(nPage);
    if (!m_pPaintDC)
        return;
    const CRect rect = ZoomedPageRect(m_nCurrentPage);
    CDC& dc = *m_pPaintDC;
    FillDeviceRect(dc, rect.left, rect.top, rect.Width(), rect.Height(),
                   GetColour(bImagePage ? kImagePageBackgroundColour : kPageBackgroundColour));
    FrameDeviceRect(dc, rect, 0);
    // The shadow, below and to the right, as wide as a page shadow at this zoom.
    const int s = Zoomed(kPageShadow);
    FillDeviceRect(dc, rect.left + s + 1, rect.bottom, rect.Width(), s + 1, kShadowColour);
    FillDeviceRect(dc, rect.right, rect.top + s + 1, s + 1, rect.Height(), kShadowColour);
}

void CScoreDC::DrawMargins(int nPage)
{
    if (!m_pPaintDC || m_pages.empty())
        return;
    const CDCPageInfo& page = m_pages[static_cast<size_t>(PageIndexOf(nPage))];
    const int x = Zoomed(int64_t(page.rect.left) + page.leftMargin);
    const int y = Zoomed(int64_t(page.rect.top) + page.topMargin);
    const int w = Zoomed(int64_t(page.rect.Width()) - page.leftMargin - page.rightMargin);
    const int h = Zoomed(int64_t(page.rect.Height()) - page.topMargin - page.bottomMargin);
    // The closed outline through the four corners, corners included.
    FrameDeviceRect(*m_pPaintDC, CRect(x, y, x + w + 1, y + h + 1), GetColour(kMarginsColour));
}

void CScoreDC::DrawPageNumber(int nPage, bool bTop, int32_t nMargin, int32_t nLeft, int32_t nRight, int nSide,
                              int nNumber)
{
    if (!m_pPaintDC || m_pages.empty())
        return;
    const CRect& rect = m_pages[static_cast<size_t>(PageIndexOf(nPage))].rect;
    const int y = bTop ? Zoomed(int64_t(rect.top) + nMargin) : Zoomed(int64_t(rect.top) + rect.Height() - nMargin);
    const int t = static_cast<int>(kPageNumberSize * m_fZoom / 100);
    Use(m_pPaintDC, t, t, m_fZoom);
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", nNumber);
    const CString strNumber(digits);
    const int x0 = Zoomed(int64_t(rect.left) + nLeft);
    const int w = Zoomed(int64_t(rect.Width()) - nRight - nLeft);
    SetTextColor(GetColour(kDefaultColour));
    if (nSide == 0)
        DrawCenteredText(ClampToInt32((int64_t(w) + 2 * int64_t(x0)) / 2), y, kPageNumberSlot, strNumber);
    else if (nSide < 0)
        DrawLeftAlignedText(x0, y, kPageNumberSlot, strNumber);
    else
        DrawRightAlignedText(ClampToInt32(int64_t(x0) + w), y, kPageNumberSlot, strNumber);
    RestoreTextColor();
}

void CScoreDC::DrawPageImage(int nPage, CBitmap* pBitmap, const CRect*)
{
    if (!m_pPaintDC || m_pages.empty() || !pBitmap)
        return;
    // The image is zoomed already; it goes at the page's corner in device coordinates.
    const CRect page = ZoomedPageRect(PageIndexOf(nPage));
    const CPoint origin = m_pPaintDC->GetViewportOrg();
    const int x = page.left + origin.x;
    const int y = page.top + origin.y;
    const CRect dest(x, y, x + pBitmap->Mac_GetBitsWidth(), y + pBitmap->Mac_GetBitsHeight());
    m_pPaintDC->DrawBitmap(&dest, pBitmap, nullptr);
}

void CScoreDC::DrawPageImageAltText(int nPage, const CString& strText, const CRect* pClip)
{
    if (!m_pPaintDC || m_pages.empty())
        return;
    const CRect page = ZoomedPageRect(PageIndexOf(nPage));
    const int l = page.left;
    int r = page.right;
    int nBottom = page.bottom;
    if (pClip) {
        r = std::min<int>(r, pClip->right);
        nBottom = std::min<int>(nBottom, pClip->bottom);
    }
    int y = page.top;
    const char* psz = strText.GetString();
    const char* pEnd = psz + strText.GetLength();
    while (psz < pEnd) {
        const char* pBreak = psz;
        while (pBreak < pEnd && *pBreak != '\n' && *pBreak != '\r')
            ++pBreak;
        if (pBreak > psz) {
            if (y + kAltTextLine >= nBottom)
                return;
            CRect box(l, y + kAltTextLine, r, y + 2 * kAltTextLine);
            const CString strLine(psz, static_cast<int>(pBreak - psz));
            m_pPaintDC->DrawText(strLine, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            y += kAltTextLine;
        }
        psz = pBreak + 1;
    }
}

} // namespace vq
