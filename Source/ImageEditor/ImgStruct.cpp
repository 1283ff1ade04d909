/*
 * Builds and reads images held as one malloc block of header, palette and bottom-up rows, with a
 * record that caches pointers into it. AllocImgstruct lays the block out from a table of pixel
 * kinds, and PlaceRows sets the cached pointers again whenever the block changes. Size, depth,
 * resolution and palette are read from the block's header, so most accessors need a record that
 * has been allocated. The kind is not stored: GetType works it out from the bit count and, at 8
 * bits, from the palette contents. Blocks are released with free, and shells from CreateImg with
 * delete.
 */
#include "ImageEditor/ImgStruct.h"

#include "ImageEditor/ImagingReports.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace vq {

namespace {

constexpr int kHeaderBytes = static_cast<int>(sizeof(tagBITMAPINFOHEADER));
constexpr int kGreyLevels = 256;

// What a pixel kind allocates: entry i of its palette is first + step x i on all three
// components.
struct KindLayout
{
    // Zero marks a kind number that has no layout.
    int nBits;
    int nPaletteEntries;
    int nFirst;
    int nStep;
};

const KindLayout* LayoutOf(int nKind)
{
    // The kind number is the index, so the order must match the kImg constants; the empty row
    // holds place 5, which no constant uses.
    static constexpr KindLayout kLayouts[] = {
        {1, 2, 255, -255},                              // white, then black
        {8, kGreyLevels, 0, 1},                         // grey ramp
        {24, 0, 0, 0},          {8, kGreyLevels, 0, 1}, // grey ramp until a colour palette is written
        {4, 16, 0, 17},                                 // 0x00, 0x11 ... 0xFF
        {0, 0, 0, 0},                                   // not supported
        {32, 0, 0, 0},          {16, kGreyLevels, 0, 1},
    };
    if (nKind < 0 || nKind >= static_cast<int>(std::size(kLayouts)) || kLayouts[nKind].nBits == 0)
        return nullptr;
    return &kLayouts[nKind];
}

uint8_t* BlockOf(const IMGSTRUCT* pImg)
{
    return reinterpret_cast<uint8_t*>(pImg->info);
}

// Points the record's row pointers into its block.
void PlaceRows(IMGSTRUCT* pImg, uint8_t* pBlock, size_t nHeaderAndPalette, int nHeight)
{
    // rowSize must be set and nHeight at least 1 before this. With 3 rows of 8 bytes, topLine lies
    // 16 bytes after bitmap.
    pImg->info = reinterpret_cast<tagBITMAPINFOHEADER*>(pBlock);
    pImg->bitmap = pBlock + nHeaderAndPalette;
    pImg->topLine = pImg->bitmap + static_cast<size_t>(nHeight - 1) * static_cast<size_t>(pImg->rowSize);
}

// Entries a palette of the image holds: its biClrUsed, or all that its bit count can index.
uint32_t PaletteLength(const tagBITMAPINFOHEADER& header)
{
    // A zero biClrUsed at 4 bits gives 16 entries. Callers first rule out depths above 8 bits; a
    // shift by 32 would be undefined.
    return header.biClrUsed != 0 ? header.biClrUsed : uint32_t{1} << header.biBitCount;
}

bool IsGreyRamp(const PALETTE* pPalette)
{
    // The palette must have 256 entries, since biClrUsed is not consulted. The reserved byte does
    // not count in the comparison.
    for (int i = 0; i < kGreyLevels; ++i) {
        const PALETTE& entry = pPalette[i];
        if (entry.rgbBlue != i || entry.rgbGreen != i || entry.rgbRed != i)
            return false;
    }
    return true;
}

} // namespace

int64_t ImgRowSize(int nWidth, int nBits)
{
    // Adding 31 bits before the cut rounds up to whole 4-byte groups: 10 pixels of 24 bits are 240
    // bits, 271 after the addition, 33 bytes after the shift and 32 after the mask. The product is
    // taken in 64 bits, since the bits of a wide row can exceed an int.
    return ((static_cast<int64_t>(nWidth) * nBits + 31) >> 3) & ~int64_t{3};
}

