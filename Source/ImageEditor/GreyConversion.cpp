/*
 * Converts image records between pixel kinds and works out the threshold for scanned pages. The
 * conversions to grey share one template that checks the source's bit count, allocates the target
 * and asks a small function for each pixel. Colour reaches black and white in two steps, through a
 * temporary grey record. The in-place reductions build their result in a separate record and
 * replace the caller's only once that has succeeded, so a failed step leaves the caller's image as
 * it was.
 */
#include "ImageEditor/GreyConversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

namespace {

constexpr int kLevels = 256;
// The best split sits this far below the threshold answered, which stays below 255.
constexpr int kThresholdAboveSplit = 20;
constexpr int kHighestSplit = 234;

// The record and its info are tested before the bit count is read, so a null or empty source is
// refused instead of followed.
bool HasBits(const IMGSTRUCT* pImg, int nBits)
{
    return pImg && pImg->info && GetBitCount(pImg) == nBits;
}

void TakeResolution(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    SetXres(pTarget, GetXres(pSource));
    SetYres(pTarget, GetYres(pSource));
}

// Allocates the target with the source's size and resolution.
int AllocLike(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, int nKind)
{
    // The height goes before the width in this call; swapping them would transpose the target's
    // size.
    const int nResult = AllocImgstruct(pTarget, GetHeight(pSource), GetWidth(pSource), nKind);
    if (nResult == kImgOk)
        TakeResolution(pTarget, pSource);
    return nResult;
}

// A grey image of the source's size, pixel x of each row from greyOf(row, x); the source must
// have nBits a pixel.
template <class GreyOf>
int ToGrey(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, int nBits, GreyOf greyOf)
{
    // Refusing comes before allocating, so a source of the wrong kind leaves the target untouched.
    if (!HasBits(pSource, nBits))
        return kImgNotHandled;
    const int nResult = AllocLike(pTarget, pSource, kImgGrey);
    if (nResult != kImgOk)
        return nResult;
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pIn = GetLine(pSource, y);
        uint8_t* pOut = GetLine(pTarget, y);
        for (int x = 0; x < nWidth; ++x)
            pOut[x] = greyOf(pIn, x);
    }
    return kImgOk;
}

// The three first bytes of each nStep averaged with equal weights, truncated.
template <int nStep>
uint8_t MeanOfThree(const uint8_t* pRow, int x)
{
    // With a step of 4 the fourth byte is skipped. The sum is formed as int, so three bytes of 255
    // do not wrap; 10, 20 and 31 give 61 / 3 = 20.
    const uint8_t* pPixel = pRow + static_cast<ptrdiff_t>(x) * nStep;
    return static_cast<uint8_t>((pPixel[0] + pPixel[1] + pPixel[2]) / 3);
}

// The record gives up its block and takes every field of the new image.
void TakeOver(IMGSTRUCT* pImg, IMGSTRUCT& converted)
{
    // The old block has to go first, because the assignment overwrites the pointer to it.
    // Afterwards the block belongs to pImg, and the caller must not free the converted record.
    FreeImgstruct(pImg);
    *pImg = converted;
}

// Grey from a 24-, 32- or 16-bit image; kImgNotHandled for any other kind.
int ColourToGrey(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, int nKind)
{
    switch (nKind) {
    case kImgRgb:
        return COLOR24ToGRAY(pTarget, pSource);
    case kImgRgb32:
        return COLOR32ToGRAY(pTarget, pSource);
    case kImg16:
        return GRAY16ToGRAY(pTarget, pSource);
    default:
        return kImgNotHandled;
    }
}

} // namespace

int GRAYToBINARY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, unsigned char nThreshold)
{
    if (!HasBits(pSource, 8))
        return kImgNotHandled;
    const int nResult = AllocLike(pTarget, pSource, kImgBlackWhite);
    if (nResult != kImgOk)
        return nResult;
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    // A width of 19 gives 2 full bytes and 3 pixels for the partial byte below.
    const int nFullBytes = nWidth / 8;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pIn = GetLine(pSource, y);
        uint8_t* pOut = GetLine(pTarget, y);
        for (int b = 0; b < nFullBytes; ++b, pIn += 8) {
            unsigned nByte = 0;
            for (int k = 0; k < 8; ++k)
                nByte = (nByte << 1) | (pIn[k] < nThreshold ? 1u : 0u);
            pOut[b] = static_cast<uint8_t>(nByte);
        }
        // pIn already stands at the first leftover pixel. Leftovers fill the byte from the top bit
        // down and the unused low bits stay clear: dark, light, dark gives 0xA0. A width divisible
        // by 8 writes no extra byte.
        if (const int nRest = nWidth % 8) {
            unsigned nByte = 0;
            for (int k = 0; k < nRest; ++k)
                nByte |= (pIn[k] < nThreshold ? 0x80u : 0u) >> k;
            pOut[nFullBytes] = static_cast<uint8_t>(nByte);
        }
    }
    return kImgOk;
}

