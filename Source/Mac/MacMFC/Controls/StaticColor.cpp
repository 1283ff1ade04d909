/*
 * Colours a swatch by replacing the window brush in the palette of its frame widget.
 */
#include "Mac/MacMFC/Controls/StaticColor.h"

#include "Mac/MacMFC/Widgets/QtUtils.h"

#include <QtGui/QPalette>
#include <QtWidgets/QFrame>

namespace vq {

IMPLEMENT_DYNAMIC(CStaticColor, CStatic)

CStaticColor::CStaticColor()
{
    m_nControlKind = kControlKindStaticColor;
}

CStaticColor::~CStaticColor() = default;

void CStaticColor::SetColor(uint32_t color)
{
    // Falls back to m_hWnd when no control widget is stored; if the result is not a QFrame, the
    // call does nothing.
    auto* pFrame = qobject_cast<QFrame*>(m_hControlWidget != nullptr ? m_hControlWidget : m_hWnd);
    if (pFrame == nullptr)
        return;
    // Without this, Qt would not paint the palette's window brush behind a plain child widget.
    pFrame->setAutoFillBackground(true);
    QPalette palette = pFrame->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(ToQColor(color), Qt::SolidPattern));
    pFrame->setPalette(palette);
}

} // namespace vq
