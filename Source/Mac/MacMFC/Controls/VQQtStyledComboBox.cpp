#include "Mac/MacMFC/Controls/VQQtStyledComboBox.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionComboBox>

namespace vq {

VQQtStyledComboBox::VQQtStyledComboBox(QWidget* parent) : QComboBox(parent) {}

void VQQtStyledComboBox::SetArrow(bool bArrow)
{
    m_bArrow = bArrow;
}

bool VQQtStyledComboBox::HasArrow() const
{
    return m_bArrow;
}

void VQQtStyledComboBox::MakeLineEditTransparent()
{
    if (isEditable() && lineEdit() != nullptr)
        lineEdit()->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
}

void VQQtStyledComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (!m_bArrow)
        option.subControls &= ~QStyle::SC_ComboBoxArrow;
    // The style draws the whole control; the label is not drawn on top.
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
}

} // namespace vq
