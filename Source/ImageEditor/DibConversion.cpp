/*
 * Turns device-independent bitmaps into image records, either by copying or by wrapping memory
 * that the caller keeps. Packed bitmaps behind a handle are locked, checked against the size of
 * their block and copied; the variant with separate header, palette and bits trusts its caller for
 * the sizes. Both copying routes invert the image when the first palette entry is darker than the
 * second. Wrapped records borrow the caller's memory and need their own release function.
 */
#include "ImageEditor/DibConversion.h"

#include "Mac/MacMFC/WinApi/WinApi.h"

#include <cstring>

namespace vq {

namespace {

constexpr uint32_t kHeaderBytes = sizeof(tagBITMAPINFOHEADER);
constexpr double kDotsPerMetreInAnInch = 39.37007874015748;

// Adding 0.5 before the cast rounds to the nearest value for positive input: 3780 dots per metre
// is about 96.01 and gives 96.
int RoundedDpi(int32_t nDotsPerMetre)
{
    return static_cast<int>(nDotsPerMetre / kDotsPerMetreInAnInch + 0.5);
}

// An unweighted sum is enough, as it only serves to order two entries.
int Brightness(const PALETTE& entry)
{
    return entry.rgbBlue + entry.rgbGreen + entry.rgbRed;
}

// Makes a set bit black whatever the source's palette order.
void ApplyPalettePolarity(IMGSTRUCT* pImg, const PALETTE& first, const PALETTE& second)
{
    // With black (0) before white (765) a 0 bit meant black, so the bits are flipped. White first,
    // or two equally bright entries, leaves them alone.
    if (Brightness(first) < Brightness(second))
        Invert(pImg);
}

// The packed bitmap in nBlock bytes; every offset is checked against them, as the bitmap may
// come from outside (the clipboard).
int FillFromPacked(const uint8_t* pBlock, size_t nBlock, IMGSTRUCT* pImg)
{
    tagBITMAPINFOHEADER header;
    if (nBlock < kHeaderBytes)
        return kImgOutOfMemory;
    std::memcpy(&header, pBlock, kHeaderBytes);
    // No 16-bit bitmaps through a handle. A 32-bit one becomes a 32-bit record: copied into
    // 24-bit rows it would lose its picture.
    const int nKind = header.biBitCount == 16 ? kImgNotHandled : ImgKindOfBitCount(header.biBitCount);
    if (nKind < 0 || header.biSize < kHeaderBytes || header.biSize > nBlock)
        return kImgOutOfMemory;
    // A stated count wins, otherwise the depth decides. An 8-bit bitmap with biClrUsed 0 has 256
    // entries, so after a 40-byte header its pixels start at 1064; with biClrUsed 16 they start at
    // 104.
    const uint64_t nPaletteEntries =
        header.biClrUsed != 0 ? header.biClrUsed : (header.biBitCount <= 8 ? uint64_t{1} << header.biBitCount : 0);
    const uint64_t nPixelsAt = header.biSize + nPaletteEntries * sizeof(PALETTE);
    if (nPixelsAt > nBlock || AllocImgstruct(pImg, header.biHeight, header.biWidth, nKind) != kImgOk)
        return kImgOutOfMemory;
    const auto nPixelBytes = static_cast<size_t>(GetImgBitmapSize(pImg));
    // The subtraction cannot wrap, because nPixelsAt was found to be within the block above.
    if (nPixelBytes > nBlock - nPixelsAt) {
        FreeImgstruct(pImg);
        return kImgOutOfMemory;
    }
    SetXres(pImg, RoundedDpi(header.biXPelsPerMeter));
    SetYres(pImg, RoundedDpi(header.biYPelsPerMeter));
    std::memcpy(GetBitmap(pImg), pBlock + nPixelsAt, nPixelBytes);
    // Only bitmaps of fewer than 8 bits carry a palette that says which bit is black; deeper
    // ones have none whose entries could be compared.
    if (header.biBitCount < 8 && nPaletteEntries >= 2) {
        PALETTE entries[2];
        std::memcpy(entries, pBlock + header.biSize, sizeof entries);
        ApplyPalettePolarity(pImg, entries[0], entries[1]);
    }
    return kImgOk;
}

} // namespace

// Copies out of the locked block, so the handle may be released after the call. A handle that
// cannot be locked gives the same result code as a malformed bitmap.
int DIBToIMGSTRUCT(void* hDib, IMGSTRUCT* pImg)
{
    const auto* pBlock = static_cast<const uint8_t*>(VQ_LocalLock(hDib));
    if (!pBlock)
        return kImgOutOfMemory;
    const int nResult = FillFromPacked(pBlock, VQ_LocalSize(hDib), pImg);
    VQ_LocalUnlock(hDib);
    return nResult;
}

IMGSTRUCT* DIBToIMG(void* hDib)
{
    IMGSTRUCT* pImg = CreateImg();
    if (pImg && DIBToIMGSTRUCT(hDib, pImg) != kImgOk) {
        FreeImg(pImg);
        return nullptr;
    }
    return pImg;
}

// Has no buffer lengths to check: pBits must hold the full image, and pPalette must be null or
// have at least two entries. CBmpMgr establishes both before calling, and also passes a positive
// height.
IMGSTRUCT* DibToImgC(const tagBITMAPINFOHEADER* pHeader, const PALETTE* pPalette, const uint8_t* pBits)
{
    if (!pHeader || !pBits)
        return nullptr;
    const int nKind = ImgKindOfBitCount(pHeader->biBitCount);
    if (nKind < 0)
        return nullptr;
    IMGSTRUCT* pImg = CreateImg();
    if (!pImg)
        return nullptr;
    if (AllocImgstruct(pImg, pHeader->biHeight, pHeader->biWidth, nKind) != kImgOk) {
        FreeImg(pImg);
        return nullptr;
    }
    SetXres_DPM(pImg, pHeader->biXPelsPerMeter);
    SetYres_DPM(pImg, pHeader->biYPelsPerMeter);
    std::memcpy(GetBitmap(pImg), pBits, static_cast<size_t>(GetImgBitmapSize(pImg)));
    if (pPalette)
        ApplyPalettePolarity(pImg, pPalette[0], pPalette[1]);
    return pImg;
}

IMGSTRUCT* DibToImg(const tagBITMAPINFOHEADER* pHeader, const PALETTE* pPalette, const uint8_t* pBits)
{
    return DibToImgC(pHeader, pPalette, pBits);
}

// Makes a record whose header and pixels stay in pDib, so pDib must outlive it and changes through
// one show in the other. Release it with FreeImg_NoOwner.
IMGSTRUCT* DIBToIMG_NoOwner(tagBITMAPINFO* pDib)
{
    const tagBITMAPINFOHEADER& header = pDib->bmiHeader;
    const int64_t nRowSize = ImgRowSize(header.biWidth, header.biBitCount);
    // Top-down bitmaps are refused here, as their negative height fails the test; the topLine
    // calculation below relies on at least one row.
    if (header.biWidth < 1 || header.biHeight < 1 || nRowSize * header.biHeight > kMaxImgBitmapSize)
        return nullptr;
    IMGSTRUCT* pImg = CreateImg();
    if (!pImg)
        return nullptr;
    const size_t nPaletteEntries = header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
    pImg->info = &pDib->bmiHeader;
    pImg->rowSize = static_cast<int32_t>(nRowSize);
    pImg->bitmap = reinterpret_cast<uint8_t*>(pDib) + kHeaderBytes + nPaletteEntries * sizeof(PALETTE);
    // Rows are stored bottom-up, so the top line is the last one: with 3 rows of 8 bytes it starts
    // at byte 16.
    pImg->topLine = pImg->bitmap + static_cast<size_t>(header.biHeight - 1) * static_cast<size_t>(nRowSize);
    return pImg;
}

// Deletes just the record itself; the header and pixels belong to the caller's bitmap.
void FreeImg_NoOwner(IMGSTRUCT* pImg)
{
    delete pImg;
}

} // namespace vq
