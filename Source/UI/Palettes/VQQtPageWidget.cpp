/*
 * Lays palette buttons out on a grid by a running row and column. AddButton turns a pixel size
 * into a span of cells, places the button and lets NextPos advance; ContainsButton later searches
 * the grid itself.
 */
#include "UI/Palettes/VQQtPageWidget.h"

#include "UI/Tools/VQToolBtn.h"

#include "ui_VQQtPaletteSelectorPage.h"

#include <cmath>

namespace vq::detail {

VQQtPageWidget::VQQtPageWidget(QWidget* pParent) : QWidget(pParent), m_pForm(new Ui::VQQtPaletteSelectorPage)
{
    m_pForm->setupUi(this);
}

// Defined here because unique_ptr needs the complete form type to delete it, and the header only
// declares that type.
VQQtPageWidget::~VQQtPageWidget() = default;

QWidget* VQQtPageWidget::GetButtonArea() const
{
    return m_pForm->widget;
}

void VQQtPageWidget::AddButton(int nID, const CSize& size)
{
    QGridLayout* pGrid = m_pForm->gridLayout;
    const float fRowStep = static_cast<float>(m_nCellHeight + pGrid->verticalSpacing());
    const float fColumnStep = static_cast<float>(m_nCellWidth + pGrid->horizontalSpacing());
    // Rounding up gives a button every cell it touches. With a spacing of 6, a height of 46 gives
    // 46 / 37, so two rows, and a width of 69 gives two columns.
    const int nRows = static_cast<int>(std::ceil(static_cast<float>(size.cy) / fRowStep));
    const int nColumns = static_cast<int>(std::ceil(static_cast<float>(size.cx) / fColumnStep));
    if (nID != kEmptyCell) {
        auto* pButton = new CVQToolBtn(size, nID, m_pForm->widget, CTheme::ButtonType::Palette);
        pButton->setCheckable(true);
        pGrid->addWidget(pButton, m_nRow, m_nColumn, nRows, nColumns);
    }
    NextPos(nRows, nColumns);
}

void VQQtPageWidget::NextPos(int nRows, int nColumns)
{
    // The row advances by the span of the last item placed, so items sharing a row should have
    // equal heights.
    m_nColumn += nColumns;
    if (m_nColumn >= m_nColumns) {
        m_nRow += nRows;
        m_nColumn = 0;
    }
}

bool VQQtPageWidget::ContainsButton(int nID) const
{
    const QGridLayout* pGrid = m_pForm->gridLayout;
    for (int i = 0; i < pGrid->count(); ++i) {
        const QLayoutItem* pItem = pGrid->itemAt(i);
        const auto* pButton = pItem != nullptr ? dynamic_cast<const CVQToolBtn*>(pItem->widget()) : nullptr;
        if (pButton != nullptr && pButton->GetID() == nID)
            return true;
    }
    return false;
}

} // namespace vq::detail
