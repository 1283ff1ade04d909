#include "Mac/MacMFC/Splitter/VQQtSplitter.h"

#include <QtCore/QList>

namespace vq {

VQQtSplitter::VQQtSplitter(QWidget* pParent) : QSplitter(pParent) {}

VQQtSplitter::VQQtSplitter(Qt::Orientation orientation, QWidget* pParent) : QSplitter(orientation, pParent) {}

int VQQtSplitter::GetOrientation() const
{
    return orientation() == Qt::Horizontal ? kVertical : kHorizontal;
}

void VQQtSplitter::ChangeOrientation(int nOrientation)
{
    if (nOrientation == GetOrientation())
        return;
    setOrientation(nOrientation == kHorizontal ? Qt::Vertical : Qt::Horizontal);
    ReverseOrder();
}

void VQQtSplitter::ReverseOrder()
{
    if (count() < 2)
        return;
    QWidget* pFirst = widget(0);
    QWidget* pSecond = widget(1);
    // A widget can only take a place when it is not in the splitter, so the second pane makes
    // room through a placeholder; each pane keeps the geometry and visibility of its new place.
    auto* pPlaceholder = new QWidget;
    replaceWidget(1, pPlaceholder);
    replaceWidget(0, pSecond);
    replaceWidget(1, pFirst);
    delete pPlaceholder;
}

void VQQtSplitter::SetSplitRatio(float r)
{
    const int nExtent = orientation() == Qt::Horizontal ? width() : height();
    const int nFirst = static_cast<int>(r * static_cast<float>(nExtent));
    setSizes(QList<int>{nFirst, nExtent - nFirst});
}

double VQQtSplitter::GetSplitRatio() const
{
    const QList<int> sizes = this->sizes();
    const int a = sizes.value(0);
    const int b = sizes.value(1);
    if (a + b == 0)
        return 1.0;
    return static_cast<double>(a) / static_cast<double>(a + b);
}

} // namespace vq
