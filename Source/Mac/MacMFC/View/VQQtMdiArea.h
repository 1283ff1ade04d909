#pragma once
// The MDI area of the main frame, with tabbed view and the framework's tiling.

#include <QtCore/QList>
#include <QtWidgets/QMdiArea>

namespace vq {

class VQQtMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit VQQtMdiArea(QWidget* parent = nullptr);

    bool CanArrange() const;
    QList<QMdiSubWindow*> GetVisibleSubWindowList() const;
    void TileVSubWindows();
    void TileHSubWindows();
    void TileSmartSubWindows();
    void CascadeSubWindows();
    // Applies the arrangement stored in the settings.
    void ArrangeSubWindows();
    void SetTabbedView(bool bTabbed);
    void RestoreAutoBackgroundForAllMdiWidgets();
    bool IsTabbedView() const;
};

} // namespace vq
