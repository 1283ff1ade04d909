/*
 * Turns padded scan rows into 32-bit premultiplied pixels and a QPixmap made from them. A row
 * creation checks its sizes, fills a new buffer directly or through BoxFilter, and hands it to
 * SetPixels, which replaces pixels, size, flag and pixmap together. The pixmap is a separate copy,
 * so changes to the pixels show only after Mac_UpdateBitmap. The grey conversions and the
 * Mac_GetDIBits functions work on the pixels alone; a bitmap loaded from a resource has to go
 * through Mac_ConvertToDIB before they have anything to work on.
 */
#include "Mac/MacMFC/GDI/Bitmap.h"

#include "Mac/MacMFC/GDI/GdiLogging.h"
#include "ResourceTables/BitmapList.h"

#include <QtCore/QtGlobal>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <algorithm>
#include <bit>
#include <cstring>

namespace vq {

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Multiplying a level from 0 to 255 by this copies it into the blue, green and red bytes without a
// carry: 0x99 gives 0x999999.
constexpr uint32_t kGreyStep = 0x010101u;
constexpr uint32_t kAlphaStep = 0x01000000u;

// Checks the sizes and the length of a source buffer of padded rows.
bool SourceFits(int nWidth, int nHeight, const uint8_t* pRows, size_t nRowsBytes, int nRowSize, const char* pszWhat)
{
    if (nWidth <= 0 || nHeight <= 0 || pRows == nullptr) {
        qCWarning(lcGdi, "CBitmap::%s: no source rows (%d x %d); the bitmap is unchanged", pszWhat, nWidth, nHeight);
        return false;
    }
    // The product is formed in size_t because row size times height can exceed an int for a large
    // page.
    const size_t nNeeded = static_cast<size_t>(nRowSize) * static_cast<size_t>(nHeight);
    if (nRowsBytes < nNeeded) {
        qCWarning(lcGdi, "CBitmap::%s: the source holds %zu bytes, %zu needed for %d x %d; the bitmap is unchanged",
                  pszWhat, nRowsBytes, nNeeded, nWidth, nHeight);
        return false;
    }
    return true;
}

bool TargetFits(int nWidth, int nHeight, const char* pszWhat)
{
    if (nWidth > 0 && nHeight > 0)
        return true;
    qCWarning(lcGdi, "CBitmap::%s: empty target size %d x %d; the bitmap is unchanged", pszWhat, nWidth, nHeight);
    return false;
}

// Set bits from column x0 to x1 (inclusive) of a one-bit row, most significant bit first.
int CountSetBits(const uint8_t* pRow, int x0, int x1)
{
    const int b0 = x0 / 8;
    const int b1 = x1 / 8;
    // The masks drop the columns outside the range in the two end bytes. For x0 = 3 and x1 = 12
    // they are 0x1F (columns 3 to 7) and 0xF8 (columns 8 to 12), ten columns in all; when both
    // ends share a byte, both masks apply to it.
    const unsigned nFirstMask = 0xFFu >> (x0 % 8);
    const unsigned nLastMask = (0xFFu << (7 - x1 % 8)) & 0xFFu;
    if (b0 == b1)
        return std::popcount(static_cast<unsigned>(pRow[b0]) & nFirstMask & nLastMask);
    int nCount = std::popcount(static_cast<unsigned>(pRow[b0]) & nFirstMask);
    for (int b = b0 + 1; b < b1; ++b)
        nCount += std::popcount(static_cast<unsigned>(pRow[b]));
    return nCount + std::popcount(static_cast<unsigned>(pRow[b1]) & nLastMask);
}

// The source box that one target pixel averages, along one axis.
struct Boxes
{
    int nHalf;
    int nUp;
    int nSource;
    int nTarget;

