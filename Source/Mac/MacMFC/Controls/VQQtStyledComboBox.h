#pragma once
// A combo box drawn by its own style, which can leave the drop-down arrow out.

#include <QtWidgets/QComboBox>

namespace vq {

class VQQtStyledComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit VQQtStyledComboBox(QWidget* parent = nullptr);

    void SetArrow(bool bArrow);
    bool HasArrow() const;
    // Lets the combo box's own painting show through the line edit of an editable one.
    void MakeLineEditTransparent();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    bool m_bArrow = true;
};

} // namespace vq
