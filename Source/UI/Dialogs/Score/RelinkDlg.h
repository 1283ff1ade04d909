#pragma once
// The relink dialog: which staves of the part the staves shown on the controller's current line
// belong to. One check per staff of the part (ossia staves left out); OK re-links the line's
// staves, in order, to the checked staves as one undo step, for the line alone or for it and
// every later system of the part. A check count other than the line's staff count is refused
// with a message, and the dialog stays.

#include <cstdint>

namespace vq {

class CScoreContext;
class CWnd;

class CRelinkDlg
{
public:
    static constexpr int kIdScope = 1136;
    // The check of part staff r is kFirstCheck + r.
    static constexpr int kFirstCheck = 1040;
    static constexpr uint32_t kRelinkName = 44102;
    static constexpr unsigned int kIdsCheckMore = 78;
    static constexpr unsigned int kIdsUncheckSome = 79;
    // Scope 0 "System" is the line's systems, 1 "System +" them and every later system.
    static constexpr int kScopeLevels[] = {128, 8};
    static constexpr int kMaxRows = 100;

    explicit CRelinkDlg(CWnd* pParent = nullptr) { (void)pParent; }
    int DoModal();

    CScoreContext* m_pScoreContext = nullptr;
};

} // namespace vq
