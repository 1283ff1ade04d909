#pragma once
// The bridge from Qt input to the window objects: installed on a widget, the filter turns the
// Qt events its window registered for into calls of the window's message handlers with the
// arguments of the Windows framework (key flags, virtual keys, client points), and lets the
// event go on to Qt exactly when the handler said it did not consume it.

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <cstdint>
#include <set>
#include <vector>

class QCloseEvent;
class QContextMenuEvent;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QMoveEvent;
class QResizeEvent;
class QWheelEvent;
class QWidget;

namespace vq {

class CWnd;
class VQQtCharEvent;
class VQQtSetCursorEvent;

class Qt2MfcEventFilter : public QObject
{
    Q_OBJECT

public:
    // The Windows key-flag bits the mouse and wheel handlers receive.
    static constexpr uint32_t kMkLButton = 0x0001;
    static constexpr uint32_t kMkRButton = 0x0002;
    static constexpr uint32_t kMkShift = 0x0004;
    static constexpr uint32_t kMkControl = 0x0008;
    static constexpr uint32_t kMkMButton = 0x0010;
    static constexpr uint32_t kMkMeta = 0x4000;       // the Meta key, and the Control-click emulation
    static constexpr uint32_t kMkHorizontal = 0x8000; // added for the horizontal wheel call

    explicit Qt2MfcEventFilter(CWnd* pTarget);
    ~Qt2MfcEventFilter() override;

    void RegisterEvents(const std::vector<int>& types);
    bool IsRegistered(int nType) const;
    // Null lets every event pass from then on.
    void SetTarget(CWnd* pTarget);
    CWnd* GetTarget() const { return m_pTarget; }

    // The handled flag: true when the last handler consumed its event.
    void SetHandled(bool bHandled) { m_bHandled = bHandled; }
    bool IsHandled() const { return m_bHandled; }

    // The widget the filter was installed on, while it lives.
    void SetInstalledOn(QWidget* pWidget);
    QWidget* GetInstalledOn() const;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    // One translation each; the filter adds accepting, posting and the command refresh.
    void OnMouseButtonPress(QMouseEvent* pEvent);
    void OnMouseButtonRelease(QMouseEvent* pEvent);
    void OnMouseButtonDblClick(QMouseEvent* pEvent);
    void OnMouseMove(QMouseEvent* pEvent);
    void OnWheel(QWheelEvent* pEvent);
    void OnKeyPress(QKeyEvent* pEvent);
    void OnKeyRelease(QKeyEvent* pEvent);
    void OnChar(VQQtCharEvent* pEvent);
    void OnMouseActivate();
    void OnLeave();
    void OnResize(QResizeEvent* pEvent);
    void OnShow();
    void OnHide();
    void OnClose();
    void OnContextMenu(QContextMenuEvent* pEvent);
    void OnMove(QMoveEvent* pEvent);
    void OnSetCursor(VQQtSetCursorEvent* pEvent);

    // The key flags of a mouse or wheel event's buttons and modifiers.
    static uint32_t KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // A Qt coordinate as the handlers get it: rounded half away from zero, clamped to 32 bits.
    static int32_t RoundCoordinate(double dValue);

private:
    // Posts the left-button release that a Control-click owes its window.
    void PostControlClickRelease(uint32_t nFlags, int32_t x, int32_t y);
    void RefreshCommandStates();

    std::set<int> m_registeredTypes;
    bool m_bHandled = true;
    CWnd* m_pTarget = nullptr;
    QPointer<QWidget> m_installedOn;
};

} // namespace vq
