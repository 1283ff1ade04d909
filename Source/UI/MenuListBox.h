#pragma once
// A list of undo or redo steps that behaves like a drop-down menu: moving down the list
// highlights every row from the first to the one under the pointer, and letting go takes that
// many steps. Its owner shows the count and performs the steps.

#include "Mac/MacMFC/Controls/ListBox.h"

#include <cstdint>

namespace vq {

class CDialogUndoRedo;

class CMenuListBox : public CListBox
{
public:
    // The row number that stands for no row: the owner takes no step.
    static constexpr int kNoRow = -1;

    CMenuListBox();
    ~CMenuListBox() override;

    // Set by the owning dialog right after it made the list box; not owned.
    void SetOwner(CDialogUndoRedo* pOwner) { m_pOwner = pOwner; }

    // Presses and releases on the rows reach the handlers; the owner forwards the moves.
    void RegisterQtEvents();
    // The last row the highlight covers; the count of steps is one more.
    int GetNumOfSelected() const { return m_nSelected; }

    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;

    DECLARE_MESSAGE_MAP()

private:
    // The row under a point at or below the top of the list, clamped to the last row; kNoRow
    // for a list without rows.
    int RowAt(const CPoint& point) const;
    // Highlights rows 0 to nRow and nothing below.
    void HighlightTo(int nRow);

    CDialogUndoRedo* m_pOwner = nullptr;
    int32_t m_nSelected = 0;
};

} // namespace vq
