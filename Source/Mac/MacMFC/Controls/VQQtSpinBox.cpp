/*
 * Keeps a spin box and a hidden line edit in step, so that text written to the edit becomes the
 * number and the number's text appears in the edit. Two switches change the usual behaviour:
 * m_bAnyWholeNumber accepts numbers outside the range while typing and clamps them on conversion,
 * and m_bReverse swaps the stepping direction.
 */
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"

#include <QtWidgets/QLineEdit>

#include <algorithm>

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
        // Text that is not a number counts as 0, and setValue then applies the range: with 1 to
        // 10, "abc" ends as 1.
        setValue(bOk ? nValue : 0);
    });
    connect(this, &QSpinBox::textChanged, this, [this](const QString& text) {
        // This blocks the spin box, not the line edit, whose handler still runs and stops at the
        // equal text. Restoring the earlier state keeps a caller's own block in force.
        const bool bWasBlocked = blockSignals(true);
        m_pLineEdit->setText(text);
        blockSignals(bWasBlocked);
    });
}

namespace {

// The number in a text without the spin box's prefix and suffix.
bool ParseWholeNumber(const QSpinBox& spin, QString text, int& nValue)
{
    // With the suffix " px", "12 px" is cut to "12" and gives 12. Text that overflows an int fails
    // to parse.
    if (!spin.prefix().isEmpty() && text.startsWith(spin.prefix()))
        text.remove(0, spin.prefix().size());
    if (!spin.suffix().isEmpty() && text.endsWith(spin.suffix()))
        text.chop(spin.suffix().size());
    bool bOk = false;
    nValue = spin.locale().toInt(text.trimmed(), &bOk);
    return bOk;
}

} // namespace

QValidator::State VQQtSpinBox::validate(QString& input, int& pos) const
{
    if (!m_bAnyWholeNumber)
        return QSpinBox::validate(input, pos);
    int nValue = 0;
    // The range is not tested here: with a maximum of 100, "250" is acceptable and valueFromText
    // later makes it 100.
    if (ParseWholeNumber(*this, input, nValue))
        return QValidator::Acceptable;
    const QString strBare = input.trimmed();
    return strBare.isEmpty() || strBare == QLatin1String("-") || strBare == QLatin1String("+")
               ? QValidator::Intermediate
               : QValidator::Invalid;
}

int VQQtSpinBox::valueFromText(const QString& text) const
{
    if (!m_bAnyWholeNumber)
        return QSpinBox::valueFromText(text);
    int nValue = 0;
    // Unreadable text keeps the current value.
    if (!ParseWholeNumber(*this, text, nValue))
        return value();
    return std::clamp(nValue, minimum(), maximum());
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
    // Reversed, stepping up lowers the value, so it is allowed above the minimum: at 0 in 0 to
    // 100, just stepping down is enabled.
    StepEnabled enabled = StepNone;
    if (value() > minimum())
        enabled |= StepUpEnabled;
    if (value() < maximum())
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace vq
