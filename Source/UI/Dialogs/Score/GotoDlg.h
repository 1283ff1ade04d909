#pragma once
// The Go To dialog as the score view uses it: three value slots (part, page, measure), each with
// its current value and limits, the new-window flag and the kind chosen last, which is kept
// across openings. It has no window yet: DoModal answers through the responder a test or a
// later dialog installs, and cancels without one.

#include "Score/Pagging/ScoreContext.h"

namespace vq {

class CWnd;

class CGotoDlg
{
public:
    static constexpr int kOK = 1;
    static constexpr int kCancel = 2;

    struct Slot
    {
        int nValue = 1;
        int nLower = 1;
        int nUpper = 1;
    };
    // Plays the user: fills the typed number and the check box, and answers OK or cancel.
    using Responder = int (*)(CGotoDlg& dialog);

    explicit CGotoDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    int DoModal();
    // Takes the typed number of the chosen kind into its slot, held inside the kind's limits,
    // and the check box into the new-window flag.
    void OnOK();

    static void SetResponder(Responder pfnResponder) { s_pfnResponder = pfnResponder; }

    Slot m_slots[3];
    bool m_bNewWindow = true;
    // What the user typed and ticked.
    int m_nTyped = 1;
    bool m_bNewWindowCheck = false;
    static inline EnumGoTo m_enGoTo = kGoToPart;

private:
    CWnd* m_pParent = nullptr;
    static inline Responder s_pfnResponder = nullptr;
};

} // namespace vq
