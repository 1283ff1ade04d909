/*
 * Draws the window frame and the title bar of MDI subwindows and tells Qt their sizes; other
 * elements go to the application style. For a title bar, drawComplexControl paints the background,
 * the system menu, the caption and then the buttons. Each of these pieces gets its place from
 * subControlRect, which Qt's hit testing also asks, so clicks land where things are drawn.
 * IsSubControlVisible decides both what is painted and how many button slots are laid out, so the
 * two cannot disagree. The button pictures are loaded once and shared by all windows.
 */
#include "UI/Themes/VQQtWindowStyle.h"

#include "Mac/MacMFC/GDI/Bitmap.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionTitleBar>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace vq {

namespace {

// Fills the title bar as well as the side and bottom bands, so that they join without a seam.
const QColor kFrameColor(0xdd, 0xdd, 0xdd);
const QColor kOutlineColor(0xb3, 0xb3, 0xb3);
const QColor kInactiveCaptionColor(0x8f, 0x8f, 0x8f);

// The inset of the system menu's icon within its square.
constexpr int kSystemMenuIconInset = 6;
// The room between the caption and the system menu or the buttons.
constexpr int kLabelGap = 4;
// The system menu's distance from the bar's left edge.
constexpr int kSystemMenuLeft = 2;

// Left to right on the title bar.
constexpr std::array<QStyle::SubControl, 7> kButtonOrder{
    QStyle::SC_TitleBarMinButton,     QStyle::SC_TitleBarNormalButton,      QStyle::SC_TitleBarMaxButton,
    QStyle::SC_TitleBarCloseButton,   QStyle::SC_TitleBarContextHelpButton, QStyle::SC_TitleBarShadeButton,
    QStyle::SC_TitleBarUnshadeButton,
};

// kButtonOrder is the one list of buttons. A subcontrol missing from it gets no slot from
// GetButtonRect and is not painted as a button.
bool IsButton(QStyle::SubControl subControl)
{
    for (QStyle::SubControl button : kButtonOrder)
        if (button == subControl)
            return true;
    return false;
}

// The entry owns its bitmap, so a table of these can be moved but not copied.
struct ButtonBitmap
{
    uint32_t nID;
    std::unique_ptr<CBitmap> pBitmap;
};

// Normal, hover and pressed.
using ButtonBitmaps = std::array<ButtonBitmap, 3>;

// The position in the result is the meaning: 0 is normal, 1 is hover and 2 is pressed.
// DrawTitleBarButton picks by these indices.
ButtonBitmaps LoadButton(uint32_t nNormal, uint32_t nHover, uint32_t nPressed)
{
    ButtonBitmaps bitmaps;
    const std::array<uint32_t, 3> ids{nNormal, nHover, nPressed};
    for (size_t i = 0; i < ids.size(); ++i)
        bitmaps[i] = {ids[i], std::make_unique<CBitmap>(ids[i], CBitmap::Bitmap)};
    return bitmaps;
}

// The up, over and down images of each button with pictures; the grey ones are not used.
const std::map<QStyle::SubControl, ButtonBitmaps>& ButtonTable()
{
    // Built at the first call and kept until the process ends. A static inside the function,
    // unlike a global one, delays loading until something is painted, when the application object
    // that Qt's pixmaps need already exists.
    static const std::map<QStyle::SubControl, ButtonBitmaps> s_table = [] {
        std::map<QStyle::SubControl, ButtonBitmaps> table;
        // The ids are passed as normal, hover, pressed and do not rise in that order: the minimise
        // button uses 64733, 64736 and 64734. Sorting them would swap the hover and pressed
        // pictures.
        table.emplace(QStyle::SC_TitleBarMinButton, LoadButton(64733, 64736, 64734));
        table.emplace(QStyle::SC_TitleBarMaxButton, LoadButton(64737, 64740, 64738));
        table.emplace(QStyle::SC_TitleBarCloseButton, LoadButton(64741, 64744, 64742));
        table.emplace(QStyle::SC_TitleBarNormalButton, LoadButton(64745, 64748, 64746));
        return table;
    }();
    return s_table;
}

} // namespace

VQQtWindowStyle::VQQtWindowStyle() = default;

VQQtWindowStyle::~VQQtWindowStyle() = default;

void VQQtWindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* pOption, QPainter* pPainter,
                                    const QWidget* pWidget) const
{
    if (element == PE_FrameWindow)
        DrawFrameWindow(pOption, pPainter, pWidget);
    else
        QProxyStyle::drawPrimitive(element, pOption, pPainter, pWidget);
}

void VQQtWindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption, QPainter* pPainter,
                                         const QWidget* pWidget) const
{
    const auto* pTitleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(pOption);
    if (control != CC_TitleBar || pTitleBar == nullptr) {
        QProxyStyle::drawComplexControl(control, pOption, pPainter, pWidget);
        return;
    }
    // The fill covers the whole bar, so it must come before the pieces.
    DrawTitleBarBackground(pTitleBar, pPainter);
    if (IsSubControlVisible(SC_TitleBarSysMenu, pTitleBar))
        DrawTitleBarSubControl(SC_TitleBarSysMenu, pTitleBar, pPainter, pWidget);
    if (pTitleBar->subControls & SC_TitleBarLabel)
        DrawTitleBarSubControl(SC_TitleBarLabel, pTitleBar, pPainter, pWidget);
    for (SubControl button : kButtonOrder)
        if (IsSubControlVisible(button, pTitleBar))
            DrawTitleBarSubControl(button, pTitleBar, pPainter, pWidget);
}

QRect VQQtWindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* pOption, SubControl subControl,
                                      const QWidget* pWidget) const
{
    const auto* pTitleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(pOption);
    // A title bar request with another kind of option goes to the application style, the same
    // split that drawComplexControl makes.
    if (control == CC_TitleBar && pTitleBar != nullptr)
        return GetSubControlRect(subControl, pTitleBar);
    return QProxyStyle::subControlRect(control, pOption, subControl, pWidget);
}

int VQQtWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* pOption, const QWidget* pWidget) const
{
    // Both sizes are constants, whatever the option or widget. DrawFrameWindow reads the frame
    // width back through this method, so the painted bands match the room Qt reserves.
    if (metric == PM_TitleBarHeight)
        return kTitleBarHeight;
    if (metric == PM_MdiSubWindowFrameWidth)
        return kFrameWidth;
    return QProxyStyle::pixelMetric(metric, pOption, pWidget);
}

void VQQtWindowStyle::DrawTitleBarBackground(const QStyleOptionTitleBar* pOption, QPainter* pPainter) const
{
    if (pOption->rect.isValid())
        pPainter->fillRect(pOption->rect, QBrush(kFrameColor, Qt::SolidPattern));
}

