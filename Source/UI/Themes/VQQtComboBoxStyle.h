#pragma once
// The flat style of the styled combo box: a small arrow image of the theme, chosen by the
// box's state, and the current text centred; no frame, bevel, background or focus. A styled
// box without an arrow loses the arrow's room in every layout and hit test, so its text field
// and drop-down list take the whole width. Everything else goes to the application style.

#include <QtWidgets/QProxyStyle>

#include <cstdint>
#include <vector>

namespace vq {

class VQQtComboBoxStyle : public QProxyStyle
{
public:
    // The button id whose icons are the arrow's, one per button state.
    static constexpr int kArrowButtonID = 647967;
    static constexpr int kArrowWidth = 8;
    static constexpr int kArrowHeight = 6;

    // Takes the arrow's images from the theme in place now; without a theme there is none.
    VQQtComboBoxStyle();
    ~VQQtComboBoxStyle() override;

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption, QPainter* pPainter,
                            const QWidget* pWidget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* pOption, SubControl subControl,
                         const QWidget* pWidget = nullptr) const override;

    // The arrow image, 8 x 6 pixels centred in the arrow's rectangle (overhanging a smaller
    // one); loaded at every call.
    void DrawArrow(QPainter* pPainter, const QStyleOptionComplex* pOption, const QWidget* pWidget) const;

private:
    // Indexed by CTheme::ButtonState.
    std::vector<int32_t> m_arrowIDs;
};

// Makes every styled combo box created from now on draw itself in this style.
void InstallComboBoxStyle();

} // namespace vq