int ImgKindOfBitCount(int nBits)
{
    switch (nBits) {
    case 1:
        return kImgBlackWhite;
    case 4:
        return kImgGrey4;
    case 8:
        return kImgColour8;
    case 16:
        return kImg16;
    case 24:
        return kImgRgb;
    case 32:
        return kImgRgb32;
    default:
        return kImgNotHandled;
    }
}

IMGSTRUCT* CreateImg()
{
    return new (std::nothrow) IMGSTRUCT{};
}

int AllocImgstruct(IMGSTRUCT* pImg, int nHeight, int nWidth, int nKind)
{
    const KindLayout* pLayout = LayoutOf(nKind);
    // All refusals come before the record is touched, so a caller's record keeps its old block and
    // fields.
    if (!pLayout || nWidth < 1 || nHeight < 1)
        return kImgNotHandled;
    const int64_t nRowSize = ImgRowSize(nWidth, pLayout->nBits);
    const int64_t nPixelBytes = nRowSize * nHeight;
    if (nPixelBytes > kMaxImgBitmapSize)
        return kImgNotHandled;
    const size_t nHeaderAndPalette = kHeaderBytes + static_cast<size_t>(pLayout->nPaletteEntries) * sizeof(PALETTE);
    auto* pBlock = static_cast<uint8_t*>(std::malloc(nHeaderAndPalette + static_cast<size_t>(nPixelBytes)));
    if (!pBlock) {
        // A null info makes GetType answer kImgNotHandled for this record. An earlier block is not
        // freed here, so the caller must have released it or kept its pointer elsewhere.
        pImg->info = nullptr;
        return kImgOutOfMemory;
    }
    // Clears the header fields not set below, among them biCompression, where zero means
    // uncompressed rows. The pixel rows stay uninitialised.
    std::memset(pBlock, 0, nHeaderAndPalette);
    auto* pHeader = reinterpret_cast<tagBITMAPINFOHEADER*>(pBlock);
    pHeader->biSize = kHeaderBytes;
    pHeader->biWidth = nWidth;
    pHeader->biHeight = nHeight;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = static_cast<uint16_t>(pLayout->nBits);
    pHeader->biSizeImage = static_cast<uint32_t>(nPixelBytes);
    pHeader->biXPelsPerMeter = kDefaultDotsPerMetre;
    pHeader->biYPelsPerMeter = kDefaultDotsPerMetre;
    pHeader->biClrUsed = static_cast<uint32_t>(pLayout->nPaletteEntries);
    pHeader->biClrImportant = pHeader->biClrUsed;
    auto* pPalette = reinterpret_cast<PALETTE*>(pBlock + kHeaderBytes);
    for (int i = 0; i < pLayout->nPaletteEntries; ++i) {
        // One-bit images get 255 then 0, so a set bit shows black; four-bit entry 15 gets 17 x 15
        // = 255.
        const auto level = static_cast<uint8_t>(pLayout->nFirst + pLayout->nStep * i);
        pPalette[i] = PALETTE{level, level, level, 0};
    }
    // Set before PlaceRows, which uses it to find the top row.
    pImg->rowSize = static_cast<int32_t>(nRowSize);
    PlaceRows(pImg, pBlock, nHeaderAndPalette, nHeight);
    pImg->placementWord = 0;
    pImg->placementX = 0.0;
    pImg->placementY = 0.0;
    pImg->placementAngle = 0.0;
    return kImgOk;
}

