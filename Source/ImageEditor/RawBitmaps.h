#pragma once
// Operations on the rows of raw bottom-up device-independent bitmaps (rowBytes a multiple of 4,
// pixels packed most significant bit first, row 0 at the lowest address): palette lengths, row
// and column shifts and the three-shear rotation built on them; the bitmap-transfer calls of the
// window system, which transfer nothing here; the scanner interface's fixed-point numbers.
//
// A row's padding mask is read in little-endian order over its last four bytes; its set bits
// are the row's padding bits.

#include "ImageEditor/ImgStruct.h"

#include <cstdint>

namespace vq {

// Only named by the transfer calls, which draw nothing; the imaging library links no drawing.
class CDC;
class CBitmap;

// Entries of the palette: the low 16 bits of biClrUsed, else 2, 16 or 256 for 1, 4 or 8 bits,
// else 0.
int DibNumColors(const tagBITMAPINFOHEADER* pHeader);
// The same for a 12-byte core header (bit count at offset 10, no colour count) or a longer one.
int DibNumColors(const void* pHeader);

// Shifts one row by nShift pixels, towards its end for a positive shift; pixels pushed past an
// end are lost. Vacated pixels are 0 at 8 bits and more and set bits below 8 bits, where the
// padding bits end set; at 8 bits and more they end clear.
void CopyBitsHorizontal(uint8_t* pRow, long nShift, long nBitsPerPixel, long nRowBytes, unsigned long nPaddingMask);
// Shifts one pixel column by nShift rows (positive: towards the top of the picture); vacated
// pixels are zero bytes at 8, 16 and 24 bits and set bits below 8. 32-bit columns stay as they
// are, so a 32-bit bitmap is sheared along its rows only.
void CopyBitsVertical(uint8_t* pBits, long nColumn, long nShift, long nBitsPerPixel, long nRows, long nRowBytes);
// Turns the bitmap's pixels in place about the centre of the same frame by three shears when
// bDoIt is non-zero (1), else does nothing (0). A positive angle turns clockwise on screen. The
// pixels are pBits, or those after the header and palette when null.
int RotateByAngle(tagBITMAPINFO** ppBitmap, double dDegrees, int bDoIt, uint8_t* pBits);

// The transfer calls answer 0 and touch neither device nor bitmap.
int StretchDIBits(CDC& dc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSource, int ySource,
                  int nSourceWidth, int nSourceHeight, const void* pBits, const tagBITMAPINFO* pInfo, unsigned nUsage,
                  uint32_t nRop);
int SetDIBits(CDC& dc, CBitmap& bitmap, unsigned nStart, unsigned nLines, const void* pBits, const tagBITMAPINFO* pInfo,
              unsigned nUsage);
int SetDIBits(CBitmap& bitmap, unsigned nStart, unsigned nLines, const void* pBits, const tagBITMAPINFO* pInfo,
              unsigned nUsage);
int GetDIBits(CDC& dc, CBitmap& bitmap, unsigned nStart, unsigned nLines, void* pBits, tagBITMAPINFO* pInfo,
              unsigned nUsage);

// A fixed-point number: the whole part, then a fraction in 1/65536.
struct TW_FIX32
{
    int16_t Whole;
    uint16_t Frac;
};

bool operator>(const TW_FIX32& a, const TW_FIX32& b);

} // namespace vq
