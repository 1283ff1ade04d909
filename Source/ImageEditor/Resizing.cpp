/*
 * Reduces 1-bit images to grey by counting the black pixels of each box, and cuts, pastes, clears
 * and tests areas of image records. ShrinkBWToGrayscale is the core: it hands exact halves to
 * BWHalfSizeToGrayscale and its table, and counts boxes for other sizes. The resizes chain that
 * step with a threshold, before or after it, and free the image in between. Functions answering an
 * int fill a record the caller supplies; those answering a pointer make a new heap record, which
 * the caller then owns, or answer null.
 */
#include "ImageEditor/Resizing.h"

#include "ImageEditor/GreyConversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace vq {

namespace {

constexpr int kWhite = 255;

// Four grey levels for each pair of bytes (upper row, row below): level k covers bits 7 - 2k
// and 6 - 2k of both.
uint8_t g_halfSizeTable[65536][4];
// The first halving fills the table, and callers that arrive meanwhile wait, so no thread reads a
// half-filled table.
std::once_flag g_halfSizeTableOnce;

void BuildHalfSizeTable()
{
    // A set bit is black, so the white pixels are four less the set bits. Upper 0xC0 over lower
    // 0x80 has three black pixels in block k = 0, leaving 1 * 255 >> 2 = 63; the other three
    // blocks are all white and give 255.
    for (unsigned nUpper = 0; nUpper < 256; ++nUpper) {
        for (unsigned nLower = 0; nLower < 256; ++nLower) {
            uint8_t* pLevels = g_halfSizeTable[nUpper * 256 + nLower];
            for (int k = 0; k < 4; ++k) {
                const unsigned nMask = 0xC0u >> (2 * k);
                const int nWhite = 4 - std::popcount(nUpper & nMask) - std::popcount(nLower & nMask);
                pLevels[k] = static_cast<uint8_t>((nWhite * kWhite) >> 2);
            }
        }
    }
}

// kLeadingBlack[n][b]: set bits among the first n pixels of byte b, n = 0 to 8; a table, since
// the box reduction asks for it twice per box and row and popcount is a library call without
// the processor's instruction.
constexpr auto kLeadingBlack = [] {
    std::array<std::array<uint8_t, 256>, 9> table{};
    for (int n = 0; n <= 8; ++n)
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < n; ++k)
                table[static_cast<size_t>(n)][static_cast<size_t>(b)] += static_cast<uint8_t>((b >> (7 - k)) & 1);
    return table;
}();

bool HasBlock(const IMGSTRUCT* pImg)
{
    return pImg && pImg->info;
}

bool IsBlackWhite(const IMGSTRUCT* pImg)
{
    return HasBlock(pImg) && GetBitCount(pImg) == 1;
}

void TakeResolution(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    SetXres(pTarget, GetXres(pSource));
    SetYres(pTarget, GetYres(pSource));
}

bool BitAt(const uint8_t* pRow, int64_t x)
{
    return (pRow[x >> 3] & (0x80u >> (x & 7))) != 0;
}

void PutBit(uint8_t* pRow, int64_t x, bool bSet)
{
    const auto nMask = static_cast<uint8_t>(0x80u >> (x & 7));
    pRow[x >> 3] = static_cast<uint8_t>(bSet ? pRow[x >> 3] | nMask : pRow[x >> 3] & ~nMask);
}

IMGSTRUCT* IntoHeapRecord(int (*pFill)(IMGSTRUCT*, const IMGSTRUCT*, int, int), const IMGSTRUCT* pSource, int nWidth,
                          int nHeight)
{
    IMGSTRUCT* pImg = CreateImg();
    if (pImg && pFill(pImg, pSource, nWidth, nHeight) != kImgOk) {
        delete pImg;
        return nullptr;
    }
    return pImg;
}

// Grey to black and white into a new heap record.
IMGSTRUCT* Binarised(const IMGSTRUCT* pGrey, unsigned char nThreshold)
{
    IMGSTRUCT* pImg = CreateImg();
    if (pImg && GRAYToBINARY(pImg, pGrey, nThreshold) != kImgOk) {
        delete pImg;
        return nullptr;
    }
    return pImg;
}

