/*
 * Binds a CProgressCtrl to a QProgressBar and checks which calls change the bar, which leave it
 * alone, and that its signals still get out.
 */
#include "Mac/MacMFC/Controls/ProgressCtrl.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QWidget>

namespace vq::test_progress {

TEST(ProgressCtrlTest, PositionAndRangeGoToTheBar)
{
    QWidget form;
    auto* pBar = new QProgressBar(&form);
    CWnd::SetControlID(pBar, 1, 0);
    QSignalSpy valueChanged(pBar, &QProgressBar::valueChanged);
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Attach(pBar));
    progress.SetRange(0, 50);
    EXPECT_EQ(pBar->maximum(), 50);
    EXPECT_EQ(progress.SetPos(20), 1);
    EXPECT_EQ(progress.GetPos(), 20);
    // The maximum is 50, so 80 is dropped and not clamped: the position stays 20, while the return
    // value is 1 as for an accepted position.
    EXPECT_EQ(progress.SetPos(80), 1);
    EXPECT_EQ(progress.GetPos(), 20) << "Qt ignores a value outside the range";
    EXPECT_EQ(progress.StepIt(), 0);
    EXPECT_EQ(progress.OffsetPos(5), 0);
    EXPECT_EQ(progress.GetPos(), 20);
    progress.SetRange32(-10, 10);
    EXPECT_EQ(pBar->minimum(), -10);
    EXPECT_GE(valueChanged.count(), 1) << "the progress bar's setters do not block";
    progress.Detach();

    tagRECT rect{0, 0, 10, 10};
    CProgressCtrl created;
    EXPECT_FALSE(created.Create(0, rect, nullptr, 1));
}

} // namespace vq::test_progress
