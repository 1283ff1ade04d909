/*
 * Sizes a scroll area by its content along one orientation and hands each wheel event to that
 * orientation's scroll bar.
 */
#include "Mac/MacMFC/Widgets/VQQtAutoSizeScrollArea.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

namespace vq {

VQQtAutoSizeScrollArea::VQQtAutoSizeScrollArea(QWidget* pParent) : QScrollArea(pParent) {}

void VQQtAutoSizeScrollArea::SetOrientation(Qt::Orientation orientation)
{
    // The minimum size depends on the orientation, so layouts are told to ask again.
    m_orientation = orientation;
    updateGeometry();
}

Qt::Orientation VQQtAutoSizeScrollArea::GetOrientation() const
{
    return m_orientation;
}

QSize VQQtAutoSizeScrollArea::sizeHint() const
{
    if (const QWidget* pContent = widget())
        return pContent->sizeHint();
    return QScrollArea::sizeHint();
}

QSize VQQtAutoSizeScrollArea::minimumSizeHint() const
{
    // Only the scrolling direction gives up its minimum; the other keeps QScrollArea's.
    QSize size = QScrollArea::minimumSizeHint();
    if (m_orientation == Qt::Horizontal)
        size.setWidth(0);
    else
        size.setHeight(0);
    return size;
}

void VQQtAutoSizeScrollArea::wheelEvent(QWheelEvent* pEvent)
{
    QScrollBar* pBar = m_orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Sent synchronously, so the event stays owned by the caller.
    QCoreApplication::sendEvent(pBar, pEvent);
}

} // namespace vq