// Scores each split by how well the page correlates with a copy in which both classes are replaced
// by their mean. The work runs on the histogram, so the search costs the same for any page size.
// For a page half at 50 and half at 200, splits 50 to 199 all score 1, the lowest wins and the
// answer is 70.
unsigned char OptimalThreshold(const IMGSTRUCT* pSource)
{
    if (!HasBits(pSource, 8))
        return kUnreadableThreshold;
    const int nWidth = GetWidth(pSource);
    const int nHeight = GetHeight(pSource);
    int64_t histogram[kLevels] = {};
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pSource, y);
        for (int x = 0; x < nWidth; ++x)
            ++histogram[pRow[x]];
    }
    const double dPixels = static_cast<double>(nWidth) * static_cast<double>(nHeight);
    double p[kLevels];
    double dMean = 0.0;
    double dSquares = 0.0;
    for (int g = 0; g < kLevels; ++g) {
        p[g] = static_cast<double>(histogram[g]) / dPixels;
        dMean += g * p[g];
        dSquares += static_cast<double>(g) * g * p[g];
    }
    const double dVariance = dSquares - dMean * dMean;

    // Class means of every split: levels up to t and above it.
    double lowerMean[kLevels];
    double upperMean[kLevels];
    double dMass = 0.0;
    double dMoment = 0.0;
    for (int t = 0; t < kLevels; ++t) {
        dMass += p[t];
        dMoment += t * p[t];
        lowerMean[t] = dMass > 0.0 ? dMoment / dMass : 0.0;
    }
    upperMean[kLevels - 1] = 255.0;
    dMass = 0.0;
    dMoment = 0.0;
    // Runs downwards so that the sums hold the levels from t + 1 to 255; nothing lies above 255,
    // hence the entry set beforehand.
    for (int t = kLevels - 2; t >= 0; --t) {
        dMass += p[t + 1];
        dMoment += (t + 1) * p[t + 1];
        upperMean[t] = dMass > 0.0 ? dMoment / dMass : 255.0;
    }

    int nBest = 0;
    double dBestScore = 0.0;
    for (int t = 0; t < kLevels; ++t) {
        double dA = 0.0;
        double dC = 0.0;
        double dF = 0.0;
        for (int g = 0; g < kLevels; ++g) {
            const double dTwoLevel = g <= t ? lowerMean[t] : upperMean[t];
            dA += p[g] * dTwoLevel;
            dC += p[g] * dTwoLevel * dTwoLevel;
            dF += p[g] * g * dTwoLevel;
        }
        const double dD = (dC - dA * dA) * dVariance;
        // Covariance divided by the product of both standard deviations. A page of a single level
        // has no variance, so every split scores 0 and the answer is 20.
        const double dScore = dD > 0.0 ? (dF - dMean * dA) / std::sqrt(dD) : 0.0;
        // Strictly greater: ties keep the lowest split and a score that is no number never wins.
        if (t == 0)
            dBestScore = dScore;
        else if (dScore > dBestScore) {
            dBestScore = dScore;
            nBest = t;
        }
    }
    // Capping before adding keeps the sum within a byte: a split of 240 becomes 234 and answers
    // 254.
    return static_cast<unsigned char>(std::min(nBest, kHighestSplit) + kThresholdAboveSplit);
}

int BINARYToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 with mask 0x20.
    return ToGrey(pTarget, pSource, 1,
                  [](const uint8_t* pRow, int x) -> uint8_t { return (pRow[x >> 3] & (0x80u >> (x & 7))) ? 0 : 255; });
}

int COLOR24ToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    return ToGrey(pTarget, pSource, 24, MeanOfThree<3>);
}

int COLOR32ToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    return ToGrey(pTarget, pSource, 32, MeanOfThree<4>);
}

