/*
 * Gives the imaging library two callbacks, registered together by InstallGearWidgetQuery. One
 * writes a widget's size as a rectangle with its top-left corner at 0, 0; the other goes from the
 * widget to its window object for a scroll position.
 */
#include "UI/Dialogs/Images/GearWidgetQuery.h"

#include "ImageEditor/Gear.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtWidgets/QWidget>

namespace vq {

namespace {

// The library hands back the window handles it was given: a window's widget.
QWidget* WidgetOf(GearWidget hWidget)
{
    return const_cast<QWidget*>(static_cast<const QWidget*>(hWidget));
}

bool ClientRectOf(GearWidget hWidget, tagRECT* pRect)
{
    QWidget* pWidget = WidgetOf(hWidget);
    if (pWidget == nullptr || pRect == nullptr)
        return false;
    *pRect = {0, 0, pWidget->width(), pWidget->height()};
    return true;
}

int ScrollPosOf(GearWidget hWidget, int nBar)
{
    // A widget without a window object counts as not scrolled.
    const CWnd* pWnd = CWnd::GetPtrFromProperty(WidgetOf(hWidget));
    return pWnd != nullptr ? pWnd->GetScrollPos(nBar) : 0;
}

} // namespace

void InstallGearWidgetQuery()
{
    SetGearWidgetQuery({&ClientRectOf, &ScrollPosOf});
}

} // namespace vq