int ReAllocImgstruct(IMGSTRUCT* pImg, int nNewHeight)
{
    // The record must already have a block, because the old height is read from its header.
    const int nOldHeight = GetHeight(pImg);
    if (nNewHeight == nOldHeight)
        return kImgOk;
    if (nNewHeight < 1)
        return kImgNotHandled;
    const auto nRowSize = static_cast<size_t>(pImg->rowSize);
    if (static_cast<int64_t>(nRowSize) * nNewHeight > kMaxImgBitmapSize)
        return kImgNotHandled;
    // The distance from block to rows covers whatever header and palette are there, so both are
    // carried over without working out the palette length.
    const auto nHeaderAndPalette = static_cast<size_t>(pImg->bitmap - BlockOf(pImg));
    // A new block rather than realloc, because the kept rows change their place in it and the old
    // block must survive a failure.
    auto* pBlock = static_cast<uint8_t*>(std::malloc(nHeaderAndPalette + nRowSize * static_cast<size_t>(nNewHeight)));
    if (!pBlock)
        return kImgOutOfMemory;
    std::memcpy(pBlock, BlockOf(pImg), nHeaderAndPalette);
    // The top of the picture is the end of the stored rows: it stays at the end when the image
    // grows and moves to the start when it shrinks.
    const int nKept = std::min(nOldHeight, nNewHeight);
    // Growing from 3 rows to 5 copies stored rows 0 to 2 into 2 to 4, leaving 0 and 1, the bottom
    // of the picture, unset. Shrinking from 5 to 3 copies stored rows 2 to 4 into 0 to 2.
    std::memcpy(pBlock + nHeaderAndPalette + static_cast<size_t>(nNewHeight - nKept) * nRowSize,
                pImg->bitmap + static_cast<size_t>(nOldHeight - nKept) * nRowSize,
                static_cast<size_t>(nKept) * nRowSize);
    // Pointers taken earlier with GetLine, GetBitmap or GetImgPalette are invalid from here on.
    std::free(BlockOf(pImg));
    auto* pHeader = reinterpret_cast<tagBITMAPINFOHEADER*>(pBlock);
    pHeader->biHeight = nNewHeight;
    // Kept in step with the rows, since readers of the header take the pixel length from it.
    pHeader->biSizeImage = static_cast<uint32_t>(nRowSize * static_cast<size_t>(nNewHeight));
    PlaceRows(pImg, pBlock, nHeaderAndPalette, nNewHeight);
    return kImgOk;
}

int CopyImgstruct(IMGSTRUCT* pDest, const IMGSTRUCT* pSource)
{
    // A grey ramp gives kImgGrey and another 8-bit palette kImgColour8; both lay out the same
    // block, and the palette copy below restores the colours.
    const int nKind = GetType(pSource);
    if (nKind == kImgNotHandled)
        return kImgNotHandled;
    const int nResult = AllocImgstruct(pDest, GetHeight(pSource), GetWidth(pSource), nKind);
    if (nResult != kImgOk)
        return nResult;
    // Source and destination have the same width, height and depth, so the rows are copied as one
    // run; the source's rows must be padded as ImgRowSize pads them.
    std::memcpy(pDest->bitmap, pSource->bitmap, static_cast<size_t>(GetImgBitmapSize(pSource)));
    SetXres(pDest, GetXres(pSource));
    SetYres(pDest, GetYres(pSource));
    // The length comes from the new header, whose biClrUsed AllocImgstruct set to the full palette
    // of the kind: 2, 16 or 256 entries.
    if (GetBitCount(pDest) <= 8)
        std::memcpy(GetImgPalette(pDest), GetImgPalette(pSource), PaletteLength(*pDest->info) * sizeof(PALETTE));
    pDest->placementWord = pSource->placementWord;
    pDest->placementX = pSource->placementX;
    pDest->placementY = pSource->placementY;
    pDest->placementAngle = pSource->placementAngle;
    return kImgOk;
}

void FreeImgstruct(IMGSTRUCT* pImg)
{
    // Clearing the pointers makes a second call free null, which does nothing. The shell stays, so
    // this also serves records on the stack; one that shares its block with another shell must not
    // come here.
    std::free(pImg->info);
    pImg->info = nullptr;
    pImg->bitmap = nullptr;
    pImg->topLine = nullptr;
}

void FreeImg(IMGSTRUCT* pImg)
{
    if (!pImg)
        return;
    // The block goes first, since its pointer is read from the shell. The shell must come from
    // new, as CreateImg makes it.
    FreeImgstruct(pImg);
    delete pImg;
}

void FreeShelledImg(IMGSTRUCT* pImg)
{
    FreeImg(pImg);
}

IMGSTRUCT* NewImgBW(int nHeight, int nWidth)
{
    IMGSTRUCT* pImg = CreateImg();
    if (pImg && AllocImgstruct(pImg, nHeight, nWidth, kImgBlackWhite) != kImgOk) {
        // AllocImgstruct left no block behind on failure, so only the shell is deleted.
        delete pImg;
        return nullptr;
    }
    return pImg;
}

int GetWidth(const IMGSTRUCT* pImg)
{
    return pImg->info->biWidth;
}

int GetHeight(const IMGSTRUCT* pImg)
{
    return pImg->info->biHeight;
}

