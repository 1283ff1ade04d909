/*
 * Turns arbitrary bytes into pages and checks that the readers agree with each other and with the
 * writer. The TIFF entry reads the same bytes twice, unchanged and in black and white, compares
 * the page counts and sizes, then sends the sets through an LZW write and a second read. The BMP
 * entry checks that validation and conversion agree, then reduces the image to black and white.
 * Bytes that a reader refuses are a normal outcome and return true; false is kept for a broken
 * invariant.
 */
#include "ImageEditor/ImageFilesFuzzEntry.h"

#include "ImageEditor/BmpMgr.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/TiffIO.h"

#include <climits>
#include <cstring>
#include <memory>

namespace vq::test {

namespace {

using SetPtr = std::unique_ptr<tagSETOFIMGSTRUCT, decltype(&FreeSetofimgstruct)>;

bool SameRows(const IMGSTRUCT* pA, const IMGSTRUCT* pB)
{
    if (GetWidth(pA) != GetWidth(pB) || GetHeight(pA) != GetHeight(pB) || GetBitCount(pA) != GetBitCount(pB))
        return false;
    // Counted in 64 bits, because width times bit count can exceed an int.
    const int64_t nBits = int64_t{GetWidth(pA)} * GetBitCount(pA);
    const auto nBytes = static_cast<size_t>(nBits / 8);
    const int nRest = static_cast<int>(nBits % 8);
    for (int y = 0; y < GetHeight(pA); ++y) {
        const uint8_t* pRowA = GetLine(pA, y);
        const uint8_t* pRowB = GetLine(pB, y);
        if (std::memcmp(pRowA, pRowB, nBytes) != 0)
            return false;
        // Only the bits that belong to pixels are compared, as padding may differ. For 11 pixels
        // of 1 bit, nBytes is 1 and nRest is 3, and the low byte of 0xFF00 >> 3 is 0xE0, the top
        // three bits.
        if (nRest && ((pRowA[nBytes] ^ pRowB[nBytes]) & (0xFF00u >> nRest)))
            return false;
    }
    return true;
}

// Written as LZW and read back: the same pages.
bool RoundTrips(const tagSETOFIMGSTRUCT* pSet)
{
    int nLength = 0;
    uint8_t* pBytes = WriteSetofimgstructLZW(pSet, &nLength);
    if (!pBytes)
        return false;
    SetPtr pBack(ReadSetofimgstruct(pBytes, nLength), FreeSetofimgstruct);
    // The buffer goes before the pages are compared, so the set read back must not depend on it.
    FreeTIFFBuffer(pBytes);
    if (!pBack || GetNbImages(pBack.get()) != GetNbImages(pSet))
        return false;
    for (int i = 0; i < GetNbImages(pSet); ++i)
        if (!SameRows(GetImage(pSet, i), GetImage(pBack.get(), i)))
            return false;
    return true;
}

} // namespace

bool FuzzTiffSets(const uint8_t* pData, size_t nSize)
{
    if (nSize > static_cast<size_t>(INT_MAX))
        return true;
    const int nLength = static_cast<int>(nSize);
    SetPtr pUnchanged(ReadSetofimgstruct(pData, nLength), FreeSetofimgstruct);
    SetPtr pBlackWhite(ReadSetofimgstructBW(pData, nLength), FreeSetofimgstruct);
    if (!pBlackWhite)
        return true;
    if (!pUnchanged || GetNbImages(pUnchanged.get()) != GetNbImages(pBlackWhite.get())
        || GetNbImages(pBlackWhite.get()) > kMaxTiffDirectories)
        return false;
    bool bWritable = true;
    for (int i = 0; i < GetNbImages(pBlackWhite.get()); ++i) {
        const IMGSTRUCT* pPage = GetImage(pBlackWhite.get(), i);
        const IMGSTRUCT* pRead = GetImage(pUnchanged.get(), i);
        if (GetBitCount(pPage) != 1 || GetWidth(pPage) != GetWidth(pRead) || GetHeight(pPage) != GetHeight(pRead)
            || GetWidth(pPage) > kMaxTiffPixelsASide || GetHeight(pPage) > kMaxTiffPixelsASide)
            return false;
        const int nKind = GetType(pRead);
        // A single page of another kind is enough to exclude the whole unchanged set from the
        // round trip.
        bWritable = bWritable && (nKind == kImgBlackWhite || nKind == kImgGrey);
    }
    return RoundTrips(pBlackWhite.get()) && (!bWritable || RoundTrips(pUnchanged.get()));
}

bool FuzzBmpMemory(const uint8_t* pData, size_t nSize)
{
    CBmpMgr manager;
    const bool bValid = manager.LoadFromMemory(pData, nSize) == 1;
    IMGSTRUCT* pImg = manager.ConvertToImgStruct();
    if (bValid != (pImg != nullptr))
        return false;
    if (!pImg)
        return true;
    const bool bRows = GetHeight(pImg) >= 1 && GetHeight(pImg) <= kMaxBmpRows && GetWidth(pImg) >= 1;
    // Size and kind are read before the reduction, and pImg is not touched after it.
    const int nKind = GetType(pImg);
    IMGSTRUCT* pBinary = CBmpMgr::ConvertToBW(pImg);
    // Works in both directions: a 1-bit or grey image must give a result, and an image of another
    // kind must give none.
    const bool bReduced = (nKind == kImgBlackWhite || nKind == kImgGrey) == (pBinary != nullptr)
                          && (!pBinary || GetBitCount(pBinary) == 1);
    FreeImg(pBinary);
    return bRows && bReduced;
}

} // namespace vq::test
