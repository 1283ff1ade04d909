#include "Mac/MacMFC/Widgets/VQQtAutoSizeListWidget.h"

#include <algorithm>

namespace vq {

VQQtAutoSizeListWidget::VQQtAutoSizeListWidget(QWidget* pParent) : QListWidget(pParent) {}

void VQQtAutoSizeListWidget::SetMaxItemsVisible(int32_t nCount)
{
    m_nMaxItemsVisible = nCount;
    updateGeometry();
}

QSize VQQtAutoSizeListWidget::sizeHint() const
{
    const int nRows = std::min(count(), static_cast<int>(m_nMaxItemsVisible));
    int nHeight = 0;
    for (int nRow = 0; nRow < nRows; ++nRow)
        nHeight += std::max(0, sizeHintForRow(nRow));
    if (nHeight > 0)
        nHeight += 2 * frameWidth();
    const int nWidth = sizeHintForColumn(0) + 2 * frameWidth();
    return {nWidth, nHeight};
}

QSize VQQtAutoSizeListWidget::minimumSizeHint() const
{
    return {QListWidget::minimumSizeHint().width(), 0};
}

} // namespace vq
