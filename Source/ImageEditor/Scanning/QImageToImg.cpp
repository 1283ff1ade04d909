#include "ImageEditor/Scanning/QImageToImg.h"

#include "ImageEditor/ImgStruct.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vq {

namespace {

// The record's kind for a picture's depth: the library's kind of that bit count, but for 4 bits,
// which no picture has.
int KindOfDepth(int nDepth)
{
    return nDepth == 4 ? -1 : ImgKindOfBitCount(nDepth);
}

int Brightness(QRgb colour)
{
    return qRed(colour) + qGreen(colour) + qBlue(colour);
}

} // namespace

int QImageToIMGSTRUCT(QImage& image, IMGSTRUCT* pImg)
{
    image = image.mirrored(false, true);
    const int nWidth = image.width();
    const int nHeight = image.height();
    const int nDepth = image.depth();
    std::vector<QRgb> colours;
    for (QRgb colour : image.colorTable())
        colours.push_back(colour & 0xFFFFFFu);

    const int nKind = KindOfDepth(nDepth);
    if (nKind < 0 || pImg == nullptr)
        return -1;
    if (AllocImgstruct(pImg, nHeight, nWidth, nKind) != 0)
        return -1;
    SetXres_DPM(pImg, image.dotsPerMeterX());
    SetYres_DPM(pImg, image.dotsPerMeterY());

    // Row by row: an image made over a caller's buffer may have a longer or shorter stride
    // than the record, and copying rowSize x height bytes in one go would read past it. Only
    // the pixels' bytes are copied: the padding at the end of an image's row is whatever its
    // memory held, and the record's padding stays zero.
    const int nRowSize = GetRowSize(pImg);
    const auto nImageStride = static_cast<int>(image.bytesPerLine());
    const int nPixelBytes = static_cast<int>((int64_t{nWidth} * nDepth + 7) / 8);
    const int nCopy = std::min({nRowSize, nImageStride, nPixelBytes});
    const uchar* pSource = std::as_const(image).bits();
    uint8_t* pDest = GetBitmap(pImg);
    for (int row = 0; row < nHeight; ++row) {
        uint8_t* pDestRow = pDest + static_cast<ptrdiff_t>(row) * nRowSize;
        std::memcpy(pDestRow, pSource + static_cast<ptrdiff_t>(row) * nImageStride, static_cast<size_t>(nCopy));
        std::memset(pDestRow + nCopy, 0, static_cast<size_t>(nRowSize - nCopy));
    }

    if (colours.size() >= 2 && nDepth != 8 && Brightness(colours[0]) < Brightness(colours[1]))
        Invert(pImg);
    return 0;
}

IMGSTRUCT* QImageToIMG(QImage& image)
{
    IMGSTRUCT* pImg = CreateImg();
    if (pImg == nullptr)
        return nullptr;
    if (QImageToIMGSTRUCT(image, pImg) < 0) {
        FreeImg(pImg);
        return nullptr;
    }
    return pImg;
}

} // namespace vq
