/*
 * Turns images, crops their margins, removes specks, sums rows and columns, and judges which way
 * up a page stands. Rotate adjusts the angle and picks the route: a copy, an exact turn, a forward
 * mapping of black pixels or a backward lookup for each target pixel. Results go into a separate
 * target; RotateImg and FixOrientation build one and let it replace the caller's record through
 * TakeOver. FindOrientation reads the row and column profiles, and FixOrientation turns the page
 * by its answer. The turns clear a 1-bit target before they draw, since setting bits only adds
 * black.
 */
#include "ImageEditor/Rotation.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImagingReports.h"
#include "ImageEditor/RawBitmaps.h"
#include "ImageEditor/Resizing.h"

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
constexpr const char* kNotSupported = "Image type not supported";

bool HasBlock(const IMGSTRUCT* pImg)
{
    return pImg && pImg->info && pImg->bitmap;
}

bool IsBitSet(const uint8_t* pRow, int x)
{
    return (pRow[x >> 3] >> (7 - (x & 7))) & 1;
}

void SetBit(uint8_t* pRow, int x)
{
    pRow[x >> 3] = static_cast<uint8_t>(pRow[x >> 3] | (0x80u >> (x & 7)));
}

void ClearBit(uint8_t* pRow, int x)
{
    pRow[x >> 3] = static_cast<uint8_t>(pRow[x >> 3] & ~(0x80u >> (x & 7)));
}

// The bits of the row's byte nByte that lie within nWidth pixels.
uint8_t BitsWithin(const uint8_t* pRow, int nByte, int nWidth)
{
    // Pixels left from this byte on: at width 13 byte 1 has 5, and the mask's low byte is 0xF8.
    // Callers stay below (nWidth + 7) / 8 bytes, so the shift is 1 to 7.
    const int nLeft = nWidth - nByte * 8;
    return nLeft >= 8 ? pRow[nByte] : static_cast<uint8_t>(pRow[nByte] & (0xFF00u >> nLeft));
}

// Calls visit(x) for every set bit of the row within the width, skipping zero bytes whole.
template <typename Visit>
void ForEachSetBit(const uint8_t* pRow, int nWidth, Visit visit)
{
    const int nBytes = (nWidth + 7) / 8;
    for (int b = 0; b < nBytes; ++b) {
        unsigned bits = BitsWithin(pRow, b, nWidth);
        while (bits) {
            // The cast makes the count start at bit 7; as a 32-bit value the byte would count 24
            // too many. Byte 0x24 visits pixels 2 and 5, left to right, an order that AutoCrop's
            // first and last columns rely on.
            const int nBit = std::countl_zero(static_cast<uint8_t>(bits));
            visit(b * 8 + nBit);
            bits &= ~(0x80u >> nBit);
        }
    }
}

// Mirrors the eight pixels of a byte, so 0xD0 becomes 0x0B; the half turn of rows made of whole
// bytes uses it.
constexpr std::array<uint8_t, 256> kReversedBits = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            reversed |= ((i >> bit) & 1u) << (7 - bit);
        table[i] = static_cast<uint8_t>(reversed);
    }
    return table;
}();

void TakeResolution(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    SetXres(pTarget, GetXres(pSource));
    SetYres(pTarget, GetYres(pSource));
}

void ClearPixels(IMGSTRUCT* pImg)
{
    std::memset(pImg->bitmap, 0, static_cast<size_t>(GetImgBitmapSize(pImg)));
}

