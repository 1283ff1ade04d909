#pragma once
// The ink of one laid-out symbol: its record drawn alone through the real drawing context on a
// page-sized picture, and the rectangle of the pixels it darkens.

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/ZAZStaff.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>

namespace vq::test {

// The page's picture (page: its rectangle on the layout, as DrawnPage gives it) holding only
// what draw paints, with the staff current.
inline QImage DrawnAlone(CScoreDC& dc, CZAZStaff* pStaff, const CRect& page, const std::function<void()>& draw)
{
    QImage alone(page.Width(), page.Height(), QImage::Format_Grayscale8);
    alone.fill(255);
    {
        CDC cdc(nullptr, new QPainter(&alone), nullptr);
        cdc.SetViewportOrg(CPoint(-page.left, -page.top));
        dc.BeginPainting(&cdc, true, true);
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        draw();
        dc.EndPainting();
    }
    return alone;
}

// The smallest rectangle around the picture's dark pixels; empty when there are none.
inline QRect InkRect(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x] < 160)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

} // namespace vq::test
