#include "Mac/MacMFC/Controls/VQQtSpinBox.h"

#include <QtWidgets/QLineEdit>

namespace vq {

VQQtSpinBox::VQQtSpinBox(QWidget* pParent) : QSpinBox(pParent), m_pLineEdit(new QLineEdit(this))
{
    // Only the framework's text operations use the paired line edit; it is never seen.
    m_pLineEdit->setMaximumSize(0, 0);
    connect(m_pLineEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The echo of the spin box's own text (prefix and suffix included) is not a new number.
        if (text == this->text())
            return;
        bool bOk = false;
        const int nValue = text.toInt(&bOk, 10);
        setValue(bOk ? nValue : 0);
    });
    connect(this, &QSpinBox::textChanged, this, [this](const QString& text) {
        const bool bWasBlocked = blockSignals(true);
        m_pLineEdit->setText(text);
        blockSignals(bWasBlocked);
    });
}

void VQQtSpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(m_bReverse ? -steps : steps);
}

QAbstractSpinBox::StepEnabled VQQtSpinBox::stepEnabled() const
{
    if (!m_bReverse)
        return QSpinBox::stepEnabled();
    if (isReadOnly())
        return StepNone;
    if (wrapping())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (value() > minimum())
        enabled |= StepUpEnabled;
    if (value() < maximum())
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace vq
