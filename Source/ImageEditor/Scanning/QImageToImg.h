#pragma once
// A QImage turned into a raster image record: the pixels are taken over byte for byte with the
// rows turned round, so no format, bit order or channel order is converted. The image is
// changed: it is left as its own top-to-bottom mirror, also when the conversion fails.

class QImage;

namespace vq {

struct IMGSTRUCT;

// Fills an empty record; 0, or -1 for a depth without pixel kind (0, 64, 128) or when memory
// runs out.
int QImageToIMGSTRUCT(QImage& image, IMGSTRUCT* pImg);
// A new heap record owned by the caller, or null.
IMGSTRUCT* QImageToIMG(QImage& image);

} // namespace vq
