/*
 * Cuts a byte string into one to three equal frames, adds them to one page, and checks that a
 * refusal carries an error text and that an accepted page gives an image and a record of the
 * page's own size.
 */
#include "ImageEditor/Scanning/ScanFramesFuzzEntry.h"

#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Scanning/QImageToImg.h"
#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace vq::test {

namespace {

constexpr size_t kHeaderSize = 7;

} // namespace

bool FuzzScanFrames(const uint8_t* pData, size_t nSize)
{
    using ImageData = CScannerDeviceManagerPimplSane::ImageData;
    if (nSize < kHeaderSize)
        return true;
    ImageData::Frame frame;
    // The remainder keeps the format within 0 to 4; a byte of 7 gives 2.
    frame.format = static_cast<ImageData::Frame::Format>(pData[0] % 5);
    frame.depth = pData[1];
    frame.pixelsPerLine = pData[2] | (pData[3] << 8);
    frame.bytesPerLine = pData[4] | (pData[5] << 8);
    const int nFrames = 1 + pData[6] % 3;
    // The division drops what does not fit: 12 bytes with pData[6] = 1 leave 5 for two frames, so
    // each gets 2 and the last byte goes unused.
    const auto nShare = static_cast<qsizetype>((nSize - kHeaderSize) / static_cast<size_t>(nFrames));

    ImageData data;
    for (int i = 0; i < nFrames; ++i) {
        const QByteArray raw(reinterpret_cast<const char*>(pData + kHeaderSize) + i * nShare, nShare);
        CString error;
        if (!data.AddFrame(frame, raw, error))
            return !error.IsEmpty();
    }
    QImage image = data.CreateImage();
    if (data.m_height == 0)
        return image.isNull();
    if (image.isNull() || image.width() != frame.pixelsPerLine || image.height() != data.m_height)
        return false;
    IMGSTRUCT* pImg = QImageToIMG(image);
    const bool bSized = pImg != nullptr && GetWidth(pImg) == data.m_width && GetHeight(pImg) == data.m_height
                        && GetRowSize(pImg) == data.m_bytesPerRow;
    if (pImg != nullptr)
        FreeImg(pImg);
    return bSized;
}

} // namespace vq::test
