#pragma once
// Paints a score view with its page pictures and without, and compares the pixels: a state
// change that alters drawn pages without making the pictures stale shows as a difference,
// whose region the failure names.

#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

namespace vq::test {

class ScoreViewPaintCheck
{
public:
    explicit ScoreViewPaintCheck(CVelzaQuorn4View& view) : m_view(view) {}

    // The viewport as painted now, with or without the page pictures.
    QImage Paint(bool bCached) const
    {
        const bool bWas = CVelzaQuorn4View::IsPageCacheEnabled();
        CVelzaQuorn4View::SetPageCacheEnabled(bCached);
        auto* pArea = static_cast<VQQtScrollArea*>(m_view.m_hWnd);
        QImage image = pArea->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        CVelzaQuorn4View::SetPageCacheEnabled(bWas);
        return image;
    }

    // True when a cached paint (pictures made, then blitted again) equals an uncached one.
    bool Compare(const char* pszStep) const
    {
        Paint(true);
        const QImage cached = Paint(true);
        const QImage plain = Paint(false);
        if (cached.size() != plain.size()) {
            ADD_FAILURE() << pszStep << ": the two paints differ in size";
            return false;
        }
        QRect differing;
        for (int y = 0; y < cached.height(); ++y)
            for (int x = 0; x < cached.width(); ++x)
                if (cached.pixel(x, y) != plain.pixel(x, y))
                    differing |= QRect(x, y, 1, 1);
        if (differing.isEmpty())
            return true;
        ADD_FAILURE() << pszStep << ": cached and uncached paints differ in (" << differing.x() << ", " << differing.y()
                      << ") " << differing.width() << " x " << differing.height();
        return false;
    }

private:
    CVelzaQuorn4View& m_view;
};

} // namespace vq::test
