#pragma once
// The base of the system dialogs whose lists have tab-separated columns: it finds the column
// of the selected row under the mouse pointer, places an editor control over that cell and
// takes it away again, rebuilding the row's text.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CListBox;

class CEMFDialog : public CDialog
{
public:
    // The editor kinds by control id.
    static constexpr int kFirstEdit = 1152;
    static constexpr int kLastEdit = 1167;
    static constexpr int kFirstCombo = 1136;
    static constexpr int kLastCombo = 1151;
    static constexpr int kFirstSpin = 2061;
    static constexpr int kLastSpin = 2065;
    static constexpr int kFirstWindow = 1113;
    static constexpr int kLastWindow = 1115;
    // The editor reaches this far below the cell.
    static constexpr int kEditorGrowth = 3;

    CEMFDialog(uint32_t nIDTemplate, CWnd* pParentWnd);
    ~CEMFDialog() override;

    // The cell comes in the dialog's client coordinates.
    virtual void BeginListEdit(CListBox* pList, int nID, const CRect& cell);
    virtual void EndListEdit(CListBox* pList, int nID, const CPoint& cell);
    virtual CString FormatItemString(int nRow);

    // The column of the selected row: under the mouse pointer with bHitTest (which also sets
    // the cell), else the cell's column. The column's rectangle comes out in the dialog's
    // client coordinates. The int pointer is not read.
    int GetListCell(CListBox* pList, int* pUnused, CPoint& cell, CRect* pRect, bool bHitTest);
    int DialogToScreenUnitX(int x) const;
};

} // namespace vq