    Boxes(int nTargetSize, int nSourceSize) : nSource(nSourceSize), nTarget(nTargetSize)
    {
        // Source size over target size, rounded to nearest: 100 to 25 gives (12 + 100) / 25 = 4.
        // Enlarging to more than twice the size gives 0, and each target pixel then takes a single
        // source pixel. The target size must not be 0.
        const int nBox = (nTargetSize / 2 + nSourceSize) / nTargetSize;
        nHalf = nBox / 2;
        nUp = nBox - nHalf;
    }
    void Range(int nIndex, int& nFirst, int& nLast) const
    {
        // The centre is below nSource for every index below nTarget, so the clamped range holds at
        // least one pixel and the callers can divide by its size. Both ends are inclusive: with
        // 100 to 25, index 1 has centre 4 and covers 2 to 6, one pixel shared with the next box.
        // The 64-bit product prevents overflow on large sizes.
        const int nCentre = static_cast<int>(static_cast<int64_t>(nIndex) * nSource / nTarget);
        nFirst = std::max(nCentre - nHalf, 0);
        nLast = std::min(nCentre + nUp, nSource - 1);
    }
};

// Scales by averaging boxes: each target pixel is boxPixel(y0, y1, x0, x1) of the source box,
// rows y0 to y1 and columns x0 to x1 (inclusive, rows counted from the top), that it covers.
template <class BOX_PIXEL>
std::unique_ptr<uint32_t[]> BoxFilter(int nTargetWidth, int nTargetHeight, int nSourceWidth, int nSourceHeight,
                                      BOX_PIXEL boxPixel)
{
    // Both target sizes must be positive here, since Boxes divides by them; the callers make sure
    // of it with TargetFits.
    const Boxes boxesY(nTargetHeight, nSourceHeight);
    const Boxes boxesX(nTargetWidth, nSourceWidth);
    auto pPixels = std::make_unique<uint32_t[]>(static_cast<size_t>(nTargetWidth) * nTargetHeight);
    for (int i = 0; i < nTargetHeight; ++i) {
        int y0 = 0;
        int y1 = 0;
        boxesY.Range(i, y0, y1);
        uint32_t* pOut = pPixels.get() + static_cast<size_t>(i) * nTargetWidth;
        for (int j = 0; j < nTargetWidth; ++j) {
            int x0 = 0;
            int x1 = 0;
            boxesX.Range(j, x0, x1);
            pOut[j] = boxPixel(y0, y1, x0, x1);
        }
    }
    return pPixels;
}

QImage WrapPixels(uint32_t* pPixels, int nWidth, int nHeight)
{
    // The QImage only refers to the buffer and doesn't free it, so it must not outlive the pixels;
    // callers take a copy() at once. Rows of nWidth * 4 bytes match the unpadded layout of
    // m_pBits.
    return QImage(reinterpret_cast<uchar*>(pPixels), nWidth, nHeight, nWidth * 4, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

CBitmap::CBitmap() = default;

CBitmap::CBitmap(uint32_t nIDResource, Type type)
{
    LoadBitmapA(nIDResource, type);
}

CBitmap::~CBitmap()
{
    FreeBits();
    m_pPixmap.reset();
}

void CBitmap::FreeBits()
{
    m_pBits.reset();
    m_nBitsWidth = 0;
    m_nBitsHeight = 0;
}

int CBitmap::LoadBitmapA(uint32_t nIDResource, Type type)
{
    const char* pszPath = nullptr;
    const auto nKey = static_cast<int32_t>(nIDResource);
    if (type == Bitmap)
        pszPath = BitmapList().m_bitmaps[nKey];
    else if (type == Cursor)
        pszPath = BitmapList().m_cursors[nKey];
    // A type other than the two tables also ends here, as pszPath is still null. The pixmap held
    // so far is kept.
    if (pszPath == nullptr || *pszPath == '\0') {
        qCWarning(lcGdi, "Bitmap resource %u doesn't exist", nIDResource);
        return 0;
    }
    m_pPixmap = std::make_unique<QPixmap>(QString::fromUtf8(pszPath));
    if (m_pPixmap->isNull()) {
        qCWarning(lcGdi, "Bitmap %s was not loaded.", pszPath);
        return 0;
    }
    return Attach(this);
}

int CBitmap::LoadBitmapA(const char*)
{
    return 0;
}

void CBitmap::Mac_CreateBitmap(QPixmap* pPixmap)
{
    // The pixmap must come from new and have no other owner, because the unique_ptr will delete
    // it.
    m_pPixmap.reset(pPixmap);
    FreeBits();
    m_bTransparent = false;
}

void CBitmap::SetPixels(std::unique_ptr<uint32_t[]> pPixels, int nWidth, int nHeight, bool bTransparent)
{
    // The pixmap gets a copy of its own: a pixmap sharing the buffer would outlive it in the
    // copies that callers keep.
    m_pPixmap = std::make_unique<QPixmap>(QPixmap::fromImage(WrapPixels(pPixels.get(), nWidth, nHeight).copy()));
    // The move has to come after the pixmap is made, since it empties pPixels.
    m_pBits = std::move(pPixels);
    m_nBitsWidth = nWidth;
    m_nBitsHeight = nHeight;
    m_bTransparent = bTransparent;
    Attach(this);
}

bool CBitmap::Mac_CreateBWBitmapNoScale(int nWidth, int nHeight, const uint8_t* pRows, size_t nRowsBytes,
                                        bool bTransparent, bool bInvert)
{
    const int nRowSize = Mac_GetBitmap1RowSize(nWidth);
    if (!SourceFits(nWidth, nHeight, pRows, nRowsBytes, nRowSize, "Mac_CreateBWBitmapNoScale"))
        return false;
    const uint32_t nBackground = bTransparent ? 0u : kOpaqueWhite;
    auto pPixels = std::make_unique<uint32_t[]>(static_cast<size_t>(nWidth) * nHeight);
    for (int y = 0; y < nHeight; ++y) {
        // The source stores its bottom row first, so output row 0 reads source row nHeight - 1.
        const uint8_t* pRow = pRows + static_cast<size_t>(nHeight - 1 - y) * nRowSize;
        uint32_t* pOut = pPixels.get() + static_cast<size_t>(y) * nWidth;
        for (int x = 0; x < nWidth; ++x) {
            const bool bSet = (pRow[x / 8] & (0x80u >> (x % 8))) != 0;
            // The inequality acts as an exclusive or: a set bit is ink normally, a clear bit is
            // ink when bInvert is true.
            pOut[x] = bSet != bInvert ? kOpaqueBlack : nBackground;
        }
    }
    SetPixels(std::move(pPixels), nWidth, nHeight, bTransparent);
    return true;
}

bool CBitmap::Mac_CreateBWBitmap(int nTargetWidth, int nTargetHeight, int nSourceWidth, int nSourceHeight,
                                 const uint8_t* pRows, size_t nRowsBytes, bool bTransparent, bool bInvert)
{
    const int nRowSize = Mac_GetBitmap1RowSize(nSourceWidth);
    if (!SourceFits(nSourceWidth, nSourceHeight, pRows, nRowsBytes, nRowSize, "Mac_CreateBWBitmap")
        || !TargetFits(nTargetWidth, nTargetHeight, "Mac_CreateBWBitmap"))
        return false;
    // This is more than a shortcut: at equal sizes the rounded box is 1 with nHalf 0 and nUp 1, so
    // the filter would average each pixel with its right and lower neighbours and blur the page.
    if (nTargetWidth == nSourceWidth && nTargetHeight == nSourceHeight)
        return Mac_CreateBWBitmapNoScale(nSourceWidth, nSourceHeight, pRows, nRowsBytes, bTransparent, bInvert);

    auto pPixels =
        BoxFilter(nTargetWidth, nTargetHeight, nSourceWidth, nSourceHeight, [&](int y0, int y1, int x0, int x1) {
            int nSet = 0;
            for (int y = y0; y <= y1; ++y)
                nSet += CountSetBits(pRows + static_cast<size_t>(nSourceHeight - 1 - y) * nRowSize, x0, x1);
            const int nTotal = (y1 - y0 + 1) * (x1 - x0 + 1);
            const int nInk = bInvert ? nTotal - nSet : nSet;
            // Premultiplied black has zero colour bytes whatever its alpha, so alpha alone carries
            // the coverage. With 10 ink pixels in a box of 25, alpha is 10 * 255 / 25 = 102, pixel
            // 0x66000000; the opaque branch gives level 15 * 255 / 25 = 153, pixel 0xFF999999.
            if (bTransparent)
                return static_cast<uint32_t>(nInk * 255 / nTotal) * kAlphaStep;
            const auto nLevel = static_cast<uint32_t>((nTotal - nInk) * 255 / nTotal);
            return kOpaqueBlack + nLevel * kGreyStep;
        });
    SetPixels(std::move(pPixels), nTargetWidth, nTargetHeight, bTransparent);
    return true;
}

bool CBitmap::Mac_CreateGrayBitmap(int nWidth, int nHeight, const uint8_t* pBytes, size_t nBytes)
{
    // The row size passed is the plain width, because these rows have no padding. They also run
    // top first like the output, so one loop over all bytes is enough.
    if (!SourceFits(nWidth, nHeight, pBytes, nBytes, nWidth, "Mac_CreateGrayBitmap"))
        return false;
    const size_t nCount = static_cast<size_t>(nWidth) * nHeight;
    auto pPixels = std::make_unique<uint32_t[]>(nCount);
    for (size_t i = 0; i < nCount; ++i)
        pPixels[i] = kOpaqueBlack + pBytes[i] * kGreyStep;
    SetPixels(std::move(pPixels), nWidth, nHeight, false);
    return true;
}

bool CBitmap::Mac_CreateGrayBitmap(int nTargetWidth, int nTargetHeight, int nSourceWidth, int nSourceHeight,
                                   const uint8_t* pRows, size_t nRowsBytes, bool bTransparent)
{
    const int nRowSize = Mac_GetBitmap8RowSize(nSourceWidth);
    if (!SourceFits(nSourceWidth, nSourceHeight, pRows, nRowsBytes, nRowSize, "Mac_CreateGrayBitmap")
        || !TargetFits(nTargetWidth, nTargetHeight, "Mac_CreateGrayBitmap"))
        return false;
    auto pPixels =
        BoxFilter(nTargetWidth, nTargetHeight, nSourceWidth, nSourceHeight, [&](int y0, int y1, int x0, int x1) {
            double dSum = 0.0;
            for (int y = y0; y <= y1; ++y) {
                const uint8_t* pRow = pRows + static_cast<size_t>(nSourceHeight - 1 - y) * nRowSize;
                for (int x = x0; x <= x1; ++x)
                    dSum += pRow[x];
            }
            const auto nLevel = static_cast<uint32_t>(dSum / ((y1 - y0 + 1) * (x1 - x0 + 1)));
            // The mean is cut to a whole level and then used either way: level 40 becomes black
            // with alpha 215, or opaque 0xFF282828.
            return bTransparent ? (255 - nLevel) * kAlphaStep : kOpaqueBlack + nLevel * kGreyStep;
        });
    SetPixels(std::move(pPixels), nTargetWidth, nTargetHeight, bTransparent);
    return true;
}

CBitmap::operator QPixmap&() const
{
    if (m_pPixmap)
        return *m_pPixmap;
    // All bitmaps without a pixmap share this one object, so the reference is for reading unless
    // IsValid is true.
    static QPixmap emptyPixmap;
    return emptyPixmap;
}

CSize CBitmap::GetSize() const
{
    if (!m_pPixmap)
        return CSize(0, 0);
    return CSize(m_pPixmap->width(), m_pPixmap->height());
}

bool CBitmap::GetBitmap(tagBITMAP* pBitMap) const
{
    if (pBitMap == nullptr || !m_pPixmap)
        return false;
    pBitMap->bmType = 0;
    pBitMap->bmWidth = m_pPixmap->width();
    pBitMap->bmHeight = m_pPixmap->height();
    // Bytes per pixel are the depth rounded up to whole bytes, so a depth of 32 counts 4 per
    // pixel; no row padding is added.
    pBitMap->bmWidthBytes = m_pPixmap->width() * ((m_pPixmap->depth() + 7) / 8);
    pBitMap->bmPlanes = 1;
    pBitMap->bmBitsPixel = static_cast<uint16_t>(m_pPixmap->depth());
    pBitMap->bmBits = nullptr;
    return true;
}

int CBitmap::CreateBitmap(int, int, unsigned int, unsigned int, const void*)
{
    return 0;
}

int CBitmap::CreateBitmapIndirect(const tagBITMAP*)
{
    return 0;
}

uint32_t CBitmap::SetBitmapBits(uint32_t, const void*)
{
    return 0;
}

uint32_t CBitmap::GetBitmapBits(uint32_t, void*) const
{
    return 0;
}

int CBitmap::CreateCompatibleBitmap(CDC*, int, int)
{
    return 0;
}

int CBitmap::CreateDiscardableBitmap(CDC*, int, int)
{
    return 0;
}

int CBitmap::LoadMappedBitmap(unsigned int, unsigned int, void*, int)
{
    return 0;
}

int CBitmap::LoadOEMBitmap(unsigned int)
{
    return 0;
}

CSize CBitmap::SetBitmapDimension(int, int)
{
    return CSize(0, 0);
}

CSize CBitmap::GetBitmapDimension() const
{
    return CSize(0, 0);
}

int CBitmap::Mac_GetBitmap1RowSize(int nWidth)
{
    // Bits are rounded up to bytes, then bytes to a multiple of 4: width 33 needs 5 bytes and
    // takes 8.
    return ((nWidth + 7) / 8 + 3) / 4 * 4;
}

int CBitmap::Mac_GetBitmap8RowSize(int nWidth)
{
    return (nWidth + 3) / 4 * 4;
}

void CBitmap::Mac_UpdateBitmap()
{
    // Without pixels there is nothing to rebuild from, and the present pixmap stays.
    if (!m_pBits)
        return;
    m_pPixmap =
        std::make_unique<QPixmap>(QPixmap::fromImage(WrapPixels(m_pBits.get(), m_nBitsWidth, m_nBitsHeight).copy()));
}

void CBitmap::Mac_MakeGrayTransparent()
{
    // The flag keeps a second call from spoiling the result: the colour bytes are 0 after the
    // first pass, so another would turn every pixel opaque black.
    if (!m_pBits || m_bTransparent)
        return;
    const size_t nCount = static_cast<size_t>(m_nBitsWidth) * m_nBitsHeight;
    // The lowest byte stands for all three colours, which holds for grey pixels only. Level 153
    // becomes alpha 102, and Mac_MakeGrayOpaque turns 102 back into 153 without loss.
    for (size_t i = 0; i < nCount; ++i)
        m_pBits[i] = (255u - (m_pBits[i] & 0xFFu)) * kAlphaStep;
    m_bTransparent = true;
    Mac_UpdateBitmap();
}

void CBitmap::Mac_MakeGrayOpaque()
{
    if (!m_pBits || !m_bTransparent)
        return;
    const size_t nCount = static_cast<size_t>(m_nBitsWidth) * m_nBitsHeight;
    for (size_t i = 0; i < nCount; ++i)
        m_pBits[i] = kOpaqueBlack + (255u - (m_pBits[i] >> 24)) * kGreyStep;
    m_bTransparent = false;
    Mac_UpdateBitmap();
}

void CBitmap::Mac_ConvertToDIB()
{
    if (!m_pPixmap || m_pPixmap->isNull())
        return;
    const QImage image = m_pPixmap->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int nWidth = image.width();
    const int nHeight = image.height();
    auto pPixels = std::make_unique<uint32_t[]>(static_cast<size_t>(nWidth) * nHeight);
    // Copying row by row through constScanLine keeps the result unpadded whatever row stride the
    // image uses.
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(pPixels.get() + static_cast<size_t>(y) * nWidth, image.constScanLine(y),
                    static_cast<size_t>(nWidth) * 4);
    m_pBits = std::move(pPixels);
    m_nBitsWidth = nWidth;
    m_nBitsHeight = nHeight;
}

int CBitmap::Mac_GetDIBits(int nBitsPerPixel, uint8_t* pBuffer, size_t nBufferBytes) const
{
    if (nBitsPerPixel == 24)
        return Mac_GetDIBits24(pBuffer, nBufferBytes);
    if (nBitsPerPixel == 1)
        return Mac_GetDIBits1(pBuffer, nBufferBytes);
    return 0;
}

int CBitmap::Mac_GetDIBits24(uint8_t* pBuffer, size_t nBufferBytes) const
{
    // Three bytes per pixel are rounded up to a multiple of 4: width 5 needs 15 bytes and takes
    // 16.
    const int nRowSize = (m_nBitsWidth * 3 + 3) / 4 * 4;
    if (!m_pBits || pBuffer == nullptr || nBufferBytes < static_cast<size_t>(nRowSize) * m_nBitsHeight)
        return 0;
    for (int y = 0; y < m_nBitsHeight; ++y) {
        const uint32_t* pIn = m_pBits.get() + static_cast<size_t>(y) * m_nBitsWidth;
        uint8_t* pOut = pBuffer + static_cast<size_t>(m_nBitsHeight - 1 - y) * nRowSize;
        // Clears the padding bytes at the row's end, which the pixel loop doesn't reach.
        std::memset(pOut, 0, nRowSize);
        for (int x = 0; x < m_nBitsWidth; ++x) {
            // Alpha is not written. In a bitmap built as transparent the grey sits in alpha alone,
            // so Mac_MakeGrayOpaque has to run first for it to appear in the rows.
            pOut[x * 3] = static_cast<uint8_t>(pIn[x] & 0xFF);
            pOut[x * 3 + 1] = static_cast<uint8_t>((pIn[x] >> 8) & 0xFF);
            pOut[x * 3 + 2] = static_cast<uint8_t>((pIn[x] >> 16) & 0xFF);
        }
    }
    return m_nBitsHeight;
}

int CBitmap::Mac_GetDIBits1(uint8_t* pBuffer, size_t nBufferBytes) const
{
    const int nRowSize = Mac_GetBitmap1RowSize(m_nBitsWidth);
    if (!m_pBits || pBuffer == nullptr || nBufferBytes < static_cast<size_t>(nRowSize) * m_nBitsHeight)
        return 0;
    for (int y = 0; y < m_nBitsHeight; ++y) {
        const uint32_t* pIn = m_pBits.get() + static_cast<size_t>(y) * m_nBitsWidth;
        uint8_t* pOut = pBuffer + static_cast<size_t>(m_nBitsHeight - 1 - y) * nRowSize;
        // The clearing is needed for the pixels too, as the loop only ever sets bits.
        std::memset(pOut, 0, nRowSize);
        for (int x = 0; x < m_nBitsWidth; ++x) {
            const uint32_t nSum = (pIn[x] & 0xFF) + ((pIn[x] >> 8) & 0xFF) + ((pIn[x] >> 16) & 0xFF);
            // For grey this splits at level 128: 3 * 128 = 384 sets the bit, 3 * 127 = 381
            // doesn't. A set bit means light here, so reading these rows back with
            // Mac_CreateBWBitmap takes bInvert true.
            if (nSum >= 384)
                pOut[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
        }
    }
    return m_nBitsHeight;
}

} // namespace vq
