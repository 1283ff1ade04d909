#pragma once
// The forms' spin box: it shows its number itself and keeps an invisible paired line edit in
// step, so that code written for a Windows spin button with a buddy edit field reads and writes
// the value as text. It can also count the other way round.

#include <QtWidgets/QSpinBox>

class QLineEdit;

namespace vq {

class VQQtSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit VQQtSpinBox(QWidget* pParent = nullptr);

    QLineEdit* GetRelatedLineEdit() const { return m_pLineEdit; }
    // Reversed: the up arrow decreases the value.
    void SetReverse(bool bReverse) { m_bReverse = bReverse; }
    bool IsReverse() const { return m_bReverse; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    QLineEdit* m_pLineEdit;
    bool m_bReverse = false;
};

} // namespace vq
