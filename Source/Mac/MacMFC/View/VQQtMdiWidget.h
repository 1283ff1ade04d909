#pragma once
// The widget an MDI sub-window shows; it asks for a share of the MDI area's size.

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

namespace vq {

class VQQtMdiWidget : public QWidget
{
    Q_OBJECT

public:
    struct Ratio
    {
        double width = 1.0;
        double height = 1.0;
        QSize Scale(const QSize& size) const;
    };

    explicit VQQtMdiWidget(QWidget* parent = nullptr);

    void SetSizeHintRatio(const Ratio& ratio) { m_ratio = ratio; }
    const Ratio& GetSizeHintRatio() const { return m_ratio; }
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    Ratio m_ratio;
};

} // namespace vq
