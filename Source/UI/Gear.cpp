/*
 * Reads one page of an image file through Qt and keeps it as packed one-bit rows. LoadImage drops
 * the old image first, then checks file, page and size before it converts and copies, so a failed
 * load leaves no pixels and only the error code tells why.
 */
#include "UI/Gear.h"

#include "Mac/MacMFC/GDI/Bitmap.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <cmath>

namespace vq {

namespace {

constexpr double kInchesPerMetre = 39.3701;

int DotsPerInch(int nDotsPerMetre)
{
    // Rounds to whole dots: 11811 dots per metre gives 300. A file without a resolution gives 0
    // and gets 72.
    const int nDpi = static_cast<int>(std::lround(nDotsPerMetre / kInchesPerMetre));
    return nDpi > 0 ? nDpi : 72;
}

} // namespace

void CGear::DeleteImage()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_nWidth = m_nHeight = 0;
    m_nDpiX = m_nDpiY = 72;
}

int CGear::LoadImage(const std::string& strFile, int nPage, int)
{
    DeleteImage();
    const auto fail = [this](LoadError error) {
        m_error = error;
        return static_cast<int>(error);
    };
    QImageReader reader(QString::fromStdString(strFile));
    if (!reader.canRead())
        return fail(QFile::exists(QString::fromStdString(strFile)) ? LoadError::NotAnImage : LoadError::CannotOpen);
    // Pages count from 1 but the reader counts from 0. Page 1 needs no jump, so formats that
    // cannot jump still load.
    if (nPage < 1 || (nPage > 1 && !reader.jumpToImage(nPage - 1)))
        return fail(LoadError::NoSuchPage);
    const QSize size = reader.size();
    // Checked before decoding, so an oversized page costs no memory. Not every format reports its
    // size beforehand, hence the second check on the decoded image.
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        return fail(LoadError::TooLarge);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(LoadError::NotAnImage);
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        return fail(LoadError::TooLarge);
    // One bit a pixel with white as 1, whatever the file held.
    const QImage mono = image.convertToFormat(QImage::Format_Mono, QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                              Qt::ThresholdDither);
    const int nRowSize = CBitmap::Mac_GetBitmap1RowSize(mono.width());
    // Bytes that carry pixels, without the row padding: 10 pixels take 2 bytes.
    const auto nBytes = static_cast<size_t>((mono.width() + 7) / 8);
    m_rows.assign(static_cast<size_t>(nRowSize) * static_cast<size_t>(mono.height()), 0);
    // The conversion keeps the colour table it was given, so index 1 is white; checked all the same.
    const bool bWhiteIsOne = mono.color(1) == qRgb(255, 255, 255);
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* pLine = mono.constScanLine(y);
        uint8_t* pRow = m_rows.data() + static_cast<size_t>(mono.height() - 1 - y) * static_cast<size_t>(nRowSize);
        for (size_t i = 0; i < nBytes; ++i)
            pRow[i] = bWhiteIsOne ? pLine[i] : static_cast<uint8_t>(~pLine[i]);
    }
    m_nWidth = mono.width();
    m_nHeight = mono.height();
    m_nDpiX = DotsPerInch(image.dotsPerMeterX());
    m_nDpiY = DotsPerInch(image.dotsPerMeterY());
    m_error = LoadError::None;
    return 0;
}

} // namespace vq