void VQQtWindowStyle::DrawTitleBarSubControl(SubControl subControl, const QStyleOptionTitleBar* pOption,
                                             QPainter* pPainter, const QWidget* pWidget) const
{
    // Pieces that are hidden or have no room come back as an invalid rectangle and are skipped
    // here, for instance a caption squeezed out by the buttons of a narrow bar.
    const QRect area = subControlRect(CC_TitleBar, pOption, subControl, pWidget);
    if (!area.isValid())
        return;
    if (IsButton(subControl)) {
        DrawTitleBarButton(subControl, pOption, pPainter, pWidget);
    } else if (subControl == SC_TitleBarSysMenu) {
        if (pOption->icon.isNull())
            return;
        // In a bar 30 pixels high the menu's square is 30 x 30 and the icon gets 18 x 18. At a
        // height of 12 or less the inset uses up the square and the rectangle turns invalid, so
        // the icon takes the whole square instead.
        QRect iconArea =
            area.adjusted(kSystemMenuIconInset, kSystemMenuIconInset, -kSystemMenuIconInset, -kSystemMenuIconInset);
        if (!iconArea.isValid())
            iconArea = area;
        pOption->icon.paint(pPainter, iconArea, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    } else if (subControl == SC_TitleBarLabel) {
        // Measured with the painter's current font, the one drawText uses below. A caption that
        // fits is returned unchanged; a longer one loses its end to an ellipsis.
        const QString strCaption = pPainter->fontMetrics().elidedText(pOption->text, Qt::ElideRight, area.width());
        // The pen stays set: the bar draws nothing after its caption that would mind.
        pPainter->setPen((pOption->titleBarState & State_Active) ? QColor(Qt::black) : kInactiveCaptionColor);
        pPainter->drawText(QRectF(area), Qt::AlignLeft | Qt::AlignVCenter, strCaption);
    }
}

// Paints the left, right and bottom edges. The top edge gets no band and no line of its own, since
// the title bar lies there.
void VQQtWindowStyle::DrawFrameWindow(const QStyleOption* pOption, QPainter* pPainter, const QWidget* pWidget) const
{
    const QRect& rect = pOption->rect;
    if (!rect.isValid())
        return;
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    const int f = pixelMetric(PM_MdiSubWindowFrameWidth, nullptr, pWidget);
    const QBrush band(kFrameColor, Qt::SolidPattern);
    // A QRect made from two points includes both, hence the one-pixel corrections. With a width of
    // 4 and a right edge at 99, the left band covers columns 0 to 3 and the right one 96 to 99.
    pPainter->fillRect(QRect(QPoint(l, t), QPoint(l + f - 1, b)), band);
    pPainter->fillRect(QRect(QPoint(r - f + 1, t), QPoint(r, b)), band);
    pPainter->fillRect(QRect(QPoint(l, b - f + 1), QPoint(r, b)), band);

    pPainter->save();
    // The outline runs along the outermost pixels of the bands, so it has to be drawn after them.
    pPainter->setPen(kOutlineColor);
    pPainter->drawLine(l, t, l, b);
    pPainter->drawLine(r, t, r, b);
    pPainter->drawLine(l, b, r, b);
    pPainter->restore();
}

// A part must be asked for in the option's subControls and also be allowed by the window's flags
// and state. Layout and painting both rely on this answer, so a new condition here moves the
// neighbouring buttons as well.
bool VQQtWindowStyle::IsSubControlVisible(SubControl subControl, const QStyleOptionTitleBar* pOption) const
{
    if (!(pOption->subControls & subControl))
        return false;
    const Qt::WindowFlags flags = pOption->titleBarFlags;
    const bool bMinimized = (pOption->titleBarState & Qt::WindowMinimized) != 0;
    const bool bMaximized = (pOption->titleBarState & Qt::WindowMaximized) != 0;
    switch (subControl) {
    case SC_TitleBarSysMenu:
    case SC_TitleBarCloseButton:
        return flags.testFlag(Qt::WindowSystemMenuHint);
    case SC_TitleBarMinButton:
        return flags.testFlag(Qt::WindowMinimizeButtonHint) && !bMinimized;
    case SC_TitleBarMaxButton:
        return flags.testFlag(Qt::WindowMaximizeButtonHint) && !bMaximized;
    // Restore takes the place of the button that the window's state hides. A maximised window with
    // both hints shows minimise, restore and close; a minimised one shows restore, maximise and
    // close. The count stays at three, so the caption keeps its width.
    case SC_TitleBarNormalButton:
        return (flags.testFlag(Qt::WindowMaximizeButtonHint) && bMaximized)
               || (flags.testFlag(Qt::WindowMinimizeButtonHint) && bMinimized);
    case SC_TitleBarShadeButton:
    case SC_TitleBarUnshadeButton:
        return flags.testFlag(Qt::WindowShadeButtonHint);
    case SC_TitleBarContextHelpButton:
        return flags.testFlag(Qt::WindowContextHelpButtonHint);
    // The caption ends up here: being asked for is enough.
    default:
        return true;
    }
}

QRect VQQtWindowStyle::GetSubControlRect(SubControl subControl, const QStyleOptionTitleBar* pOption) const
{
    // Buttons, the system menu and the caption have rectangles; anything else gets a null one.
    if (IsButton(subControl))
        return GetButtonRect(subControl, pOption);
    if (subControl == SC_TitleBarSysMenu)
        return GetSystemMenuRect(pOption);
    if (subControl != SC_TitleBarLabel)
        return QRect();
    const QRect& rect = pOption->rect;
    const int nLeft = IsSubControlVisible(SC_TitleBarSysMenu, pOption)
                          ? rect.left() + GetSystemMenuRect(pOption).right() + kLabelGap
                          : rect.left() + kLabelGap;
    // For a bar from 0 to 299 with three buttons of 30 pixels, the buttons start at 209 and the
    // caption ends at 299 - 90 - 4 = 205. Without buttons GetButtonsRect has width 0 and the
    // caption ends at 295. In a very narrow bar the right edge falls left of the left one, which
    // makes the rectangle invalid.
    const int nRight = rect.right() - GetButtonsRect(pOption).width() - kLabelGap;
    return QRect(QPoint(nLeft, rect.top()), QPoint(nRight, rect.bottom()));
}

void VQQtWindowStyle::DrawTitleBarButton(SubControl subControl, const QStyleOptionTitleBar* pOption, QPainter* pPainter,
                                         const QWidget* pWidget) const
{
    // State_Sunken and State_MouseOver describe the whole bar; activeSubControls says which button
    // is meant. While close is held down, close alone shows its pressed picture and the others
    // stay normal. Hover excludes sunken, so the two results are never both true.
    const bool bActive = (pOption->activeSubControls & subControl) != 0;
    const bool bSunken = (pOption->state & State_Sunken) != 0;
    const bool bHovered = bActive && (pOption->state & State_MouseOver) && !bSunken;
    const bool bPressed = bActive && bSunken;

    const QRect area = subControlRect(CC_TitleBar, pOption, subControl, pWidget);
    if (!area.isValid())
        return;
    const auto& table = ButtonTable();
    const auto it = table.find(subControl);
    // Context help, shade and unshade have no entry in the table. They keep their slot on the bar
    // but nothing is painted there.
    if (it == table.end())
        return;
    const ButtonBitmap& bitmap = it->second[bHovered ? 1 : bPressed ? 2 : 0];
    // The empty source rectangle stands for the whole bitmap, which is stretched to the slot, so
    // the slot's size need not match the picture's.
    pPainter->drawPixmap(QRectF(area), *bitmap.pBitmap, QRectF());
}

// The block of visible buttons, flush with the one that GetButtonRect divides into slots: it ends
// one pixel before the bar's last column. With no visible button its right edge lies just left of
// its left edge and its width is 0.
QRect VQQtWindowStyle::GetButtonsRect(const QStyleOptionTitleBar* pOption) const
{
    int nVisible = 0;
    for (SubControl button : kButtonOrder)
        nVisible += IsSubControlVisible(button, pOption) ? 1 : 0;
    const int nRight = pOption->rect.right();
    const int nHeight = pOption->rect.height();
    return QRect(QPoint(nRight - nVisible * ButtonWidth(pOption), 0), QPoint(nRight - 1, nHeight - 1));
}

QRect VQQtWindowStyle::GetButtonRect(SubControl subControl, const QStyleOptionTitleBar* pOption) const
{
    if (!IsSubControlVisible(subControl, pOption))
        return QRect();
    int nVisible = 0;
    // The loop replaces this start value, because GetSubControlRect sends just the members of
    // kButtonOrder here.
    int nBefore = -1;
    // The loop must run to the end even after the button is found: placing it from the right needs
    // the total as well as the number before it.
    for (SubControl button : kButtonOrder) {
        if (button == subControl)
            nBefore = nVisible;
        nVisible += IsSubControlVisible(button, pOption) ? 1 : 0;
    }
    const int nWidth = ButtonWidth(pOption);
    // With three visible buttons of 30 pixels and a right edge at 299, the first starts at 299 -
    // 90 = 209 and the last at 299 - 30 = 269, ending at 298. Hiding a button moves those before
    // it to the right.
    const int nLeft = pOption->rect.right() + (nBefore - nVisible) * nWidth;
    return QRect(QPoint(nLeft, 0), QPoint(nLeft + nWidth - 1, pOption->rect.height() - 1));
}

// A square as wide as the bar is high: 30 pixels of height give columns 2 to 31 in a bar that
// starts at 0.
QRect VQQtWindowStyle::GetSystemMenuRect(const QStyleOptionTitleBar* pOption) const
{
    const int nLeft = pOption->rect.left() + kSystemMenuLeft;
    const int nHeight = pOption->rect.height();
    return QRect(QPoint(nLeft, 0), QPoint(nLeft + nHeight - 1, nHeight - 1));
}

int VQQtWindowStyle::ButtonWidth(const QStyleOptionTitleBar* pOption) const
{
    // The cast drops the fraction, so 37.5 becomes 37. GetButtonsRect and GetButtonRect both
    // multiply this whole number, which keeps the slots side by side without gaps or overlaps.
    return static_cast<int>(static_cast<float>(pOption->rect.height()) * kButtonWidthFactor);
}

} // namespace vq