void GetImgSize(const IMGSTRUCT* pImg, int* pWidth, int* pHeight)
{
    *pWidth = GetWidth(pImg);
    *pHeight = GetHeight(pImg);
}

int GetBitCount(const IMGSTRUCT* pImg)
{
    return pImg->info->biBitCount;
}

int GetImgBitCount(const IMGSTRUCT* pImg)
{
    return GetBitCount(pImg);
}

int ImgBitCount(const IMGSTRUCT* pImg)
{
    return pImg ? GetBitCount(pImg) : 0;
}

int GetType(const IMGSTRUCT* pImg)
{
    if (!pImg->info)
        return kImgNotHandled;
    const int nKind = ImgKindOfBitCount(pImg->info->biBitCount);
    // Because the palette decides, writing colours into a grey image changes its kind, and an
    // image allocated as kImgColour8 counts as grey until that happens.
    return nKind == kImgColour8 && IsGreyRamp(GetImgPalette(pImg)) ? kImgGrey : nKind;
}

uint8_t* GetBitmap(const IMGSTRUCT* pImg)
{
    return pImg->bitmap;
}

uint8_t* GetImgBitmap(const IMGSTRUCT* pImg)
{
    return pImg->bitmap;
}

int GetImgBitmapSize(const IMGSTRUCT* pImg)
{
    // AllocImgstruct and ReAllocImgstruct refuse sizes above kMaxImgBitmapSize, so the product
    // fits an int for the blocks they make.
    return pImg->rowSize * GetHeight(pImg);
}

int GetRowSize(const IMGSTRUCT* pImg)
{
    return pImg->rowSize;
}

uint8_t* GetLine(const IMGSTRUCT* pImg, int nRow)
{
    // Going down the picture means going back in memory: with 8-byte rows, picture row 2 starts 16
    // bytes before topLine. The row number is not checked.
    return pImg->topLine - static_cast<ptrdiff_t>(nRow) * pImg->rowSize;
}

uint8_t* GetImgLine(const IMGSTRUCT* pImg, unsigned int nRow)
{
    return GetLine(pImg, static_cast<int>(nRow));
}

int GetLineOffset(const IMGSTRUCT* pImg)
{
    // Negative because rows are stored bottom-up; adding it to a row's pointer gives the row
    // below.
    return -pImg->rowSize;
}

tagBITMAPINFOHEADER* GetBitmapInfo(const IMGSTRUCT* pImg)
{
    return pImg->info;
}

tagBITMAPINFOHEADER* GetImgBitmapInfo(const IMGSTRUCT* pImg)
{
    return pImg->info;
}

PALETTE* GetImgPalette(const IMGSTRUCT* pImg)
{
    // The offset is the header's own biSize, so a longer header would still lead to its palette.
    // Images without a palette get a pointer to their rows.
    return reinterpret_cast<PALETTE*>(BlockOf(pImg) + pImg->info->biSize);
}

int GetXres(const IMGSTRUCT* pImg)
{
    // The division drops the remainder: 7800 gives 200, and 3937 gives 100.
    return pImg->info->biXPelsPerMeter / kDotsPerMetrePerInch;
}

int GetYres(const IMGSTRUCT* pImg)
{
    return pImg->info->biYPelsPerMeter / kDotsPerMetrePerInch;
}

int FileDpiOf(int32_t nDotsPerMetre)
{
    // 11700 is 300 x 39 and gives 300, where the metric formula would give 297. 11811 is no
    // multiple and gives 300 by the formula, where dividing by 39 would give 302.
    if (nDotsPerMetre % kDotsPerMetrePerInch == 0)
        return nDotsPerMetre / kDotsPerMetrePerInch;
    return static_cast<int>(nDotsPerMetre * 0.0254 + 0.5);
}

void SetXres(IMGSTRUCT* pImg, int nDpi)
{
    // 300 dpi is stored as 11700, which GetXres turns back into exactly 300.
    pImg->info->biXPelsPerMeter = nDpi * kDotsPerMetrePerInch;
}

void SetYres(IMGSTRUCT* pImg, int nDpi)
{
    pImg->info->biYPelsPerMeter = nDpi * kDotsPerMetrePerInch;
}

void SetXres_DPM(IMGSTRUCT* pImg, int nDotsPerMetre)
{
    // Stored as given, so a value from a file keeps the remainder that FileDpiOf looks at.
    pImg->info->biXPelsPerMeter = nDotsPerMetre;
}

