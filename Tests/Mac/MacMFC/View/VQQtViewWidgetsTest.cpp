/*
 * Checks the Qt widgets that hold views: how the MDI area tiles its windows, how a child derives
 * its size hint from the area, and that a paint frame draws through its target window. Geometry is
 * compared exactly, and painting is checked by rendering into a white image and reading single
 * pixels.
 */
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/VQQtMdiWidget.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QMdiSubWindow>

#include <memory>
#include <vector>

namespace vq {
namespace {

// Fills its whole client with black.
class InkWnd : public CWnd
{
public:
    // The square is far larger than the 40 x 30 frame used below, so the sampled pixel is covered.
    void OnDraw(CDC* pDC) override
    {
        CBrush brush;
        brush.CreateSolidBrush(0x000000);
        const CRect rect(0, 0, 1000, 1000);
        pDC->FillRect(&rect, &brush);
    }
};

TEST(VQQtMdiArea, TilingSideBySideGivesEachVisibleWindowAnEqualShare)
{
    VQQtMdiArea area;
    area.resize(1000, 600);
    area.show();
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 4; ++i) {
        // The area becomes the owner of the windows and their widgets, so the test deletes none of
        // them.
        windows.push_back(area.addSubWindow(new QWidget));
        windows.back()->setGeometry(5, 5, 50, 50);
        windows.back()->show();
    }
    windows[2]->hide();

    area.TileVSubWindows();
    // Three visible windows share the width: 1000 / 3 = 333, with the last pixel column left over.
    // Window 3 takes the third place, because the hidden window 2 uses none.
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, 333, 600));
    EXPECT_EQ(windows[1]->geometry(), QRect(333, 0, 333, 600));
    EXPECT_EQ(windows[3]->geometry(), QRect(666, 0, 333, 600));
    EXPECT_EQ(windows[2]->geometry(), QRect(5, 5, 50, 50)) << "a hidden window keeps its place";

    area.TileHSubWindows();
    // Rows are 600 / 3 = 200 high, so the third visible window starts at 400.
    EXPECT_EQ(windows[3]->geometry(), QRect(0, 400, 1000, 200));

    area.SetTabbedView(true);
    EXPECT_FALSE(area.CanArrange());
    windows[0]->setGeometry(5, 5, 50, 50);
    // The geometry is read back rather than assumed, since the tabbed view may have its own say
    // about the size.
    const QRect tabbed = windows[0]->geometry();
    area.TileVSubWindows();
    EXPECT_EQ(windows[0]->geometry(), tabbed) << "tabbed view is not tiled";
}

TEST(VQQtMdiArea, NothingToArrangeWithoutVisibleWindows)
{
    VQQtMdiArea area;
    area.resize(800, 600);
    EXPECT_FALSE(area.CanArrange());
    QMdiSubWindow* pHidden = area.addSubWindow(new QWidget);
    pHidden->setGeometry(1, 2, 30, 40);
    pHidden->hide();
    // A hidden window is enough for CanArrange, yet tiling finds no visible one and has to cope
    // with a count of 0.
    EXPECT_TRUE(area.CanArrange());
    area.TileVSubWindows();
    EXPECT_EQ(pHidden->geometry(), QRect(1, 2, 30, 40));
}

TEST(VQQtMdiWidget, AsksForItsShareOfTheAreaOnlyInsideAnArea)
{
    VQQtMdiWidget loose;
    loose.SetSizeHintRatio(VQQtMdiWidget::Ratio{0.8, 0.8});
    // The qualified call goes past the override and gives the plain hint, which is what a widget
    // outside an area must return.
    EXPECT_EQ(loose.sizeHint(), loose.QWidget::sizeHint());

    VQQtMdiArea area;
    area.resize(1000, 500);
    auto* pWidget = new VQQtMdiWidget;
    pWidget->SetSizeHintRatio(VQQtMdiWidget::Ratio{0.8, 0.8});
    area.addSubWindow(pWidget);
    EXPECT_EQ(pWidget->sizeHint(), QSize(800, 400));
    // 101 x 0.5 = 50.5 and 99 x 0.25 = 24.75; both are cut down and not rounded.
    EXPECT_EQ((VQQtMdiWidget::Ratio{0.5, 0.25}.Scale(QSize(101, 99))), QSize(50, 24));
}

TEST(VQQtPaintFrame, PaintsOnlyWithATarget)
{
    VQQtPaintFrame frame;
    frame.resize(40, 30);
    frame.setFrameShape(QFrame::Box);
    QImage without(40, 30, QImage::Format_ARGB32);
    without.fill(Qt::white);
    // DrawChildren alone leaves out the window background, so the white fill stays wherever the
    // frame itself paints nothing.
    frame.render(&without, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(without.pixel(20, 15) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(without.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "not even the border without a target";

    InkWnd target;
    frame.SetTarget(&target);
    QImage with(40, 30, QImage::Format_ARGB32);
    with.fill(Qt::white);
    frame.render(&with, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(with.pixel(20, 15) & 0xFFFFFF, 0x000000u) << "the target's drawing";
}

} // namespace
} // namespace vq
