#pragma once
// A flat light-grey frame and title bar for MDI child windows, with the title buttons drawn
// from the system's own bitmaps. It answers the window frame, the title bar, the title bar's
// sub-control rectangles and the title-bar height and frame width; everything else goes to the
// application style.
//
// The buttons stand side by side at the right end of the title bar in a fixed order (minimise,
// restore, maximise, close, help, shade, unshade), each 15/14 of the bar's height wide; the
// system menu is a square at the left and the caption fills the room between.

#include <QtWidgets/QProxyStyle>

class QStyleOptionTitleBar;

namespace vq {

class VQQtWindowStyle : public QProxyStyle
{
public:
    static constexpr int kTitleBarHeight = 28;
    static constexpr int kFrameWidth = 6;
    // Held in single precision: a button is H x factor wide, truncated.
    static constexpr float kButtonWidthFactor = 1.0714285f;

    VQQtWindowStyle();
    ~VQQtWindowStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption, QPainter* pPainter,
                            const QWidget* pWidget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* pOption, SubControl subControl,
                         const QWidget* pWidget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* pOption = nullptr,
                    const QWidget* pWidget = nullptr) const override;

    virtual void DrawTitleBarBackground(const QStyleOptionTitleBar* pOption, QPainter* pPainter) const;
    virtual void DrawTitleBarSubControl(SubControl subControl, const QStyleOptionTitleBar* pOption, QPainter* pPainter,
                                        const QWidget* pWidget) const;

    // Bands on the left, right and bottom with an outline along them; nothing along the top,
    // where the title bar is.
    void DrawFrameWindow(const QStyleOption* pOption, QPainter* pPainter, const QWidget* pWidget) const;
    bool IsSubControlVisible(SubControl subControl, const QStyleOptionTitleBar* pOption) const;
    // Buttons and the system menu take rows 0 to H - 1 whatever the bar's top; only the label
    // follows the bar's top and bottom. A hidden or unknown part gets a null rectangle.
    QRect GetSubControlRect(SubControl subControl, const QStyleOptionTitleBar* pOption) const;
    // The help, shade and unshade buttons have no bitmaps: their slots stay blank.
    void DrawTitleBarButton(SubControl subControl, const QStyleOptionTitleBar* pOption, QPainter* pPainter,
                            const QWidget* pWidget) const;
    QRect GetButtonsRect(const QStyleOptionTitleBar* pOption) const;
    QRect GetButtonRect(SubControl subControl, const QStyleOptionTitleBar* pOption) const;
    // A square as high as the bar, also when the system menu is hidden.
    QRect GetSystemMenuRect(const QStyleOptionTitleBar* pOption) const;

private:
    int ButtonWidth(const QStyleOptionTitleBar* pOption) const;
};

} // namespace vq
