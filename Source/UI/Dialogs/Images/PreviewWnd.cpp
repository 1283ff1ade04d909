/*
 * Turns a page image into a small grey thumbnail and draws it centred in the control. The
 * SetPreviewImage overloads drop the old picture and end in CreateDisplayBitmap, where FitToClient
 * picks the reduction factor and the counted black pixels become grey values in m_displayBitmap.
 * OnDraw later puts that bitmap on the screen, and m_bBitmapMade tells whether there is one to
 * draw. Separately, a copy kept in m_copy serves GetImageRect, which searches it for the area with
 * content and scales the result by the same m_nFactor, so a picture has to be set with bKeepCopy
 * before that search can find anything.
 */
#include "UI/Dialogs/Images/PreviewWnd.h"

#include "ImageEditor/ImgStruct.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Window/WinInput.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace vq {

namespace {

// An index for GetSysColor, not a colour value.
constexpr int kButtonFace = 15;
constexpr COLORREF kSelectionColour = RGB(0, 0, 125);

// A share of set bits that tells content from an empty or a solid strip.
bool IsContent(double dShare)
{
    // The limits mirror each other, so it does not matter whether a set bit means black or white.
    // For a strip 8 pixels wide and 3508 rows high, 28064 bits, at least 141 must be set and at
    // least 141 clear.
    return dShare > 0.005 && dShare < 0.995;
}

// Row y counted from the top of bottom-up rows ending at pEnd.
const uint8_t* RowFromTop(const uint8_t* pEnd, int nStride, int y)
{
    // The top row is the last one in memory: y = 0 gives pEnd - nStride, and each further row lies
    // one stride lower.
    return pEnd - static_cast<ptrdiff_t>(y + 1) * nStride;
}

} // namespace

