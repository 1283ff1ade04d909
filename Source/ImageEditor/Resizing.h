#pragma once
// Size and area operations on image records: black-and-white images reduced to smaller grey
// images (half size through a table, any size by counting boxes), the resizes built on that,
// area extraction and cropping, copying one black-and-white image into another, erasing a
// rectangle and the blank-image test.
//
// The reductions expect a 1-bit source and do not check its kind; a destination size below one
// pixel (halving a 1-pixel-wide or high image among them) is refused by the allocation with -4.
// The half-size table is built once per process; a reduction runs on one thread at a time.

#include "ImageEditor/ImgStruct.h"

namespace vq {

// Grey of half the width and height (integer halves), each pixel the level of a 2 x 2 block:
// 0, 63, 127, 191 or 255 for 0 to 4 white pixels.
int BWHalfSizeToGrayscale(IMGSTRUCT* pDest, const IMGSTRUCT* pSource);
// Grey of nWidth x nHeight, each pixel 255 less the black share of its box times 255; boxes are
// at least one pixel, so enlarging repeats pixels. -1 when working memory runs out.
int ShrinkBWToGrayscale(IMGSTRUCT* pDest, const IMGSTRUCT* pSource, int nWidth, int nHeight);
IMGSTRUCT* ShrinkImg(const IMGSTRUCT* pImg, int nWidth, int nHeight);
// Half size, at half the resolution in dots per inch.
IMGSTRUCT* HalfSizeImg(const IMGSTRUCT* pImg);
// 1 bit: reduced and thresholded back at the reduction's optimal threshold (1 bit). 8 bits:
// thresholded at the source's optimal threshold and reduced (grey). Null for other bit counts.
IMGSTRUCT* ResizeImg(const IMGSTRUCT* pImg, int nWidth, int nHeight);
// Reduced to grey at the size, then black below the threshold: a 1-bit record, or null.
IMGSTRUCT* ResizeImgWithThreshold(const IMGSTRUCT* pImg, int nWidth, int nHeight, unsigned char nThreshold);
// The area, its width and height cut at the image's edges; null when nothing of it lies inside.
IMGSTRUCT* ExtractImgArea(const IMGSTRUCT* pImg, int x, int y, int nWidth, int nHeight);
// Fills the target with the area, which must lie inside the source; 1 bit, grey, 16, 24 and
// 32 bits. -4 for an area past an edge or another kind. The target's placement is the source's
// moved by (-x, -y).
int Crop(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, int x, int y, int nWidth, int nHeight);
// Puts the source's top-left pixel at (x, y) of the destination, both 1 bit (else -1). With
// bCombine a white source pixel whitens and a black one keeps the destination pixel. Pixels
// outside the destination are not written.
int CopyImgTo(IMGSTRUCT* pDest, const IMGSTRUCT* pSource, int x, int y, bool bCombine);
// Sets (nValue non-zero, black) or clears the rectangle's pixels inside a 1-bit image (else -1).
int EraseRectWith(IMGSTRUCT* pImg, int x, int y, int nWidth, int nHeight, int nValue);
// 1 when every pixel equals the top-left one; 0 when not, for a bit count other than 1, 4, 8,
// 16, 24 or 32, and for a null record.
int IsImgErased(const IMGSTRUCT* pImg);

} // namespace vq