// A 1-bit image at its own size: each box is one pixel, level 0 or 255, so the cut keeps every
// pixel at a threshold above 0 and clears all at 0. The rows are copied without the grey image
// between; the bits past the width and the row's padding are clear.
IMGSTRUCT* SameSizeWithThreshold(const IMGSTRUCT* pSource, unsigned char nThreshold)
{
    IMGSTRUCT* pImg = CreateImg();
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    if (!pImg || AllocImgstruct(pImg, nHeight, nWidth, kImgBlackWhite) != kImgOk) {
        delete pImg;
        return nullptr;
    }
    TakeResolution(pImg, pSource);
    const auto nRowSize = static_cast<size_t>(GetRowSize(pImg));
    const auto nBytes = static_cast<size_t>(nWidth + 7) / 8;
    // Keeps the pixels of the last byte that lie inside the width: 13 pixels leave 5 in byte 1,
    // and the low byte of 0xFF00 >> 5 is 0xF8. A full last byte needs the shift of 8, which gives
    // 0xFF; a shift of 0 would give 0 and wipe it.
    const auto nTailMask = static_cast<uint8_t>(0xFF00u >> (nWidth % 8 == 0 ? 8 : nWidth % 8));
    for (int y = 0; y < nHeight; ++y) {
        uint8_t* pOut = GetLine(pImg, y);
        std::memset(pOut, 0, nRowSize);
        if (nThreshold == 0)
            continue;
        std::memcpy(pOut, GetLine(pSource, y), nBytes);
        pOut[nBytes - 1] = static_cast<uint8_t>(pOut[nBytes - 1] & nTailMask);
    }
    return pImg;
}

} // namespace

int BWHalfSizeToGrayscale(IMGSTRUCT* pDest, const IMGSTRUCT* pSource)
{
    if (!HasBlock(pSource))
        return kImgNotHandled;
    std::call_once(g_halfSizeTableOnce, BuildHalfSizeTable);
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    // An odd last column or row has no partner and is dropped: 13 x 7 gives 6 x 3.
    const int nResult = AllocImgstruct(pDest, nHeight / 2, nWidth / 2, kImgGrey);
    if (nResult != kImgOk)
        return nResult;
    TakeResolution(pDest, pSource);
    // Each whole source byte makes four grey pixels; the rest, 0 to 3, come from the next byte.
    // Width 13 gives one whole byte and 6 - 4 = 2 more.
    const int nFullBytes = nWidth / 8;
    const int nRest = nWidth / 2 - 4 * nFullBytes;
    for (int i = 0; i < nHeight / 2; ++i) {
        const uint8_t* pUpper = GetLine(pSource, 2 * i);
        const uint8_t* pLower = GetLine(pSource, 2 * i + 1);
        uint8_t* pOut = GetLine(pDest, i);
        for (int b = 0; b < nFullBytes; ++b, pOut += 4)
            std::memcpy(pOut, g_halfSizeTable[pUpper[b] * 256 + pLower[b]], 4);
        // With no rest, the byte after the whole ones holds no pixels of this row, at width 32 for
        // example, and must not be read.
        if (nRest > 0)
            std::memcpy(pOut, g_halfSizeTable[pUpper[nFullBytes] * 256 + pLower[nFullBytes]],
                        static_cast<size_t>(nRest));
    }
    return kImgOk;
}