void SetYres_DPM(IMGSTRUCT* pImg, int nDotsPerMetre)
{
    pImg->info->biYPelsPerMeter = nDotsPerMetre;
}

void GetImgRes(const IMGSTRUCT* pImg, int* pXdpi, int* pYdpi)
{
    *pXdpi = GetXres(pImg);
    *pYdpi = GetYres(pImg);
}

int Invert(IMGSTRUCT* pImg)
{
    switch (GetType(pImg)) {
    case kImgGrey: {
        const int nWidth = GetWidth(pImg);
        const int nHeight = GetHeight(pImg);
        // Goes pixel by pixel within the width, so the padding bytes at the end of each row keep
        // their values. The palette is not touched and the image stays grey.
        for (int y = 0; y < nHeight; ++y) {
            uint8_t* pRow = GetLine(pImg, y);
            for (int x = 0; x < nWidth; ++x)
                pRow[x] = static_cast<uint8_t>(255 - pRow[x]);
        }
        return kImgOk;
    }
    case kImgBlackWhite: {
        uint8_t* pBits = pImg->bitmap;
        // All stored bytes are flipped, padding bits included, which needs no row arithmetic
        // because the order of rows does not matter here.
        const size_t nBytes = static_cast<size_t>(GetImgBitmapSize(pImg));
        for (size_t i = 0; i < nBytes; ++i)
            pBits[i] = static_cast<uint8_t>(~pBits[i]);
        return kImgOk;
    }
    default:
        // Level 1 passes the initial verbosity, so an installed warning handler receives it.
        Warning("Invert", 1, "Image type not handled");
        return kImgNotHandled;
    }
}

int InvertImg(IMGSTRUCT* pImg)
{
    // The inversion's own result: a kind it does not handle is no success.
    return Invert(pImg);
}

int LowResFax(const IMGSTRUCT* pImg)
{
    // Compared after the truncating division, so 3900 to 3938 dots per metre all count as 100.
    return GetXres(pImg) == 200 && GetYres(pImg) == 100 ? 1 : 0;
}

int LowResFaxLandscape(const IMGSTRUCT* pImg)
{
    return GetXres(pImg) == 100 && GetYres(pImg) == 200 ? 1 : 0;
}

void SetImgColor(PALETTE* pPalette, int nIndex, int nRed, int nGreen, int nBlue)
{
    // The reserved byte of the entry is left as it was.
    SetRed(pPalette, nIndex, nRed);
    SetGreen(pPalette, nIndex, nGreen);
    SetBlue(pPalette, nIndex, nBlue);
}

void GetImgColor(const PALETTE* pPalette, int nIndex, int* pRed, int* pGreen, int* pBlue)
{
    *pRed = GetRed(pPalette, nIndex);
    *pGreen = GetGreen(pPalette, nIndex);
    *pBlue = GetBlue(pPalette, nIndex);
}

void SetRed(PALETTE* pPalette, int nIndex, int nValue)
{
    // Only the low 8 bits are kept, so 256 is stored as 0.
    pPalette[nIndex].rgbRed = static_cast<uint8_t>(nValue);
}

void SetGreen(PALETTE* pPalette, int nIndex, int nValue)
{
    pPalette[nIndex].rgbGreen = static_cast<uint8_t>(nValue);
}

void SetBlue(PALETTE* pPalette, int nIndex, int nValue)
{
    pPalette[nIndex].rgbBlue = static_cast<uint8_t>(nValue);
}

int GetRed(const PALETTE* pPalette, int nIndex)
{
    return pPalette[nIndex].rgbRed;
}

int GetGreen(const PALETTE* pPalette, int nIndex)
{
    return pPalette[nIndex].rgbGreen;
}

int GetBlue(const PALETTE* pPalette, int nIndex)
{
    return pPalette[nIndex].rgbBlue;
}

void CopyImgPalette(IMGSTRUCT* pImg, const PALETTE* pPalette)
{
    if (GetBitCount(pImg) > 8)
        return;
    // pPalette must supply as many entries as the image's header counts. New contents can change
    // what GetType answers for an 8-bit image.
    std::memcpy(GetImgPalette(pImg), pPalette, PaletteLength(*pImg->info) * sizeof(PALETTE));
}

} // namespace vq
