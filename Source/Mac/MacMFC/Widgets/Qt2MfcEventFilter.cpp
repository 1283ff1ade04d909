#include "Mac/MacMFC/Widgets/Qt2MfcEventFilter.h"

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/Converter.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Widgets/VQQtInputEvents.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QMoveEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>
#include <memory>

namespace vq {

namespace {

// The repeat count of a key message has 15 bits.
constexpr int kRepeatCountMask = 0x7FFF;

CPoint RoundedPoint(const QPointF& point)
{
    return CPoint(Qt2MfcEventFilter::RoundCoordinate(point.x()), Qt2MfcEventFilter::RoundCoordinate(point.y()));
}

} // namespace

Qt2MfcEventFilter::Qt2MfcEventFilter(CWnd* pTarget) : m_pTarget(pTarget) {}

Qt2MfcEventFilter::~Qt2MfcEventFilter() = default;

void Qt2MfcEventFilter::RegisterEvents(const std::vector<int>& types)
{
    m_registeredTypes.insert(types.begin(), types.end());
}

bool Qt2MfcEventFilter::IsRegistered(int nType) const
{
    return m_registeredTypes.count(nType) != 0;
}

void Qt2MfcEventFilter::SetTarget(CWnd* pTarget)
{
    m_pTarget = pTarget;
}

void Qt2MfcEventFilter::SetInstalledOn(QWidget* pWidget)
{
    m_installedOn = pWidget;
}

QWidget* Qt2MfcEventFilter::GetInstalledOn() const
{
    return m_installedOn.data();
}

uint32_t Qt2MfcEventFilter::KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t nFlags = 0;
    if (buttons & Qt::LeftButton)
        nFlags |= kMkLButton;
    if (buttons & Qt::RightButton)
        nFlags |= kMkRButton;
    if (buttons & Qt::MiddleButton)
        nFlags |= kMkMButton;
    if (modifiers & Qt::ShiftModifier)
        nFlags |= kMkShift;
    // Ctrl keeps its meaning for the shortcuts and clicks that test it; Meta is the key of the
    // Control-click emulation.
    if (modifiers & Qt::ControlModifier)
        nFlags |= kMkControl;
    if (modifiers & Qt::MetaModifier)
        nFlags |= kMkMeta;
    return nFlags;
}

int32_t Qt2MfcEventFilter::RoundCoordinate(double dValue)
{
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (std::isnan(dValue))
        return 0;
    const double dRounded = std::round(dValue);
    if (dRounded <= kMin)
        return std::numeric_limits<int32_t>::min();
    if (dRounded >= kMax)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(dRounded);
}

void Qt2MfcEventFilter::OnMouseButtonPress(QMouseEvent* pEvent)
{
    const uint32_t nFlags = KeyFlags(pEvent->buttons(), pEvent->modifiers());
    const CPoint point = RoundedPoint(pEvent->position());
    switch (pEvent->button()) {
    case Qt::LeftButton:
        m_pTarget->OnLButtonDown(nFlags, point);
        break;
    case Qt::RightButton:
        if (pEvent->modifiers() & Qt::MetaModifier) {
            // A Control-click: the window sees a left click that is released at once.
            m_pTarget->OnLButtonDown(nFlags | kMkMeta, point);
            PostControlClickRelease(nFlags | kMkMeta, point.x, point.y);
        } else {
            m_pTarget->OnRButtonDown(nFlags, point);
        }
        break;
    case Qt::MiddleButton:
        m_pTarget->OnMButtonDown(nFlags, point);
        break;
    default:
        break;
    }
}

void Qt2MfcEventFilter::OnMouseButtonRelease(QMouseEvent* pEvent)
{
    const uint32_t nFlags = KeyFlags(pEvent->buttons(), pEvent->modifiers());
    const CPoint point = RoundedPoint(pEvent->position());
    switch (pEvent->button()) {
    case Qt::LeftButton:
        m_pTarget->OnLButtonUp(nFlags, point);
        break;
    case Qt::RightButton:
        m_pTarget->OnRButtonUp(nFlags, point);
        break;
    case Qt::MiddleButton:
        m_pTarget->OnMButtonUp(nFlags, point);
        break;
    default:
        break;
    }
}

