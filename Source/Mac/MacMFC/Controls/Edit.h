#pragma once
// The edit control: drives a single-line QLineEdit. Its text goes through the window-text
// operations and the data exchange; the class adds the selection and creation in code.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

class QLineEdit;

namespace vq {

// Forgets the line edit's undo history, keeping its text, cursor, selection and modified flag and
// reporting no change: an undo afterwards takes back only what comes after this point.
void ClearLineEditUndoHistory(QLineEdit* pEdit);

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)

public:
    // Alignment styles in the low four bits.
    static constexpr uint32_t kStyleLeft = 0;   // ES_LEFT
    static constexpr uint32_t kStyleCenter = 1; // ES_CENTER
    static constexpr uint32_t kStyleRight = 2;  // ES_RIGHT
    static constexpr uint32_t kStyleAlignMask = 0x000F;

    CEdit();
    ~CEdit() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);

    void SetControlAction() override;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

    // Start -1 removes the selection; 0 to -1 selects everything. The widget's signals stay
    // quiet. The scroll flag is not used.
    void SetSel(int nStartChar, int nEndChar, bool bNoScroll = false);
    // The start in the low 16 bits, the end in the high 16 bits.
    void SetSel(uint32_t dwSelection, bool bNoScroll = false);

    // Undo of the line edit's last change.
    bool CanUndo() const;
    void Undo();
    // After it, an undo goes back no further than the text the edit shows now.
    void ClearUndoHistory();
};

} // namespace vq
