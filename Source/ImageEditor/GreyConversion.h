#pragma once
// Conversions between the pixel kinds of image records: grey to black and white at a threshold,
// black and white to grey, 24-bit, 32-bit and 16-bit images to 8-bit grey, and the in-place
// reductions built on them; the automatic threshold of scanned pages, the share of set bits of a
// black-and-white image and the composition of an image's placement.
//
// The two-record conversions fill an empty target record (its previous block, if any, is not
// freed) with the source's size and resolution in dots per inch; every other field starts as
// allocation leaves it. Source palettes are never consulted: byte values are used as they are.
// A source whose bit count is not the one a conversion reads is refused with -4 before any pixel
// is read.

#include "ImageEditor/ImgStruct.h"

#include <cstdint>

namespace vq {

// The threshold that OptimalThreshold answers for a record it cannot read.
constexpr unsigned char kUnreadableThreshold = 128;

// Black (a set bit) where the 8-bit source byte is below the threshold.
int GRAYToBINARY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource, unsigned char nThreshold);
// The split of the grey levels whose two-level image correlates best with the 8-bit source,
// plus 20 and at most 254: 20 to 254.
unsigned char OptimalThreshold(const IMGSTRUCT* pSource);
// Set bits become grey 0, clear bits 255.
int BINARYToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);
// The three bytes of a pixel averaged with equal weights, truncated.
int COLOR24ToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);
// The same on the first three bytes of each four.
int COLOR32ToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);
// The byte at the lower address of each 16-bit sample.
int GRAY16ToGRAY(IMGSTRUCT* pTarget, const IMGSTRUCT* pSource);
// The share (0 to 1) of set bits over the first max(1, width / 8) bytes of every row; not a
// number for an image without rows.
double ComputeBackgroundPercent(const IMGSTRUCT* pImg);
// In place, to black and white at the threshold: 0 unchanged, grey, 24, 32 and 16 bits. The
// record takes every field of the new image (its placement starts from zero). -1 with the record
// unchanged for another kind or a failed step.
int ReduceToBW(IMGSTRUCT* pImg, unsigned char nThreshold);
// In place, to 8-bit grey: 0, 1 unchanged, 24, 32 and 16 bits; -1 as ReduceToBW.
int ConvertImageToGray(IMGSTRUCT* pImg);
// A new heap grey record from a heap 24-bit record, which is freed (block and record) whatever
// happens; null on failure.
IMGSTRUCT* Color24ToGray(IMGSTRUCT* pImg);
// Exchanges red and blue of every pixel of a 24-bit image; the header's height, or -4 with the
// image unchanged for another bit count.
int RGBToBGR(IMGSTRUCT* pImg);
// Places the target in the source's frame moved by (dx, dy) and turned by dAngle radians; the
// target takes the source's placement word, which is the result.
uint32_t MultLinear(const IMGSTRUCT* pSource, IMGSTRUCT* pTarget, double dx, double dy, double dAngle);

} // namespace vq
