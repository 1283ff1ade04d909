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

// The two pictures side by side, or the first above the second, on white.
inline QImage Joined(const QImage& first, const QImage& second, bool bAbove = false)
{
    QImage both(bAbove ? qMax(first.width(), second.width()) : first.width() + second.width(),
                bAbove ? first.height() + second.height() : qMax(first.height(), second.height()),
                QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, first);
        painter.drawImage(bAbove ? 0 : first.width(), bAbove ? first.height() : 0, second);
    }
    return both;
}

// Writes the two pictures side by side, on white, as PNG.
inline bool SaveSideBySide(const QImage& left, const QImage& right, const QString& strPath)
{
    return Joined(left, right).save(strPath, "PNG");
}

} // namespace vq::test
