#pragma once
// The multi-measure rest dialog: the number of measures (1..127).

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CWnd;

class CPalCustomRestDlg : public MultiRestDialogFields
{
public:
    explicit CPalCustomRestDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // 1 after OK with the fields read back, 2 after Cancel with them untouched.
    int DoModal();

private:
    CWnd* m_pParent;
};

} // namespace vq
