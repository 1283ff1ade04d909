#pragma once
// A scroll area that scrolls one way: it asks for its content's size, may shrink to nothing
// along its orientation, and turns every wheel movement into scrolling along it.

#include <QtWidgets/QScrollArea>

namespace vq {

class VQQtAutoSizeScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VQQtAutoSizeScrollArea(QWidget* pParent = nullptr);

    void SetOrientation(Qt::Orientation orientation);
    Qt::Orientation GetOrientation() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    Qt::Orientation m_orientation = Qt::Vertical;
};

} // namespace vq
