/*
 * Connects a view to Qt's scroll area: scroll-bar actions go out to a window's scroll handlers,
 * and paint events come in as OnDraw calls on the viewport. After Cleanup the view pointer is
 * null, and both setup and painting return early.
 */
#include "Mac/MacMFC/View/VQQtScrollArea.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/View.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

namespace vq {

VQQtScrollArea::VQQtScrollArea(QWidget* parent, CWnd* pView) : QAbstractScrollArea(parent), m_pView(pView)
{
    setViewport(new QWidget);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_InputMethodEnabled);
}

// Each call adds new connections, so a second call would deliver every scroll action twice.
void VQQtScrollArea::SetupScrollBars(CWnd* pTarget)
{
    if (m_pView == nullptr)
        return;
    // The lambdas keep this raw pointer, so the receiver must outlive the connections, which last
    // until the area or the control is destroyed.
    CWnd* pReceiver = pTarget != nullptr ? pTarget : m_pView;
    CScrollBar* pHorz = m_pView->GetScrollBarCtrl(0);
    CScrollBar* pVert = m_pView->GetScrollBarCtrl(1);
    if (pHorz != nullptr) {
        if (auto* pBar = qobject_cast<QScrollBar*>(pHorz->m_hWnd))
            setHorizontalScrollBar(pBar);
        QObject::connect(
            pHorz, &CScrollBar::scrollActionTriggered, this,
            [pReceiver](uint32_t nCode, uint32_t nPos, CScrollBar* pBar) { pReceiver->OnHScroll(nCode, nPos, pBar); });
    }
    if (pVert != nullptr) {
        if (auto* pBar = qobject_cast<QScrollBar*>(pVert->m_hWnd))
            setVerticalScrollBar(pBar);
        QObject::connect(
            pVert, &CScrollBar::scrollActionTriggered, this,
            [pReceiver](uint32_t nCode, uint32_t nPos, CScrollBar* pBar) { pReceiver->OnVScroll(nCode, nPos, pBar); });
    }
}

void VQQtScrollArea::paintEvent(QPaintEvent* event)
{
    if (m_pView == nullptr)
        return;
    // The painter must be opened on the viewport, because the paint event of a scroll area belongs
    // to it and not to the area itself.
    CDC dc(m_pView, new QPainter(viewport()), event);
    // Without the view's preparation the content would be drawn as if never scrolled.
    if (auto* pView = dynamic_cast<CView*>(m_pView))
        pView->OnPrepareDC(&dc, nullptr);
    m_pView->OnDraw(&dc);
}

// Keys and wheel are swallowed here, since the base class would move the scroll bars by itself.
void VQQtScrollArea::keyPressEvent(QKeyEvent*) {}

void VQQtScrollArea::wheelEvent(QWheelEvent*) {}

} // namespace vq
