#include "Mac/MacMFC/View/VQQtPaintFrame.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtGui/QPainter>

namespace vq {

VQQtPaintFrame::VQQtPaintFrame(QWidget* parent) : QFrame(parent, Qt::WindowFlags()) {}

void VQQtPaintFrame::paintEvent(QPaintEvent* event)
{
    if (m_pTarget == nullptr)
        return;
    {
        // The context owns the painter and ends it when it goes.
        CDC dc(m_pTarget, new QPainter(this), event);
        m_pTarget->OnDraw(&dc);
    }
    QFrame::paintEvent(event);
}

} // namespace vq