BEGIN_MESSAGE_MAP(CPreviewWnd, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPreviewWnd::CPreviewWnd() = default;

CPreviewWnd::~CPreviewWnd()
{
    ReleaseBitmap();
}

// Does nothing when no picture was made, so callers may release twice. The flag has to fall
// together with the bitmap, as OnDraw and HasBitmap go by the flag alone.
void CPreviewWnd::ReleaseBitmap()
{
    if (!m_bBitmapMade)
        return;
    m_displayBitmap.Mac_CreateBitmap(nullptr);
    m_bBitmapMade = false;
}

int CPreviewWnd::SetPreviewImage(const char* pszFileName, int nPage)
{
    ReleaseBitmap();
    if (pszFileName == nullptr) {
        Invalidate();
        return 0;
    }
    // This gear lives only for the call, hence no copy is kept from it. A load that leaves no
    // pixels ends as 0 through the HasPixels test in the overload.
    CGear gear;
    gear.LoadImage(pszFileName, nPage, 0);
    gear.SetDesktopPattern(0, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr);
    return SetPreviewImage(gear, false);
}

int CPreviewWnd::SetPreviewImage(CGear& gear, bool bKeepCopy)
{
    // The old picture goes first, so a failure further down leaves the control empty instead of
    // showing the previous page.
    ReleaseBitmap();
    if (bKeepCopy && gear.HasPixels()) {
        m_copy.Copy(gear);
        CGear::AliasSet(m_copy.GetHandle(), 2, 2, 0);
        m_copy.FitImageMethod(m_hWnd, nullptr, nullptr, 0);
        m_bKeepsCopy = true;
    }
    // The header is read only after HasPixels holds. A grey or colour page makes no picture and
    // gives 0. The height is passed on without its sign, which in a DIB header only marks the row
    // order.
    const tagBITMAPINFOHEADER* pHeader = gear.GetDIBPtr();
    // Only black-and-white rows can be read as such.
    if (gear.HasPixels() && pHeader->biBitCount == 1
        && CreateDisplayBitmap(gear.GetDIBBitmapPtr(), pHeader->biWidth, std::abs(pHeader->biHeight))) {
        if (auto* pLabel = qobject_cast<QLabel*>(m_hWnd))
            pLabel->setPixmap(static_cast<QPixmap&>(m_displayBitmap));
    }
    Invalidate();
    return m_bBitmapMade ? 1 : 0;
}

int CPreviewWnd::SetPreviewImage(IMGSTRUCT* pImage)
{
    // Null returns before ReleaseBitmap, unlike the null file name above, which clears the
    // picture.
    if (pImage == nullptr) {
        Invalidate();
        return 0;
    }
    ReleaseBitmap();
    const int nResult = CreateDisplayBitmap(pImage);
    Invalidate();
    return nResult != 0 ? 1 : 0;
}

int CPreviewWnd::SetPreviewImage(IMGSTRUCT* pImage, bool bKeepCopy)
{
    CGear gear;
    // Lends the caller's image to a temporary gear through its handle slot. The slot must be
    // emptied again before gear goes out of scope, or the gear would still hold an image that it
    // does not own.
    IMGSTRUCT** ppHeld = gear.GetHandle();
    *ppHeld = pImage;
    const int nResult = SetPreviewImage(gear, bKeepCopy);
    // The image stays the caller's.
    *ppHeld = nullptr;
    return nResult;
}

bool CPreviewWnd::FitToClient(int nWidth, int nHeight)
{
    CRect client;
    GetClientRect(&client);
    const int nClientWidth = client.Width();
    const int nClientHeight = client.Height();
    m_nImageWidth = nWidth;
    m_nImageHeight = nHeight;
    // Without a client area there is nothing to fit into (and nothing to divide by).
    if (nClientWidth <= 0 || nClientHeight <= 0 || nWidth <= 0 || nHeight <= 0) {
        m_nDisplayWidth = m_nDisplayHeight = 0;
        return false;
    }
    // The whole quotients are only a first guess, as they round down. A page of 2480 x 3508 in a
    // client area of 200 x 300 gives 12 and 11; 2480 / 12 is 206 and still too wide, so the loop
    // moves on to 13 and the display size becomes 190 x 269.
    const int nAcross = nWidth / nClientWidth;
    const int nDown = nHeight / nClientHeight;
    int nFactor = std::max(nAcross > nDown ? nAcross : nDown, 1);
    while (nWidth / nFactor > nClientWidth || nHeight / nFactor > nClientHeight)
        ++nFactor;
    m_nFactor = nFactor;
    m_nDisplayWidth = nWidth / nFactor;
    m_nDisplayHeight = nHeight / nFactor;
    // A very flat or narrow image can shrink to nothing: 10000 x 5 in 100 x 100 takes factor 100
    // and a display height of 0, which counts as no fit.
    return m_nDisplayWidth > 0 && m_nDisplayHeight > 0;
}

void CPreviewWnd::CalculateDisplayBitmapSize(const IMGSTRUCT* pImage)
{
    if (pImage != nullptr)
        FitToClient(GetWidth(pImage), GetHeight(pImage));
}

bool CPreviewWnd::CreateDisplayBitmap(const uint8_t* pBits, int nWidth, int nHeight)
{
    if (pBits == nullptr || !FitToClient(nWidth, nHeight))
        return false;
    const int nFactor = m_nFactor;
    const int nStride = static_cast<int>(ImgRowSize(nWidth, 1));
    const int nDisplayWidth = m_nDisplayWidth;
    const int nDisplayHeight = m_nDisplayHeight;
    // Clear bits per display column of the current row group.
    std::vector<int> dark(static_cast<size_t>(nDisplayWidth));
    std::vector<uint8_t> buffer(static_cast<size_t>(nDisplayWidth) * static_cast<size_t>(nDisplayHeight));
    const int nBlock = nFactor * nFactor;
    // Pixels beyond the last whole block are left out: with factor 13 and 190 display columns,
    // 2470 of 2480 are read. Reading on to 2470 would give column 190, one past the end of dark.
    const int nUsedWidth = nDisplayWidth * nFactor;
    int nDarkest = 0;
    for (int r = 0; r < nDisplayHeight; ++r) {
        std::fill(dark.begin(), dark.end(), 0);
        for (int k = 0; k < nFactor; ++k) {
            const uint8_t* pRow = pBits + static_cast<ptrdiff_t>(r * nFactor + k) * nStride;
            for (int x = 0; x < nUsedWidth; ++x) {
                // The leftmost pixel is the highest bit of its byte: x = 10 is tested in byte 1
                // with mask 0x20.
                if ((pRow[x >> 3] & (0x80 >> (x & 7))) == 0)
                    ++dark[static_cast<size_t>(x / nFactor)];
            }
        }
        // The source starts with the bottom row and the grey buffer with the top one, so the first
        // row group goes to the last buffer row.
        uint8_t* pOut =
            buffer.data() + static_cast<size_t>(nDisplayHeight - 1 - r) * static_cast<size_t>(nDisplayWidth);
        for (int i = 0; i < nDisplayWidth; ++i) {
            // At most nBlock pixels are counted per block, so the result stays within 0 to 255 and
            // fits the byte. With factor 13, 100 black pixels of 169 give 150.
            const int nDarkness = dark[static_cast<size_t>(i)] * 255 / nBlock;
            pOut[i] = static_cast<uint8_t>(nDarkness);
            nDarkest = std::max(nDarkest, nDarkness);
        }
    }
    // The quadratic stretch: the darkest block black, blocks without black white.
    for (uint8_t& value : buffer) {
        // A page without any darkness would otherwise divide by zero below.
        if (nDarkest == 0) {
            value = 255;
            continue;
        }
        // With a darkest value of 200, a block of 100 has dLight 0.5 and becomes 255 - 191 = 64,
        // much darker than a linear scale would make it. Thin strokes thus stay visible in the
        // thumbnail.
        const double dLight = 1.0 - static_cast<double>(value) / nDarkest;
        value = static_cast<uint8_t>(255 - static_cast<int>((1.0 - dLight * dLight) * 255.0));
    }
    if (!m_displayBitmap.Mac_CreateGrayBitmap(nDisplayWidth, nDisplayHeight, buffer.data(), buffer.size()))
        return false;
    m_bBitmapMade = true;
    return true;
}

int CPreviewWnd::CreateDisplayBitmap(IMGSTRUCT* pImage)
{
    // The display size is worked out before the tests, so it is up to date even for an image that
    // makes no picture here.
    CalculateDisplayBitmapSize(pImage);
    if (pImage == nullptr || pImage->bitmap == nullptr || GetBitCount(pImage) != 1)
        return 0;
    // The thumbnail counts clear bits as black.
    Invert(pImage);
    const bool bMade = CreateDisplayBitmap(pImage->bitmap, GetWidth(pImage), GetHeight(pImage));
    // Both calls work on the caller's own pixels; the second undoes the first, so no return may
    // come between them.
    Invert(pImage);
    return bMade ? 1 : 0;
}

void CPreviewWnd::Centre()
{
    CRect client;
    GetClientRect(&client);
    // Half of the free space goes to each side: a thumbnail 190 wide in a client area 200 wide
    // starts 5 pixels in.
    m_nOriginX = client.left + (client.Width() - m_nDisplayWidth) / 2;
    m_nOriginY = client.top + (client.Height() - m_nDisplayHeight) / 2;
}

void CPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(kButtonFace));
    Centre();
    // The thumbnail reaches the screen through OnDraw; a plain copy from a memory context
    // draws nothing here.
    if (m_bInvert && m_bBitmapMade) {
        dc.SetROP2(R2_NOT);
        dc.Rectangle(m_nOriginX, m_nOriginY, m_nOriginX + m_nDisplayWidth, m_nOriginY + m_nDisplayHeight);
    }
}

