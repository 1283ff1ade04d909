#pragma once
// The widget of a scroll view. It never scrolls by itself: the view moves the scroll bars
// (the frame's controls) and paints the viewport through OnDraw.

#include <QtWidgets/QAbstractScrollArea>

namespace vq {

class CWnd;

class VQQtScrollArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    VQQtScrollArea(QWidget* parent, CWnd* pView);

    // The view forgets the area when it is destroyed.
    void Cleanup() { m_pView = nullptr; }
    CWnd* GetView() const { return m_pView; }
    // Installs the view's scroll-bar controls and connects their actions to the target
    // window's scroll handlers (the view's when null).
    void SetupScrollBars(CWnd* pTarget = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CWnd* m_pView = nullptr;
};

} // namespace vq
