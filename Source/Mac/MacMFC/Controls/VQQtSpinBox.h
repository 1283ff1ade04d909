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
    // Any whole number may be typed; when it is taken it becomes the nearest bound. Without
    // this a number outside the range cannot be typed and one below it is not taken.
    void SetAnyWholeNumber(bool bAny) { m_bAnyWholeNumber = bAny; }
    bool IsAnyWholeNumber() const { return m_bAnyWholeNumber; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;

private:
    QLineEdit* m_pLineEdit;
    bool m_bReverse = false;
    bool m_bAnyWholeNumber = false;
};

} // namespace vq