void CPreviewWnd::OnDraw(CDC* pDC)
{
    // Centred anew for each draw, since the client area may have changed, and before the test, so
    // that GetOrigin follows even without a picture.
    Centre();
    if (pDC == nullptr || !m_bBitmapMade)
        return;
    if (m_bInvert)
        pDC->SetROP2(R2_NOT);
    const CRect target(m_nOriginX, m_nOriginY, m_nOriginX + m_nDisplayWidth, m_nOriginY + m_nDisplayHeight);
    pDC->DrawBitmap(&target, &m_displayBitmap, nullptr);
    DrawSelectedRectangle(pDC);
}

void CPreviewWnd::DrawSelectedRectangle(CDC* pDC)
{
    if (pDC == nullptr || m_selection.IsRectNull())
        return;
    // The selection is kept relative to the thumbnail, so a copy is moved by the origin that
    // Centre has set; m_selection itself stays as it is.
    CRect rect = m_selection;
    rect.OffsetRect(m_nOriginX, m_nOriginY);
    rect.NormalizeRect();
    CPen pen(PS_SOLID, 2, kSelectionColour);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    // The local pen must leave the device context before it is destroyed at the end of this
    // method.
    pDC->SelectObject(pOld);
}

double CPreviewWnd::PercVerLine8(const uint8_t* pBits, int nStride, const CRect& rect, int x)
{
    const int nWidth = rect.Width();
    int nCounted = 8;
    uint8_t nMask = 0xFF;
    if (x + 8 >= nWidth && nWidth % 8 != 0) {
        nCounted = nWidth % 8 + 1;
        nMask = static_cast<uint8_t>((1u << nCounted) - 1u);
    }
    int nSet = 0;
    int nBits = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        nSet += std::popcount(static_cast<unsigned>(RowFromTop(pBits, nStride, y)[x >> 3] & nMask));
        nBits += nCounted;
    }
    return nBits > 0 ? static_cast<double>(nSet) / nBits : 0.0;
}

