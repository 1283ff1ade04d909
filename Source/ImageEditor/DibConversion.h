#pragma once
// Image records made from device-independent bitmaps. A bitmap with a palette makes a one-bit
// image whose set bits are black whatever the palette's order: when the palette's entry 0 is
// darker than entry 1 the image is inverted.

#include "ImageEditor/ImgStruct.h"

namespace vq {

// Fills the record from the packed bitmap in a movable-memory handle (VQ_LocalAlloc): 1, 4, 8,
// 24 and 32 bits. The record keeps the palette of its kind (an 8-bit source keeps its index
// values over a grey ramp); the resolution is rounded to whole dots per inch. -1 for another
// bit count, a size that is not positive, a bitmap shorter than its header says, or no memory.
int DIBToIMGSTRUCT(void* hDib, IMGSTRUCT* pImg);
// The same into a new heap record; null on failure.
IMGSTRUCT* DIBToIMG(void* hDib);
// A new heap record from a header, its palette (or null) and the pixel rows (rowSize x height
// bytes); 1, 4, 8, 16, 24 and 32 bits, resolution kept in dots per metre. Null for a null
// header or bits, another bit count, or no memory.
IMGSTRUCT* DibToImgC(const tagBITMAPINFOHEADER* pHeader, const PALETTE* pPalette, const uint8_t* pBits);
IMGSTRUCT* DibToImg(const tagBITMAPINFOHEADER* pHeader, const PALETTE* pPalette, const uint8_t* pBits);
// A heap record viewing the caller's packed bitmap, which must have a 40-byte header and a full
// palette (2 to the bit count entries up to 8 bits) and outlive the view. Null when memory runs
// out or the size is not positive. Free it with FreeImg_NoOwner.
IMGSTRUCT* DIBToIMG_NoOwner(tagBITMAPINFO* pDib);
// Frees the view record only.
void FreeImg_NoOwner(IMGSTRUCT* pImg);

} // namespace vq
