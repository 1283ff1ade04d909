#pragma once
// Pictures for review: tests that take one write it to the file VQ_SCREENSHOT names and skip
// when it names none.

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace vq::test {

// Empty when VQ_SCREENSHOT is unset or empty.
inline QString ScreenshotPath()
{
    return qEnvironmentVariable("VQ_SCREENSHOT");
}

// Writes the two pictures side by side, on white, as PNG.
inline bool SaveSideBySide(const QImage& left, const QImage& right, const QString& strPath)
{
    QImage both(left.width() + right.width(), qMax(left.height(), right.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, left);
        painter.drawImage(left.width(), 0, right);
    }
    return both.save(strPath, "PNG");
}

} // namespace vq::test
