#pragma once
// A small white image with a device context painting on it, for tests that check drawn
// pixels. The context owns its painter, as a widget's painting context does; the image is
// readable while the context still paints.

#include "Mac/MacMFC/GDI/DC.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <memory>
#include <string>

namespace vq::test {

class PaintCanvas
{
public:
    static constexpr QRgb kWhite = 0xFFFFFFFF;

    PaintCanvas(int nWidth, int nHeight, CWnd* pWnd = nullptr)
        : m_image(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied)
    {
        m_image.fill(kWhite);
        m_pDC = std::make_unique<CDC>(pWnd, new QPainter(&m_image), nullptr);
    }

    CDC& DC() { return *m_pDC; }
    QPainter& Painter() { return *m_pDC->GetPainter(); }
    const QImage& Image() const { return m_image; }
    QRgb Pixel(int x, int y) const { return m_image.pixel(x, y); }
    bool IsInk(int x, int y) const { return m_image.pixel(x, y) != kWhite; }

    // The smallest rectangle holding every pixel that is not white; empty when none.
    QRect InkBounds() const
    {
        QRect bounds;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                if (IsInk(x, y))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    int InkCount() const
    {
        int nCount = 0;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                nCount += IsInk(x, y) ? 1 : 0;
        return nCount;
    }

    // Row y from x0 to x1 inclusive as '.' (white) and '#' (anything else), for messages.
    std::string Row(int y, int x0, int x1) const
    {
        std::string strRow;
        for (int x = x0; x <= x1; ++x)
            strRow += IsInk(x, y) ? '#' : '.';
        return strRow;
    }

private:
    QImage m_image;
    std::unique_ptr<CDC> m_pDC;
};

} // namespace vq::test
