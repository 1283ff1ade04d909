/*
 * Sizes a sub-window's content as a share of the MDI area and activates its window when the mouse
 * enters.
 */
#include "Mac/MacMFC/View/VQQtMdiWidget.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace vq {

QSize VQQtMdiWidget::Ratio::Scale(const QSize& size) const
{
    return QSize(static_cast<int>(size.width() * width), static_cast<int>(size.height() * height));
}

VQQtMdiWidget::VQQtMdiWidget(QWidget* parent) : QWidget(parent) {}

QSize VQQtMdiWidget::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    auto* pSubWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (pSubWindow == nullptr || pSubWindow->mdiArea() == nullptr)
        return base;
    // With a ratio of 0.5 by 0.5, an area of 1001 by 700 gives 500 by 350; the base hint is the
    // lower bound for each side.
    return m_ratio.Scale(pSubWindow->mdiArea()->size()).expandedTo(base);
}

void VQQtMdiWidget::enterEvent(QEnterEvent* event)
{
    // With no active window and no focus widget the application is in the background, and hovering
    // must not activate it.
    if (QApplication::activeWindow() != nullptr || QApplication::focusWidget() != nullptr)
        activateWindow();
    QWidget::enterEvent(event);
}

} // namespace vq