// Turns by exactly 90, -90 or 180 degrees; black-and-white and grey only.
int ExactTurn(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, int nTurn)
{
    const int nKind = GetType(pSource);
    if (nKind != kImgBlackWhite && nKind != kImgGrey) {
        Warning("Rotate", 1, "%s", kNotSupported);
        return kImgNotHandled;
    }
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    const bool bQuarter = nTurn != 180;
    // A quarter turn swaps the sides: 3 x 2 becomes 2 x 3. At 90 the top left pixel (0, 0) goes to
    // (0, 2), the bottom left, so a positive angle turns anticlockwise on screen.
    const int nResult = AllocImgstruct(pTarget, bQuarter ? nWidth : nHeight, bQuarter ? nHeight : nWidth, nKind);
    if (nResult != kImgOk)
        return nResult;
    const bool bBits = nKind == kImgBlackWhite;
    if (bBits)
        ClearPixels(pTarget);
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pSource, y);
        if (nTurn == 90) {
            // Target pixel (y, W - 1 - x).
            if (bBits)
                ForEachSetBit(pRow, nWidth, [&](int x) { SetBit(GetLine(pTarget, nWidth - 1 - x), y); });
            else
                for (int x = 0; x < nWidth; ++x)
                    GetLine(pTarget, nWidth - 1 - x)[y] = pRow[x];
        } else if (nTurn == -90) {
            // Target pixel (H - 1 - y, x).
            if (bBits)
                ForEachSetBit(pRow, nWidth, [&](int x) { SetBit(GetLine(pTarget, x), nHeight - 1 - y); });
            else
                for (int x = 0; x < nWidth; ++x)
                    GetLine(pTarget, x)[nHeight - 1 - y] = pRow[x];
        } else {
            // Target pixel (W - 1 - x, H - 1 - y).
            uint8_t* pOut = GetLine(pTarget, nHeight - 1 - y);
            if (!bBits) {
                for (int x = 0; x < nWidth; ++x)
                    pOut[nWidth - 1 - x] = pRow[x];
            } else if (nWidth % 8 == 0) {
                // With a width in whole bytes the mirrored row also starts on a byte border, so
                // bytes are taken from the far end and mirrored one at a time. Other widths, such
                // as 12 where pixel 0 goes to 11, move bit by bit.
                const int nBytes = nWidth / 8;
                for (int i = 0; i < nBytes; ++i)
                    pOut[i] = kReversedBits[pRow[nBytes - 1 - i]];
            } else {
                ForEachSetBit(pRow, nWidth, [&](int x) { SetBit(pOut, nWidth - 1 - x); });
            }
        }
    }
    TakeResolution(pTarget, pSource);
    // The offsets are where the source's origin lands, counted to the frame's edge: (0, W), (H, 0)
    // or (W, H), with the angle in radians.
    if (nTurn == 90)
        MultLinear(pSource, pTarget, 0.0, nWidth, kPi / 2);
    else if (nTurn == -90)
        MultLinear(pSource, pTarget, nHeight, 0.0, -kPi / 2);
    else
        MultLinear(pSource, pTarget, nWidth, nHeight, kPi);
    return kImgOk;
}

// Filled by TurnOf; the frame sizes mean nothing when it answered false.
struct Turn
{
    double s;
    double c;
    int nWidth;
    int nHeight;
};

// The sine, cosine and the size of the frame that holds the turned image; false when that frame
// could not be described.
bool TurnOf(const IMGSTRUCT* pSource, double dAngle, Turn* pTurn)
{
    const double dTheta = dAngle / kDegreesPerRadian;
    pTurn->s = std::sin(dTheta);
    pTurn->c = std::cos(dTheta);
    const double w = GetWidth(pSource);
    const double h = GetHeight(pSource);
    // Sides of the box around the turned rectangle, rounded: 100 x 50 at 30 degrees gives 86.6 +
    // 25 = 111.6, so 112, and 43.3 + 50 = 93.3, so 93.
    const double dWidth = std::trunc(std::fabs(pTurn->c) * w + std::fabs(pTurn->s) * h + 0.5);
    const double dHeight = std::trunc(std::fabs(pTurn->c) * h + std::fabs(pTurn->s) * w + 0.5);
    // Tested as doubles, because converting one beyond the range of int has no defined result.
    if (dWidth > INT_MAX || dHeight > INT_MAX)
        return false;
    pTurn->nWidth = static_cast<int>(dWidth);
    pTurn->nHeight = static_cast<int>(dHeight);
    return true;
}

