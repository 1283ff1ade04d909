/*
 * Lays out the sub-windows of an MDI area and switches the area between tabs and free windows. The
 * arranging methods first ask CanArrange, so they do nothing in tabbed view or without
 * sub-windows. The chosen arrangement and the tabbed flag live as hidden properties of the
 * application object, not in this widget: ArrangeSubWindows reads the one and SetTabbedView writes
 * the other.
 */
#include "Mac/MacMFC/View/VQQtMdiArea.h"

#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QMdiSubWindow>

namespace vq {

namespace {

// Ctrl+Shift+Tab as a key combination.
constexpr int kPreviousChildKey = 0x07000001;

// May be null, so callers test the result before they use it.
IPropertiesOwner* GlobalProperties()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

VQQtMdiArea::VQQtMdiArea(QWidget* parent) : QMdiArea(parent)
{
    // The context limits both shortcuts to times when the focus is in this area or one of its
    // children.
    InstallShortcut(
        QKeySequence(QKeySequence::NextChild), this, [this] { activateNextSubWindow(); },
        Qt::WidgetWithChildrenShortcut);
    InstallShortcut(
        QKeySequence(kPreviousChildKey), this, [this] { activatePreviousSubWindow(); }, Qt::WidgetWithChildrenShortcut);
}

bool VQQtMdiArea::CanArrange() const
{
    return !subWindowList().isEmpty() && !IsTabbedView();
}

QList<QMdiSubWindow*> VQQtMdiArea::GetVisibleSubWindowList() const
{
    QList<QMdiSubWindow*> visible;
    // Creation order keeps each window's place in a tiling the same, whichever window is active.
    for (QMdiSubWindow* pSubWindow : subWindowList(QMdiArea::CreationOrder)) {
        if (pSubWindow->isVisible())
            visible.append(pSubWindow);
    }
    return visible;
}

void VQQtMdiArea::TileVSubWindows()
{
    if (!CanArrange())
        return;
    const QList<QMdiSubWindow*> visible = GetVisibleSubWindowList();
    // CanArrange counts hidden windows too, so the list can still be empty here, and the division
    // below would then be by zero.
    if (visible.isEmpty())
        return;
    // Integer division: three windows in a width of 1000 get 333 each, at 0, 333 and 666, and the
    // last pixel column stays free.
    const int nWidth = width() / static_cast<int>(visible.size());
    for (int i = 0; i < visible.size(); ++i) {
        // A maximized or minimized window has to return to its normal state before the geometry
        // can take effect.
        visible[i]->showNormal();
        visible[i]->setGeometry(i * nWidth, 0, nWidth, height());
    }
}

void VQQtMdiArea::TileHSubWindows()
{
    if (!CanArrange())
        return;
    const QList<QMdiSubWindow*> visible = GetVisibleSubWindowList();
    if (visible.isEmpty())
        return;
    const int nHeight = height() / static_cast<int>(visible.size());
    for (int i = 0; i < visible.size(); ++i) {
        visible[i]->showNormal();
        visible[i]->setGeometry(0, i * nHeight, width(), nHeight);
    }
}

void VQQtMdiArea::TileSmartSubWindows()
{
    if (CanArrange())
        tileSubWindows();
}

void VQQtMdiArea::CascadeSubWindows()
{
    if (CanArrange())
        cascadeSubWindows();
}

void VQQtMdiArea::ArrangeSubWindows()
{
    if (!CanArrange())
        return;
    IPropertiesOwner* pProperties = GlobalProperties();
    if (pProperties == nullptr)
        return;
    switch (pProperties->GetHiddenPropertyValue_int(CMDIFrameWnd::kPropArrangement)) {
    case 0:
        TileVSubWindows();
        break;
    case 1:
        TileHSubWindows();
        break;
    case 2:
        tileSubWindows();
        break;
    case 3:
        cascadeSubWindows();
        break;
    // An unknown stored value leaves the windows where they are.
    default:
        break;
    }
}

void VQQtMdiArea::SetTabbedView(bool bTabbed)
{
    // Without a properties owner the view mode still changes; it is just not stored.
    if (IPropertiesOwner* pProperties = GlobalProperties())
        pProperties->SetHiddenPropertyValue_bool(CMDIFrameWnd::kPropTabbedView, bTabbed);
    if (!bTabbed) {
        setViewMode(QMdiArea::SubWindowView);
        return;
    }
    setViewMode(QMdiArea::TabbedView);
    setTabsClosable(true);
    RestoreAutoBackgroundForAllMdiWidgets();
}

void VQQtMdiArea::RestoreAutoBackgroundForAllMdiWidgets()
{
    for (QMdiSubWindow* pSubWindow : subWindowList()) {
        // A sub-window may hold no widget yet.
        if (QWidget* pWidget = pSubWindow->widget()) {
            pWidget->setAttribute(Qt::WA_TranslucentBackground, false);
            pWidget->setAutoFillBackground(true);
        }
    }
}

bool VQQtMdiArea::IsTabbedView() const
{
    return viewMode() == QMdiArea::TabbedView;
}

} // namespace vq