int GRAY16ToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource)
{
    // The byte at the lower address of each sample.
    return ToGrey(pTarget, pSource, 16, [](const uint8_t* pRow, int x) { return pRow[2 * x]; });
}

double ComputeBackgroundPercent(const IMGSTRUCT* pImg)
{
    const int nHeight = GetHeight(pImg);
    // Only whole bytes count, so at width 19 the last 3 pixels are ignored; below 8 the single
    // byte counts in full, unused bits included.
    const int nBytes = std::max(1, GetWidth(pImg) / 8);
    int64_t nSet = 0;
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pRow = GetLine(pImg, y);
        for (int b = 0; b < nBytes; ++b)
            nSet += std::popcount(static_cast<unsigned>(pRow[b]));
    }
    return static_cast<double>(nSet) / (static_cast<double>(nHeight) * nBytes * 8);
}

int ReduceToBW(IMGSTRUCT* pImg, unsigned char nThreshold)
{
    // A null record gets a kind that ColourToGrey refuses without following the pointer.
    const int nKind = pImg ? GetType(pImg) : kImgNotHandled;
    if (nKind == kImgBlackWhite)
        return kImgOk;
    IMGSTRUCT binary{};
    if (nKind == kImgGrey) {
        if (GRAYToBINARY(&binary, pImg, nThreshold) != kImgOk)
            return kImgOutOfMemory;
    } else {
        IMGSTRUCT grey{};
        if (ColourToGrey(&grey, pImg, nKind) != kImgOk)
            return kImgOutOfMemory;
        const int nResult = GRAYToBINARY(&binary, &grey, nThreshold);
        // Freed before the result is examined, so the temporary grey block is released on failure
        // too.
        FreeImgstruct(&grey);
        if (nResult != kImgOk)
            return kImgOutOfMemory;
    }
    TakeOver(pImg, binary);
    return kImgOk;
}

int ConvertImageToGray(IMGSTRUCT* pImg)
{
    const int nKind = pImg ? GetType(pImg) : kImgNotHandled;
    if (nKind == kImgGrey)
        return kImgOk;
    IMGSTRUCT grey{};
    // Black and white needs its own branch because ColourToGrey does not take that kind.
    const int nResult = nKind == kImgBlackWhite ? BINARYToGRAY(&grey, pImg) : ColourToGrey(&grey, pImg, nKind);
    if (nResult != kImgOk)
        return kImgOutOfMemory;
    TakeOver(pImg, grey);
    return kImgOk;
}

IMGSTRUCT* Color24ToGray(IMGSTRUCT* pImg)
{
    IMGSTRUCT* pGrey = CreateImg();
    if (pGrey && COLOR24ToGRAY(pGrey, pImg) != kImgOk) {
        FreeImg(pGrey);
        pGrey = nullptr;
    }
    // The source can go only now, after its pixels have been read; the caller's pointer is dead
    // from here on, even when null is returned.
    FreeImg(pImg);
    return pGrey;
}

int RGBToBGR(IMGSTRUCT* pImg)
{
    if (!HasBits(pImg, 24))
        return kImgNotHandled;
    const int nWidth = GetWidth(pImg);
    const int nHeight = GetHeight(pImg);
    for (int y = 0; y < nHeight; ++y) {
        uint8_t* pPixel = GetLine(pImg, y);
        // Swapping the outer bytes is its own inverse, so a second call restores the image.
        for (int x = 0; x < nWidth; ++x, pPixel += 3)
            std::swap(pPixel[0], pPixel[2]);
    }
    return nHeight;
}

uint32_t MultLinear(const IMGSTRUCT* pSource, IMGSTRUCT* pTarget, double dx, double dy, double dAngle)
{
    const double s = std::sin(dAngle);
    const double c = std::cos(dAngle);
    // Both coordinates are read before either is written, so source and target may be the same
    // record. The turn comes before the shift: (1, 0) at a quarter turn lands at about (dx, dy -
    // 1).
    const double x = pSource->placementX;
    const double y = pSource->placementY;
    pTarget->placementX = x * c + y * s + dx;
    pTarget->placementY = y * c - x * s + dy;
    pTarget->placementAngle = pSource->placementAngle + dAngle;
    pTarget->placementWord = pSource->placementWord;
    return pTarget->placementWord;
}

} // namespace vq