// Every black source pixel set where it lands; nothing is filled.
int ForwardRotation(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, double dAngle)
{
    Turn turn{};
    if (!TurnOf(pSource, dAngle, &turn))
        return kImgNotHandled;
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    if (turn.nWidth == nWidth && turn.nHeight == nHeight)
        return CopyImgstruct(pTarget, pSource);
    const int nResult = AllocImgstruct(pTarget, turn.nHeight, turn.nWidth, kImgBlackWhite);
    if (nResult != kImgOk)
        return nResult;
    ClearPixels(pTarget);
    const double s = turn.s;
    const double c = turn.c;
    const double dHalfWidth = turn.nWidth * 0.5;
    const double dHalfHeight = turn.nHeight * 0.5;
    for (int y = 0; y < nHeight; ++y) {
        const double dy = y - nHeight * 0.5;
        ForEachSetBit(GetLine(pSource, y), nWidth, [&](int x) {
            const double dx = x - nWidth * 0.5;
            // Offsets from the source's centre become offsets from the frame's centre. Two source
            // pixels may fall on one target pixel, and some target pixels inside the picture may
            // be hit by none and stay white.
            const double dColumn = dx * c + dy * s + dHalfWidth;
            const double dRow = dy * c - dx * s + dHalfHeight;
            // The casts below cut towards zero, so -0.4 still lands in column 0; that is why the
            // lower limit is -1 and not 0. The upper limits keep SetBit inside the target.
            if (dColumn <= -1.0 || dRow <= -1.0 || dColumn >= turn.nWidth || dRow >= turn.nHeight)
                return;
            SetBit(GetLine(pTarget, static_cast<int>(dRow)), static_cast<int>(dColumn));
        });
    }
    TakeResolution(pTarget, pSource);
    // Where the source's origin lands under the mapping above, with dx = -nWidth / 2 and dy =
    // -nHeight / 2.
    MultLinear(pSource, pTarget, dHalfWidth - c * nWidth * 0.5 - s * nHeight * 0.5,
               s * nWidth * 0.5 + dHalfHeight - c * nHeight * 0.5, dAngle * kPi / 180);
    return kImgOk;
}

// Every target pixel fetched from the source pixel that the inverse turn brings it to; outside
// the source it is white in a non-zero mode and black in mode 0.
int BackwardRotation(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, double dAngle, int nMode)
{
    const int nKind = GetType(pSource);
    if (nKind != kImgBlackWhite && nKind != kImgGrey) {
        Warning("Rotate", 1, "%s", kNotSupported);
        return kImgNotHandled;
    }
    Turn turn{};
    if (!TurnOf(pSource, dAngle, &turn))
        return kImgNotHandled;
    const int nResult = AllocImgstruct(pTarget, turn.nHeight, turn.nWidth, nKind);
    if (nResult != kImgOk)
        return nResult;
    const bool bBits = nKind == kImgBlackWhite;
    if (bBits)
        ClearPixels(pTarget);
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    const int w2 = nWidth / 2;
    const int h2 = nHeight / 2;
    const int nTargetW2 = turn.nWidth / 2;
    const int nTargetH2 = turn.nHeight / 2;
    const double s = turn.s;
    const double c = turn.c;
    // Rotate sends a 1-bit image here only in mode 0, so its corners come out black; grey images
    // come in each mode.
    const bool bWhiteFill = nMode != 0;
    for (int i = 0; i < turn.nHeight; ++i) {
        const double v = i - nTargetH2;
        uint8_t* pOut = GetLine(pTarget, i);
        for (int j = 0; j < turn.nWidth; ++j) {
            const double dC = j - nTargetW2;
            // The inverse of the forward turn: the signs of the two sine terms are exchanged.
            // Looking up one source pixel for each target pixel leaves no holes. Adding 0.5 before
            // the cast picks the nearest pixel: 12.7 becomes 13.2 and reads column 13.
            const double dColumn = dC * c - v * s + w2 + 0.5;
            const double dRow = dC * s + v * c + h2 + 0.5;
            const bool bInside = dColumn > -1.0 && dRow > -1.0 && dColumn < nWidth && dRow < nHeight;
            if (bBits) {
                const bool bBlack = bInside
                                        ? IsBitSet(GetLine(pSource, static_cast<int>(dRow)), static_cast<int>(dColumn))
                                        : !bWhiteFill;
                if (bBlack)
                    SetBit(pOut, j);
            } else {
                pOut[j] = bInside ? GetLine(pSource, static_cast<int>(dRow))[static_cast<int>(dColumn)]
                                  : (bWhiteFill ? 255 : 0);
            }
        }
    }
    TakeResolution(pTarget, pSource);
    MultLinear(pSource, pTarget, nTargetW2 - c * w2 - s * h2, s * w2 + nTargetH2 - c * h2, dAngle * kPi / 180);
    return kImgOk;
}

