/*
 * Rotates an uncompressed bitmap in place and works out the palette length of bitmap headers.
 * RotateByAngle builds the turn from three shears: rows are shifted sideways, then columns up or
 * down, then rows again, each by a whole number of pixels. The row and column shifters overwrite
 * the caller's bits, so pixels pushed over an edge are gone, and vacated ones are filled with set
 * bits below 8 bits a pixel and with zero bytes otherwise. The padding after each row's last pixel
 * is kept at that same fill, so it never brings stray pixels into the picture.
 */
#include "ImageEditor/RawBitmaps.h"

#include <cmath>
#include <cstring>

namespace vq {

namespace {

constexpr size_t kCoreHeaderBytes = 12;
constexpr double kPi = 3.14159265359;

uint32_t ReadU32(const uint8_t* p)
{
    // Put together byte by byte, so the result depends neither on the alignment of p nor on the
    // machine's byte order.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

int PaletteLength(uint32_t nClrUsed, unsigned nBits)
{
    // Only the low 16 bits of the colour count are used. At 8 bits a count of 16 gives 16 entries,
    // while 0 or 0x10000 gives the full 256.
    if (nClrUsed & 0xFFFF)
        return static_cast<int>(nClrUsed & 0xFFFF);
    switch (nBits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The padding bits of a row, over its last 32-bit word in little-endian order.
void SetPadding(uint8_t* pRow, long nRowBytes, uint32_t nMask, bool bSet)
{
    // Needs a row of at least four bytes. Bits outside nMask keep their value, and a mask of 0
    // changes nothing.
    uint8_t* pWord = pRow + nRowBytes - 4;
    uint32_t nWord = ReadU32(pWord);
    nWord = bSet ? nWord | nMask : nWord & ~nMask;
    for (int i = 0; i < 4; ++i)
        pWord[i] = static_cast<uint8_t>(nWord >> (8 * i));
}

// A shear's shift in whole pixels; angles near a half turn give shifts past any frame.
long ShiftOf(double dShift)
{
    constexpr double kFar = 1e15;
    if (std::isnan(dShift))
        return 0;
    // Limited before the cast, as a tangent can grow far beyond any integer. Truncation goes
    // toward zero: 3.2 gives 3 and -1.8 gives -1.
    return static_cast<long>(std::trunc(std::fmax(-kFar, std::fmin(kFar, dShift))));
}

uint32_t PaddingMask(int64_t nCount)
{
    // nCount is the number of unused bits at the row's end, 0 to 31. The row's last byte is the
    // high byte of the little-endian word, so the mask grows from the top down. A row of 10
    // one-bit pixels has 22 unused bits and gives 0xFFFF3F00: bytes 2 and 3 whole and the low six
    // bits of byte 1.
    if (nCount <= 8)
        return (0xFFu >> (8 - nCount)) << 24;
    if (nCount <= 16)
        return ((0xFFu >> (16 - nCount)) << 16) | 0xFF000000u;
    if (nCount <= 24)
        return ((0xFFu >> (24 - nCount)) << 8) | 0xFFFF0000u;
    return (0xFFu >> (32 - nCount)) | 0xFFFFFF00u;
}

} // namespace

int DibNumColors(const tagBITMAPINFOHEADER* pHeader)
{
    return pHeader ? PaletteLength(pHeader->biClrUsed, pHeader->biBitCount) : 0;
}

int DibNumColors(const void* pHeader)
{
    if (!pHeader)
        return 0;
    const auto* p = static_cast<const uint8_t*>(pHeader);
    // The 12-byte core header has its bit count at offset 10 and no colour count, hence the 0. The
    // larger headers have the bit count at 14 and the colour count at 32, so 36 bytes must be
    // readable.
    if (ReadU32(p) == kCoreHeaderBytes)
        return PaletteLength(0, ReadU16(p + 10));
    return PaletteLength(ReadU32(p + 32), ReadU16(p + 14));
}

void CopyBitsHorizontal(uint8_t* pRow, long nShift, long nBitsPerPixel, long nRowBytes, unsigned long nPaddingMask)
{
    if (!pRow || nShift == 0 || nBitsPerPixel <= 0 || nRowBytes < 4)
        return;
    const auto nMask = static_cast<uint32_t>(nPaddingMask);
    // A positive shift moves pixels toward the row's end. The magnitude is taken in unsigned
    // arithmetic, because negating the smallest long would overflow.
    const unsigned long n = nShift < 0 ? 0UL - static_cast<unsigned long>(nShift) : static_cast<unsigned long>(nShift);
    const bool bWide = nBitsPerPixel >= 8;
    unsigned long nByteShift = 0;
    unsigned nBitShift = 0;
    if (bWide) {
        const auto nPixelBytes = static_cast<unsigned long>(nBitsPerPixel / 8);
        // A shift of a row's bytes or more is cut to the row length before it is multiplied, which
        // keeps the product from overflowing; the test below then clears the whole row.
        nByteShift =
            n >= static_cast<unsigned long>(nRowBytes) ? static_cast<unsigned long>(nRowBytes) : n * nPixelBytes;
    } else {
        const auto nPerByte = static_cast<unsigned long>(8 / nBitsPerPixel);
        // Whole bytes and remaining bits are moved separately: 11 one-bit pixels are 1 byte and 3
        // bits, 3 four-bit pixels 1 byte and 4 bits.
        nByteShift = n / nPerByte;
        nBitShift = static_cast<unsigned>((n % nPerByte) * static_cast<unsigned long>(nBitsPerPixel));
    }
    // Below 8 bits a vacated pixel is set, as the rotation's fill is.
    const uint8_t nFill = bWide ? 0x00 : 0xFF;
    const auto nBytes = static_cast<size_t>(nRowBytes);
    if (nByteShift >= nBytes) {
        std::memset(pRow, nFill, nBytes);
        SetPadding(pRow, nRowBytes, nMask, !bWide);
        return;
    }
    const size_t nKept = nBytes - nByteShift;
    // A shift to the left draws the padding into the picture, so it has to hold the fill value
    // before anything moves.
    SetPadding(pRow, nRowBytes, nMask, !bWide);
    if (nBitShift != 0) {
        if (nShift > 0) {
            // The bits move first, within the bytes that will survive the byte move. Starting from
            // 0xFF feeds set bits in at the edge: with a bit shift of 3, a first byte of 0x00
            // becomes 0xE0.
            unsigned nPrevious = 0xFF;
            for (size_t i = 0; i < nKept; ++i) {
                const unsigned nThis = pRow[i];
                pRow[i] = static_cast<uint8_t>((nPrevious << (8 - nBitShift)) | (nThis >> nBitShift));
                nPrevious = nThis;
            }
        } else {
            unsigned nNext = 0xFF;
            // Runs from the row's end backwards, since each byte takes its low bits from the old
            // value of the byte after it.
            for (size_t i = nBytes; i-- > nByteShift;) {
                const unsigned nThis = pRow[i];
                pRow[i] = static_cast<uint8_t>((nThis << nBitShift) | (nNext >> (8 - nBitShift)));
                nNext = nThis;
            }
        }
    }
    if (nShift > 0) {
        // Source and destination overlap, which memmove allows and memcpy does not.
        std::memmove(pRow + nByteShift, pRow, nKept);
        std::memset(pRow, nFill, nByteShift);
    } else {
        std::memmove(pRow, pRow + nByteShift, nKept);
        std::memset(pRow + nKept, nFill, nByteShift);
    }
    // Pixels shifted to the right may have landed in the padding, so it is set to the fill again.
    SetPadding(pRow, nRowBytes, nMask, !bWide);
}

void CopyBitsVertical(uint8_t* pBits, long nColumn, long nShift, long nBitsPerPixel, long nRows, long nRowBytes)
{
    if (!pBits || nShift == 0 || nColumn < 0 || nRows <= 0 || nRowBytes <= 0)
        return;
    // Depths other than 1 to 7, 8, 16 and 24 return with the bits untouched.
    const bool bBytes = nBitsPerPixel == 8 || nBitsPerPixel == 16 || nBitsPerPixel == 24;
    if (!bBytes && (nBitsPerPixel <= 0 || nBitsPerPixel >= 8))
        return;
    size_t nOffset = 0;
    size_t nPixelBytes = 1;
    unsigned nMask = 0;
    if (bBytes) {
        nPixelBytes = static_cast<size_t>(nBitsPerPixel / 8);
        nOffset = static_cast<size_t>(nColumn) * nPixelBytes;
    } else {
        const long nPerByte = 8 / nBitsPerPixel;
        nOffset = static_cast<size_t>(nColumn / nPerByte);
        // The mask selects one pixel within its byte, the leftmost pixel in the highest bits:
        // column 10 at one bit lies in byte 1 under mask 0x20.
        nMask = ((0xFFu << (8 - nBitsPerPixel)) & 0xFFu) >> ((nColumn % nPerByte) * nBitsPerPixel);
    }
    // A column that would reach past its row is left alone, so nothing spills into the next one.
    if (nOffset + nPixelBytes > static_cast<size_t>(nRowBytes))
        return;
    const auto pixel = [&](long i) {
        return pBits + static_cast<size_t>(i) * static_cast<size_t>(nRowBytes) + nOffset;
    };
    const auto move = [&](long nTo, long nFrom) {
        if (bBytes)
            std::memcpy(pixel(nTo), pixel(nFrom), nPixelBytes);
        else
            *pixel(nTo) = static_cast<uint8_t>((*pixel(nTo) & ~nMask) | (*pixel(nFrom) & nMask));
    };
    const auto fill = [&](long i) {
        if (bBytes)
            std::memset(pixel(i), 0, nPixelBytes);
        else
            *pixel(i) = static_cast<uint8_t>(*pixel(i) | nMask);
    };
    // Compared with -nRows before the sign is changed, so that even the smallest long is not
    // negated.
    const long n = nShift < 0 ? (nShift < -nRows ? nRows : -nShift) : (nShift > nRows ? nRows : nShift);
    if (n >= nRows) {
        for (long i = 0; i < nRows; ++i)
            fill(i);
        return;
    }
    if (nShift < 0) {
        for (long i = 0; i < nRows - n; ++i)
            move(i, i + n);
        for (long i = nRows - n; i < nRows; ++i)
            fill(i);
    } else {
        // Runs from the last row backwards so that each source is read before it is overwritten.
        // With 5 rows and a shift of 2, rows 4, 3 and 2 take rows 2, 1 and 0, then rows 0 and 1
        // are filled. The upward shift runs forward for the same reason.
        for (long i = nRows - 1; i >= n; --i)
            move(i, i - n);
        for (long i = 0; i < n; ++i)
            fill(i);
    }
}

int RotateByAngle(tagBITMAPINFO** ppBitmap, double dDegrees, int bDoIt, uint8_t* pBits)
{
    if (!bDoIt || !ppBitmap || !*ppBitmap)
        return 0;
    const tagBITMAPINFOHEADER& header = (*ppBitmap)->bmiHeader;
    const int64_t nWidth = header.biWidth;
    const int64_t nHeight = header.biHeight;
    const int64_t nBits = header.biBitCount;
    // A negative height, which marks a top-down bitmap, is refused here as well.
    if (nWidth <= 0 || nHeight <= 0 || nBits <= 0)
        return 0;
    // Without separate bits they are taken to follow the header and its palette of four-byte
    // entries: a 40-byte header at 8 bits with a colour count of 0 puts them at 40 + 4 * 256 =
    // 1064.
    if (!pBits)
        pBits = reinterpret_cast<uint8_t*>(*ppBitmap) + header.biSize
                + 4 * static_cast<size_t>(PaletteLength(header.biClrUsed, header.biBitCount));
    // Rows are padded to whole 32-bit words: 10 one-bit pixels take one word, so 4 bytes.
    const int64_t nWords = (nWidth * nBits + 31) / 32;
    const long nRowBytes = static_cast<long>(4 * nWords);
    const uint32_t nMask = PaddingMask(32 * nWords - nWidth * nBits);
    const double dTheta = dDegrees / 180.0 * kPi;
    const double dTan = std::tan(dTheta / 2.0);
    const double dSin = std::sin(dTheta);
    const auto shearRows = [&] {
        // The shift grows with the distance from the middle row, which stays in place. At 10
        // degrees and a height of 100, row 0 gets 50 * -0.0875 + 0.5 = -3.87, so -3 pixels.
        for (int64_t i = 0; i < nHeight; ++i)
            CopyBitsHorizontal(pBits + i * nRowBytes, ShiftOf(static_cast<double>(nHeight / 2 - i) * -dTan + 0.5),
                               static_cast<long>(nBits), nRowBytes, nMask);
    };
    shearRows();
    for (int64_t j = 0; j < nWidth; ++j)
        CopyBitsVertical(pBits, static_cast<long>(j), ShiftOf(static_cast<double>(nWidth / 2 - j) * dSin + 0.5),
                         static_cast<long>(nBits), static_cast<long>(nHeight), nRowBytes);
    // The same row shear again completes the turn. The three steps do not commute: the column
    // shear has to stand between the two row shears.
    shearRows();
    return 1;
}

int StretchDIBits(CDC&, int, int, int, int, int, int, int, int, const void*, const tagBITMAPINFO*, unsigned, uint32_t)
{
    return 0;
}

int SetDIBits(CDC&, CBitmap&, unsigned, unsigned, const void*, const tagBITMAPINFO*, unsigned)
{
    return 0;
}

int SetDIBits(CBitmap&, unsigned, unsigned, const void*, const tagBITMAPINFO*, unsigned)
{
    return 0;
}

int GetDIBits(CDC&, CBitmap&, unsigned, unsigned, void*, tagBITMAPINFO*, unsigned)
{
    return 0;
}

bool operator>(const TW_FIX32& a, const TW_FIX32& b)
{
    // TWAIN stores a number as a signed whole part plus an unsigned fraction in 65536ths, so -0.5
    // is -1 and 32768. Comparing the whole parts first and the fractions on a tie is therefore
    // right for negative numbers too.
    return a.Whole > b.Whole || (a.Whole == b.Whole && a.Frac > b.Frac);
}

} // namespace vq