void Qt2MfcEventFilter::OnMouseButtonDblClick(QMouseEvent* pEvent)
{
    const uint32_t nFlags = KeyFlags(pEvent->buttons(), pEvent->modifiers());
    const CPoint point = RoundedPoint(pEvent->position());
    switch (pEvent->button()) {
    case Qt::LeftButton:
        m_pTarget->OnLButtonDblClk(nFlags, point);
        break;
    case Qt::RightButton:
        m_pTarget->OnRButtonDblClk(nFlags, point);
        break;
    case Qt::MiddleButton:
        m_pTarget->OnMButtonDblClk(nFlags, point);
        break;
    default:
        break;
    }
}

void Qt2MfcEventFilter::OnMouseMove(QMouseEvent* pEvent)
{
    m_pTarget->OnMouseMove(KeyFlags(pEvent->buttons(), pEvent->modifiers()), RoundedPoint(pEvent->position()));
}

void Qt2MfcEventFilter::OnWheel(QWheelEvent* pEvent)
{
    const uint32_t nFlags = KeyFlags(pEvent->buttons(), pEvent->modifiers());
    const CPoint point = RoundedPoint(pEvent->globalPosition());
    const QPoint delta = pEvent->angleDelta();
    // A diagonal scroll reaches the window as two calls, the horizontal one first. The
    // handler may let go of the window in between.
    if (delta.x() != 0 && m_pTarget != nullptr)
        m_pTarget->OnMouseWheel(nFlags | kMkHorizontal, static_cast<int16_t>(delta.x()), point);
    if (delta.y() != 0 && m_pTarget != nullptr)
        m_pTarget->OnMouseWheel(nFlags, static_cast<int16_t>(delta.y()), point);
}

void Qt2MfcEventFilter::OnKeyPress(QKeyEvent* pEvent)
{
    m_pTarget->OnKeyDown(CConverter::WinKeyFromQtKey(pEvent->key()),
                         static_cast<uint32_t>(pEvent->count() & kRepeatCountMask), 0);
}

void Qt2MfcEventFilter::OnKeyRelease(QKeyEvent* pEvent)
{
    m_pTarget->OnKeyUp(CConverter::WinKeyFromQtKey(pEvent->key()),
                       static_cast<uint32_t>(pEvent->count() & kRepeatCountMask), 0);
}

void Qt2MfcEventFilter::OnChar(VQQtCharEvent* pEvent)
{
    // One call per code point, so that a character beyond the basic plane arrives whole.
    for (char32_t nCodePoint : pEvent->GetText().toUcs4()) {
        if (m_pTarget == nullptr)
            return;
        m_pTarget->OnChar(static_cast<uint32_t>(nCodePoint), 0, 0);
    }
}

void Qt2MfcEventFilter::OnMouseActivate()
{
    m_pTarget->OnMouseActivate(m_pTarget->MacGetParentFrameWnd(), 0, 0);
}

void Qt2MfcEventFilter::OnLeave()
{
    m_pTarget->OnMouseLeave();
}

void Qt2MfcEventFilter::OnResize(QResizeEvent* pEvent)
{
    m_pTarget->OnSize(0, pEvent->size().width(), pEvent->size().height());
}

void Qt2MfcEventFilter::OnShow()
{
    m_pTarget->OnShowWindow(true, 0);
}

void Qt2MfcEventFilter::OnHide()
{
    m_pTarget->OnShowWindow(false, 0);
}

void Qt2MfcEventFilter::OnClose()
{
    m_pTarget->OnClose();
}

void Qt2MfcEventFilter::OnContextMenu(QContextMenuEvent* pEvent)
{
    m_pTarget->OnContextMenu(m_pTarget, CPoint(pEvent->globalPos().x(), pEvent->globalPos().y()));
}

void Qt2MfcEventFilter::OnMove(QMoveEvent* pEvent)
{
    m_pTarget->OnMove(pEvent->pos().x(), pEvent->pos().y());
}

void Qt2MfcEventFilter::OnSetCursor(VQQtSetCursorEvent*)
{
    m_pTarget->OnSetCursor(m_pTarget, 1, 0);
}

