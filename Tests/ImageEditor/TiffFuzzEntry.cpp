/*
 * Turns arbitrary bytes into one verdict on the page reader. A count-only call comes first; its
 * count is then the yardstick for full reads of the first and last page, and a page that reads
 * goes on through correction and threshold scaling before its images are freed.
 */
#include "ImageEditor/TiffFuzzEntry.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/Resizing.h"
#include "ImageEditor/TiffPages.h"

namespace vq::test {

namespace {

bool ReadsPageSoundly(const uint8_t* pData, size_t nSize, int nPage, int nPages)
{
    IMGSTRUCT* pImage = nullptr;
    int nCounted = -1;
    const TiffReadError error = ReadTiffPage(pData, nSize, nPage, &pImage, &nCounted);
    if ((error == TiffReadError::None) != (pImage != nullptr) || nCounted != nPages)
        return false;
    // No image is a sound outcome of a failed read, but NoSuchPage fits only a page outside 1 to
    // nPages.
    if (!pImage)
        return error != TiffReadError::NoSuchPage || nPage < 1 || nPage > nPages;
    const int nWidth = GetWidth(pImage);
    const int nHeight = GetHeight(pImage);
    bool bSound = nWidth >= 1 && nHeight >= 1 && nWidth <= kMaxTiffSide && nHeight <= kMaxTiffSide
                  && GetBitCount(pImage) == 1 && pImage->info->biXPelsPerMeter > 0;
    CGear::ApplyCorrectionRule(pImage);
    // Adding 1 keeps a target side from reaching zero: a width of 2 gives 2 / 3 + 1 = 1.
    if (IMGSTRUCT* pSmall = ResizeImgWithThreshold(pImage, nWidth / 3 + 1, nHeight / 3 + 1, 20)) {
        bSound = bSound && GetWidth(pSmall) == nWidth / 3 + 1;
        FreeImg(pSmall);
    } else {
        bSound = false;
    }
    FreeImg(pImage);
    return bSound;
}

} // namespace

bool FuzzTiffPages(const uint8_t* pData, size_t nSize)
{
    int nPages = -1;
    const TiffReadError error = ReadTiffPage(pData, nSize, 0, nullptr, &nPages);
    if (nPages < 0 || nPages > kMaxTiffPages || ((error == TiffReadError::None) != (nPages > 0)))
        return false;
    return ReadsPageSoundly(pData, nSize, 1, nPages) && ReadsPageSoundly(pData, nSize, nPages, nPages);
}

} // namespace vq::test
