#pragma once
// An owner-drawn area inside a form: its paint events become calls of a window's OnDraw.

#include <QtWidgets/QFrame>

namespace vq {

class CWnd;

class VQQtPaintFrame : public QFrame
{
    Q_OBJECT

public:
    explicit VQQtPaintFrame(QWidget* parent = nullptr);

    void SetTarget(CWnd* pTarget) { m_pTarget = pTarget; }
    CWnd* GetTarget() const { return m_pTarget; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWnd* m_pTarget = nullptr;
};

} // namespace vq
