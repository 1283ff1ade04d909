#pragma once
// The trill dialog: the permutation level (1..32), apply to all, and save as default, which the
// dialog stores itself.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CTrillPropDlg : public TrillDialogFields
{
public:
    explicit CTrillPropDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
