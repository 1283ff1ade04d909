#pragma once
// One page of palette buttons in a grid of fixed cells, filled row by row: a button takes as
// many cells as its size needs, and a full row of columns moves the next button to a new row.

#include "Mac/MacMFC/Rect.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class VQQtPaletteSelectorPage;
}

namespace vq::detail {

class VQQtPageWidget : public QWidget
{
public:
    static constexpr int kEmptyCell = -1;

    explicit VQQtPageWidget(QWidget* pParent = nullptr);
    ~VQQtPageWidget() override;

    // One button for the command, or one empty cell for kEmptyCell, at the current position.
    void AddButton(int nID, const CSize& size);
    bool ContainsButton(int nID) const;
    void SetNColumns(int nColumns) { m_nColumns = nColumns; }
    void NextPos(int nRows, int nColumns);

    int GetCurrentRow() const { return m_nRow; }
    int GetCurrentColumn() const { return m_nColumn; }
    QWidget* GetButtonArea() const;

private:
    std::unique_ptr<Ui::VQQtPaletteSelectorPage> m_pForm;
    int32_t m_nCellWidth = 31;
    int32_t m_nCellHeight = 31;
    int32_t m_nColumns = 8;
    int32_t m_nRow = 0;
    int32_t m_nColumn = 0;
};

} // namespace vq::detail
