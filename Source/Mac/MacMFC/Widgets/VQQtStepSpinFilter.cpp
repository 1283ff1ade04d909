/*
 * Registers two handlers, for wheel and key events, that call the spin box's own stepUp and
 * stepDown.
 */
#include "Mac/MacMFC/Widgets/VQQtStepSpinFilter.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractSpinBox>

namespace vq {

VQQtStepSpinFilter::VQQtStepSpinFilter(QAbstractSpinBox* pSpinBox, QObject* pParent) : LambdaEventFilter(pParent)
{
    // The filter's parent may differ from the spin box, so the filter can outlive it; QPointer
    // then turns null and the handlers decline the event.
    QPointer<QAbstractSpinBox> spinBox(pSpinBox);
    RegisterLambdaFilter(QEvent::Wheel, [spinBox](QObject*, QEvent* pEvent) {
        if (spinBox.isNull())
            return false;
        if (static_cast<QWheelEvent*>(pEvent)->angleDelta().y() > 0)
            spinBox->stepUp();
        else
            spinBox->stepDown();
        pEvent->accept();
        return true;
    });
    RegisterLambdaFilter(QEvent::KeyPress, [spinBox](QObject*, QEvent* pEvent) {
        if (spinBox.isNull())
            return false;
        switch (static_cast<QKeyEvent*>(pEvent)->key()) {
        case Qt::Key_Up:
            spinBox->stepUp();
            break;
        case Qt::Key_Down:
            spinBox->stepDown();
            break;
        default:
            // Other keys, digits for example, are reported as not handled, so that typing is left
            // alone.
            return false;
        }
        pEvent->accept();
        return true;
    });
}

} // namespace vq