int ShrinkBWToGrayscale(IMGSTRUCT* pDest, const IMGSTRUCT* pSource, int nWidth, int nHeight)
{
    if (!HasBlock(pSource))
        return kImgNotHandled;
    const int64_t nSourceWidth = GetWidth(pSource);
    const int64_t nSourceHeight = GetHeight(pSource);
    // The two ways differ slightly. From width 5 to 2 the table drops the last column, while boxes
    // would cover 0 to 1 and 2 to 4; one black pixel in four gives 191 from the table and 192 from
    // the division below.
    if (nWidth == nSourceWidth / 2 && nHeight == nSourceHeight / 2)
        return BWHalfSizeToGrayscale(pDest, pSource);
    const int nResult = AllocImgstruct(pDest, nHeight, nWidth, kImgGrey);
    if (nResult != kImgOk)
        return nResult;
    TakeResolution(pDest, pSource);
    // Every box's columns, the black count of each destination column over the box's rows and
    // the count of set bits before each byte of a source row.
    const auto nColumns = static_cast<size_t>(nWidth);
    const auto nRowBytes = static_cast<size_t>(GetRowSize(pSource));
    std::unique_ptr<int64_t[]> pLeft(new (std::nothrow) int64_t[nColumns]);
    std::unique_ptr<int64_t[]> pRight(new (std::nothrow) int64_t[nColumns]);
    std::unique_ptr<int64_t[]> pBlack(new (std::nothrow) int64_t[nColumns]);
    // One entry more than the row has bytes, so that a box ending at the row's very end finds its
    // count without reading another byte.
    std::unique_ptr<int64_t[]> pBefore(new (std::nothrow) int64_t[nRowBytes + 1]);
    if (!pLeft || !pRight || !pBlack || !pBefore) {
        FreeImgstruct(pDest);
        return kImgOutOfMemory;
    }
    for (size_t k = 0; k < nColumns; ++k) {
        // When shrinking, boxes meet without gap or overlap: 10 columns to 4 start at 0, 2, 5 and
        // 7. When enlarging, the minimum of one column makes them repeat: 2 columns to 4 start at
        // 0, 0, 1 and 1. A start is below the source width, so the forced column still lies
        // inside.
        pLeft[k] = static_cast<int64_t>(k) * nSourceWidth / nWidth;
        const int64_t xNext = k + 1 == nColumns ? nSourceWidth : static_cast<int64_t>(k + 1) * nSourceWidth / nWidth;
        pRight[k] = pLeft[k] + std::max<int64_t>(1, xNext - pLeft[k]);
    }
    // Sizes and counts in 64 bits: H x (j + 1) and black x 255 pass 32 bits on large pages.
    int64_t y0 = 0;
    for (int j = 0; j < nHeight; ++j) {
        const int64_t y1 = std::min(nSourceHeight * (j + 1) / nHeight, nSourceHeight);
        const int64_t nBoxHeight = std::max<int64_t>(1, y1 - y0);
        std::fill_n(pBlack.get(), nColumns, 0);
        // Counting the set bits before each byte once per row lets a box of whatever width cost
        // two lookups: the count before its right edge less the count before its left.
        for (int64_t y = y0; y < y0 + nBoxHeight; ++y) {
            const uint8_t* pRow = GetLine(pSource, static_cast<int>(y));
            pBefore[0] = 0;
            for (size_t b = 0; b < nRowBytes; ++b)
                pBefore[b + 1] = pBefore[b] + kLeadingBlack[8][pRow[b]];
            // Set bits before pixel x; the byte of x is read only when x is inside it.
            const auto before = [&](int64_t x) {
                const auto nByte = static_cast<size_t>(x >> 3);
                const auto nBits = static_cast<size_t>(x & 7);
                return nBits == 0 ? pBefore[nByte] : pBefore[nByte] + kLeadingBlack[nBits][pRow[nByte]];
            };
            for (size_t k = 0; k < nColumns; ++k)
                pBlack[k] += before(pRight[k]) - before(pLeft[k]);
        }
        uint8_t* pOut = GetLine(pDest, j);
        // The black share is truncated, then taken from white: 2 black pixels in a 3 x 2 box give
        // 510 / 6 = 85 and level 170. The divisor cannot be 0, since both sides of a box are at
        // least 1.
        for (size_t k = 0; k < nColumns; ++k)
            pOut[k] = static_cast<uint8_t>(kWhite - pBlack[k] * kWhite / ((pRight[k] - pLeft[k]) * nBoxHeight));
        // Goes on from the computed edge, not from the last row read: when enlarging, the edge may
        // stay where it was, and the same source row is used again.
        y0 = y1;
    }
    return kImgOk;
}

IMGSTRUCT* ShrinkImg(const IMGSTRUCT* pImg, int nWidth, int nHeight)
{
    return IntoHeapRecord(ShrinkBWToGrayscale, pImg, nWidth, nHeight);
}

IMGSTRUCT* HalfSizeImg(const IMGSTRUCT* pImg)
{
    IMGSTRUCT* pHalf = CreateImg();
    if (pHalf && BWHalfSizeToGrayscale(pHalf, pImg) != kImgOk) {
        delete pHalf;
        return nullptr;
    }
    if (pHalf) {
        // The same paper area now holds half the pixels each way; this overrides the unchanged
        // resolution that the halving copied.
        SetXres(pHalf, GetXres(pImg) / 2);
        SetYres(pHalf, GetYres(pImg) / 2);
    }
    return pHalf;
}

IMGSTRUCT* ResizeImg(const IMGSTRUCT* pImg, int nWidth, int nHeight)
{
    if (!HasBlock(pImg))
        return nullptr;
    if (GetBitCount(pImg) == 1) {
        IMGSTRUCT* pGrey = ShrinkImg(pImg, nWidth, nHeight);
        if (!pGrey)
            return nullptr;
        IMGSTRUCT* pResult = Binarised(pGrey, OptimalThreshold(pGrey));
        FreeImg(pGrey);
        return pResult;
    }
    if (GetBitCount(pImg) == 8) {
        // The reduction counts set bits, so grey must become 1 bit before it; the result is grey
        // again, with levels from the box counts.
        IMGSTRUCT* pBinary = Binarised(pImg, OptimalThreshold(pImg));
        if (!pBinary)
            return nullptr;
        IMGSTRUCT* pResult = ShrinkImg(pBinary, nWidth, nHeight);
        FreeImg(pBinary);
        return pResult;
    }
    return nullptr;
}

