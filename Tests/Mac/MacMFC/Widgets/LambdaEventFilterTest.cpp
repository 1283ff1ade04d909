/*
 * Sends Qt events through two event filters: one calls a function registered for the event type,
 * the other turns wheel and arrow keys into single steps of a spin box. The events go through
 * sendEvent, so the effect can be checked right after each call.
 */
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Widgets/VQQtStepSpinFilter.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QWidget>

#include <functional>

namespace vq::test_lambdafilter {

TEST(LambdaEventFilter, FirstCallbackOfATypeStaysAndAnswers)
{
    LambdaEventFilter filter;
    int nFirst = 0;
    // The comma expression counts the call and then answers true, which tells Qt that the event is
    // dealt with.
    EXPECT_TRUE(filter.RegisterLambdaFilter(QEvent::User, [&](QObject*, QEvent*) { return ++nFirst, true; }));
    EXPECT_FALSE(filter.RegisterLambdaFilter(QEvent::User, [](QObject*, QEvent*) { return false; }));
    // An empty function is refused. If it were stored, the event sent at the end would call it and
    // throw std::bad_function_call.
    EXPECT_FALSE(filter.RegisterLambdaFilter(QEvent::Type(QEvent::User + 1), std::function<bool(QObject*, QEvent*)>()));

    QWidget widget;
    widget.installEventFilter(&filter);
    QEvent user(QEvent::User);
    QApplication::sendEvent(&widget, &user);
    EXPECT_EQ(nFirst, 1);
    QEvent other(QEvent::Type(QEvent::User + 1));
    QApplication::sendEvent(&widget, &other); // no callback: goes on unfiltered
    EXPECT_EQ(nFirst, 1);
}

TEST(VQQtStepSpinFilter, WheelAndArrowKeysStepByOne)
{
    QSpinBox spin;
    spin.setRange(0, 100);
    spin.setValue(50);
    VQQtStepSpinFilter filter(&spin, nullptr);
    spin.installEventFilter(&filter);

    struct Case
    {
        QPoint angleDelta;
        int nExpected;
    };
    // The value carries on from case to case. Only the sign of the delta counts: -360 is three
    // notches but moves 51 to 50. A sideways delta of 120 steps down, to 49.
    const Case cases[] = {{QPoint(0, 120), 51}, {QPoint(0, -360), 50}, {QPoint(120, 0), 49}};
    for (const Case& c : cases) {
        QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), c.angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&spin, &wheel);
        EXPECT_EQ(spin.value(), c.nExpected) << c.angleDelta.x() << "," << c.angleDelta.y();
    }
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&spin, &up);
    EXPECT_EQ(spin.value(), 50);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&spin, &down);
    EXPECT_EQ(spin.value(), 49);
}

} // namespace vq::test_lambdafilter
