/*
 * Paints a combo box wholly through its style, so its look depends on the factory that is
 * installed when the box is constructed. A factory installed later does not reach boxes that
 * already exist. The arrow flag is read at each paint, so a change shows at the next one.
 */
#include "Mac/MacMFC/Controls/VQQtStyledComboBox.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

namespace vq {

namespace {
VQQtStyledComboBox::StyleFactory s_pStyleFactory = nullptr;
} // namespace

VQQtStyledComboBox::VQQtStyledComboBox(QWidget* parent) : QComboBox(parent)
{
    if (s_pStyleFactory == nullptr)
        return;
    // The factory must return a new style for each call: setStyle takes no ownership, so the box
    // becomes the parent and deletes the style with itself.
    QStyle* pStyle = s_pStyleFactory();
    pStyle->setParent(this); // the box owns its style
    setStyle(pStyle);
}

void VQQtStyledComboBox::SetStyleFactory(StyleFactory pFactory)
{
    s_pStyleFactory = pFactory;
}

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
