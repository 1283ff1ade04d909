/*
 * Checks the size hints of a list that grows with its rows and of a scroll area that asks for its
 * content's size, and how that area reacts to the wheel. The expected heights are computed from
 * the row height and frame width that the widget itself reports, so they hold for any style or
 * font.
 */
#include "Mac/MacMFC/Widgets/VQQtAutoSizeListWidget.h"
#include "Mac/MacMFC/Widgets/VQQtAutoSizeScrollArea.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

namespace vq::test {
namespace {

TEST(VQQtAutoSizeListWidget, FitsItsRowsUpToTheMaximum)
{
    VQQtAutoSizeListWidget list;
    EXPECT_EQ(list.sizeHint().height(), 0) << "no rows, no frame";
    EXPECT_EQ(list.minimumSizeHint().height(), 0);
    for (int i = 0; i < 6; ++i)
        list.addItem(QStringLiteral("Item %1").arg(i));
    // The row height can be measured only once the list has items; Qt reports -1 for a row that
    // does not exist.
    const int nRow = list.sizeHintForRow(0);
    ASSERT_GT(nRow, 0);
    const int nFrame = 2 * list.frameWidth();

    struct Case
    {
        int nMax;
        int nRows;
    };
    // The height follows the smaller of row count and maximum: six rows with a maximum of 10 give
    // 6, with 4 give 4. A maximum of 0 drops the frame height too, while the width stays the same.
    for (const Case& c : {Case{10, 6}, Case{4, 4}, Case{0, 0}}) {
        list.SetMaxItemsVisible(c.nMax);
        EXPECT_EQ(list.sizeHint().height(), c.nRows == 0 ? 0 : c.nRows * nRow + nFrame) << "max " << c.nMax;
        EXPECT_EQ(list.sizeHint().width(), list.sizeHintForColumn(0) + nFrame) << "max " << c.nMax;
    }
}

TEST(VQQtAutoSizeScrollArea, AsksForItsContentAndScrollsAlongItsOrientation)
{
    VQQtAutoSizeScrollArea area;
    EXPECT_EQ(area.GetOrientation(), Qt::Vertical);
    EXPECT_EQ(area.minimumSizeHint().height(), 0);
    area.SetOrientation(Qt::Horizontal);
    EXPECT_EQ(area.minimumSizeHint().width(), 0);

    auto* pContent = new QWidget;
    pContent->setFixedSize(1000, 40);
    area.setWidget(pContent);
    EXPECT_EQ(area.sizeHint(), pContent->sizeHint());

    // Content 1000 wide in an area 200 wide leaves the horizontal bar a range to move in.
    area.resize(200, 80);
    area.show();
    QScrollBar* pBar = area.horizontalScrollBar();
    ASSERT_GT(pBar->maximum(), 0);
    const int nBefore = pBar->value();
    // A plain vertical wheel turn moves the horizontal bar.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area.viewport(), &wheel);
    EXPECT_NE(pBar->value(), nBefore);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace vq::test