void TakeOver(IMGSTRUCT* pImg, const IMGSTRUCT& replacement)
{
    // The old blocks are freed first, since the assignment overwrites the pointers to them. The
    // replacement's blocks then belong to pImg, and callers must not free the record they passed.
    FreeImgstruct(pImg);
    *pImg = replacement;
}

// Counts the set pixels of the window around (x, y) in the order the rule reads them, outside
// the image white; true when the pixel is an isolated speck to be cleared.
bool IsSpeck(const IMGSTRUCT* pImg, int x, int y)
{
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    const auto at = [&](int nx, int ny) {
        return nx >= 0 && ny >= 0 && nx < nWidth && ny < nHeight && IsBitSet(GetLine(pImg, ny), nx) ? 1 : 0;
    };
    static constexpr int kNear[8][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
    // The pixel itself is not counted; Despeckle asks only about black ones.
    int nCount = 0;
    for (const auto& offset : kNear) {
        nCount += at(x + offset[0], y + offset[1]);
        if (nCount > 3)
            return false;
    }
    // No black among the eight neighbours settles it, whatever the outer ring holds.
    if (nCount == 0)
        return true;
    static constexpr int kRing[16][2] = {{-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, -2}, {-1, 2}, {0, -2},
                                         {0, 2},   {1, -2},  {1, 2},  {2, -2}, {2, -1}, {2, 0},   {2, 1},  {2, 2}};
    // The count carries on from the neighbours: 1 near and 2 in the ring make 3, a speck; 2 and 2
    // make 4, and the pixel stays.
    for (const auto& offset : kRing) {
        nCount += at(x + offset[0], y + offset[1]);
        if (nCount > 3)
            return false;
    }
    return true;
}

// Runs of at least 8 entries of 17 or more whose largest entry is at least 100.
int CountBands(const int32_t* pProfile, int nLength)
{
    constexpr int32_t kBandLevel = 17;
    constexpr int kBandLength = 8;
    constexpr int32_t kBandPeak = 100;
    int nBands = 0;
    int nStart = -1;
    int32_t nPeak = 0;
    // Runs one step past the end so that a band touching the last entry is closed and judged too.
    // A band over entries 10 to 17 is closed at i = 18, and 18 - 10 = 8 is just long enough.
    for (int i = 0; i <= nLength; ++i) {
        if (i < nLength && pProfile[i] >= kBandLevel) {
            if (nStart < 0) {
                nStart = i;
                nPeak = pProfile[i];
            } else if (pProfile[i] > nPeak)
                nPeak = pProfile[i];
            continue;
        }
        if (nStart >= 0 && i - nStart >= kBandLength && nPeak >= kBandPeak)
            ++nBands;
        nStart = -1;
    }
    return nBands;
}

int64_t SumOf(const int32_t* pProfile, int nFrom, int nTo)
{
    int64_t nSum = 0;
    for (int i = nFrom; i < nTo; ++i)
        nSum += pProfile[i];
    return nSum;
}

// The grey level below which a grey page's pixel counts as ink when its orientation is judged.
constexpr unsigned char kOrientationThreshold = 128;

// The second half against the first in percent; 1000 or 100 when the first is empty.
int64_t RatioOf(int64_t nFirst, int64_t nSecond)
{
    if (nFirst == 0)
        return nSecond != 0 ? 1000 : 100;
    return nSecond * 100 / nFirst;
}

} // namespace