void Qt2MfcEventFilter::PostControlClickRelease(uint32_t nFlags, int32_t x, int32_t y)
{
    if (m_pTarget == nullptr)
        return;
    // Both the filter and its window may be gone when the task runs; then it does nothing.
    QPointer<Qt2MfcEventFilter> pFilter(this);
    std::weak_ptr<CWnd> wpWindow = m_pTarget->GetWeakPtr();
    auto release = [pFilter, wpWindow, nFlags, x, y]() {
        const std::shared_ptr<CWnd> spWindow = wpWindow.lock();
        if (pFilter.isNull() || !spWindow || pFilter->GetTarget() != spWindow.get())
            return;
        spWindow->OnLButtonUp(nFlags, CPoint(x, y));
    };
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>(std::move(release)));
}

void Qt2MfcEventFilter::RefreshCommandStates()
{
    if (AfxGetMainWnd() != nullptr)
        AfxUpdateCommandUI();
}

bool Qt2MfcEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const int nType = static_cast<int>(pEvent->type());
    if (m_pTarget == nullptr || !IsRegistered(nType))
        return QObject::eventFilter(pWatched, pEvent);

    // A handler may delete the watched widget; posting to it must not follow.
    QPointer<QObject> watched(pWatched);
    m_bHandled = true;
    bool bRefresh = true;

    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        OnMouseActivate();
        if (m_pTarget != nullptr)
            OnMouseButtonPress(static_cast<QMouseEvent*>(pEvent));
        pEvent->setAccepted(m_bHandled);
        break;
    case QEvent::MouseButtonRelease:
        OnMouseButtonRelease(static_cast<QMouseEvent*>(pEvent));
        pEvent->setAccepted(m_bHandled);
        break;
    case QEvent::MouseButtonDblClick:
        OnMouseButtonDblClick(static_cast<QMouseEvent*>(pEvent));
        break;
    case QEvent::MouseMove: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        OnMouseMove(pMouse);
        const CPoint globalPos = RoundedPoint(pMouse->globalPosition());
        if (!watched.isNull())
            QCoreApplication::postEvent(watched, new VQQtSetCursorEvent(QPoint(globalPos.x, globalPos.y)));
        bRefresh = false;
        break;
    }
    case QEvent::KeyPress: {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        OnKeyPress(pKey);
        pEvent->setAccepted(m_bHandled);
        // The characters follow the key-down, also when the key types none.
        if (!watched.isNull())
            QCoreApplication::postEvent(watched, new VQQtCharEvent(pKey->text()));
        break;
    }
    case QEvent::KeyRelease:
        OnKeyRelease(static_cast<QKeyEvent*>(pEvent));
        pEvent->setAccepted(m_bHandled);
        break;
    case QEvent::Leave:
        OnLeave();
        bRefresh = false;
        break;
    case QEvent::Move:
        OnMove(static_cast<QMoveEvent*>(pEvent));
        bRefresh = false;
        break;
    case QEvent::Resize:
        OnResize(static_cast<QResizeEvent*>(pEvent));
        bRefresh = false;
        break;
    case QEvent::Show:
        OnShow();
        break;
    case QEvent::Hide:
        OnHide();
        break;
    case QEvent::Close:
        OnClose();
        // A handler that consumed the close keeps Qt from closing the widget.
        pEvent->setAccepted(!m_bHandled);
        break;
    case QEvent::Wheel:
        OnWheel(static_cast<QWheelEvent*>(pEvent));
        break;
    case QEvent::ContextMenu:
        OnContextMenu(static_cast<QContextMenuEvent*>(pEvent));
        break;
    case QEvent::InputMethod: {
        // Text composed by an input method arrives here instead of with a key press.
        const QString strCommit = static_cast<QInputMethodEvent*>(pEvent)->commitString();
        if (!strCommit.isEmpty() && !watched.isNull())
            QCoreApplication::postEvent(watched, new VQQtCharEvent(strCommit));
        break;
    }
    default:
        if (auto* pSetCursor = dynamic_cast<VQQtSetCursorEvent*>(pEvent); pSetCursor != nullptr) {
            OnSetCursor(pSetCursor);
            bRefresh = false;
        } else if (auto* pChar = dynamic_cast<VQQtCharEvent*>(pEvent); pChar != nullptr) {
            OnChar(pChar);
        } else {
            return QObject::eventFilter(pWatched, pEvent);
        }
        break;
    }

    if (bRefresh)
        RefreshCommandStates();
    return m_bHandled;
}

} // namespace vq