IMGSTRUCT* ResizeImgWithThreshold(const IMGSTRUCT* pImg, int nWidth, int nHeight, unsigned char nThreshold)
{
    if (IsBlackWhite(pImg) && nWidth == GetWidth(pImg) && nHeight == GetHeight(pImg))
        return SameSizeWithThreshold(pImg, nThreshold);
    IMGSTRUCT* pGrey = ShrinkImg(pImg, nWidth, nHeight);
    if (!pGrey)
        return nullptr;
    IMGSTRUCT* pResult = Binarised(pGrey, nThreshold);
    FreeImg(pGrey);
    return pResult;
}

IMGSTRUCT* ExtractImgArea(const IMGSTRUCT* pImg, int x, int y, int nWidth, int nHeight)
{
    if (!HasBlock(pImg))
        return nullptr;
    int64_t nAreaWidth = nWidth;
    int64_t nAreaHeight = nHeight;
    // The sums are 64-bit so that a huge width cannot overflow. In an image 100 wide, x = 90 with
    // width 50 is cut to 10, and x = 100 leaves 0 and ends in null. Only the right and bottom
    // edges cut; a negative x or y goes on to Crop, which refuses it.
    if (int64_t{x} + nAreaWidth >= GetWidth(pImg))
        nAreaWidth = int64_t{GetWidth(pImg)} - x;
    if (int64_t{y} + nAreaHeight >= GetHeight(pImg))
        nAreaHeight = int64_t{GetHeight(pImg)} - y;
    if (nAreaWidth < 1 || nAreaHeight < 1)
        return nullptr;
    IMGSTRUCT* pArea = CreateImg();
    if (pArea && Crop(pArea, pImg, x, y, static_cast<int>(nAreaWidth), static_cast<int>(nAreaHeight)) != kImgOk) {
        delete pArea;
        return nullptr;
    }
    return pArea;
}

int Crop(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, int x, int y, int nWidth, int nHeight)
{
    // The checks on area and kind come before the allocation, so a refusal leaves the target as it
    // was.
    if (!HasBlock(pSource) || x < 0 || nWidth <= 0 || int64_t{x} + nWidth > GetWidth(pSource) || y < 0 || nHeight <= 0
        || int64_t{y} + nHeight > GetHeight(pSource))
        return kImgNotHandled;
    const int nKind = GetType(pSource);
    int nBytesPerPixel = 0;
    switch (nKind) {
    case kImgBlackWhite:
        break;
    case kImgGrey:
        nBytesPerPixel = 1;
        break;
    case kImg16:
        nBytesPerPixel = 2;
        break;
    case kImgRgb:
        nBytesPerPixel = 3;
        break;
    case kImgRgb32:
        nBytesPerPixel = 4;
        break;
    default:
        return kImgNotHandled;
    }
    const int nResult = AllocImgstruct(pTarget, nHeight, nWidth, nKind);
    if (nResult != kImgOk)
        return nResult;
    const auto nRowSize = static_cast<size_t>(GetRowSize(pTarget));
    const auto nSourceRowSize = static_cast<size_t>(GetRowSize(pSource));
    for (int i = 0; i < nHeight; ++i) {
        const uint8_t* pIn = GetLine(pSource, y + i);
        uint8_t* pOut = GetLine(pTarget, i);
        if (nBytesPerPixel > 0) {
            std::memcpy(pOut, pIn + static_cast<size_t>(x) * nBytesPerPixel,
                        static_cast<size_t>(nWidth) * nBytesPerPixel);
            continue;
        }
        // Whole target bytes from two source bytes each; the row's padding stays clear.
        std::memset(pOut, 0, nRowSize);
        // For x = 11 the first byte is 1 and the shift 3: target byte 0 takes the low five bits of
        // source byte 1, pixels 11 to 15, and the top three of byte 2, pixels 16 to 18.
        const size_t nFirst = static_cast<size_t>(x) >> 3;
        const int nShift = x & 7;
        const size_t nBytes = (static_cast<size_t>(nWidth) + 7) / 8;
        for (size_t b = 0; b < nBytes; ++b) {
            const unsigned nHigh = pIn[nFirst + b];
            // The last target byte may have no source byte after it in the row; zeros stand in. At
            // shift 0 this byte is shifted out by 8 and adds nothing.
            const unsigned nLow = nFirst + b + 1 < nSourceRowSize ? pIn[nFirst + b + 1] : 0u;
            pOut[b] = static_cast<uint8_t>((nHigh << nShift) | (nLow >> (8 - nShift)));
        }
        if (nWidth % 8)
            pOut[nBytes - 1] = static_cast<uint8_t>(pOut[nBytes - 1] & (0xFF00u >> (nWidth % 8)));
    }
    TakeResolution(pTarget, pSource);
    // Source pixel (x, y) becomes target pixel (0, 0), hence the negative offsets and no turn.
    MultLinear(pSource, pTarget, -x, -y, 0.0);
    return kImgOk;
}