int Rotate(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, double dAngle, int nMode)
{
    Warning("Rotate", 3, "Rotation d'image d'un angle = %f", dAngle);
    if (!HasBlock(pSource))
        return kImgNotHandled;
    // One step of 360 turns 270 into -90 and -180 into 180, so three comparisons find the exact
    // turns. It brings angles above -540 and up to 540 into range.
    if (dAngle > 180)
        dAngle -= 360;
    else if (dAngle <= -180)
        dAngle += 360;
    if (dAngle == 0)
        return CopyImgstruct(pTarget, pSource);
    if (dAngle == 90 || dAngle == -90 || dAngle == 180)
        return ExactTurn(pTarget, pSource, static_cast<int>(dAngle));
    // Forward mapping visits only black pixels and leaves the rest white. Everything else goes to
    // the lookup, which refuses kinds other than 1 bit and grey.
    if (nMode != 0 && GetType(pSource) == kImgBlackWhite)
        return ForwardRotation(pTarget, pSource, dAngle);
    return BackwardRotation(pTarget, pSource, dAngle, nMode);
}

int RotateImg(IMGSTRUCT* pImg, double dAngle)
{
    IMGSTRUCT rotated{};
    // Whatever the failure, the answer is -1 and pImg stays as it was; only a finished turn
    // replaces it.
    if (!pImg || Rotate(&rotated, pImg, dAngle, 1) != kImgOk) {
        FreeImgstruct(&rotated);
        return -1;
    }
    TakeOver(pImg, rotated);
    // Rotate copied the resolutions unturned; after a quarter turn the horizontal one belongs to
    // the other axis. The swap follows TakeOver because it must reach the new header.
    if (dAngle == 90 || dAngle == -90)
        std::swap(pImg->info->biXPelsPerMeter, pImg->info->biYPelsPerMeter);
    return kImgOk;
}

int RotateImgEx(IMGSTRUCT* pImg, double dAngle, int nFlag)
{
    if (!HasBlock(pImg))
        return 0;
    // Works in the record's own memory: the header and pixels are handed over as they lie, the
    // size stays, and corners that turn past the frame are lost. RotateByAngle counts a positive
    // angle clockwise, the opposite of Rotate.
    auto* pBitmap = reinterpret_cast<tagBITMAPINFO*>(pImg->info);
    return RotateByAngle(&pBitmap, dAngle, nFlag, pImg->bitmap);
}