double CPreviewWnd::PercHorLine(const uint8_t* pBits, int nStride, const CRect& rect, int y)
{
    const uint8_t* pRow = RowFromTop(pBits, nStride, y);
    int nSet = 0;
    int nBits = 0;
    for (int x = rect.left; x + 8 < rect.right; x += 8) {
        nSet += std::popcount(static_cast<unsigned>(pRow[x >> 3]));
        nBits += 8;
    }
    const int nWidth = rect.Width();
    if (const int nRest = nWidth % 8; nRest != 0 && nWidth / 8 < nStride) {
        nSet += std::popcount(static_cast<unsigned>(pRow[nWidth / 8] & ((1u << nRest) - 1u)));
        nBits += nRest;
    }
    return nBits > 0 ? static_cast<double>(nSet) / nBits : 0.0;
}

// Strips of eight columns give the left and right edges, single rows the top and bottom. Returns
// true only when rect was replaced by a different one.
bool CPreviewWnd::ChangeImageRect(CRect& rect, const uint8_t* pBits, int nStride)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    CRect found(0, 0, 0, 0);
    if (rect.Width() >= 8) {
        bool bFirst = true;
        for (int x = rect.left; x < rect.right; x += 8) {
            if (!IsContent(PercVerLine8(pBits, nStride, rect, x)))
                continue;
            if (bFirst)
                found.left = x;
            bFirst = false;
            found.right = x;
        }
    }
    // An edge is the seventh row of the first run of seven content rows met from that side.
    int nRun = 0;
    // Shorter runs are passed over as specks or thin lines. Content from row 100 on sets the top
    // to 106, and content down to row 3400 sets the bottom to 3394.
    for (int y = rect.top; y < rect.bottom; ++y) {
        nRun = IsContent(PercHorLine(pBits, nStride, rect, y)) ? nRun + 1 : 0;
        if (nRun == 7) {
            found.top = y;
            break;
        }
    }
    nRun = 0;
    for (int y = rect.bottom - 1; y >= 1; --y) {
        nRun = IsContent(PercHorLine(pBits, nStride, rect, y)) ? nRun + 1 : 0;
        if (nRun == 7) {
            found.bottom = y;
            break;
        }
    }
    // A side that was not found is still 0, so a missing bottom or right edge makes the rectangle
    // empty and the caller's rect stays untouched.
    if (found.IsRectEmpty())
        return false;
    const bool bChanged = found != rect;
    rect = found;
    return bChanged;
}

bool CPreviewWnd::GetImageRect(CRect& rect)
{
    rect.SetRectEmpty();
    if (!m_copy.HasPixels())
        return false;
    // The search needs plain rows, so the copy is unpacked here and turned back into runs before
    // the method returns.
    m_copy.ConvertRunsToDIB();
    const tagBITMAPINFOHEADER* pHeader = m_copy.GetDIBPtr();
    const int nWidth = pHeader->biWidth;
    const int nHeight = std::abs(pHeader->biHeight);
    // Rows of 1-bit pixels padded to four bytes: 2480 pixels need 310 bytes and take 312.
    const int nStride = ((nWidth + 31) / 8) & ~3;
    const uint8_t* pEnd = m_copy.GetDIBBitmapPtr() + static_cast<ptrdiff_t>(nHeight) * nStride;
    rect = CRect(0, 0, nWidth - 1, nHeight - 1);
    // A second pass measures its shares inside the narrower rectangle, where blank margins no
    // longer thin them out. It is skipped when the first changed nothing.
    if (ChangeImageRect(rect, pEnd, nStride))
        ChangeImageRect(rect, pEnd, nStride);
    // The margin widens the found area, is held inside the page and is then reduced to thumbnail
    // size. For 2480 x 3508 it is 77; with factor 13 a left edge of 200 becomes 123 / 13 = 9 and a
    // right edge of 2304 becomes 2381 / 13 = 183.
    const int nMargin = std::min(nWidth / 32, nHeight / 32);
    const int nFactor = std::max(m_nFactor, 1);
    rect.left = (rect.left - nMargin < 1 ? 0 : rect.left - nMargin) / nFactor;
    rect.top = (rect.top - nMargin < 1 ? 0 : rect.top - nMargin) / nFactor;
    rect.right = (rect.right + nMargin < nWidth ? rect.right + nMargin : nWidth - 1) / nFactor;
    rect.bottom = (rect.bottom + nMargin < nHeight ? rect.bottom + nMargin : nHeight - 1) / nFactor;
    m_copy.ConvertDIBToRuns();
    return !rect.IsRectEmpty();
}

} // namespace vq
