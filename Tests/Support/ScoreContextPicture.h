#pragma once
// The top of a score's first page as the editing controller draws it, for pictures taken for
// review: in the program's own paper and ink colours, not in those of the test's settings.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Pagging/ScoreContext.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

namespace vq::test {

// A page of the controller drawn at the zoom, with its shadow, in the program's paper and ink
// colours; the page's rectangle on the layout is given back through pPageRect.
inline QImage DrawnPage(CScoreContext& context, double dZoom, int nPage, CRect* pPageRect = nullptr)
{
    context.SetZoom(dZoom);
    EXPECT_TRUE(context.Validate_Correct());
    const CRect page = context.GetDC().GetPageWithShadowRect(nPage);
    QImage image(std::max(1, page.Width()), std::max(1, page.Height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    CGProperties::getInstance().m_pApp = nullptr;
    {
        CDC dc(nullptr, new QPainter(&image), nullptr);
        dc.SetViewportOrg(CPoint(-page.left, -page.top));
        context.DrawScore(&dc, page);
    }
    CGProperties::getInstance().m_pApp = pSettings;
    if (pPageRect != nullptr)
        *pPageRect = page;
    return image;
}

// The first page at the zoom, cut to the given share of its height (3: its top third).
inline QImage FirstPageTop(CScoreContext& context, double dZoom, int nShare)
{
    const QImage page = DrawnPage(context, dZoom, 0);
    return page.copy(0, 0, page.width(), page.height() / nShare);
}

} // namespace vq::test