int AutoCrop(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    const int nKind = HasBlock(pSource) ? GetType(pSource) : kImgNotHandled;
    if (nKind != kImgBlackWhite && nKind != kImgGrey) {
        Warning("AutoCrop", 1, "%s", kNotSupported);
        return kImgNotHandled;
    }
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    // Start values outside the image, so that the first row with content replaces them; y0 below 0
    // means that no such row was met.
    int x0 = nWidth;
    int x1 = -1;
    int y0 = -1;
    int y1 = -1;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pSource, y);
        int nFirst = -1;
        int nLast = -1;
        if (nKind == kImgGrey) {
            // One level short of white, 254, already counts as content.
            for (int x = 0; x < nWidth; ++x)
                if (pRow[x] != 255) {
                    if (nFirst < 0)
                        nFirst = x;
                    nLast = x;
                }
        } else {
            ForEachSetBit(pRow, nWidth, [&](int x) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
            });
        }
        if (nFirst < 0)
            continue;
        x0 = std::min(x0, nFirst);
        x1 = std::max(x1, nLast);
        if (y0 < 0)
            y0 = y;
        y1 = y;
    }
    // A blank page has no box to cut, and the target stays as it was.
    if (y0 < 0)
        return kImgNotHandled;
    Warning(nKind == kImgGrey ? "AutoCropGRAY" : "AutoCropBINARY", 3, "x=%d y=%d endx=%d endy=%d imgw=%d imgh=%d", x0,
            y0, x1, y1, nWidth, nHeight);
    // The last column and row are inclusive, hence the + 1: columns 10 to 19 make a width of 10.
    return Crop(pTarget, pSource, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// The profile has one entry for each row: the black pixels of a 1-bit row, but the sum of the
// levels of a grey one, so more ink lowers a grey entry. The caller frees it with FreeHisto.
int32_t* VertHisto(const IMGSTRUCT* pImg)
{
    const int nKind = HasBlock(pImg) ? GetType(pImg) : kImgNotHandled;
    if (nKind != kImgBlackWhite && nKind != kImgGrey) {
        Warning("VertHisto", 1, "%s", kNotSupported);
        return nullptr;
    }
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    auto* pHisto = static_cast<int32_t*>(std::malloc(static_cast<size_t>(nHeight) * sizeof(int32_t)));
    if (!pHisto)
        return nullptr;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pImg, y);
        int32_t nSum = 0;
        if (nKind == kImgGrey)
            for (int x = 0; x < nWidth; ++x)
                nSum += pRow[x];
        else
            for (int b = 0; b < (nWidth + 7) / 8; ++b)
                if (pRow[b])
                    nSum += std::popcount(static_cast<unsigned>(BitsWithin(pRow, b, nWidth)));
        pHisto[y] = nSum;
    }
    return pHisto;
}

int32_t* HorzHisto(const IMGSTRUCT* pImg)
{
    const int nKind = HasBlock(pImg) ? GetType(pImg) : kImgNotHandled;
    if (nKind != kImgBlackWhite && nKind != kImgGrey) {
        Warning("HorzHisto", 1, "%s", kNotSupported);
        return nullptr;
    }
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    // Zeroed, because each row adds to the column entries; VertHisto assigns each of its entries
    // once and can do with malloc.
    auto* pHisto = static_cast<int32_t*>(std::calloc(static_cast<size_t>(nWidth), sizeof(int32_t)));
    if (!pHisto)
        return nullptr;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pImg, y);
        if (nKind == kImgGrey)
            for (int x = 0; x < nWidth; ++x)
                pHisto[x] += pRow[x];
        else
            ForEachSetBit(pRow, nWidth, [&](int x) { ++pHisto[x]; });
    }
    return pHisto;
}

// Matches the malloc and calloc of the profiles; null is allowed, which FindOrientation relies on
// after a failure.
void FreeHisto(int32_t* pHisto)
{
    std::free(pHisto);
}

int Despeckle(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    if (!HasBlock(pSource) || GetType(pSource) != kImgBlackWhite) {
        Warning("Despeckle", 1, "%s", kNotSupported);
        return kImgNotHandled;
    }
    // Pixels are judged in the source and cleared in the copy, so an earlier clearing cannot
    // change a later verdict: of two touching pixels alone on the page, each still sees the other,
    // and both go.
    const int nCopy = CopyImgstruct(pTarget, pSource);
    if (nCopy != kImgOk) {
        Warning("Despeckle", 1, "Pb copy image");
        return nCopy;
    }
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    if (nWidth < 5 || nHeight < 5)
        return kImgOk;
    // These limits keep the whole 5 x 5 window inside the image: at width 100, x runs from 2 to
    // 97.
    for (int y = 2; y <= nHeight - 3; ++y)
        ForEachSetBit(GetLine(pSource, y), nWidth - 2, [&](int x) {
            if (x >= 2 && IsSpeck(pSource, x, y))
                ClearBit(GetLine(pTarget, y), x);
        });
    // The outer two rows and columns: only the corner blocks are judged.
    for (const int y : {0, 1, nHeight - 2, nHeight - 1})
        for (const int x : {0, 1, nWidth - 2, nWidth - 1})
            if (IsBitSet(GetLine(pSource, y), x) && IsSpeck(pSource, x, y))
                ClearBit(GetLine(pTarget, y), x);
    return kImgOk;
}

