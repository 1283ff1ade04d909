#pragma once
// The raster image record every part of the imaging library works on: a device-independent
// bitmap (information header, palette and bottom-up pixel rows in one heap block) plus a few
// words of bookkeeping, with the functions that make, copy, read and free it.
//
// One-bit images: a set bit is black, pixels are packed most significant bit first. Rows are
// stored bottom-up; picture row 0 (the top) is the row stored last. Resolution is kept in dots
// per metre and handed out in dots per inch.

#include <cstdint>

namespace vq {

// The 40-byte bitmap information header of a packed device-independent bitmap.
struct tagBITMAPINFOHEADER
{
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight; // positive: rows are stored bottom-up
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(tagBITMAPINFOHEADER) == 40);

struct tagRGBQUAD
{
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};
static_assert(sizeof(tagRGBQUAD) == 4);

// A packed bitmap: the header, then the palette, then the rows.
struct tagBITMAPINFO
{
    tagBITMAPINFOHEADER bmiHeader;
    tagRGBQUAD bmiColors[1];
};

// One palette entry; a palette is an array of them.
using PALETTE = tagRGBQUAD;

struct IMGSTRUCT
{
    // Header, palette and rows in one heap block; owned unless the record is a view.
    tagBITMAPINFOHEADER* info = nullptr;
    // The row stored first, which is the bottom row of the picture.
    uint8_t* bitmap = nullptr;
    int32_t rowSize = 0;
    // Picture row 0, the row stored last.
    uint8_t* topLine = nullptr;
    // Where the image lies in the image it was cut or rotated from.
    uint32_t placementWord = 0;
    double placementX = 0.0;
    double placementY = 0.0;
    double placementAngle = 0.0;
};

// Pixel kinds, the kind argument of AllocImgstruct and the answer of GetType.
constexpr int kImgBlackWhite = 0; // 1 bit
constexpr int kImgGrey = 1;       // 8 bits over the grey ramp
constexpr int kImgRgb = 2;        // 24 bits
constexpr int kImgColour8 = 3;    // 8 bits over another palette
constexpr int kImgGrey4 = 4;      // 4 bits
constexpr int kImgRgb32 = 6;      // 32 bits
constexpr int kImg16 = 7;         // 16 bits

// Results of the library.
constexpr int kImgOk = 0;
constexpr int kImgOutOfMemory = -1;
constexpr int kImgNotHandled = -4;
constexpr int kImgCannotOpen = -5;

// Dots per metre for one dot per inch, as the resolution interface counts.
constexpr int kDotsPerMetrePerInch = 39;
// 200 dpi.
constexpr int kDefaultDotsPerMetre = 7800;

// The most bytes of pixel rows a record holds, so that the size fits the header and an int.
constexpr int64_t kMaxImgBitmapSize = 0x7FFFFFFF;

// Bytes a row of nWidth pixels of nBits takes: padded to a multiple of 32 bits.
int64_t ImgRowSize(int nWidth, int nBits);

// The kind of a bit count; 8 bits give kImgColour8, which GetType answers only for a palette
// other than the grey ramp. -4 for a bit count that no kind has.
int ImgKindOfBitCount(int nBits);

// A heap record with every field zero; null when memory runs out.
IMGSTRUCT* CreateImg();
// Fills the record with a new block of the kind (height before width). The rows are not
// initialised. Sizes must be positive and describable by the header; anything else, and an
// unknown kind, gives -4 with the record untouched. The record's previous block is not freed.
int AllocImgstruct(IMGSTRUCT* pImg, int nHeight, int nWidth, int nKind);
// Changes the number of rows, keeping the top of the picture; new rows are not initialised.
// -1 with the record unchanged when memory runs out; -4 for a height below 1.
int ReAllocImgstruct(IMGSTRUCT* pImg, int nNewHeight);
// Deep copy into a record whose block, if any, the caller has freed.
int CopyImgstruct(IMGSTRUCT* pDest, const IMGSTRUCT* pSource);
void FreeImgstruct(IMGSTRUCT* pImg);
void FreeImg(IMGSTRUCT* pImg);
void FreeShelledImg(IMGSTRUCT* pImg);
IMGSTRUCT* NewImgBW(int nHeight, int nWidth);

// Accessors; none checks its record.
int GetWidth(const IMGSTRUCT* pImg);
int GetHeight(const IMGSTRUCT* pImg);
void GetImgSize(const IMGSTRUCT* pImg, int* pWidth, int* pHeight);
int GetBitCount(const IMGSTRUCT* pImg);
int GetImgBitCount(const IMGSTRUCT* pImg);
// 0 for a null record.
int ImgBitCount(const IMGSTRUCT* pImg);
int GetType(const IMGSTRUCT* pImg);
uint8_t* GetBitmap(const IMGSTRUCT* pImg);
uint8_t* GetImgBitmap(const IMGSTRUCT* pImg);
int GetImgBitmapSize(const IMGSTRUCT* pImg);
int GetRowSize(const IMGSTRUCT* pImg);
// The start of picture row nRow, counted from the top.
uint8_t* GetLine(const IMGSTRUCT* pImg, int nRow);
uint8_t* GetImgLine(const IMGSTRUCT* pImg, unsigned int nRow);
// The step from one picture row to the next one down.
int GetLineOffset(const IMGSTRUCT* pImg);
tagBITMAPINFOHEADER* GetBitmapInfo(const IMGSTRUCT* pImg);
tagBITMAPINFOHEADER* GetImgBitmapInfo(const IMGSTRUCT* pImg);
PALETTE* GetImgPalette(const IMGSTRUCT* pImg);
int GetXres(const IMGSTRUCT* pImg);
int GetYres(const IMGSTRUCT* pImg);
void SetXres(IMGSTRUCT* pImg, int nDpi);
void SetYres(IMGSTRUCT* pImg, int nDpi);
void SetXres_DPM(IMGSTRUCT* pImg, int nDotsPerMetre);
void SetYres_DPM(IMGSTRUCT* pImg, int nDotsPerMetre);
void GetImgRes(const IMGSTRUCT* pImg, int* pXdpi, int* pYdpi);
// Dots per inch as the file that gave the image meant them: the library keeps 39 dots per metre
// for each, other writers (BMP files) 39.37. A whole multiple of 39 is taken as the library's.
int FileDpiOf(int32_t nDotsPerMetre);
// Inverts a black-and-white or 8-bit grey image in place; -4 (after the warning "Image type
// not handled") for any other kind.
int Invert(IMGSTRUCT* pImg);
int InvertImg(IMGSTRUCT* pImg);
// 200 dpi across and 100 down; LowResFaxLandscape the other way round.
int LowResFax(const IMGSTRUCT* pImg);
int LowResFaxLandscape(const IMGSTRUCT* pImg);

// Palette entries; no bounds checks.
void SetImgColor(PALETTE* pPalette, int nIndex, int nRed, int nGreen, int nBlue);
void GetImgColor(const PALETTE* pPalette, int nIndex, int* pRed, int* pGreen, int* pBlue);
void SetRed(PALETTE* pPalette, int nIndex, int nValue);
void SetGreen(PALETTE* pPalette, int nIndex, int nValue);
void SetBlue(PALETTE* pPalette, int nIndex, int nValue);
int GetRed(const PALETTE* pPalette, int nIndex);
int GetGreen(const PALETTE* pPalette, int nIndex);
int GetBlue(const PALETTE* pPalette, int nIndex);
// Copies the image's palette length of entries into an image of at most 8 bits; deeper images
// are left alone.
void CopyImgPalette(IMGSTRUCT* pImg, const PALETTE* pPalette);

} // namespace vq
