/*
 * Paints a combo box in two pieces and lays it out to match. drawComplexControl is the entry: it
 * calls DrawArrow and then drawControl for the text, and both take their rectangle from
 * subControlRect, so a missing arrow widens the text without a special case in the painting. The
 * arrow ids are gathered once in the constructor, so a style keeps the images of the theme it was
 * built under. InstallComboBoxStyle hands the combo box class a factory for such styles.
 */
#include "UI/Themes/VQQtComboBoxStyle.h"

#include "Mac/MacMFC/Controls/VQQtStyledComboBox.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "UI/Themes/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionComboBox>

namespace vq {

namespace {

using ButtonState = CTheme::ButtonState;

// A styled combo box told to go without its arrow has none, whatever the option asks for.
bool HasArrow(const QStyleOptionComplex* pOption, const QWidget* pWidget)
{
    if (!(pOption->subControls & QStyle::SC_ComboBoxArrow))
        return false;
    // The cast gives null for another kind of widget and for no widget at all; the option alone
    // then decides.
    const auto* pCombo = dynamic_cast<const VQQtStyledComboBox*>(pWidget);
    return pCombo == nullptr || pCombo->HasArrow();
}

// Disabled wins over everything and pressed wins over hover: an enabled box with both
// State_MouseOver and State_Sunken fails the hover test and comes out as Pressed.
ButtonState ArrowState(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return ButtonState::Disabled;
    if ((state & QStyle::State_MouseOver) && !(state & QStyle::State_Sunken))
        return ButtonState::Hover;
    if (state & QStyle::State_Sunken)
        return ButtonState::Pressed;
    return ButtonState::Normal;
}

} // namespace

VQQtComboBoxStyle::VQQtComboBoxStyle()
{
    const CTheme* pTheme = CTheme::Get();
    // DrawArrow uses the state's enum value as an index into this list, so the order here has to
    // follow the values of ButtonState. Without a theme four zeros are stored, which keeps that
    // index in range.
    for (ButtonState state : {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled})
        m_arrowIDs.push_back(
            pTheme != nullptr ? pTheme->GetButtonIconId(kArrowButtonID, state, CTheme::ButtonType::ToolBar, false) : 0);
}

VQQtComboBoxStyle::~VQQtComboBoxStyle() = default;

void VQQtComboBoxStyle::drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                                    const QWidget* pWidget) const
{
    const auto* pCombo = qstyleoption_cast<const QStyleOptionComboBox*>(pOption);
    // An editable box is left to the application style, since its text belongs to a line edit.
    if (element != CE_ComboBoxLabel || pCombo == nullptr || pCombo->editable) {
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
        return;
    }
    QRect field = subControlRect(CC_ComboBox, pCombo, SC_ComboBoxEditField, pWidget);
    field.adjust(1, 0, -1, 0);
    drawItemText(pPainter, field, Qt::AlignCenter, pCombo->palette, (pCombo->state & State_Enabled) != 0,
                 pCombo->currentText, QPalette::ButtonText);
}

void VQQtComboBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption,
                                           QPainter* pPainter, const QWidget* pWidget) const
{
    if (control != CC_ComboBox || pOption == nullptr) {
        QProxyStyle::drawComplexControl(control, pOption, pPainter, pWidget);
        return;
    }
    if (pOption->subControls & SC_ComboBoxArrow)
        DrawArrow(pPainter, pOption, pWidget);
    // This goes through the virtual drawControl, which casts the option again and falls back to
    // the application style if it is not a combo box option.
    if (pOption->subControls & SC_ComboBoxEditField)
        drawControl(CE_ComboBoxLabel, pOption, pPainter, pWidget);
}

QRect VQQtComboBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* pOption,
                                        SubControl subControl, const QWidget* pWidget) const
{
    // The frame and other parts are not listed here and still come from the application style. The
    // null rectangle for the arrow has its right edge left of its left edge, which is what makes
    // DrawArrow return early.
    if (control == CC_ComboBox && pOption != nullptr && !HasArrow(pOption, pWidget)) {
        if (subControl == SC_ComboBoxEditField || subControl == SC_ComboBoxListBoxPopup)
            return pOption->rect;
        if (subControl == SC_ComboBoxArrow)
            return QRect();
    }
    return QProxyStyle::subControlRect(control, pOption, subControl, pWidget);
}

void VQQtComboBoxStyle::DrawArrow(QPainter* pPainter, const QStyleOptionComplex* pOption, const QWidget* pWidget) const
{
    const QRect area = subControlRect(CC_ComboBox, pOption, SC_ComboBoxArrow, pWidget);
    if (area.left() > area.right() || area.top() > area.bottom())
        return;
    // Integer division truncates toward zero, so a box narrower than the arrow starts at most
    // one pixel left of it.
    const int x = area.left() + (area.right() - area.left() - (kArrowWidth - 1)) / 2;
    // In an area 20 pixels high, from 0 to 19, this gives (19 - 5) / 2 = 7, so the arrow covers
    // rows 7 to 12 with seven free rows on either side. With 21 rows the odd one is left below.
    const int y = area.top() + (area.bottom() - area.top() - (kArrowHeight - 1)) / 2;
    const CBitmap arrow(static_cast<uint32_t>(m_arrowIDs[static_cast<size_t>(ArrowState(pOption->state))]),
                        CBitmap::Bitmap);
    // An empty source rectangle means the whole image, which is scaled to the 8 x 6 target if its
    // size differs.
    pPainter->drawPixmap(QRectF(x, y, kArrowWidth, kArrowHeight), arrow, QRectF());
}

void InstallComboBoxStyle()
{
    VQQtStyledComboBox::SetStyleFactory([]() -> QStyle* { return new VQQtComboBoxStyle; });
}

} // namespace vq