double FindOrientation(const IMGSTRUCT* pImg)
{
    // The rule weighs ink, but a grey page's profiles sum its light: it is judged by its
    // reduction to black and white, whose set bits are its ink.
    if (HasBlock(pImg) && GetType(pImg) == kImgGrey) {
        // The call repeats only once, since the temporary is 1 bit. It is freed whether or not the
        // conversion worked.
        IMGSTRUCT binary{};
        const double dAngle =
            GRAYToBINARY(&binary, pImg, kOrientationThreshold) == kImgOk ? FindOrientation(&binary) : kNoOrientation;
        FreeImgstruct(&binary);
        return dAngle;
    }
    int32_t* pColumns = HorzHisto(pImg);
    int32_t* pRows = pColumns ? VertHisto(pImg) : nullptr;
    if (!pColumns || !pRows) {
        FreeHisto(pColumns);
        return kNoOrientation;
    }
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    // Bands in the row sums are strips of ink stacked down the page; bands in the column sums
    // stand side by side.
    const int nVertical = CountBands(pRows, nHeight);
    const int nHorizontal = CountBands(pColumns, nWidth);
    // 64-bit: the grey levels of half a large page pass 2^31.
    const int64_t nLeft = SumOf(pColumns, 0, nWidth / 2);
    const int64_t nRight = SumOf(pColumns, nWidth / 2, nWidth);
    const int64_t nUp = SumOf(pRows, 0, nHeight / 2);
    const int64_t nDown = SumOf(pRows, nHeight / 2, nHeight);
    FreeHisto(pColumns);
    FreeHisto(pRows);
    const int64_t nRightLeft = RatioOf(nLeft, nRight);
    const int64_t nDownUp = RatioOf(nUp, nDown);
    Warning("FixOrientation", 3, "hline=%d vline=%d ld=%lld rd=%lld ud=%lld dd=%lld rl=%lld %% du=%lld %%", nHorizontal,
            nVertical, static_cast<long long>(nLeft), static_cast<long long>(nRight), static_cast<long long>(nUp),
            static_cast<long long>(nDown), static_cast<long long>(nRightLeft), static_cast<long long>(nDownUp));
    // Many row bands, or too few column bands, count as lines running across: the page is upright
    // or upside down. Equal halves give 100 + 2 * 100 = 300 and stay at 0; a lower half at 101
    // percent of the upper reaches 301 and gives 180. A blank page has no bands and ratios of 100,
    // so it also stays.
    if (nVertical > 9 || nVertical >= nHorizontal || nHorizontal < 6)
        return nRightLeft >= 91 && nDownUp + 2 * nRightLeft >= 301 ? 180.0 : 0.0;
    // A sideways page is told by its upper and lower halves: 1000 above and 800 below give 80 and
    // a turn of 90.
    return nDownUp < 100 ? 90.0 : -90.0;
}

int FixOrientation(IMGSTRUCT* pImg)
{
    const double dAngle = FindOrientation(pImg);
    if (dAngle == kNoOrientation)
        return -1;
    if (dAngle == 0)
        return kImgOk;
    IMGSTRUCT upright{};
    // The angle is 90, -90 or 180 here, so Rotate takes the exact turn, and no corners need
    // filling.
    const int nResult = Rotate(&upright, pImg, dAngle, 1);
    if (nResult != kImgOk) {
        FreeImgstruct(&upright);
        return nResult;
    }
    TakeOver(pImg, upright);
    return kImgOk;
}

} // namespace vq
