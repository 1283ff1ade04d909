/*
 * Checks a CSliderCtrl against the QSlider beneath it, either looked up on a form by the fixture
 * or made by CreateEx. Changes made through the wrapper must reach the widget without any signal,
 * while actions on the widget must be reported once with a scroll code and the current position.
 * Operations that have no counterpart in Qt give fixed empty answers.
 */
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

namespace vq::test_slider {

class SliderCtrlTest : public ::testing::Test
{
protected:
    SliderCtrlTest()
    {
        m_parent.Attach(&m_parentWidget);
        m_pWidget = new QSlider(Qt::Horizontal, &m_parentWidget);
        m_pWidget->setRange(0, 100);
        CWnd::SetControlID(m_pWidget, 7, 0);
        // The lookup needs the id set just above. The cast gives null for a wrapper of another
        // class, so each test asserts the pointer before using it.
        m_pSlider = dynamic_cast<CSliderCtrl*>(m_parent.GetDlgItem(7));
    }
    ~SliderCtrlTest() override { m_parent.Detach(); }

    QWidget m_parentWidget;
    CWnd m_parent;
    QSlider* m_pWidget;
    CSliderCtrl* m_pSlider;
};

TEST_F(SliderCtrlTest, ProgrammaticChangesEmitNothing)
{
    ASSERT_NE(m_pSlider, nullptr);
    QSignalSpy actionSpy(m_pSlider, &CSliderCtrl::sliderActionTriggered);
    QSignalSpy valueSpy(m_pWidget, &QAbstractSlider::valueChanged);
    QSignalSpy rangeSpy(m_pWidget, &QAbstractSlider::rangeChanged);

    m_pSlider->SetRange(-10, 10);
    EXPECT_EQ(m_pSlider->GetRangeMin(), -10);
    EXPECT_EQ(m_pSlider->GetRangeMax(), 10);
    // Each end is moved by itself and must leave the other one as it was.
    m_pSlider->SetRangeMin(-5);
    m_pSlider->SetRangeMax(5);
    int nMin = 0;
    int nMax = 0;
    m_pSlider->GetRange(nMin, nMax);
    EXPECT_EQ(nMin, -5);
    EXPECT_EQ(nMax, 5);
    m_pSlider->SetPos(3);
    EXPECT_EQ(m_pSlider->GetPos(), 3);
    m_pSlider->SetPos(40);
    EXPECT_EQ(m_pSlider->GetPos(), 5); // clamped
    EXPECT_EQ(m_pSlider->SetPageSize(10), 1);
    EXPECT_EQ(m_pWidget->pageStep(), 10);
    EXPECT_EQ(m_pSlider->GetPageSize(), 1);

    EXPECT_EQ(actionSpy.count(), 0);
    EXPECT_EQ(valueSpy.count(), 0);
    EXPECT_EQ(rangeSpy.count(), 0);
    // A block left in place would also silence the user's later moves.
    EXPECT_FALSE(m_pWidget->signalsBlocked());
}

TEST_F(SliderCtrlTest, ValueFollowsTheThumbAtOnce)
{
    ASSERT_NE(m_pSlider, nullptr);
    // Without tracking, Qt moves the thumb but keeps the old value until the release. A handler
    // asking for the position during a drag would then read 0 and not 30.
    m_pWidget->setTracking(false);
    QSignalSpy actionSpy(m_pSlider, &CSliderCtrl::sliderActionTriggered);
    QSignalSpy valueSpy(m_pWidget, &QAbstractSlider::valueChanged);
    int nPosSeenByHandler = -1;
    QObject::connect(m_pSlider, &CSliderCtrl::sliderActionTriggered, m_pWidget,
                     [&](uint32_t, uint32_t, CSliderCtrl* pSlider) { nPosSeenByHandler = pSlider->GetPos(); });

    m_pWidget->setSliderDown(true);
    m_pWidget->setSliderPosition(30);
    // The explicit action stands for the drag step, since moving the thumb without tracking
    // triggers none.
    m_pWidget->triggerAction(QAbstractSlider::SliderMove);

    ASSERT_EQ(actionSpy.count(), 1);
    EXPECT_EQ(actionSpy[0][0].toUInt(), kSbThumbTrack);
    EXPECT_EQ(actionSpy[0][1].toUInt(), 30u);
    EXPECT_EQ(nPosSeenByHandler, 30);
    // The value was brought up to the thumb silently, so the handler sees 30 although valueChanged
    // was never emitted.
    EXPECT_EQ(valueSpy.count(), 0);
}

TEST_F(SliderCtrlTest, WindowsOnlyOperationsAnswerNothing)
{
    ASSERT_NE(m_pSlider, nullptr);
    // Nonzero start values show that GetSelection really writes the zeros.
    int nMin = 4;
    int nMax = 9;
    m_pSlider->GetSelection(nMin, nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 0);
    EXPECT_EQ(m_pSlider->GetLineSize(), 0);
    EXPECT_EQ(m_pSlider->GetNumTics(), 0u);
    EXPECT_EQ(m_pSlider->GetTicArray(), nullptr);
    EXPECT_EQ(m_pSlider->GetBuddy(), nullptr);
    EXPECT_EQ(m_pSlider->SetBuddy(&m_parent), nullptr);
    EXPECT_EQ(m_pSlider->GetToolTips(), nullptr);
}

TEST_F(SliderCtrlTest, CreateMakesAVerticalSliderAtHalfway)
{
    CSliderCtrl slider;
    // The style is 0 and the rectangle is wider than high, yet the slider comes out vertical, with
    // range 0 to 100 and value 50. The extended style is kept and can be read back.
    ASSERT_TRUE(slider.CreateEx(0x0200, 0, CRect(0, 0, 100, 20), &m_parent, 8));
    auto* pWidget = qobject_cast<QSlider*>(slider.m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->orientation(), Qt::Vertical);
    EXPECT_EQ(pWidget->minimum(), 0);
    EXPECT_EQ(pWidget->maximum(), 100);
    EXPECT_EQ(pWidget->value(), 50);
    EXPECT_EQ(slider.GetExStyle() & 0x0200u, 0x0200u);
    ControlID identity;
    ASSERT_EQ(GetControlID(pWidget, &identity), 0);
    EXPECT_EQ(identity.kind, kControlKindSlider);

    // One connection only: each action is reported once.
    QSignalSpy spy(&slider, &CSliderCtrl::sliderActionTriggered);
    pWidget->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toUInt(), kSbBottom);
    EXPECT_EQ(spy[0][1].toUInt(), 100u);
}

} // namespace vq::test_slider