int CopyImgTo(IMGSTRUCT* pDest, const IMGSTRUCT* pSource, int x, int y, bool bCombine)
{
    if (!IsBlackWhite(pDest) || !IsBlackWhite(pSource))
        return kImgOutOfMemory;
    const int64_t nDestWidth = GetWidth(pDest);
    const int64_t nDestHeight = GetHeight(pDest);
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    for (int i = 0; i < nHeight; ++i) {
        // A negative x or y is allowed: rows and columns that fall off the destination are
        // skipped, and the rest land in place.
        const int64_t nRow = int64_t{y} + i;
        if (nRow < 0 || nRow >= nDestHeight)
            continue;
        const uint8_t* pIn = GetLine(pSource, i);
        uint8_t* pOut = GetLine(pDest, static_cast<int>(nRow));
        for (int j = 0; j < nWidth; ++j) {
            const int64_t nColumn = int64_t{x} + j;
            if (nColumn < 0 || nColumn >= nDestWidth)
                continue;
            const bool bBlack = BitAt(pIn, j);
            // Plain copying writes both colours. Combining leaves a pixel black only where both
            // images are black.
            if (!bCombine)
                PutBit(pOut, nColumn, bBlack);
            else if (!bBlack)
                PutBit(pOut, nColumn, false);
        }
    }
    return kImgOk;
}

int EraseRectWith(IMGSTRUCT* pImg, int x, int y, int nWidth, int nHeight, int nValue)
{
    if (!IsBlackWhite(pImg))
        return kImgOutOfMemory;
    // The rectangle is cut to the image first: x = -5 with width 20 covers columns 0 to 14. One
    // wholly outside, or with a negative size, leaves the loops empty and still answers success.
    const int64_t nLeft = std::max<int64_t>(0, x);
    const int64_t nRight = std::min<int64_t>(GetWidth(pImg), int64_t{x} + nWidth);
    const int64_t nTop = std::max<int64_t>(0, y);
    const int64_t nBottom = std::min<int64_t>(GetHeight(pImg), int64_t{y} + nHeight);
    for (int64_t row = nTop; row < nBottom; ++row) {
        uint8_t* pRow = GetLine(pImg, static_cast<int>(row));
        for (int64_t column = nLeft; column < nRight; ++column)
            PutBit(pRow, column, nValue != 0);
    }
    return kImgOk;
}

int IsImgErased(const IMGSTRUCT* pImg)
{
    if (!HasBlock(pImg))
        return 0;
    const int nBits = GetBitCount(pImg);
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
        return 0;
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    if (nWidth < 1 || nHeight < 1)
        return 1;
    const uint8_t* pTop = GetLine(pImg, 0);
    if (nBits < 8) {
        const int nPerByte = 8 / nBits;
        const unsigned nPixelMask = (1u << nBits) - 1;
        auto pixel = [&](const uint8_t* pRow, int xPixel) {
            // Brings the pixel down to the lowest bits: at 4 bits, pixel 2 sits in byte 1 with
            // shift 4 and pixel 3 in the same byte with shift 0. Stored values are compared, not
            // the colours they may select.
            const int nShift = 8 - nBits * (xPixel % nPerByte + 1);
            return (pRow[xPixel / nPerByte] >> nShift) & nPixelMask;
        };
        const unsigned nReference = pixel(pTop, 0);
        for (int row = 0; row < nHeight; ++row) {
            const uint8_t* pRow = GetLine(pImg, row);
            for (int column = 0; column < nWidth; ++column)
                if (pixel(pRow, column) != nReference)
                    return 0;
        }
        return 1;
    }
    const size_t nPixelBytes = static_cast<size_t>(nBits / 8);
    // Going pixel by pixel leaves the padding at a row's end out of the test. At 32 bits the
    // fourth byte counts as well.
    for (int row = 0; row < nHeight; ++row) {
        const uint8_t* pRow = GetLine(pImg, row);
        for (int column = 0; column < nWidth; ++column)
            if (std::memcmp(pRow + column * nPixelBytes, pTop, nPixelBytes) != 0)
                return 0;
    }
    return 1;
}

} // namespace vq
