/*
 * Turns the state of a tool button into one picture and, for some states, a coloured background.
 * drawComplexControl passes tool buttons to DrawButton, which picks the id and calls
 * DrawBackground before DrawIcon. Icons live in a map shared by all styles of the process and
 * without a lock, so painting has to stay on one thread.
 */
#include "UI/Themes/VQQtToolBtnStyle.h"

#include "ResourceTables/BitmapList.h"
#include "UI/Themes/Theme.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStyleOptionToolButton>

#include <cstdint>
#include <map>

namespace vq {

VQQtToolBtnStyle::VQQtToolBtnStyle(int nNormalID, int nHoverID, int nPressedID, int nDisabledID)
    : m_nNormalID(nNormalID), m_nHoverID(nHoverID), m_nPressedID(nPressedID), m_nDisabledID(nDisabledID)
{}

VQQtToolBtnStyle::~VQQtToolBtnStyle() = default;

void VQQtToolBtnStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption,
                                          QPainter* pPainter, const QWidget* pWidget) const
{
    if (control != CC_ToolButton) {
        QProxyStyle::drawComplexControl(control, pOption, pPainter, pWidget);
        return;
    }
    if (const auto* pButton = qstyleoption_cast<const QStyleOptionToolButton*>(pOption))
        DrawButton(pButton, pPainter);
}

void VQQtToolBtnStyle::DrawButton(const QStyleOptionToolButton* pOption, QPainter* pPainter) const
{
    const CRect rect(pOption->rect);
    const State state = pOption->state;
    // The first match wins. A disabled button ignores the mouse and its checked state, and a
    // checked button under the mouse keeps the pressed picture and the checked background instead
    // of the hover ones.
    if (!(state & State_Enabled)) {
        DrawIcon(m_nDisabledID, rect, pPainter);
    } else if (state & (State_Sunken | State_On)) {
        // The background has to come first, as it fills the area where the icon then goes.
        DrawBackground(CTheme::Get()->GetPaletteColor(CTheme::PaletteRole::ButtonChecked), rect, pPainter);
        DrawIcon(m_nPressedID, rect, pPainter);
    } else if (state & State_MouseOver) {
        DrawBackground(CTheme::Get()->GetPaletteColor(CTheme::PaletteRole::ButtonHover), rect, pPainter);
        DrawIcon(m_nHoverID, rect, pPainter);
    } else {
        DrawIcon(m_nNormalID, rect, pPainter);
    }
}

void VQQtToolBtnStyle::DrawIcon(int nID, const CRect& rect, QPainter* pPainter) const
{
    // Buttons repaint often and many show the same picture: each id's icon is made once, and
    // a missing one is remembered as null rather than looked up again.
    static std::map<int, QIcon> s_icons;
    auto it = s_icons.find(nID);
    if (it == s_icons.end()) {
        // The bitmap list is consulted just on a miss. An id's path is therefore fixed by its
        // first use, and a later change in the list would not show.
        const char* pszPath = BitmapList().m_bitmaps[static_cast<int32_t>(nID)];
        it = s_icons.emplace(nID, QIcon(QString::fromUtf8(pszPath))).first;
    }
    if (it->second.isNull())
        return;
    // Normal is passed even for a disabled button: DrawButton has already chosen a separate
    // picture for that state, so Qt must not grey it a second time.
    it->second.paint(pPainter, QRect(rect), Qt::AlignLeft, QIcon::Normal, QIcon::Off);
}

void VQQtToolBtnStyle::DrawBackground(const QColor& color, const CRect& rect, QPainter* pPainter) const
{
    const QRect area(rect);
    QPainterPath path;
    // AbsoluteSize makes the radius a length and not a percentage of the sides, so large and small
    // buttons get equally round corners.
    path.addRoundedRect(QRectF(area.left(), area.top(), area.width(), area.height()), kCornerRadius, kCornerRadius,
                        Qt::AbsoluteSize);
    pPainter->setRenderHint(QPainter::Antialiasing);
    pPainter->fillPath(path, QBrush(color, Qt::SolidPattern));
}

void VQQtToolBtnStyle::DrawFrame(const QColor& color, const CRect& rect, QPainter* pPainter) const
{
    pPainter->save();
    pPainter->setPen(color);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height. Shrinking a 20 x 20 rectangle to 19 x 19 puts the right and bottom lines on its last
    // column and row, 19.
    pPainter->drawRect(QRect(rect).adjusted(0, 0, -1, -1));
    pPainter->restore();
}

} // namespace vq
