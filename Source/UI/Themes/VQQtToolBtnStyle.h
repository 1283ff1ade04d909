#pragma once
// The style of a themed tool button: the button is drawn wholly from four bitmap ids, one per
// state, and an enabled button that is hovered, pressed or checked gets a rounded background
// in the theme's colour. Nothing else of the button is drawn (no frame, text, menu arrow or
// focus); every other control goes to the application style.

#include "Mac/MacMFC/Rect.h"

#include <QtWidgets/QProxyStyle>

class QStyleOptionToolButton;

namespace vq {

class VQQtToolBtnStyle : public QProxyStyle
{
public:
    static constexpr qreal kCornerRadius = 6.0;

    VQQtToolBtnStyle(int nNormalID, int nHoverID, int nPressedID, int nDisabledID);
    ~VQQtToolBtnStyle() override;

    // A tool-button request without a tool-button option draws nothing.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption, QPainter* pPainter,
                            const QWidget* pWidget = nullptr) const override;

    void DrawButton(const QStyleOptionToolButton* pOption, QPainter* pPainter) const;
    // The icon of the id at the rectangle's top left, at most as large as the rectangle. The
    // icon of an id is made once for the whole process, also when it is null.
    void DrawIcon(int nID, const CRect& rect, QPainter* pPainter) const;
    // Leaves antialiasing on for what the painter draws next.
    void DrawBackground(const QColor& color, const CRect& rect, QPainter* pPainter) const;
    // A one-pixel outline just inside the rectangle.
    void DrawFrame(const QColor& color, const CRect& rect, QPainter* pPainter) const;

private:
    int m_nNormalID;
    int m_nHoverID;
    int m_nPressedID;
    int m_nDisabledID;
};

} // namespace vq
